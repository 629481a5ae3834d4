// fluxen-cli from the outside: exit status, messages on stderr, the report and the CSV.

#include "ayuda_pruebas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sys/wait.h>

using namespace fluxen::pruebas;

namespace {

struct Salida {
    int estado = -1;
    std::string out;
    std::string err;
};

class Cli : public testing::Test {
protected:
    // Runs fluxen-cli with the arguments (each quoted for the shell that std::system uses).
    Salida correr(const std::vector<std::string>& args) {
        std::string orden = std::string("'") + FLUXEN_CLI + "'";
        for (const auto& a : args)
            orden += " '" + a + "'";
        orden += " >'" + (carpeta / "out") + "' 2>'" + (carpeta / "err") + "'";
        const int r = std::system(orden.c_str());
        Salida s;
        s.estado = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
        s.out = leer_bytes(carpeta / "out");
        s.err = leer_bytes(carpeta / "err");
        return s;
    }
    std::string proyecto(const std::string& datos) {
        const std::string f = carpeta / "p.ini";
        escribir_bytes(f, "[Cabecera]\r\nTipo=FLUXEN\r\n[Datos]\r\n" + datos);
        return f;
    }

    CarpetaTemporal carpeta;
    const std::string ejemplo = std::string(FLUXEN_EXAMPLES) + "/ejemplo_basico.ini";
    const std::string informe_esperado
        = leer_bytes(std::string(FLUXEN_TEST_DATA) + "/informe_ejemplo_basico.txt");
};

} // namespace

TEST_F(Cli, RunsTheExampleProject) {
    const std::string informe = carpeta / "x.txt";
    const Salida s = correr({"run", ejemplo, "--report", informe});
    EXPECT_EQ(s.estado, 0) << s.err;
    EXPECT_EQ(s.err, "");
    EXPECT_EQ(leer_bytes(informe), informe_esperado);
    EXPECT_EQ(s.out,
        "Pasos calculados: 4 / 4\n"
        "Volumen bombeado total (m^3): 20000,0000\n"
        "Volumen detraído total (m^3): 17746,3653\n"
        "Relación final detraído - bombeado: 0,887318\n");
}

TEST_F(Cli, ExistingReportNeedsForce) {
    const std::string informe = carpeta / "x.txt";
    escribir_bytes(informe, "old report");
    Salida s = correr({"run", ejemplo, "--report", informe});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.err, "Se dispone a sobreescribir el fichero " + informe + " . Esta seguro?\n");
    EXPECT_EQ(leer_bytes(informe), "old report");

    s = correr({"run", ejemplo, "--force", "--report", informe});
    EXPECT_EQ(s.estado, 0) << s.err;
    EXPECT_EQ(leer_bytes(informe), informe_esperado);
}

TEST_F(Cli, CsvHoldsEveryStepExactly) {
    const std::string csv = carpeta / "x.csv";
    const Salida s = correr({"run", ejemplo, "--report", carpeta / "x.txt", "--csv", csv});
    ASSERT_EQ(s.estado, 0) << s.err;
    const std::string t = leer_bytes(csv);
    EXPECT_EQ(t.substr(0, t.find("\r\n")),
        "step,t_start,t_end,pumped,depleted,depleted_cumulative,ratio");
    EXPECT_NE(t.find("\r\n1,0,10,10000,6902.090804515908,6902.090804515908,0.6902090804515908\r\n"),
        std::string::npos);
    EXPECT_NE(t.find("\r\n4,30,40,0,"), std::string::npos);
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 5);
}

TEST_F(Cli, ReportNameFromTheProject) {
    const std::string informe = carpeta / "desde proyecto.txt";
    const std::string p
        = proyecto("Transmisividad=1000\r\nCoeficiente=0.1\r\nDistancia=100\r\nTiempo=40\r\n"
                   "Numero=4\r\nFichero="
            + informe
            + "\r\nBombeos=2\r\nBombeo1valor=1000\r\nBombeo1instante=10\r\nBombeo2valor=500\r\n"
              "Bombeo2instante=30\r\n");
    const Salida s = correr({"run", p});
    EXPECT_EQ(s.estado, 0) << s.err;
    EXPECT_EQ(leer_bytes(informe), informe_esperado);
}

// A period that the add operation refuses is told on stderr and skipped; the run goes on.
TEST_F(Cli, RefusedPeriodIsSkipped) {
    const std::string p
        = proyecto("Transmisividad=1000\r\nCoeficiente=0,1\r\nDistancia=100\r\nTiempo=40\r\n"
                   "Numero=4\r\nBombeos=3\r\nBombeo1valor=1000\r\nBombeo1instante=10\r\n"
                   "Bombeo2valor=7\r\nBombeo2instante=90\r\n"
                   "Bombeo3valor=500\r\nBombeo3instante=30\r\n");
    const Salida s = correr({"run", p, "--report", carpeta / "x.txt"});
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.err, "Valor fuera del Tiempo de estudio\n");
    EXPECT_EQ(leer_bytes(carpeta / "x.txt"), informe_esperado);
}

struct CasoCli {
    const char* nombre;
    const char* datos; // nullptr: the project file does not exist
    int estado;
    const char* error;
};

class CliRechazado : public Cli, public testing::WithParamInterface<CasoCli> { };

TEST_P(CliRechazado, ExitStatusAndMessage) {
    const CasoCli& k = GetParam();
    const std::string p = k.datos ? proyecto(k.datos) : carpeta / "missing.ini";
    const std::string informe = carpeta / "x.txt";
    const Salida s = correr({"run", p, "--report", informe});
    EXPECT_EQ(s.estado, k.estado);
    EXPECT_EQ(s.err, std::string(k.error) + (k.datos ? "" : p) + "\n");
    EXPECT_EQ(s.out, "");
}

INSTANTIATE_TEST_SUITE_P(Cli, CliRechazado,
    testing::Values(CasoCli {"missing", nullptr, 3, "No se puede leer el fichero: "},
        CasoCli {"bad count", "Tiempo=40\r\nBombeos=x\r\n", 1,
            "El número de bombeos del fichero no es válido"}));

// How the command line passes on the messages: the schedule editor's while the project loads,
// then the calculate command's, each on its own line of stderr. Every message's text is checked
// once, with the rule that gives it, in test_controlador.cpp. Each case changes a few keys of a
// project that runs.
namespace {

struct CasoMensaje {
    const char* nombre;
    std::vector<std::pair<std::string, std::string>> cambios; // key, new value
    int estado;
    const char* error; // the whole of stderr
    bool informe_creado = false;
    bool con_informe = true; // --report given
};

void PrintTo(const CasoMensaje& k, std::ostream* os) {
    *os << k.nombre;
}

class CliMensaje : public Cli, public testing::WithParamInterface<CasoMensaje> { };

} // namespace

TEST_P(CliMensaje, ExactTextAndExitStatus) {
    const CasoMensaje& k = GetParam();
    std::vector<std::pair<std::string, std::string>> claves {{"Transmisividad", "1000"},
        {"Coeficiente", "0,1"}, {"Distancia", "100"}, {"Tiempo", "40"}, {"Numero", "4"},
        {"Fichero", ""}, {"Bombeos", "1"}, {"Bombeo1valor", "1000"}, {"Bombeo1instante", "10"}};
    for (const auto& [clave, valor] : k.cambios) {
        auto it = std::find_if(
            claves.begin(), claves.end(), [&](const auto& c) { return c.first == clave; });
        ASSERT_NE(it, claves.end()) << clave;
        it->second = valor;
    }
    std::string datos;
    for (const auto& [clave, valor] : claves)
        datos += clave + "=" + valor + "\r\n";
    const std::string informe = carpeta / "x.txt";
    std::vector<std::string> args {"run", proyecto(datos)};
    if (k.con_informe)
        args.insert(args.end(), {"--report", informe});
    const Salida s = correr(args);
    EXPECT_EQ(s.estado, k.estado);
    EXPECT_EQ(s.err, k.error);
    EXPECT_EQ(std::filesystem::exists(informe), k.informe_creado);
}

INSTANTIATE_TEST_SUITE_P(Cli, CliMensaje,
    testing::Values(CasoMensaje {"StudyTimeNegative", {{"Tiempo", "-1"}}, 1,
                        "El Valor de Tiempo de Estudio es un valor no válido\n"
                        " El Tiempo de Estudio no es un valor válido\n"},
        CasoMensaje {
            "NoReportFile", {}, 1, " No se ha especificado un fichero de salida \n", false, false},
        CasoMensaje {"Overflow", {{"Transmisividad", "1e-300"}, {"Distancia", "1e300"}}, 1,
            "El cálculo se ha detenido por un desbordamiento numérico en el paso 1\n", true}),
    [](const testing::TestParamInfo<CasoMensaje>& i) { return std::string(i.param.nombre); });

TEST_F(Cli, NotAProject) {
    const std::string f = carpeta / "nota.txt";
    escribir_bytes(f, "hello");
    const Salida s = correr({"run", f});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.err, "No es un fichero de Proyecto Fluxen\n");
}

TEST_F(Cli, ReportThatCannotBeWritten) {
    const std::string informe = carpeta / "no/such/folder.txt";
    Salida s = correr({"run", ejemplo, "--report", informe});
    EXPECT_EQ(s.estado, 3);
    EXPECT_EQ(s.err, " Se ha producido un error al abrir el fichero: " + informe + "\n");

    if (std::filesystem::exists("/dev/full")) {
        s = correr({"run", ejemplo, "--force", "--report", "/dev/full"});
        EXPECT_EQ(s.estado, 3);
        EXPECT_EQ(s.err, " Se ha producido un error al escribir el fichero: /dev/full\n");
    }
}

TEST_F(Cli, Usage) {
    for (const auto& args : std::vector<std::vector<std::string>> {{}, {"walk"}, {"run"},
             {"run", ejemplo, "--report"}, {"run", ejemplo, "--bogus"}, {"run", "a", "b"}}) {
        const Salida s = correr(args);
        EXPECT_EQ(s.estado, 2) << testing::PrintToString(args);
        EXPECT_NE(s.err.find("Usage: fluxen-cli run PROJECT"), std::string::npos);
    }
    Salida s = correr({"--help"});
    EXPECT_EQ(s.estado, 0);
    EXPECT_NE(s.out.find("Usage: fluxen-cli run PROJECT"), std::string::npos);
    s = correr({"--version"});
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.out.rfind("fluxen-cli ", 0), 0u);
}
