// The main window's rules through the controller, with every message checked word for word:
// the schedule editor, the study-time check, the calculate command and the project file. The
// add-period rule and the calculate command's checks have their table in test_comprobar.cpp;
// here one refusal of each shows that the controller tells it and keeps the corrected boxes.

#include "ayuda_pruebas.h"
#include "core/ventana/controlador.h"
#include "core/ventana/inicio_dialogos.h"
#include "core/ventana/recientes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include <sys/stat.h>

using namespace fluxen;
using namespace fluxen::pruebas;

namespace {

class Controlador : public testing::Test {
protected:
    void SetUp() override { c.iniciar(); }

    // Types a period into caudal/instante and presses "Añadir Bombeo".
    Desenlace anadir(const std::string& caudal, const std::string& instante) {
        c.cajas().caudal = caudal;
        c.cajas().instante = instante;
        return c.anadir_periodo();
    }
    // Fills the boxes of a run that passes every check.
    void datos_validos(const std::string& informe) {
        auto& t = c.cajas();
        t.transmisividad = "1000";
        t.coeficiente = "0.1";
        t.distancia = "100";
        t.tiempo_estudio = "40";
        t.num_tiempos = "4";
        t.fichero_informe = informe;
    }

    PuertoGuion puerto;
    ControladorPrincipal c {puerto};
    CarpetaTemporal carpeta;
};

} // namespace

TEST_F(Controlador, IniciarDaLosValoresPorDefecto) {
    const auto& t = c.cajas();
    EXPECT_EQ(t.tiempo_estudio, "50");
    for (const std::string* caja : {&t.transmisividad, &t.coeficiente, &t.distancia,
             &t.fichero_informe, &t.caudal, &t.instante, &t.num_tiempos})
        EXPECT_EQ(*caja, "");
    EXPECT_EQ(c.programa().size(), 0u);
    EXPECT_TRUE(puerto.lista.empty());
    // Rate 0 from 0 to the study time: the corners of one step.
    ASSERT_EQ(puerto.grafico.filas.size(), 2u);
    EXPECT_EQ(puerto.grafico.filas[0], (FilaGrafico {0.0, 0.0}));
    EXPECT_EQ(puerto.grafico.filas[1], (FilaGrafico {50.0, 0.0}));
}

TEST_F(Controlador, AddSortsAndLists) {
    EXPECT_EQ(anadir("100", "30"), Desenlace::Hecho);
    EXPECT_EQ(anadir("50", "10"), Desenlace::Hecho);
    EXPECT_EQ(puerto.lista,
        (std::vector<std::string> {
            "Bombeo 1 : 50,00 m^3/dia  Instante Final 10,00",
            "Bombeo 2 : 100,00 m^3/dia  Instante Final 30,00",
        }));
    EXPECT_EQ(anadir("0.5", "45.25"), Desenlace::Hecho);
    EXPECT_EQ(anadir("0", "50"), Desenlace::Hecho); // rate 0 and end at the study time
    EXPECT_EQ(puerto.lista[2], "Bombeo 3 : ,50 m^3/dia  Instante Final 45,25");
    EXPECT_EQ(puerto.lista[3], "Bombeo 4 : ,00 m^3/dia  Instante Final 50,00");
    EXPECT_EQ(c.cajas().caudal, "0"); // boxes keep what was typed
    EXPECT_EQ(c.cajas().instante, "50");
    EXPECT_EQ(puerto.grafico.filas.size(), 8u); // two corners for each of the four steps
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

TEST_F(Controlador, DecimalPointsAreReplacedEvenWhenRefused) {
    c.cajas().tiempo_estudio = "";
    puerto.espera_mensaje("No se ha definido el tiempo de estudio");
    anadir("2.5", "1.5");
    EXPECT_EQ(c.cajas().caudal, "2,5");
    EXPECT_EQ(c.cajas().instante, "1,5");
    EXPECT_EQ(c.cajas().tiempo_estudio, "");
}

// A study time that came with a decimal point (a project saved before the box was left) is
// read as a decimal, so the project's periods are not all refused; the box keeps its text.
TEST_F(Controlador, StudyTimeWithDecimalPointIsRead) {
    c.cajas().tiempo_estudio = "40.5";
    EXPECT_EQ(anadir("10", "40,5"), Desenlace::Hecho);
    EXPECT_EQ(c.cajas().tiempo_estudio, "40.5");
}

TEST_F(Controlador, FiveHundredPeriodsAtMost) {
    for (int i = 1; i <= 500; ++i)
        ASSERT_EQ(anadir("1", "1"), Desenlace::Hecho);
    puerto.espera_mensaje("No se pueden añadir más de 500 bombeos");
    EXPECT_EQ(anadir("1", "1"), Desenlace::Rechazado);
    EXPECT_EQ(c.programa().size(), 500u);
    EXPECT_EQ(puerto.lista.size(), 500u);
}

TEST_F(Controlador, Delete) {
    anadir("100", "10");
    anadir("200", "20");
    anadir("300", "30");
    const int refrescos = puerto.refrescos_grafico;
    c.borrar_periodo(-1); // nothing selected: nothing at all happens
    EXPECT_EQ(c.programa().size(), 3u);
    EXPECT_EQ(puerto.refrescos_grafico, refrescos);

    c.borrar_periodo(1);
    EXPECT_EQ(puerto.lista,
        (std::vector<std::string> {
            "Bombeo 1 : 100,00 m^3/dia  Instante Final 10,00",
            "Bombeo 2 : 300,00 m^3/dia  Instante Final 30,00",
        }));
    c.borrar_periodo(1); // the last one
    EXPECT_EQ(
        puerto.lista, std::vector<std::string> {"Bombeo 1 : 100,00 m^3/dia  Instante Final 10,00"});
    c.borrar_periodo(0); // the only one: back to the empty-schedule chart
    EXPECT_TRUE(puerto.lista.empty());
    EXPECT_EQ(c.programa().size(), 0u);
    ASSERT_EQ(puerto.grafico.filas.size(), 2u);
    EXPECT_EQ(puerto.grafico.filas[0], (FilaGrafico {0.0, 0.0}));
}

struct CasoTiempo {
    double fin_programa; // 0: empty schedule
    const char* antes;
    const char* despues;
};

class ComprobarTiempoEstudio : public Controlador,
                               public testing::WithParamInterface<CasoTiempo> { };

TEST_P(ComprobarTiempoEstudio, LeavesAUsableStudyTimeAndRedraws) {
    const CasoTiempo& k = GetParam();
    if (k.fin_programa > 0) {
        anadir("100", "5");
        c.cajas().instante = "";
        anadir("100", std::to_string(k.fin_programa)); // "22.500000" → 22,5
    }
    c.cajas().tiempo_estudio = k.antes;
    const int refrescos = puerto.refrescos_grafico;
    c.comprobar_tiempo_estudio();
    EXPECT_EQ(c.cajas().tiempo_estudio, k.despues);
    EXPECT_EQ(puerto.refrescos_grafico, refrescos + 1);
}

INSTANTIATE_TEST_SUITE_P(Controlador, ComprobarTiempoEstudio,
    testing::Values(CasoTiempo {0, "", "50"}, CasoTiempo {0, "abc", "50"},
        CasoTiempo {0, "0", "50"}, CasoTiempo {0, "-3", "50"}, CasoTiempo {0, "12.5", "12,5"},
        CasoTiempo {0, "7", "7"}, CasoTiempo {30, "", "30"}, CasoTiempo {30, "abc", "30"},
        CasoTiempo {30, "20", "30"}, CasoTiempo {30, "30", "30"}, CasoTiempo {30, "45.5", "45,5"},
        CasoTiempo {22.5, "10", "22,5"}));

TEST_F(Controlador, StudyTimeCheckRedrawsForTheNewTime) {
    anadir("100", "4");
    c.cajas().tiempo_estudio = "10";
    c.comprobar_tiempo_estudio();
    ASSERT_EQ(puerto.grafico.filas.size(), 4u); // 100 from 0 to 4, then 0 up to 10
    EXPECT_EQ(puerto.grafico.filas.back(), (FilaGrafico {10.0, 0.0}));
}

// --- Calculate command --------------------------------------------------------------------

TEST_F(Controlador, CalculateCorrectsTheBoxesEvenWhenRefused) {
    anadir("1000", "10");
    auto& t = c.cajas();
    t.transmisividad = "3.25";
    t.coeficiente = "0.1";
    t.distancia = "1.000.000";
    t.tiempo_estudio = "40";
    t.num_tiempos = "12.6";
    puerto.espera_mensaje(" La Distancia del Pozo al Río no es un valor numérico");
    c.calcular();
    EXPECT_EQ(t.transmisividad, "3,25");
    EXPECT_EQ(t.distancia, "1,000,000");
    EXPECT_EQ(t.num_tiempos, "12,6"); // not yet reached the count step

    t.distancia = "100";
    puerto.espera_mensaje(" No se ha especificado un fichero de salida ");
    c.calcular();
    EXPECT_EQ(t.num_tiempos, "13");
    t.num_tiempos = "2,5";
    puerto.espera_mensaje(" No se ha especificado un fichero de salida ");
    c.calcular();
    EXPECT_EQ(t.num_tiempos, "2");
}

TEST_F(Controlador, CalculateNeedsPeriodsBeforeAFileName) {
    datos_validos("");
    puerto.espera_mensaje(" No se han definido Bombeos ");
    EXPECT_EQ(c.calcular(), Desenlace::Rechazado);
}

TEST_F(Controlador, CalculateRunsAndShowsResults) {
    anadir("1000", "10");
    anadir("500", "30");
    const std::string informe = carpeta / "informe.txt";
    datos_validos(informe);
    puerto.espera(PuertoGuion::Resultados {informe});
    EXPECT_EQ(c.calcular(), Desenlace::Hecho);
    EXPECT_EQ(leer_bytes(informe),
        leer_bytes(std::string(FLUXEN_TEST_DATA) + "/informe_ejemplo_basico.txt"));
    EXPECT_EQ(c.cajas().coeficiente, "0,1");
    EXPECT_EQ(puerto.resultado.pasos.size(), 4u);
    EXPECT_EQ(puerto.estudio.num_tiempos, 4);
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
    EXPECT_EQ(c.calcular(), Desenlace::Cancelado);
    EXPECT_EQ(leer_bytes(informe), "keep me");

    puerto.espera(PuertoGuion::Pregunta {pregunta, true}).espera(PuertoGuion::Resultados {informe});
    EXPECT_EQ(c.calcular(), Desenlace::Hecho);
    EXPECT_NE(leer_bytes(informe), "keep me");
}

// Names that cannot take a report whole are refused before the run: a missing folder, a
// folder, a device that is not /dev/null, a pipe (whose open would wait for a reader) and a
// name with a NUL byte (which would name two files at once).
TEST_F(Controlador, ReportThatCannotBeOpened) {
    anadir("1000", "10");
    const std::string tuberia = carpeta / "tuberia";
    ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
    for (const std::string& nombre : {carpeta / "no/existe.txt", carpeta.ruta().string(),
             std::string("/dev/full"), tuberia, carpeta / std::string("a\0b.txt", 8)}) {
        datos_validos(nombre);
        puerto.espera_mensaje(" Se ha producido un error al abrir el fichero: " + nombre);
        EXPECT_EQ(c.calcular(), Desenlace::ErrorFichero);
    }
    EXPECT_EQ(entradas(carpeta.ruta()), std::set<std::string> {"tuberia"});
}

TEST_F(Controlador, ReportIntoDevNullIsThrownAway) {
    anadir("1000", "10");
    datos_validos("/dev/null");
    puerto.espera(PuertoGuion::Resultados {"/dev/null"});
    EXPECT_EQ(c.calcular(), Desenlace::Hecho);
}

// A write that fails part-way (here a file-size limit; a full disk behaves the same) leaves
// the older report as it was and nothing beside it; the user is told and no results are shown.
TEST_F(Controlador, ReportWriteErrorKeepsTheOlderReport) {
    anadir("1000", "10");
    const std::string informe = carpeta / "informe.txt";
    escribir_bytes(informe, "older report");
    datos_validos(informe);
    puerto
        .espera(PuertoGuion::Pregunta {
            "Se dispone a sobreescribir el fichero " + informe + " . Esta seguro?", true})
        .espera_mensaje(" Se ha producido un error al escribir el fichero: " + informe);
    {
        const LimiteTamano limite(600);
        EXPECT_EQ(c.calcular(), Desenlace::ErrorFichero);
    }
    EXPECT_EQ(leer_bytes(informe), "older report");
    EXPECT_EQ(entradas(carpeta.ruta()), std::set<std::string> {"informe.txt"});
}

// A run that overflows is told with the step that failed and writes nothing.
TEST_F(Controlador, OverflowIsToldAndWritesNothing) {
    anadir("1000", "10");
    const std::string informe = carpeta / "informe.txt";
    escribir_bytes(informe, "older report");
    datos_validos(informe);
    c.cajas().transmisividad = "1e-300";
    c.cajas().distancia = "1e300";
    puerto
        .espera(PuertoGuion::Pregunta {
            "Se dispone a sobreescribir el fichero " + informe + " . Esta seguro?", true})
        .espera_mensaje("El cálculo se ha detenido por un desbordamiento numérico en el paso 1");
    EXPECT_EQ(c.calcular(), Desenlace::Rechazado);
    EXPECT_EQ(leer_bytes(informe), "older report");
    EXPECT_EQ(entradas(carpeta.ruta()), std::set<std::string> {"informe.txt"});
}

// An uncertainty realization that overflows is told with its number, its parameters and the
// step, and nothing is written: here every d of the range overflows d·S·d.
TEST_F(Controlador, OverflowingRealizationIsToldAndWritesNothing) {
    anadir("1000", "10");
    const std::string informe = carpeta / "informe.txt";
    datos_validos(informe);
    c.cajas().incertidumbre.realizaciones = "10";
    c.cajas().incertidumbre.distancia = {"1e200", "1e201"};
    puerto.espera_mensaje(
        "El cálculo de la realización 1 (Transmisividad = 1000, Coeficiente de Almacenamiento = "
        "0,1, Distancia del Pozo al Río = 4,1965388770695275E+200) se ha detenido por un "
        "desbordamiento numérico en el paso 1");
    EXPECT_EQ(c.calcular(), Desenlace::Rechazado);
    EXPECT_TRUE(entradas(carpeta.ruta()).empty());
}

// The report never replaces the project it was loaded from or saved to, under any spelling.
TEST_F(Controlador, ReportIsNeverTheProjectFile) {
    const std::string proyecto = carpeta / "p.ini";
    const std::string bytes = leer_bytes(std::string(FLUXEN_EXAMPLES) + "/ejemplo_basico.ini");
    escribir_bytes(proyecto, bytes);
    std::filesystem::create_symlink("p.ini", carpeta / "enlace.ini");
    puerto.espera(PuertoGuion::Abrir {proyecto});
    ASSERT_EQ(c.cargar_proyecto(), Desenlace::Hecho);
    for (const std::string& nombre : {proyecto, carpeta / "./p.ini",
             carpeta / "../" + carpeta.ruta().filename().string() + "/p.ini",
             carpeta / "enlace.ini"}) {
        c.cajas().fichero_informe = nombre;
        puerto.espera_mensaje("No se puede escribir sobre el fichero del proyecto: " + nombre);
        EXPECT_EQ(c.calcular(), Desenlace::Rechazado);
    }
    EXPECT_EQ(leer_bytes(proyecto), bytes);

    const std::string guardado = carpeta / "guardado.ini";
    puerto.espera(PuertoGuion::Guardar {guardado});
    ASSERT_EQ(c.guardar_proyecto(), Desenlace::Hecho);
    c.cajas().fichero_informe = guardado;
    puerto.espera_mensaje("No se puede escribir sobre el fichero del proyecto: " + guardado);
    EXPECT_EQ(c.calcular(), Desenlace::Rechazado);
}

TEST_F(Controlador, ResultsFileChooser) {
    c.cajas().fichero_informe = "typed by hand.txt";
    puerto.espera(PuertoGuion::Guardar {""});
    c.elegir_fichero_informe();
    EXPECT_EQ(c.cajas().fichero_informe, "typed by hand.txt");
    puerto.espera(PuertoGuion::Guardar {"/home/u/informe.txt"});
    c.elegir_fichero_informe();
    EXPECT_EQ(c.cajas().fichero_informe, "/home/u/informe.txt");
}

// --- Project file -------------------------------------------------------------------------

TEST_F(Controlador, SaveAndLoadRoundTrip) {
    auto& t = c.cajas();
    t.transmisividad = "500";
    t.coeficiente = "0.2"; // saved as typed
    t.distancia = "100";
    t.tiempo_estudio = "365";
    t.num_tiempos = "50";
    t.fichero_informe = "C:\\estudio\\resultado.txt";
    anadir("1000", "100");
    anadir("2.5", "200.5");
    const std::string proyecto = carpeta / "p.ini";
    puerto.espera(PuertoGuion::Guardar {proyecto});
    EXPECT_EQ(c.guardar_proyecto(), Desenlace::Hecho);
    const std::string bytes = leer_bytes(proyecto);
    EXPECT_NE(bytes.find("\r\nCoeficiente=0.2\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nBombeo2valor=2,5\r\nBombeo2instante=200,5\r\n"), std::string::npos);

    PuertoGuion otro_puerto;
    ControladorPrincipal otro(otro_puerto);
    otro.iniciar();
    otro.cajas().caudal = "7"; // typed for a period not yet added
    otro_puerto.espera(PuertoGuion::Abrir {proyecto});
    EXPECT_EQ(otro.cargar_proyecto(), Desenlace::Hecho);
    EXPECT_EQ(otro.cajas().coeficiente, "0.2");
    EXPECT_EQ(otro.cajas().fichero_informe, "C:\\estudio\\resultado.txt");
    EXPECT_EQ(otro.programa()[1], (Periodo {2.5, 200.5}));
    // The project's periods do not pass through the period boxes: what was typed there stays.
    EXPECT_EQ(otro.cajas().caudal, "7");
    EXPECT_EQ(otro.cajas().instante, "");
    EXPECT_EQ(otro_puerto.lista, puerto.lista);
    // The list and the chart are rebuilt once, after the last period, and show what adding the
    // periods one by one shows.
    EXPECT_EQ(otro_puerto.grafico, puerto.grafico);
    EXPECT_EQ(otro_puerto.refrescos_lista, 2); // the window's load, then the project's

    // Loading again adds the periods once more.
    otro_puerto.espera(PuertoGuion::Abrir {proyecto});
    otro.cargar_proyecto();
    EXPECT_EQ(otro.programa().size(), 4u);
}

TEST_F(Controlador, CancelledDialogsDoNothing) {
    puerto.espera(PuertoGuion::Guardar {""}).espera(PuertoGuion::Abrir {""});
    EXPECT_EQ(c.guardar_proyecto(), Desenlace::Cancelado);
    EXPECT_EQ(c.cargar_proyecto(), Desenlace::Cancelado);
    EXPECT_EQ(c.cajas().tiempo_estudio, "50");
}

struct CasoCarga {
    const char* nombre;
    const char* contenido;
    std::vector<std::string> mensajes;
    std::size_t periodos;
};

class CargaProyecto : public Controlador, public testing::WithParamInterface<CasoCarga> { };

TEST_P(CargaProyecto, MessagesAndPeriods) {
    const CasoCarga& k = GetParam();
    const std::string fichero = carpeta / "p.ini";
    escribir_bytes(fichero, k.contenido);
    puerto.espera(PuertoGuion::Abrir {fichero});
    for (const auto& m : k.mensajes)
        puerto.espera_mensaje(m);
    c.cargar_proyecto();
    EXPECT_EQ(c.programa().size(), k.periodos);
}

INSTANTIATE_TEST_SUITE_P(Controlador, CargaProyecto,
    testing::Values(CasoCarga {"lower case type", "[Cabecera]\r\nTipo=fluxen\r\n",
                        {"No es un fichero de Proyecto Fluxen"}, 0u},
        CasoCarga {
            "no header", "[Datos]\r\nTiempo=40\r\n", {"No es un fichero de Proyecto Fluxen"}, 0u},
        CasoCarga {"three announced, two stored",
            "[Cabecera]\nTipo=FLUXEN\n[Datos]\nTiempo=40\nBombeos=3\nBombeo1valor="
            "1\nBombeo1instante=1\n"
            "Bombeo2valor=2\nBombeo2instante=2\n",
            {"Valores no válidos"}, 2u},
        CasoCarga {"period beyond the study time",
            "[Cabecera]\nTipo=FLUXEN\n[Datos]\nTiempo=10\nBombeos=2\nBombeo1valor="
            "1\nBombeo1instante=20\n"
            "Bombeo2valor=2\nBombeo2instante=5\n",
            {"Valor fuera del Tiempo de estudio"}, 1u},
        CasoCarga {"empty study time",
            "[Cabecera]\nTipo=FLUXEN\n[Datos]\nBombeos=2\nBombeo1valor=1\nBombeo1instante=2\n"
            "Bombeo2valor=2\nBombeo2instante=5\n",
            {"No se ha definido el tiempo de estudio", "No se ha definido el tiempo de estudio"},
            0u},
        CasoCarga {"no count", "[Cabecera]\nTipo=FLUXEN\n[Datos]\nTiempo=10\n",
            {"El número de bombeos del fichero no es válido"}, 0u},
        CasoCarga {"count not a number",
            "[Cabecera]\nTipo=FLUXEN\n[Datos]\nTiempo=10\nBombeos=dos\n",
            {"El número de bombeos del fichero no es válido"}, 0u},
        CasoCarga {"count beyond 16 bits",
            "[Cabecera]\nTipo=FLUXEN\n[Datos]\nTiempo=10\nBombeos=40000\n",
            {"El número de bombeos del fichero no es válido"}, 0u},
        CasoCarga {"count 0", "[Cabecera]\nTipo=FLUXEN\n[Datos]\nTiempo=10\nBombeos=0\n", {}, 0u}));

// A project past the bounds of an input file is told by name and changes nothing: the file
// is not read whole, and not taken for the window's project.
TEST_F(Controlador, LoadOfAProjectPastTheBoundsChangesNothing) {
    anadir("5", "5");
    const std::string fichero = carpeta / "p.ini";
    escribir_bytes(fichero,
        "[Cabecera]\r\nTipo=FLUXEN\r\n[Datos]\r\nTiempo=40\r\nX=" + std::string(1 << 20, 'x')
            + "\r\nBombeos=0\r\n");
    puerto.espera(PuertoGuion::Cambios {RespuestaCambios::NoGuardar})
        .espera(PuertoGuion::Abrir {fichero})
        .espera_mensaje("El fichero tiene una línea demasiado larga (más de 1 MiB): " + fichero);
    EXPECT_EQ(c.cargar_proyecto(), Desenlace::Rechazado);
    EXPECT_EQ(c.programa().size(), 1u);
    EXPECT_EQ(puerto.titulo, "Fluxen*");
    EXPECT_TRUE(puerto.recientes.empty());
}

TEST_F(Controlador, LoadFillsTheBoxesWholeAndWithoutChecks) {
    const std::string largo(300, 'a');
    const std::string fichero = carpeta / "p.ini";
    escribir_bytes(fichero,
        "[Cabecera]\r\nTipo=FLUXEN\r\n[Datos]\r\nTransmisividad=abc\r\nTiempo=5\r\nFichero=" + largo
            + "\r\nBombeos=0\r\n");
    c.cajas().coeficiente = "was here"; // an unsaved change, not kept
    puerto.espera(PuertoGuion::Cambios {RespuestaCambios::NoGuardar})
        .espera(PuertoGuion::Abrir {fichero});
    c.cargar_proyecto();
    EXPECT_EQ(c.cajas().transmisividad, "abc");
    EXPECT_EQ(c.cajas().coeficiente, ""); // a missing key empties its box
    EXPECT_EQ(c.cajas().tiempo_estudio, "5");
    EXPECT_EQ(c.cajas().fichero_informe, largo);
}

TEST_F(Controlador, LoadStopsAtTheCapacityWithOneMessage) {
    std::string contenido = "[Cabecera]\nTipo=FLUXEN\n[Datos]\nTiempo=100\nBombeos=600\n";
    for (int i = 1; i <= 600; ++i)
        contenido += "Bombeo" + std::to_string(i) + "valor=1\nBombeo" + std::to_string(i)
            + "instante=2\n";
    const std::string fichero = carpeta / "p.ini";
    escribir_bytes(fichero, contenido);
    anadir("5", "5");
    puerto.espera(PuertoGuion::Cambios {RespuestaCambios::NoGuardar})
        .espera(PuertoGuion::Abrir {fichero})
        .espera_mensaje("No se pueden añadir más de 500 bombeos");
    c.cargar_proyecto();
    EXPECT_EQ(c.programa().size(), 500u);
}

TEST_F(Controlador, FailedSaveIsToldAndTheOldFileStays) {
    const std::string dentro_de_fichero = carpeta / "p.ini/otro.ini";
    escribir_bytes(carpeta / "p.ini", "old");
    puerto.espera(PuertoGuion::Guardar {dentro_de_fichero})
        .espera_mensaje(" Se ha producido un error al guardar el fichero: " + dentro_de_fichero);
    EXPECT_EQ(c.guardar_proyecto(), Desenlace::ErrorFichero);
    EXPECT_EQ(leer_bytes(carpeta / "p.ini"), "old");
}

// Something other than a file standing at the project's name (a folder, a pipe, /dev/null
// through a link) is refused with the open message before anything is asked; a name whose
// folder is missing is not asked about either, and the save says it failed.
TEST_F(Controlador, SaveIntoWhatIsNotAFileAsksNothing) {
    std::filesystem::create_directory(carpeta / "carpeta.ini");
    ASSERT_EQ(::mkfifo((carpeta / "tuberia.ini").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", carpeta / "nulo.ini");
    anadir("100", "10");
    const std::string abrir = " Se ha producido un error al abrir el fichero: ";
    const std::string guardar = " Se ha producido un error al guardar el fichero: ";
    for (const auto& [nombre, mensaje] : {std::pair {carpeta / "carpeta.ini", abrir},
             std::pair {carpeta / "tuberia", abrir}, std::pair {carpeta / "nulo.ini", abrir},
             std::pair {carpeta / "no-existe/p.ini", guardar}}) {
        const std::string ruta = con_extension_proyecto(nombre);
        puerto.espera(PuertoGuion::Guardar {nombre}).espera_mensaje(mensaje + ruta);
        EXPECT_EQ(c.guardar_proyecto(), Desenlace::ErrorFichero);
    }
    EXPECT_EQ(puerto.titulo, "Fluxen*");
    EXPECT_EQ(entradas(carpeta.ruta()),
        (std::set<std::string> {"carpeta.ini", "nulo.ini", "tuberia.ini"}));
    EXPECT_TRUE(std::filesystem::is_empty(carpeta / "carpeta.ini"));
}

// "Importar Bombeos…": the file's periods replace the list, after a question when it has
// periods. How the rows are read is tested in test_importar_bombeos.cpp.
TEST_F(Controlador, ImportReplacesTheScheduleAfterAsking) {
    const std::string csv = carpeta / "bombeos.csv";
    escribir_bytes(csv, "Bombeo;Instante\r\n1000;10\r\n500,5;30\r\n0;40\r\n");

    // An empty list takes the file without a question.
    puerto.espera(PuertoGuion::AbrirBombeos {csv});
    EXPECT_EQ(c.importar_bombeos(), Desenlace::Hecho);
    const std::vector<std::string> del_fichero {
        "Bombeo 1 : 1000,00 m^3/dia  Instante Final 10,00",
        "Bombeo 2 : 500,50 m^3/dia  Instante Final 30,00",
        "Bombeo 3 : ,00 m^3/dia  Instante Final 40,00",
    };
    EXPECT_EQ(puerto.lista, del_fichero);
    EXPECT_EQ(c.programa().size(), 3u);
    EXPECT_EQ(puerto.titulo, "Fluxen*"); // an imported schedule is in no project yet
    EXPECT_EQ(puerto.grafico.filas,
        (std::vector<FilaGrafico> {
            {0, 1000}, {10, 1000}, {10, 500.5}, {30, 500.5}, {30, 0}, {40, 0}, {40, 0}, {50, 0}}));

    // A list with periods: Cancelar keeps it, Sustituir replaces it.
    c.borrar_periodo(0);
    const int refrescos = puerto.refrescos_lista;
    const std::string pregunta = "¿Sustituir los bombeos de la lista (2) por los del fichero "
                                 "(3), o añadir los del fichero al final de la lista?";
    puerto.espera(PuertoGuion::AbrirBombeos {csv})
        .espera(PuertoGuion::Importar {pregunta, RespuestaImportar::Cancelar});
    EXPECT_EQ(c.importar_bombeos(), Desenlace::Cancelado);
    EXPECT_EQ(c.programa().size(), 2u);
    EXPECT_EQ(puerto.refrescos_lista, refrescos);
    puerto.espera(PuertoGuion::AbrirBombeos {csv})
        .espera(PuertoGuion::Importar {pregunta, RespuestaImportar::Sustituir});
    EXPECT_EQ(c.importar_bombeos(), Desenlace::Hecho);
    EXPECT_EQ(puerto.lista, del_fichero);
}

// Añadir puts the file's periods after the list's; the first may not end before the list's
// last, and the list is left as it was when the file is refused.
TEST_F(Controlador, ImportAppendsAfterTheList) {
    anadir("5", "5");
    const std::string csv = carpeta / "bombeos.csv";
    escribir_bytes(csv, "1000;10\r\n500;30\r\n");
    const std::string pregunta = "¿Sustituir los bombeos de la lista (1) por los del fichero "
                                 "(2), o añadir los del fichero al final de la lista?";
    puerto.espera(PuertoGuion::AbrirBombeos {csv})
        .espera(PuertoGuion::Importar {pregunta, RespuestaImportar::Anadir});
    EXPECT_EQ(c.importar_bombeos(), Desenlace::Hecho);
    const std::vector<std::string> tres {"Bombeo 1 : 5,00 m^3/dia  Instante Final 5,00",
        "Bombeo 2 : 1000,00 m^3/dia  Instante Final 10,00",
        "Bombeo 3 : 500,00 m^3/dia  Instante Final 30,00"};
    EXPECT_EQ(puerto.lista, tres);
    EXPECT_EQ(puerto.titulo, "Fluxen*");

    puerto.espera(PuertoGuion::AbrirBombeos {csv})
        .espera(PuertoGuion::Importar {"¿Sustituir los bombeos de la lista (3) por los del "
                                       "fichero (2), o añadir los del fichero al final de la "
                                       "lista?",
            RespuestaImportar::Anadir})
        .espera_mensaje("Línea 1: el instante final es anterior al del último bombeo de la "
                        "lista: los bombeos del fichero se añaden al final, en orden de "
                        "instante final");
    EXPECT_EQ(c.importar_bombeos(), Desenlace::Rechazado);
    EXPECT_EQ(puerto.lista, tres);
}

// Rows that end after the study time in its box: the user is asked to extend it to their end,
// which goes into the box; No changes nothing. The question comes after the one about the
// list, and the extended time is the end of what the list then holds.
TEST_F(Controlador, ImportPastTheStudyTimeOffersToExtendIt) {
    const std::string csv = carpeta / "bombeos.csv";
    escribir_bytes(csv, "1000;10\r\n500;80,5\r\n");
    c.cajas().tiempo_estudio = "50";
    const std::string pregunta = "Los bombeos del fichero llegan hasta el día 80,5, después del "
                                 "tiempo de estudio (50 días). ¿Ampliar el tiempo de estudio a "
                                 "80,5 días?";
    puerto.espera(PuertoGuion::AbrirBombeos {csv}).espera(PuertoGuion::Pregunta {pregunta, false});
    EXPECT_EQ(c.importar_bombeos(), Desenlace::Cancelado);
    EXPECT_TRUE(c.programa().empty());
    EXPECT_EQ(c.cajas().tiempo_estudio, "50");

    puerto.espera(PuertoGuion::AbrirBombeos {csv}).espera(PuertoGuion::Pregunta {pregunta, true});
    EXPECT_EQ(c.importar_bombeos(), Desenlace::Hecho);
    EXPECT_EQ(c.programa().size(), 2u);
    EXPECT_EQ(c.cajas().tiempo_estudio, "80,5");
    EXPECT_EQ(puerto.grafico.filas.back().x, 80.5); // the chart spans the new study time

    // Within the study time now: no question.
    puerto.espera(PuertoGuion::AbrirBombeos {csv})
        .espera(PuertoGuion::Importar {"¿Sustituir los bombeos de la lista (2) por los del "
                                       "fichero (2), o añadir los del fichero al final de la "
                                       "lista?",
            RespuestaImportar::Sustituir});
    EXPECT_EQ(c.importar_bombeos(), Desenlace::Hecho);
    EXPECT_EQ(c.cajas().tiempo_estudio, "80,5");
}

// A cancelled dialog, a file that cannot be read and a file with a bad row change nothing,
// and ask nothing; a study time that is not a number > 0 refuses the file.
TEST_F(Controlador, ImportThatChangesNothing) {
    anadir("5", "5");
    const std::string csv = carpeta / "bombeos.csv";
    escribir_bytes(csv, "1000;10\r\n-500;30\r\n");
    const std::string carpeta_csv = carpeta / "carpeta.csv";
    std::filesystem::create_directory(carpeta_csv);
    const std::string bien = carpeta / "bien.csv";
    escribir_bytes(bien, "1000;10\r\n");
    const struct {
        std::string fichero;
        std::vector<std::string> mensajes;
        Desenlace resultado;
    } casos[] = {
        {"", {}, Desenlace::Cancelado},
        {carpeta / "falta.csv",
            {" Se ha producido un error al abrir el fichero: " + carpeta / "falta.csv"},
            Desenlace::ErrorFichero},
        {carpeta_csv, {" Se ha producido un error al abrir el fichero: " + carpeta_csv},
            Desenlace::ErrorFichero},
        {csv, {"Línea 2: el bombeo (1.ª columna) es negativo: un bombeo es 0 o mayor"},
            Desenlace::Rechazado},
        {bien, {"El Valor de Tiempo de Estudio es un valor no válido"}, Desenlace::Rechazado},
        // Past the bounds of an input file: not read whole, refused with its name.
        {carpeta / "larga.csv",
            {"El fichero tiene una línea demasiado larga (más de 1 MiB): " + carpeta / "larga.csv"},
            Desenlace::Rechazado},
        {carpeta / "grande.csv",
            {"El fichero es demasiado grande (más de 64 MiB): " + carpeta / "grande.csv"},
            Desenlace::Rechazado},
    };
    escribir_bytes(carpeta / "larga.csv", "1;1\r\n" + std::string((1 << 20) + 1, ' ') + "\r\n");
    escribir_bytes(carpeta / "grande.csv", "1;1\r\n");
    std::filesystem::resize_file(carpeta / "grande.csv", (64 << 20) + 1);
    for (const auto& k : casos) {
        SCOPED_TRACE(k.fichero);
        c.cajas().tiempo_estudio = k.fichero == bien ? "0" : "20";
        puerto.espera(PuertoGuion::AbrirBombeos {k.fichero});
        for (const std::string& m : k.mensajes)
            puerto.espera_mensaje(m);
        EXPECT_EQ(c.importar_bombeos(), k.resultado);
        EXPECT_EQ(puerto.lista,
            (std::vector<std::string> {"Bombeo 1 : 5,00 m^3/dia  Instante Final 5,00"}));
    }
}

// --- Unsaved changes, the window's title, the project's name ------------------------------

// What counts as a change is a difference from the project last loaded or saved (or from a
// fresh window): typing a text back as it was leaves none, and the period boxes are not saved.
TEST_F(Controlador, TitleNamesTheProjectAndMarksUnsavedChanges) {
    EXPECT_EQ(puerto.titulo, "Fluxen");
    EXPECT_FALSE(c.hay_cambios());
    c.cajas().caudal = "7";
    c.comprobar_cambios();
    EXPECT_EQ(puerto.titulo, "Fluxen");
    anadir("100", "10");
    EXPECT_EQ(puerto.titulo, "Fluxen*");

    const std::string proyecto = carpeta / "riego.ini";
    puerto.espera(PuertoGuion::Guardar {proyecto});
    ASSERT_EQ(c.guardar_proyecto(), Desenlace::Hecho);
    EXPECT_EQ(puerto.titulo, "riego.ini — Fluxen");
    c.cajas().coeficiente = "0,2";
    c.comprobar_cambios();
    EXPECT_EQ(puerto.titulo, "riego.ini* — Fluxen");
    c.cajas().coeficiente = "";
    c.comprobar_cambios();
    EXPECT_EQ(puerto.titulo, "riego.ini — Fluxen");
    c.borrar_periodo(0);
    EXPECT_EQ(puerto.titulo, "riego.ini* — Fluxen");

    // A fresh window forgets the project.
    c.iniciar();
    EXPECT_EQ(puerto.titulo, "Fluxen");
}

struct CasoExtension {
    const char* elegido;
    const char* guardado;
};

class ExtensionProyecto : public Controlador, public testing::WithParamInterface<CasoExtension> { };

TEST_P(ExtensionProyecto, SaveAddsTheExtensionWhenMissing) {
    const CasoExtension& k = GetParam();
    puerto.espera(PuertoGuion::Guardar {carpeta / k.elegido});
    EXPECT_EQ(c.guardar_proyecto(), Desenlace::Hecho);
    EXPECT_EQ(puerto.dialogos_proyecto, 1); // the dialog that lists projects
    EXPECT_EQ(entradas(carpeta.ruta()), std::set<std::string> {k.guardado});
    EXPECT_EQ(con_extension_proyecto(k.elegido), k.guardado);
}

INSTANTIATE_TEST_SUITE_P(Controlador, ExtensionProyecto,
    testing::Values(CasoExtension {"riego", "riego.ini"}, CasoExtension {"riego.ini", "riego.ini"},
        CasoExtension {"RIEGO.INI", "RIEGO.INI"}, CasoExtension {"riego.txt", "riego.txt.ini"},
        CasoExtension {"riego 2.5", "riego 2.5.ini"}, CasoExtension {".ini", ".ini.ini"}));

TEST_F(Controlador, SaveAsksBeforeReplacingAProject) {
    const std::string proyecto = carpeta / "p.ini";
    escribir_bytes(proyecto, "older");
    anadir("100", "10");
    const std::string pregunta
        = "Se dispone a sobreescribir el fichero " + proyecto + " . Esta seguro?";
    // The name is chosen without its extension: the question names the file replaced.
    puerto.espera(PuertoGuion::Guardar {carpeta / "p"})
        .espera(PuertoGuion::Pregunta {pregunta, false});
    EXPECT_EQ(c.guardar_proyecto(), Desenlace::Cancelado);
    EXPECT_EQ(leer_bytes(proyecto), "older");
    EXPECT_EQ(puerto.titulo, "Fluxen*");

    puerto.espera(PuertoGuion::Guardar {proyecto}).espera(PuertoGuion::Pregunta {pregunta, true});
    EXPECT_EQ(c.guardar_proyecto(), Desenlace::Hecho);
    EXPECT_NE(leer_bytes(proyecto).find("Bombeo1valor=100"), std::string::npos);
}

struct CasoCierre {
    const char* nombre;
    bool con_proyecto; ///< a project was saved before the change
    std::optional<RespuestaCambios> respuesta; ///< none: nothing changed, nothing asked
    std::optional<std::string> dialogo; ///< the save dialog's answer, when it opens
    bool cierra;
    bool guardado; ///< the change reached a file
};

class Cierre : public Controlador, public testing::WithParamInterface<CasoCierre> { };

TEST_P(Cierre, AsksAboutUnsavedChanges) {
    const CasoCierre& k = GetParam();
    const std::string proyecto = carpeta / "p.ini";
    if (k.con_proyecto) {
        puerto.espera(PuertoGuion::Guardar {proyecto});
        ASSERT_EQ(c.guardar_proyecto(), Desenlace::Hecho);
    }
    if (k.respuesta) {
        c.cajas().transmisividad = "1234";
        c.comprobar_cambios();
        puerto.espera(PuertoGuion::Cambios {*k.respuesta});
    }
    if (k.dialogo)
        puerto.espera(PuertoGuion::Guardar {
            k.dialogo->empty() ? "" : carpeta.ruta().string() + k.dialogo->substr(9)});
    EXPECT_EQ(c.confirmar_cierre(), k.cierra);
    EXPECT_EQ(leer_bytes(proyecto).find("Transmisividad=1234") != std::string::npos, k.guardado);
    EXPECT_EQ(c.hay_cambios(), k.respuesta && !k.guardado);
}

INSTANTIATE_TEST_SUITE_P(Controlador, Cierre,
    testing::Values(CasoCierre {"nothing changed", true, std::nullopt, std::nullopt, true, false},
        CasoCierre {"no guardar", true, RespuestaCambios::NoGuardar, std::nullopt, true, false},
        CasoCierre {"cancelar", true, RespuestaCambios::Cancelar, std::nullopt, false, false},
        // With a project, "Guardar" saves into it; without, it asks for a name first.
        CasoCierre {
            "guardar into the project", true, RespuestaCambios::Guardar, std::nullopt, true, true},
        CasoCierre {"guardar, named", false, RespuestaCambios::Guardar, std::string("{carpeta}/p"),
            true, true},
        CasoCierre {"guardar, dialog cancelled", false, RespuestaCambios::Guardar, std::string(""),
            false, false}),
    [](const auto& caso) {
        std::string n = caso.param.nombre;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// Loading another project over unsaved changes asks first; "Cancelar" loads nothing.
TEST_F(Controlador, LoadAsksAboutUnsavedChanges) {
    const std::string proyecto = carpeta / "p.ini";
    escribir_bytes(proyecto, leer_bytes(std::string(FLUXEN_EXAMPLES) + "/ejemplo_basico.ini"));
    anadir("100", "10");
    puerto.espera(PuertoGuion::Cambios {RespuestaCambios::Cancelar});
    EXPECT_EQ(c.cargar_proyecto(), Desenlace::Cancelado);
    EXPECT_EQ(c.programa().size(), 1u);
    puerto.espera(PuertoGuion::Cambios {RespuestaCambios::Cancelar});
    EXPECT_EQ(c.abrir_proyecto(proyecto), Desenlace::Cancelado);
    EXPECT_EQ(c.programa().size(), 1u);

    // Loaded over a schedule, the periods of both are in no file: still changes.
    puerto.espera(PuertoGuion::Cambios {RespuestaCambios::NoGuardar});
    EXPECT_EQ(c.abrir_proyecto(proyecto), Desenlace::Hecho);
    EXPECT_GT(c.programa().size(), 1u);
    EXPECT_EQ(puerto.titulo, "p.ini* — Fluxen");

    // Into a fresh window, the project as loaded has none.
    c.iniciar();
    EXPECT_EQ(c.abrir_proyecto(proyecto), Desenlace::Hecho);
    EXPECT_EQ(puerto.titulo, "p.ini — Fluxen");
    EXPECT_FALSE(c.hay_cambios());
}

// A basin project opens in a map window beside the study, however it is named, without the
// question about unsaved changes when nothing asked it, and joins the recent projects once
// opened; one the map refused leaves them as they were.
TEST_F(Controlador, ABasinProjectOpensInAMapWindow) {
    const std::string cuenca = std::string(FLUXEN_EXAMPLES) + "/cuenca/cuenca.ini";
    anadir("100", "10");
    const std::string titulo = puerto.titulo;
    EXPECT_EQ(c.abrir_proyecto(cuenca), Desenlace::Hecho);
    EXPECT_EQ(c.abrir_arrastrado(cuenca), Desenlace::Hecho);
    puerto.espera(PuertoGuion::Abrir {cuenca});
    EXPECT_EQ(c.abrir_cuenca(), Desenlace::Hecho);
    // The open dialog of the study asks first, as it does for any project.
    puerto.espera(PuertoGuion::Cambios {RespuestaCambios::NoGuardar});
    puerto.espera(PuertoGuion::Abrir {cuenca});
    EXPECT_EQ(c.cargar_proyecto(), Desenlace::Hecho);
    EXPECT_EQ(puerto.cuencas, (std::vector<std::string>(4, cuenca)));
    EXPECT_EQ(c.programa().size(), 1u);
    EXPECT_EQ(puerto.titulo, titulo);
    EXPECT_EQ(puerto.recientes, std::vector<std::string> {cuenca});

    puerto.abre_cuencas = false;
    const std::string otra = carpeta / "otra.ini";
    escribir_bytes(otra, leer_bytes(cuenca));
    EXPECT_EQ(c.abrir_proyecto(otra), Desenlace::Rechazado);
    EXPECT_EQ(puerto.recientes, std::vector<std::string> {cuenca});
    puerto.espera(PuertoGuion::Abrir {""});
    EXPECT_EQ(c.abrir_cuenca(), Desenlace::Cancelado);
    EXPECT_EQ(puerto.cuencas.size(), 5u);
}

// --- Recent projects ----------------------------------------------------------------------

TEST(Recientes, MostRecentFirstWithoutRepeatsAtMostEight) {
    using V = std::vector<std::string>;
    EXPECT_EQ(con_reciente({}, "a"), V {"a"});
    EXPECT_EQ(con_reciente({"a", "b", "c"}, "c"), (V {"c", "a", "b"}));
    EXPECT_EQ(con_reciente({"a", "b", "c"}, "a"), (V {"a", "b", "c"}));
    EXPECT_EQ(con_reciente({"1", "2", "3", "4", "5", "6", "7", "8"}, "9"),
        (V {"9", "1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(con_reciente({"1", "2", "3", "4", "5", "6", "7", "8"}, "5"),
        (V {"5", "1", "2", "3", "4", "6", "7", "8"}));
    EXPECT_EQ(sin_reciente({"a", "b", "c"}, "b"), (V {"a", "c"}));
    EXPECT_EQ(sin_reciente({"a"}, "z"), V {"a"});
}

TEST_F(Controlador, RecentProjectsFollowLoadsAndSaves) {
    using V = std::vector<std::string>;
    // What an earlier session kept, with a repeat, an empty entry and more than eight.
    c.poner_recientes({"/a.ini", "/b.ini", "/a.ini", "", "/c.ini", "/d.ini", "/e.ini", "/f.ini",
        "/g.ini", "/h.ini", "/i.ini"});
    EXPECT_EQ(c.recientes(),
        (V {"/a.ini", "/b.ini", "/c.ini", "/d.ini", "/e.ini", "/f.ini", "/g.ini", "/h.ini"}));

    const std::string guardado = carpeta / "guardado.ini";
    puerto.espera(PuertoGuion::Guardar {guardado});
    ASSERT_EQ(c.guardar_proyecto(), Desenlace::Hecho);
    EXPECT_EQ(puerto.recientes.front(), guardado);
    EXPECT_EQ(puerto.recientes.size(), 8u);

    const std::string cargado = carpeta / "ejemplo.ini";
    escribir_bytes(cargado, leer_bytes(std::string(FLUXEN_EXAMPLES) + "/ejemplo_basico.ini"));
    puerto.espera(PuertoGuion::Abrir {cargado});
    ASSERT_EQ(c.cargar_proyecto(), Desenlace::Hecho);
    EXPECT_EQ(puerto.recientes[0], cargado);
    EXPECT_EQ(puerto.recientes[1], guardado);

    // A file that is not a project does not join the list.
    const std::string otro = carpeta / "otro.ini";
    escribir_bytes(otro, "[Datos]\n");
    c.iniciar();
    puerto.espera_mensaje("No es un fichero de Proyecto Fluxen");
    EXPECT_EQ(c.abrir_proyecto(otro), Desenlace::Rechazado);
    EXPECT_EQ(puerto.recientes[0], cargado);

    // One that has gone is told, and leaves the list; nothing is asked or loaded.
    std::filesystem::remove(guardado);
    c.cajas().transmisividad = "5"; // an unsaved change: not asked about, nothing is loaded
    puerto.espera_mensaje("No se encuentra el proyecto: " + guardado);
    EXPECT_EQ(c.abrir_proyecto(guardado), Desenlace::Rechazado);
    EXPECT_EQ(std::count(puerto.recientes.begin(), puerto.recientes.end(), guardado), 0);
    EXPECT_EQ(puerto.recientes.size(), 7u);
}

// A file dropped on the window: a CSV (by its name, in any case) is a schedule to import, with
// the import's question; anything else is a project to open, with the project's messages.
TEST_F(Controlador, DroppedCsvIsImportedAndAnythingElseOpened) {
    const std::string csv = carpeta / "BOMBEOS.CSV";
    escribir_bytes(csv, "1000;10\r\n500;30\r\n");
    EXPECT_EQ(c.abrir_arrastrado(csv), Desenlace::Hecho);
    EXPECT_EQ(puerto.lista,
        (std::vector<std::string> {"Bombeo 1 : 1000,00 m^3/dia  Instante Final 10,00",
            "Bombeo 2 : 500,00 m^3/dia  Instante Final 30,00"}));
    EXPECT_TRUE(puerto.recientes.empty()); // a schedule is not a project

    puerto.espera(PuertoGuion::Importar {"¿Sustituir los bombeos de la lista (2) por los del "
                                         "fichero (2), o añadir los del fichero al final de la "
                                         "lista?",
        RespuestaImportar::Cancelar});
    EXPECT_EQ(c.abrir_arrastrado(csv), Desenlace::Cancelado);

    // The same rows in a file not named ".csv" are read as a project, and refused as one.
    const std::string txt = carpeta / "bombeos.csv.txt";
    escribir_bytes(txt, "1000;10\r\n500;30\r\n");
    puerto.espera(PuertoGuion::Cambios {RespuestaCambios::NoGuardar})
        .espera_mensaje("No es un fichero de Proyecto Fluxen");
    EXPECT_EQ(c.abrir_arrastrado(txt), Desenlace::Rechazado);

    const std::string proyecto = carpeta / "p.ini";
    escribir_bytes(proyecto, leer_bytes(std::string(FLUXEN_EXAMPLES) + "/ejemplo_basico.ini"));
    c.iniciar();
    EXPECT_EQ(c.abrir_arrastrado(proyecto), Desenlace::Hecho);
    EXPECT_EQ(puerto.recientes, std::vector<std::string> {proyecto});
}

// A project named on the command line, relative to the current folder, is loaded by its full
// path, which is what the list and the report's folder get.
TEST_F(Controlador, OpenedProjectGetsItsFullPath) {
    const std::string proyecto = carpeta / "p.ini";
    escribir_bytes(proyecto, leer_bytes(std::string(FLUXEN_EXAMPLES) + "/ejemplo_basico.ini"));
    const auto antes = std::filesystem::current_path();
    std::filesystem::current_path(carpeta.ruta());
    const Desenlace r = c.abrir_proyecto("./p.ini");
    std::filesystem::current_path(antes);
    EXPECT_EQ(r, Desenlace::Hecho);
    EXPECT_EQ(puerto.recientes, std::vector<std::string> {proyecto});
}

// --- Where a report named without a folder goes -------------------------------------------

// The documents folder as the account has it.
enum class Documentos {
    Existe,
    Falta, ///< not there: it is made
    NoSePuede, ///< a file stands where it would be: the report goes to the home folder
};

struct CasoRutaInforme {
    const char* nombre;
    bool con_proyecto; ///< the project was loaded from the folder "proyecto"
    const char* ruta; ///< below the scratch folder
    Documentos documentos = Documentos::Existe;
    const char* aviso = ""; ///< told before the results, with the report's path
};

class RutaInforme : public Controlador, public testing::WithParamInterface<CasoRutaInforme> { };

TEST_P(RutaInforme, BesideTheProjectOrInTheDocuments) {
    const CasoRutaInforme& k = GetParam();
    std::filesystem::create_directories(carpeta / "proyecto/sub");
    std::filesystem::create_directories(carpeta / "personal");
    puerto.documentos = carpeta / "cuenta/documentos";
    puerto.personal = carpeta / "personal";
    switch (k.documentos) {
    case Documentos::Existe:
        std::filesystem::create_directories(carpeta / "cuenta/documentos/sub");
        break;
    case Documentos::Falta:
        break;
    case Documentos::NoSePuede:
        std::filesystem::create_directories(carpeta / "cuenta");
        escribir_bytes(carpeta / "cuenta/documentos", "a file");
        break;
    }
    if (k.con_proyecto) {
        const std::string proyecto = carpeta / "proyecto/p.ini";
        escribir_bytes(proyecto, leer_bytes(std::string(FLUXEN_EXAMPLES) + "/ejemplo_basico.ini"));
        puerto.espera(PuertoGuion::Abrir {proyecto});
        ASSERT_EQ(c.cargar_proyecto(), Desenlace::Hecho);
    } else {
        anadir("1000", "10");
    }
    datos_validos(k.nombre);
    const std::string esperado = carpeta / k.ruta;
    if (*k.aviso != '\0')
        puerto.espera_mensaje(k.aviso + esperado);
    puerto.espera(PuertoGuion::Resultados {esperado});
    EXPECT_EQ(c.calcular(), Desenlace::Hecho);
    EXPECT_TRUE(std::filesystem::exists(esperado));
    EXPECT_EQ(c.cajas().fichero_informe, k.nombre); // the box keeps what was typed
    if (k.documentos == Documentos::NoSePuede) {
        EXPECT_EQ(leer_bytes(carpeta / "cuenta/documentos"), "a file");
    }

    // Once made, the documents folder is used as any other, with nothing to tell.
    if (k.documentos == Documentos::Falta) {
        puerto
            .espera(PuertoGuion::Pregunta {
                "Se dispone a sobreescribir el fichero " + esperado + " . Esta seguro?", true})
            .espera(PuertoGuion::Resultados {esperado});
        EXPECT_EQ(c.calcular(), Desenlace::Hecho);
    }
}

INSTANTIATE_TEST_SUITE_P(Controlador, RutaInforme,
    testing::Values(CasoRutaInforme {"informe.txt", false, "cuenta/documentos/informe.txt"},
        CasoRutaInforme {"sub/informe.txt", false, "cuenta/documentos/sub/informe.txt"},
        CasoRutaInforme {"informe.txt", true, "proyecto/informe.txt"},
        CasoRutaInforme {"sub/informe.txt", true, "proyecto/sub/informe.txt"},
        // A fresh account: "Se ha producido un error al abrir el fichero: …/ejemplo.txt".
        CasoRutaInforme {"ejemplo.txt", false, "cuenta/documentos/ejemplo.txt", Documentos::Falta,
            "La carpeta de documentos no existía y se ha creado; el informe se ha guardado en "},
        CasoRutaInforme {"ejemplo.txt", false, "personal/ejemplo.txt", Documentos::NoSePuede,
            "La carpeta de documentos no existe y no se puede crear; el informe se ha guardado "
            "en la carpeta personal: "},
        // With a project the documents folder is not looked at.
        CasoRutaInforme {"informe.txt", true, "proyecto/informe.txt", Documentos::Falta}));

// --- Where the file dialogs open, and the name they suggest ---------------------------------

TEST(InicioDialogos, FolderNameAndExportPath) {
    using V = std::vector<std::string>;
    const struct {
        std::string ultima;
        V recientes;
        std::string carpeta; ///< the folder the dialogs open in, with documents "/doc"
    } carpetas[] = {
        {"/ultima", {"/reciente/a.ini"}, "/ultima"}, // the last one used comes first
        {"", {"/reciente/a.ini", "/otro/b.ini"}, "/reciente"}, // then the most recent project's
        {"", {"a.ini"}, "/doc"}, // a recent name without a folder gives none
        {"", {}, "/doc"},
    };
    for (const auto& k : carpetas)
        EXPECT_EQ(carpeta_dialogos(k.ultima, k.recientes, "/doc"), k.carpeta) << k.ultima;

    const struct {
        std::string proyecto;
        std::string informe;
        std::string nombre; ///< suggested with "txt"
    } nombres[] = {
        {"/p/ejemplo basico.ini", "/q/informe.txt", "ejemplo basico.txt"}, // the project's
        {"/p/proyecto", "informe.txt", "proyecto.txt"}, // one named without an extension
        {"/p/v1.2.ini", "", "v1.2.txt"}, // only the last extension goes
        {"", "/q/informe.dat", "informe.txt"}, // without a project, the report's
        {"", "resultados", "resultados.txt"},
        {"", "", ""},
    };
    for (const auto& k : nombres)
        EXPECT_EQ(nombre_sugerido(k.proyecto, k.informe, "txt"), k.nombre) << k.proyecto;

    EXPECT_EQ(ruta_dialogo("/p", "a.ini"), "/p/a.ini");
    EXPECT_EQ(ruta_dialogo("/p", ""), "/p");
    EXPECT_EQ(ruta_dialogo("", "a.ini"), "a.ini");
    EXPECT_EQ(ruta_exportacion({"/p", "ejemplo"}, "csv"), "/p/ejemplo.csv");
    EXPECT_EQ(ruta_exportacion({"/p", ""}, "png"), "/p");
    EXPECT_EQ(carpeta_de("/p/q/a.ini"), "/p/q");
    EXPECT_EQ(carpeta_de("a.ini"), "");
}

// Every file dialog of the window opens where the user last worked: the documents folder, or
// the most recent project's folder, at first; then the folder of the project loaded or saved,
// or of the last file chosen in a dialog. The project's save dialog opens on its file, the
// report's on the report, and without them each suggests a name from the other.
TEST_F(Controlador, FileDialogsStartInTheWorkingFolder) {
    using V = std::vector<std::string>;
    puerto.documentos = "/documentos";
    puerto.espera(PuertoGuion::Abrir {""})
        .espera(PuertoGuion::AbrirBombeos {""})
        .espera(PuertoGuion::Guardar {""})
        .espera(PuertoGuion::Guardar {""});
    c.cargar_proyecto();
    c.importar_bombeos();
    c.cajas().fichero_informe = "estudio.txt";
    c.guardar_proyecto();
    c.elegir_fichero_informe();
    EXPECT_EQ(puerto.iniciales,
        (V {"/documentos", "/documentos", "/documentos/estudio.ini", "/documentos/estudio.txt"}));
    EXPECT_EQ(c.destino_exportacion(), (DestinoExportacion {"/documentos", "estudio"}));

    // An earlier session's most recent project.
    puerto.iniciales.clear();
    c.poner_recientes({"/anterior/viejo.ini"});
    c.cajas().fichero_informe.clear();
    puerto.espera(PuertoGuion::Abrir {""}).espera(PuertoGuion::Guardar {""});
    c.cargar_proyecto();
    c.elegir_fichero_informe();
    EXPECT_EQ(puerto.iniciales, (V {"/anterior", "/anterior"}));

    // A project loaded: its folder, its name.
    std::filesystem::create_directories(carpeta / "proyectos");
    const std::string proyecto = carpeta / "proyectos/ejemplo.ini";
    escribir_bytes(proyecto, leer_bytes(std::string(FLUXEN_EXAMPLES) + "/ejemplo_basico.ini"));
    puerto.espera(PuertoGuion::Abrir {proyecto});
    ASSERT_EQ(c.cargar_proyecto(), Desenlace::Hecho);
    puerto.iniciales.clear();
    puerto.espera(PuertoGuion::Abrir {""})
        .espera(PuertoGuion::AbrirBombeos {""})
        .espera(PuertoGuion::Guardar {""})
        .espera(PuertoGuion::Guardar {""});
    c.cargar_proyecto();
    c.importar_bombeos();
    c.guardar_proyecto();
    c.elegir_fichero_informe(); // the project's report, "ejemplo_basico.txt", beside it
    c.cajas().fichero_informe.clear();
    puerto.espera(PuertoGuion::Guardar {""});
    c.elegir_fichero_informe();
    c.cajas().fichero_informe = "ejemplo_basico.txt";
    const std::string carpeta_proyecto = carpeta / "proyectos";
    EXPECT_EQ(puerto.iniciales,
        (V {carpeta_proyecto, carpeta_proyecto, proyecto, carpeta / "proyectos/ejemplo_basico.txt",
            carpeta / "proyectos/ejemplo.txt"}));
    EXPECT_EQ(c.destino_exportacion(), (DestinoExportacion {carpeta_proyecto, "ejemplo"}));

    // A file chosen elsewhere moves the dialogs there; the project's save stays on its file.
    const std::string csv = carpeta / "bombeos.csv";
    escribir_bytes(csv, "1000;10\r\n");
    puerto.iniciales.clear();
    puerto.espera(PuertoGuion::AbrirBombeos {csv})
        .espera(PuertoGuion::Importar {"¿Sustituir los bombeos de la lista (2) por los del "
                                       "fichero (1), o añadir los del fichero al final de la "
                                       "lista?",
            RespuestaImportar::Cancelar})
        .espera(PuertoGuion::Abrir {""})
        .espera(PuertoGuion::Guardar {""});
    c.importar_bombeos();
    c.cargar_proyecto();
    c.guardar_proyecto();
    EXPECT_EQ(puerto.iniciales, (V {carpeta_proyecto, carpeta.ruta().string(), proyecto}));

    // So does an export of the results window; a name without a folder changes nothing.
    c.recordar_carpeta("/exportados/tabla.csv");
    c.recordar_carpeta("tabla.csv");
    EXPECT_EQ(c.destino_exportacion(), (DestinoExportacion {"/exportados", "ejemplo"}));
}
