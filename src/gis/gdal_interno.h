#pragma once

// What the GIS library's sources share about GDAL. Only src/gis/*.cpp include this header; the
// public ones (gis.h, textos_gis.h) show nothing of GDAL.

#include "gis/gis.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fluxen::gis::interno {

/// Registers the three drivers (Shapefile, GeoJSON, GeoPackage) and a CPL error handler that
/// keeps GDAL's messages instead of printing them, once per process; then forgets the last one.
void preparar_gdal();

/// GDAL's last error or warning in this thread since preparar_gdal, or empty.
std::string ultimo_error_gdal();

/// A message template with %1, %2, … replaced by the values, in order.
std::string componer(std::string_view plantilla, std::initializer_list<std::string_view> valores);

struct CerrarDataset {
    void operator()(GDALDataset* d) const { GDALClose(d); }
};
using Dataset = std::unique_ptr<GDALDataset, CerrarDataset>;

struct SoltarSrs {
    void operator()(OGRSpatialReference* s) const { s->Release(); }
};
using Srs = std::unique_ptr<OGRSpatialReference, SoltarSrs>;

struct DestruirTransformacion {
    void operator()(OGRCoordinateTransformation* t) const {
        OGRCoordinateTransformation::DestroyCT(t);
    }
};
using Transformacion = std::unique_ptr<OGRCoordinateTransformation, DestruirTransformacion>;

/// The vector dataset of a file, or the refusal: Fichero when the file cannot be read,
/// Contenido when GDAL does not open it with one of the three drivers.
Resultado<Dataset> abrir_vector(const std::string& ruta);

/// The kinds of layer the library reads.
enum class Clase { Lineas, Puntos };

/// The layer named `nombre`, or with an empty name the only layer of that kind (with one
/// layer only, that one); its geometry type must be of the kind or unknown (a GeoJSON of mixed
/// features). Nothing, with the message, otherwise.
OGRLayer* elegir_capa(GDALDataset& datos, const std::string& ruta, const std::string& nombre,
    Clase clase, std::string& mensaje);

/// The index of the field in the layer, or −1 with the message listing the fields there are.
int indice_campo(
    OGRLayer& capa, const std::string& ruta, const std::string& campo, std::string& mensaje);

/// The kind of a geometry type for messages: "líneas", "puntos", "polígonos", "tipo …".
std::string nombre_clase(OGRwkbGeometryType tipo);
/// Whether a geometry type is of the kind (curves count as lines).
bool es_de_clase(OGRwkbGeometryType tipo, Clase clase);

/// A feature's id for messages.
std::string id_entidad(const OGRFeature& entidad);

/// The CRS as EPSG:`codigo`, in x = easting/longitude order; nothing when it is unknown.
Srs srs_epsg(int codigo);
/// A copy of a CRS, in x = easting/longitude order.
Srs copiar_srs(const OGRSpatialReference& srs);
/// The network's CRS as SistemaReferencia::wkt holds it.
Srs srs_de_wkt(const std::string& wkt);

/// The layer's own CRS, or EPSG:`epsg` when it has none; nothing, with the message, when it
/// has none and `epsg` is 0 or unknown.
Srs crs_de_capa(OGRLayer& capa, const std::string& ruta, int epsg, std::string& mensaje);

/// The network's CRS, worked out from the layer's CRS and the extent of its data (in that
/// CRS): what is done to reach metres, and its description. Nothing, with the message, for a
/// CRS that is neither projected nor geographic.
std::optional<SistemaReferencia> sistema_de_trabajo(const OGRSpatialReference& srs, bool de_epsg,
    const OGREnvelope& extension, const std::string& ruta, const std::string& capa,
    std::string& mensaje);

/// Points of a CRS brought into a network's working CRS, or from the working CRS back into the
/// network's.
class HaciaTrabajo {
public:
    /// From `origen` (the network's own CRS when null) into `red`'s working CRS; nothing when
    /// PROJ knows no way between them.
    static std::optional<HaciaTrabajo> crear(
        const OGRSpatialReference* origen, const SistemaReferencia& red);
    /// From `red`'s working CRS back into the network's CRS.
    static std::optional<HaciaTrabajo> inversa(const SistemaReferencia& red);

    /// Transforms the points in place; the index of the first that could not be, if any.
    std::optional<std::size_t> transformar(std::vector<double>& x, std::vector<double>& y) const;
    /// The same for the wells' places, which are changed only when every one could be.
    std::optional<std::size_t> transformar(std::vector<Pozo>& pozos) const;

private:
    HaciaTrabajo() = default;
    Transformacion transformacion_; ///< none: the same CRS
    double escala_ = 1; ///< applied after the transformation
    bool dividir_ = false; ///< divide by escala_ instead of multiplying
};

} // namespace fluxen::gis::interno
