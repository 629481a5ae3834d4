// A basin project from its file to its outputs (ejecutar_cuenca), with a GIS port of the test's
// own in place of GDAL: the [Cuenca] keys and their checks with every message, the paths taken
// from the project's folder, the wells' CSV brought through the port, a Hunt reach without λ,
// outputs never over an input, and a run whose CSV is the one the basin's run gives. The GDAL
// side and the command line are tested in tests/gis/.

#include "ayuda_pruebas.h"
#include "core/casos/cuenca.h"
#include "core/formatos/csv.h"
#include "core/formulario/comprobar_cuenca.h"
#include "core/ventana/edicion_cuenca.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace fluxen;
using fluxen::pruebas::CarpetaTemporal;
using fluxen::pruebas::escribir_bytes;
using fluxen::pruebas::leer_bytes;

namespace {

// Each case changes one text of an otherwise valid study and basin. The expected message is
// therefore the first check that fails, and it must match exactly, leading spaces included.
TEST(ComprobarCuenca, FirstFailingCheckNamesTheKey) {
    const auto estudio = [] {
        TextosEstudio e;
        e.transmisividad = "800";
        // A decimal comma is accepted: "0,1" reads as 0.1, as checked at the end.
        e.coeficiente = "0,1";
        e.tiempo_estudio = "365";
        e.num_tiempos = "24";
        return e;
    };
    const auto cuenca = [] {
        TextosCuenca c;
        c.rios = "rios.gpkg";
        c.pozos = "pozos.csv";
        c.bombeos = "bombeos.csv";
        return c;
    };
    struct Caso {
        const char* nombre;
        std::function<void(TextosEstudio&, TextosCuenca&)> cambio;
        const char* mensaje;
    };
    const std::vector<Caso> casos = {
        {"T empty", [](auto& e, auto&) { e.transmisividad = ""; },
            "Rellene los valores necesarios para la simulación"},
        {"S letters", [](auto& e, auto&) { e.coeficiente = "x"; },
            " El Valor del Coeficiente de Almacenamiento no es numérico"},
        {"steps 1,5", [](auto& e, auto&) { e.num_tiempos = "1,5"; },
            " El número de tiempos a considerar no es un valor válido"},
        {"steps 501", [](auto& e, auto&) { e.num_tiempos = "501"; },
            " El número de tiempos a considerar no es un valor válido"},
        {"solution", [](auto& e, auto&) { e.modelo.solucion = "Theis"; },
            "La solución del modelo tiene que ser Glover o Hunt"},
        {"lambda 0", [](auto& e, auto&) { e.modelo.conductancia = "0"; },
            "La conductancia del lecho del río tiene que ser un número mayor que 0"},
        {"wall", [](auto& e, auto&) { e.modelo.limite = "500"; },
            "Una cuenca no admite un límite del valle (Limite, sección [Modelo])"},
        {"ranges",
            [](auto& e, auto&) {
                e.incertidumbre.realizaciones = "10";
                e.incertidumbre.transmisividad.minimo = "1";
                e.incertidumbre.transmisividad.maximo = "2";
            },
            "Una cuenca no admite todavía rangos de incertidumbre (sección [Incertidumbre])"},
        {"no network", [](auto&, auto& c) { c.rios = ""; },
            "Falta el fichero de la red de ríos (Rios, sección [Cuenca])"},
        {"no wells", [](auto&, auto& c) { c.pozos = ""; },
            "Falta el fichero de los pozos (Pozos, sección [Cuenca])"},
        {"no schedules", [](auto&, auto& c) { c.bombeos = ""; },
            "Falta el fichero de los bombeos (Bombeos, sección [Cuenca])"},
        {"reparto", [](auto&, auto& c) { c.reparto = "web3"; },
            "El reparto tiene que ser web2, web1, inverso2 o inverso1, no: web3"},
        {"proximidad", [](auto&, auto& c) { c.proximidad = "cerca"; },
            "La proximidad tiene que ser adyacente+expansivo, expansivo, adyacente, radio o "
            "todo, no: cerca"},
        {"radio without radius", [](auto&, auto& c) { c.proximidad = "radio"; },
            "Con la proximidad radio, el radio (Radio, en metros) tiene que ser un número mayor "
            "que 0"},
        {"umbral 1", [](auto&, auto& c) { c.umbral = "1"; },
            "El umbral (Umbral) tiene que ser un número mayor que 0 y menor que 1"},
        {"umbral 0", [](auto&, auto& c) { c.umbral = "0"; },
            "El umbral (Umbral) tiene que ser un número mayor que 0 y menor que 1"},
        {"fraccion 1", [](auto&, auto& c) { c.fraccion_minima = "1"; },
            "La fracción mínima (FraccionMinima) tiene que ser un número de 0 a menos de 1"},
        {"epsg", [](auto&, auto& c) { c.epsg = "25830,5"; },
            "El EPSG tiene que ser un número entero mayor que 0, no: 25830,5"},
    };
    for (const Caso& k : casos) {
        TextosEstudio e = estudio();
        TextosCuenca c = cuenca();
        k.cambio(e, c);
        const CuencaComprobada r = comprobar_cuenca(e, c);
        EXPECT_FALSE(r.datos) << k.nombre;
        EXPECT_EQ(r.mensaje, k.mensaje) << k.nombre;
    }

    // The valid case shows that comprobar_cuenca accepts "hunt" in lower case, "INVERSO1" in
    // capitals, a radius with a decimal comma, a minimum fraction of 0 (the range is from 0 to
    // less than 1), and a numeric EPSG.
    TextosEstudio e = estudio();
    TextosCuenca c = cuenca();
    e.modelo.solucion = "hunt";
    c.reparto = "INVERSO1";
    c.proximidad = "radio";
    c.radio = "2500,5";
    c.fraccion_minima = "0";
    c.epsg = "4326";
    const CuencaComprobada r = comprobar_cuenca(e, c);
    ASSERT_TRUE(r.datos) << r.mensaje;
    EXPECT_EQ(r.datos->acuifero.transmisividad, 800);
    EXPECT_EQ(r.datos->acuifero.coeficiente, 0.1);
    EXPECT_EQ(r.datos->num_tiempos, 24);
    EXPECT_EQ(r.datos->solucion, Solucion::Hunt);
    // Hunt passes here without any conductance text. A reach left without λ is refused later, when
    // the network is read, as the refusals test shows.
    EXPECT_FALSE(r.datos->conductancia);
    EXPECT_EQ(r.datos->metodo.reparto, Reparto::Inverso1);
    EXPECT_EQ(r.datos->metodo.proximidad, Proximidad::Radio);
    EXPECT_EQ(r.datos->metodo.radio, 2500.5);
    EXPECT_EQ(r.datos->metodo.umbral, 0.01); // the default
    EXPECT_EQ(r.datos->metodo.fraccion_minima, 0);
    EXPECT_EQ(r.datos->epsg, 4326);
}

// Two straight reaches along x = 0 and x = 400 (metres), and whatever the test asks of it.
class GisDePrueba final : public FuenteGis {
public:
    // Records each port call and its arguments in call order; the tests compare the whole list, so
    // an extra or missing call fails.
    std::vector<std::string> llamadas;
    // The λ of reach B. Setting it to nullopt leaves B without a conductance of its own.
    std::optional<double> lambda_segundo = 2.0;
    std::optional<std::vector<PozoGis>>
        capa_de_pozos; ///< the wells of a GIS layer, when there is one
    Punto en_fichero {401574.18, 4403536.78}; ///< where desde_trabajo puts any point

    LecturaGis<RedLeida> leer_red(const OpcionesRedGis& o) override {
        llamadas.push_back("red " + o.fichero + " " + o.campo_tramo);
        RedLeida r;
        r.capa = "rios";
        r.sistema = "de prueba";
        // Two parallel 10 km reaches: A along x = 0 with λ 1.0, and B along x = 400.
        r.tramos.push_back({"A", "Río", 1.0, {{{0, -5000}, {0, 5000}}}});
        r.tramos.push_back({"B", "Río", lambda_segundo, {{{400, -5000}, {400, 5000}}}});
        return {r, FalloGis::Ninguno, {}};
    }
    LecturaGis<std::vector<PozoGis>> leer_pozos(
        const std::string& fichero, const std::string&, int) override {
        llamadas.push_back("pozos " + fichero);
        if (capa_de_pozos)
            return {*capa_de_pozos, FalloGis::Ninguno, {}};
        // Reading wells as a GIS layer fails unless capa_de_pozos is set. A CSV of wells must
        // therefore be read without this call.
        return {std::nullopt, FalloGis::Contenido, "not a CSV"};
    }
    LecturaGis<std::vector<PozoGis>> transformar(std::vector<PozoGis> pozos, int epsg) override {
        llamadas.push_back("transformar " + std::to_string(epsg));
        // Returns the wells unchanged, so CSV coordinates stay as they are in the network's frame;
        // only the EPSG is recorded.
        return {std::move(pozos), FalloGis::Ninguno, {}};
    }
    LecturaGis<std::vector<std::string>> campos(
        const std::string& fichero, const std::string& capa, bool lineas) override {
        llamadas.push_back("campos " + fichero + " " + capa + (lineas ? " lineas" : " puntos"));
        return {std::vector<std::string> {"tramo", "lambda"}, FalloGis::Ninguno, {}};
    }
    LecturaGis<std::vector<std::string>> capas(const std::string& fichero, bool lineas) override {
        llamadas.push_back("capas " + fichero + (lineas ? " lineas" : " puntos"));
        return {std::vector<std::string> {"rios", "afluentes"}, FalloGis::Ninguno, {}};
    }
    LecturaGis<std::string> geopackage(const ResultadosGis& r) override {
        // Records how many entries caudal_final holds; "gpkg 2" in a test means one value for each
        // of the two reaches.
        llamadas.push_back("gpkg " + std::to_string(r.caudal_final.size()));
        return {std::string("GPKG"), FalloGis::Ninguno, {}};
    }
    LecturaGis<Punto> desde_trabajo(Punto p, int epsg) override {
        std::ostringstream s;
        s << "desde_trabajo " << p.x << " " << p.y << " " << epsg;
        llamadas.push_back(s.str());
        // Ignores the point it is given and always returns en_fichero, recording the input point
        // and the EPSG.
        return {en_fichero, FalloGis::Ninguno, {}};
    }
    LecturaGis<std::string> capa_pozos(
        const std::vector<PozoGis>& pozos, const std::string& campo) override {
        // Records the name field followed by every well name in order, so a test can check which
        // wells go into the new layer.
        std::string s = "capa_pozos " + campo;
        for (const PozoGis& p : pozos)
            s += " " + p.nombre;
        llamadas.push_back(s);
        return {std::string("GPKG de pozos"), FalloGis::Ninguno, {}};
    }
};

// Each test gets its own temporary folder, with the project written in it and data paths relative
// to it.
struct CasoCuenca : testing::Test {
    CarpetaTemporal carpeta;
    GisDePrueba gis;
    std::string proyecto = carpeta / "cuenca.ini";

    void SetUp() override {
        // T 1000, S 0,1, 100 days in 4 steps, and the report inside the folder. Hunt has no
        // [Modelo] conductance, so reach A's 1.0 and B's 2.0 are the ones used. The settings are
        // inverso1 over every reach with no minimum fraction.
        escribir_bytes(proyecto,
            "[Cabecera]\nTipo=FLUXEN\n[Datos]\nTransmisividad=1000\nCoeficiente=0,1\n"
            "Tiempo=100\nNumero=4\nFichero="
                + (carpeta / "informe.txt")
                + "\n"
                  "[Modelo]\nSolucion=Hunt\n"
                  "[Cuenca]\nRios=rios.gpkg\nCampoTramo=tramo\nPozos=pozos.csv\nEPSG=25830\n"
                  "Bombeos=bombeos.csv\nReparto=inverso1\nProximidad=todo\nFraccionMinima=0\n");
        // Well P1 at (100, 0) is 100 m from reach A and 300 m from reach B.
        escribir_bytes(carpeta / "pozos.csv", "pozo;x;y\nP1;100;0\n");
        // P1 pumps 1000 until day 50, then 0 until day 100.
        escribir_bytes(carpeta / "bombeos.csv", "P1;1000;50\nP1;0;100\n");
    }
    SalidaCuenca ejecutar(OrdenCuenca orden = {}) {
        orden.proyecto = proyecto;
        // The overwrite question is always answered no, so an existing report is never replaced;
        // this is the NoConfirmado case.
        return ejecutar_cuenca(orden, gis, [](const std::string&) { return false; });
    }
};

TEST_F(CasoCuenca, RunsThroughThePortAndWritesWhatWasAsked) {
    OrdenCuenca orden;
    orden.csv = carpeta / "c.csv";
    orden.geopackage = carpeta / "r.gpkg";
    const SalidaCuenca s = ejecutar(orden);
    ASSERT_EQ(s.estado, EstadoCuenca::Hecho) << s.mensaje;
    // The paths of [Cuenca] are taken from the project's folder; a CSV of wells comes into
    // the network's working CRS through the port with the project's EPSG.
    EXPECT_EQ(gis.llamadas,
        (std::vector<std::string> {
            "red " + (carpeta / "rios.gpkg") + " tramo", "transformar 25830", "gpkg 2"}));
    ASSERT_TRUE(s.resultado);
    // Inverse distance over 100 m and 300 m: the nearer reach takes 3/4 of the depletion.
    ASSERT_EQ(s.resultado->fracciones.size(), 2u);
    // Weights 1/100 and 1/300 sum to 4/300, so the reaches take 3/4 and 1/4.
    EXPECT_NEAR(s.resultado->fracciones[0].fraccion, 0.75, 1e-15);
    EXPECT_NEAR(s.resultado->fracciones[1].fraccion, 0.25, 1e-15);
    std::ostringstream csv;
    escribir_csv_cuenca(csv, *s.cuenca, *s.resultado);
    // The written CSV must equal what escribir_csv_cuenca gives for the returned basin and result.
    EXPECT_EQ(leer_bytes(carpeta / "c.csv"), csv.str());
    EXPECT_EQ(leer_bytes(carpeta / "r.gpkg"), "GPKG");
    EXPECT_NE(leer_bytes(carpeta / "informe.txt").find("Proyecto: " + proyecto), std::string::npos);
}

// Each case starts from fresh inputs and no report, makes one change, and expects the stated
// outcome. Afterwards the report must be exactly as it was before the run.
TEST_F(CasoCuenca, RefusalsWriteNothing) {
    struct Caso {
        const char* nombre;
        std::function<void(CasoCuenca&, OrdenCuenca&)> preparar;
        EstadoCuenca estado;
        std::string mensaje;
    };
    const std::vector<Caso> casos = {
        {"Hunt reach without lambda",
            [](CasoCuenca& t, OrdenCuenca&) { t.gis.lambda_segundo = std::nullopt; },
            EstadoCuenca::Rechazado,
            "Con la solución de Hunt, el tramo «B» no tiene conductancia: ni en su campo ni en "
            "la sección [Modelo] (Conductancia)"},
        {"unknown well in the schedules",
            [](CasoCuenca& t, OrdenCuenca&) {
                escribir_bytes(t.carpeta / "bombeos.csv", "P1;1;10\nP9;1;10\n");
            },
            EstadoCuenca::Rechazado,
            "bombeos.csv: Línea 2: el pozo «P9» no está entre los pozos de la cuenca"},
        {"wells unreadable",
            [](CasoCuenca& t, OrdenCuenca&) { std::filesystem::remove(t.carpeta / "pozos.csv"); },
            EstadoCuenca::ErrorFichero, "No se puede leer el fichero: pozos.csv"},
        // Input files larger than 64 MiB, or with a line longer than 1 MiB, are not read.
        {"wells larger than an input file may be",
            [](CasoCuenca& t, OrdenCuenca&) {
                // (64 << 20) + 1 bytes is one byte over 64 MiB; resize_file pads the file with
                // zero bytes.
                std::filesystem::resize_file(t.carpeta / "pozos.csv", (64 << 20) + 1);
            },
            EstadoCuenca::Rechazado, "El fichero es demasiado grande (más de 64 MiB): pozos.csv"},
        {"a schedules' line too long",
            [](CasoCuenca& t, OrdenCuenca&) {
                // A single line of 1 MiB plus one space sits between two valid lines.
                escribir_bytes(t.carpeta / "bombeos.csv",
                    "P1;1000;50\n" + std::string((1 << 20) + 1, ' ') + "\nP1;0;100\n");
            },
            EstadoCuenca::Rechazado,
            "El fichero tiene una línea demasiado larga (más de 1 MiB): bombeos.csv"},
        {"a project larger than an input file may be",
            [](CasoCuenca& t, OrdenCuenca&) {
                std::filesystem::resize_file(t.proyecto, (64 << 20) + 1);
            },
            EstadoCuenca::Rechazado, "El fichero es demasiado grande (más de 64 MiB): cuenca.ini"},
        {"an output over an input",
            [](CasoCuenca& t, OrdenCuenca& o) { o.csv = t.carpeta / "bombeos.csv"; },
            EstadoCuenca::Rechazado,
            "No se puede escribir sobre un fichero de datos de la cuenca: bombeos.csv"},
        {"two outputs the same file",
            [](CasoCuenca& t, OrdenCuenca& o) {
                o.fracciones = t.carpeta / "x.csv";
                o.geopackage = t.carpeta / "x.csv";
            },
            EstadoCuenca::Rechazado,
            "Dos salidas de la cuenca no pueden ser el mismo fichero: x.csv"},
        {"an existing report not confirmed",
            [](CasoCuenca& t, OrdenCuenca&) { escribir_bytes(t.carpeta / "informe.txt", "old"); },
            EstadoCuenca::NoConfirmado, ""},
        {"not a basin",
            [](CasoCuenca& t, OrdenCuenca&) {
                // The project has no [Cuenca] section. Its expected message ends in ": ", and the
                // comparison below appends the project file name.
                escribir_bytes(t.proyecto, "[Cabecera]\nTipo=FLUXEN\n[Datos]\nTiempo=1\n");
            },
            EstadoCuenca::Rechazado,
            "El proyecto no es de una cuenca: le falta la sección [Cuenca]: "},
    };
    for (const Caso& k : casos) {
        // SetUp is run again so every input changed by the previous case is rewritten in the same
        // folder.
        SetUp();
        // Only cases that write a report themselves start with one.
        std::filesystem::remove(carpeta / "informe.txt");
        OrdenCuenca orden;
        k.preparar(*this, orden);
        const bool informe_previo = std::filesystem::exists(carpeta / "informe.txt");
        const SalidaCuenca s = ejecutar(orden);
        EXPECT_EQ(s.estado, k.estado) << k.nombre;
        // Messages name the file as the project reaches it: compare from the folder on.
        std::string mensaje = s.mensaje;
        // Strips each occurrence of the folder prefix, so messages compare the same wherever the
        // temporary folder lives.
        const std::string prefijo = carpeta.ruta().string() + "/";
        for (std::size_t p; (p = mensaje.find(prefijo)) != std::string::npos;)
            mensaje.erase(p, prefijo.size());
        if (k.mensaje.ends_with(": "))
            EXPECT_EQ(mensaje, k.mensaje + "cuenca.ini") << k.nombre;
        else
            EXPECT_EQ(mensaje, k.mensaje) << k.nombre;
        // A refusal must neither create nor change the report.
        EXPECT_EQ(std::filesystem::exists(carpeta / "informe.txt"), informe_previo) << k.nombre;
        if (informe_previo) {
            EXPECT_EQ(leer_bytes(carpeta / "informe.txt"), "old") << k.nombre;
        }
    }
}

} // namespace

namespace {

// The map's reading and run (calcular_proyecto_cuenca): the same basin and run as the command's,
// no file written, a refusal with the command's message, and a run cancelled or stopped told
// as the command tells it.
TEST_F(CasoCuenca, TheMapReadsAndRunsWithoutWriting) {
    // Only a readable basin project counts; a CSV and a missing file do not.
    EXPECT_TRUE(es_proyecto_cuenca(proyecto));
    EXPECT_FALSE(es_proyecto_cuenca(carpeta / "pozos.csv"));
    EXPECT_FALSE(es_proyecto_cuenca(carpeta / "no_esta.ini"));

    // The default control is used and nothing is written: the report is still absent afterwards.
    CuencaCalculada c = calcular_proyecto_cuenca(proyecto, gis);
    ASSERT_EQ(c.estado, EstadoCuenca::Hecho) << c.mensaje;
    ASSERT_TRUE(c.cuenca && c.resultado);
    EXPECT_EQ(c.fuentes.proyecto, proyecto);
    EXPECT_EQ(c.fuentes.capa, "rios");
    EXPECT_FALSE(std::filesystem::exists(carpeta / "informe.txt"));
    // The command's run over the same project must give the same CSV text.
    const SalidaCuenca s = ejecutar();
    ASSERT_EQ(s.estado, EstadoCuenca::Hecho) << s.mensaje;
    std::ostringstream a, b;
    escribir_csv_cuenca(a, *c.cuenca, *c.resultado);
    escribir_csv_cuenca(b, *s.cuenca, *s.resultado);
    EXPECT_EQ(a.str(), b.str());

    ControlCuenca cancelar;
    cancelar.cancelar = [] { return true; };
    // A cancelled run is reported as Rechazado with a fixed message and neither basin nor result.
    c = calcular_proyecto_cuenca(proyecto, gis, cancelar);
    EXPECT_EQ(c.estado, EstadoCuenca::Rechazado);
    EXPECT_EQ(c.mensaje, "El cálculo de la cuenca se ha cancelado");
    EXPECT_FALSE(c.cuenca || c.resultado);

    // A rate that overflows the totals at the first step.
    escribir_bytes(carpeta / "bombeos.csv", "P1;1e308;50\nP1;0;100\n");
    c = calcular_proyecto_cuenca(proyecto, gis);
    EXPECT_EQ(c.estado, EstadoCuenca::Rechazado);
    EXPECT_EQ(c.mensaje,
        "El cálculo de la cuenca se ha detenido por un desbordamiento numérico en el paso 1");

    // P2 is not in pozos.csv. The message carries the schedules' path as the project reaches it,
    // here the full path.
    escribir_bytes(carpeta / "bombeos.csv", "P2;1000;50\n");
    c = calcular_proyecto_cuenca(proyecto, gis);
    EXPECT_EQ(c.estado, EstadoCuenca::Rechazado);
    EXPECT_EQ(c.mensaje,
        (carpeta / "bombeos.csv") + ": Línea 1: el pozo «P2» no está entre los pozos de la cuenca");
}

} // namespace

namespace {

// A basin project's texts read, edited, saved whole (other lines kept) and read back the same;
// a run over edited texts that were not saved.
TEST_F(CasoCuenca, ItsTextsAreEditedSavedAndRunAsEdited) {
    // Appends a comment line and a foreign section, so the save below can be checked for keeping
    // them.
    escribir_bytes(proyecto, leer_bytes(proyecto) + "; una nota\n[Otra]\nClave=1\n");
    std::optional<TextosProyectoCuenca> t = leer_textos_proyecto_cuenca(proyecto);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->estudio.transmisividad, "1000");
    EXPECT_EQ(t->estudio.modelo.solucion, "Hunt");
    EXPECT_EQ(t->cuenca.reparto, "inverso1");
    // The project has no key for the rivers layer, so its text is empty.
    EXPECT_EQ(t->cuenca.capa_rios, "");
    EXPECT_FALSE(leer_textos_proyecto_cuenca(carpeta / "pozos.csv"));

    // Over edited texts: web squared instead of inverse distance, and a wider study.
    TextosProyectoCuenca editados = *t;
    editados.cuenca.reparto = "web2";
    editados.estudio.tiempo_estudio = "200";
    const CuencaCalculada antes = calcular_proyecto_cuenca(proyecto, gis);
    // This overload runs the given texts instead of the file, which is left unchanged.
    const CuencaCalculada despues = calcular_proyecto_cuenca(proyecto, editados, gis);
    ASSERT_EQ(despues.estado, EstadoCuenca::Hecho) << despues.mensaje;
    EXPECT_EQ(despues.cuenca->metodo.reparto, Reparto::Web2);
    EXPECT_EQ(despues.cuenca->tiempo_estudio, 200);
    // Web squared must split differently from inverso1's 0.75 for the first pair.
    EXPECT_NE(despues.resultado->fracciones[0].fraccion, antes.resultado->fracciones[0].fraccion);
    // A threshold of 2 is refused with the same message comprobar_cuenca gives.
    editados.cuenca.umbral = "2";
    const CuencaCalculada mala = calcular_proyecto_cuenca(proyecto, editados, gis);
    EXPECT_EQ(mala.estado, EstadoCuenca::Rechazado);
    EXPECT_EQ(mala.mensaje, "El umbral (Umbral) tiene que ser un número mayor que 0 y menor que 1");
    // Emptied again so that the save writes no Umbral key.
    editados.cuenca.umbral = "";

    // Saved: the keys changed, a key emptied, the rest of the file as it was.
    editados.cuenca.epsg = "";
    editados.cuenca.capa_rios = "rios";
    ASSERT_TRUE(guardar_proyecto_cuenca(proyecto, editados));
    // Reading the saved project back must give exactly the edited texts.
    EXPECT_EQ(leer_textos_proyecto_cuenca(proyecto), editados);
    const std::string guardado = leer_bytes(proyecto);
    // Saved lines end in CRLF.
    EXPECT_NE(guardado.find("Reparto=web2\r\n"), std::string::npos);
    // An emptied key is written with an empty value rather than removed.
    EXPECT_NE(guardado.find("EPSG=\r\n"), std::string::npos);
    EXPECT_EQ(guardado.find("Umbral="), std::string::npos); // never had a text
    // The comment and the foreign section are kept in place, now with CRLF line ends.
    EXPECT_NE(guardado.find("; una nota\r\n[Otra]\r\nClave=1\r\n"), std::string::npos);
    // Saving into a folder that does not exist returns false.
    EXPECT_FALSE(guardar_proyecto_cuenca(carpeta / "no/hay.ini", editados));
}

// The basin dialog's lists of fields and layers: the file from the project's folder, through
// the port.
TEST_F(CasoCuenca, TheFieldsAndLayersOfADataFileComeThroughThePort) {
    // A relative data path is resolved against the project's folder; true asks for line layers.
    const auto c = campos_de_datos(proyecto, "datos/rios.gpkg", "rios", true, gis);
    ASSERT_TRUE(c.valor);
    EXPECT_EQ(*c.valor, (std::vector<std::string> {"tramo", "lambda"}));
    // An absolute path passes through unchanged. An empty layer shows as a double space in the
    // recorded call, and the result is discarded.
    campos_de_datos(proyecto, "/otra/pozos.gpkg", "", false, gis).valor.reset();
    const auto capas = capas_de_datos(proyecto, "datos/rios.gpkg", true, gis);
    ASSERT_TRUE(capas.valor);
    EXPECT_EQ(*capas.valor, (std::vector<std::string> {"rios", "afluentes"}));
    EXPECT_EQ(gis.llamadas,
        (std::vector<std::string> {"campos " + (carpeta / "datos/rios.gpkg") + " rios lineas",
            "campos /otra/pozos.gpkg  puntos",
            "capas " + (carpeta / "datos/rios.gpkg") + " lineas"}));
}

// The path is made relative only when the file, after resolving "." and "..", lies inside the
// project's folder. "/d/pp" shares the text prefix "/d/p" but is not inside it.
TEST(RutaEnProyecto, FromTheProjectsFolderWhenWithinItElseWhole) {
    const struct {
        const char* proyecto;
        const char* fichero;
        const char* ruta;
    } casos[] = {
        {"/d/p/cuenca.ini", "/d/p/rios.gpkg", "rios.gpkg"},
        {"/d/p/cuenca.ini", "/d/p/datos/pozos.csv", "datos/pozos.csv"},
        {"/d/p/cuenca.ini", "/d/p/./datos/../rios.gpkg", "rios.gpkg"},
        {"/d/p/cuenca.ini", "/d/otra/rios.gpkg", "/d/otra/rios.gpkg"},
        {"/d/p/cuenca.ini", "/d/pp/rios.gpkg", "/d/pp/rios.gpkg"},
        {"/d/p/cuenca.ini", "/rios.gpkg", "/rios.gpkg"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ruta_en_proyecto(c.proyecto, c.fichero), c.ruta) << c.fichero;
}

// The map window's editing rules: changes, the title, the save and the question.
TEST_F(CasoCuenca, EditingAsksBeforeLosingChangesAsASingleWellsProjectDoes) {
    EdicionCuenca e;
    // Loading a file that is not a basin project fails.
    EXPECT_FALSE(e.cargar(carpeta / "pozos.csv"));
    ASSERT_TRUE(e.cargar(proyecto));
    EXPECT_FALSE(e.hay_cambios());
    EXPECT_EQ(e.titulo("Mapa"), "cuenca.ini — Mapa");
    int preguntas = 0;
    std::vector<std::string> avisos;
    const auto responder = [&](RespuestaCambios r) {
        return [&preguntas, r](const std::string& texto) {
            EXPECT_EQ(
                texto, "Los datos de simulación tienen cambios sin guardar. ¿Desea guardarlos?");
            ++preguntas;
            return r;
        };
    };
    const auto avisar = [&avisos](const std::string& m) { avisos.push_back(m); };
    // With no changes, seguir returns true without asking, even when the answer would be Cancelar.
    EXPECT_TRUE(e.seguir(responder(RespuestaCambios::Cancelar), avisar));
    EXPECT_EQ(preguntas, 0); // nothing to lose

    TextosProyectoCuenca t = e.textos();
    t.cuenca.radio = "500";
    // poner marks the texts as changed, and the title gains a '*'.
    e.poner(t);
    EXPECT_TRUE(e.hay_cambios());
    EXPECT_EQ(e.titulo("Mapa"), "cuenca.ini* — Mapa");
    // Cancelar keeps the window; NoGuardar lets it go but keeps the changes.
    EXPECT_FALSE(e.seguir(responder(RespuestaCambios::Cancelar), avisar));
    EXPECT_TRUE(e.seguir(responder(RespuestaCambios::NoGuardar), avisar));
    EXPECT_TRUE(e.hay_cambios());
    const std::string antes = leer_bytes(proyecto);
    // A save that fails keeps the file and the changes, and says so.
    std::filesystem::remove(proyecto);
    std::filesystem::create_directory(proyecto);
    EXPECT_FALSE(e.seguir(responder(RespuestaCambios::Guardar), avisar));
    EXPECT_EQ(avisos,
        std::vector<std::string> {" Se ha producido un error al escribir el fichero: " + proyecto});
    std::filesystem::remove(proyecto);
    // With the file restored, Guardar writes it, clears the changes and lets the window go.
    escribir_bytes(proyecto, antes);
    EXPECT_TRUE(e.seguir(responder(RespuestaCambios::Guardar), avisar));
    EXPECT_FALSE(e.hay_cambios());
    // Four questions in total: Cancelar, NoGuardar, the failed Guardar and the successful Guardar.
    EXPECT_EQ(preguntas, 4);
    EXPECT_EQ(leer_textos_proyecto_cuenca(proyecto)->cuenca.radio, "500");
    // With nothing pending, a direct save returns an empty text.
    EXPECT_EQ(e.guardar(), "");
}

// A proposed well saved into the project's wells (the map's Pozo → Guardar en los pozos).
struct PozoGuardadoCuenca : CasoCuenca {
    // Records each confirmation text asked; respuesta answers it; capa_elegida is what the chooser
    // of a new wells file returns.
    std::vector<std::string> preguntas;
    bool respuesta = true;
    std::string capa_elegida;

    // The new well stands at (12.5, -3) in the working frame, pumping 0 until day 30 and 2500.5
    // until day 90.
    static PozoCuenca nuevo(std::string nombre) {
        Programa programa;
        programa.anadir({0, 30});
        programa.anadir({2500.5, 90});
        return {std::move(nombre), {12.5, -3}, programa};
    }
    PozoNuevoGuardado guardar(const PozoCuenca& pozo) {
        // Re-reads the project's texts on each call, so a test's earlier edits to the files are
        // picked up.
        const auto textos = leer_textos_proyecto_cuenca(proyecto);
        EXPECT_TRUE(textos);
        return guardar_pozo_nuevo(
            proyecto, *textos, pozo, gis,
            [this](const std::string& p) {
                preguntas.push_back(p);
                return respuesta;
            },
            [this] { return capa_elegida; });
    }
};

TEST_F(PozoGuardadoCuenca, ACsvOfWellsAndTheSchedulesGetItsRowsAndTheProjectRunsWithIt) {
    const PozoNuevoGuardado g = guardar(nuevo("N"));
    ASSERT_EQ(g.estado, EstadoPozoNuevo::Guardado) << g.mensaje;
    // An empty pozos value means the wells stayed in their existing CSV.
    EXPECT_EQ(g.pozos, "");
    // The place goes into the file's CRS (the project's EPSG) through the port, and is written
    // with the file's separator and decimal mark, with the fewest digits that read back alike.
    EXPECT_EQ(gis.llamadas, (std::vector<std::string> {"desde_trabajo 12.5 -3 25830"}));
    // The new row uses the file's ';' separator and decimal comma, with en_fichero's coordinates.
    EXPECT_EQ(leer_bytes(carpeta / "pozos.csv"), "pozo;x;y\nP1;100;0\nN;401574,18;4403536,78\n");
    // Both schedule rows are appended after the existing ones, rate first, with 2500.5 written as
    // "2500,5".
    EXPECT_EQ(leer_bytes(carpeta / "bombeos.csv"), "P1;1000;50\nP1;0;100\nN;0;30\nN;2500,5;90\n");
    EXPECT_EQ(preguntas,
        (std::vector<std::string> {"Se añadirá el pozo «N» a pozos.csv y bombeos.csv, que se "
                                   "reescribirán enteros. ¿Desea seguir?"}));
    // The project now runs with the well, its schedule as saved.
    gis.llamadas.clear();
    const SalidaCuenca s = ejecutar();
    ASSERT_EQ(s.estado, EstadoCuenca::Hecho) << s.mensaje;
    ASSERT_EQ(s.cuenca->pozos.size(), 2u);
    EXPECT_EQ(s.cuenca->pozos[1].nombre, "N");
    // The schedule read back from bombeos.csv must equal the one saved.
    EXPECT_EQ(s.cuenca->pozos[1].programa, nuevo("N").programa);
}

TEST_F(PozoGuardadoCuenca, TheCommaDialectItsLineEndsAndANameThatNeedsQuotes) {
    // The comma dialect with CRLF and a last line that has no line end; the writer must end that
    // line before appending.
    escribir_bytes(carpeta / "pozos.csv", "pozo,x,y\r\nP1,100,0");
    escribir_bytes(carpeta / "bombeos.csv", "pozo,caudal,instante_final\r\nP1,1000,50\r\n");
    // The place the port returns, written with a decimal point in this dialect.
    gis.en_fichero = {0.1, -7.25};
    const PozoNuevoGuardado g = guardar(nuevo("A, \"b\""));
    ASSERT_EQ(g.estado, EstadoPozoNuevo::Guardado) << g.mensaje;
    EXPECT_EQ(leer_bytes(carpeta / "pozos.csv"),
        "pozo,x,y\r\nP1,100,0\r\n\"A, \"\"b\"\"\",0.1,-7.25\r\n");
    EXPECT_EQ(leer_bytes(carpeta / "bombeos.csv"),
        "pozo,caudal,instante_final\r\nP1,1000,50\r\n\"A, \"\"b\"\"\",0,30\r\n"
        "\"A, \"\"b\"\"\",2500.5,90\r\n");
    EXPECT_EQ(ejecutar().estado, EstadoCuenca::Hecho);
}

TEST_F(PozoGuardadoCuenca, AGisLayerIsLeftAloneAndTheWellsGoToANewGeoPackage) {
    // The project's wells in a GIS layer, named by the field "id".
    std::string texto = leer_bytes(proyecto);
    // 15 is the length of "Pozos=pozos.csv". It is replaced by a shapefile layer whose wells are
    // named by the field "id".
    texto.replace(texto.find("Pozos=pozos.csv"), 15, "Pozos=pozos.shp\nCampoPozo=id");
    escribir_bytes(proyecto, texto);
    escribir_bytes(carpeta / "bombeos.csv", "G1;1000;50\n");
    // The layer holds one well, G1, whose schedule is in bombeos.csv.
    gis.capa_de_pozos = std::vector<PozoGis> {{"G1", {1, 2}}};
    capa_elegida = carpeta / "nuevos.gpkg";
    const PozoNuevoGuardado g = guardar(nuevo("N"));
    ASSERT_EQ(g.estado, EstadoPozoNuevo::Guardado) << g.mensaje;
    EXPECT_EQ(g.pozos, "nuevos.gpkg");
    // The layer is read through the port, and capa_pozos receives its well G1 followed by the new
    // N.
    EXPECT_EQ(gis.llamadas,
        (std::vector<std::string> {"pozos " + (carpeta / "pozos.shp"), "capa_pozos id G1 N"}));
    EXPECT_EQ(leer_bytes(carpeta / "nuevos.gpkg"), "GPKG de pozos");
    EXPECT_EQ(leer_bytes(carpeta / "bombeos.csv"), "G1;1000;50\nN;0;30\nN;2500,5;90\n");
    EXPECT_EQ(preguntas,
        (std::vector<std::string> {"Se añadirá el pozo «N» a nuevos.gpkg y bombeos.csv, que se "
                                   "reescribirán enteros. ¿Desea seguir?"}));

    // No file chosen, or one of the basin's own: nothing written.
    for (const std::string& elegida :
        {std::string(), carpeta / "bombeos.csv", proyecto, carpeta / "pozos.shp"}) {
        SCOPED_TRACE(elegida);
        // bombeos.csv is reset before each try, so an unwanted write would show.
        escribir_bytes(carpeta / "bombeos.csv", "G1;1000;50\n");
        capa_elegida = elegida;
        const PozoNuevoGuardado otra = guardar(nuevo("M"));
        EXPECT_EQ(otra.estado,
            elegida.empty() ? EstadoPozoNuevo::NoConfirmado : EstadoPozoNuevo::Rechazado);
        EXPECT_EQ(otra.mensaje,
            elegida.empty()
                ? std::string()
                : "Los pozos no pueden escribirse sobre un fichero de la cuenca: " + elegida);
        EXPECT_EQ(leer_bytes(carpeta / "bombeos.csv"), "G1;1000;50\n");
        // The GeoPackage written earlier must be left as it was.
        EXPECT_EQ(leer_bytes(carpeta / "nuevos.gpkg"), "GPKG de pozos");
    }
}

TEST_F(PozoGuardadoCuenca, RefusalsAndANoWriteNothing) {
    struct Caso {
        const char* nombre;
        std::function<void(PozoGuardadoCuenca&, PozoCuenca&)> preparar;
        EstadoPozoNuevo estado;
        std::string mensaje;
    };
    const std::vector<Caso> casos = {
        {"no name", [](auto&, PozoCuenca& p) { p.nombre.clear(); }, EstadoPozoNuevo::Rechazado,
            "El pozo nuevo necesita un nombre"},
        {"blank name", [](auto&, PozoCuenca& p) { p.nombre = " \t "; }, EstadoPozoNuevo::Rechazado,
            "El pozo nuevo necesita un nombre"},
        {"name used", [](auto&, PozoCuenca& p) { p.nombre = "P1"; }, EstadoPozoNuevo::Rechazado,
            "Ya hay un pozo «P1» en "},
        {"past the study",
            [](auto&, PozoCuenca& p) {
                p.programa = Programa();
                p.programa.anadir({10, 150});
            },
            EstadoPozoNuevo::Rechazado, "bombeos.csv: Línea 3: Valor fuera del Tiempo de estudio"},
        {"answered no", [](PozoGuardadoCuenca& t, auto&) { t.respuesta = false; },
            EstadoPozoNuevo::NoConfirmado, ""},
        {"wells' file refused",
            [](PozoGuardadoCuenca& t, auto&) {
                // A row with only two of the three columns.
                escribir_bytes(t.carpeta / "pozos.csv", "pozo;x;y\nP1;100\n");
            },
            EstadoPozoNuevo::Rechazado,
            "pozos.csv: Línea 2: se esperan 3 columnas (pozo, x e y) y hay 2"},
        {"schedules missing",
            [](PozoGuardadoCuenca& t, auto&) {
                std::filesystem::remove(t.carpeta / "bombeos.csv");
            },
            EstadoPozoNuevo::ErrorFichero, "No se puede leer el fichero: "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Restores both input files before each case.
        SetUp();
        respuesta = true;
        PozoCuenca pozo = nuevo("N");
        c.preparar(*this, pozo);
        const std::string pozos_antes = leer_bytes(carpeta / "pozos.csv");
        const bool con_bombeos = std::filesystem::exists(carpeta / "bombeos.csv");
        // bombeos.csv may have been removed by the case, so it is read only if present.
        const std::string bombeos_antes = con_bombeos ? leer_bytes(carpeta / "bombeos.csv") : "";
        const PozoNuevoGuardado g = guardar(pozo);
        EXPECT_EQ(g.estado, c.estado);
        // An empty expected message must match exactly; any other is looked for as a substring,
        // since messages can carry paths.
        if (c.mensaje.empty())
            EXPECT_EQ(g.mensaje, "");
        else
            EXPECT_NE(g.mensaje.find(c.mensaje), std::string::npos) << g.mensaje;
        // Neither file may change, and a removed bombeos.csv must not be recreated.
        EXPECT_EQ(leer_bytes(carpeta / "pozos.csv"), pozos_antes);
        if (con_bombeos)
            EXPECT_EQ(leer_bytes(carpeta / "bombeos.csv"), bombeos_antes);
        else
            EXPECT_FALSE(std::filesystem::exists(carpeta / "bombeos.csv"));
    }
}

} // namespace
