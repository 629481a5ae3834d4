/*
 * Runs a basin study from a project file. It loads and checks the project's basin texts, reads the
 * river network, wells and pumping schedules through a FuenteGis, computes the basin, and writes
 * the outputs. Each stage returns either its result or a SalidaCuenca that holds no basin but
 * carries an EstadoCuenca and a message, and callers tell failure by the missing basin.
 * ejecutar_cuenca prepares every output before any data is read, writes them on a background
 * writer, then publishes them. guardar_pozo_nuevo adds a well and its periods to the project's
 * data files, rereading the new bytes with the same parsers before writing, and puts the wells'
 * file back if the schedules' file then cannot be written.
 */
#include "core/casos/cuenca.h"

#include "core/casos/cargar_guardar.h"
#include "core/casos/csv_cuenca.h"
#include "core/casos/escritor_en_segundo_plano.h"
#include "core/casos/salidas.h"
#include "core/formatos/codificacion.h"
#include "core/formatos/csv.h"
#include "core/formatos/informe_cuenca.h"
#include "core/formatos/tabla_csv.h"
#include "core/formulario/comprobar_cuenca.h"
#include "core/mensajes.h"
#include "core/proyecto/contenido.h"
#include "core/proyecto/ficheros.h"
#include "core/proyecto/perfil.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <ostream>
#include <variant>

namespace fluxen {

using namespace textos;

namespace {

// The result holds no basin, which is how callers tell a refusal from a read.
SalidaCuenca rechazo(EstadoCuenca estado, std::string mensaje) {
    SalidaCuenca s;
    s.estado = estado;
    s.mensaje = std::move(mensaje);
    return s;
}

// An input file that was not read: refused when larger, or with a line longer, than an input
// file may be; a file error when it cannot be read.
SalidaCuenca no_leido(FalloLectura fallo, const std::string& ruta) {
    // mensaje_entrada is empty for Ninguno and NoLegible; both are reported as a file that cannot
    // be read.
    if (std::string mensaje = mensaje_entrada(fallo, ruta); !mensaje.empty())
        return rechazo(EstadoCuenca::Rechazado, std::move(mensaje));
    return rechazo(EstadoCuenca::ErrorFichero, kNoLegible + ruta);
}

EstadoCuenca estado_de(FalloGis fallo) {
    // Only FalloGis::Fichero counts as a file error; every other GIS failure is a refusal.
    return fallo == FalloGis::Fichero ? EstadoCuenca::ErrorFichero : EstadoCuenca::Rechazado;
}

// A path of the [Cuenca] section, taken from the project's folder unless it is absolute.
std::string junto_al_proyecto(const std::string& proyecto, const std::string& ruta) {
    // For example, project "/datos/p.ini" and "rios.gpkg" give "/datos/rios.gpkg"; project "p.ini"
    // has an empty parent, so the result is "rios.gpkg", relative to the working directory.
    const std::filesystem::path p(ruta);
    if (p.is_absolute())
        return ruta;
    return (std::filesystem::path(proyecto).parent_path() / p).string();
}

bool es_csv(const std::string& ruta) {
    // The extension includes its dot and is compared without case, so "POZOS.CSV" counts; a name
    // without an extension gives "" and does not.
    const std::string extension = std::filesystem::path(ruta).extension().string();
    return iguales_sin_mayusculas(extension, ".csv");
}

} // namespace

ResultadosGis resultados_gis(const Cuenca& c, const ResultadoCuenca& r) {
    ResultadosGis g;
    // One entry per reach; k is the time step. The strict > keeps the first step that reaches the
    // peak, and a reach whose flows never exceed 0 reports a peak of 0 at instant 0.
    for (const auto& pasos : r.tramos) {
        double maximo = 0;
        double cuando = 0;
        for (std::size_t k = 0; k < pasos.size(); ++k)
            if (pasos[k].caudal > maximo) {
                maximo = pasos[k].caudal;
                cuando = r.fin_paso(static_cast<int>(k));
            }
        // A reach with no steps reports a final flow of 0.
        g.caudal_final.push_back(pasos.empty() ? 0 : pasos.back().caudal);
        g.caudal_maximo.push_back(maximo);
        g.instante_maximo.push_back(cuando);
    }
    // r.pozos is indexed in step with c.pozos, one entry per well in the same order.
    for (std::size_t j = 0; j < c.pozos.size(); ++j) {
        g.pozos.push_back({c.pozos[j].nombre, c.pozos[j].posicion});
        g.bombeado.push_back(r.pozos[j].bombeado);
        g.detraido.push_back(r.pozos[j].detraido);
    }
    return g;
}

namespace {

// A basin project loaded and checked, with the paths of its data.
struct ProyectoCuenca {
    TextosEstudio textos;
    TextosCuenca tc;
    DatosCuenca datos;
    std::string rios;
    std::string pozos;
    std::string bombeos;
};

// Checks a basin project's texts: the project, with its paths from its folder, or the refusal.
std::variant<ProyectoCuenca, SalidaCuenca> comprobar_proyecto_cuenca(
    const std::string& proyecto, const TextosProyectoCuenca& textos) {
    ProyectoCuenca p;
    p.textos = textos.estudio;
    // comprobar_cuenca's message is passed on unchanged as a refusal.
    const CuencaComprobada comprobada = comprobar_cuenca(p.textos, textos.cuenca);
    if (!comprobada.datos)
        return rechazo(EstadoCuenca::Rechazado, comprobada.mensaje);
    p.datos = *comprobada.datos;
    // tc keeps the paths as typed, while the three fields below hold them resolved against the
    // project's folder.
    p.tc = textos.cuenca;
    p.rios = junto_al_proyecto(proyecto, p.tc.rios);
    p.pozos = junto_al_proyecto(proyecto, p.tc.pozos);
    p.bombeos = junto_al_proyecto(proyecto, p.tc.bombeos);
    return p;
}

// Loads and checks a basin project: the project, or the refusal.
std::variant<ProyectoCuenca, SalidaCuenca> cargar_proyecto_cuenca(const std::string& proyecto) {
    // leer_entrada applies the input size limits, so an oversized project is refused with its
    // message rather than read.
    const LecturaEntrada bytes = leer_entrada(proyecto);
    if (!bytes.bytes)
        return no_leido(bytes.fallo, proyecto);
    const Perfil perfil = Perfil::desde_bytes(*bytes.bytes);
    // A file that is not a project is refused before the basin section is looked for, so the two
    // cases give different messages.
    if (!es_proyecto(perfil))
        return rechazo(EstadoCuenca::Rechazado, kNoEsProyecto);
    const std::optional<TextosCuenca> textos_cuenca = leer_textos_cuenca(perfil);
    if (!textos_cuenca)
        return rechazo(EstadoCuenca::Rechazado, kCuencaNoEsCuenca + proyecto);
    return comprobar_proyecto_cuenca(proyecto, {leer_textos(perfil), *textos_cuenca});
}

// Reads the network, the wells and their schedules of a checked project through `gis`, into
// the basin to run; `fuentes` gets what the report says of them.
SalidaCuenca leer_datos_cuenca(
    const std::string& proyecto, const ProyectoCuenca& p, FuenteGis& gis, FuentesCuenca& fuentes) {
    const DatosCuenca& datos = p.datos;
    const TextosCuenca& tc = p.tc;
    const std::string& rios = p.rios;
    const std::string& fichero_pozos = p.pozos;
    const std::string& fichero_bombeos = p.bombeos;
    // The network's last field is the project's EPSG only when the wells are not a CSV; otherwise
    // it is 0, and the CSV wells' coordinates go through gis.transformar with that EPSG instead.
    LecturaGis<RedLeida> red = gis.leer_red({rios, tc.capa_rios, tc.campo_tramo, tc.campo_rio,
        tc.campo_conductancia, es_csv(fichero_pozos) ? 0 : datos.epsg});
    if (!red.valor)
        return rechazo(estado_de(red.fallo), red.mensaje);

    LecturaGis<std::vector<PozoGis>> pozos;
    if (es_csv(fichero_pozos)) {
        const LecturaEntrada bytes_pozos = leer_entrada(fichero_pozos);
        if (!bytes_pozos.bytes)
            return no_leido(bytes_pozos.fallo, fichero_pozos);
        PozosCsv leidos = leer_pozos_csv(*bytes_pozos.bytes);
        if (!leidos.mensaje.empty())
            return rechazo(EstadoCuenca::Rechazado, fichero_pozos + ": " + leidos.mensaje);
        std::vector<PozoGis> en_crs;
        for (const PozoCsv& x : leidos.pozos)
            en_crs.push_back({x.nombre, {x.x, x.y}});
        pozos = gis.transformar(std::move(en_crs), datos.epsg);
    } else {
        pozos = gis.leer_pozos(fichero_pozos, tc.campo_pozo, datos.epsg);
    }
    if (!pozos.valor)
        return rechazo(estado_de(pozos.fallo), pozos.mensaje);

    // Schedules are read after the wells because each row must name one of those wells.
    const LecturaEntrada bytes_bombeos = leer_entrada(fichero_bombeos);
    if (!bytes_bombeos.bytes)
        return no_leido(bytes_bombeos.fallo, fichero_bombeos);
    std::vector<std::string> nombres;
    for (const PozoGis& x : *pozos.valor)
        nombres.push_back(x.nombre);
    BombeosCuenca bombeos
        = leer_bombeos_cuenca(*bytes_bombeos.bytes, p.textos.tiempo_estudio, nombres);
    if (!bombeos.mensaje.empty())
        return rechazo(EstadoCuenca::Rechazado, fichero_bombeos + ": " + bombeos.mensaje);

    Cuenca cuenca;
    cuenca.acuifero = datos.acuifero;
    cuenca.solucion = datos.solucion;
    // Without a basin-wide conductance 0 is stored; under Hunt every reach must then carry its
    // own, and the first reach without one refuses the basin, naming it.
    cuenca.conductancia = datos.conductancia.value_or(0);
    cuenca.tiempo_estudio = datos.tiempo_estudio;
    cuenca.num_tiempos = datos.num_tiempos;
    cuenca.metodo = datos.metodo;
    cuenca.tramos = std::move(red.valor->tramos);
    if (cuenca.solucion == Solucion::Hunt && !datos.conductancia)
        for (const Tramo& t : cuenca.tramos)
            if (!t.conductancia)
                return rechazo(EstadoCuenca::Rechazado,
                    kTramoSinConductanciaAntes + std::string(kComillaAbre) + t.nombre
                        + kComillaCierra + kTramoSinConductanciaDespues);
    for (std::size_t j = 0; j < pozos.valor->size(); ++j)
        cuenca.pozos.push_back({(*pozos.valor)[j].nombre, (*pozos.valor)[j].posicion,
            std::move(bombeos.bombeos[j].programa)});
    // fuentes is set only here, after every check has passed; a refusal leaves the caller's
    // fuentes as they were.
    fuentes = {proyecto, rios, red.valor->capa, red.valor->sistema, fichero_pozos, fichero_bombeos,
        tc.campo_conductancia};
    SalidaCuenca s;
    s.cuenca = std::move(cuenca);
    return s;
}

} // namespace

// Gives false for a file that cannot be read or is too large, one that is not a project, and one
// without basin texts, with no message in any case.
bool es_proyecto_cuenca(const std::string& ruta) {
    const LecturaEntrada bytes = leer_entrada(ruta);
    if (!bytes.bytes)
        return false;
    const Perfil perfil = Perfil::desde_bytes(*bytes.bytes);
    return es_proyecto(perfil) && leer_textos_cuenca(perfil).has_value();
}

CuencaLeida leer_cuenca(const std::string& proyecto, FuenteGis& gis) {
    CuencaLeida leida;
    auto cargado = cargar_proyecto_cuenca(proyecto);
    // A refusal from loading is passed on as it is, with no basin and no fuentes.
    if (auto* fallo = std::get_if<SalidaCuenca>(&cargado)) {
        leida.estado = fallo->estado;
        leida.mensaje = std::move(fallo->mensaje);
        return leida;
    }
    SalidaCuenca s
        = leer_datos_cuenca(proyecto, std::get<ProyectoCuenca>(cargado), gis, leida.fuentes);
    leida.estado = s.estado;
    leida.mensaje = std::move(s.mensaje);
    leida.cuenca = std::move(s.cuenca);
    return leida;
}

namespace {

// Runs a basin read, for the map.
CuencaCalculada calcular_leida(CuencaLeida leida, const ControlCuenca& control) {
    CuencaCalculada c;
    c.fuentes = std::move(leida.fuentes);
    if (!leida.cuenca) {
        c.estado = leida.estado;
        c.mensaje = std::move(leida.mensaje);
        return c;
    }
    ResultadoCuenca resultado = calcular_cuenca(*leida.cuenca, control);
    // Set before the two checks so that both early returns carry Rechazado.
    c.estado = EstadoCuenca::Rechazado;
    if (resultado.fin == FinCuenca::Cancelada) {
        c.mensaje = kCuencaCancelada;
        return c;
    }
    if (resultado.fin == FinCuenca::ErrorAritmetico) {
        // The step shown is pasos + 1; for example, pasos of 4 gives 5.
        c.mensaje = kCuencaDetenida + std::to_string(resultado.pasos + 1);
        return c;
    }
    c.estado = EstadoCuenca::Hecho;
    c.cuenca = std::move(leida.cuenca);
    c.resultado = std::move(resultado);
    return c;
}

} // namespace

CuencaCalculada calcular_proyecto_cuenca(
    const std::string& proyecto, FuenteGis& gis, const ControlCuenca& control) {
    return calcular_leida(leer_cuenca(proyecto, gis), control);
}

// Uses texts the caller supplies instead of reading them from the file; `proyecto` is still the
// base for relative paths and is named in fuentes. A refusal also goes through calcular_leida,
// which returns it unchanged because there is no basin.
CuencaCalculada calcular_proyecto_cuenca(const std::string& proyecto,
    const TextosProyectoCuenca& textos, FuenteGis& gis, const ControlCuenca& control) {
    CuencaLeida leida;
    auto comprobado = comprobar_proyecto_cuenca(proyecto, textos);
    if (auto* fallo = std::get_if<SalidaCuenca>(&comprobado)) {
        leida.estado = fallo->estado;
        leida.mensaje = std::move(fallo->mensaje);
        return calcular_leida(std::move(leida), control);
    }
    SalidaCuenca s
        = leer_datos_cuenca(proyecto, std::get<ProyectoCuenca>(comprobado), gis, leida.fuentes);
    leida.estado = s.estado;
    leida.mensaje = std::move(s.mensaje);
    leida.cuenca = std::move(s.cuenca);
    return calcular_leida(std::move(leida), control);
}

// Each of the three failures gives nullopt, with no message.
std::optional<TextosProyectoCuenca> leer_textos_proyecto_cuenca(const std::string& ruta) {
    const LecturaEntrada bytes = leer_entrada(ruta);
    if (!bytes.bytes)
        return std::nullopt;
    const Perfil perfil = Perfil::desde_bytes(*bytes.bytes);
    if (!es_proyecto(perfil))
        return std::nullopt;
    std::optional<TextosCuenca> cuenca = leer_textos_cuenca(perfil);
    if (!cuenca)
        return std::nullopt;
    return TextosProyectoCuenca {leer_textos(perfil), std::move(*cuenca)};
}

LecturaGis<std::vector<std::string>> campos_de_datos(const std::string& proyecto,
    const std::string& fichero, const std::string& capa, bool lineas, FuenteGis& gis) {
    // Relative data paths resolve as they do for a run, against the project's folder.
    return gis.campos(junto_al_proyecto(proyecto, fichero), capa, lineas);
}

LecturaGis<std::vector<std::string>> capas_de_datos(
    const std::string& proyecto, const std::string& fichero, bool lineas, FuenteGis& gis) {
    return gis.capas(junto_al_proyecto(proyecto, fichero), lineas);
}

std::string ruta_en_proyecto(const std::string& proyecto, const std::string& fichero) {
    namespace fs = std::filesystem;
    // Both paths are made absolute and normalised before being compared.
    const fs::path carpeta = fs::absolute(fs::path(proyecto)).lexically_normal().parent_path();
    const fs::path f = fs::absolute(fs::path(fichero)).lexically_normal();
    const fs::path relativa = f.lexically_relative(carpeta);
    // For project /d/p.ini, file /d/capas/pozos.gpkg gives "capas/pozos.gpkg"; file /otro/x.gpkg
    // gives "../otro/x.gpkg", which starts with "..", so "/otro/x.gpkg" is returned. An empty
    // relative path, as when no relative path can be formed, also returns the absolute path.
    if (relativa.empty() || *relativa.begin() == "..")
        return f.string();
    return relativa.string();
}

bool guardar_proyecto_cuenca(const std::string& ruta, const TextosProyectoCuenca& textos) {
    Perfil perfil;
    // The same rules as guardar_proyecto: an existing file keeps its other lines, and an
    // unreadable one is not replaced.
    if (auto bytes = leer_fichero(ruta))
        perfil = Perfil::desde_bytes(*bytes);
    else if (clase_destino(ruta) != ClaseDestino::Ninguno)
        return false;
    escribir_proyecto_cuenca(perfil, textos.estudio, textos.cuenca);
    return escribir_atomico(ruta, perfil.a_bytes());
}

SalidaCuenca ejecutar_cuenca(const OrdenCuenca& orden, FuenteGis& gis,
    const std::function<bool(const std::string& pregunta)>& confirmar,
    const ControlCuenca& control) {
    auto cargado = cargar_proyecto_cuenca(orden.proyecto);
    if (auto* fallo = std::get_if<SalidaCuenca>(&cargado))
        return std::move(*fallo);
    const ProyectoCuenca& proyecto = std::get<ProyectoCuenca>(cargado);
    // The order's report path overrides the project's own; if both are empty the run is refused
    // before anything is touched.
    const std::string informe = orden.informe.value_or(proyecto.textos.fichero_informe);
    if (informe.empty())
        return rechazo(EstadoCuenca::Rechazado, kSinFicheroSalida);

    // The outputs are made ready before anything is read or run.
    std::vector<Salida> salidas {{TipoSalida::Informe, informe}};
    if (orden.csv)
        salidas.push_back({TipoSalida::Csv, *orden.csv});
    if (orden.fracciones)
        salidas.push_back({TipoSalida::Fracciones, *orden.fracciones});
    if (orden.geopackage)
        salidas.push_back({TipoSalida::GeoPackage, *orden.geopackage});
    // The three data paths are the resolved ones, the same ones leer_datos_cuenca will open.
    const std::vector<Entrada> entradas {{TipoEntrada::Proyecto, orden.proyecto},
        {TipoEntrada::DatosCuenca, proyecto.rios}, {TipoEntrada::DatosCuenca, proyecto.pozos},
        {TipoEntrada::DatosCuenca, proyecto.bombeos}};
    SalidasPreparadas preparadas = preparar_salidas(salidas, entradas, orden.forzar, confirmar);
    // NoConfirmado is the user's answer, Coincide a refusal, and Inaccesible a file error; each
    // ends the run before any data is read.
    switch (preparadas.estado) {
    case Destino::Preparado:
        break;
    case Destino::NoConfirmado:
        return rechazo(EstadoCuenca::NoConfirmado, preparadas.mensaje);
    case Destino::Coincide:
        return rechazo(EstadoCuenca::Rechazado, preparadas.mensaje);
    case Destino::Inaccesible:
        return rechazo(EstadoCuenca::ErrorFichero, preparadas.mensaje);
    }

    FuentesCuenca fuentes;
    SalidaCuenca leida = leer_datos_cuenca(orden.proyecto, proyecto, gis, fuentes);
    // A failed read is returned as it is, keeping its state and message.
    if (!leida.cuenca)
        return leida;
    Cuenca cuenca = std::move(*leida.cuenca);

    ResultadoCuenca resultado = calcular_cuenca(cuenca, control);
    if (resultado.fin == FinCuenca::Cancelada)
        return rechazo(EstadoCuenca::Rechazado, kCuencaCancelada);
    if (resultado.fin == FinCuenca::ErrorAritmetico)
        return rechazo(
            EstadoCuenca::Rechazado, kCuencaDetenida + std::to_string(resultado.pasos + 1));

    {
        // Each output is written on another thread while the next one, or the next part of the
        // same one, is made.
        EscritorEnSegundoPlano escritor(preparadas);
        std::size_t i = 0;
        escritor.anadir(i++, texto_informe_cuenca(cuenca, resultado, fuentes));
        // Each call gives the next index to a FlujoEnPartes feeding the writer; vaciar sends the
        // last part that is still buffered.
        const auto en_partes = [&](bool fracciones) {
            FlujoEnPartes partes(escritor, i++);
            std::ostream s(&partes);
            // A part that cannot be made (out of memory) stops the run instead of leaving the
            // file short.
            s.exceptions(std::ios::badbit);
            if (fracciones)
                escribir_csv_fracciones(s, cuenca, resultado);
            else
                escribir_csv_cuenca(s, cuenca, resultado);
            partes.vaciar();
        };
        // These calls must stay in the order the outputs were listed above, or the indices would
        // name the wrong file.
        if (orden.csv)
            en_partes(false);
        if (orden.fracciones)
            en_partes(true);
        if (orden.geopackage) {
            // The GeoPackage is built in memory from the results and handed to the writer as one
            // piece.
            LecturaGis<std::string> gpkg = gis.geopackage(resultados_gis(cuenca, resultado));
            if (!gpkg.valor)
                return rechazo(estado_de(gpkg.fallo), gpkg.mensaje);
            escritor.anadir(i++, std::move(*gpkg.valor));
        }
        // terminar gives the index of the output that could not be written, if any.
        if (const auto fallida = escritor.terminar())
            return rechazo(EstadoCuenca::ErrorFichero, kErrorEscribir + salidas[*fallida].ruta);
    }
    // Publishing comes only after the writer's block has ended and every output has been written.
    if (const auto fallida = publicar_salidas(preparadas))
        return rechazo(EstadoCuenca::ErrorFichero, kErrorEscribir + salidas[*fallida].ruta);

    SalidaCuenca s;
    s.cuenca = std::move(cuenca);
    s.resultado = std::move(resultado);
    return s;
}

namespace {

PozoNuevoGuardado pozo_nuevo(EstadoPozoNuevo estado, std::string mensaje) {
    PozoNuevoGuardado g;
    g.estado = estado;
    g.mensaje = std::move(mensaje);
    return g;
}

PozoNuevoGuardado pozo_nuevo_de(const SalidaCuenca& s) {
    // Only a file error stays a file error; every other state becomes Rechazado.
    return pozo_nuevo(s.estado == EstadoCuenca::ErrorFichero ? EstadoPozoNuevo::ErrorFichero
                                                             : EstadoPozoNuevo::Rechazado,
        s.mensaje);
}

// The separator of a CSV as recorrer_csv recognises it on its first line with content.
char separador_de(std::string_view csv) {
    char separador = 0;
    // The callback returns a non-empty text after the first row, taking its separator;
    // recorrer_csv's result is not used.
    recorrer_csv(csv, [&](std::size_t, char s, const std::vector<std::string>&) {
        separador = s;
        return std::string("fin");
    });
    if (separador != 0)
        return separador;
    const std::size_t fin = csv.find_first_of("\r\n");
    // When no row gives a separator, a ';' on the first line chooses ';'; for example, empty bytes
    // give ','.
    return csv.substr(0, fin).find(';') != std::string_view::npos ? ';' : ',';
}

// A number with the fewest digits that read back as the same double, without an exponent, with
// the dialect's decimal mark.
std::string numero_csv(double v, char separador) {
    char texto[400];
    // std::to_chars with fixed format gives the shortest digits that read back as the same double.
    // The 400 bytes hold any double written without an exponent. For example, 0.1 becomes "0.1",
    // or "0,1" with ';'.
    const auto [fin, error]
        = std::to_chars(texto, texto + sizeof texto, v, std::chars_format::fixed);
    std::string s = error == std::errc() ? std::string(texto, fin) : std::string("0");
    if (separador == ';')
        std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

// A text column, in quotes when it holds the separator, a quote or a line break, or blanks at
// its ends (which the reader would take away).
std::string texto_csv(const std::string& v, char separador) {
    // Quotes are doubled inside: a"b becomes "a""b". A name with a leading or trailing blank or
    // tab is also quoted.
    const bool comillas
        = v.find_first_of(std::string {separador, '"', '\r', '\n'}) != std::string::npos
        || (!v.empty()
            && (v.front() == ' ' || v.front() == '\t' || v.back() == ' ' || v.back() == '\t'));
    if (!comillas)
        return v;
    std::string s = "\"";
    for (char c : v) {
        if (c == '"')
            s += '"';
        s += c;
    }
    return s + '"';
}

// The bytes with one more row: the file's line end, after the last line's when it has none.
std::string con_fila(std::string bytes, const std::string& fila) {
    // CRLF is used if it appears anywhere, else LF. For example, "a\r\nb" becomes "a\r\nb\r\n" +
    // fila + "\r\n". Bytes that end in a lone '\r' get no extra line end before the row.
    const std::string fin = bytes.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
        bytes += fin;
    return bytes + fila + fin;
}

// The file's name for the question.
std::string nombre_en_pregunta(const std::string& ruta) {
    return std::filesystem::path(ruta).filename().string();
}

} // namespace

PozoNuevoGuardado guardar_pozo_nuevo(const std::string& proyecto,
    const TextosProyectoCuenca& textos, const PozoCuenca& pozo, FuenteGis& gis,
    const std::function<bool(const std::string& pregunta)>& confirmar,
    const std::function<std::string()>& elegir_capa) {
    // An empty name, or one made only of spaces and tabs, is refused.
    if (pozo.nombre.find_first_not_of(" \t") == std::string::npos)
        return pozo_nuevo(EstadoPozoNuevo::Rechazado, kPozoNuevoSinNombre);
    auto comprobado = comprobar_proyecto_cuenca(proyecto, textos);
    if (auto* fallo = std::get_if<SalidaCuenca>(&comprobado))
        return pozo_nuevo_de(*fallo);
    const ProyectoCuenca& p = std::get<ProyectoCuenca>(comprobado);
    // Names are matched exactly, as the CSV readers match them.
    const auto usado = [&](const std::vector<std::string>& nombres) {
        return std::find(nombres.begin(), nombres.end(), pozo.nombre) != nombres.end();
    };
    const auto rechazo_usado = [&] {
        return pozo_nuevo(EstadoPozoNuevo::Rechazado,
            kPozoNuevoUsadoAntes + std::string(kComillaAbre) + pozo.nombre + kComillaCierra
                + kPozoNuevoUsadoDespues + p.pozos);
    };

    // The wells: the CSV with one more row, or a new GeoPackage.
    std::vector<std::string> nombres;
    std::string destino_pozos;
    std::string bytes_pozos;
    std::optional<std::string> antes_pozos; // what the wells' file held, to put back
    PozoNuevoGuardado guardado;
    guardado.estado = EstadoPozoNuevo::Guardado;
    // A CSV gets one row appended in its own dialect; any other wells' source is rewritten whole
    // as a new layer at a path the user chooses.
    if (es_csv(p.pozos)) {
        const LecturaEntrada leidos = leer_entrada(p.pozos);
        if (!leidos.bytes)
            return pozo_nuevo_de(no_leido(leidos.fallo, p.pozos));
        const PozosCsv pozos = leer_pozos_csv(*leidos.bytes);
        if (!pozos.mensaje.empty())
            return pozo_nuevo(EstadoPozoNuevo::Rechazado, p.pozos + ": " + pozos.mensaje);
        for (const PozoCsv& x : pozos.pozos)
            nombres.push_back(x.nombre);
        if (usado(nombres))
            return rechazo_usado();
        // The position comes in working coordinates and is taken back to the file's CRS before it
        // is written.
        const LecturaGis<Punto> en_fichero = gis.desde_trabajo(pozo.posicion, p.datos.epsg);
        if (!en_fichero.valor)
            return pozo_nuevo(en_fichero.fallo == FalloGis::Fichero ? EstadoPozoNuevo::ErrorFichero
                                                                    : EstadoPozoNuevo::Rechazado,
                en_fichero.mensaje);
        const char sep = separador_de(*leidos.bytes);
        bytes_pozos = con_fila(*leidos.bytes,
            texto_csv(pozo.nombre, sep) + sep + numero_csv(en_fichero.valor->x, sep) + sep
                + numero_csv(en_fichero.valor->y, sep));
        // The new bytes are parsed again before anything is written, so a row the reader would
        // refuse never reaches the disk.
        const PozosCsv relectura = leer_pozos_csv(bytes_pozos);
        if (!relectura.mensaje.empty())
            return pozo_nuevo(EstadoPozoNuevo::Rechazado, p.pozos + ": " + relectura.mensaje);
        destino_pozos = p.pozos;
        antes_pozos = *leidos.bytes;
    } else {
        LecturaGis<std::vector<PozoGis>> pozos
            = gis.leer_pozos(p.pozos, p.tc.campo_pozo, p.datos.epsg);
        if (!pozos.valor)
            return pozo_nuevo(pozos.fallo == FalloGis::Fichero ? EstadoPozoNuevo::ErrorFichero
                                                               : EstadoPozoNuevo::Rechazado,
                pozos.mensaje);
        for (const PozoGis& x : *pozos.valor)
            nombres.push_back(x.nombre);
        if (usado(nombres))
            return rechazo_usado();
        // The new well goes after the existing ones, and the whole layer is built in memory.
        pozos.valor->push_back({pozo.nombre, pozo.posicion});
        LecturaGis<std::string> capa = gis.capa_pozos(*pozos.valor, p.tc.campo_pozo);
        if (!capa.valor)
            return pozo_nuevo(EstadoPozoNuevo::ErrorFichero, capa.mensaje);
        // A missing chooser and an empty choice are both treated as the user declining.
        destino_pozos = elegir_capa ? elegir_capa() : std::string();
        if (destino_pozos.empty())
            return pozo_nuevo(EstadoPozoNuevo::NoConfirmado, {});
        // The new layer must not overwrite the project or any of its data files.
        for (const std::string& dato : {proyecto, p.rios, p.pozos, p.bombeos})
            if (mismo_fichero(destino_pozos, dato))
                return pozo_nuevo(EstadoPozoNuevo::Rechazado, kPozoNuevoCapaIgual + destino_pozos);
        if (!admite_fichero(clase_destino(destino_pozos)))
            return pozo_nuevo(EstadoPozoNuevo::ErrorFichero, kPozoNuevoNoEscrito + destino_pozos);
        // Only an existing regular file is read to be put back; otherwise antes_pozos stays empty,
        // and a failed schedules write removes the new file instead.
        if (clase_destino(destino_pozos) == ClaseDestino::Regular) {
            antes_pozos = leer_fichero(destino_pozos);
            if (!antes_pozos)
                return pozo_nuevo(EstadoPozoNuevo::ErrorFichero, kNoLegible + destino_pozos);
        }
        bytes_pozos = std::move(*capa.valor);
        // The CSV branch leaves guardado.pozos empty, since the project's wells path does not
        // change there; here it is the path to store in the project, relative when it lies inside
        // the project's folder.
        guardado.pozos = ruta_en_proyecto(proyecto, destino_pozos);
    }
    // The new name is added so that the reread of the schedules accepts its rows.
    nombres.push_back(pozo.nombre);

    // The schedules: one row per period.
    const LecturaEntrada leidos = leer_entrada(p.bombeos);
    if (!leidos.bytes)
        return pozo_nuevo_de(no_leido(leidos.fallo, p.bombeos));
    const char sep = separador_de(*leidos.bytes);
    std::string bytes_bombeos = *leidos.bytes;
    // Rows go after the existing ones, one per period, giving flow and end instant; a well with no
    // periods adds no rows.
    for (const Periodo& periodo : pozo.programa.periodos())
        bytes_bombeos = con_fila(std::move(bytes_bombeos),
            texto_csv(pozo.nombre, sep) + sep + numero_csv(periodo.caudal, sep) + sep
                + numero_csv(periodo.fin, sep));
    // The reread applies the add-period rule against the study time as typed, as a run would.
    const BombeosCuenca relectura
        = leer_bombeos_cuenca(bytes_bombeos, p.textos.tiempo_estudio, nombres);
    if (!relectura.mensaje.empty())
        return pozo_nuevo(EstadoPozoNuevo::Rechazado, p.bombeos + ": " + relectura.mensaje);

    // Without a confirmar callback the files are written without asking.
    if (confirmar
        && !confirmar(kPozoNuevoPreguntaAntes + std::string(kComillaAbre) + pozo.nombre
            + kComillaCierra + kPozoNuevoPreguntaA + nombre_en_pregunta(destino_pozos)
            + kPozoNuevoPreguntaY + nombre_en_pregunta(p.bombeos) + kPozoNuevoPreguntaDespues))
        return pozo_nuevo(EstadoPozoNuevo::NoConfirmado, {});

    // The wells' file is written first; if that fails, nothing on disk has changed.
    if (!escribir_atomico(destino_pozos, bytes_pozos))
        return pozo_nuevo(EstadoPozoNuevo::ErrorFichero, kPozoNuevoNoEscrito + destino_pozos);
    if (!escribir_atomico(p.bombeos, bytes_bombeos)) {
        // The wells' file as it was: a new one goes.
        std::error_code error;
        const bool repuesto = antes_pozos ? escribir_atomico(destino_pozos, *antes_pozos)
                                          : std::filesystem::remove(destino_pozos, error);
        // If the wells' file cannot be put back either, the message names both files, since they
        // no longer agree.
        if (!repuesto)
            return pozo_nuevo(EstadoPozoNuevo::ErrorFichero,
                kPozoNuevoAMediasAntes + destino_pozos + kPozoNuevoAMediasDespues + p.bombeos);
        return pozo_nuevo(EstadoPozoNuevo::ErrorFichero, kPozoNuevoNoEscrito + p.bombeos);
    }
    return guardado;
}

} // namespace fluxen
