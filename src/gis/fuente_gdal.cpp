/*
 * Adapts the GIS library's reader and writer functions to the core's FuenteGis port. It turns each
 * Resultado into a LecturaGis, and each library Pozo into a PozoGis and back. A successful
 * leer_red keeps the whole network in red_, with its original lines and CRS, and hands the core
 * only the working-CRS lines. leer_pozos, transformar, geopackage, desde_trabajo and capa_pozos
 * all read red_, so they need a successful leer_red first. A failed leer_red leaves any earlier
 * network in place, and campos and capas never touch red_.
 */
#include "gis/fuente_gdal.h"

#include <utility>

namespace fluxen::gis {

namespace {

// Maps each refusal kind one to one; a value outside the three enumerators falls through to
// Contenido after the switch.
FalloGis fallo_de(Fallo f) {
    switch (f) {
    case Fallo::Ninguno:
        return FalloGis::Ninguno;
    case Fallo::Fichero:
        return FalloGis::Fichero;
    case Fallo::Contenido:
        return FalloGis::Contenido;
    }
    return FalloGis::Contenido;
}

// Carries over only the kind and the message, and leaves valor empty, so the result tests as a
// failure. T and U may differ, so a refusal can change its value type on the way out.
template <typename T, typename U> LecturaGis<T> error_de(const Resultado<U>& r) {
    LecturaGis<T> l;
    l.fallo = fallo_de(r.fallo);
    l.mensaje = r.mensaje;
    return l;
}

// valor is emplaced before the loop, so an empty layer of wells still comes back as a success with
// an empty list.
LecturaGis<std::vector<PozoGis>> pozos_al_nucleo(const Resultado<std::vector<Pozo>>& r) {
    if (!r)
        return error_de<std::vector<PozoGis>>(r);
    LecturaGis<std::vector<PozoGis>> l;
    l.valor.emplace();
    for (const Pozo& p : *r.valor)
        l.valor->push_back({p.nombre, p.posicion});
    return l;
}

} // namespace

LecturaGis<RedLeida> FuenteGdal::leer_red(const OpcionesRedGis& o) {
    // The braces fill OpcionesRed in its declared field order: fichero, capa, campo_tramo,
    // campo_rio, campo_conductancia, epsg.
    Resultado<Red> r = gis::leer_red(
        {o.fichero, o.capa, o.campo_tramo, o.campo_rio, o.campo_conductancia, o.epsg});
    if (!r)
        return error_de<RedLeida>(r);
    // red_ is replaced only after a successful read.
    red_ = std::move(*r.valor);
    LecturaGis<RedLeida> l;
    l.valor.emplace();
    l.valor->capa = red_->capa;
    l.valor->sistema = red_->crs.descripcion;
    for (const Tramo& t : red_->tramos) {
        fluxen::Tramo n;
        n.nombre = t.nombre;
        n.rio = t.rio;
        n.conductancia = t.conductancia;
        // Only the working-CRS lines go to the core; the original lines stay in red_ for the
        // GeoPackage.
        n.lineas = t.lineas;
        l.valor->tramos.push_back(std::move(n));
    }
    return l;
}

LecturaGis<std::vector<PozoGis>> FuenteGdal::leer_pozos(
    const std::string& fichero, const std::string& campo, int epsg) {
    // The empty braces leave capa empty, so the file's only point layer is taken, and the wells
    // arrive in the working CRS of the network kept in red_.
    return pozos_al_nucleo(gis::leer_pozos({fichero, {}, campo, epsg}, red_->crs));
}

LecturaGis<std::vector<PozoGis>> FuenteGdal::transformar(std::vector<PozoGis> pozos, int epsg) {
    std::vector<Pozo> en_gis;
    en_gis.reserve(pozos.size());
    for (const PozoGis& p : pozos)
        en_gis.push_back({p.nombre, p.posicion});
    return pozos_al_nucleo(gis::transformar_pozos(std::move(en_gis), epsg, red_->crs));
}

LecturaGis<std::vector<std::string>> FuenteGdal::campos(
    const std::string& fichero, const std::string& capa, bool lineas) {
    Resultado<std::vector<std::string>> r = leer_campos(fichero, capa, lineas);
    if (!r)
        return error_de<std::vector<std::string>>(r);
    return {std::move(r.valor), FalloGis::Ninguno, {}};
}

LecturaGis<std::vector<std::string>> FuenteGdal::capas(const std::string& fichero, bool lineas) {
    Resultado<std::vector<std::string>> r = leer_capas(fichero, lineas);
    if (!r)
        return error_de<std::vector<std::string>>(r);
    return {std::move(r.valor), FalloGis::Ninguno, {}};
}

LecturaGis<std::string> FuenteGdal::geopackage(const ResultadosGis& r) {
    std::vector<ResultadoTramo> tramos;
    // caudal_maximo and instante_maximo are read at the indices of caudal_final. texto_geopackage
    // throws std::invalid_argument unless that count equals the number of reaches in red_.
    for (std::size_t i = 0; i < r.caudal_final.size(); ++i)
        tramos.push_back({r.caudal_final[i], r.caudal_maximo[i], r.instante_maximo[i]});
    std::vector<ResultadoPozo> pozos;
    // bombeado and detraido are indexed by each well's position in r.pozos, one entry per well.
    for (std::size_t j = 0; j < r.pozos.size(); ++j)
        pozos.push_back({r.pozos[j].nombre, r.pozos[j].posicion, r.bombeado[j], r.detraido[j]});
    Resultado<std::string> g = texto_geopackage(*red_, tramos, pozos);
    if (!g)
        return error_de<std::string>(g);
    LecturaGis<std::string> l;
    l.valor = std::move(*g.valor);
    return l;
}

LecturaGis<Punto> FuenteGdal::desde_trabajo(Punto punto, int epsg) {
    Resultado<Punto> r = gis::desde_trabajo(punto, epsg, red_->crs);
    if (!r)
        return error_de<Punto>(r);
    return {r.valor, FalloGis::Ninguno, {}};
}

LecturaGis<std::string> FuenteGdal::capa_pozos(
    const std::vector<PozoGis>& pozos, const std::string& campo) {
    std::vector<Pozo> en_gis;
    en_gis.reserve(pozos.size());
    for (const PozoGis& p : pozos)
        en_gis.push_back({p.nombre, p.posicion});
    // The wells are written in the network's own CRS, taken from red_.
    Resultado<std::string> r = texto_capa_pozos(en_gis, campo, red_->crs);
    if (!r)
        return error_de<std::string>(r);
    return {std::move(r.valor), FalloGis::Ninguno, {}};
}

} // namespace fluxen::gis
