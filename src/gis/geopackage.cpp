// The GeoPackage of a basin's results, made in memory and written whole or not at all.

#include "core/proyecto/ficheros.h"
#include "gis/gdal_interno.h"
#include "gis/textos_gis.h"

#include <cpl_vsi.h>

#include <atomic>
#include <stdexcept>

#include <unistd.h>

namespace fluxen::gis {

namespace {

using namespace interno;

// A GeoPackage in GDAL's memory file system, removed when it goes.
class Memoria {
public:
    // The process id and a per-process atomic counter give each object its own /vsimem path.
    // GeoPackages built at the same time, in any thread, therefore never share a memory file.
    Memoria() {
        static std::atomic<unsigned> contador {0};
        ruta_ = "/vsimem/fluxen_gis_" + std::to_string(::getpid()) + "_"
            + std::to_string(contador++) + ".gpkg";
    }
    // Frees the memory file on every path, including the early failure returns of the builders
    // below.
    ~Memoria() { VSIUnlink(ruta_.c_str()); }
    Memoria(const Memoria&) = delete;
    Memoria& operator=(const Memoria&) = delete;
    const std::string& ruta() const { return ruta_; }

    // The file's bytes, taken out of memory.
    std::string sacar() const {
        vsi_l_offset n = 0;
        // TRUE makes GDAL hand the buffer over to the caller and drop it from the memory file
        // system, so it is freed here with CPLFree. Call this only after the dataset on ruta_ has
        // been closed, so that every write is in the buffer.
        GByte* datos = VSIGetMemFileBuffer(ruta_.c_str(), &n, TRUE);
        std::string bytes(reinterpret_cast<const char*>(datos), static_cast<std::size_t>(n));
        CPLFree(datos);
        return bytes;
    }

private:
    std::string ruta_;
};

// Fields get their indices in creation order, and the writers' SetField(0…) calls rely on that
// order.
bool crear_campo(OGRLayer& capa, const char* nombre, OGRFieldType tipo) {
    OGRFieldDefn campo(nombre, tipo);
    return capa.CreateField(&campo) == OGRERR_NONE;
}

// Returns a Fichero refusal carrying GDAL's last message, which is empty when GDAL gave none.
Resultado<std::string> fallo_gdal() {
    return Resultado<std::string>::error(
        Fallo::Fichero, componer(textos::kGisNoCompuesto, {ultimo_error_gdal()}));
}

// The reaches' layer: each reach's original lines as one MultiLineString.
bool escribir_tramos(GDALDataset& datos, OGRSpatialReference& srs, const Red& red,
    const std::vector<ResultadoTramo>& resultados) {
    // The layer is created in the network's CRS, so each reach's original coordinates go in
    // without any transformation.
    OGRLayer* capa = datos.CreateLayer(textos::kGpkgTramos, &srs, wkbMultiLineString, nullptr);
    if (capa == nullptr || !crear_campo(*capa, textos::kGpkgTramo, OFTString)
        || !crear_campo(*capa, textos::kGpkgRio, OFTString)
        || !crear_campo(*capa, textos::kGpkgCaudalFinal, OFTReal)
        || !crear_campo(*capa, textos::kGpkgCaudalMaximo, OFTReal)
        || !crear_campo(*capa, textos::kGpkgInstanteMaximo, OFTReal))
        return false;
    for (std::size_t i = 0; i < red.tramos.size(); ++i) {
        const Tramo& tramo = red.tramos[i];
        // resultados is indexed by the reach's position; texto_geopackage has already checked that
        // it has one entry per reach.
        const ResultadoTramo& r = resultados[i];
        OGRFeature entidad(capa->GetLayerDefn());
        entidad.SetField(0, tramo.nombre.c_str());
        entidad.SetField(1, tramo.rio.c_str());
        entidad.SetField(2, r.caudal_final);
        entidad.SetField(3, r.caudal_maximo);
        entidad.SetField(4, r.instante_maximo);
        auto lineas = std::make_unique<OGRMultiLineString>();
        for (const Polilinea& l : tramo.originales) {
            auto linea = std::make_unique<OGRLineString>();
            // Sizing the line first lets setPoint fill each vertex in place.
            linea->setNumPoints(static_cast<int>(l.size()), FALSE);
            for (std::size_t k = 0; k < l.size(); ++k)
                linea->setPoint(static_cast<int>(k), l[k].x, l[k].y);
            // The multi-line takes ownership of each line, and the feature takes ownership of the
            // multi-line, hence the release calls.
            lineas->addGeometryDirectly(linea.release());
        }
        entidad.SetGeometryDirectly(lineas.release());
        // CreateFeature copies the feature into the layer, so a stack OGRFeature is enough. Any
        // failure ends the write, and the caller then discards the whole in-memory file.
        if (capa->CreateFeature(&entidad) != OGRERR_NONE)
            return false;
    }
    return true;
}

// The wells' layer: each well's point, brought back into the network's CRS.
bool escribir_pozos(GDALDataset& datos, OGRSpatialReference& srs, const Red& red,
    const std::vector<ResultadoPozo>& pozos) {
    OGRLayer* capa = datos.CreateLayer(textos::kGpkgPozos, &srs, wkbPoint, nullptr);
    if (capa == nullptr || !crear_campo(*capa, textos::kGpkgPozo, OFTString)
        || !crear_campo(*capa, textos::kGpkgBombeado, OFTReal)
        || !crear_campo(*capa, textos::kGpkgDetraido, OFTReal))
        return false;
    // The positions are in the working CRS, so they are brought back into the network's CRS in one
    // batch before any feature is written.
    std::vector<double> x(pozos.size());
    std::vector<double> y(pozos.size());
    for (std::size_t i = 0; i < pozos.size(); ++i) {
        x[i] = pozos[i].posicion.x;
        y[i] = pozos[i].posicion.y;
    }
    const auto hacia = HaciaTrabajo::inversa(red.crs);
    // transformar returns the index of the first point it could not bring back. Any such point, or
    // the lack of an inverse, fails the whole layer.
    if (!hacia || hacia->transformar(x, y))
        return false;
    for (std::size_t i = 0; i < pozos.size(); ++i) {
        OGRFeature entidad(capa->GetLayerDefn());
        entidad.SetField(0, pozos[i].nombre.c_str());
        entidad.SetField(1, pozos[i].bombeado);
        entidad.SetField(2, pozos[i].detraido);
        entidad.SetGeometryDirectly(new OGRPoint(x[i], y[i]));
        if (capa->CreateFeature(&entidad) != OGRERR_NONE)
            return false;
    }
    return true;
}

} // namespace

Resultado<std::string> texto_geopackage(const Red& red, const std::vector<ResultadoTramo>& tramos,
    const std::vector<ResultadoPozo>& pozos) {
    // This is checked before any GDAL work, since escribir_tramos indexes tramos by reach.
    if (tramos.size() != red.tramos.size())
        throw std::invalid_argument("texto_geopackage: one result per reach");
    preparar_gdal();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
    Srs srs = srs_de_wkt(red.crs.wkt);
    if (driver == nullptr || !srs)
        return fallo_gdal();
    Memoria memoria;
    {
        // A size of zero, no bands and GDT_Unknown make a vector-only dataset. The inner scope
        // closes it before sacar runs, so every write has reached the memory file when its bytes
        // are taken.
        Dataset datos(driver->Create(memoria.ruta().c_str(), 0, 0, 0, GDT_Unknown, nullptr));
        if (!datos)
            return fallo_gdal();
        // One transaction for all the features: one write instead of one per feature.
        if (datos->StartTransaction() != OGRERR_NONE || !escribir_tramos(*datos, *srs, red, tramos)
            || !escribir_pozos(*datos, *srs, red, pozos)
            || datos->CommitTransaction() != OGRERR_NONE)
            return fallo_gdal();
    }
    return {memoria.sacar(), Fallo::Ninguno, {}};
}

Resultado<std::string> texto_capa_pozos(
    const std::vector<Pozo>& pozos, const std::string& campo, const SistemaReferencia& red) {
    preparar_gdal();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
    Srs srs = srs_de_wkt(red.wkt);
    if (driver == nullptr || !srs)
        return fallo_gdal();
    // The wells are transformed before any dataset exists, so a point that cannot be brought back
    // stops the work before a file is created.
    std::vector<double> x(pozos.size());
    std::vector<double> y(pozos.size());
    for (std::size_t i = 0; i < pozos.size(); ++i) {
        x[i] = pozos[i].posicion.x;
        y[i] = pozos[i].posicion.y;
    }
    const auto hacia = HaciaTrabajo::inversa(red);
    if (!hacia || hacia->transformar(x, y))
        return fallo_gdal();
    Memoria memoria;
    {
        Dataset datos(driver->Create(memoria.ruta().c_str(), 0, 0, 0, GDT_Unknown, nullptr));
        if (!datos || datos->StartTransaction() != OGRERR_NONE)
            return fallo_gdal();
        // The layer's only field, index 0, is the one named campo and holds each well's name.
        OGRLayer* capa = datos->CreateLayer(textos::kGpkgPozos, srs.get(), wkbPoint, nullptr);
        if (capa == nullptr || !crear_campo(*capa, campo.c_str(), OFTString))
            return fallo_gdal();
        for (std::size_t i = 0; i < pozos.size(); ++i) {
            OGRFeature entidad(capa->GetLayerDefn());
            entidad.SetField(0, pozos[i].nombre.c_str());
            entidad.SetGeometryDirectly(new OGRPoint(x[i], y[i]));
            if (capa->CreateFeature(&entidad) != OGRERR_NONE)
                return fallo_gdal();
        }
        // Closing the scope after the commit flushes the dataset, so sacar sees the finished file.
        if (datos->CommitTransaction() != OGRERR_NONE)
            return fallo_gdal();
    }
    return {memoria.sacar(), Fallo::Ninguno, {}};
}

Resultado<bool> escribir_geopackage(const std::string& ruta, const Red& red,
    const std::vector<ResultadoTramo>& tramos, const std::vector<ResultadoPozo>& pozos) {
    // The whole file is built in memory first, so a failure there never touches ruta.
    Resultado<std::string> bytes = texto_geopackage(red, tramos, pozos);
    if (!bytes)
        return Resultado<bool>::error(bytes.fallo, std::move(bytes.mensaje));
    // A failure to write is a Fichero refusal naming the path, while a failure to build keeps its
    // own kind and message.
    if (!escribir_atomico(ruta, *bytes.valor))
        return Resultado<bool>::error(
            Fallo::Fichero, interno::componer(textos::kGisNoEscribible, {ruta}));
    return {true, Fallo::Ninguno, {}};
}

} // namespace fluxen::gis
