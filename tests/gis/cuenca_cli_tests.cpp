// `fluxen-cli cuenca` on the example basin (examples/cuenca/), as a whole process: one test per
// exit path, and the CSVs against the independent numpy computation of the same definitions
// (bench/cuenca_numpy.py examples/cuenca/cuenca.ini --csv … --fracciones …, written into
// tests/data/cuenca_ejemplo_numpy*.csv), which agree to about 1e-11 relative; the rules and
// messages themselves are tested in the core (test_cuenca_*.cpp, test_csv_cuenca.cpp).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Outcome of one run: the exit code, or -1 when the process did not end normally (for example,
// when a signal killed it), plus everything it wrote to stdout and stderr.
struct Ejecucion {
    int estado = -1;
    std::string salida;
    std::string errores;
};

// Reads the file's bytes unchanged, so CR characters and non-ASCII text reach the comparisons
// exactly as written.
std::string leer(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs fluxen-cli with these arguments in `carpeta`.
Ejecucion ejecutar(const fs::path& carpeta, const std::string& argumentos) {
    // The command first changes into the folder, so relative names in the arguments and the
    // redirected output files resolve there. FLUXEN_CLI is joined to the string as a literal, and
    // single quotes keep paths with spaces whole for the shell.
    const std::string orden = "cd '" + carpeta.string() + "' && '" FLUXEN_CLI "' " + argumentos
        + " >salida.txt 2>errores.txt";
    Ejecucion e;
    const int r = std::system(orden.c_str());
    // On POSIX, std::system returns a wait status rather than the exit code. An exit with 3 gives
    // 3 here, and a run that did not exit normally gives -1.
    e.estado = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
    e.salida = leer(carpeta / "salida.txt");
    e.errores = leer(carpeta / "errores.txt");
    // The captured files are removed so the next run in the same test starts without them and they
    // never mix with the outputs being checked.
    fs::remove(carpeta / "salida.txt");
    fs::remove(carpeta / "errores.txt");
    return e;
}

// A copy of the example basin in a fresh folder.
struct CuencaEjemplo : testing::Test {
    // The process id and the test's name keep folders apart when tests run in parallel processes.
    // The path is fixed when the fixture is built, once the current test is already known.
    fs::path carpeta = fs::temp_directory_path()
        / ("fluxen-cuenca-" + std::to_string(::getpid()) + "-"
            + testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        // Clears whatever an earlier run with the same id and name left behind.
        fs::remove_all(carpeta);
        fs::create_directories(carpeta);
        // Copies the example's top-level entries one by one into the folder, not recursively.
        for (const auto& f : fs::directory_iterator(FLUXEN_EXAMPLES "/cuenca"))
            fs::copy(f.path(), carpeta / f.path().filename());
    }
    void TearDown() override { fs::remove_all(carpeta); }
};

// A CSV as rows of named columns.
std::vector<std::map<std::string, std::string>> tabla(const std::string& texto) {
    // The first line is the header, and each later line becomes a map from header name to value.
    // Commas split fields with no quoting, and a trailing CR from CRLF files is dropped. Columns
    // past the header are ignored, and missing ones are simply absent.
    std::vector<std::map<std::string, std::string>> filas;
    std::istringstream s(texto);
    std::string linea;
    std::vector<std::string> cabecera;
    while (std::getline(s, linea)) {
        if (!linea.empty() && linea.back() == '\r')
            linea.pop_back();
        std::vector<std::string> columnas;
        std::string c;
        std::istringstream l(linea);
        while (std::getline(l, c, ','))
            columnas.push_back(c);
        if (cabecera.empty()) {
            cabecera = columnas;
            continue;
        }
        std::map<std::string, std::string> fila;
        for (std::size_t i = 0; i < cabecera.size() && i < columnas.size(); ++i)
            fila[cabecera[i]] = columnas[i];
        filas.push_back(fila);
    }
    return filas;
}

// Both tables need the same number of rows, at least one. Text columns must match exactly, and
// numeric ones must match within 1e-9 relative, with a floor of 1e-9 absolute: y = 2e5 allows
// 2e-4, while y = 0.3 allows 1e-9. at() throws if a named column is missing.
void comparar(const std::string& nuestro, const std::string& referencia,
    const std::vector<std::string>& textos, const std::vector<std::string>& numeros) {
    const auto a = tabla(nuestro);
    const auto b = tabla(referencia);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (const std::string& t : textos)
            ASSERT_EQ(a[i].at(t), b[i].at(t)) << "row " << i;
        for (const std::string& n : numeros) {
            const double x = std::stod(a[i].at(n));
            const double y = std::stod(b[i].at(n));
            EXPECT_NEAR(x, y, 1e-9 * std::max(1.0, std::abs(y))) << "row " << i << " " << n;
        }
    }
}

TEST_F(CuencaEjemplo, WritesEveryOutputAsTheIndependentComputationGives) {
    const Ejecucion e
        = ejecutar(carpeta, "cuenca cuenca.ini --csv c.csv --fractions f.csv --gpkg r.gpkg");
    ASSERT_EQ(e.estado, 0) << e.errores;
    EXPECT_EQ(e.errores, "");
    EXPECT_NE(e.salida.find("Tramos con detracción: 40 de 40"), std::string::npos) << e.salida;
    comparar(leer(carpeta / "c.csv"), leer(FLUXEN_TEST_DATA "/cuenca_ejemplo_numpy.csv"),
        {"reach", "stream", "step"},
        {"t_start", "t_end", "depletion_rate", "depleted", "depleted_cumulative"});
    comparar(leer(carpeta / "f.csv"), leer(FLUXEN_TEST_DATA "/cuenca_ejemplo_numpy_fracciones.csv"),
        {"well", "reach"}, {"distance", "fraction"});
    // The report cuenca.txt is checked by its opening text even though no option names it, and
    // r.gpkg by the SQLite file header.
    EXPECT_TRUE(leer(carpeta / "cuenca.txt").starts_with("FLUXEN: DETRACCIÓN"));
    EXPECT_TRUE(leer(carpeta / "r.gpkg").starts_with("SQLite format 3"));
}

TEST_F(CuencaEjemplo, EachExitPath) {
    // An existing output needs --force.
    std::ofstream(carpeta / "cuenca.txt") << "old";
    Ejecucion e = ejecutar(carpeta, "cuenca cuenca.ini");
    EXPECT_EQ(e.estado, 1);
    EXPECT_NE(e.errores.find("Con --force se sustituye el fichero."), std::string::npos);
    EXPECT_EQ(leer(carpeta / "cuenca.txt"), "old");
    // A file that cannot be read: 3, nothing written.
    fs::remove(carpeta / "rios.gpkg");
    e = ejecutar(carpeta, "cuenca cuenca.ini --force");
    EXPECT_EQ(e.estado, 3) << e.errores;
    EXPECT_NE(e.errores.find("rios.gpkg"), std::string::npos) << e.errores;
    EXPECT_EQ(leer(carpeta / "cuenca.txt"), "old");
    // A usage error: 2, told by fluxen-cli with the basin's usage.
    e = ejecutar(carpeta, "cuenca cuenca.ini --bands b.csv");
    EXPECT_EQ(e.estado, 2);
    EXPECT_NE(e.errores.find("opción desconocida: --bands"), std::string::npos) << e.errores;
    EXPECT_NE(e.errores.find("fluxen-cli cuenca PROYECTO"), std::string::npos);
}

TEST_F(CuencaEjemplo, ABadFieldIsRefusedNamingIt) {
    std::string ini = leer(carpeta / "cuenca.ini");
    // 16 is the length of "CampoTramo=tramo", so only the value changes, pointing the reach field
    // at a field the layer lacks.
    ini.replace(ini.find("CampoTramo=tramo"), 16, "CampoTramo=nombre");
    std::ofstream(carpeta / "cuenca.ini", std::ios::trunc) << ini;
    const Ejecucion e = ejecutar(carpeta, "cuenca cuenca.ini");
    EXPECT_EQ(e.estado, 1);
    EXPECT_NE(e.errores.find("nombre"), std::string::npos) << e.errores;
    EXPECT_NE(e.errores.find("tramo"), std::string::npos) << e.errores; // the fields there are
    // The refusal comes before any output is written.
    EXPECT_FALSE(fs::exists(carpeta / "cuenca.txt"));
}

} // namespace
