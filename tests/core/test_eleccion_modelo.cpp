// The depletion model as a choice of the study: its checks and messages, its section of the
// project file, its lines in the report, the rate column of the CSV, the main window's model
// line and dialog, and the run with each model against the limits that tie the models together
// (the kernels themselves are checked against a 30-digit reference in test_nucleos.cpp).

#include "ayuda_pruebas.h"
#include "core/calculo/simulacion.h"
#include "core/casos/cargar_guardar.h"
#include "core/casos/salidas.h"
#include "core/formulario/comprobar.h"
#include "core/proyecto/perfil.h"
#include "core/ventana/controlador.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fluxen;
using namespace fluxen::pruebas;

namespace {

// The worked example's study (T 1000, S 0,1, d 100, 40 days in 4 steps, 1000 m³/day to day
// 10 and 500 m³/day to day 30) with the given model.
Estudio ejemplo(Modelo modelo = {}) {
    Estudio e {{1000, 0.1}, 100, 40, 4, {}, modelo};
    e.programa.anadir({1000, 10});
    e.programa.anadir({500, 30});
    return e;
}

Modelo hunt(double lambda) {
    return {Solucion::Hunt, lambda, std::nullopt};
}

Modelo muro(double limite) {
    return {Solucion::Glover, 0, limite};
}

} // namespace

// --- Checks -------------------------------------------------------------------------------

TEST(ModeloComprobar, MensajesYValores) {
    const struct {
        TextosModelo textos;
        const char* mensaje; // nullptr: accepted
        Modelo modelo;
    } casos[] = {
        {{}, nullptr, {}},
        {{"glover", "", ""}, nullptr, {}},
        {{"Glover", "abc", ""}, nullptr, {}}, // Glover takes no conductance: not read
        {{"HUNT", "0,5", ""}, nullptr, hunt(0.5)},
        {{"Hunt", "1.5e-8", ""}, nullptr, hunt(1.5e-8)},
        {{"Glover", "", "250,5"}, nullptr, muro(250.5)},
        {{"Theis", "", ""}, "La solución del modelo tiene que ser Glover o Hunt", {}},
        {{"Hunt", "", ""}, "La conductancia del lecho del río tiene que ser un número mayor que 0",
            {}},
        {{"Hunt", "abc", ""},
            "La conductancia del lecho del río tiene que ser un número mayor que 0", {}},
        {{"Hunt", "0", ""}, "La conductancia del lecho del río tiene que ser un número mayor que 0",
            {}},
        {{"Hunt", "-2", ""},
            "La conductancia del lecho del río tiene que ser un número mayor que 0", {}},
        {{"Glover", "", "100"},
            "La distancia del río al límite del valle tiene que ser un número mayor que la "
            "distancia del pozo al río",
            {}},
        {{"Glover", "", "x"},
            "La distancia del río al límite del valle tiene que ser un número mayor que la "
            "distancia del pozo al río",
            {}},
        {{"Hunt", "0,5", "300"},
            "La solución de Hunt no admite un límite del valle: quite la conductancia o el límite",
            {}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.textos.solucion + "|" + k.textos.conductancia + "|" + k.textos.limite);
        const ModeloComprobado c = comprobar_modelo(k.textos, 100);
        if (k.mensaje) {
            EXPECT_FALSE(c.modelo);
            EXPECT_STREQ(c.mensaje, k.mensaje);
        } else {
            ASSERT_TRUE(c.modelo) << c.mensaje;
            EXPECT_EQ(*c.modelo, k.modelo);
        }
    }
}

// The calculate command checks the model last, after the file name, and carries it into the
// study.
TEST(ModeloComprobar, ElCalculoLoLlevaAlEstudio) {
    TextosEstudio t {"1000", "0,1", "100", "40", "4", "", {"Hunt", "2", ""}, {}, {}};
    Programa p;
    p.anadir({1000, 10});
    EXPECT_EQ(comprobar_estudio(t, p).mensaje, " No se ha especificado un fichero de salida ");
    t.fichero_informe = "x.txt";
    const EstudioComprobado c = comprobar_estudio(t, p);
    ASSERT_TRUE(c.estudio) << c.mensaje;
    EXPECT_EQ(c.estudio->modelo, hunt(2));
    t.modelo.limite = "500";
    EXPECT_EQ(comprobar_estudio(t, p).mensaje,
        "La solución de Hunt no admite un límite del valle: quite la conductancia o el límite");
}

// The solution's keyword, in any case and not padded; the empty text is Glover.
TEST(ModeloComprobar, SolucionLeida) {
    const struct {
        const char* texto;
        std::optional<Solucion> solucion;
    } casos[] = {
        {"", Solucion::Glover}, {"Glover", Solucion::Glover}, {"GLOVER", Solucion::Glover},
        {"gLoVeR", Solucion::Glover}, {"Hunt", Solucion::Hunt}, {"hunt", Solucion::Hunt},
        {"HUNT", Solucion::Hunt}, {"Theis", std::nullopt}, {" Hunt", std::nullopt},
        {"Glover ", std::nullopt}, {"Hun", std::nullopt}, {"H\xC3\xBCnt", std::nullopt}, // "Hünt"
    };
    for (const auto& k : casos)
        EXPECT_EQ(leer_solucion(k.texto), k.solucion) << '"' << k.texto << '"';
}

// The model dialog gives back the solution's text it opened with while the option chosen is the
// one that text names, so that a project's "hunt" stays "hunt"; a new choice writes its keyword.
TEST(ModeloComprobar, TextoDeLaSolucionElegida) {
    const struct {
        const char* al_abrir;
        std::optional<Solucion> elegida; // nothing: neither option chosen
        const char* texto;
    } casos[] = {
        {"", Solucion::Glover, ""}, // the default untouched, or Hunt and back
        {"", Solucion::Hunt, "Hunt"},
        {"hunt", Solucion::Hunt, "hunt"},
        {"GLOVER", Solucion::Glover, "GLOVER"},
        {"Hunt", Solucion::Glover, "Glover"},
        {"glover", Solucion::Hunt, "Hunt"},
        {"Theis", std::nullopt, "Theis"}, // an unknown solution kept
        {"Theis", Solucion::Glover, "Glover"}, // or replaced
        {"Theis", Solucion::Hunt, "Hunt"},
    };
    for (const auto& k : casos)
        EXPECT_EQ(texto_solucion(k.al_abrir, k.elegida), k.texto)
            << k.al_abrir << " " << (k.elegida ? static_cast<int>(*k.elegida) : -1);
}

// λ = K′·w/b′ from the streambed's boxes, to six significant digits in the general number form.
TEST(ModeloComprobar, ConductanciaDelLecho) {
    const struct {
        TextosLecho lecho;
        bool completo; // "Calcular λ" enabled
        std::optional<std::string> lambda;
    } casos[] = {
        {{"2", "10", "0,5"}, true, "40"}, {{"0.5", "8", "2.5"}, true, "1,6"}, // decimal points
        {{"0,5", "8", "1,5"}, true, "2,66667"}, // 2,666666…
        {{"2", "1", "3"}, true, "0,666667"}, {{"1e-3", "20", "4"}, true, "0,005"}, // exponent form
        {{" 1 ", "30", "2"}, true, "15"}, // blanks around
        {{"123456,5", "1", "1"}, true, "123457"}, // a half goes up
        {{"1234565", "1", "1"}, true, "1234570"}, {{"999999,5", "1", "1"}, true, "1000000"},
        {{"0", "10", "1"}, false, std::nullopt}, // K′ zero
        {{"1", "-10", "1"}, false, std::nullopt}, {{"1", "10", ""}, false, std::nullopt},
        {{"abc", "10", "1"}, false, std::nullopt},
        {{"1.000.000", "10", "1"}, false, std::nullopt}, // thousands with points
        {{"1e300", "1e300", "1"}, true, std::nullopt}, // λ overflows
        {{"1e-200", "1e-200", "1"}, true, std::nullopt}, // λ underflows to 0
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.lecho.permeabilidad + " " + k.lecho.anchura + " " + k.lecho.espesor);
        EXPECT_EQ(lecho_completo(k.lecho), k.completo);
        EXPECT_EQ(conductancia_de_lecho(k.lecho), k.lambda);
    }
}

// --- Project file -------------------------------------------------------------------------

TEST(ModeloProyecto, SeccionLeidaYEscrita) {
    const std::string base = "[Cabecera]\r\nTipo=FLUXEN\r\n[Datos]\r\nTransmisividad=1000\r\n";
    // Read from its own section, wherever the section stands.
    const auto leido = cargar_proyecto(
        Perfil::desde_bytes("[Modelo]\r\nSolucion=Hunt\r\nConductancia=0,25\r\n" + base),
        Programa {});
    EXPECT_EQ(leido.proyecto.textos.modelo, (TextosModelo {"Hunt", "0,25", ""}));

    // A default study writes no section; another model writes it after the data.
    Proyecto p;
    p.textos.transmisividad = "1000";
    Perfil vacio;
    escribir_proyecto(vacio, p);
    EXPECT_EQ(vacio.a_bytes().find("[Modelo]"), std::string::npos);

    p.textos.modelo = {"Glover", "", "750"};
    Perfil con_muro;
    escribir_proyecto(con_muro, p);
    const std::string bytes = con_muro.a_bytes();
    EXPECT_NE(bytes.find("\r\n[Modelo]\r\nSolucion=Glover\r\nConductancia=\r\nLimite=750\r\n"),
        std::string::npos)
        << bytes;
    EXPECT_EQ(
        cargar_proyecto(Perfil::desde_bytes(bytes), {}).proyecto.textos.modelo, p.textos.modelo);

    // Back to the default: the section the file has is brought up to date, not left behind.
    p.textos.modelo = {};
    escribir_proyecto(con_muro, p);
    EXPECT_EQ(
        cargar_proyecto(con_muro, {}).proyecto.textos.modelo, (TextosModelo {"Glover", "", ""}));
    EXPECT_TRUE(comprobar_modelo({"Glover", "", ""}, 100).modelo->es_legado());
}

// --- Report and CSV -----------------------------------------------------------------------

// A non-default model names itself right after the number of steps; every other line is the
// legacy report's layout.
TEST(ModeloInforme, LineasDelModelo) {
    const std::string legado = texto_informe(ejemplo(), simular(ejemplo()));
    const std::string tras = "para el estudio : 4,00\r\n";
    const auto pos = legado.find(tras);
    ASSERT_NE(pos, std::string::npos);
    const std::string sangria(17, ' ');
    const struct {
        Modelo modelo;
        std::string lineas;
    } casos[] = {
        {hunt(0.5),
            sangria
                + "Soluci\xF3n anal\xEDtica : Hunt (1999), lecho del r\xEDo con conductancia\r\n"
                + sangria
                + "Conductancia del Lecho del R\xEDo (m/d\xED"
                  "a) : 0,5\r\n"},
        {muro(250),
            sangria + "Soluci\xF3n anal\xEDtica : Glover (1954)\r\n" + sangria
                + "Distancia del R\xEDo al L\xEDmite del Valle (m) : 250,00\r\n"},
    };
    for (const auto& k : casos) {
        const Estudio e = ejemplo(k.modelo);
        const std::string informe = texto_informe(e, simular(e));
        EXPECT_EQ(informe.substr(0, pos + tras.size()), legado.substr(0, pos + tras.size()));
        EXPECT_EQ(informe.substr(pos + tras.size(), k.lineas.size()), k.lineas);
        // The same number of lines as the legacy report, plus the model's.
        EXPECT_EQ(std::count(informe.begin(), informe.end(), '\n'),
            std::count(legado.begin(), legado.end(), '\n')
                + std::count(k.lineas.begin(), k.lineas.end(), '\n'));
    }
}

// The CSV's last column is the rate taken from the river at the step's end. For the example's
// first step (one period running since day 0, still running at day 10) it is Q·erfc(√u), u =
// d²S/(4Tt) = 0,025; the legacy erfc is within 1e-7 of the exact one.
TEST(ModeloCsv, ColumnaDelCaudalDetraido) {
    const std::string csv = texto_csv(simular(ejemplo()));
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
        "step,t_start,t_end,pumped,depleted,depleted_cumulative,ratio,depletion_rate");
    const std::string fila1 = csv.substr(csv.find("\r\n1,") + 2);
    const std::string ultimo = fila1.substr(0, fila1.find("\r\n"));
    const double caudal = std::stod(ultimo.substr(ultimo.rfind(',') + 1));
    EXPECT_NEAR(caudal, 1000 * std::erfc(std::sqrt(0.025)), 1e-4);
}

// --- The run with each model --------------------------------------------------------------

// A very conductive streambed is no streambed, and a wall very far away is no wall: both give
// the legacy run (to the legacy erfc's accuracy). A nearly sealed streambed takes almost
// nothing; a wall behind the well makes the river give more.
TEST(ModeloSimulacion, LimitesEntreModelos) {
    const ResultadoSimulacion legado = simular(ejemplo());
    ASSERT_EQ(legado.pasos.size(), 4u);
    for (const Modelo& m : {hunt(1e8), muro(1e7)}) {
        const ResultadoSimulacion r = simular(ejemplo(m));
        ASSERT_EQ(r.fin, FinSimulacion::Completa);
        ASSERT_EQ(r.pasos.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(
                r.pasos[i].acumulado, legado.pasos[i].acumulado, 1e-5 * legado.pasos[i].acumulado);
            EXPECT_NEAR(r.pasos[i].caudal_detraido, legado.pasos[i].caudal_detraido, 1e-3);
        }
    }
    const ResultadoSimulacion sellado = simular(ejemplo(hunt(1e-8)));
    ASSERT_EQ(sellado.pasos.size(), 4u);
    EXPECT_LT(sellado.pasos[3].acumulado, 1e-3);
    EXPECT_GT(sellado.pasos[3].acumulado, 0);

    const ResultadoSimulacion cerrado = simular(ejemplo(muro(150)));
    ASSERT_EQ(cerrado.pasos.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_GT(cerrado.pasos[i].acumulado, legado.pasos[i].acumulado);
}

// --- Main window --------------------------------------------------------------------------

TEST(ModeloVentana, DialogoYLinea) {
    PuertoGuion puerto;
    ControladorPrincipal c(puerto);
    c.iniciar();
    EXPECT_EQ(puerto.linea_modelo, "Modelo: Glover (1954), lecho sin resistencia");
    c.cajas().distancia = "100";

    puerto.espera(PuertoGuion::DialogoModelo {TextosModelo {"Hunt", "0.5", ""}});
    EXPECT_EQ(c.elegir_modelo(), Desenlace::Hecho);
    EXPECT_EQ(puerto.linea_modelo, "Modelo: Hunt (1999), conductancia del lecho 0,5 m/día");

    // The dialog opens on the model as it is; cancelling keeps it.
    puerto.espera(PuertoGuion::DialogoModelo {std::nullopt});
    EXPECT_EQ(c.elegir_modelo(), Desenlace::Cancelado);
    EXPECT_EQ(puerto.modelo_ofrecido, (TextosModelo {"Hunt", "0.5", ""}));
    EXPECT_EQ(c.cajas().modelo, (TextosModelo {"Hunt", "0.5", ""}));

    puerto.espera(PuertoGuion::DialogoModelo {TextosModelo {"Glover", "", "300"}});
    EXPECT_EQ(c.elegir_modelo(), Desenlace::Hecho);
    EXPECT_EQ(puerto.linea_modelo,
        "Modelo: Glover (1954), lecho sin resistencia, límite del valle a 300 m");

    // A wall nearer than the well is kept as typed, told, and named as not valid.
    puerto.espera(PuertoGuion::DialogoModelo {TextosModelo {"Glover", "", "50"}})
        .espera_mensaje("La distancia del río al límite del valle tiene que ser un número mayor "
                        "que la distancia del pozo al río");
    EXPECT_EQ(c.elegir_modelo(), Desenlace::Rechazado);
    EXPECT_EQ(c.cajas().modelo.limite, "50");

    c.iniciar();
    EXPECT_EQ(c.cajas().modelo, TextosModelo {});
    EXPECT_EQ(puerto.linea_modelo, "Modelo: Glover (1954), lecho sin resistencia");
}

// The dialog is given the model's checks for the well's distance in its box (0 while that is
// not a number): they refuse a wall not beyond the well, letters, and Hunt with a wall.
TEST(ModeloVentana, ElDialogoCompruebaMientrasSeEscribe) {
    PuertoGuion puerto;
    ControladorPrincipal c(puerto);
    c.iniciar();
    const std::string muro_cerca = "La distancia del río al límite del valle tiene que ser un "
                                   "número mayor que la distancia del pozo al río";
    const struct {
        const char* distancia; // the well's, in its box
        TextosModelo modelo;
        std::string motivo;
    } casos[] = {
        {"100", {}, ""},
        {"100", {"Glover", "", "100,5"}, ""},
        {"100", {"Glover", "", "100"}, muro_cerca},
        {"100.5", {"Glover", "", "100,5"}, muro_cerca},
        {"100", {"Glover", "", "abc"}, muro_cerca},
        {"", {"Glover", "", "50"}, ""},
        {"abc", {"Glover", "", "50"}, ""},
        {"100", {"Hunt", "abc", ""},
            "La conductancia del lecho del río tiene que ser un número "
            "mayor que 0"},
        {"100", {"Hunt", "-1", ""},
            "La conductancia del lecho del río tiene que ser un número "
            "mayor que 0"},
        {"100", {"Hunt", "1", "2000"},
            "La solución de Hunt no admite un límite del valle: "
            "quite la conductancia o el límite"},
        {"100", {"Theis", "", ""}, "La solución del modelo tiene que ser Glover o Hunt"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.distancia) + " " + k.modelo.limite);
        c.cajas().distancia = k.distancia;
        puerto.espera(PuertoGuion::DialogoModelo {std::nullopt});
        EXPECT_EQ(c.elegir_modelo(), Desenlace::Cancelado);
        ASSERT_TRUE(puerto.motivo_modelo);
        EXPECT_EQ(puerto.motivo_modelo(k.modelo), k.motivo);
    }
}

// What the dialog gives back: the wall's box is disabled under Hunt and is then no part of the
// model; λ is kept as typed under either solution.
TEST(ModeloVentana, ModeloDelDialogo) {
    const struct {
        TextosModelo al_abrir;
        std::optional<Solucion> elegida;
        const char* conductancia;
        const char* limite;
        TextosModelo modelo;
    } casos[] = {
        {{}, Solucion::Glover, "", "", {}},
        {{}, Solucion::Glover, "", "1500", {"", "", "1500"}},
        {{}, Solucion::Hunt, "0,5", "1500", {"Hunt", "0,5", ""}},
        {{"HUNT", "1", "900"}, Solucion::Hunt, "1", "900", {"HUNT", "1", ""}},
        {{"Hunt", "3", ""}, Solucion::Glover, "3", "abc", {"Glover", "3", "abc"}},
        {{"Theis", "1", "50"}, std::nullopt, "1", "50", {"Theis", "1", "50"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.al_abrir.solucion + "|" + k.limite);
        EXPECT_EQ(modelo_del_dialogo(k.al_abrir, k.elegida, k.conductancia, k.limite), k.modelo);
    }
}

// The line writes its numbers in the general form, as the boxes do: a huge one in the exponent
// form, so that it fits its frame, and no decimals that were not typed.
TEST(ModeloVentana, LineaEnFormaGeneral) {
    const std::string glover = "Modelo: Glover (1954), lecho sin resistencia";
    const std::string hunt = "Modelo: Hunt (1999), conductancia del lecho ";
    const struct {
        TextosModelo modelo;
        std::string linea;
    } casos[] = {
        {{"Glover", "", "300"}, glover + ", límite del valle a 300 m"},
        {{"Glover", "", "1500,25"}, glover + ", límite del valle a 1500,25 m"},
        {{"Glover", "", "1e300"}, glover + ", límite del valle a 1E+300 m"},
        {{"Glover", "", "1,7976931348623157e308"},
            glover + ", límite del valle a 1,7976931348623157E+308 m"},
        {{"Hunt", "1e300", ""}, hunt + "1E+300 m/día"},
        {{"Hunt", "1e-300", ""}, hunt + "1E-300 m/día"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(linea_modelo(c.modelo), c.linea) << c.modelo.limite << c.modelo.conductancia;
}

TEST(ModeloVentana, CargarYGuardarLlevanElModelo) {
    CarpetaTemporal carpeta;
    const std::string proyecto = carpeta / "p.ini";
    PuertoGuion puerto;
    ControladorPrincipal c(puerto);
    c.iniciar();
    c.cajas().transmisividad = "1000";
    puerto.espera(PuertoGuion::DialogoModelo {TextosModelo {"Hunt", "3", ""}})
        .espera(PuertoGuion::Guardar {proyecto});
    c.elegir_modelo();
    ASSERT_EQ(c.guardar_proyecto(), Desenlace::Hecho);

    ControladorPrincipal otro(puerto);
    otro.iniciar();
    puerto.espera(PuertoGuion::Abrir {proyecto});
    otro.cargar_proyecto();
    EXPECT_EQ(otro.cajas().modelo, (TextosModelo {"Hunt", "3", ""}));
    EXPECT_EQ(puerto.linea_modelo, "Modelo: Hunt (1999), conductancia del lecho 3 m/día");
}
