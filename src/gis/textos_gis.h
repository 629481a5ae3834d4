#pragma once

// The GIS library's user messages, and the names of what it writes. In a message, %1, %2, …
// stand for the values named beside it. Sources are UTF-8.

namespace fluxen::textos {

// Files. %1: the file; %2: GDAL's own words, in English.
inline constexpr const char* kGisNoLegible = "No se puede leer el fichero: %1";
inline constexpr const char* kGisNoEsCapa
    = "No se puede abrir como Shapefile, GeoPackage o GeoJSON el fichero: %1";
inline constexpr const char* kGisDetalleGdal = "%1 (GDAL: %2)";
inline constexpr const char* kGisNoEscribible = "No se puede escribir el GeoPackage: %1";
inline constexpr const char* kGisNoCompuesto = "No se puede componer el GeoPackage (GDAL: %1)";

// Layers. %1: the file; %2: the layer asked for, or the kind of geometry wanted; %3: the
// layers there are, each with its kind.
inline constexpr const char* kGisCapaDesconocida
    = "El fichero %1 no tiene la capa «%2»; sus capas son: %3";
inline constexpr const char* kGisSinCapa
    = "El fichero %1 no tiene ninguna capa de %2; sus capas son: %3";
inline constexpr const char* kGisVariasCapas
    = "El fichero %1 tiene varias capas de %2; indique cuál: %3";
// %1: the layer; %2: the file; %3: the kind wanted; %4: the kind found.
inline constexpr const char* kGisGeometriaCapa = "La capa «%1» de %2 no es de %3: es de %4";
// %1: the feature id; %2: the layer; %3: the file; %4: the kind wanted; %5: the kind found.
inline constexpr const char* kGisGeometriaEntidad
    = "La entidad %1 de la capa «%2» de %3 no es de %4: es de %5";
inline constexpr const char* kGisLineas = "líneas";
inline constexpr const char* kGisPuntos = "puntos";
inline constexpr const char* kGisPoligonos = "polígonos";
inline constexpr const char* kGisTipo = "tipo %1"; ///< any other kind, as GDAL names it
inline constexpr const char* kGisNinguna = "(ninguna)"; ///< an empty list of layers or fields

// Fields. %1: the layer; %2: the file; %3: the field; %4: the fields there are.
inline constexpr const char* kGisCampoDesconocido
    = "La capa «%1» de %2 no tiene el campo «%3»; sus campos son: %4";
// %1: the feature id; %2: the layer; %3: the file; %4: the field.
inline constexpr const char* kGisSinValor
    = "La entidad %1 de la capa «%2» de %3 no tiene valor en el campo «%4»";
// %1: the feature id; %2: the reach; %3: the field; %4: the layer; %5: the file; %6: the value.
inline constexpr const char* kGisConductanciaNoValida
    = "La conductancia de la entidad %1 (tramo «%2») en el campo «%3» de la capa «%4» de %5 "
      "tiene que ser un número mayor que 0, y es «%6»";
// %1: the reach; %2: the layer; %3: the file; %4: the field; %5 and %6: the two values.
inline constexpr const char* kGisValoresDistintos
    = "El tramo «%1» de la capa «%2» de %3 tiene dos valores en el campo «%4»: «%5» y «%6»";
// %1: the layer; %2: the file.
inline constexpr const char* kGisRedVacia = "La capa «%1» de %2 no tiene ninguna línea";

// Wells. %1: the well; %2: the layer; %3: the file; %4 and %5: the two feature ids.
inline constexpr const char* kGisPozoRepetido
    = "El pozo «%1» aparece dos veces en la capa «%2» de %3 (entidades %4 y %5)";
// %1: the feature id; %2: the well; %3: the layer; %4: the file.
inline constexpr const char* kGisPozoSinPunto
    = "La entidad %1 (pozo «%2») de la capa «%3» de %4 no tiene un punto";

// Coordinate reference systems. %1: the layer; %2: the file; %3: the CRS's name.
inline constexpr const char* kGisSinCrs
    = "La capa «%1» de %2 no tiene sistema de coordenadas: indique su código EPSG";
inline constexpr const char* kGisCrsNoAdmitido
    = "El sistema de coordenadas de la capa «%1» de %2 no es proyectado ni geográfico: %3";
// %1: the code.
inline constexpr const char* kGisEpsgDesconocido
    = "EPSG:%1 no es un sistema de coordenadas conocido";
// %1: the working CRS; %2: the feature id; %3: the layer; %4: the file.
inline constexpr const char* kGisNoTransformable
    = "No se pueden pasar a %1 las coordenadas de la entidad %2 de la capa «%3» de %4";
// %1: the working CRS; %2: the well.
inline constexpr const char* kGisPozoNoTransformable
    = "No se pueden pasar a %1 las coordenadas del pozo «%2»";

// %1: where the points come from (kGisDeCapa, kGisEpsg); %2: the working CRS.
inline constexpr const char* kGisSinTransformacion = "No se pueden pasar coordenadas de %1 a %2";
inline constexpr const char* kGisDeCapa = "la capa «%1» de %2"; ///< %1: the layer; %2: the file
inline constexpr const char* kGisEpsg = "EPSG:%1"; ///< %1: the code

// The CRS as the report describes it. %1: a CRS's name; %2: its EPSG code.
inline constexpr const char* kGisCrsConEpsg = "%1 (EPSG:%2)";
// %1: the network's CRS.
inline constexpr const char* kGisCrsMetros = "%1, en metros";
// %1: the network's CRS; %2: its unit; %3: metres in one unit.
inline constexpr const char* kGisCrsUnidades
    = "%1, en %2 (%3 m cada uno): las coordenadas se pasan a metros";
// %1: the network's CRS; %2: the working CRS.
inline constexpr const char* kGisCrsUtm
    = "%1, geográfico: se reproyecta a %2, la zona UTM del centro de los datos";
// %1: the sentence above.
inline constexpr const char* kGisCrsDeEpsg
    = "%1; la capa no tiene sistema de coordenadas y se toma el código EPSG dado";
// Linear units' names as PROJ gives them, and in the report.
inline constexpr const char* kGisUnidadPieEeuu = "US survey foot";
inline constexpr const char* kGisPiesEeuu = "pies topográficos de EE. UU.";
inline constexpr const char* kGisUnidadPie = "foot";
inline constexpr const char* kGisPies = "pies";

// The GeoPackage of results: its layers and fields (the CSV's words).
inline constexpr const char* kGpkgTramos = "reaches";
inline constexpr const char* kGpkgTramo = "reach";
inline constexpr const char* kGpkgRio = "stream";
inline constexpr const char* kGpkgCaudalFinal = "depletion_rate_end"; ///< m³/day
inline constexpr const char* kGpkgCaudalMaximo = "depletion_rate_max"; ///< m³/day
inline constexpr const char* kGpkgInstanteMaximo = "t_max"; ///< days
inline constexpr const char* kGpkgPozos = "wells";
inline constexpr const char* kGpkgPozo = "well";
inline constexpr const char* kGpkgBombeado = "pumped"; ///< m³
inline constexpr const char* kGpkgDetraido = "depleted"; ///< m³

} // namespace fluxen::textos
