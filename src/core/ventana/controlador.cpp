#include "core/ventana/controlador.h"

#include "core/casos/cuenca.h"

#include "core/casos/exportar.h"

#include "core/calculo/simulacion.h"
#include "core/casos/cargar_guardar.h"
#include "core/casos/importar_bombeos.h"
#include "core/casos/salidas.h"
#include "core/formatos/formato.h"
#include "core/formatos/numeros.h"
#include "core/formatos/textos_informe.h"
#include "core/formulario/comprobar.h"
#include "core/mensajes.h"
#include "core/proyecto/ficheros.h"
#include "core/ventana/recientes.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fluxen {

using namespace textos;

std::string linea_periodo(int n, const Periodo& periodo) {
    return kLineaBombeo + std::to_string(n) + kLineaSeparador
        + formatear(periodo.caudal, kPatronDosDecimales) + kLineaUnidad
        + formatear(periodo.fin, kPatronDosDecimales);
}

std::string titulo_ventana(const std::string& fichero_proyecto, bool cambios) {
    const std::string marca = cambios ? kMarcaCambios : "";
    if (fichero_proyecto.empty())
        return kTituloPrograma + marca;
    return std::filesystem::path(fichero_proyecto).filename().string() + marca + kTituloSeparador
        + kTituloPrograma;
}

std::string con_extension_proyecto(const std::string& nombre) {
    return con_extension(nombre, std::string_view(kExtensionProyecto).substr(1));
}

ControladorPrincipal::ControladorPrincipal(Puerto& puerto)
    : puerto_(puerto) { }

Desenlace ControladorPrincipal::rechazar(const std::string& mensaje) {
    puerto_.mostrar_mensaje(mensaje);
    return Desenlace::Rechazado;
}

void ControladorPrincipal::mostrar_lista() {
    std::vector<std::string> lineas;
    lineas.reserve(programa_.size());
    int n = 0;
    for (const Periodo& p : programa_.periodos())
        lineas.push_back(linea_periodo(++n, p));
    puerto_.mostrar_lista(lineas);
}

// The chart follows the study time in its box, and is left as it is while that is not a
// positive number.
void ControladorPrincipal::mostrar_grafico() {
    const auto v = valor_tiempo_estudio(cajas_.tiempo_estudio);
    if (v && *v > 0)
        puerto_.mostrar_grafico_bombeos(rejilla_bombeos(*v, programa_));
}

std::string linea_modelo(const TextosModelo& m) {
    const std::string glover = kLineaModeloGlover;
    const auto comprobado = comprobar_modelo(m, 0);
    if (!comprobado.modelo)
        return kLineaModeloNoValido;
    const Modelo& modelo = *comprobado.modelo;
    const std::string lambda = forma_general(modelo.conductancia) + kLineaModeloUnidadConductancia;
    switch (modelo.solucion) {
    case Solucion::Hunt:
        return kLineaModeloHunt + lambda;
    case Solucion::Hantush:
        return kLineaModeloHantush + forma_general(modelo.filtracion)
            + kLineaModeloUnidadFiltracion;
    case Solucion::Hunt2003:
        return kLineaModeloHunt2003 + lambda;
    case Solucion::WardLough:
        return kLineaModeloWardLough + lambda;
    case Solucion::Glover:
        break;
    }
    if (modelo.limite)
        return glover + kLineaModeloLimite + forma_general(*modelo.limite)
            + kLineaModeloUnidadLimite;
    return glover;
}

namespace {

// A whole number with a dot between thousands, as Spanish writes it ("100.000").
std::string con_miles(int n) {
    std::string cifras = std::to_string(n);
    for (auto i = static_cast<std::ptrdiff_t>(cifras.size()) - 3; i > 0; i -= 3)
        cifras.insert(static_cast<std::size_t>(i), 1, '.');
    return cifras;
}

} // namespace

std::string linea_incertidumbre(const TextosIncertidumbre& t, const TextosModelo& m) {
    if (!t.hay_rangos())
        return {};
    if (!t.activa)
        return kLineaIncertidumbreDesactivada;
    const auto modelo = comprobar_modelo(m, 0).modelo;
    const auto comprobada
        = comprobar_incertidumbre(t, modelo ? *modelo : Modelo {}, FormaRangos::Cajas);
    if (!comprobada.incertidumbre)
        return kLineaIncertidumbreNoValida;
    const Incertidumbre& inc = *comprobada.incertidumbre;
    std::string linea = kLineaIncertidumbre + con_miles(inc.realizaciones)
        + (inc.realizaciones == 1 ? kLineaIncertidumbreRealizacion
                                  : kLineaIncertidumbreRealizaciones);
    const std::pair<const std::optional<Rango>&, const char*> parametros[]
        = {{inc.transmisividad, kLineaIncertidumbreT}, {inc.coeficiente, kLineaIncertidumbreS},
            {inc.distancia, kLineaIncertidumbreD}, {inc.conductancia, kLineaIncertidumbreLambda},
            {inc.filtracion, kLineaIncertidumbreFiltracion},
            {inc.conductividad_acuitardo, kLineaIncertidumbreAcuitardo}};
    for (const auto& [rango, simbolo] : parametros)
        if (rango)
            linea = linea + kLineaIncertidumbreSeparador + simbolo;
    return linea;
}

void ControladorPrincipal::mostrar_modelo() {
    puerto_.mostrar_modelo(linea_modelo(cajas_.modelo));
    mostrar_incertidumbre();
}

void ControladorPrincipal::mostrar_incertidumbre() {
    puerto_.mostrar_incertidumbre(linea_incertidumbre(cajas_.incertidumbre, cajas_.modelo));
}

// The model as typed, checked against the distance in its box (0 while that is not a number).
ModeloComprobado ControladorPrincipal::comprobar_modelo_de_las_cajas() const {
    const auto distancia = a_double(con_coma_decimal(cajas_.distancia));
    return comprobar_modelo(cajas_.modelo, distancia ? *distancia : 0);
}

Desenlace ControladorPrincipal::elegir_modelo() {
    const auto distancia = a_double(con_coma_decimal(cajas_.distancia));
    const MotivoModelo motivo = [d = distancia ? *distancia : 0](const TextosModelo& t) {
        const auto comprobado = comprobar_modelo(t, d);
        return comprobado.modelo ? std::string() : std::string(comprobado.mensaje);
    };
    const auto elegido = puerto_.elegir_modelo(cajas_.modelo, motivo);
    if (!elegido)
        return Desenlace::Cancelado;
    cajas_.modelo = *elegido;
    mostrar_modelo();
    mostrar_titulo();
    const auto comprobado = comprobar_modelo_de_las_cajas();
    if (!comprobado.modelo)
        return rechazar(comprobado.mensaje);
    return Desenlace::Hecho;
}

Desenlace ControladorPrincipal::elegir_incertidumbre() {
    const auto del_modelo = comprobar_modelo_de_las_cajas().modelo;
    const Modelo modelo = del_modelo ? *del_modelo : Modelo {};
    const MotivoIncertidumbre motivo = [modelo](const TextosIncertidumbre& t) {
        return comprobar_incertidumbre(t, modelo, FormaRangos::Cajas).mensaje;
    };
    const auto elegido = puerto_.elegir_incertidumbre(cajas_.incertidumbre, motivo);
    if (!elegido)
        return Desenlace::Cancelado;
    cajas_.incertidumbre = *elegido;
    mostrar_incertidumbre();
    mostrar_titulo();
    const std::string mensaje = motivo(cajas_.incertidumbre);
    if (!mensaje.empty())
        return rechazar(mensaje);
    return Desenlace::Hecho;
}

Desenlace ControladorPrincipal::elegir_puntos() {
    Estudio estudio;
    const auto distancia = a_double(con_coma_decimal(cajas_.distancia));
    estudio.distancia = distancia ? *distancia : 0;
    if (const auto modelo = comprobar_modelo_de_las_cajas().modelo)
        estudio.modelo = *modelo;
    const TextosDescensos al_abrir = cajas_.descensos;
    const auto motivo = [estudio, al_abrir](const std::string& texto) {
        return comprobar_puntos(puntos_del_dialogo(al_abrir, texto), estudio).mensaje;
    };
    const auto elegido = puerto_.elegir_puntos(texto_de_puntos(al_abrir), motivo);
    if (!elegido)
        return Desenlace::Cancelado;
    cajas_.descensos = puntos_del_dialogo(al_abrir, *elegido);
    mostrar_titulo();
    const std::string mensaje = motivo(*elegido);
    if (!mensaje.empty())
        return rechazar(mensaje);
    return Desenlace::Hecho;
}

void ControladorPrincipal::iniciar() {
    cajas_ = CajasVentana {};
    cajas_.tiempo_estudio = kTiempoEstudioPorDefecto;
    programa_ = Programa {};
    fichero_proyecto_.clear();
    recordar_guardado();
    mostrar_lista();
    mostrar_grafico();
    mostrar_modelo();
    mostrar_recientes();
}

bool ControladorPrincipal::hay_cambios() const {
    return !(static_cast<const TextosEstudio&>(cajas_) == guardado_.textos
        && programa_ == guardado_.programa);
}

void ControladorPrincipal::recordar_guardado() {
    guardado_ = Proyecto {cajas_, programa_};
    mostrar_titulo();
}

void ControladorPrincipal::mostrar_titulo() {
    const std::string titulo = titulo_ventana(fichero_proyecto_, hay_cambios());
    if (titulo != titulo_) {
        titulo_ = titulo;
        puerto_.mostrar_titulo(titulo_);
    }
}

void ControladorPrincipal::comprobar_cambios() {
    mostrar_titulo();
}

void ControladorPrincipal::poner_recientes(std::vector<std::string> rutas) {
    recientes_.clear();
    for (auto r = rutas.rbegin(); r != rutas.rend(); ++r)
        if (!r->empty())
            recientes_ = con_reciente(std::move(recientes_), *r);
}

void ControladorPrincipal::mostrar_recientes() {
    puerto_.mostrar_recientes(recientes_);
}

std::string ControladorPrincipal::carpeta_dialogos() const {
    return fluxen::carpeta_dialogos(ultima_carpeta_, recientes_, puerto_.carpeta_documentos());
}

void ControladorPrincipal::recordar_carpeta(const std::string& fichero) {
    const std::string carpeta = carpeta_de(fichero);
    if (!carpeta.empty())
        ultima_carpeta_ = carpeta;
}

std::string ControladorPrincipal::elegido(const std::string& nombre) {
    recordar_carpeta(nombre);
    return nombre;
}

DestinoExportacion ControladorPrincipal::destino_exportacion() const {
    return {carpeta_dialogos(), raiz_sugerida(fichero_proyecto_, cajas_.fichero_informe)};
}

void ControladorPrincipal::elegir_fichero_informe() {
    const std::string inicial = cajas_.fichero_informe.empty()
        ? ruta_dialogo(carpeta_dialogos(), nombre_sugerido(fichero_proyecto_, "", "txt"))
        : ruta_informe();
    const std::string nombre = elegido(puerto_.elegir_fichero_guardar(inicial));
    if (!nombre.empty())
        cajas_.fichero_informe = nombre;
    mostrar_titulo();
}

Desenlace ControladorPrincipal::anadir_periodo() {
    cajas_.instante = con_coma_decimal(cajas_.instante);
    cajas_.caudal = con_coma_decimal(cajas_.caudal);
    const PeriodoComprobado p = comprobar_periodo(
        cajas_.tiempo_estudio, cajas_.caudal, cajas_.instante, programa_.size());
    if (!p.periodo)
        return rechazar(p.mensaje);
    programa_.anadir(*p.periodo);
    mostrar_lista();
    mostrar_grafico();
    mostrar_titulo();
    return Desenlace::Hecho;
}

void ControladorPrincipal::borrar_periodo(int seleccion) {
    if (seleccion < 0 || static_cast<std::size_t>(seleccion) >= programa_.size())
        return;
    programa_.borrar(static_cast<std::size_t>(seleccion));
    mostrar_lista();
    mostrar_grafico();
    mostrar_titulo();
}

// With periods, a study time that is not a number, not positive or shorter than the schedule
// becomes the schedule's end; without periods, a study time that is not a positive number
// becomes the default.
void ControladorPrincipal::comprobar_tiempo_estudio() {
    std::string& texto = cajas_.tiempo_estudio;
    const bool hay_periodos = !programa_.empty();
    const double fin_programa = hay_periodos ? programa_.periodos().back().fin : 0;
    const std::string sustituto
        = hay_periodos ? forma_general(fin_programa) : kTiempoEstudioPorDefecto;
    texto = con_coma_decimal(texto);
    const auto valor = a_double(texto);
    if (!valor || *valor <= 0 || (hay_periodos && *valor < fin_programa))
        texto = sustituto;
    mostrar_grafico();
    mostrar_titulo();
}

Desenlace ControladorPrincipal::calcular() {
    const DestinoInforme destino = destino_informe();
    PeticionEjecucion peticion;
    peticion.informe = destino.ruta;
    peticion.forma_rangos = FormaRangos::Cajas;
    peticion.entradas = {{TipoEntrada::Proyecto, fichero_proyecto_}};
    const ResultadoEjecucion e = ejecutar(cajas_, programa_, peticion, puerto_);
    if (!e.mensaje.empty())
        puerto_.mostrar_mensaje(e.mensaje);
    if (e.desenlace == Desenlace::Hecho) {
        if (!destino.aviso.empty())
            puerto_.mostrar_mensaje(destino.aviso);
        puerto_.mostrar_resultados(*e.estudio, *e.simulacion, peticion.informe,
            e.bandas ? &*e.bandas : nullptr, e.descensos ? &*e.descensos : nullptr);
    }
    return e.desenlace;
}

namespace {

// Makes the folder, with the folders above it; whether it is a folder now.
bool crear_carpeta(const std::string& carpeta) {
    if (carpeta.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(carpeta, error);
    return !error && std::filesystem::is_directory(carpeta, error);
}

} // namespace

// The report's path as the report's file dialog starts from it: as destino_informe, without
// making the documents folder.
std::string ControladorPrincipal::ruta_informe() const {
    const std::filesystem::path nombre(cajas_.fichero_informe);
    if (nombre.empty() || nombre.is_absolute())
        return cajas_.fichero_informe;
    if (!fichero_proyecto_.empty())
        return (std::filesystem::path(fichero_proyecto_).parent_path() / nombre).string();
    return (std::filesystem::path(puerto_.carpeta_documentos()) / nombre).string();
}

// A relative name is taken from the folder the user last loaded or saved a project in, or
// from the documents folder, never from the program's working folder, which the user does not
// see. A fresh account may have no documents folder: it is made, or else the report goes to
// the home folder, and the user is told where it went. The command line keeps resolving
// against its current folder.
ControladorPrincipal::DestinoInforme ControladorPrincipal::destino_informe() const {
    const std::filesystem::path nombre(cajas_.fichero_informe);
    if (nombre.empty() || nombre.is_absolute())
        return {cajas_.fichero_informe, {}};
    if (!fichero_proyecto_.empty())
        return {(std::filesystem::path(fichero_proyecto_).parent_path() / nombre).string(), {}};
    const std::string documentos = puerto_.carpeta_documentos();
    std::error_code error;
    if (!documentos.empty() && std::filesystem::is_directory(documentos, error))
        return {(std::filesystem::path(documentos) / nombre).string(), {}};
    if (crear_carpeta(documentos)) {
        const std::string ruta = (std::filesystem::path(documentos) / nombre).string();
        return {ruta, kInformeEnDocumentosCreada + ruta};
    }
    const std::string ruta = (std::filesystem::path(puerto_.carpeta_personal()) / nombre).string();
    return {ruta, kInformeEnCarpetaPersonal + ruta};
}

Desenlace ControladorPrincipal::guardar_proyecto() {
    const std::string_view extension = std::string_view(kExtensionProyecto).substr(1);
    const std::string inicial = fichero_proyecto_.empty()
        ? ruta_dialogo(carpeta_dialogos(), nombre_sugerido("", cajas_.fichero_informe, extension))
        : fichero_proyecto_;
    const std::string respuesta = elegido(puerto_.elegir_proyecto_guardar(inicial));
    if (respuesta.empty())
        return Desenlace::Cancelado;
    const std::string nombre = con_extension_proyecto(respuesta);
    switch (clase_destino(nombre)) {
    case ClaseDestino::Regular:
        if (!puerto_.preguntar(kSobreescribirAntes + nombre + kSobreescribirDespues))
            return Desenlace::Cancelado;
        break;
    case ClaseDestino::NoValido:
    case ClaseDestino::Nulo: // a project's lines cannot be kept there
        puerto_.mostrar_mensaje(kErrorAbrir + nombre);
        return Desenlace::ErrorFichero;
    case ClaseDestino::Ninguno:
    case ClaseDestino::Inalcanzable: // the save itself fails and says so
        break;
    }
    return guardar_en(nombre);
}

Desenlace ControladorPrincipal::guardar_en(const std::string& nombre) {
    if (!fluxen::guardar_proyecto(nombre, Proyecto {cajas_, programa_})) {
        puerto_.mostrar_mensaje(kErrorGuardar + nombre);
        return Desenlace::ErrorFichero;
    }
    fichero_proyecto_ = nombre;
    recordar_carpeta(nombre);
    recordar_guardado();
    recientes_ = con_reciente(std::move(recientes_), nombre);
    mostrar_recientes();
    return Desenlace::Hecho;
}

// "Guardar" saves into the project last loaded or saved, or asks for a name when there is none.
bool ControladorPrincipal::seguir_con_cambios() {
    if (!hay_cambios())
        return true;
    switch (puerto_.preguntar_guardar_cambios(kCambiosSinGuardar)) {
    case RespuestaCambios::Guardar:
        return (fichero_proyecto_.empty() ? guardar_proyecto() : guardar_en(fichero_proyecto_))
            == Desenlace::Hecho;
    case RespuestaCambios::NoGuardar:
        return true;
    case RespuestaCambios::Cancelar:
        break;
    }
    return false;
}

bool ControladorPrincipal::confirmar_cierre() {
    return seguir_con_cambios();
}

Desenlace ControladorPrincipal::cargar_proyecto() {
    if (!seguir_con_cambios())
        return Desenlace::Cancelado;
    const std::string nombre = elegido(puerto_.elegir_proyecto_abrir(carpeta_dialogos()));
    if (nombre.empty())
        return Desenlace::Cancelado;
    return cargar_de(nombre);
}

Desenlace ControladorPrincipal::abrir_proyecto(const std::string& ruta) {
    const std::string nombre = std::filesystem::absolute(ruta).lexically_normal().string();
    std::error_code error;
    if (!std::filesystem::exists(nombre, error)) {
        recientes_ = sin_reciente(std::move(recientes_), nombre);
        mostrar_recientes();
        return rechazar(kProyectoNoEncontrado + nombre);
    }
    // A basin opens beside the study, which it leaves as it is.
    if (es_proyecto_cuenca(nombre))
        return abrir_cuenca_de(nombre);
    if (!seguir_con_cambios())
        return Desenlace::Cancelado;
    return cargar_de(nombre);
}

Desenlace ControladorPrincipal::abrir_cuenca() {
    const std::string nombre = elegido(puerto_.elegir_proyecto_abrir(carpeta_dialogos()));
    if (nombre.empty())
        return Desenlace::Cancelado;
    return abrir_cuenca_de(nombre);
}

Desenlace ControladorPrincipal::abrir_cuenca_de(const std::string& nombre) {
    if (!puerto_.abrir_cuenca(nombre))
        return Desenlace::Rechazado;
    recordar_carpeta(nombre);
    recientes_ = con_reciente(std::move(recientes_), nombre);
    mostrar_recientes();
    return Desenlace::Hecho;
}

// A project loaded into a window that held periods leaves unsaved changes: the periods of both
// are in no file together.
Desenlace ControladorPrincipal::cargar_de(const std::string& nombre) {
    if (es_proyecto_cuenca(nombre))
        return abrir_cuenca_de(nombre);
    const bool habia_periodos = !programa_.empty();
    CargaProyecto carga = fluxen::cargar_proyecto(nombre, programa_);
    if (carga.estado != EstadoCarga::NoEsProyecto) {
        static_cast<TextosEstudio&>(cajas_) = carga.proyecto.textos;
        fichero_proyecto_ = nombre;
        recordar_carpeta(nombre);
        mostrar_modelo();
    }
    if (carga.estado == EstadoCarga::Cargado)
        programa_ = std::move(carga.proyecto.programa);
    if (carga.estado != EstadoCarga::NoEsProyecto) {
        guardado_ = Proyecto {cajas_, habia_periodos ? Programa {} : programa_};
        mostrar_titulo();
        recientes_ = con_reciente(std::move(recientes_), nombre);
        mostrar_recientes();
    }
    for (const std::string& mensaje : carga.mensajes)
        puerto_.mostrar_mensaje(mensaje);
    if (carga.estado != EstadoCarga::Cargado)
        return Desenlace::Rechazado;
    if (carga.periodos_anadidos) {
        mostrar_lista();
        mostrar_grafico();
    }
    return Desenlace::Hecho;
}

Desenlace ControladorPrincipal::importar_bombeos() {
    const std::string nombre = elegido(puerto_.elegir_fichero_bombeos(carpeta_dialogos()));
    if (nombre.empty())
        return Desenlace::Cancelado;
    return importar_bombeos_de(nombre);
}

Desenlace ControladorPrincipal::abrir_arrastrado(const std::string& ruta) {
    if (!ruta.empty() && con_extension(ruta, kExtensionBombeos) == ruta)
        return importar_bombeos_de(ruta);
    return abrir_proyecto(ruta);
}

Desenlace ControladorPrincipal::importar_bombeos_de(const std::string& nombre) {
    const LecturaEntrada lectura = leer_entrada(nombre);
    if (!lectura.bytes) {
        if (std::string mensaje = mensaje_entrada(lectura.fallo, nombre); !mensaje.empty())
            return rechazar(mensaje);
        puerto_.mostrar_mensaje(kErrorAbrir + nombre);
        return Desenlace::ErrorFichero;
    }
    // The rows may end after the study time: the user is asked below to extend it.
    ModoImportacion modo;
    modo.dentro_del_tiempo = false;
    BombeosImportados importados
        = fluxen::importar_bombeos(*lectura.bytes, cajas_.tiempo_estudio, modo);
    if (!importados.programa)
        return rechazar(importados.mensaje);
    if (!programa_.empty()) {
        switch (puerto_.preguntar_importar(kImportarSustituirAntes
            + std::to_string(programa_.size()) + kImportarSustituirMedio
            + std::to_string(importados.programa->size()) + kImportarAnadirDespues)) {
        case RespuestaImportar::Sustituir:
            break;
        case RespuestaImportar::Anadir:
            modo.anteriores = &programa_;
            importados = fluxen::importar_bombeos(*lectura.bytes, cajas_.tiempo_estudio, modo);
            if (!importados.programa)
                return rechazar(importados.mensaje);
            break;
        case RespuestaImportar::Cancelar:
            return Desenlace::Cancelado;
        }
    }
    // The rows passed the add-period rule, so the study time in its box is a number > 0.
    const double tiempo = valor_tiempo_estudio(cajas_.tiempo_estudio).value_or(0);
    const double fin = importados.programa->periodos().back().fin;
    if (fin > tiempo) {
        const std::string nuevo = forma_general(fin);
        if (!puerto_.preguntar(kAmpliarTiempoAntes + nuevo + kAmpliarTiempoMedio
                + forma_general(tiempo) + kAmpliarTiempoPregunta + nuevo + kAmpliarTiempoDespues))
            return Desenlace::Cancelado;
        cajas_.tiempo_estudio = nuevo;
    }
    programa_ = std::move(*importados.programa);
    mostrar_lista();
    mostrar_grafico();
    mostrar_titulo();
    return Desenlace::Hecho;
}

} // namespace fluxen
