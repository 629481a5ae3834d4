// Reading a river network: reaches, geometry, fields and the CRS paths.

#include "fixturas.h"

#include "gis/gis.h"
#include "gis/textos_gis.h"

#include <cmath>

using namespace fluxen::gis;
using namespace fluxen::gis::prueba;

namespace {

using RedProyectada = Carpeta;

// Three features in ETRS89 / UTM 30N: reach A in two features (the first with Z), reach B a
// MultiLineString of two parts, declared before the second part of A.
Capa red_25830() {
    return {"rios", 25830, wkbMultiLineString25D,
        {{"tramo", OFTString}, {"rio", OFTString}, {"lambda", OFTReal}},
        {{"LINESTRING Z (440000 4470000 700, 440100 4470050 690)", {"A", "Tajo", "2.5"}},
            {"MULTILINESTRING ((441000 4471000, 441000 4471200), (441000 4471200, 441300 "
             "4471250))",
                {"B", "Jarama", ""}},
            {"LINESTRING (440100 4470050, 440300 4470000)", {"A", "", ""}}}};
}

TEST_F(RedProyectada, AgrupaLosTramosPorCampoEnOrdenDeAparicionYDejaLaZ) {
    escribir(ruta("rios.shp"), "ESRI Shapefile", {red_25830()});
    const auto leida = leer_red({ruta("rios.shp"), "", "tramo", "rio", "lambda", 0});
    ASSERT_TRUE(leida) << leida.mensaje;
    const Red& red = *leida.valor;
    EXPECT_EQ(red.capa, "rios");
    ASSERT_EQ(red.tramos.size(), 2u);

    const Tramo& a = red.tramos[0];
    EXPECT_EQ(a.nombre, "A");
    EXPECT_EQ(a.rio, "Tajo");
    ASSERT_TRUE(a.conductancia);
    EXPECT_EQ(*a.conductancia, 2.5);
    const std::vector<Polilinea> lineas_a {
        {{440000, 4470000}, {440100, 4470050}}, {{440100, 4470050}, {440300, 4470000}}};
    EXPECT_EQ(a.lineas, lineas_a);
    EXPECT_EQ(a.originales, lineas_a);

    const Tramo& b = red.tramos[1];
    EXPECT_EQ(b.nombre, "B");
    EXPECT_EQ(b.rio, "Jarama");
    EXPECT_FALSE(b.conductancia);
    const std::vector<Polilinea> lineas_b {
        {{441000, 4471000}, {441000, 4471200}}, {{441000, 4471200}, {441300, 4471250}}};
    EXPECT_EQ(b.lineas, lineas_b);

    EXPECT_EQ(red.crs.conversion, Conversion::Ninguna);
    EXPECT_EQ(red.crs.epsg, 25830);
    EXPECT_EQ(red.crs.epsg_trabajo, 25830);
    EXPECT_FALSE(red.crs.de_epsg);
    EXPECT_EQ(red.crs.descripcion, "ETRS89 / UTM zone 30N (EPSG:25830), en metros");
}

TEST_F(RedProyectada, SinCampoDeTramoCadaEntidadEsUnTramoConSuIdentificador) {
    escribir(ruta("rios.gpkg"), "GPKG", {red_25830()});
    const auto leida = leer_red({ruta("rios.gpkg"), "", "", "", "", 0});
    ASSERT_TRUE(leida) << leida.mensaje;
    ASSERT_EQ(leida.valor->tramos.size(), 3u);
    // A GeoPackage numbers its features from 1.
    EXPECT_EQ(leida.valor->tramos[0].nombre, "1");
    EXPECT_EQ(leida.valor->tramos[1].nombre, "2");
    EXPECT_EQ(leida.valor->tramos[2].nombre, "3");
    EXPECT_EQ(leida.valor->tramos[1].lineas.size(), 2u);
    EXPECT_EQ(leida.valor->tramos[2].rio, "");
}

// λ from a text field: a decimal point or comma, blanks around it; empty or null gives none.
TEST_F(RedProyectada, ConductanciaDeUnCampoDeTexto) {
    Capa capa {"rios", 25830, wkbLineString, {{"tramo", OFTString}, {"lambda", OFTString}},
        {{"LINESTRING (0 0, 1 0)", {"a", "2,5"}}, {"LINESTRING (0 1, 1 1)", {"b", " 0.75 "}},
            {"LINESTRING (0 2, 1 2)", {"c", " "}}, {"LINESTRING (0 3, 1 3)", {"d", ""}},
            {"LINESTRING (0 4, 1 4)", {"b", "0,75"}}}};
    escribir(ruta("rios.gpkg"), "GPKG", {capa});
    const auto leida = leer_red({ruta("rios.gpkg"), "", "tramo", "", "lambda", 0});
    ASSERT_TRUE(leida) << leida.mensaje;
    const auto& t = leida.valor->tramos;
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].conductancia, 2.5);
    EXPECT_EQ(t[1].conductancia, 0.75);
    EXPECT_EQ(t[1].lineas.size(), 2u);
    EXPECT_FALSE(t[2].conductancia);
    EXPECT_FALSE(t[3].conductancia);
}

// Curves are made lines; features without geometry are skipped.
TEST_F(RedProyectada, CurvasYEntidadesSinGeometria) {
    Capa capa {"rios", 25830, wkbUnknown, {{"tramo", OFTString}},
        {{"CIRCULARSTRING (0 0, 100 100, 200 0)", {"arco"}}, {"", {"nada"}},
            {"LINESTRING (0 0, 0 5)", {"recto"}}}};
    escribir(ruta("rios.gpkg"), "GPKG", {capa});
    const auto leida = leer_red({ruta("rios.gpkg"), "", "tramo", "", "", 0});
    ASSERT_TRUE(leida) << leida.mensaje;
    const auto& t = leida.valor->tramos;
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].nombre, "arco");
    ASSERT_EQ(t[0].lineas.size(), 1u);
    const Polilinea& arco = t[0].lineas[0];
    ASSERT_GT(arco.size(), 3u);
    EXPECT_EQ(arco.front(), (Punto {0, 0}));
    EXPECT_EQ(arco.back(), (Punto {200, 0}));
    // The circle through the three points has its centre at (100, 0) and radius 100.
    for (const Punto& p : arco)
        EXPECT_NEAR(std::hypot(p.x - 100, p.y), 100, 1e-6);
    EXPECT_EQ(t[1].nombre, "recto");
}

// A layer without a CRS takes the EPSG given, and says so; without it, it is refused.
TEST_F(RedProyectada, ShapefileSinPrj) {
    Capa capa = red_25830();
    capa.epsg = 0;
    escribir(ruta("sin_prj.shp"), "ESRI Shapefile", {capa});
    ASSERT_FALSE(std::filesystem::exists(ruta("sin_prj.prj")));

    const auto sin = leer_red({ruta("sin_prj.shp"), "", "tramo", "", "", 0});
    EXPECT_FALSE(sin);
    EXPECT_EQ(sin.fallo, Fallo::Contenido);
    EXPECT_EQ(sin.mensaje,
        "La capa «sin_prj» de " + ruta("sin_prj.shp")
            + " no tiene sistema de coordenadas: indique su código EPSG");

    const auto con = leer_red({ruta("sin_prj.shp"), "", "tramo", "", "", 25830});
    ASSERT_TRUE(con) << con.mensaje;
    EXPECT_TRUE(con.valor->crs.de_epsg);
    EXPECT_EQ(con.valor->crs.epsg, 25830);
    EXPECT_EQ(con.valor->tramos[0].lineas[0][1], (Punto {440100, 4470050}));
    EXPECT_EQ(con.valor->crs.descripcion,
        "ETRS89 / UTM zone 30N (EPSG:25830), en metros; la capa no tiene sistema de coordenadas "
        "y se toma el código EPSG dado");

    // A layer with its own CRS keeps it: the EPSG is for layers without one.
    escribir(ruta("con_prj.shp"), "ESRI Shapefile", {red_25830()});
    const auto propio = leer_red({ruta("con_prj.shp"), "", "tramo", "", "", 4326});
    ASSERT_TRUE(propio) << propio.mensaje;
    EXPECT_FALSE(propio.valor->crs.de_epsg);
    EXPECT_EQ(propio.valor->crs.epsg, 25830);
}

// Feet: the coordinates times the unit's length in metres. 6 000 000 US survey feet are
// 6e6 · 1200/3937 = 1 828 803.657607315 m; 1 000 000 international feet are 304 800 m.
TEST_F(RedProyectada, PiesPasadosAMetros) {
    struct Caso {
        int epsg;
        double metros_por_pie;
        const char* descripcion;
    };
    const Caso casos[] = {
        {2227, 1200.0 / 3937.0,
            "NAD83 / California zone 3 (ftUS) (EPSG:2227), en pies topográficos de EE. UU. "
            "(0,30480060960121924 m cada uno): las coordenadas se pasan a metros"},
        {2223, 0.3048,
            "NAD83 / Arizona Central (ft) (EPSG:2223), en pies (0,3048 m cada uno): las "
            "coordenadas se pasan a metros"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.epsg);
        const std::string fichero = ruta("pies_" + std::to_string(c.epsg) + ".gpkg");
        escribir(fichero, "GPKG",
            {{"rios", c.epsg, wkbLineString, {},
                {{"LINESTRING (6000000 2000000, 6001000 2000500)", {}}}}});
        const auto leida = leer_red({fichero, "", "", "", "", 0});
        ASSERT_TRUE(leida) << leida.mensaje;
        const SistemaReferencia& crs = leida.valor->crs;
        EXPECT_EQ(crs.conversion, Conversion::Unidades);
        EXPECT_NEAR(crs.metros_por_unidad, c.metros_por_pie, 1e-15);
        EXPECT_EQ(crs.epsg, c.epsg);
        EXPECT_EQ(crs.descripcion, c.descripcion);
        const Polilinea& l = leida.valor->tramos[0].lineas[0];
        ASSERT_EQ(l.size(), 2u);
        EXPECT_NEAR(l[0].x, 6e6 * c.metros_por_pie, 1e-6);
        EXPECT_NEAR(l[0].y, 2e6 * c.metros_por_pie, 1e-6);
        EXPECT_NEAR(l[1].x, 6001000 * c.metros_por_pie, 1e-6);
        EXPECT_NEAR(l[1].y, 2000500 * c.metros_por_pie, 1e-6);
        EXPECT_EQ(leida.valor->tramos[0].originales[0][0], (Punto {6000000, 2000000}));
    }
    // The hand-worked figure.
    EXPECT_NEAR(6e6 * 1200.0 / 3937.0, 1828803.657607315, 1e-6);
}

using RedGeografica = Carpeta;

// A GeoJSON is in WGS 84 longitude and latitude: reprojected to the UTM zone of the data's
// centre. Longitude −3°, latitude 0° is the origin of zone 30's false easting: (500 000, 0).
TEST_F(RedGeografica, GeoJsonAUtmDeLaZonaDelCentro) {
    escribir(ruta("rios.geojson"), "GeoJSON",
        {{"rios", 4326, wkbLineString, {{"tramo", OFTString}},
            {{"LINESTRING (-3.0 0.0, -3.7 40.4)", {"largo"}},
                {"LINESTRING (-3.70 40.40, -3.69 40.41)", {"corto"}}}}});
    const auto leida = leer_red({ruta("rios.geojson"), "", "tramo", "", "", 0});
    ASSERT_TRUE(leida) << leida.mensaje;
    const SistemaReferencia& crs = leida.valor->crs;
    EXPECT_EQ(crs.conversion, Conversion::Utm);
    EXPECT_EQ(crs.epsg, 4326);
    EXPECT_EQ(crs.epsg_trabajo, 32630);
    EXPECT_EQ(crs.descripcion,
        "WGS 84 (EPSG:4326), geográfico: se reproyecta a WGS 84 / UTM zone 30N (EPSG:32630), la "
        "zona UTM del centro de los datos");

    const auto& t = leida.valor->tramos;
    ASSERT_EQ(t.size(), 2u);
    EXPECT_NEAR(t[0].lineas[0][0].x, 500000, 1e-6);
    EXPECT_NEAR(t[0].lineas[0][0].y, 0, 1e-6);
    for (std::size_t i = 0; i < 2; ++i) {
        const Punto esperado = transformar(4326, 32630, t[1].originales[0][i]);
        EXPECT_NEAR(t[1].lineas[0][i].x, esperado.x, 1e-6);
        EXPECT_NEAR(t[1].lineas[0][i].y, esperado.y, 1e-6);
    }
    EXPECT_EQ(t[1].originales[0][0], (Punto {-3.70, 40.40}));
}

// The zone is the centre's, north or south of the equator.
TEST_F(RedGeografica, ZonaYHemisferio) {
    struct Caso {
        const char* wkt;
        int epsg;
    };
    const Caso casos[] = {
        {"LINESTRING (-3.5 40, 0.5 40.1)", 32630}, // centre −1.5°: zone 30
        {"LINESTRING (0.5 40, 1.5 40.1)", 32631}, // centre 1°: zone 31
        {"LINESTRING (151.1 -33.9, 151.3 -33.8)", 32756}, // Sydney: zone 56 south
        {"LINESTRING (-179.9 10, -179.8 10)", 32601}, // zone 1
        {"LINESTRING (179.8 -10, 179.9 -10)", 32760}, // zone 60 south
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.wkt);
        escribir(ruta("r.geojson"), "GeoJSON", {{"r", 4326, wkbLineString, {}, {{c.wkt, {}}}}});
        const auto leida = leer_red({ruta("r.geojson"), "", "", "", "", 0});
        ASSERT_TRUE(leida) << leida.mensaje;
        EXPECT_EQ(leida.valor->crs.epsg_trabajo, c.epsg);
        std::filesystem::remove(ruta("r.geojson"));
    }
}

// A geographic CRS other than WGS 84 (ETRS89) goes to the WGS 84 UTM zone as well.
TEST_F(RedGeografica, Etrs89Geografico) {
    escribir(ruta("rios.gpkg"), "GPKG",
        {{"rios", 4258, wkbLineString, {}, {{"LINESTRING (-3.70 40.40, -3.69 40.41)", {}}}}});
    const auto leida = leer_red({ruta("rios.gpkg"), "", "", "", "", 0});
    ASSERT_TRUE(leida) << leida.mensaje;
    EXPECT_EQ(leida.valor->crs.epsg_trabajo, 32630);
    const Punto esperado = transformar(4258, 32630, {-3.70, 40.40});
    EXPECT_NEAR(leida.valor->tramos[0].lineas[0][0].x, esperado.x, 1e-6);
    EXPECT_NEAR(leida.valor->tramos[0].lineas[0][0].y, esperado.y, 1e-6);
}

using RedCapas = Carpeta;

// A GeoPackage with a layer of lines and one of points: the lines are the network.
TEST_F(RedCapas, LaUnicaCapaDeLineas) {
    escribir(ruta("cuenca.gpkg"), "GPKG",
        {{"pozos", 25830, wkbPoint, {{"id", OFTString}}, {{"POINT (1 2)", {"P1"}}}},
            {"rios", 25830, wkbLineString, {}, {{"LINESTRING (0 0, 10 0)", {}}}}});
    const auto leida = leer_red({ruta("cuenca.gpkg"), "", "", "", "", 0});
    ASSERT_TRUE(leida) << leida.mensaje;
    EXPECT_EQ(leida.valor->capa, "rios");
    const auto nombrada = leer_red({ruta("cuenca.gpkg"), "rios", "", "", "", 0});
    ASSERT_TRUE(nombrada) << nombrada.mensaje;
    EXPECT_EQ(nombrada.valor->tramos[0].lineas, leida.valor->tramos[0].lineas);
}

} // namespace
