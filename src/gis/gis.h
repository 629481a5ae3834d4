#pragma once

#include "core/dominio/red.h"

// The river network and the wells of a basin, read from GIS files (Shapefile, GeoPackage,
// GeoJSON) into plain geometry in metres, and the results written back as a GeoPackage in the
// network's own coordinate reference system (CRS). Nothing of GDAL shows here.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fluxen::gis {

/// Why a file was refused: the command line exits 3 for the first kind, 1 for the second.
enum class Fallo {
    Ninguno,
    Fichero, ///< the file cannot be read (missing, not a regular file, no permission) or written
    Contenido, ///< the file was read and what it holds was refused
};

/// The data, or the Spanish message that refused it (naming the file, layer, field or feature).
template <typename T> struct Resultado {
    std::optional<T> valor;
    Fallo fallo = Fallo::Ninguno;
    std::string mensaje;

    static Resultado error(Fallo fallo, std::string mensaje) {
        return {std::nullopt, fallo, std::move(mensaje)};
    }
    explicit operator bool() const { return valor.has_value(); }
};

/// A point: easting and northing (x = longitude for a geographic CRS); the core's own.
using Punto = fluxen::Punto;

/// The vertices of one line, in order.
using Polilinea = std::vector<Punto>;

/// What was done to the network's CRS to work in metres.
enum class Conversion {
    Ninguna, ///< a projected CRS in metres, used as it is
    Unidades, ///< a projected CRS in another linear unit (feet): coordinates times a factor
    Utm, ///< a geographic CRS, reprojected to the WGS 84 UTM zone of the data's centre
};

/// The network's CRS and the working one, in metres, where every geometry is given. Enough to
/// bring other points into the working CRS and results back into the network's CRS.
struct SistemaReferencia {
    std::string wkt; ///< the network's CRS as read (or given by EPSG), WKT2
    std::string nombre; ///< its name, as the CRS gives it ("ETRS89 / UTM zone 30N")
    int epsg = 0; ///< its EPSG code, 0 when it has none
    bool de_epsg = false; ///< the layer had no CRS and the EPSG given was used
    Conversion conversion = Conversion::Ninguna;
    std::string unidad; ///< the linear unit's name ("metre", "US survey foot"); empty: degrees
    double metros_por_unidad = 1; ///< with Unidades: the factor from the unit to metres
    int epsg_trabajo = 0; ///< the working CRS's EPSG code (with Utm: 326zz or 327zz)
    std::string nombre_trabajo; ///< the working CRS's name
    std::string descripcion; ///< one Spanish sentence for the report: the CRS and what was done
};

/// A reach: the features that share the reach field's value, in order of appearance.
struct Tramo {
    std::string nombre; ///< the reach field's value, or the feature id without that field
    std::string rio; ///< the stream field's value; empty without that field or value
    std::optional<double> conductancia; ///< the λ field's value (m/day), if it has one
    std::vector<Polilinea> lineas; ///< in the working CRS, metres; Z dropped
    std::vector<Polilinea> originales; ///< the same lines in the network's CRS, as read
};

/// A river network: its reaches in the order of the layer, and its CRS.
struct Red {
    std::string fichero;
    std::string capa; ///< the layer read
    std::vector<Tramo> tramos;
    SistemaReferencia crs;
};

/// Where the network is and how its reaches are named.
struct OpcionesRed {
    std::string fichero;
    std::string capa; ///< empty: the only layer of lines
    std::string campo_tramo; ///< empty: each feature is a reach, named by its feature id
    std::string campo_rio; ///< optional
    std::string campo_conductancia; ///< optional
    int epsg = 0; ///< the CRS of a layer that has none; 0: none given
};

/// Reads the network. Lines are LineString or MultiLineString (curves are made lines; Z and M
/// are dropped; features without geometry are skipped); features with the same reach value
/// form one reach, in order of first appearance, and must agree on the stream and λ they give.
/// A λ must be a number greater than 0 (a text field may use a decimal point or comma); a null
/// or empty one gives none. The CRS: a projected one in metres is used as it is, one in another
/// linear unit is scaled to metres, a geographic one is reprojected to the WGS 84 UTM zone of
/// the centre of the data (EPSG 326zz north of the equator, 327zz south; standard 6° zones).
/// A layer without a CRS takes `epsg`, and without it is refused. So is a network without any
/// line.
[[nodiscard]] Resultado<Red> leer_red(const OpcionesRed& opciones);

/// A well and where it is.
struct Pozo {
    std::string nombre;
    Punto posicion;
};

/// Where the wells are and how they are named.
struct OpcionesPozos {
    std::string fichero;
    std::string capa; ///< empty: the only layer of points
    std::string campo_pozo; ///< the field naming each well
    int epsg = 0; ///< the CRS of a layer that has none; 0: none given
};

/// Reads the wells of a point layer (Point, or MultiPoint of one point; Z dropped; features
/// without geometry are refused), in the layer's order, brought into the network's working CRS.
/// Every well needs a name, and no name may repeat.
[[nodiscard]] Resultado<std::vector<Pozo>> leer_pozos(
    const OpcionesPozos& opciones, const SistemaReferencia& red);

/// The fields of a layer, in its order: the layer named `capa`, or with an empty name the only
/// layer of lines (`lineas`) or of points, chosen as the readers choose it.
[[nodiscard]] Resultado<std::vector<std::string>> leer_campos(
    const std::string& fichero, const std::string& capa, bool lineas);

/// The names of a file's layers of lines (`lineas`) or of points, in the file's order; a layer
/// whose geometry type is unknown (a GeoJSON of mixed features) is one of either.
[[nodiscard]] Resultado<std::vector<std::string>> leer_capas(
    const std::string& fichero, bool lineas);

/// Brings wells given in the CRS EPSG:`epsg` (0: the network's own CRS) into the network's
/// working CRS.
[[nodiscard]] Resultado<std::vector<Pozo>> transformar_pozos(
    std::vector<Pozo> pozos, int epsg, const SistemaReferencia& red);

/// A point of the network's working CRS brought back into EPSG:`epsg` (0: the network's own
/// CRS), as a CSV of wells with that code gives its wells.
[[nodiscard]] Resultado<Punto> desde_trabajo(Punto punto, int epsg, const SistemaReferencia& red);

/// A GeoPackage of wells as the bytes of its file: one layer of points (textos_gis.h), in the
/// network's CRS, each well named in the field `campo` (the project's field of the wells' names).
[[nodiscard]] Resultado<std::string> texto_capa_pozos(
    const std::vector<Pozo>& pozos, const std::string& campo, const SistemaReferencia& red);

/// The results of one reach, for the GeoPackage.
struct ResultadoTramo {
    double caudal_final = 0; ///< depletion rate at the study's end, m³/day
    double caudal_maximo = 0; ///< the highest depletion rate, m³/day
    double instante_maximo = 0; ///< when it happens, days
};

/// The results of one well, for the GeoPackage.
struct ResultadoPozo {
    std::string nombre;
    Punto posicion; ///< in the working CRS, as read
    double bombeado = 0; ///< pumped volume, m³
    double detraido = 0; ///< depleted volume it caused, m³
};

/// The GeoPackage of a basin's results as the bytes of its file: a layer of reaches (each
/// reach's original lines as one MultiLineString, its name, stream and `tramos[i]`, given in
/// the network's order) and a layer of wells (each a point), both in the network's CRS, with
/// the field names of textos_gis.h. Throws std::invalid_argument when `tramos` does not have
/// one entry per reach.
[[nodiscard]] Resultado<std::string> texto_geopackage(const Red& red,
    const std::vector<ResultadoTramo>& tramos, const std::vector<ResultadoPozo>& pozos);

/// The same, written into `ruta` whole or not at all (replacing what is there).
[[nodiscard]] Resultado<bool> escribir_geopackage(const std::string& ruta, const Red& red,
    const std::vector<ResultadoTramo>& tramos, const std::vector<ResultadoPozo>& pozos);

} // namespace fluxen::gis
