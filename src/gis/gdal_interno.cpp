/*
 * Holds the GDAL plumbing that the GIS readers and writers share. It covers one-time driver and
 * error-handler setup, capture of GDAL's messages per thread, opening a vector file, choosing a
 * layer and a field, and building messages from templates. Each operation starts with
 * preparar_gdal, which clears the last captured message, so afterwards ultimo_error_gdal holds
 * only what GDAL said during that operation. abrir_vector checks the file itself before GDAL sees
 * it, which is what separates a Fichero refusal from a Contenido one. elegir_capa and indice_campo
 * signal failure with nullptr or −1 and fill the caller's message.
 */
#include "gis/gdal_interno.h"

#include "gis/textos_gis.h"

#include <cpl_error.h>

#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fluxen::gis::interno {

namespace {

// This is thread_local because GDAL calls the handler on the thread that raised the message, so
// concurrent readers each keep their own last message.
thread_local std::string ultimo_error;

// GDAL prints nothing by itself: its errors and warnings are kept for the messages.
void CPL_STDCALL guardar_error(CPLErr clase, CPLErrorNum, const char* texto) {
    // Debug output is dropped, and each later error or warning overwrites the earlier one, so only
    // the last survives.
    if (clase == CE_Debug || texto == nullptr)
        return;
    ultimo_error = texto;
}

// Whether the file can be opened for reading and is a regular file (not a folder).
bool fichero_legible(const std::string& ruta) {
    // Actually opening the file, rather than only calling stat, checks the read permission.
    // O_CLOEXEC keeps the descriptor out of any child process started meanwhile.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st { };
    // A folder can be opened read-only too, hence the regular-file test on the open descriptor.
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

std::string lista_capas(const std::vector<OGRLayer*>& capas) {
    std::string lista;
    for (OGRLayer* c : capas) {
        if (!lista.empty())
            lista += ", ";
        lista += c->GetName();
        lista += " (";
        lista += nombre_clase(c->GetGeomType());
        lista += ")";
    }
    // A file with no layers is reported with the kGisNinguna text instead of an empty list.
    return lista.empty() ? textos::kGisNinguna : lista;
}

} // namespace

void preparar_gdal() {
    static std::once_flag una_vez;
    // call_once registers the handler and the drivers once per process, even when several threads
    // call this together. The reset below runs on every call.
    std::call_once(una_vez, [] {
        CPLSetErrorHandler(guardar_error);
        RegisterOGRShape();
        RegisterOGRGeoJSON();
        RegisterOGRGeoPackage();
    });
    CPLErrorReset();
    ultimo_error.clear();
}

std::string ultimo_error_gdal() {
    return ultimo_error;
}

std::string componer(std::string_view plantilla, std::initializer_list<std::string_view> valores) {
    std::string texto;
    texto.reserve(plantilla.size() + 64);
    // Only %1 to %9 are placeholders: for the template "%2 en %1" and the values {"a.shp",
    // "rios"}, the text is "rios en a.shp". A placeholder beyond the given values is dropped,
    // "%10" becomes the first value followed by 0, and any other % is copied as it is.
    for (std::size_t i = 0; i < plantilla.size(); ++i) {
        const char c = plantilla[i];
        if (c == '%' && i + 1 < plantilla.size() && plantilla[i + 1] >= '1'
            && plantilla[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(plantilla[i + 1] - '1');
            if (n < valores.size())
                texto += *(valores.begin() + n);
            ++i;
        } else {
            texto += c;
        }
    }
    return texto;
}

Resultado<Dataset> abrir_vector(const std::string& ruta) {
    preparar_gdal();
    // This check runs before GDAL, so a missing or unreadable file is a Fichero refusal and not a
    // Contenido one.
    if (!fichero_legible(ruta))
        return Resultado<Dataset>::error(Fallo::Fichero, componer(textos::kGisNoLegible, {ruta}));
    // The null-terminated list limits GDAL to these three drivers, the ones preparar_gdal
    // registers.
    static const char* const kDrivers[] = {"ESRI Shapefile", "GeoJSON", "GPKG", nullptr};
    Dataset datos(GDALDataset::Open(
        ruta.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, kDrivers, nullptr, nullptr));
    if (!datos) {
        std::string mensaje = componer(textos::kGisNoEsCapa, {ruta});
        const std::string detalle = ultimo_error_gdal();
        // GDAL's own reason is appended only when it gave one.
        if (!detalle.empty())
            mensaje = componer(textos::kGisDetalleGdal, {mensaje, detalle});
        return Resultado<Dataset>::error(Fallo::Contenido, std::move(mensaje));
    }
    return {std::move(datos), Fallo::Ninguno, {}};
}

std::string nombre_clase(OGRwkbGeometryType tipo) {
    // Flattening drops Z and M, so a LineString25D reads as lines. Lines are tried first, then
    // points, then surfaces; anything else is named by GDAL's type name.
    const OGRwkbGeometryType plano = OGR_GT_Flatten(tipo);
    if (es_de_clase(plano, Clase::Lineas))
        return textos::kGisLineas;
    if (es_de_clase(plano, Clase::Puntos))
        return textos::kGisPuntos;
    if (OGR_GT_IsSubClassOf(plano, wkbSurface) || OGR_GT_IsSubClassOf(plano, wkbMultiSurface))
        return textos::kGisPoligonos;
    return componer(textos::kGisTipo, {OGRGeometryTypeToName(plano)});
}

bool es_de_clase(OGRwkbGeometryType tipo, Clase clase) {
    const OGRwkbGeometryType plano = OGR_GT_Flatten(tipo);
    // Any kind other than Puntos is taken as lines, and wkbUnknown matches neither kind.
    if (clase == Clase::Puntos)
        return plano == wkbPoint || plano == wkbMultiPoint;
    return OGR_GT_IsSubClassOf(plano, wkbCurve) || OGR_GT_IsSubClassOf(plano, wkbMultiCurve);
}

OGRLayer* elegir_capa(GDALDataset& datos, const std::string& ruta, const std::string& nombre,
    Clase clase, std::string& mensaje) {
    std::vector<OGRLayer*> todas;
    for (int i = 0; i < datos.GetLayerCount(); ++i)
        todas.push_back(datos.GetLayer(i));
    const char* clase_pedida = clase == Clase::Lineas ? textos::kGisLineas : textos::kGisPuntos;

    OGRLayer* capa = nullptr;
    if (!nombre.empty()) {
        // The loop does not stop at a match, so when names repeat, the last layer with that name
        // is taken.
        for (OGRLayer* c : todas)
            if (nombre == c->GetName())
                capa = c;
        if (capa == nullptr) {
            mensaje = componer(textos::kGisCapaDesconocida, {ruta, nombre, lista_capas(todas)});
            return nullptr;
        }
    } else if (todas.size() == 1) {
        // A lone layer is taken whatever its kind; the type check below still refuses it when it
        // holds the other kind.
        capa = todas.front();
    } else {
        std::vector<OGRLayer*> de_clase;
        for (OGRLayer* c : todas)
            if (es_de_clase(c->GetGeomType(), clase))
                de_clase.push_back(c);
        if (de_clase.size() != 1) {
            mensaje = de_clase.empty()
                ? componer(textos::kGisSinCapa, {ruta, clase_pedida, lista_capas(todas)})
                : componer(textos::kGisVariasCapas, {ruta, clase_pedida, lista_capas(de_clase)});
            return nullptr;
        }
        capa = de_clase.front();
    }

    const OGRwkbGeometryType tipo = OGR_GT_Flatten(capa->GetGeomType());
    // wkbUnknown passes, since that is what a GeoJSON of mixed features reports.
    if (tipo != wkbUnknown && !es_de_clase(tipo, clase)) {
        mensaje = componer(
            textos::kGisGeometriaCapa, {capa->GetName(), ruta, clase_pedida, nombre_clase(tipo)});
        return nullptr;
    }
    return capa;
}

int indice_campo(
    OGRLayer& capa, const std::string& ruta, const std::string& campo, std::string& mensaje) {
    OGRFeatureDefn* definicion = capa.GetLayerDefn();
    const int indice = definicion->GetFieldIndex(campo.c_str());
    if (indice >= 0)
        return indice;
    // On a miss, the message lists the layer's fields in order, or uses the kGisNinguna text when
    // the layer has none.
    std::string lista;
    for (int i = 0; i < definicion->GetFieldCount(); ++i) {
        if (!lista.empty())
            lista += ", ";
        lista += definicion->GetFieldDefn(i)->GetNameRef();
    }
    mensaje = componer(textos::kGisCampoDesconocido,
        {capa.GetName(), ruta, campo, lista.empty() ? textos::kGisNinguna : lista});
    return -1;
}

std::string id_entidad(const OGRFeature& entidad) {
    return std::to_string(entidad.GetFID());
}

} // namespace fluxen::gis::interno
