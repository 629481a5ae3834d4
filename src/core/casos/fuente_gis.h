#pragma once

#include "core/calculo/cuenca.h"
#include "core/dominio/red.h"

#include <optional>
#include <string>
#include <vector>

namespace fluxen {

/// Why a GIS file was refused: the command line exits 3 for the first kind, 1 for the second.
enum class FalloGis {
    Ninguno,
    Fichero, ///< the file cannot be read, or the output cannot be made
    Contenido, ///< the file was read and what it holds was refused
};

/// What the GIS side gave: the data, or the message (naming the file, layer, field or
/// feature) that refused it.
template <typename T> struct LecturaGis {
    std::optional<T> valor;
    FalloGis fallo = FalloGis::Ninguno;
    std::string mensaje;
};

/// The river network as read: its reaches in working metres, and one Spanish sentence on its
/// coordinate system and what was done to it (for the report).
struct RedLeida {
    std::vector<Tramo> tramos;
    std::string capa; ///< the layer read
    std::string sistema; ///< the CRS and its handling
};

/// Where the network is and how its reaches are named (the [Cuenca] keys).
struct OpcionesRedGis {
    std::string fichero;
    std::string capa;
    std::string campo_tramo;
    std::string campo_rio;
    std::string campo_conductancia;
    int epsg = 0; ///< for a layer without a CRS; 0: none
};

/// A well by name and place.
struct PozoGis {
    std::string nombre;
    Punto posicion;
};

/// The results the GeoPackage gets, per reach in the network's order and per well.
struct ResultadosGis {
    std::vector<double> caudal_final; ///< m³/day at the study's end
    std::vector<double> caudal_maximo; ///< the highest m³/day
    std::vector<double> instante_maximo; ///< when, days
    std::vector<PozoGis> pozos; ///< in working metres
    std::vector<double> bombeado; ///< per well, m³
    std::vector<double> detraido; ///< per well, m³
};

/// The basin's port to GIS files: a library beside the core reads them into plain geometry
/// and writes the results back in the network's coordinate system. A network is read first;
/// the wells are then brought into its working coordinates.
class FuenteGis {
public:
    virtual ~FuenteGis() = default;
    /// Reads the network, in working metres.
    virtual LecturaGis<RedLeida> leer_red(const OpcionesRedGis& opciones) = 0;
    /// Reads the wells of a point layer, named by `campo`, into the network's working CRS.
    virtual LecturaGis<std::vector<PozoGis>> leer_pozos(
        const std::string& fichero, const std::string& campo, int epsg)
        = 0;
    /// Brings wells given in EPSG:`epsg` (0: the network's own CRS) into its working CRS.
    virtual LecturaGis<std::vector<PozoGis>> transformar(std::vector<PozoGis> pozos, int epsg) = 0;
    /// The fields of a layer (named `capa`, or the only layer of lines when `lineas`, else of
    /// points), for the basin dialog's lists.
    virtual LecturaGis<std::vector<std::string>> campos(
        const std::string& fichero, const std::string& capa, bool lineas)
        = 0;
    /// The names of a file's layers of lines (`lineas`) or of points, for the basin dialog's list.
    virtual LecturaGis<std::vector<std::string>> capas(const std::string& fichero, bool lineas) = 0;
    /// The GeoPackage of the results, as the bytes of its file.
    virtual LecturaGis<std::string> geopackage(const ResultadosGis& resultados) = 0;
    /// A point of the network's working CRS brought back into EPSG:`epsg` (0: the network's own
    /// CRS): where a well goes in a CSV of wells.
    virtual LecturaGis<Punto> desde_trabajo(Punto punto, int epsg) = 0;
    /// A GeoPackage of the wells (in working metres) as the bytes of its file: one layer of
    /// points in the network's CRS, each well named in the field `campo`.
    virtual LecturaGis<std::string> capa_pozos(
        const std::vector<PozoGis>& pozos, const std::string& campo)
        = 0;
};

} // namespace fluxen
