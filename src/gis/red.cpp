// The river network: a layer of lines grouped into reaches, in metres.

#include "core/formatos/numeros.h"
#include "gis/gdal_interno.h"
#include "gis/textos_gis.h"

#include <cmath>
#include <unordered_map>

namespace fluxen::gis {

namespace {

using namespace interno;

using Error = Resultado<Red>;

// The lines of a feature's geometry, Z and M dropped, empty parts skipped.
std::vector<Polilinea> lineas_de(const OGRGeometry& geometria) {
    // lineal owns the straightened copy of a curved geometry, so g stays valid to the end; a
    // geometry without curves is read in place.
    std::unique_ptr<OGRGeometry> lineal;
    const OGRGeometry* g = &geometria;
    if (g->hasCurveGeometry()) {
        lineal.reset(g->getLinearGeometry());
        g = lineal.get();
    }
    std::vector<Polilinea> lineas;
    const auto anadir = [&lineas](const OGRLineString& l) {
        if (l.IsEmpty())
            return;
        // Only x and y are copied into the polyline, which is how Z and M are dropped.
        Polilinea p(static_cast<std::size_t>(l.getNumPoints()));
        for (int i = 0; i < l.getNumPoints(); ++i)
            p[static_cast<std::size_t>(i)] = {l.getX(i), l.getY(i)};
        lineas.push_back(std::move(p));
    };
    // Flattening lets 3D or measured lines take the same branches; any other kind of geometry
    // yields an empty list.
    const OGRwkbGeometryType tipo = OGR_GT_Flatten(g->getGeometryType());
    if (tipo == wkbLineString) {
        anadir(*g->toLineString());
    } else if (tipo == wkbMultiLineString) {
        for (const OGRLineString* l : *g->toMultiLineString())
            anadir(*l);
    }
    return lineas;
}

// A field's value as text, blanks around it removed; empty when null or unset.
std::string texto_campo(OGRFeature& entidad, int indice) {
    if (!entidad.IsFieldSetAndNotNull(indice))
        return {};
    std::string texto = entidad.GetFieldAsString(indice);
    // Only spaces and tabs are trimmed. Example: " A1\t" gives inicio 1 and fin 2, so the
    // substring of length 2 is "A1".
    const auto inicio = texto.find_first_not_of(" \t");
    if (inicio == std::string::npos)
        return {};
    const auto fin = texto.find_last_not_of(" \t");
    return texto.substr(inicio, fin - inicio + 1);
}

// A λ from its field: a number (a text with a decimal point or comma) greater than 0.
std::optional<double> conductancia_de(OGRFeature& entidad, int indice, const std::string& texto) {
    // Numeric fields are read as numbers, other types through their text. The test below rejects 0
    // and negatives through !(*valor > 0), and NaN and infinity through isfinite.
    const OGRFieldType tipo = entidad.GetFieldDefnRef(indice)->GetType();
    std::optional<double> valor;
    if (tipo == OFTInteger || tipo == OFTInteger64 || tipo == OFTReal)
        valor = entidad.GetFieldAsDouble(indice);
    else
        valor = a_double(con_coma_decimal(texto));
    if (!valor || !std::isfinite(*valor) || !(*valor > 0))
        return std::nullopt;
    return valor;
}

// What the first features of a reach gave for a field, to compare with the next ones.
struct Valores {
    std::string conductancia; ///< the λ as written
    // Pushed in step with the reach's originales, one id per line, which is how a vertex that
    // fails to transform is traced back to its feature.
    std::vector<std::string> entidades; ///< per original line: its feature's id
};

} // namespace

// Reads the network in stages. It opens the file, chooses the line layer, resolves the optional
// fields and gets the CRS. It then groups the features' lines into reaches by name, checking that
// all features of a reach agree on river and λ, chooses the working CRS from the data's extent,
// and transforms every vertex in a single call.
Resultado<Red> leer_red(const OpcionesRed& o) {
    auto abierto = abrir_vector(o.fichero);
    if (!abierto)
        return Error::error(abierto.fallo, std::move(abierto.mensaje));
    std::string mensaje;
    OGRLayer* capa = elegir_capa(**abierto.valor, o.fichero, o.capa, Clase::Lineas, mensaje);
    if (capa == nullptr)
        return Error::error(Fallo::Contenido, std::move(mensaje));
    const std::string nombre_capa = capa->GetName();

    // The fields' indices (−1: not asked for); the first unknown one stops the reading.
    int indices[3] = {-1, -1, -1};
    const std::string* campos[3] = {&o.campo_tramo, &o.campo_rio, &o.campo_conductancia};
    // An empty field name leaves its index at −1, because the assignment inside the condition only
    // runs when a name is given. Example: with campo_rio empty, i_rio stays −1 and every reach's
    // river is left empty.
    for (int k = 0; k < 3; ++k)
        if (!campos[k]->empty()
            && (indices[k] = indice_campo(*capa, o.fichero, *campos[k], mensaje)) < 0)
            return Error::error(Fallo::Contenido, std::move(mensaje));
    const int i_tramo = indices[0];
    const int i_rio = indices[1];
    const int i_conductancia = indices[2];

    // Taken before crs_de_capa: true when the layer has no CRS of its own. It is passed on to
    // sistema_de_trabajo.
    const bool de_epsg = capa->GetSpatialRef() == nullptr;
    Srs srs = crs_de_capa(*capa, o.fichero, o.epsg, mensaje);
    if (!srs)
        return Error::error(Fallo::Contenido, std::move(mensaje));

    Red red;
    red.fichero = o.fichero;
    red.capa = nombre_capa;
    std::vector<Valores> valores;
    std::unordered_map<std::string, std::size_t> por_nombre;
    OGREnvelope extension;

    capa->ResetReading();
    for (OGRFeatureUniquePtr e(capa->GetNextFeature()); e; e.reset(capa->GetNextFeature())) {
        const OGRGeometry* geometria = e->GetGeometryRef();
        // Features with no geometry or an empty one are skipped, not reported; so is a feature
        // whose lines are all empty.
        if (geometria == nullptr || geometria->IsEmpty())
            continue;
        const std::string id = id_entidad(*e);
        const OGRwkbGeometryType tipo = geometria->getGeometryType();
        if (!es_de_clase(tipo, Clase::Lineas))
            return Error::error(Fallo::Contenido,
                componer(textos::kGisGeometriaEntidad,
                    {id, nombre_capa, o.fichero, textos::kGisLineas, nombre_clase(tipo)}));
        std::vector<Polilinea> lineas = lineas_de(*geometria);
        if (lineas.empty())
            continue;

        // Without a reach field, each feature is its own reach, named by its feature id; with one,
        // features sharing a value merge into a single reach.
        std::string nombre = id;
        if (i_tramo >= 0) {
            nombre = texto_campo(*e, i_tramo);
            if (nombre.empty())
                return Error::error(Fallo::Contenido,
                    componer(textos::kGisSinValor, {id, nombre_capa, o.fichero, o.campo_tramo}));
        }
        const std::string rio = i_rio >= 0 ? texto_campo(*e, i_rio) : std::string();
        const std::string texto_conductancia
            = i_conductancia >= 0 ? texto_campo(*e, i_conductancia) : std::string();
        std::optional<double> conductancia;
        // An empty λ text is not an error, and the feature simply gives no λ; only a given value
        // that conductancia_de rejects stops the read.
        if (!texto_conductancia.empty()) {
            conductancia = conductancia_de(*e, i_conductancia, texto_conductancia);
            if (!conductancia)
                return Error::error(Fallo::Contenido,
                    componer(textos::kGisConductanciaNoValida,
                        {id, nombre, o.campo_conductancia, nombre_capa, o.fichero,
                            texto_conductancia}));
        }

        // A new name gets the index it is about to take in red.tramos. tramos and valores are
        // pushed together, so one index finds both.
        const auto [sitio, nuevo] = por_nombre.try_emplace(nombre, red.tramos.size());
        if (nuevo) {
            red.tramos.push_back(Tramo {nombre, rio, conductancia, {}, {}});
            valores.push_back(Valores {texto_conductancia, {}});
        }
        Tramo& tramo = red.tramos[sitio->second];
        Valores& vistos = valores[sitio->second];
        // The first feature with a river sets it, an empty river never conflicts, and a second,
        // different non-empty river is an error. Example: features of reach A with rivers "X", ""
        // and "Y" fail at the third, quoting "X" and "Y".
        if (!rio.empty() && rio != tramo.rio) {
            if (!tramo.rio.empty())
                return Error::error(Fallo::Contenido,
                    componer(textos::kGisValoresDistintos,
                        {nombre, nombre_capa, o.fichero, o.campo_rio, tramo.rio, rio}));
            tramo.rio = rio;
        }
        // λ values are compared as numbers, so texts written differently with the same value
        // agree; the message quotes the text that first set the λ.
        if (conductancia && conductancia != tramo.conductancia) {
            if (tramo.conductancia)
                return Error::error(Fallo::Contenido,
                    componer(textos::kGisValoresDistintos,
                        {nombre, nombre_capa, o.fichero, o.campo_conductancia, vistos.conductancia,
                            texto_conductancia}));
            tramo.conductancia = conductancia;
            vistos.conductancia = texto_conductancia;
        }

        // extension grows with every vertex as read, so the working CRS is chosen from the
        // bounding box of the layer's own coordinates.
        for (Polilinea& l : lineas) {
            for (const Punto& p : l)
                extension.Merge(p.x, p.y);
            tramo.originales.push_back(std::move(l));
            vistos.entidades.push_back(id);
        }
    }
    // Reached when the layer has no features, or every feature was skipped for lacking lines.
    if (red.tramos.empty())
        return Error::error(
            Fallo::Contenido, componer(textos::kGisRedVacia, {nombre_capa, o.fichero}));

    // The working CRS can only be chosen here, after all vertices have been read, because it is
    // given the data's extent.
    auto sistema = sistema_de_trabajo(*srs, de_epsg, extension, o.fichero, nombre_capa, mensaje);
    if (!sistema)
        return Error::error(Fallo::Contenido, std::move(mensaje));
    red.crs = std::move(*sistema);

    // Every vertex into the working CRS at once.
    std::vector<double> x;
    std::vector<double> y;
    // x and y are filled reach by reach, line by line, vertex by vertex. Both the search for a
    // failed vertex and the copy back below rely on this order.
    for (const Tramo& t : red.tramos)
        for (const Polilinea& l : t.originales)
            for (const Punto& p : l) {
                x.push_back(p.x);
                y.push_back(p.y);
            }
    // Unlike leer_pozos, no source SRS is passed here; the transformation is built from red.crs
    // alone.
    const auto hacia = HaciaTrabajo::crear(nullptr, red.crs);
    if (!hacia)
        return Error::error(Fallo::Contenido,
            componer(textos::kGisSinTransformacion,
                {componer(textos::kGisDeCapa, {nombre_capa, o.fichero}), red.crs.nombre_trabajo}));
    if (const auto malo = hacia->transformar(x, y)) {
        // The feature of the vertex that failed.
        std::size_t k = 0;
        // Cumulative vertex counts locate the failed index. Example: lines of 3 and 4 vertices
        // with malo 5: after the first line k is 3, not above 5; after the second it is 7, so the
        // second line's feature is named.
        for (std::size_t t = 0; t < red.tramos.size(); ++t)
            for (std::size_t l = 0; l < red.tramos[t].originales.size(); ++l) {
                k += red.tramos[t].originales[l].size();
                if (k > *malo)
                    return Error::error(Fallo::Contenido,
                        componer(textos::kGisNoTransformable,
                            {red.crs.nombre_trabajo, valores[t].entidades[l], nombre_capa,
                                o.fichero}));
            }
    }
    // k walks x and y in the order they were filled, so each transformed vertex returns to its own
    // reach, line and position. originales keep the layer's coordinates and lineas get the working
    // ones.
    std::size_t k = 0;
    for (Tramo& t : red.tramos) {
        t.lineas.reserve(t.originales.size());
        for (const Polilinea& l : t.originales) {
            Polilinea trabajo(l.size());
            for (Punto& p : trabajo) {
                p = {x[k], y[k]};
                ++k;
            }
            t.lineas.push_back(std::move(trabajo));
        }
    }
    return {std::move(red), Fallo::Ninguno, {}};
}

} // namespace fluxen::gis
