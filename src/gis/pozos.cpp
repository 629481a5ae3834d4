// The wells of a point layer, in the network's working CRS.

#include "gis/gdal_interno.h"
#include "gis/textos_gis.h"

#include <unordered_map>

namespace fluxen::gis {

// Reads a point layer's features into wells, and lists a vector file's layers and fields for a
// caller to pick from. leer_pozos opens the file, chooses the point layer, finds the well-name
// field and the layer's CRS, and then takes one point per feature. It stops at the first feature
// whose name is blank, whose geometry is not of points, that has no single point, or whose name
// was already seen. Only after the whole layer is read are all points moved at once into the
// network's working CRS, and the feature ids kept beside the wells name the one that failed.
// leer_campos and leer_capas share the same opening step and return names only.
Resultado<std::vector<Pozo>> leer_pozos(const OpcionesPozos& o, const SistemaReferencia& red) {
    using namespace interno;
    using Error = Resultado<std::vector<Pozo>>;
    auto abierto = abrir_vector(o.fichero);
    if (!abierto)
        return Error::error(abierto.fallo, std::move(abierto.mensaje));
    std::string mensaje;
    OGRLayer* capa = elegir_capa(**abierto.valor, o.fichero, o.capa, Clase::Puntos, mensaje);
    // A null layer ends the read with the text elegir_capa left in mensaje; indice_campo and
    // crs_de_capa below report through the same string.
    if (capa == nullptr)
        return Error::error(Fallo::Contenido, std::move(mensaje));
    const std::string nombre_capa = capa->GetName();
    const int i_pozo = indice_campo(*capa, o.fichero, o.campo_pozo, mensaje);
    if (i_pozo < 0)
        return Error::error(Fallo::Contenido, std::move(mensaje));
    Srs srs = crs_de_capa(*capa, o.fichero, o.epsg, mensaje);
    if (!srs)
        return Error::error(Fallo::Contenido, std::move(mensaje));

    std::vector<Pozo> pozos;
    std::vector<std::string> entidades;
    std::unordered_map<std::string, std::size_t> por_nombre;
    capa->ResetReading();
    for (OGRFeatureUniquePtr e(capa->GetNextFeature()); e; e.reset(capa->GetNextFeature())) {
        const std::string id = id_entidad(*e);
        // A null or unset field counts as an empty name and fails the blank test below, as does a
        // name of only spaces and tabs; a name with blanks around it is kept as written, blanks
        // included.
        std::string nombre = e->IsFieldSetAndNotNull(i_pozo) ? e->GetFieldAsString(i_pozo) : "";
        if (nombre.find_first_not_of(" \t") == std::string::npos)
            return Error::error(Fallo::Contenido,
                componer(textos::kGisSinValor, {id, nombre_capa, o.fichero, o.campo_pozo}));

        const OGRGeometry* g = e->GetGeometryRef();
        // A null geometry passes this kind check and is reported below as a well without a point,
        // not as a geometry of the wrong kind.
        if (g != nullptr && !es_de_clase(g->getGeometryType(), Clase::Puntos))
            return Error::error(Fallo::Contenido,
                componer(textos::kGisGeometriaEntidad,
                    {id, nombre_capa, o.fichero, textos::kGisPuntos,
                        nombre_clase(g->getGeometryType())}));
        // A multipoint with exactly one point stands for that point; with zero, or with two or
        // more, g becomes null and the feature is rejected as having no point.
        if (g != nullptr && OGR_GT_Flatten(g->getGeometryType()) == wkbMultiPoint) {
            const OGRMultiPoint* varios = g->toMultiPoint();
            g = varios->getNumGeometries() == 1 ? varios->getGeometryRef(0) : nullptr;
        }
        if (g == nullptr || g->IsEmpty())
            return Error::error(Fallo::Contenido,
                componer(textos::kGisPozoSinPunto, {id, nombre, nombre_capa, o.fichero}));

        // try_emplace stores the index the well is about to get only when the name is new; on a
        // repeat, the stored index finds the first feature's id in entidades for the message.
        // Names are compared exactly, so "P1" and "P1 " are two wells.
        const auto [sitio, nuevo] = por_nombre.try_emplace(nombre, pozos.size());
        if (!nuevo)
            return Error::error(Fallo::Contenido,
                componer(textos::kGisPozoRepetido,
                    {nombre, nombre_capa, o.fichero, entidades[sitio->second], id}));
        const OGRPoint* punto = g->toPoint();
        pozos.push_back(Pozo {std::move(nombre), {punto->getX(), punto->getY()}});
        // entidades grows in step with pozos, so the same index names a well and its feature.
        entidades.push_back(id);
    }

    const auto hacia = HaciaTrabajo::crear(srs.get(), red);
    if (!hacia)
        return Error::error(Fallo::Contenido,
            componer(textos::kGisSinTransformacion,
                {componer(textos::kGisDeCapa, {nombre_capa, o.fichero}), red.nombre_trabajo}));
    // A set result is the index of the well that could not be transformed, which entidades turns
    // into its feature id.
    if (const auto malo = hacia->transformar(pozos))
        return Error::error(Fallo::Contenido,
            componer(textos::kGisNoTransformable,
                {red.nombre_trabajo, entidades[*malo], nombre_capa, o.fichero}));
    return {std::move(pozos), Fallo::Ninguno, {}};
}

// The chosen layer's field names, in the layer definition's order; lineas sets whether elegir_capa
// is asked for a line layer or a point layer.
Resultado<std::vector<std::string>> leer_campos(
    const std::string& fichero, const std::string& nombre, bool lineas) {
    using namespace interno;
    using Campos = Resultado<std::vector<std::string>>;
    auto abierto = abrir_vector(fichero);
    if (!abierto)
        return Campos::error(abierto.fallo, std::move(abierto.mensaje));
    std::string mensaje;
    OGRLayer* capa = elegir_capa(
        **abierto.valor, fichero, nombre, lineas ? Clase::Lineas : Clase::Puntos, mensaje);
    if (capa == nullptr)
        return Campos::error(Fallo::Contenido, std::move(mensaje));
    std::vector<std::string> campos;
    OGRFeatureDefn* definicion = capa->GetLayerDefn();
    for (int i = 0; i < definicion->GetFieldCount(); ++i)
        campos.emplace_back(definicion->GetFieldDefn(i)->GetNameRef());
    return {std::move(campos), Fallo::Ninguno, {}};
}

Resultado<std::vector<std::string>> leer_capas(const std::string& fichero, bool lineas) {
    using namespace interno;
    using Capas = Resultado<std::vector<std::string>>;
    auto abierto = abrir_vector(fichero);
    if (!abierto)
        return Capas::error(abierto.fallo, std::move(abierto.mensaje));
    std::vector<std::string> capas;
    for (OGRLayer* capa : (*abierto.valor)->GetLayers()) {
        const OGRwkbGeometryType tipo = capa->GetGeomType();
        // Flattening drops the Z and M flags, so a 3D point or line layer still matches. A layer
        // declared as unknown is offered as well, since its declared type says nothing about its
        // features.
        if (wkbFlatten(tipo) == wkbUnknown
            || es_de_clase(tipo, lineas ? Clase::Lineas : Clase::Puntos))
            capas.emplace_back(capa->GetName());
    }
    return {std::move(capas), Fallo::Ninguno, {}};
}

} // namespace fluxen::gis
