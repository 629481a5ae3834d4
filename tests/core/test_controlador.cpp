// The main window's rules through the controller, with every message checked word for word:
// the schedule editor, the study-time check, the calculate command and the project file.

#include "ayuda_pruebas.h"
#include "input/controlador.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fluxen;
using namespace fluxen::pruebas;

namespace {

class Controlador : public testing::Test {
protected:
    void SetUp() override { c.Form_Load(); }

    // Types a period into Text6/Text7 and presses "Añadir Bombeo".
    Resultado anadir(const std::string& caudal, const std::string& instante) {
        c.textos().Text6 = caudal;
        c.textos().Text7 = instante;
        return c.Command2_Click();
    }
    // Fills the boxes of a run that passes every check.
    void datos_validos(const std::string& informe) {
        auto& t = c.textos();
        t.Text1 = "1000";
        t.Text2 = "0.1";
        t.Text3 = "100";
        t.Text4 = "40";
        t.Text8 = "4";
        t.Text5 = informe;
    }

    std::unique_ptr<DatosSimulacion> datos = std::make_unique<DatosSimulacion>();
    PuertoGuion puerto;
    ControladorEntrada c {*datos, puerto};
    CarpetaTemporal carpeta;
};

} // namespace

TEST_F(Controlador, FormLoadDefaults) {
    const auto& t = c.textos();
    EXPECT_EQ(t.Text4, "50");
    for (const std::string* caja :
        {&t.Text1, &t.Text2, &t.Text3, &t.Text5, &t.Text6, &t.Text7, &t.Text8})
        EXPECT_EQ(*caja, "");
    EXPECT_EQ(datos->num_bombeos, 0);
    EXPECT_TRUE(puerto.lista.empty());
    ASSERT_EQ(puerto.grafico.filas.size(), 50u);
    EXPECT_EQ(puerto.grafico.filas[49], (FilaGrafico {50.0, 0.0}));
}

TEST_F(Controlador, AddSortsAndLists) {
    EXPECT_EQ(anadir("100", "30"), Resultado::Hecho);
    EXPECT_EQ(anadir("50", "10"), Resultado::Hecho);
    EXPECT_EQ(puerto.lista,
        (std::vector<std::string> {
            "Bombeo 1 : 50,00 m^3/dia  Instante Final 10,00",
            "Bombeo 2 : 100,00 m^3/dia  Instante Final 30,00",
        }));
    EXPECT_EQ(anadir("0.5", "45.25"), Resultado::Hecho);
    EXPECT_EQ(anadir("0", "50"), Resultado::Hecho); // rate 0 and end at the study time
    EXPECT_EQ(puerto.lista[2], "Bombeo 3 : ,50 m^3/dia  Instante Final 45,25");
    EXPECT_EQ(puerto.lista[3], "Bombeo 4 : ,00 m^3/dia  Instante Final 50,00");
    EXPECT_EQ(c.textos().Text6, "0"); // boxes keep what was typed
    EXPECT_EQ(c.textos().Text7, "50");
    EXPECT_EQ(puerto.grafico.filas.size(), 51u);
}

TEST_F(Controlador, EqualEndInstantsKeepTheirOrder) {
    anadir("1", "20");
    anadir("2", "20");
    anadir("3", "10");
    EXPECT_EQ(puerto.lista,
        (std::vector<std::string> {
            "Bombeo 1 : 3,00 m^3/dia  Instante Final 10,00",
            "Bombeo 2 : 1,00 m^3/dia  Instante Final 20,00",
            "Bombeo 3 : 2,00 m^3/dia  Instante Final 20,00",
        }));
}

struct CasoAnadir {
    const char* tiempo;
    const char* caudal;
    const char* instante;
    const char* mensaje;
};

class AddRefused : public Controlador, public testing::WithParamInterface<CasoAnadir> { };

TEST_P(AddRefused, ShowsTheFirstFailingCheck) {
    const CasoAnadir& k = GetParam();
    c.textos().Text4 = k.tiempo;
    puerto.espera_mensaje(k.mensaje);
    EXPECT_EQ(anadir(k.caudal, k.instante), Resultado::Rechazado);
    EXPECT_EQ(datos->num_bombeos, 0);
}

INSTANTIATE_TEST_SUITE_P(Controlador, AddRefused,
    testing::Values(CasoAnadir {"", "abc", "", "No se ha definido el tiempo de estudio"},
        CasoAnadir {"0", "1", "1", "El Valor de Tiempo de Estudio es un valor no válido"},
        CasoAnadir {"-5", "1", "1", "El Valor de Tiempo de Estudio es un valor no válido"},
        CasoAnadir {"abc", "1", "1", "El Valor de Tiempo de Estudio es un valor no válido"},
        CasoAnadir {"50", "", "10", "Valores no válidos"},
        CasoAnadir {"50", "10", "", "Valores no válidos"},
        CasoAnadir {"50", "x", "10", "Valores no válidos"},
        CasoAnadir {"50", "-1", "10", "Valores no válidos"},
        CasoAnadir {"50", "10", "0", "Valores no válidos"},
        CasoAnadir {"50", "10", "-3", "Valores no válidos"},
        CasoAnadir {"50", "10", "50,01", "Valor fuera del Tiempo de estudio"}));

TEST_F(Controlador, DecimalPointsAreReplacedEvenWhenRefused) {
    c.textos().Text4 = "";
    puerto.espera_mensaje("No se ha definido el tiempo de estudio");
    anadir("2.5", "1.5");
    EXPECT_EQ(c.textos().Text6, "2,5");
    EXPECT_EQ(c.textos().Text7, "1,5");
    EXPECT_EQ(c.textos().Text4, "");
}

// A study time that came with a decimal point (a project saved before the box was left) is
// read as a decimal, so the project's periods are not all refused; the box keeps its text.
TEST_F(Controlador, StudyTimeWithDecimalPointIsRead) {
    c.textos().Text4 = "40.5";
    EXPECT_EQ(anadir("10", "40,5"), Resultado::Hecho);
    EXPECT_EQ(c.textos().Text4, "40.5");
}

TEST_F(Controlador, FiveHundredPeriodsAtMost) {
    for (int i = 1; i <= 500; ++i)
        ASSERT_EQ(anadir("1", "1"), Resultado::Hecho);
    puerto.espera_mensaje("No se pueden añadir más de 500 bombeos");
    EXPECT_EQ(anadir("1", "1"), Resultado::Rechazado);
    EXPECT_EQ(datos->num_bombeos, 500);
    EXPECT_EQ(puerto.lista.size(), 500u);
}

TEST_F(Controlador, Delete) {
    anadir("100", "10");
    anadir("200", "20");
    anadir("300", "30");
    const int refrescos = puerto.refrescos_grafico;
    c.Command4_Click(-1); // nothing selected: nothing at all happens
    EXPECT_EQ(datos->num_bombeos, 3);
    EXPECT_EQ(puerto.refrescos_grafico, refrescos);

    c.Command4_Click(1);
    EXPECT_EQ(puerto.lista,
        (std::vector<std::string> {
            "Bombeo 1 : 100,00 m^3/dia  Instante Final 10,00",
            "Bombeo 2 : 300,00 m^3/dia  Instante Final 30,00",
        }));
    c.Command4_Click(1); // the last one
    EXPECT_EQ(
        puerto.lista, std::vector<std::string> {"Bombeo 1 : 100,00 m^3/dia  Instante Final 10,00"});
    c.Command4_Click(0); // the only one: back to the empty-schedule chart
    EXPECT_TRUE(puerto.lista.empty());
    EXPECT_EQ(datos->num_bombeos, 0);
    ASSERT_EQ(puerto.grafico.filas.size(), 50u);
    EXPECT_EQ(puerto.grafico.filas[0], (FilaGrafico {1.0, 0.0}));
}

struct CasoTiempo {
    double fin_programa; // 0: empty schedule
    const char* antes;
    const char* despues;
};

class StudyTimeCheck : public Controlador, public testing::WithParamInterface<CasoTiempo> { };

TEST_P(StudyTimeCheck, LeavesAUsableStudyTimeAndRedraws) {
    const CasoTiempo& k = GetParam();
    if (k.fin_programa > 0) {
        anadir("100", "5");
        c.textos().Text7 = "";
        anadir("100", std::to_string(k.fin_programa)); // "22.500000" → 22,5
    }
    c.textos().Text4 = k.antes;
    const int refrescos = puerto.refrescos_grafico;
    c.Text4_Validate();
    EXPECT_EQ(c.textos().Text4, k.despues);
    EXPECT_EQ(puerto.refrescos_grafico, refrescos + 1);
}

INSTANTIATE_TEST_SUITE_P(Controlador, StudyTimeCheck,
    testing::Values(CasoTiempo {0, "", "50"}, CasoTiempo {0, "abc", "50"},
        CasoTiempo {0, "0", "50"}, CasoTiempo {0, "-3", "50"}, CasoTiempo {0, "12.5", "12,5"},
        CasoTiempo {0, "7", "7"}, CasoTiempo {30, "", "30"}, CasoTiempo {30, "abc", "30"},
        CasoTiempo {30, "20", "30"}, CasoTiempo {30, "30", "30"}, CasoTiempo {30, "45.5", "45,5"},
        CasoTiempo {22.5, "10", "22,5"}));

TEST_F(Controlador, StudyTimeCheckRedrawsForTheNewTime) {
    anadir("100", "4");
    c.textos().Text4 = "10";
    c.Text4_Validate();
    EXPECT_EQ(puerto.grafico.filas.size(), 11u);
}

// --- Calculate command --------------------------------------------------------------------

struct CasoCalcular {
    const char* Text1;
    const char* Text2;
    const char* Text3;
    const char* Text4;
    const char* Text8;
    const char* mensaje;
};

class CalculateRefused : public Controlador, public testing::WithParamInterface<CasoCalcular> { };

TEST_P(CalculateRefused, StopsAtTheFirstFailure) {
    const CasoCalcular& k = GetParam();
    anadir("1000", "10");
    auto& t = c.textos();
    t.Text1 = k.Text1;
    t.Text2 = k.Text2;
    t.Text3 = k.Text3;
    t.Text4 = k.Text4;
    t.Text8 = k.Text8;
    t.Text5 = carpeta / "informe.txt";
    puerto.espera_mensaje(k.mensaje);
    EXPECT_EQ(c.Command3_Click(), Resultado::Rechazado);
    EXPECT_FALSE(std::filesystem::exists(t.Text5));
}

INSTANTIATE_TEST_SUITE_P(Controlador, CalculateRefused,
    testing::Values(CasoCalcular {"x", "0,1", "", "40", "4",
                        "Rellene los valores necesarios para la simulación"},
        CasoCalcular {
            "1000", "0,1", "100", "40", "", "Rellene los valores necesarios para la simulación"},
        CasoCalcular {"1e", "0,1", "100", "40", "4", " El Valor de Transmisividad no es numérico"},
        CasoCalcular {"1000", "a", "100", "40", "4",
            " El Valor del Coeficiente de Almacenamiento no es numérico"},
        CasoCalcular {"1000", "0,1", "1.000.0", "40", "4",
            " La Distancia del Pozo al Río no es un valor numérico"},
        CasoCalcular {
            "1000", "0,1", "100", "x", "4", " El Tiempo de Estudio no es un valor numérico"},
        CasoCalcular {"1000", "0,1", "100", "40", "cuatro",
            " El número de tiempos a considerar no es un valor numérico"},
        CasoCalcular {"0", "0,1", "100", "40", "4", " El Valor de Transmisividad no es válido"},
        CasoCalcular {"1000", "0", "100", "40", "4",
            " El Valor del Coeficiente de Almacenamiento no es válido"},
        CasoCalcular {"1000", "0,1", "-100", "40", "4",
            " La Distancia del Pozo al Rio no es un valor válido"},
        CasoCalcular {
            "1000", "0,1", "100", "-1", "4", " El Tiempo de Estudio no es un valor válido"},
        CasoCalcular {"1000", "0,1", "100", "40", "0,4",
            " El número de tiempos a considerar no es un valor válido"},
        CasoCalcular {"1000", "0,1", "100", "40", "-3",
            " El número de tiempos a considerar no es un valor válido"},
        CasoCalcular {"1000", "0,1", "100", "40", "501",
            " El número de tiempos a considerar no es un valor válido"},
        CasoCalcular {"1000", "0,1", "100", "40", "40000",
            " El número de tiempos a considerar no es un valor válido"}));

TEST_F(Controlador, CalculateCorrectsTheBoxesEvenWhenRefused) {
    anadir("1000", "10");
    auto& t = c.textos();
    t.Text1 = "3.25";
    t.Text2 = "0.1";
    t.Text3 = "1.000.000";
    t.Text4 = "40";
    t.Text8 = "12.6";
    puerto.espera_mensaje(" La Distancia del Pozo al Río no es un valor numérico");
    c.Command3_Click();
    EXPECT_EQ(t.Text1, "3,25");
    EXPECT_EQ(t.Text3, "1,000,000");
    EXPECT_EQ(t.Text8, "12,6"); // not yet reached the count step

    t.Text3 = "100";
    puerto.espera_mensaje(" No se ha especificado un fichero de salida ");
    c.Command3_Click();
    EXPECT_EQ(t.Text8, "13");
    t.Text8 = "2,5";
    puerto.espera_mensaje(" No se ha especificado un fichero de salida ");
    c.Command3_Click();
    EXPECT_EQ(t.Text8, "2");
}

TEST_F(Controlador, CalculateNeedsPeriodsBeforeAFileName) {
    datos_validos("");
    puerto.espera_mensaje(" No se han definido Bombeos ");
    EXPECT_EQ(c.Command3_Click(), Resultado::Rechazado);
}

TEST_F(Controlador, CalculateRunsAndShowsResults) {
    anadir("1000", "10");
    anadir("500", "30");
    const std::string informe = carpeta / "informe.txt";
    datos_validos(informe);
    puerto.espera(PuertoGuion::Resultados {informe});
    EXPECT_EQ(c.Command3_Click(), Resultado::Hecho);
    EXPECT_EQ(leer_bytes(informe),
        leer_bytes(std::string(FLUXEN_TEST_DATA) + "/informe_ejemplo_basico.txt"));
    EXPECT_EQ(c.textos().Text2, "0,1");
    EXPECT_EQ(c.ultimo_run().pasos.size(), 4u);
    EXPECT_EQ(datos->num_tiempos, 4);
}

TEST_F(Controlador, OverwriteQuestion) {
    anadir("1000", "10");
    anadir("500", "30");
    const std::string informe = carpeta / ".informe oculto.txt"; // hidden files count too
    escribir_bytes(informe, "keep me");
    datos_validos(informe);
    const std::string pregunta
        = "Se dispone a sobreescribir el fichero " + informe + " . Esta seguro?";

    puerto.espera(PuertoGuion::Pregunta {pregunta, false});
    EXPECT_EQ(c.Command3_Click(), Resultado::Cancelado);
    EXPECT_EQ(leer_bytes(informe), "keep me");

    puerto.espera(PuertoGuion::Pregunta {pregunta, true}).espera(PuertoGuion::Resultados {informe});
    EXPECT_EQ(c.Command3_Click(), Resultado::Hecho);
    EXPECT_NE(leer_bytes(informe), "keep me");
}

TEST_F(Controlador, ReportThatCannotBeOpened) {
    anadir("1000", "10");
    for (const std::string& nombre : {carpeta / "no/existe.txt", carpeta.ruta().string()}) {
        datos_validos(nombre);
        puerto.espera_mensaje(" Se ha producido un error al abrir el fichero: " + nombre);
        EXPECT_EQ(c.Command3_Click(), Resultado::ErrorFichero);
    }
}

TEST_F(Controlador, ReportWriteErrorIsTold) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "/dev/full is not available here";
    anadir("1000", "10");
    datos_validos("/dev/full");
    puerto.espera_mensaje(" Se ha producido un error al escribir el fichero: /dev/full")
        .espera(PuertoGuion::Resultados {"/dev/full"});
    EXPECT_EQ(c.Command3_Click(), Resultado::ErrorFichero);
    EXPECT_EQ(c.ultimo_run().pasos.size(), 4u);
}

TEST_F(Controlador, ResultsFileChooser) {
    c.textos().Text5 = "typed by hand.txt";
    puerto.espera(PuertoGuion::Guardar {""});
    c.Command1_Click();
    EXPECT_EQ(c.textos().Text5, "typed by hand.txt");
    puerto.espera(PuertoGuion::Guardar {"/home/u/informe.txt"});
    c.Command1_Click();
    EXPECT_EQ(c.textos().Text5, "/home/u/informe.txt");
}

// --- Project file -------------------------------------------------------------------------

TEST_F(Controlador, SaveAndLoadRoundTrip) {
    auto& t = c.textos();
    t.Text1 = "500";
    t.Text2 = "0.2"; // saved as typed
    t.Text3 = "100";
    t.Text4 = "365";
    t.Text8 = "50";
    t.Text5 = "C:\\estudio\\resultado.txt";
    anadir("1000", "100");
    anadir("2.5", "200.5");
    const std::string proyecto = carpeta / "p.ini";
    puerto.espera(PuertoGuion::Guardar {proyecto});
    EXPECT_EQ(c.menu_guardar_Click(), Resultado::Hecho);
    const std::string bytes = leer_bytes(proyecto);
    EXPECT_NE(bytes.find("\r\nCoeficiente=0.2\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nBombeo2valor=2,5\r\nBombeo2instante=200,5\r\n"), std::string::npos);

    auto otros_datos = std::make_unique<DatosSimulacion>();
    PuertoGuion otro_puerto;
    ControladorEntrada otro(*otros_datos, otro_puerto);
    otro.Form_Load();
    otro_puerto.espera(PuertoGuion::Abrir {proyecto});
    EXPECT_EQ(otro.menu_cargar_Click(), Resultado::Hecho);
    EXPECT_EQ(otro.textos().Text2, "0.2");
    EXPECT_EQ(otro.textos().Text5, "C:\\estudio\\resultado.txt");
    EXPECT_EQ(otro.textos().Text6, "2,5");
    EXPECT_EQ(otro.textos().Text7, "200,5");
    EXPECT_EQ(otro_puerto.lista, puerto.lista);
    // The list and the chart are rebuilt once, after the last period, and show what adding the
    // periods one by one shows.
    EXPECT_EQ(otro_puerto.grafico, puerto.grafico);
    EXPECT_EQ(otro_puerto.refrescos_lista, 2); // the window's load, then the project's

    // Loading again adds the periods once more.
    otro_puerto.espera(PuertoGuion::Abrir {proyecto});
    otro.menu_cargar_Click();
    EXPECT_EQ(otros_datos->num_bombeos, 4);
}

TEST_F(Controlador, CancelledDialogsDoNothing) {
    puerto.espera(PuertoGuion::Guardar {""}).espera(PuertoGuion::Abrir {""});
    EXPECT_EQ(c.menu_guardar_Click(), Resultado::Cancelado);
    EXPECT_EQ(c.menu_cargar_Click(), Resultado::Cancelado);
    EXPECT_EQ(c.textos().Text4, "50");
}

struct CasoCarga {
    const char* nombre;
    const char* contenido;
    std::vector<std::string> mensajes;
    int bombeos;
};

class ProjectLoad : public Controlador, public testing::WithParamInterface<CasoCarga> { };

TEST_P(ProjectLoad, MessagesAndPeriods) {
    const CasoCarga& k = GetParam();
    const std::string fichero = carpeta / "p.ini";
    escribir_bytes(fichero, k.contenido);
    puerto.espera(PuertoGuion::Abrir {fichero});
    for (const auto& m : k.mensajes)
        puerto.espera_mensaje(m);
    c.menu_cargar_Click();
    EXPECT_EQ(datos->num_bombeos, k.bombeos);
}

INSTANTIATE_TEST_SUITE_P(Controlador, ProjectLoad,
    testing::Values(CasoCarga {"lower case type", "[Cabecera]\r\nTipo=fluxen\r\n",
                        {"No es un fichero de Proyecto Fluxen"}, 0},
        CasoCarga {
            "no header", "[Datos]\r\nTiempo=40\r\n", {"No es un fichero de Proyecto Fluxen"}, 0},
        CasoCarga {"three announced, two stored",
            "[Cabecera]\nTipo=FLUXEN\n[Datos]\nTiempo=40\nBombeos=3\nBombeo1valor="
            "1\nBombeo1instante=1\n"
            "Bombeo2valor=2\nBombeo2instante=2\n",
            {"Valores no válidos"}, 2},
        CasoCarga {"period beyond the study time",
            "[Cabecera]\nTipo=FLUXEN\n[Datos]\nTiempo=10\nBombeos=2\nBombeo1valor="
            "1\nBombeo1instante=20\n"
            "Bombeo2valor=2\nBombeo2instante=5\n",
            {"Valor fuera del Tiempo de estudio"}, 1},
        CasoCarga {"empty study time",
            "[Cabecera]\nTipo=FLUXEN\n[Datos]\nBombeos=2\nBombeo1valor=1\nBombeo1instante=2\n"
            "Bombeo2valor=2\nBombeo2instante=5\n",
            {"No se ha definido el tiempo de estudio", "No se ha definido el tiempo de estudio"},
            0},
        CasoCarga {"no count", "[Cabecera]\nTipo=FLUXEN\n[Datos]\nTiempo=10\n",
            {"El número de bombeos del fichero no es válido"}, 0},
        CasoCarga {"count not a number",
            "[Cabecera]\nTipo=FLUXEN\n[Datos]\nTiempo=10\nBombeos=dos\n",
            {"El número de bombeos del fichero no es válido"}, 0},
        CasoCarga {"count beyond 16 bits",
            "[Cabecera]\nTipo=FLUXEN\n[Datos]\nTiempo=10\nBombeos=40000\n",
            {"El número de bombeos del fichero no es válido"}, 0},
        CasoCarga {"count 0", "[Cabecera]\nTipo=FLUXEN\n[Datos]\nTiempo=10\nBombeos=0\n", {}, 0}));

TEST_F(Controlador, LoadFillsTheBoxesWholeAndWithoutChecks) {
    const std::string largo(300, 'a');
    const std::string fichero = carpeta / "p.ini";
    escribir_bytes(fichero,
        "[Cabecera]\r\nTipo=FLUXEN\r\n[Datos]\r\nTransmisividad=abc\r\nTiempo=5\r\nFichero=" + largo
            + "\r\nBombeos=0\r\n");
    c.textos().Text2 = "was here";
    puerto.espera(PuertoGuion::Abrir {fichero});
    c.menu_cargar_Click();
    EXPECT_EQ(c.textos().Text1, "abc");
    EXPECT_EQ(c.textos().Text2, ""); // a missing key empties its box
    EXPECT_EQ(c.textos().Text4, "5");
    EXPECT_EQ(c.textos().Text5, largo);
}

TEST_F(Controlador, LoadStopsAtTheCapacityWithOneMessage) {
    std::string contenido = "[Cabecera]\nTipo=FLUXEN\n[Datos]\nTiempo=100\nBombeos=600\n";
    for (int i = 1; i <= 600; ++i)
        contenido += "Bombeo" + std::to_string(i) + "valor=1\nBombeo" + std::to_string(i)
            + "instante=2\n";
    const std::string fichero = carpeta / "p.ini";
    escribir_bytes(fichero, contenido);
    anadir("5", "5");
    puerto.espera(PuertoGuion::Abrir {fichero})
        .espera_mensaje("No se pueden añadir más de 500 bombeos");
    c.menu_cargar_Click();
    EXPECT_EQ(datos->num_bombeos, 500);
}

TEST_F(Controlador, FailedSaveIsToldAndTheOldFileStays) {
    const std::string dentro_de_fichero = carpeta / "p.ini/otro.ini";
    escribir_bytes(carpeta / "p.ini", "old");
    puerto.espera(PuertoGuion::Guardar {dentro_de_fichero})
        .espera_mensaje(" Se ha producido un error al guardar el fichero: " + dentro_de_fichero);
    EXPECT_EQ(c.menu_guardar_Click(), Resultado::ErrorFichero);
    EXPECT_EQ(leer_bytes(carpeta / "p.ini"), "old");
}
