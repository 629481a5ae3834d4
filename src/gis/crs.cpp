// The coordinate reference systems: the network's, the working one in metres, and the ways
// between them and the CRS of other points.

#include "core/formatos/numeros.h"
#include "gis/gdal_interno.h"
#include "gis/textos_gis.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace fluxen::gis {

namespace interno {

namespace {

// The EPSG code a CRS declares, or 0.
int codigo_epsg(const OGRSpatialReference& srs) {
    // GetAuthorityName and GetAuthorityCode with nullptr read the authority of the CRS's root
    // node. A CRS with no authority, or with one other than EPSG, gives 0, and std::atoi also
    // gives 0 for a code that is not numeric.
    const char* autoridad = srs.GetAuthorityName(nullptr);
    const char* codigo = srs.GetAuthorityCode(nullptr);
    if (autoridad == nullptr || codigo == nullptr || std::strcmp(autoridad, "EPSG") != 0)
        return 0;
    return std::atoi(codigo);
}

// A CRS without a name gives the empty text, so callers can compose messages without checking for
// null.
std::string nombre_de(const OGRSpatialReference& srs) {
    const char* nombre = srs.GetName();
    return nombre != nullptr ? nombre : "";
}

// Code 0 means no EPSG code is known, so the name is shown alone. Otherwise the code is added
// through the kGisCrsConEpsg text.
std::string con_epsg(const std::string& nombre, int epsg) {
    return epsg != 0 ? componer(textos::kGisCrsConEpsg, {nombre, std::to_string(epsg)}) : nombre;
}

// Only the two foot unit names are matched, exactly. Any other unit name is shown as GDAL gives
// it.
std::string unidad_en_castellano(const std::string& unidad) {
    if (unidad == textos::kGisUnidadPieEeuu)
        return textos::kGisPiesEeuu;
    if (unidad == textos::kGisUnidadPie)
        return textos::kGisPies;
    return unidad;
}

// The WGS 84 UTM zone of a point given in the CRS `srs`: EPSG 326zz north of the
// equator, 327zz south, with the standard 6° zones from 180° W (no exceptions around
// Norway). The point is first taken to WGS 84 longitude and latitude.
int zona_utm(const OGRSpatialReference& srs, double x, double y) {
    // If the transformation to WGS 84 cannot be built or fails, x and y are taken as longitude and
    // latitude as they stand.
    Srs wgs84 = srs_epsg(4326);
    Transformacion t(OGRCreateCoordinateTransformation(&srs, wgs84.get()));
    double lon = x;
    double lat = y;
    if (t) {
        double tx = x;
        double ty = y;
        int exito = 0;
        if (t->Transform(1, &tx, &ty, nullptr, &exito) && exito && std::isfinite(tx)
            && std::isfinite(ty)) {
            lon = tx;
            lat = ty;
        }
    }
    // Longitude is shifted so that 180° W is 0. std::fmod keeps the sign of its argument, so a
    // value below −180 needs 360 added. For example, −190 gives −10, then 350, so zone 59; −3.7
    // gives 176.3, floor(176.3 / 6) + 1 = 30, and EPSG 32630 when lat ≥ 0 (the equator counts as
    // north).
    lon = std::fmod(lon + 180.0, 360.0);
    if (lon < 0)
        lon += 360.0;
    int zona = static_cast<int>(std::floor(lon / 6.0)) + 1;
    zona = zona < 1 ? 1 : (zona > 60 ? 60 : zona);
    return (lat >= 0 ? 32600 : 32700) + zona;
}

} // namespace

// Traditional GIS order keeps x as easting or longitude and y as northing or latitude, whatever
// axis order the EPSG definition declares. A code of 0 or below, or one GDAL cannot import, gives
// null.
Srs srs_epsg(int codigo) {
    Srs srs(new OGRSpatialReference());
    if (codigo <= 0 || srs->importFromEPSG(codigo) != OGRERR_NONE)
        return nullptr;
    srs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return srs;
}

// The axis order is set on the clone, so the layer's own CRS is left as it was.
Srs copiar_srs(const OGRSpatialReference& srs) {
    Srs copia(srs.Clone());
    copia->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return copia;
}

Srs srs_de_wkt(const std::string& wkt) {
    Srs srs(new OGRSpatialReference());
    if (srs->importFromWkt(wkt.c_str()) != OGRERR_NONE)
        return nullptr;
    srs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return srs;
}

// The layer's own CRS takes precedence over `epsg`, which is used only when the layer declares
// none. With neither, or with an unknown code, `mensaje` is set and null is returned.
Srs crs_de_capa(OGRLayer& capa, const std::string& ruta, int epsg, std::string& mensaje) {
    if (const OGRSpatialReference* propio = capa.GetSpatialRef())
        return copiar_srs(*propio);
    if (epsg == 0) {
        mensaje = componer(textos::kGisSinCrs, {capa.GetName(), ruta});
        return nullptr;
    }
    Srs srs = srs_epsg(epsg);
    if (!srs)
        mensaje = componer(textos::kGisEpsgDesconocido, {std::to_string(epsg)});
    return srs;
}

std::optional<SistemaReferencia> sistema_de_trabajo(const OGRSpatialReference& srs, bool de_epsg,
    const OGREnvelope& extension, const std::string& ruta, const std::string& capa,
    std::string& mensaje) {
    SistemaReferencia r;
    char* wkt = nullptr;
    const char* const opciones[] = {"FORMAT=WKT2_2019", nullptr};
    // The WKT2_2019 text is what srs_de_wkt later reads back in HaciaTrabajo::crear and inversa to
    // rebuild the network's CRS.
    srs.exportToWkt(&wkt, opciones);
    r.wkt = wkt != nullptr ? wkt : "";
    CPLFree(wkt);
    r.nombre = nombre_de(srs);
    r.epsg = codigo_epsg(srs);
    r.de_epsg = de_epsg;
    const std::string nombre = con_epsg(r.nombre, r.epsg);

    // For a projected or local CRS, GetLinearUnits gives the metres in one unit. An exact 1.0
    // counts as metres and needs no conversion. Any other factor, such as about 0.3048 for a foot,
    // is kept so that coordinates can be multiplied into metres.
    if (srs.IsProjected() || srs.IsLocal()) {
        const char* unidad = nullptr;
        const double factor = srs.GetLinearUnits(&unidad);
        r.unidad = unidad != nullptr ? unidad : "";
        r.nombre_trabajo = r.nombre;
        if (factor == 1.0) {
            r.conversion = Conversion::Ninguna;
            r.epsg_trabajo = r.epsg;
            r.descripcion = componer(textos::kGisCrsMetros, {nombre});
        } else {
            r.conversion = Conversion::Unidades;
            r.metros_por_unidad = factor;
            r.descripcion = componer(textos::kGisCrsUnidades,
                {nombre, unidad_en_castellano(r.unidad), forma_general(factor)});
        }
    } else if (srs.IsGeographic()) {
        r.conversion = Conversion::Utm;
        // The zone is taken at the centre of the extent. For example, X from −4 to −3 and Y from
        // 40 to 41 give (−3.5, 40.5), zone 30 north, EPSG 32630.
        r.epsg_trabajo = zona_utm(
            srs, (extension.MinX + extension.MaxX) / 2, (extension.MinY + extension.MaxY) / 2);
        r.nombre_trabajo = nombre_de(*srs_epsg(r.epsg_trabajo));
        r.descripcion
            = componer(textos::kGisCrsUtm, {nombre, con_epsg(r.nombre_trabajo, r.epsg_trabajo)});
    } else {
        // Any other kind of CRS, neither projected, local nor geographic, has no working system,
        // so the layer is rejected.
        mensaje = componer(textos::kGisCrsNoAdmitido, {capa, ruta, r.nombre});
        return std::nullopt;
    }
    if (de_epsg)
        r.descripcion = componer(textos::kGisCrsDeEpsg, {r.descripcion});
    return r;
}

std::optional<HaciaTrabajo> HaciaTrabajo::crear(
    const OGRSpatialReference* origen, const SistemaReferencia& red) {
    Srs original = srs_de_wkt(red.wkt);
    if (!original)
        return std::nullopt;
    HaciaTrabajo h;
    // A null `origen` means the points are already in the network's CRS.
    const OGRSpatialReference* desde = origen != nullptr ? origen : original.get();
    // For UTM there is always a transformation, from the source CRS straight to the zone, and no
    // scaling, since the zone is in metres.
    if (red.conversion == Conversion::Utm) {
        Srs utm = srs_epsg(red.epsg_trabajo);
        if (!utm)
            return std::nullopt;
        h.transformacion_.reset(OGRCreateCoordinateTransformation(desde, utm.get()));
        if (!h.transformacion_)
            return std::nullopt;
        return h;
    }
    // Otherwise a transformation into the network's CRS is built only when the source differs from
    // it. Scaling to metres is then applied after it.
    if (origen != nullptr && !origen->IsSame(original.get())) {
        h.transformacion_.reset(OGRCreateCoordinateTransformation(origen, original.get()));
        if (!h.transformacion_)
            return std::nullopt;
    }
    if (red.conversion == Conversion::Unidades)
        h.escala_ = red.metros_por_unidad;
    return h;
}

// This reverses crear's step for the network's own points: UTM goes back to the network's CRS, and
// Unidades divides by metros_por_unidad. With Conversion::Ninguna neither a transformation nor
// division is set.
std::optional<HaciaTrabajo> HaciaTrabajo::inversa(const SistemaReferencia& red) {
    HaciaTrabajo h;
    if (red.conversion == Conversion::Utm) {
        Srs original = srs_de_wkt(red.wkt);
        Srs utm = srs_epsg(red.epsg_trabajo);
        if (!original || !utm)
            return std::nullopt;
        h.transformacion_.reset(OGRCreateCoordinateTransformation(utm.get(), original.get()));
        if (!h.transformacion_)
            return std::nullopt;
    } else if (red.conversion == Conversion::Unidades) {
        h.escala_ = red.metros_por_unidad;
        h.dividir_ = true;
    }
    return h;
}

// Positions are written back only when every well transforms. Otherwise the wells keep their
// positions, and the index of the first failing well is returned.
std::optional<std::size_t> HaciaTrabajo::transformar(std::vector<Pozo>& pozos) const {
    std::vector<double> x(pozos.size());
    std::vector<double> y(pozos.size());
    for (std::size_t i = 0; i < pozos.size(); ++i) {
        x[i] = pozos[i].posicion.x;
        y[i] = pozos[i].posicion.y;
    }
    if (const auto malo = transformar(x, y))
        return malo;
    for (std::size_t i = 0; i < pozos.size(); ++i)
        pozos[i].posicion = {x[i], y[i]};
    return std::nullopt;
}

std::optional<std::size_t> HaciaTrabajo::transformar(
    std::vector<double>& x, std::vector<double>& y) const {
    const std::size_t n = x.size();
    // Transform fills one success flag per point. A failed or non-finite point stops the loop at
    // its index before any scaling, with the arrays left as transformed so far.
    if (transformacion_ && n > 0) {
        std::vector<int> exito(n, 0);
        transformacion_->Transform(static_cast<int>(n), x.data(), y.data(), nullptr, exito.data());
        for (std::size_t i = 0; i < n; ++i)
            if (!exito[i] || !std::isfinite(x[i]) || !std::isfinite(y[i]))
                return i;
    }
    // For example, with 0.3048 m per unit, 1000 units become 304.8 m forward, and the inverse
    // divides 304.8 back to 1000.
    if (dividir_) {
        for (std::size_t i = 0; i < n; ++i) {
            x[i] /= escala_;
            y[i] /= escala_;
        }
    } else if (escala_ != 1.0) {
        for (std::size_t i = 0; i < n; ++i) {
            x[i] *= escala_;
            y[i] *= escala_;
        }
    }
    return std::nullopt;
}

} // namespace interno

// With `epsg` 0 the wells are taken to be in the network's CRS. A nonzero code that GDAL does not
// know is an error before anything is built.
Resultado<std::vector<Pozo>> transformar_pozos(
    std::vector<Pozo> pozos, int epsg, const SistemaReferencia& red) {
    using namespace interno;
    preparar_gdal();
    Srs origen;
    if (epsg != 0) {
        origen = srs_epsg(epsg);
        if (!origen)
            return Resultado<std::vector<Pozo>>::error(
                Fallo::Contenido, componer(textos::kGisEpsgDesconocido, {std::to_string(epsg)}));
    }
    const std::string destino = con_epsg(red.nombre_trabajo, red.epsg_trabajo);
    const auto hacia = HaciaTrabajo::crear(origen.get(), red);
    if (!hacia)
        return Resultado<std::vector<Pozo>>::error(Fallo::Contenido,
            componer(textos::kGisSinTransformacion,
                {epsg != 0 ? componer(textos::kGisEpsg, {std::to_string(epsg)})
                           : con_epsg(red.nombre, red.epsg),
                    destino}));
    // The returned index names the first well that could not be taken to the working system.
    if (const auto malo = hacia->transformar(pozos))
        return Resultado<std::vector<Pozo>>::error(Fallo::Contenido,
            componer(textos::kGisPozoNoTransformable, {destino, pozos[*malo].nombre}));
    return {std::move(pozos), Fallo::Ninguno, {}};
}

// A point in working metres goes first back to the network's CRS. If `epsg` is given, it then goes
// from there to that CRS, a second transformation built from the network's WKT. With `epsg` 0 the
// result is in the network's CRS.
Resultado<Punto> desde_trabajo(Punto punto, int epsg, const SistemaReferencia& red) {
    using namespace interno;
    preparar_gdal();
    const std::string destino = epsg != 0 ? componer(textos::kGisEpsg, {std::to_string(epsg)})
                                          : con_epsg(red.nombre, red.epsg);
    const auto no_transformable = [&] {
        return Resultado<Punto>::error(Fallo::Contenido,
            componer(textos::kGisSinTransformacion,
                {con_epsg(red.nombre_trabajo, red.epsg_trabajo), destino}));
    };
    std::vector<double> x {punto.x};
    std::vector<double> y {punto.y};
    const auto a_la_red = HaciaTrabajo::inversa(red);
    // transformar returns an index on failure, which makes the optional true and so leads to the
    // error.
    if (!a_la_red || a_la_red->transformar(x, y))
        return no_transformable();
    if (epsg != 0) {
        Srs final = srs_epsg(epsg);
        if (!final)
            return Resultado<Punto>::error(
                Fallo::Contenido, componer(textos::kGisEpsgDesconocido, {std::to_string(epsg)}));
        Srs original = srs_de_wkt(red.wkt);
        if (!original)
            return no_transformable();
        Transformacion t(OGRCreateCoordinateTransformation(original.get(), final.get()));
        // This overload passes no success flags, so only Transform's return value is checked.
        if (!t || !t->Transform(1, x.data(), y.data()))
            return no_transformable();
    }
    return {Punto {x[0], y[0]}, Fallo::Ninguno, {}};
}

} // namespace fluxen::gis
