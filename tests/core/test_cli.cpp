// fluxen-cli from the outside: exit status, messages on stderr, the report and the CSV.

#include "ayuda_pruebas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>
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
    // Runs fluxen-cli with the arguments (each quoted for the shell that std::system uses), in
    // the working folder `dentro` when one is given, after the shell command `antes`.
    Salida correr(const std::vector<std::string>& args, const std::string& dentro = {},
        const std::string& antes = {}) {
        std::string orden = antes.empty() ? std::string() : antes + " && ";
        orden += dentro.empty() ? std::string() : "cd '" + dentro + "' && ";
        orden += std::string("'") + FLUXEN_CLI + "'";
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

// An existing report or CSV is replaced only with --force; the refusal says so, and neither
// file is touched.
TEST_F(Cli, ExistingOutputsNeedForce) {
    const std::string informe = carpeta / "x.txt";
    const std::string csv = carpeta / "x.csv";
    for (const std::string& existente : {informe, csv}) {
        SCOPED_TRACE(existente);
        std::filesystem::remove(informe);
        std::filesystem::remove(csv);
        escribir_bytes(existente, "older file");
        Salida s = correr({"run", ejemplo, "--report", informe, "--csv", csv});
        EXPECT_EQ(s.estado, 1);
        EXPECT_EQ(s.err,
            "Se dispone a sobreescribir el fichero " + existente
                + " . Esta seguro?\nCon --force se sustituye el fichero.\n");
        EXPECT_EQ(s.out, "");
        EXPECT_EQ(leer_bytes(existente), "older file");
        EXPECT_EQ(entradas(carpeta.ruta()),
            (std::set<std::string> {"out", "err", existente.substr(existente.rfind('/') + 1)}));

        s = correr({"run", ejemplo, "--force", "--report", informe, "--csv", csv});
        EXPECT_EQ(s.estado, 0) << s.err;
        EXPECT_EQ(leer_bytes(informe), informe_esperado);
        EXPECT_EQ(leer_bytes(csv).substr(0, 5), "step,");
    }
}

TEST_F(Cli, CsvHoldsEveryStepExactly) {
    const std::string csv = carpeta / "x.csv";
    const Salida s = correr({"run", ejemplo, "--report", carpeta / "x.txt", "--csv", csv});
    ASSERT_EQ(s.estado, 0) << s.err;
    const std::string t = leer_bytes(csv);
    EXPECT_EQ(t.substr(0, t.find("\r\n")),
        "step,t_start,t_end,pumped,depleted,depleted_cumulative,ratio,depletion_rate");
    EXPECT_NE(t.find("\r\n1,0,10,10000,6902.090804515908,6902.090804515908,0.6902090804515908,"),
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

// The command line runs exactly what the project says or nothing: any message while the
// project loads stops it with exit 1, and an older report stays as it was.
TEST_F(Cli, AnyLoadMessageStopsTheRun) {
    const std::string cabecera = "Transmisividad=1000\r\nCoeficiente=0,1\r\nDistancia=100\r\n"
                                 "Tiempo=40\r\nNumero=4\r\n";
    std::string quinientos = "Bombeos=501\r\n";
    for (int i = 1; i <= 501; ++i)
        quinientos += "Bombeo" + std::to_string(i) + "valor=1\r\nBombeo" + std::to_string(i)
            + "instante=0,01\r\n";
    const struct {
        std::string periodos;
        std::string error;
    } casos[] = {
        {"Bombeos=2\r\nBombeo1valor=abc\r\nBombeo1instante=10\r\nBombeo2valor=500\r\n"
         "Bombeo2instante=30\r\n",
            "Valores no válidos\n"},
        {"Bombeos=2\r\nBombeo1valor=1000\r\nBombeo1instante=90\r\nBombeo2valor=500\r\n"
         "Bombeo2instante=30\r\n",
            "Valor fuera del Tiempo de estudio\n"},
        {"Bombeos=3\r\nBombeo1valor=1000\r\nBombeo1instante=10\r\nBombeo2valor=500\r\n"
         "Bombeo2instante=30\r\n",
            "Valores no válidos\n"},
        {quinientos, "No se pueden añadir más de 500 bombeos\n"},
    };
    const std::string informe = carpeta / "x.txt";
    escribir_bytes(informe, "older report");
    for (const auto& k : casos) {
        SCOPED_TRACE(k.error);
        const Salida s = correr({"run", proyecto(cabecera + k.periodos), "--force", "--report",
            informe, "--csv", carpeta / "x.csv"});
        EXPECT_EQ(s.estado, 1);
        EXPECT_EQ(s.err, k.error);
        EXPECT_EQ(s.out, "");
        EXPECT_EQ(leer_bytes(informe), "older report");
        EXPECT_FALSE(std::filesystem::exists(carpeta / "x.csv"));
    }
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
// then the calculate command's, each on its own line of stderr: one case per way out. Every
// message's text is checked once, with the rule that gives it, in test_controlador.cpp (loading)
// and test_comprobar.cpp (the calculate checks). Each case changes a few keys of a project that
// runs.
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
                        "El Valor de Tiempo de Estudio es un valor no válido\n"},
        CasoMensaje {
            "NoReportFile", {}, 1, " No se ha especificado un fichero de salida \n", false, false},
        CasoMensaje {"Overflow", {{"Transmisividad", "1e-300"}, {"Distancia", "1e300"}}, 1,
            "El cálculo se ha detenido por un desbordamiento numérico en el paso 1\n"}),
    [](const testing::TestParamInfo<CasoMensaje>& i) { return std::string(i.param.nombre); });

TEST_F(Cli, NotAProject) {
    const std::string f = carpeta / "nota.txt";
    escribir_bytes(f, "hello");
    const Salida s = correr({"run", f});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.err, "No es un fichero de Proyecto Fluxen\n");
}

// Names that cannot take an output whole are refused before the run with the open message,
// and the other output is not written: a missing folder, a folder, a device other than
// /dev/null, a pipe (whose open would wait for a reader), a NUL byte in the project's name.
TEST_F(Cli, OutputNamesThatCannotBeWritten) {
    const std::string tuberia = carpeta / "tuberia";
    ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
    const std::string informe = carpeta / "x.txt";
    const std::string csv = carpeta / "x.csv";
    escribir_bytes(informe, "older report");
    escribir_bytes(csv, "older csv");
    const std::string con_nul = std::string("a\0b.txt", 7);
    const struct {
        std::string informe;
        std::string csv;
        std::string nombre; // the name told
    } casos[] = {
        {carpeta / "no/such/folder.txt", csv, carpeta / "no/such/folder.txt"},
        {informe, carpeta / "no/such/folder.csv", carpeta / "no/such/folder.csv"},
        {carpeta.ruta().string(), csv, carpeta.ruta().string()},
        {informe, "/dev/full", "/dev/full"},
        {tuberia, csv, tuberia},
        {informe, tuberia, tuberia},
        {carpeta / con_nul, csv, carpeta / con_nul},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        // The report's name comes from the project, which can hold any byte.
        const std::string p
            = proyecto("Transmisividad=1000\r\nCoeficiente=0,1\r\nDistancia=100\r\nTiempo=40\r\n"
                       "Numero=4\r\nFichero="
                + k.informe + "\r\nBombeos=1\r\nBombeo1valor=1000\r\nBombeo1instante=10\r\n");
        const Salida s = correr({"run", p, "--force", "--csv", k.csv});
        EXPECT_EQ(s.estado, 3);
        EXPECT_EQ(s.err, " Se ha producido un error al abrir el fichero: " + k.nombre + "\n");
        EXPECT_EQ(s.out, "");
        EXPECT_EQ(leer_bytes(informe), "older report");
        EXPECT_EQ(leer_bytes(csv), "older csv");
    }
    EXPECT_EQ(entradas(carpeta.ruta()),
        (std::set<std::string> {"out", "err", "p.ini", "tuberia", "x.txt", "x.csv"}));
}

// What is thrown away costs nothing to replace: /dev/null takes both outputs without --force.
TEST_F(Cli, DevNullTakesBothOutputs) {
    const Salida s = correr({"run", ejemplo, "--report", "/dev/null", "--csv", "/dev/null"});
    EXPECT_EQ(s.estado, 0) << s.err;
    EXPECT_EQ(s.out.substr(0, s.out.find('\n')), "Pasos calculados: 4 / 4");
}

// The report, the CSV and the project are three different files, compared as files: "./",
// "..", symbolic and hard links name the same one. A clash is refused even with --force.
TEST_F(Cli, OutputsAndInputsAreDifferentFiles) {
    const std::string p = carpeta / "p.ini";
    const std::string bytes = leer_bytes(ejemplo);
    escribir_bytes(p, bytes);
    const std::string r = carpeta / "r.txt";
    escribir_bytes(r, "older report");
    std::filesystem::create_symlink("p.ini", carpeta / "enlace.ini");
    std::filesystem::create_hard_link(r, carpeta / "duro.txt");
    const std::string arriba = carpeta / ("../" + carpeta.ruta().filename().string());
    const std::string b = carpeta / "b.csv";
    escribir_bytes(b, "1000;10\r\n");
    const struct {
        std::vector<std::string> args;
        std::string error;
    } casos[] = {
        {{"--report", r, "--csv", p}, "No se puede escribir sobre el fichero del proyecto: " + p},
        {{"--report", p}, "No se puede escribir sobre el fichero del proyecto: " + p},
        {{"--report", carpeta / "enlace.ini"},
            "No se puede escribir sobre el fichero del proyecto: " + carpeta / "enlace.ini"},
        {{"--report", arriba + "/p.ini"},
            "No se puede escribir sobre el fichero del proyecto: " + arriba + "/p.ini"},
        {{"--report", r, "--csv", r}, "El informe y el CSV no pueden ser el mismo fichero: " + r},
        {{"--report", r, "--csv", carpeta / "./duro.txt"},
            "El informe y el CSV no pueden ser el mismo fichero: " + carpeta / "./duro.txt"},
        {{"--report", carpeta / "new.txt", "--csv", carpeta / "sub/../new.txt"},
            "El informe y el CSV no pueden ser el mismo fichero: " + carpeta / "sub/../new.txt"},
        {{"--schedule", b, "--report", carpeta / "new.txt", "--csv", carpeta / "sub/../b.csv"},
            "No se puede escribir sobre el fichero de bombeos: " + carpeta / "sub/../b.csv"},
    };
    std::filesystem::create_directory(carpeta / "sub");
    for (const auto& k : casos) {
        SCOPED_TRACE(k.error);
        std::vector<std::string> args {"run", p, "--force"};
        args.insert(args.end(), k.args.begin(), k.args.end());
        const Salida s = correr(args);
        EXPECT_EQ(s.estado, 1);
        EXPECT_EQ(s.err, k.error + "\n");
        EXPECT_EQ(leer_bytes(p), bytes);
        EXPECT_EQ(leer_bytes(r), "older report");
        EXPECT_EQ(leer_bytes(b), "1000;10\r\n");
        EXPECT_FALSE(std::filesystem::exists(carpeta / "new.txt"));
    }

    // The project's own "Fichero" naming the project, from the project's folder.
    std::string propio = bytes;
    propio.replace(propio.find("Fichero=ejemplo_basico.txt"), 26, "Fichero=p.ini");
    escribir_bytes(p, propio);
    const Salida s = correr({"run", "p.ini", "--force"}, carpeta.ruta().string());
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.err, "No se puede escribir sobre el fichero del proyecto: p.ini\n");
    EXPECT_EQ(leer_bytes(p), propio);
}

// Usage errors give exit 2, the reason and the usage text, and run nothing.
TEST_F(Cli, Usage) {
    const struct {
        std::vector<std::string> args;
        std::string motivo;
    } casos[] = {
        {{}, "falta la orden"},
        {{"walk"}, "orden desconocida: walk"},
        {{"run"}, "falta el PROYECTO"},
        {{"run", ""}, "el nombre del PROYECTO está vacío"},
        {{"run", ejemplo, "--report"}, "--report necesita un nombre de fichero"},
        {{"run", ejemplo, "--report", "--force"},
            "--report necesita un nombre de fichero, no una opción: --force"},
        {{"run", ejemplo, "--report", ""}, "--report tiene un nombre de fichero vacío"},
        {{"run", ejemplo, "--csv", "a.csv", "--csv", "b.csv"}, "opción repetida: --csv"},
        {{"run", ejemplo, "--report", "a.txt", "--report", "b.txt"}, "opción repetida: --report"},
        {{"run", ejemplo, "--force", "--force"}, "opción repetida: --force"},
        {{"run", ejemplo, "--schedule"}, "--schedule necesita un nombre de fichero"},
        {{"run", ejemplo, "--schedule", "a.csv", "--schedule", "b.csv"},
            "opción repetida: --schedule"},
        {{"run", ejemplo, "--bogus"}, "opción desconocida: --bogus"},
        {{"run", "a", "b"}, "sobra un proyecto: b"},
        {{"run", "--", "a", "--force"}, "sobra un proyecto: --force"},
    };
    for (const auto& k : casos) {
        const Salida s = correr(k.args, carpeta.ruta().string());
        EXPECT_EQ(s.estado, 2) << testing::PrintToString(k.args);
        EXPECT_EQ(s.err.substr(0, s.err.find('\n')), "fluxen-cli: " + k.motivo);
        EXPECT_NE(
            s.err.find("\n\nUso: fluxen-cli run PROYECTO [--report FICHERO]"), std::string::npos);
        EXPECT_EQ(s.out, "");
    }
    EXPECT_EQ(entradas(carpeta.ruta()), (std::set<std::string> {"out", "err"}));

    Salida s = correr({"--help"});
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.out.rfind("Uso: fluxen-cli run PROYECTO", 0), 0u);
    s = correr({"--version"});
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.out.rfind("fluxen-cli ", 0), 0u);
}

// "--" ends the options, so that a project whose name starts with "-" can be given.
TEST_F(Cli, DoubleDashEndsTheOptions) {
    escribir_bytes(carpeta / "-x.ini", leer_bytes(ejemplo));
    const Salida s = correr({"run", "--report", "r.txt", "--", "-x.ini"}, carpeta.ruta().string());
    EXPECT_EQ(s.estado, 0) << s.err;
    EXPECT_EQ(leer_bytes(carpeta / "r.txt"), informe_esperado);
}

// A run that overflows is refused and writes nothing: the older report and CSV keep their
// bytes, stderr names the step that failed, and the summary counts only the whole steps, with
// no infinite number.
TEST_F(Cli, OverflowWritesNothing) {
    const std::string informe = carpeta / "x.txt";
    const std::string csv = carpeta / "x.csv";
    escribir_bytes(informe, "older report");
    escribir_bytes(csv, "older csv");
    const struct {
        std::string datos;
        std::string error;
        std::string pasos;
    } casos[] = {
        {"Transmisividad=1e-310\r\nCoeficiente=1e308\r\nBombeo1valor=1000\r\n",
            "El cálculo se ha detenido por un desbordamiento numérico en el paso 1\n",
            "Pasos calculados: 0 / 4\n"},
        // The pumped volume overflows only when step 2 is added up.
        {"Transmisividad=1000\r\nCoeficiente=0,1\r\nBombeo1valor=1e307\r\n",
            "El cálculo se ha detenido por un desbordamiento numérico en el paso 2\n",
            "Pasos calculados: 1 / 4\n"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.error);
        const Salida s = correr({"run",
            proyecto(k.datos
                + "Distancia=100\r\nTiempo=40\r\nNumero=4\r\nBombeos=1\r\nBombeo1instante=40\r\n"),
            "--force", "--report", informe, "--csv", csv});
        EXPECT_EQ(s.estado, 1);
        EXPECT_EQ(s.err, k.error);
        EXPECT_EQ(s.out.substr(0, s.out.find('\n') + 1), k.pasos);
        for (const char* no_finito : {"inf", "Inf", "INF", "nan", "NaN"})
            EXPECT_EQ(s.out.find(no_finito), std::string::npos) << s.out;
        EXPECT_EQ(leer_bytes(informe), "older report");
        EXPECT_EQ(leer_bytes(csv), "older csv");
    }
}

// Out of memory: 100,000 realizations of 500 steps do not fit in 200 MB of address space. The
// run says so and exits 3, as for a file it cannot write, and the older report and bands keep
// their bytes. It ended in std::bad_alloc and SIGABRT (exit 134).
TEST_F(Cli, OutOfMemoryIsTold) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer reserves more address space than the limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)                            \
    || __has_feature(memory_sanitizer)
    GTEST_SKIP() << "a sanitizer reserves more address space than the limit";
#endif
#endif
    std::string datos = "Transmisividad=1000\r\nCoeficiente=0,1\r\nDistancia=100\r\n"
                        "Tiempo=1000\r\nNumero=500\r\nBombeos=500\r\n";
    for (int i = 1; i <= 500; ++i)
        datos += "Bombeo" + std::to_string(i) + "valor=" + std::to_string(100 + 50 * (i % 7))
            + "\r\nBombeo" + std::to_string(i) + "instante=" + std::to_string(2 * i) + "\r\n";
    datos += "[Incertidumbre]\r\nRealizaciones=100000\r\nSemilla=7\r\n"
             "Transmisividad=500;2000\r\nCoeficiente=0,05;0,2\r\nDistancia=50;150\r\n";
    const std::string p = proyecto(datos);
    const std::string informe = carpeta / "x.txt";
    const std::string bandas = carpeta / "b.csv";
    escribir_bytes(informe, "older report");
    escribir_bytes(bandas, "older bands");
    // ulimit -v counts KiB: 200,000,000 bytes.
    const Salida s = correr(
        {"run", p, "--force", "--report", informe, "--bands", bandas}, {}, "ulimit -v 195312");
    EXPECT_EQ(s.estado, 3);
    EXPECT_EQ(
        s.err, "No hay memoria suficiente para el cálculo: no se ha escrito ningún fichero\n");
    EXPECT_EQ(s.out, "");
    EXPECT_EQ(leer_bytes(informe), "older report");
    EXPECT_EQ(leer_bytes(bandas), "older bands");
    EXPECT_EQ(entradas(carpeta.ruta()),
        (std::set<std::string> {"p.ini", "x.txt", "b.csv", "out", "err"}));
}

// What was printed must reach stdout: a full device there is a failure, exit 3.
TEST_F(Cli, FullStdoutFails) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "/dev/full is not available here";
    const std::string informe = carpeta / "x.txt";
    const std::string err = carpeta / "err";
    for (const std::string& args : {std::string(" --version"), std::string(" --help"),
             " run '" + ejemplo + "' --report '" + informe + "'"}) {
        std::string orden(1, '\'');
        orden += FLUXEN_CLI;
        orden += "'" + args + " >/dev/full 2>'" + err + "'";
        const int r = std::system(orden.c_str());
        EXPECT_TRUE(WIFEXITED(r) && WEXITSTATUS(r) == 3) << args;
        EXPECT_EQ(leer_bytes(err), "No se puede escribir la salida estándar\n") << args;
    }
}

// The project's [Modelo] section chooses the model; one that does not pass its checks is
// refused with its message and nothing is written.
TEST_F(Cli, ModelFromTheProject) {
    const std::string informe = carpeta / "x.txt";
    const std::string datos = leer_bytes(ejemplo);
    escribir_bytes(
        carpeta / "hunt.ini", datos + "[Modelo]\r\nSolucion=Hunt\r\nConductancia=0,5\r\n");
    Salida s = correr({"run", carpeta / "hunt.ini", "--report", informe});
    EXPECT_EQ(s.estado, 0) << s.err;
    EXPECT_NE(leer_bytes(informe).find("Conductancia del Lecho del R\xEDo (m/d\xED"
                                       "a) : 0,5\r\n"),
        std::string::npos);

    escribir_bytes(carpeta / "mal.ini", datos + "[Modelo]\r\nSolucion=Theis\r\n");
    s = correr({"run", carpeta / "mal.ini", "--report", carpeta / "y.txt"});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.err, "La solución del modelo tiene que ser Glover o Hunt\n");
    EXPECT_FALSE(std::filesystem::exists(carpeta / "y.txt"));
}

// The leaky models run from the project's [Modelo] keys and name themselves in the report; each
// of their checks refuses the project with its message, exit 1 and nothing written.
TEST_F(Cli, LeakyModelsFromTheProject) {
    const std::string datos = leer_bytes(ejemplo);
    const struct {
        const char* claves;
        const char* linea; // in the report
    } buenos[] = {
        {"Solucion=Hantush\r\nFiltracion=200\r\n",
            "Longitud de Filtraci\xF3n del Lecho (m) : 200\r\n"},
        {"Solucion=Hunt2003\r\nConductancia=1\r\nConductividadAcuitardo=0,01\r\n"
         "EspesorAcuitardo=5\r\nPorosidadAcuitardo=0,2\r\n",
            "Porosidad Eficaz del Acuitardo : 0,2\r\n"},
        {"Solucion=WardLough\r\nConductancia=1\r\nTransmisividadSuperior=250\r\n"
         "CoeficienteSuperior=0,2\r\nGoteo=0,003\r\n",
            "Goteo entre los Acu\xED"
            "feros (1/d\xED"
            "a) : 0,003\r\n"},
    };
    for (const auto& k : buenos) {
        const std::string informe = carpeta / "x.txt";
        std::filesystem::remove(informe);
        escribir_bytes(carpeta / "p.ini", datos + "[Modelo]\r\n" + k.claves);
        const Salida s = correr({"run", carpeta / "p.ini", "--report", informe});
        EXPECT_EQ(s.estado, 0) << k.claves << s.err;
        EXPECT_NE(leer_bytes(informe).find(k.linea), std::string::npos) << k.claves;
    }
    const struct {
        const char* claves;
        const char* mensaje;
    } malos[] = {
        {"Solucion=Hantush\r\n",
            "La longitud de filtración del lecho tiene que ser un número mayor que 0\n"},
        {"Solucion=Hantush\r\nFiltracion=-200\r\n",
            "La longitud de filtración del lecho tiene que ser un número mayor que 0\n"},
        {"Solucion=Hunt2003\r\nConductancia=1\r\nConductividadAcuitardo=-0,01\r\n"
         "EspesorAcuitardo=5\r\nPorosidadAcuitardo=0,2\r\n",
            "La conductividad vertical del acuitardo tiene que ser un número mayor o igual que "
            "0\n"},
        {"Solucion=Hunt2003\r\nConductancia=1\r\nConductividadAcuitardo=0,01\r\n"
         "EspesorAcuitardo=0\r\nPorosidadAcuitardo=0,2\r\n",
            "El espesor del acuitardo tiene que ser un número mayor que 0\n"},
        {"Solucion=Hunt2003\r\nConductancia=1\r\nConductividadAcuitardo=0,01\r\n"
         "EspesorAcuitardo=5\r\nPorosidadAcuitardo=1,5\r\n",
            "La porosidad eficaz del acuitardo tiene que ser un número mayor que 0 y no mayor que "
            "1\n"},
        {"Solucion=WardLough\r\nConductancia=1\r\n",
            "La solución de Ward y Lough necesita los datos del acuífero superior: su "
            "transmisividad, su coeficiente de almacenamiento y el goteo entre los dos "
            "acuíferos\n"},
    };
    for (const auto& k : malos) {
        const std::string informe = carpeta / "y.txt";
        const std::string csv = carpeta / "y.csv";
        escribir_bytes(carpeta / "mal.ini", datos + "[Modelo]\r\n" + k.claves);
        const Salida s = correr({"run", carpeta / "mal.ini", "--report", informe, "--csv", csv});
        EXPECT_EQ(s.estado, 1) << k.claves;
        EXPECT_EQ(s.err, k.mensaje);
        EXPECT_EQ(s.out, "");
        EXPECT_FALSE(std::filesystem::exists(informe)) << k.claves;
        EXPECT_FALSE(std::filesystem::exists(csv)) << k.claves;
    }
}

// --bands writes the uncertainty bands of a project with ranges, as every output: a new file,
// or an existing one only with --force, never the report's own file. A project without ranges
// has no bands to write.
TEST_F(Cli, BandsOfAProjectWithRanges) {
    const std::string datos = leer_bytes(ejemplo);
    const std::string informe = carpeta / "x.txt";
    const std::string bandas = carpeta / "b.csv";
    Salida s = correr({"run", ejemplo, "--report", informe, "--bands", bandas});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.err,
        "El proyecto no tiene rangos de incertidumbre ([Incertidumbre]): --bands no tiene "
        "bandas que escribir\n");
    EXPECT_FALSE(std::filesystem::exists(informe));
    EXPECT_FALSE(std::filesystem::exists(bandas));

    escribir_bytes(carpeta / "r.ini",
        datos + "[Incertidumbre]\r\nRealizaciones=50\r\nTransmisividad=500;2000\r\n");
    s = correr({"run", carpeta / "r.ini", "--report", informe, "--bands", bandas});
    EXPECT_EQ(s.estado, 0) << s.err;
    const std::string csv = leer_bytes(bandas);
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
        "step,t_end,depleted_cumulative_p05,depleted_cumulative_p50,depleted_cumulative_p95,"
        "ratio_p05,ratio_p50,ratio_p95,depletion_rate_p05,depletion_rate_p50,depletion_rate_p95");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 5);
    EXPECT_NE(
        leer_bytes(informe).find("Realizaciones (hipercubo latino) : 50\r\n"), std::string::npos);

    s = correr({"run", carpeta / "r.ini", "--force", "--report", informe, "--bands", informe});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.err,
        "Las bandas no pueden escribirse en el mismo fichero que el informe o el CSV: " + informe
            + "\n");
    s = correr({"run", carpeta / "r.ini", "--report", carpeta / "y.txt", "--bands", bandas});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.err,
        "Se dispone a sobreescribir el fichero " + bandas
            + " . Esta seguro?\nCon --force se sustituye el fichero.\n");
    EXPECT_EQ(leer_bytes(bandas), csv);
}

// "Activa=No" in [Incertidumbre]: the ranges are kept but not used, whatever they hold; the run
// has no uncertainty section, and --bands is refused with its own message.
TEST_F(Cli, RangesSwitchedOff) {
    const std::string informe = carpeta / "x.txt";
    const std::string bandas = carpeta / "b.csv";
    escribir_bytes(carpeta / "r.ini",
        leer_bytes(ejemplo)
            + "[Incertidumbre]\r\nRealizaciones=0\r\nTransmisividad=2000;500\r\n"
              "Activa=No\r\n");
    Salida s = correr({"run", carpeta / "r.ini", "--report", informe, "--bands", bandas});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.err,
        "La incertidumbre del proyecto está desactivada (Activa=No, sección [Incertidumbre]): "
        "--bands no tiene bandas que escribir\n");
    EXPECT_FALSE(std::filesystem::exists(informe));
    EXPECT_FALSE(std::filesystem::exists(bandas));

    s = correr({"run", carpeta / "r.ini", "--report", informe});
    EXPECT_EQ(s.estado, 0) << s.err;
    EXPECT_EQ(leer_bytes(informe), informe_esperado);
}

// A negative rate in --schedule is told as such (the window's import says it alike).
TEST_F(Cli, ScheduleWithANegativeRate) {
    const std::string csv = carpeta / "bombeos.csv";
    escribir_bytes(csv, "1000;10\r\n-500;30\r\n");
    const Salida s = correr({"run", ejemplo, "--schedule", csv, "--report", carpeta / "x.txt"});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.err, "Línea 2: el bombeo (1.ª columna) es negativo: un bombeo es 0 o mayor\n");
    EXPECT_FALSE(std::filesystem::exists(carpeta / "x.txt"));
}

// An uncertainty study with a realization that overflows stops as a plain run does: exit 1,
// the message names the realization, its parameters and the step, and nothing is written (the
// older report and bands keep their bytes, even with --force); no summary is printed, since
// the plain run was whole.
TEST_F(Cli, BandsStopOnAnOverflowingRealization) {
    const std::string datos = leer_bytes(ejemplo);
    const std::string informe = carpeta / "x.txt";
    const std::string bandas = carpeta / "b.csv";
    escribir_bytes(informe, "older report");
    escribir_bytes(bandas, "older bands");
    const auto cambiar = [](std::string texto, const std::string& de, const std::string& a) {
        return texto.replace(texto.find(de), de.size(), a);
    };
    const std::string incertidumbre = "[Incertidumbre]\r\nRealizaciones=10\r\nSemilla=1\r\n";
    const struct {
        std::string proyecto;
        std::string error;
    } casos[] = {
        // d·S·d overflows for every d of the range.
        {datos + incertidumbre + "Distancia=1e200;1e201\r\n",
            "El cálculo de la realización 1 (Transmisividad = 1000, Coeficiente de "
            "Almacenamiento = 0,1, Distancia del Pozo al Río = 4,1965388770695275E+200) se ha "
            "detenido por un desbordamiento numérico en el paso 1\n"},
        // The same under Hantush: the message names the leakance length too.
        {datos + "[Modelo]\r\nSolucion=Hantush\r\nFiltracion=200\r\n" + incertidumbre
                + "Distancia=1e200;1e201\r\n",
            "El cálculo de la realización 1 (Transmisividad = 1000, Coeficiente de "
            "Almacenamiento = 0,1, Distancia del Pozo al Río = 4,1965388770695275E+200, "
            "Longitud de filtración = 200) se ha detenido por un desbordamiento numérico en el "
            "paso 1\n"},
        // The study's d of 1e-8 runs; the range's 50 to 90 overflow d·S·d.
        {cambiar(cambiar(datos, "Coeficiente=0,1", "Coeficiente=1e308"), "Distancia=100",
             "Distancia=1e-8")
                + incertidumbre + "Distancia=50;90\r\n",
            "El cálculo de la realización 1 (Transmisividad = 1000, Coeficiente de "
            "Almacenamiento = 1E+308, Distancia del Pozo al Río = 64,20683945364235) se ha "
            "detenido por un desbordamiento numérico en el paso 1\n"},
    };
    for (const auto& c : casos) {
        escribir_bytes(carpeta / "p.ini", c.proyecto);
        const Salida s
            = correr({"run", carpeta / "p.ini", "--report", informe, "--bands", bandas, "--force"});
        EXPECT_EQ(s.estado, 1);
        EXPECT_EQ(s.err, c.error);
        EXPECT_EQ(s.out, "");
        EXPECT_EQ(leer_bytes(informe), "older report");
        EXPECT_EQ(leer_bytes(bandas), "older bands");
        EXPECT_EQ(entradas(carpeta.ruta()),
            (std::set<std::string> {"p.ini", "x.txt", "b.csv", "out", "err"}));
    }
}

// --schedule: the CSV file's periods replace the project's, which are not read at all (here
// they would be refused); the file is read as the window's import reads it (tested in
// test_importar_bombeos.cpp), so the example's schedule gives the example's report.
TEST_F(Cli, ScheduleReplacesTheProjectsPeriods) {
    const std::string p = proyecto("Transmisividad=1000\r\nCoeficiente=0,1\r\nDistancia=100\r\n"
                                   "Tiempo=40\r\nNumero=4\r\nBombeos=2\r\nBombeo1valor=abc\r\n"
                                   "Bombeo1instante=90\r\n");
    const std::string csv = carpeta / "bombeos.csv";
    escribir_bytes(csv,
        "\xEF\xBB\xBF"
        "Bombeo (m3/día);Instante final (días)\r\n1000;10\r\n500;30\r\n\r\n");
    const std::string informe = carpeta / "x.txt";
    const Salida s = correr({"run", p, "--schedule", csv, "--report", informe});
    EXPECT_EQ(s.estado, 0) << s.err;
    EXPECT_EQ(s.err, "");
    EXPECT_EQ(leer_bytes(informe), informe_esperado);
    EXPECT_EQ(s.out.substr(0, s.out.find('\n')), "Pasos calculados: 4 / 4");
}

// A schedule with a bad row stops the run with exit 1 and the row's line, and writes nothing;
// so does a study time the rows cannot be checked against, and a file that is not a project.
TEST_F(Cli, ScheduleRefused) {
    const std::string datos = "Transmisividad=1000\r\nCoeficiente=0,1\r\nDistancia=100\r\n"
                              "Numero=4\r\nBombeos=0\r\n";
    const struct {
        std::string proyecto; // the study time key; empty: a file that is not a project
        std::string csv;
        std::string error;
    } casos[] = {
        {"Tiempo=40\r\n", "1000,10\n500,30\n500,45\n",
            "Línea 3: Valor fuera del Tiempo de estudio\n"},
        {"Tiempo=40\r\n", "1000;10\r\n1.500;30\r\n",
            "Línea 2: el bombeo (1.ª columna) lleva un punto: con «;» "
            "como separador la coma es la decimal y no se admiten separadores de miles\n"},
        {"Tiempo=40\r\n", "", "El fichero no tiene ningún bombeo\n"},
        {"Tiempo=abc\r\n", "1000;10\r\n", "El Valor de Tiempo de Estudio es un valor no válido\n"},
        {"", "1000;10\r\n", "No es un fichero de Proyecto Fluxen\n"},
    };
    const std::string csv = carpeta / "bombeos.csv";
    const std::string informe = carpeta / "x.txt";
    escribir_bytes(informe, "older report");
    for (const auto& k : casos) {
        SCOPED_TRACE(k.error);
        std::string p = proyecto(datos + k.proyecto);
        if (k.proyecto.empty()) {
            p = carpeta / "nota.txt";
            escribir_bytes(p, "hello");
        }
        escribir_bytes(csv, k.csv);
        const Salida s = correr({"run", p, "--schedule", csv, "--force", "--report", informe,
            "--csv", carpeta / "x.csv"});
        EXPECT_EQ(s.estado, 1);
        EXPECT_EQ(s.err, k.error);
        EXPECT_EQ(s.out, "");
        EXPECT_EQ(leer_bytes(informe), "older report");
        EXPECT_FALSE(std::filesystem::exists(carpeta / "x.csv"));
    }
}

// A schedule that cannot be read (missing, a folder) is a file error: exit 3, its name told.
TEST_F(Cli, ScheduleThatCannotBeRead) {
    const std::string informe = carpeta / "x.txt";
    for (const std::string& csv : {carpeta / "missing.csv", carpeta.ruta().string()}) {
        SCOPED_TRACE(csv);
        const Salida s = correr({"run", ejemplo, "--schedule", csv, "--report", informe});
        EXPECT_EQ(s.estado, 3);
        EXPECT_EQ(s.err, "No se puede leer el fichero: " + csv + "\n");
        EXPECT_EQ(s.out, "");
        EXPECT_FALSE(std::filesystem::exists(informe));
    }
}

// A project or a schedule larger than 64 MiB, or with a line longer than 1 MiB, is refused
// before it is read whole, exit 1, with the message that names it; an older report stays. A
// 500 MB project was read whole, and one 300 MB line took 1,4 GB before it was refused.
TEST_F(Cli, InputsPastTheBoundsAreRefused) {
    const std::string informe = carpeta / "x.txt";
    const std::string grande = "El fichero es demasiado grande (más de 64 MiB): ";
    const std::string larga = "El fichero tiene una línea demasiado larga (más de 1 MiB): ";
    const std::string datos = leer_bytes(ejemplo);
    const std::string riego = std::string(FLUXEN_EXAMPLES) + "/riego_estacional.ini";
    const std::string horario
        = leer_bytes(std::string(FLUXEN_EXAMPLES) + "/riego_estacional_bombeos.csv");
    const std::string proyecto_grande = carpeta / "grande.ini";
    escribir_bytes(proyecto_grande, datos);
    std::filesystem::resize_file(proyecto_grande, (64 << 20) + 1);
    const std::string proyecto_largo = carpeta / "larga.ini";
    escribir_bytes(proyecto_largo, datos + "X=" + std::string(1 << 20, 'x') + "\r\n");
    const std::string bombeos_largo = carpeta / "larga.csv";
    escribir_bytes(bombeos_largo, horario + std::string((1 << 20) + 1, ' ') + "\n");
    const std::string bombeos_grande = carpeta / "grande.csv";
    escribir_bytes(bombeos_grande, horario);
    std::filesystem::resize_file(bombeos_grande, (64 << 20) + 1);
    const struct {
        std::vector<std::string> args;
        std::string error;
    } casos[] = {
        {{proyecto_grande}, grande + proyecto_grande},
        {{proyecto_largo}, larga + proyecto_largo},
        {{riego, "--schedule", bombeos_largo}, larga + bombeos_largo},
        {{riego, "--schedule", bombeos_grande}, grande + bombeos_grande},
    };
    escribir_bytes(informe, "older report");
    for (const auto& k : casos) {
        SCOPED_TRACE(k.error);
        std::vector<std::string> args {"run"};
        args.insert(args.end(), k.args.begin(), k.args.end());
        args.insert(args.end(), {"--force", "--report", informe});
        const Salida s = correr(args);
        EXPECT_EQ(s.estado, 1);
        EXPECT_EQ(s.err, k.error + "\n");
        EXPECT_EQ(s.out, "");
        EXPECT_EQ(leer_bytes(informe), "older report");
    }
}

// --drawdown writes the drawdown at the points of [Descensos], as every output: whole, a new file
// or an existing one only with --force, never another output's file; the report ends with the
// drawdown table. A project without points has no drawdown to write.
TEST_F(Cli, DrawdownAtObservationPoints) {
    const std::string datos = leer_bytes(ejemplo);
    const std::string informe = carpeta / "x.txt";
    const std::string descensos = carpeta / "d.csv";
    Salida s = correr({"run", ejemplo, "--report", informe, "--drawdown", descensos});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.err,
        "El proyecto no tiene puntos de observación ([Descensos]): --drawdown no tiene "
        "descensos que escribir\n");
    EXPECT_FALSE(std::filesystem::exists(informe));
    EXPECT_FALSE(std::filesystem::exists(descensos));

    escribir_bytes(
        carpeta / "d.ini", datos + "[Descensos]\r\nPuntos=2\r\nPunto1=50;0\r\nPunto2=-20,5;30\r\n");
    s = correr({"run", carpeta / "d.ini", "--report", informe, "--drawdown", descensos});
    EXPECT_EQ(s.estado, 0) << s.err;
    const std::string csv = leer_bytes(descensos);
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "point,x,y,step,t_end,drawdown");
    // Two points of four steps; under Glover nothing across the river.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 9);
    EXPECT_NE(csv.find("\r\n1,50,0,1,10,"), std::string::npos);
    EXPECT_NE(csv.find("\r\n2,-20.5,30,4,40,0\r\n"), std::string::npos);
    const std::string texto = leer_bytes(informe);
    // The report is the example's, then the drawdown table.
    EXPECT_EQ(texto.substr(0, informe_esperado.size()), informe_esperado);
    EXPECT_NE(texto.find("Punto 2 :  x = -20,50 m   y = 30,00 m\r\n"), std::string::npos);

    s = correr({"run", carpeta / "d.ini", "--force", "--report", informe, "--drawdown", informe});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.err,
        "Los descensos no pueden escribirse en el mismo fichero que otra salida: " + informe
            + "\n");
    s = correr({"run", carpeta / "d.ini", "--report", carpeta / "y.txt", "--drawdown", descensos});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.err,
        "Se dispone a sobreescribir el fichero " + descensos
            + " . Esta seguro?\nCon --force se sustituye el fichero.\n");
    EXPECT_EQ(leer_bytes(descensos), csv);
    EXPECT_FALSE(std::filesystem::exists(carpeta / "y.txt"));
}

// Each bad [Descensos] stops the run with its message, exit 1, and nothing is written, with or
// without --drawdown; so does a drawdown that is not a finite number.
TEST_F(Cli, BadObservationPoints) {
    const std::string datos = leer_bytes(ejemplo);
    struct Caso {
        std::string seccion;
        std::string mensaje;
    };
    std::string muchos = "[Descensos]\r\nPuntos=51\r\n";
    for (int i = 1; i <= 51; ++i)
        muchos += "Punto" + std::to_string(i) + "=" + std::to_string(10 * i) + ";5\r\n";
    const Caso casos[] = {
        {"[Descensos]\r\nPuntos=dos\r\n",
            "El número de puntos de observación (Puntos, sección [Descensos]) no es un número "
            "entero"},
        {muchos, "Hay más de 50 puntos de observación (sección [Descensos]): el máximo es 50"},
        {"[Descensos]\r\nPuntos=2\r\nPunto1=50;0\r\nPunto2=50\r\n",
            "El punto de observación 2 no son dos números separados por punto y coma (x;y, en "
            "metros)"},
        {"[Descensos]\r\nPuntos=1\r\nPunto1=100;0\r\n",
            "El punto de observación 1 está en el pozo"},
        {"[Modelo]\r\nLimite=300\r\n[Descensos]\r\nPuntos=1\r\nPunto1=301;0\r\n",
            "El punto de observación 1 está al otro lado del límite del valle"},
        // 10⁻²⁰⁰ m from the well, r² is 0 in doubles and Theis's E₁ infinite.
        {"[Descensos]\r\nPuntos=2\r\nPunto1=50;0\r\nPunto2=100;1e-200\r\n",
            "El cálculo de los descensos se ha detenido por un desbordamiento numérico en el "
            "punto de observación 2, paso 1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        escribir_bytes(carpeta / "d.ini", datos + c.seccion);
        for (const bool con_csv : {false, true}) {
            std::vector<std::string> args {"run", carpeta / "d.ini", "--report", carpeta / "x.txt"};
            if (con_csv)
                args.insert(args.end(), {"--drawdown", carpeta / "d.csv"});
            const Salida s = correr(args);
            EXPECT_EQ(s.estado, 1);
            EXPECT_EQ(s.err, c.mensaje + "\n");
            EXPECT_EQ(s.out, "");
            EXPECT_FALSE(std::filesystem::exists(carpeta / "x.txt"));
            EXPECT_FALSE(std::filesystem::exists(carpeta / "d.csv"));
        }
    }
}
