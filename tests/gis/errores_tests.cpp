// Every bad input: one Spanish message naming the file, layer, field or feature, and whether
// the file could not be read at all or what it holds was refused. GDAL prints nothing.

#include "fixturas.h"

#include "gis/gis.h"

#include <fstream>

using namespace fluxen::gis;
using namespace fluxen::gis::prueba;

namespace {

// Builds one small network per test in the temporary folder and checks the exact Spanish message
// and kind of each refusal.
class Errores : public Carpeta {
protected:
    // The network's three fields, in one GeoPackage layer "rios" in EPSG:25830.
    void red(const std::vector<Entidad>& entidades, OGRFieldType tipo_lambda = OFTReal) {
        // wkbUnknown lets the layer hold features of any geometry, such as the polygon in
        // GeometriaDeUnaEntidad. The λ field's type varies, so conductances are read from real,
        // integer and text fields.
        escribir(ruta("rios.gpkg"), "GPKG",
            {{"rios", 25830, wkbUnknown,
                {{"tramo", OFTString}, {"rio", OFTString}, {"lambda", tipo_lambda}}, entidades}});
    }
    Resultado<Red> leer(const std::string& campo_lambda = "lambda") {
        // Arguments in order: file, layer (empty lets the reader choose), reach field, stream
        // field, λ field and EPSG code (0 when none is given).
        return leer_red({ruta("rios.gpkg"), "", "tramo", "rio", campo_lambda, 0});
    }
    // The refusal must be about what the file holds (Contenido), not about reading it (Fichero),
    // and its message must match in full.
    void rechazada(const Resultado<Red>& r, const std::string& mensaje) {
        EXPECT_FALSE(r);
        EXPECT_EQ(r.fallo, Fallo::Contenido);
        EXPECT_EQ(r.mensaje, mensaje);
    }
    // The tail that every message about this layer shares.
    std::string de() { return " de la capa «rios» de " + ruta("rios.gpkg"); }
};

TEST_F(Errores, FicherosQueNoSePuedenLeer) {
    // A folder named like a shapefile counts as a file that cannot be read, just like a path that
    // does not exist. The network reader and the wells reader both report it the same way.
    std::filesystem::create_directory(ruta("carpeta.shp"));
    for (const std::string& f : {ruta("no_existe.shp"), ruta("carpeta.shp")}) {
        const auto r = leer_red({f, "", "", "", "", 0});
        EXPECT_FALSE(r);
        EXPECT_EQ(r.fallo, Fallo::Fichero);
        EXPECT_EQ(r.mensaje, "No se puede leer el fichero: " + f);
        const auto p = leer_pozos({f, "", "id", 0}, {});
        EXPECT_EQ(p.fallo, Fallo::Fichero);
        EXPECT_EQ(p.mensaje, "No se puede leer el fichero: " + f);
    }
}

TEST_F(Errores, FicheroQueNoEsUnaCapa) {
    // A file that exists but that no driver opens is a content refusal, not a file failure. The
    // comparison (rfind at 0 equal to 0) fixes only the message's start.
    std::ofstream(ruta("texto.geojson")) << "no soy un GeoJSON";
    const auto r = leer_red({ruta("texto.geojson"), "", "", "", "", 0});
    EXPECT_FALSE(r);
    EXPECT_EQ(r.fallo, Fallo::Contenido);
    EXPECT_EQ(r.mensaje.rfind("No se puede abrir como Shapefile, GeoPackage o GeoJSON el fichero: "
                      + ruta("texto.geojson"),
                  0),
        0u)
        << r.mensaje;
}

// A shapefile without its index: GDAL's own error goes into the message, not to stderr.
TEST_F(Errores, GdalNoEscribeNadaPorSuCuenta) {
    escribir(ruta("rios.shp"), "ESRI Shapefile",
        {{"rios", 25830, wkbLineString, {}, {{"LINESTRING (0 0, 1 1)", {}}}}});
    // Without its .shx index the shapefile fails to open inside GDAL.
    std::filesystem::remove(ruta("rios.shx"));
    ::testing::internal::CaptureStderr();
    const auto r = leer_red({ruta("rios.shp"), "", "", "", "", 0});
    const auto t = transformar_pozos({{"P", {0, 0}}}, 999999, {});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.fallo, Fallo::Contenido);
    EXPECT_NE(r.mensaje.find("(GDAL: "), std::string::npos) << r.mensaje;
    EXPECT_NE(r.mensaje.find("rios.shx"), std::string::npos) << r.mensaje;
    EXPECT_FALSE(t);
}

TEST_F(Errores, Capas) {
    // One file with four layers of three kinds. "canales" is declared multi-line but holds a plain
    // line, and both still count as line layers.
    escribir(ruta("cuenca.gpkg"), "GPKG",
        {{"pozos", 25830, wkbPoint, {}, {{"POINT (1 2)", {}}}},
            {"rios", 25830, wkbLineString, {}, {{"LINESTRING (0 0, 1 0)", {}}}},
            {"canales", 25830, wkbMultiLineString, {}, {{"LINESTRING (0 0, 1 0)", {}}}},
            {"parcelas", 25830, wkbPolygon, {}, {}}});
    const std::string f = ruta("cuenca.gpkg");
    // Layers appear in the file's order, each followed by its kind.
    const std::string capas
        = "pozos (puntos), rios (líneas), canales (líneas), parcelas (polígonos)";
    struct Caso {
        std::string capa;
        std::string mensaje;
    };
    // A missing name lists every layer. No name with two line layers asks for one and lists only
    // the line layers. Naming a point or polygon layer states that layer's kind.
    const Caso casos[] = {
        {"arroyos", "El fichero " + f + " no tiene la capa «arroyos»; sus capas son: " + capas},
        {"",
            "El fichero " + f
                + " tiene varias capas de líneas; indique cuál: rios (líneas), "
                  "canales (líneas)"},
        {"pozos", "La capa «pozos» de " + f + " no es de líneas: es de puntos"},
        {"parcelas", "La capa «parcelas» de " + f + " no es de líneas: es de polígonos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.capa);
        const auto r = leer_red({f, c.capa, "", "", "", 0});
        EXPECT_FALSE(r);
        EXPECT_EQ(r.fallo, Fallo::Contenido);
        EXPECT_EQ(r.mensaje, c.mensaje);
    }
    // The wells reader refuses a line layer in the same form.
    const auto p = leer_pozos({f, "rios", "id", 0}, {});
    EXPECT_EQ(p.mensaje, "La capa «rios» de " + f + " no es de puntos: es de líneas");

    // The basin dialog's lists of layers: those of each kind, in the file's order.
    const auto lineas = leer_capas(f, true);
    ASSERT_TRUE(lineas) << lineas.mensaje;
    EXPECT_EQ(*lineas.valor, (std::vector<std::string> {"rios", "canales"}));
    const auto puntos = leer_capas(f, false);
    ASSERT_TRUE(puntos) << puntos.mensaje;
    EXPECT_EQ(*puntos.valor, (std::vector<std::string> {"pozos"}));
    // A missing file is a file failure here too.
    EXPECT_EQ(leer_capas(ruta("no_hay.gpkg"), true).fallo, Fallo::Fichero);

    escribir(ruta("sin_lineas.gpkg"), "GPKG",
        {{"a", 25830, wkbPoint, {}, {}}, {"b", 25830, wkbPolygon, {}, {}}});
    // A file with no line layers is an empty list, not a failure, while reading a network from it
    // is refused and lists what it does have.
    EXPECT_EQ(*leer_capas(ruta("sin_lineas.gpkg"), true).valor, std::vector<std::string> {});
    const auto r = leer_red({ruta("sin_lineas.gpkg"), "", "", "", "", 0});
    EXPECT_EQ(r.mensaje,
        "El fichero " + ruta("sin_lineas.gpkg")
            + " no tiene ninguna capa de líneas; sus capas son: a (puntos), b (polígonos)");
}

TEST_F(Errores, CamposDesconocidos) {
    red({{"LINESTRING (0 0, 1 0)", {"a", "x", "1"}}});
    // The fields are listed in the layer's own order.
    const std::string lista = "; sus campos son: tramo, rio, lambda";
    const std::string capa = "La capa «rios» de " + ruta("rios.gpkg");
    rechazada(leer_red({ruta("rios.gpkg"), "", "TRAMO_ID", "", "", 0}),
        capa + " no tiene el campo «TRAMO_ID»" + lista);
    rechazada(leer_red({ruta("rios.gpkg"), "", "tramo", "cauce", "", 0}),
        capa + " no tiene el campo «cauce»" + lista);
    rechazada(leer_red({ruta("rios.gpkg"), "", "tramo", "", "conductancia", 0}),
        capa + " no tiene el campo «conductancia»" + lista);
    // The first unknown field is the one named.
    rechazada(leer_red({ruta("rios.gpkg"), "", "id", "cauce", "conductancia", 0}),
        capa + " no tiene el campo «id»" + lista);
}

TEST_F(Errores, GeometriaDeUnaEntidad) {
    red({{"LINESTRING (0 0, 1 0)", {"a", "", ""}},
        {"POLYGON ((0 0, 1 0, 1 1, 0 0))", {"b", "", ""}}});
    rechazada(leer(), "La entidad 2" + de() + " no es de líneas: es de polígonos");
}

TEST_F(Errores, TramoSinNombre) {
    // An empty value is written as null, so feature 2 has no reach name.
    red({{"LINESTRING (0 0, 1 0)", {"a", "", ""}}, {"LINESTRING (0 0, 1 0)", {"", "", ""}}});
    rechazada(leer(), "La entidad 2" + de() + " no tiene valor en el campo «tramo»");
}

TEST_F(Errores, ConductanciaNoValida) {
    struct Caso {
        OGRFieldType tipo;
        std::string valor;
    };
    // Real and integer values that are negative or zero, plus text values that are not, as
    // written, a number above zero. The message quotes the value as it was given.
    const Caso casos[] = {{OFTReal, "-1.5"}, {OFTReal, "0"}, {OFTInteger, "-3"}, {OFTString, "abc"},
        {OFTString, "-2"}, {OFTString, "1,5.0"}, {OFTString, "0,0"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        // The first feature carries a valid λ, so the refusal falls on feature 2 and names its
        // reach «b».
        red({{"LINESTRING (0 0, 1 0)", {"a", "", "1"}},
                {"LINESTRING (0 0, 1 0)", {"b", "", c.valor}}},
            c.tipo);
        const auto r = leer();
        // The file is removed so each case writes a new one.
        std::filesystem::remove(ruta("rios.gpkg"));
        rechazada(r,
            "La conductancia de la entidad 2 (tramo «b») en el campo «lambda»" + de()
                + " tiene que ser un número mayor que 0, y es «" + c.valor + "»");
    }
}

// The features of a reach agree on its stream and λ; the first that gives one gives it.
TEST_F(Errores, ValoresDistintosEnUnTramo) {
    // Reach «a» spans four features: the stream is first given as «Tajo», and a null value is not
    // a second value. Feature 3's λ «2.0» is not reported beside «2», and the stream conflict with
    // «Jarama» is the one reported.
    red({{"LINESTRING (0 0, 1 0)", {"a", "Tajo", "2"}}, {"LINESTRING (1 0, 2 0)", {"a", "", ""}},
        {"LINESTRING (2 0, 3 0)", {"a", "Tajo", "2.0"}},
        {"LINESTRING (3 0, 4 0)", {"a", "Jarama", "2"}}});
    rechazada(leer(),
        "El tramo «a»" + std::string(" de la capa «rios» de ") + ruta("rios.gpkg")
            + " tiene dos valores en el campo «rio»: «Tajo» y «Jarama»");
    std::filesystem::remove(ruta("rios.gpkg"));
    // Here the stream is given only once, so the conflict is in λ, quoted as written.
    red({{"LINESTRING (0 0, 1 0)", {"a", "Tajo", ""}}, {"LINESTRING (1 0, 2 0)", {"a", "", "2"}},
        {"LINESTRING (2 0, 3 0)", {"a", "", "3"}}});
    rechazada(leer(),
        "El tramo «a»" + std::string(" de la capa «rios» de ") + ruta("rios.gpkg")
            + " tiene dos valores en el campo «lambda»: «2» y «3»");
}

TEST_F(Errores, RedVacia) {
    // An empty layer, and then a layer whose features have no geometry or an empty line, both
    // count as holding no line.
    red({});
    rechazada(leer(), "La capa «rios» de " + ruta("rios.gpkg") + " no tiene ninguna línea");
    std::filesystem::remove(ruta("rios.gpkg"));
    red({{"", {"a", "", ""}}, {"LINESTRING EMPTY", {"b", "", ""}}});
    rechazada(leer(), "La capa «rios» de " + ruta("rios.gpkg") + " no tiene ninguna línea");
}

TEST_F(Errores, EpsgDesconocido) {
    // A shapefile with no CRS of its own, so the EPSG code given in the call is the one used.
    escribir(ruta("sin.shp"), "ESRI Shapefile",
        {{"sin", 0, wkbLineString, {}, {{"LINESTRING (0 0, 1 0)", {}}}}});
    rechazada(leer_red({ruta("sin.shp"), "", "", "", "", 999999}),
        "EPSG:999999 no es un sistema de coordenadas conocido");
    // The well transform refuses the same code with the same message.
    const auto t = transformar_pozos({{"P", {0, 0}}}, 999999, {});
    EXPECT_EQ(t.fallo, Fallo::Contenido);
    EXPECT_EQ(t.mensaje, "EPSG:999999 no es un sistema de coordenadas conocido");
}

// A CRS neither projected nor geographic: geocentric coordinates.
TEST_F(Errores, CrsNoAdmitido) {
    // EPSG:4978 is geocentric, so the layer's CRS is refused and named by its own name.
    escribir(ruta("rios.gpkg"), "GPKG",
        {{"rios", 4978, wkbLineString, {}, {{"LINESTRING (0 0, 1 0)", {}}}}});
    rechazada(leer_red({ruta("rios.gpkg"), "", "", "", "", 0}),
        "El sistema de coordenadas de la capa «rios» de " + ruta("rios.gpkg")
            + " no es proyectado ni geográfico: WGS 84");
}

} // namespace
