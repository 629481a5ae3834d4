// Wells from a point layer or from plain coordinates, into the network's working CRS.

#include "fixturas.h"

#include "gis/gis.h"

using namespace fluxen::gis;
using namespace fluxen::gis::prueba;

namespace {

// Each helper writes a one-line river network in the given EPSG and reads it back with leer_red,
// so the tests get the SistemaReferencia that the reader itself builds.
class Pozos : public Carpeta {
protected:
    // The network's CRS, read from a one-line layer in EPSG:`epsg`.
    SistemaReferencia crs_red(int epsg, const char* wkt) {
        // The EPSG is in the file name, so metros, pies and grados write separate files and one
        // test can call all three.
        const std::string f = ruta("red_" + std::to_string(epsg) + ".gpkg");
        escribir(f, "GPKG", {{"rios", epsg, wkbLineString, {}, {{wkt, {}}}}});
        // Empty strings leave the layer, reach, river and λ fields unnamed, and EPSG 0 gives no
        // fallback code, so the CRS comes from the layer.
        const auto red = leer_red({f, "", "", "", "", 0});
        EXPECT_TRUE(red) << red.mensaje;
        // On a failed read the expectation records it and an empty SistemaReferencia is returned,
        // so the calling test goes on to fail at its own checks.
        return red ? red.valor->crs : SistemaReferencia {};
    }
    SistemaReferencia metros() {
        // ETRS89 / UTM 30N in metres: the working CRS is the network's own, and its coordinates
        // lie near the wells used below.
        return crs_red(25830, "LINESTRING (440000 4470000, 441000 4470000)");
    }
    SistemaReferencia pies() {
        // US survey feet: the working coordinates are the network's times 1200/3937.
        return crs_red(2227, "LINESTRING (6000000 2000000, 6001000 2000000)");
    }
    // Centre near −3.695°, in zone 30 north, so the working CRS is EPSG:32630.
    SistemaReferencia grados() { return crs_red(4326, "LINESTRING (-3.70 40.40, -3.69 40.41)"); }
};

TEST_F(Pozos, CapaDePuntosEnElMismoCrs) {
    // A POINT Z and a MULTIPOINT holding one point, in a layer of unknown geometry, both in the
    // network's CRS.
    escribir(ruta("cuenca.gpkg"), "GPKG",
        {{"rios", 25830, wkbLineString, {}, {{"LINESTRING (0 0, 1 0)", {}}}},
            {"pozos", 25830, wkbUnknown, {{"nombre", OFTString}, {"caudal", OFTReal}},
                {{"POINT Z (440500 4470200 650)", {"P-2", "10"}},
                    {"MULTIPOINT ((440700 4470300))", {"P-1", "20"}}}}});
    // A layer of any geometry, named: its features are points.
    const auto r = leer_pozos({ruta("cuenca.gpkg"), "pozos", "nombre", 0}, metros());
    ASSERT_TRUE(r) << r.mensaje;
    ASSERT_EQ(r.valor->size(), 2u);
    // Wells keep the layer's order, so P-2 comes before P-1; the Z of 650 is dropped and the
    // position is taken unchanged.
    EXPECT_EQ((*r.valor)[0].nombre, "P-2");
    EXPECT_EQ((*r.valor)[0].posicion, (Punto {440500, 4470200}));
    EXPECT_EQ((*r.valor)[1].nombre, "P-1");
    EXPECT_EQ((*r.valor)[1].posicion, (Punto {440700, 4470300}));
}

// Wells in another CRS than the network's: brought into the working CRS (for feet, the
// network's CRS and then times the factor).
TEST_F(Pozos, CapaDePuntosEnOtroCrs) {
    // One point in Spain and one in California, so each of the three reads below checks the point
    // its target CRS covers. The integer id gives names as text, such as "7".
    escribir(ruta("pozos.geojson"), "GeoJSON",
        {{"pozos", 4326, wkbPoint, {{"id", OFTInteger}},
            {{"POINT (-3.695 40.405)", {"7"}}, {"POINT (-122.0 37.5)", {"8"}}}}});
    const auto en_metros = leer_pozos({ruta("pozos.geojson"), "", "id", 0}, metros());
    ASSERT_TRUE(en_metros) << en_metros.mensaje;
    EXPECT_EQ((*en_metros.valor)[0].nombre, "7");
    const Punto a = transformar(4326, 25830, {-3.695, 40.405});
    EXPECT_NEAR((*en_metros.valor)[0].posicion.x, a.x, 1e-6);
    EXPECT_NEAR((*en_metros.valor)[0].posicion.y, a.y, 1e-6);

    const auto en_pies = leer_pozos({ruta("pozos.geojson"), "", "id", 0}, pies());
    ASSERT_TRUE(en_pies) << en_pies.mensaje;
    const Punto b = transformar(4326, 2227, {-122.0, 37.5});
    // The well goes to EPSG:2227 and is then scaled to metres; for example, 6 000 000 ft gives 1
    // 828 803.66 m.
    EXPECT_NEAR((*en_pies.valor)[1].posicion.x, b.x * 1200 / 3937, 1e-6);
    EXPECT_NEAR((*en_pies.valor)[1].posicion.y, b.y * 1200 / 3937, 1e-6);

    // For a geographic network the well goes to the working CRS, 32630, not to 4326.
    const auto en_utm = leer_pozos({ruta("pozos.geojson"), "", "id", 0}, grados());
    ASSERT_TRUE(en_utm) << en_utm.mensaje;
    const Punto c = transformar(4326, 32630, {-3.695, 40.405});
    EXPECT_NEAR((*en_utm.valor)[0].posicion.x, c.x, 1e-6);
    EXPECT_NEAR((*en_utm.valor)[0].posicion.y, c.y, 1e-6);
}

TEST_F(Pozos, ShapefileSinPrj) {
    // EPSG 0 writes the shapefile with no .prj, so the layer has no CRS.
    escribir(ruta("pozos.shp"), "ESRI Shapefile",
        {{"pozos", 0, wkbPoint, {{"id", OFTString}}, {{"POINT (-3.695 40.405)", {"P"}}}}});
    const auto sin = leer_pozos({ruta("pozos.shp"), "", "id", 0}, metros());
    // Contenido, not Fichero: the file opens, but its layer lacks a CRS.
    EXPECT_EQ(sin.fallo, Fallo::Contenido);
    EXPECT_EQ(sin.mensaje,
        "La capa «pozos» de " + ruta("pozos.shp")
            + " no tiene sistema de coordenadas: indique su código EPSG");
    // The last field, 4326, is the EPSG taken for a layer with no CRS of its own.
    const auto con = leer_pozos({ruta("pozos.shp"), "", "id", 4326}, metros());
    ASSERT_TRUE(con) << con.mensaje;
    const Punto a = transformar(4326, 25830, {-3.695, 40.405});
    EXPECT_NEAR((*con.valor)[0].posicion.x, a.x, 1e-6);
    EXPECT_NEAR((*con.valor)[0].posicion.y, a.y, 1e-6);
}

TEST_F(Pozos, Rechazos) {
    const std::string f = ruta("pozos.gpkg");
    const std::string de = " de la capa «pozos» de " + f;
    struct Caso {
        std::vector<Entidad> entidades;
        std::string campo;
        std::string mensaje;
    };
    // In order: a name repeated, reported with both feature numbers; a field missing, listing the
    // fields present; an empty name; no geometry; a MULTIPOINT of two points, unlike the
    // single-point one accepted above; a line. Features are numbered from 1, and the well's name
    // appears only once it has been read.
    const Caso casos[] = {
        {{{"POINT (1 1)", {"P1"}}, {"POINT (2 2)", {"P2"}}, {"POINT (3 3)", {"P1"}}}, "id",
            "El pozo «P1» aparece dos veces en la capa «pozos» de " + f + " (entidades 1 y 3)"},
        {{{"POINT (1 1)", {"P1"}}}, "ID_POZO",
            "La capa «pozos» de " + f + " no tiene el campo «ID_POZO»; sus campos son: id"},
        {{{"POINT (1 1)", {"P1"}}, {"POINT (2 2)", {""}}}, "id",
            "La entidad 2" + de + " no tiene valor en el campo «id»"},
        {{{"POINT (1 1)", {"P1"}}, {"", {"P2"}}}, "id",
            "La entidad 2 (pozo «P2»)" + de + " no tiene un punto"},
        {{{"MULTIPOINT ((1 1), (2 2))", {"P1"}}}, "id",
            "La entidad 1 (pozo «P1»)" + de + " no tiene un punto"},
        {{{"POINT (1 1)", {"P1"}}, {"LINESTRING (0 0, 1 1)", {"P2"}}}, "id",
            "La entidad 2" + de + " no es de puntos: es de líneas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        // Unknown geometry lets the last case put a line among points.
        escribir(f, "GPKG", {{"pozos", 25830, wkbUnknown, {{"id", OFTString}}, c.entidades}});
        const auto r = leer_pozos({f, "", c.campo, 0}, metros());
        // Removed before the next case so each one writes a fresh file.
        std::filesystem::remove(f);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.fallo, Fallo::Contenido);
        EXPECT_EQ(r.mensaje, c.mensaje);
    }
}

// Plain coordinates (a CSV of wells): from an EPSG, or in the network's own CRS.
TEST_F(Pozos, CoordenadasSueltas) {
    const std::vector<Pozo> en_pies {{"A", {6000500, 2000100}}};
    // EPSG 0 means the coordinates are in the network's CRS, so feet are only scaled: 6 000 500 ×
    // 1200/3937 ≈ 1 828 956.06 m.
    const auto a = transformar_pozos(en_pies, 0, pies());
    ASSERT_TRUE(a) << a.mensaje;
    EXPECT_NEAR((*a.valor)[0].posicion.x, 6000500.0 * 1200 / 3937, 1e-6);
    EXPECT_NEAR((*a.valor)[0].posicion.y, 2000100.0 * 1200 / 3937, 1e-6);
    EXPECT_EQ((*a.valor)[0].nombre, "A");

    const std::vector<Pozo> en_metros {{"B", {440500, 4470200}}};
    const auto b = transformar_pozos(en_metros, 0, metros());
    ASSERT_TRUE(b) << b.mensaje;
    // The same CRS in metres leaves the position exactly as given.
    EXPECT_EQ((*b.valor)[0].posicion, (Punto {440500, 4470200}));
    // EPSG 25830 given for a geographic network: the well goes from 25830 to the working CRS,
    // 32630.
    const auto b_utm = transformar_pozos(en_metros, 25830, grados());
    ASSERT_TRUE(b_utm) << b_utm.mensaje;
    const Punto esperado_b = transformar(25830, 32630, {440500, 4470200});
    EXPECT_NEAR((*b_utm.valor)[0].posicion.x, esperado_b.x, 1e-6);
    EXPECT_NEAR((*b_utm.valor)[0].posicion.y, esperado_b.y, 1e-6);

    // Longitude −3°, latitude 0° into a network in UTM zone 30: (500 000, 0).
    const std::vector<Pozo> en_grados {{"C", {-3.0, 0.0}}};
    // EPSG 0 with a geographic network: the values are read as longitude and latitude.
    const auto c = transformar_pozos(en_grados, 0, grados());
    ASSERT_TRUE(c) << c.mensaje;
    EXPECT_NEAR((*c.valor)[0].posicion.x, 500000, 1e-6);
    EXPECT_NEAR((*c.valor)[0].posicion.y, 0, 1e-6);
    const auto d = transformar_pozos(en_grados, 4326, metros());
    ASSERT_TRUE(d) << d.mensaje;
    const Punto esperado_d = transformar(4326, 25830, {-3.0, 0.0});
    EXPECT_NEAR((*d.valor)[0].posicion.x, esperado_d.x, 1e-6);
    EXPECT_NEAR((*d.valor)[0].posicion.y, esperado_d.y, 1e-6);
}

// A point that has no place in the working CRS: latitude 95°.
TEST_F(Pozos, CoordenadasImposibles) {
    // A single bad well fails the whole call, and the message names only that well and the working
    // CRS.
    const auto r = transformar_pozos({{"A", {0, 0}}, {"Z", {-3.0, 95.0}}}, 4326, metros());
    EXPECT_FALSE(r);
    EXPECT_EQ(r.fallo, Fallo::Contenido);
    EXPECT_EQ(r.mensaje,
        "No se pueden pasar a ETRS89 / UTM zone 30N (EPSG:25830) las coordenadas del pozo «Z»");
}

} // namespace

namespace {

// The fields of a layer for the basin dialog's lists: a layer named, the only layer of lines or
// of points, and the refusals of the readers.
TEST_F(Pozos, CamposDeUnaCapa) {
    escribir(ruta("cuenca.gpkg"), "GPKG",
        {{"rios", 25830, wkbLineString, {{"tramo", OFTString}, {"lambda", OFTReal}},
             {{"LINESTRING (0 0, 1 0)", {"T1", "0,5"}}}},
            {"pozos", 25830, wkbPoint, {{"nombre", OFTString}}, {{"POINT (1 1)", {"P"}}}}});
    // With no layer named, true picks the file's only line layer, and its fields come in their
    // declared order.
    const auto lineas = leer_campos(ruta("cuenca.gpkg"), "", true);
    ASSERT_TRUE(lineas) << lineas.mensaje;
    EXPECT_EQ(*lineas.valor, (std::vector<std::string> {"tramo", "lambda"}));
    // False picks the file's only point layer.
    const auto puntos = leer_campos(ruta("cuenca.gpkg"), "", false);
    ASSERT_TRUE(puntos) << puntos.mensaje;
    EXPECT_EQ(*puntos.valor, std::vector<std::string> {"nombre"});
    const auto nombrada = leer_campos(ruta("cuenca.gpkg"), "pozos", false);
    ASSERT_TRUE(nombrada) << nombrada.mensaje;
    EXPECT_EQ(*nombrada.valor, std::vector<std::string> {"nombre"});
    // A layer named must be of the kind asked, as the readers want it.
    EXPECT_EQ(leer_campos(ruta("cuenca.gpkg"), "pozos", true).fallo, Fallo::Contenido);
    const auto otra = leer_campos(ruta("cuenca.gpkg"), "otra", true);
    EXPECT_EQ(otra.fallo, Fallo::Contenido);
    // An unknown layer name is refused, and the message names it.
    EXPECT_NE(otra.mensaje.find("otra"), std::string::npos);
    // A missing file is a Fichero failure, not a Contenido one.
    EXPECT_EQ(leer_campos(ruta("no_esta.gpkg"), "", true).fallo, Fallo::Fichero);
}

} // namespace
