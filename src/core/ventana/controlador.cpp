#include "core/ventana/controlador.h"

#include "core/estudio/comprobar.h"
#include "core/estudio/importar_bombeos.h"
#include "core/estudio/proyecto.h"
#include "core/estudio/salidas.h"
#include "core/modelo/formato.h"
#include "core/modelo/numeros.h"
#include "core/modelo/simulacion.h"
#include "core/proyecto/ficheros.h"
#include "core/textos.h"

#include <vector>

namespace fluxen {

using namespace textos;

std::string linea_periodo(int n, const Periodo& periodo) {
    return kLineaBombeo + std::to_string(n) + kLineaSeparador
        + formatear(periodo.caudal, kPatronDosDecimales) + kLineaUnidad
        + formatear(periodo.fin, kPatronDosDecimales);
}

ControladorPrincipal::ControladorPrincipal(Puerto& puerto)
    : puerto_(puerto) { }

Resultado ControladorPrincipal::rechazar(const std::string& mensaje) {
    puerto_.mostrar_mensaje(mensaje);
    return Resultado::Rechazado;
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
    if (modelo.solucion == Solucion::Hunt)
        return kLineaModeloHunt + forma_general(modelo.conductancia)
            + kLineaModeloUnidadConductancia;
    if (modelo.limite)
        return glover + kLineaModeloLimite + formatear(*modelo.limite, kPatronDosDecimales)
            + kLineaModeloUnidadLimite;
    return glover;
}

void ControladorPrincipal::mostrar_modelo() {
    puerto_.mostrar_modelo(linea_modelo(cajas_.modelo));
}

// The model as typed, checked against the distance in its box (0 while that is not a number).
ModeloComprobado ControladorPrincipal::comprobar_modelo_de_las_cajas() const {
    const auto distancia = a_double(con_coma_decimal(cajas_.distancia));
    return comprobar_modelo(cajas_.modelo, distancia ? *distancia : 0);
}

Resultado ControladorPrincipal::elegir_modelo() {
    const auto elegido = puerto_.elegir_modelo(cajas_.modelo);
    if (!elegido)
        return Resultado::Cancelado;
    cajas_.modelo = *elegido;
    mostrar_modelo();
    const auto comprobado = comprobar_modelo_de_las_cajas();
    if (!comprobado.modelo)
        return rechazar(comprobado.mensaje);
    return Resultado::Hecho;
}

Resultado ControladorPrincipal::elegir_incertidumbre() {
    const auto elegido = puerto_.elegir_incertidumbre(cajas_.incertidumbre);
    if (!elegido)
        return Resultado::Cancelado;
    cajas_.incertidumbre = *elegido;
    const auto modelo = comprobar_modelo_de_las_cajas().modelo;
    const auto comprobado
        = comprobar_incertidumbre(cajas_.incertidumbre, modelo ? *modelo : Modelo {});
    if (!comprobado.incertidumbre)
        return rechazar(comprobado.mensaje);
    return Resultado::Hecho;
}

void ControladorPrincipal::iniciar() {
    cajas_ = CajasVentana {};
    cajas_.tiempo_estudio = kTiempoEstudioPorDefecto;
    programa_ = Programa {};
    fichero_proyecto_.clear();
    mostrar_lista();
    mostrar_grafico();
    mostrar_modelo();
}

void ControladorPrincipal::elegir_fichero_informe() {
    const std::string nombre = puerto_.elegir_fichero_guardar();
    if (!nombre.empty())
        cajas_.fichero_informe = nombre;
}

Resultado ControladorPrincipal::anadir_periodo() {
    cajas_.instante = con_coma_decimal(cajas_.instante);
    cajas_.caudal = con_coma_decimal(cajas_.caudal);
    const PeriodoComprobado p = comprobar_periodo(
        cajas_.tiempo_estudio, cajas_.caudal, cajas_.instante, programa_.size());
    if (!p.periodo)
        return rechazar(p.mensaje);
    programa_.anadir(*p.periodo);
    mostrar_lista();
    mostrar_grafico();
    return Resultado::Hecho;
}

void ControladorPrincipal::borrar_periodo(int seleccion) {
    if (seleccion < 0 || static_cast<std::size_t>(seleccion) >= programa_.size())
        return;
    programa_.borrar(static_cast<std::size_t>(seleccion));
    mostrar_lista();
    mostrar_grafico();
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
}

Resultado ControladorPrincipal::calcular() {
    const EstudioComprobado comprobado = comprobar_estudio(cajas_, programa_);
    if (!comprobado.estudio)
        return rechazar(comprobado.mensaje);
    const Estudio& estudio = *comprobado.estudio;

    const std::string nombre = cajas_.fichero_informe;
    SalidasPreparadas salidas = preparar_salidas({{TipoSalida::Informe, nombre}}, fichero_proyecto_,
        false, [this](const std::string& pregunta) { return puerto_.preguntar(pregunta); });
    switch (salidas.estado) {
    case Destino::Preparado:
        break;
    case Destino::NoConfirmado:
        return Resultado::Cancelado;
    case Destino::Coincide:
        return rechazar(salidas.mensaje);
    case Destino::Inaccesible:
        puerto_.mostrar_mensaje(salidas.mensaje);
        return Resultado::ErrorFichero;
    }

    const ResultadoSimulacion resultado = simular(estudio);
    if (resultado.fin == FinSimulacion::ErrorAritmetico)
        return rechazar(kCalculoDetenido + std::to_string(resultado.paso_fallido()));
    const Incertidumbre& incertidumbre = comprobado.incertidumbre;
    std::optional<ResultadoBandas> bandas;
    if (incertidumbre.hay_rangos()) {
        bandas = puerto_.calcular_con_progreso(
            [&](const Progreso& p) { return calcular_bandas(estudio, incertidumbre, p); });
        if (!bandas || bandas->cancelado)
            return Resultado::Cancelado;
    }
    const std::string informe = bandas ? texto_informe(estudio, resultado, incertidumbre, *bandas)
                                       : texto_informe(estudio, resultado);
    if (publicar_salidas(salidas, {informe})) {
        puerto_.mostrar_mensaje(kErrorEscribir + nombre);
        return Resultado::ErrorFichero;
    }
    puerto_.mostrar_resultados(estudio, resultado, nombre, bandas ? &*bandas : nullptr);
    return Resultado::Hecho;
}

Resultado ControladorPrincipal::guardar_proyecto() {
    const std::string nombre = puerto_.elegir_fichero_guardar();
    if (nombre.empty())
        return Resultado::Cancelado;
    if (!fluxen::guardar_proyecto(nombre, Proyecto {cajas_, programa_})) {
        puerto_.mostrar_mensaje(kErrorGuardar + nombre);
        return Resultado::ErrorFichero;
    }
    fichero_proyecto_ = nombre;
    return Resultado::Hecho;
}

Resultado ControladorPrincipal::cargar_proyecto() {
    const std::string nombre = puerto_.elegir_fichero_abrir();
    if (nombre.empty())
        return Resultado::Cancelado;
    CargaProyecto carga = fluxen::cargar_proyecto(nombre, programa_);
    if (carga.estado != EstadoCarga::NoEsProyecto) {
        static_cast<TextosEstudio&>(cajas_) = carga.proyecto.textos;
        fichero_proyecto_ = nombre;
        mostrar_modelo();
    }
    if (carga.estado == EstadoCarga::Cargado)
        programa_ = std::move(carga.proyecto.programa);
    for (const std::string& mensaje : carga.mensajes)
        puerto_.mostrar_mensaje(mensaje);
    if (carga.estado != EstadoCarga::Cargado)
        return Resultado::Rechazado;
    if (carga.periodos_anadidos) {
        mostrar_lista();
        mostrar_grafico();
    }
    return Resultado::Hecho;
}

Resultado ControladorPrincipal::importar_bombeos() {
    const std::string nombre = puerto_.elegir_fichero_bombeos();
    if (nombre.empty())
        return Resultado::Cancelado;
    const auto bytes = leer_fichero(nombre);
    if (!bytes) {
        puerto_.mostrar_mensaje(kErrorAbrir + nombre);
        return Resultado::ErrorFichero;
    }
    BombeosImportados importados = fluxen::importar_bombeos(*bytes, cajas_.tiempo_estudio);
    if (!importados.programa)
        return rechazar(importados.mensaje);
    if (!programa_.empty()
        && !puerto_.preguntar(kImportarSustituirAntes + std::to_string(programa_.size())
            + kImportarSustituirMedio + std::to_string(importados.programa->size())
            + kImportarSustituirDespues))
        return Resultado::Cancelado;
    programa_ = std::move(*importados.programa);
    mostrar_lista();
    mostrar_grafico();
    return Resultado::Hecho;
}

} // namespace fluxen
