// The GeoPackage of results, read back with GDAL: the network's CRS, its geometries as read,
// the wells where they were, and every value.

#include "fixturas.h"

#include "gis/gis.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

using namespace fluxen::gis;
using namespace fluxen::gis::prueba;

namespace {

// Deleter that closes the dataset on every return, including the early returns of the ASSERT
// macros.
struct Cerrar {
    void operator()(GDALDataset* d) const { GDALClose(d); }
};

class GeoPackage : public Carpeta {
protected:
    // Writes the results of `red` with wells at `pozos` (in the network's own CRS) and checks
    // what GDAL reads back: the CRS EPSG:`epsg`, each reach's original lines and values, each
    // well within `tolerancia` of where it was given.
    void ida_y_vuelta(const Red& red, int epsg, const std::vector<Pozo>& pozos, double tolerancia) {
        // Made-up results that differ for each reach: i = 0 gives {1/3, 0, 30} and i = 1 gives
        // {0.4333…, 2.5, 31}. 1/3 has no exact short decimal, so the exact comparisons below check
        // that doubles come back without rounding.
        std::vector<ResultadoTramo> tramos;
        for (std::size_t i = 0; i < red.tramos.size(); ++i)
            tramos.push_back({0.1 * static_cast<double>(i) + 1.0 / 3.0,
                2.5 * static_cast<double>(i), 30.0 + static_cast<double>(i)});
        // EPSG 0 takes the wells to be in the network's own CRS. The results carry the working
        // positions, but the check compares against the positions as given, so the writer has to
        // take the wells back.
        const auto en_trabajo = transformar_pozos(pozos, 0, red.crs);
        ASSERT_TRUE(en_trabajo) << en_trabajo.mensaje;
        std::vector<ResultadoPozo> resultados;
        // Each well's pumped value is 1e6 + i and its depleted value is 1234.5678·i, so no two
        // wells' values coincide.
        for (std::size_t i = 0; i < pozos.size(); ++i)
            resultados.push_back({pozos[i].nombre, (*en_trabajo.valor)[i].posicion,
                1e6 + static_cast<double>(i), 1234.5678 * static_cast<double>(i)});

        const std::string f = ruta("resultados.gpkg");
        const auto escrito = escribir_geopackage(f, red, tramos, resultados);
        ASSERT_TRUE(escrito) << escrito.mensaje;

        std::unique_ptr<GDALDataset, Cerrar> datos(
            GDALDataset::Open(f.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
        ASSERT_TRUE(datos);
        // Exactly two layers are written, "reaches" and "wells".
        ASSERT_EQ(datos->GetLayerCount(), 2);
        OGRSpatialReference esperado;
        esperado.importFromEPSG(epsg);
        esperado.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);

        OGRLayer* capa = datos->GetLayerByName("reaches");
        ASSERT_NE(capa, nullptr);
        ASSERT_NE(capa->GetSpatialRef(), nullptr);
        // The layers must carry the network's original CRS, not the working one.
        EXPECT_TRUE(capa->GetSpatialRef()->IsSame(&esperado));
        EXPECT_EQ(capa->GetFeatureCount(), static_cast<GIntBig>(red.tramos.size()));
        capa->ResetReading();
        for (const Tramo& t : red.tramos) {
            // Reaches come back in the network's order, and the index comes from the element's
            // position in the vector.
            const std::size_t i = static_cast<std::size_t>(&t - red.tramos.data());
            OGRFeatureUniquePtr e(capa->GetNextFeature());
            ASSERT_TRUE(e);
            EXPECT_STREQ(e->GetFieldAsString("reach"), t.nombre.c_str());
            EXPECT_STREQ(e->GetFieldAsString("stream"), t.rio.c_str());
            // These values are compared exactly, so they must be stored without loss.
            EXPECT_EQ(e->GetFieldAsDouble("depletion_rate_end"), tramos[i].caudal_final);
            EXPECT_EQ(e->GetFieldAsDouble("depletion_rate_max"), tramos[i].caudal_maximo);
            EXPECT_EQ(e->GetFieldAsDouble("t_max"), tramos[i].instante_maximo);
            const OGRGeometry* g = e->GetGeometryRef();
            ASSERT_NE(g, nullptr);
            // Each reach is a multi-line with one part per original line, in order, and its
            // coordinates are compared exactly. The geometry therefore comes from the lines as
            // read, not from working coordinates.
            ASSERT_EQ(wkbFlatten(g->getGeometryType()), wkbMultiLineString);
            const OGRMultiLineString* m = g->toMultiLineString();
            ASSERT_EQ(static_cast<std::size_t>(m->getNumGeometries()), t.originales.size());
            for (int k = 0; k < m->getNumGeometries(); ++k) {
                const OGRLineString* l = m->getGeometryRef(k);
                const Polilinea& original = t.originales[static_cast<std::size_t>(k)];
                ASSERT_EQ(static_cast<std::size_t>(l->getNumPoints()), original.size());
                for (int v = 0; v < l->getNumPoints(); ++v) {
                    EXPECT_EQ(l->getX(v), original[static_cast<std::size_t>(v)].x);
                    EXPECT_EQ(l->getY(v), original[static_cast<std::size_t>(v)].y);
                }
            }
        }

        capa = datos->GetLayerByName("wells");
        ASSERT_NE(capa, nullptr);
        ASSERT_NE(capa->GetSpatialRef(), nullptr);
        EXPECT_TRUE(capa->GetSpatialRef()->IsSame(&esperado));
        EXPECT_EQ(capa->GetFeatureCount(), static_cast<GIntBig>(pozos.size()));
        capa->ResetReading();
        for (std::size_t i = 0; i < pozos.size(); ++i) {
            OGRFeatureUniquePtr e(capa->GetNextFeature());
            ASSERT_TRUE(e);
            EXPECT_STREQ(e->GetFieldAsString("well"), pozos[i].nombre.c_str());
            EXPECT_EQ(e->GetFieldAsDouble("pumped"), resultados[i].bombeado);
            EXPECT_EQ(e->GetFieldAsDouble("depleted"), resultados[i].detraido);
            const OGRGeometry* g = e->GetGeometryRef();
            ASSERT_NE(g, nullptr);
            ASSERT_EQ(wkbFlatten(g->getGeometryType()), wkbPoint);
            // The tolerance covers the trip from the given CRS to the working one and back: 0 in
            // metres, 1e-8 in feet and 1e-9 in degrees.
            EXPECT_NEAR(g->toPoint()->getX(), pozos[i].posicion.x, tolerancia);
            EXPECT_NEAR(g->toPoint()->getY(), pozos[i].posicion.y, tolerancia);
        }
    }
};

TEST_F(GeoPackage, IdaYVueltaEnMetros) {
    // Reach A is made of the first and third lines, which meet at a shared point. Reach B's stream
    // is null.
    escribir(ruta("rios.shp"), "ESRI Shapefile",
        {{"rios", 25830, wkbLineString, {{"tramo", OFTString}, {"rio", OFTString}},
            {{"LINESTRING (440000 4470000, 440100 4470050)", {"A", "Tajo"}},
                {"LINESTRING (441000 4471000, 441000 4471200)", {"B", ""}},
                {"LINESTRING (440100 4470050, 440300.25 4470000.125)", {"A", ""}}}}});
    const auto red = leer_red({ruta("rios.shp"), "", "tramo", "rio", "", 0});
    ASSERT_TRUE(red) << red.mensaje;
    // A tolerance of 0 requires the wells to come back exactly where they were given.
    ida_y_vuelta(*red.valor, 25830, {{"P1", {440500, 4470200}}, {"P2", {440700.5, 4470300.25}}}, 0);
}

TEST_F(GeoPackage, IdaYVueltaEnPies) {
    // A single multi-line feature with no fields, in EPSG:2227, whose units are US survey feet.
    escribir(ruta("rios.gpkg"), "GPKG",
        {{"rios", 2227, wkbMultiLineString, {},
            {{"MULTILINESTRING ((6000000 2000000, 6001000 2000500), (6001000 2000500, 6002000 "
              "2000000))",
                {}}}}});
    const auto red = leer_red({ruta("rios.gpkg"), "", "", "", "", 0});
    ASSERT_TRUE(red) << red.mensaje;
    ida_y_vuelta(*red.valor, 2227, {{"P1", {6000500.5, 2000100.25}}}, 1e-8);
}

TEST_F(GeoPackage, IdaYVueltaDesdeUtm) {
    // A network in EPSG:4326 degrees, which the reader takes through a UTM conversion for its
    // working coordinates.
    escribir(ruta("rios.geojson"), "GeoJSON",
        {{"rios", 4326, wkbLineString, {{"nombre", OFTString}},
            {{"LINESTRING (-3.70 40.40, -3.69 40.41, -3.68 40.415)", {"Manzanares"}}}}});
    const auto red = leer_red({ruta("rios.geojson"), "", "nombre", "", "", 0});
    ASSERT_TRUE(red) << red.mensaje;
    ASSERT_EQ(red.valor->crs.conversion, Conversion::Utm);
    ida_y_vuelta(*red.valor, 4326, {{"P1", {-3.695, 40.405}}, {"P2", {-3.685, 40.402}}}, 1e-9);
}

// The bytes are a GeoPackage (an SQLite file); a file that cannot be written is refused whole,
// and a wrong count of results is a programming error.
TEST_F(GeoPackage, BytesYFallos) {
    escribir(ruta("rios.gpkg"), "GPKG",
        {{"rios", 25830, wkbLineString, {}, {{"LINESTRING (0 0, 10 0)", {}}}}});
    const auto red = leer_red({ruta("rios.gpkg"), "", "", "", "", 0});
    ASSERT_TRUE(red) << red.mensaje;
    // One empty result for the one reach and no wells. The first 16 bytes are the SQLite header,
    // including its final NUL.
    const auto bytes = texto_geopackage(*red.valor, {{}}, {});
    ASSERT_TRUE(bytes) << bytes.mensaje;
    EXPECT_EQ(bytes.valor->substr(0, 16), std::string("SQLite format 3\0", 16));

    // The folder does not exist, so the write fails as a file failure with this message.
    const std::string lejos = ruta("no_hay/resultados.gpkg");
    const auto r = escribir_geopackage(lejos, *red.valor, {{}}, {});
    EXPECT_FALSE(r);
    EXPECT_EQ(r.fallo, Fallo::Fichero);
    EXPECT_EQ(r.mensaje, "No se puede escribir el GeoPackage: " + lejos);

    // Over an existing file: replaced by the whole new one.
    const std::string f = ruta("resultados.gpkg");
    // A file already in place that is not a GeoPackage is replaced whole, so what is read back
    // starts with the SQLite header.
    std::ofstream(f) << "viejo";
    ASSERT_TRUE(escribir_geopackage(f, *red.valor, {{1, 2, 3}}, {}));
    std::stringstream leido;
    leido << std::ifstream(f, std::ios::binary).rdbuf();
    EXPECT_EQ(leido.str().substr(0, 15), "SQLite format 3");

    // A count of results that does not match the one reach throws instead of returning a failure.
    EXPECT_THROW((void)texto_geopackage(*red.valor, {}, {}), std::invalid_argument);
}

} // namespace

// A well saved from the map: its place goes back from the working CRS into the CRS a CSV of
// wells gives (the network's own, or an EPSG code), and the new layer of wells reads back as
// the basin reads wells, with their names and places.
TEST_F(GeoPackage, PozoNuevoDesdeElCrsDeTrabajo) {
    escribir(ruta("rios.geojson"), "GeoJSON",
        {{"rios", 4326, wkbLineString, {{"nombre", OFTString}},
            {{"LINESTRING (-3.70 40.40, -3.69 40.41, -3.68 40.415)", {"Manzanares"}}}}});
    const auto red = leer_red({ruta("rios.geojson"), "", "nombre", "", "", 0});
    ASSERT_TRUE(red) << red.mensaje;
    ASSERT_EQ(red.valor->crs.conversion, Conversion::Utm);
    const std::vector<Pozo> dados {{"P1", {-3.695, 40.405}}, {"Nuevo", {-3.685, 40.402}}};
    // Both wells are given in degrees, like the network.
    const auto en_trabajo = transformar_pozos(dados, 0, red.valor->crs);
    ASSERT_TRUE(en_trabajo) << en_trabajo.mensaje;

    // Back into the network's CRS (degrees), and into ETRS89 / UTM 30N (EPSG:25830) as a CSV
    // with that code would give it, which brings it to the same working place.
    const auto grados = desde_trabajo((*en_trabajo.valor)[1].posicion, 0, red.valor->crs);
    ASSERT_TRUE(grados) << grados.mensaje;
    EXPECT_NEAR(grados.valor->x, -3.685, 1e-9);
    EXPECT_NEAR(grados.valor->y, 40.402, 1e-9);
    // EPSG:25830 gives the point in UTM metres, with an easting above 400000.
    const auto utm = desde_trabajo((*en_trabajo.valor)[1].posicion, 25830, red.valor->crs);
    ASSERT_TRUE(utm) << utm.mensaje;
    EXPECT_GT(utm.valor->x, 400000);
    // Read back as a CSV with that code would be, the UTM point lands on the same working place
    // within 1e-6.
    const auto vuelta = transformar_pozos({{"Nuevo", *utm.valor}}, 25830, red.valor->crs);
    ASSERT_TRUE(vuelta) << vuelta.mensaje;
    EXPECT_NEAR((*vuelta.valor)[0].posicion.x, (*en_trabajo.valor)[1].posicion.x, 1e-6);
    EXPECT_NEAR((*vuelta.valor)[0].posicion.y, (*en_trabajo.valor)[1].posicion.y, 1e-6);
    // An unknown code is refused here too.
    EXPECT_FALSE(desde_trabajo({0, 0}, 999999, red.valor->crs));

    // The bytes of a new wells layer in the network's CRS, with the names in field "id_pozo", are
    // written to a file and read back with the basin's wells reader.
    const auto capa = texto_capa_pozos(*en_trabajo.valor, "id_pozo", red.valor->crs);
    ASSERT_TRUE(capa) << capa.mensaje;
    {
        std::ofstream f(ruta("nuevos.gpkg"), std::ios::binary);
        f << *capa.valor;
    }
    const auto leidos = leer_pozos({ruta("nuevos.gpkg"), "", "id_pozo", 0}, red.valor->crs);
    ASSERT_TRUE(leidos) << leidos.mensaje;
    ASSERT_EQ(leidos.valor->size(), 2u);
    // Names and working positions come back in the order they were given.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ((*leidos.valor)[i].nombre, dados[i].nombre);
        EXPECT_NEAR((*leidos.valor)[i].posicion.x, (*en_trabajo.valor)[i].posicion.x, 1e-6);
        EXPECT_NEAR((*leidos.valor)[i].posicion.y, (*en_trabajo.valor)[i].posicion.y, 1e-6);
    }
}
