// Faults met through the real file system: a full device, folders and files that cannot be
// written or read, the leftovers of an interrupted save, and project files that are huge,
// hostile or written by other programs.
//
// Permission bits do not stop root, and CI runs as root, so the permission cases run in a child
// process that first becomes the unprivileged user nobody (or stays this user when it is not
// root) and checks that a folder without write permission really stops it. Where that cannot be
// arranged the cases are skipped with the reason. The command-line tool runs that way from a
// copy in the test folder, which the unprivileged user can reach wherever the build lives;
// saving a project has no command, so the child drives the controller itself and reports
// through a pipe.

#include "ayuda_pruebas.h"
#include "core/ventana/controlador.h"
#include "core/ventana/puerto_automatico.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace fluxen;
using namespace fluxen::pruebas;
namespace fs = std::filesystem;

namespace {

// Exit status of a child that could not become an unprivileged user; its pipe says why.
constexpr int kSinBajarPrivilegios = 97;

struct Hijo {
    int estado = -1; ///< exit status; -1 when it did not exit normally
    std::string salida; ///< what it wrote into its pipe
};

struct Ejecucion {
    int estado = -1;
    std::string out;
    std::string err;
};

// What a child process records of the controller's calls instead of showing them.
class PuertoRegistro final : public PuertoAutomatico {
public:
    void mostrar_mensaje(const std::string& texto) override { mensajes.push_back(texto); }
    // Yes to every question: here only the one before replacing the older project, which
    // the save asks since it got the project dialog (tests/core/test_controlador.cpp).
    bool preguntar(const std::string& texto) override {
        preguntas.push_back(texto);
        return true;
    }
    RespuestaCambios preguntar_guardar_cambios(const std::string&) override {
        return RespuestaCambios::Cancelar;
    }

    std::vector<std::string> mensajes;
    std::vector<std::string> preguntas;
};

void escribir_fd(int fd, const std::string& texto) {
    std::string_view resto = texto;
    while (!resto.empty()) {
        const ssize_t n = ::write(fd, resto.data(), resto.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        resto.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::vector<std::string> lineas(const std::string& texto) {
    std::vector<std::string> r;
    std::size_t ini = 0;
    for (std::size_t fin; (fin = texto.find('\n', ini)) != std::string::npos; ini = fin + 1)
        r.push_back(texto.substr(ini, fin - ini));
    return r;
}

// The example project of the CLI tests and the report it gives.
const std::string kEjemplo = std::string(FLUXEN_EXAMPLES) + "/ejemplo_basico.ini";
const std::string kInformeEjemplo = std::string(FLUXEN_TEST_DATA) + "/informe_ejemplo_basico.txt";

class Fallos : public testing::Test {
protected:
    ~Fallos() override {
        // Back to modes that let the folder go, also when this user is not root.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(carpeta.ruta(), ec);
             it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }

    // A folder of the test with the given mode (0777: anyone writes; 0555: nobody does).
    std::string carpeta_con_modo(const std::string& nombre, mode_t modo) {
        const std::string ruta = carpeta / nombre;
        fs::create_directories(ruta);
        EXPECT_EQ(::chmod(ruta.c_str(), modo), 0);
        return ruta;
    }

    // A file with the bytes and the mode, owned by the user the unprivileged child runs as.
    void fichero_del_usuario(const std::string& ruta, const std::string& bytes, mode_t modo) {
        escribir_bytes(ruta, bytes);
        if (::geteuid() == 0) {
            const auto [uid, gid] = usuario_sin_privilegios();
            EXPECT_EQ(::chown(ruta.c_str(), uid, gid), 0);
        }
        EXPECT_EQ(::chmod(ruta.c_str(), modo), 0);
    }

    std::set<std::string> entradas(const std::string& ruta) {
        std::set<std::string> r;
        for (const auto& e : fs::directory_iterator(ruta))
            r.insert(e.path().filename().string());
        return r;
    }

    static std::pair<uid_t, gid_t> usuario_sin_privilegios() {
        if (::geteuid() != 0)
            return {::getuid(), ::getgid()};
        const passwd* pw = ::getpwnam("nobody");
        const group* gr = ::getgrnam("nogroup");
        if (!gr)
            gr = ::getgrnam("nobody");
        return {pw ? pw->pw_uid : 65534, gr ? gr->gr_gid : (pw ? pw->pw_gid : 65534)};
    }

    // Runs `cuerpo` in a child process, as the unprivileged user when `sin_privilegios`. The
    // child's exit status is what `cuerpo` returns; `cuerpo` may write into the pipe it gets.
    Hijo en_hijo(const std::function<int(int)>& cuerpo, bool sin_privilegios) {
        const std::string sonda = sin_privilegios ? carpeta_con_modo("sonda", 0555) : "";
        int tubo[2];
        if (::pipe(tubo) != 0) {
            ADD_FAILURE() << "pipe: " << std::strerror(errno);
            return {};
        }
        const auto [uid, gid] = usuario_sin_privilegios();
        const pid_t pid = ::fork();
        if (pid < 0) {
            ADD_FAILURE() << "fork: " << std::strerror(errno);
            return {};
        }
        if (pid == 0) {
            ::close(tubo[0]);
            if (sin_privilegios) {
                if (::geteuid() == 0
                    && (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0
                        || ::setresuid(uid, uid, uid) != 0)) {
                    escribir_fd(tubo[1],
                        "cannot become user " + std::to_string(uid) + ": " + std::strerror(errno));
                    ::_exit(kSinBajarPrivilegios);
                }
                if (::access(sonda.c_str(), W_OK) == 0) {
                    escribir_fd(tubo[1], "permission bits do not stop this user here");
                    ::_exit(kSinBajarPrivilegios);
                }
            }
            ::_exit(cuerpo(tubo[1]));
        }
        ::close(tubo[1]);
        Hijo h;
        char trozo[4096];
        for (ssize_t n; (n = ::read(tubo[0], trozo, sizeof trozo)) != 0;) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            h.salida.append(trozo, static_cast<std::size_t>(n));
        }
        ::close(tubo[0]);
        int estado = 0;
        while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) { }
        h.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
        return h;
    }

    // Runs fluxen-cli with the arguments; stdout and stderr are captured. With `limite`, the
    // child may not make a file longer than that many bytes.
    Ejecucion cli(const std::vector<std::string>& args, bool sin_privilegios = false,
        std::optional<rlim_t> limite = std::nullopt) {
        const std::string programa = carpeta / "fluxen-cli";
        if (!fs::exists(programa)) {
            fs::copy_file(FLUXEN_CLI, programa);
            ::chmod(programa.c_str(), 0755);
        }
        // Opened here, so that the child writes into them whoever it has become.
        const std::string out = carpeta / "cli.out";
        const std::string err = carpeta / "cli.err";
        const int fd_out = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int fd_err = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const Hijo h = en_hijo(
            [&](int tubo) {
                if (fd_out < 0 || fd_err < 0 || ::dup2(fd_out, 1) < 0 || ::dup2(fd_err, 2) < 0)
                    return 126;
                ::fcntl(tubo, F_SETFD, FD_CLOEXEC);
                if (limite) {
                    const rlimit r {*limite, *limite};
                    if (::setrlimit(RLIMIT_FSIZE, &r) != 0)
                        return 126;
                }
                std::vector<char*> argv {const_cast<char*>(programa.c_str())};
                for (const auto& a : args)
                    argv.push_back(const_cast<char*>(a.c_str()));
                argv.push_back(nullptr);
                ::execv(programa.c_str(), argv.data());
                escribir_fd(tubo, std::string("execv: ") + std::strerror(errno));
                return 127;
            },
            sin_privilegios);
        ::close(fd_out);
        ::close(fd_err);
        motivo_para_saltar = h.estado == kSinBajarPrivilegios ? h.salida : "";
        EXPECT_TRUE(h.estado != 126 && h.estado != 127) << h.salida;
        return {h.estado, leer_bytes(out), leer_bytes(err)};
    }

    // Saves the example project through "Guardar Datos de Simulación" into `ruta`, in a child
    // running as the unprivileged user; gives the command's result and the messages shown.
    std::pair<Desenlace, std::vector<std::string>> guardar_sin_privilegios(
        const std::string& ruta) {
        const Hijo h = en_hijo(
            [&](int tubo) {
                PuertoRegistro puerto;
                ControladorPrincipal c(puerto);
                llenar_ejemplo(c);
                puerto.guardar = ruta;
                const Desenlace r = c.guardar_proyecto();
                std::string informe = std::to_string(static_cast<int>(r)) + "\n";
                for (const auto& m : puerto.mensajes)
                    informe += m + "\n";
                escribir_fd(tubo, informe);
                return 0;
            },
            true);
        motivo_para_saltar = h.estado == kSinBajarPrivilegios ? h.salida : "";
        if (h.estado != 0)
            return {Desenlace::Cancelado, {"child exit status " + std::to_string(h.estado)}};
        auto l = lineas(h.salida);
        EXPECT_FALSE(l.empty());
        if (l.empty())
            return {Desenlace::Cancelado, {}};
        const auto r = static_cast<Desenlace>(std::stoi(l.front()));
        l.erase(l.begin());
        return {r, l};
    }

    // Opens `proyecto` through "Cargar Datos de Simulación", lets `cambiar` change the boxes
    // and saves it over itself through "Guardar Datos de Simulación", answering Yes.
    static void cargar_cambiar_y_guardar(
        const std::string& proyecto, const std::function<void(CajasVentana&)>& cambiar) {
        PuertoGuion puerto;
        ControladorPrincipal c(puerto);
        c.iniciar();
        puerto.espera(PuertoGuion::Abrir {proyecto})
            .espera(PuertoGuion::Guardar {proyecto})
            .espera(PuertoGuion::Pregunta {
                "Se dispone a sobreescribir el fichero " + proyecto + " . Esta seguro?", true});
        ASSERT_EQ(c.cargar_proyecto(), Desenlace::Hecho);
        cambiar(c.cajas());
        ASSERT_EQ(c.guardar_proyecto(), Desenlace::Hecho);
    }

    // The boxes and the schedule whose project file is tests/data/proyecto_ejemplo.ini.
    static void llenar_ejemplo(ControladorPrincipal& c) {
        c.iniciar();
        auto& t = c.cajas();
        t.transmisividad = "500";
        t.coeficiente = "0,1";
        t.distancia = "100";
        t.tiempo_estudio = "365";
        t.num_tiempos = "50";
        t.fichero_informe = "C:\\estudio\\resultado.txt";
        for (const auto& [caudal, instante] :
            {std::pair {"1000", "100"}, std::pair {"500", "200.5"}}) {
            t.caudal = caudal;
            t.instante = instante;
            c.anadir_periodo();
        }
    }

    CarpetaTemporal carpeta;
    std::string motivo_para_saltar;
    const std::string informe_esperado = leer_bytes(kInformeEjemplo);
    const std::string proyecto_esperado
        = leer_bytes(std::string(FLUXEN_TEST_DATA) + "/proyecto_ejemplo.ini");
};

#define SALTAR_SI_NO_SE_PUEDE()                                                                    \
    do {                                                                                           \
        if (!motivo_para_saltar.empty())                                                           \
            GTEST_SKIP() << "cannot run as an unprivileged user: " << motivo_para_saltar;          \
    } while (false)

} // namespace

// --- The report ---------------------------------------------------------------------------

// A write that fails part-way (a file-size limit, as a full disk) leaves the older report and
// CSV as they were and no temporary file; the user is told which file failed.
TEST_F(Fallos, WriteThatFailsPartWayKeepsTheOlderFiles) {
    const std::string informe = carpeta / "x.txt";
    const std::string csv = carpeta / "x.csv";
    escribir_bytes(informe, "older report");
    escribir_bytes(csv, "older csv");
    const Ejecucion s
        = cli({"run", kEjemplo, "--force", "--report", informe, "--csv", csv}, false, 600);
    EXPECT_EQ(s.estado, 3);
    EXPECT_EQ(s.err, " Se ha producido un error al escribir el fichero: " + informe + "\n");
    EXPECT_EQ(s.out, "");
    EXPECT_EQ(leer_bytes(informe), "older report");
    EXPECT_EQ(leer_bytes(csv), "older csv");
    EXPECT_EQ(entradas(carpeta.ruta().string()),
        (std::set<std::string> {"x.txt", "x.csv", "cli.out", "cli.err", "fluxen-cli"}));
}

// An output that cannot be created is told before anything is computed, and the other output
// is left as it was.
TEST_F(Fallos, OutputInAFolderThatCannotBeWritten) {
    const std::string cerrada = carpeta_con_modo("cerrada", 0555);
    const std::string abierta = carpeta_con_modo("abierta", 0777);
    for (const bool informe_cerrado : {true, false}) {
        const std::string informe = (informe_cerrado ? cerrada : abierta) + "/x.txt";
        const std::string csv = (informe_cerrado ? abierta : cerrada) + "/x.csv";
        const std::string abierto = informe_cerrado ? csv : informe;
        fichero_del_usuario(abierto, "older file\r\n", 0644);

        const Ejecucion s
            = cli({"run", kEjemplo, "--force", "--report", informe, "--csv", csv}, true);
        SALTAR_SI_NO_SE_PUEDE();
        EXPECT_EQ(s.estado, 3);
        EXPECT_EQ(s.err,
            " Se ha producido un error al abrir el fichero: " + (informe_cerrado ? informe : csv)
                + "\n");
        EXPECT_EQ(s.out, "");
        EXPECT_TRUE(fs::is_empty(cerrada));
        EXPECT_EQ(leer_bytes(abierto), "older file\r\n");
        fs::remove(abierto);
    }
}

// --- Loading ------------------------------------------------------------------------------

TEST_F(Fallos, ProjectThatCannotBeRead) {
    const std::string abierta = carpeta_con_modo("abierta", 0777);
    const std::string proyecto = abierta + "/p.ini";
    escribir_bytes(proyecto, leer_bytes(kEjemplo));
    ASSERT_EQ(::chmod(proyecto.c_str(), 0600), 0);
    if (::geteuid() != 0)
        GTEST_SKIP() << "the project must belong to another user than this one";
    const Ejecucion s = cli({"run", proyecto, "--report", abierta + "/x.txt"}, true);
    SALTAR_SI_NO_SE_PUEDE();
    EXPECT_EQ(s.estado, 3);
    EXPECT_EQ(s.err, "No se puede leer el fichero: " + proyecto + "\n");
    EXPECT_FALSE(fs::exists(abierta + "/x.txt"));
}

// Ten megabytes of noise are not a project: refused with the one message, nothing written.
TEST_F(Fallos, TenMegabytesOfBinaryAreRefused) {
    std::mt19937 azar(20240611);
    std::string ruido(10 << 20, '\0');
    std::generate(ruido.begin(), ruido.end(), [&] { return static_cast<char>(azar() & 0xFF); });
    escribir_bytes(carpeta / "ruido.ini", ruido);
    const Ejecucion s = cli({"run", carpeta / "ruido.ini", "--report", carpeta / "x.txt"});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.err, "No es un fichero de Proyecto Fluxen\n");
    EXPECT_EQ(s.out, "");
    EXPECT_FALSE(fs::exists(carpeta / "x.txt"));
}

// A file that stores 20 000 periods, two of them refused on the way: every message of the load
// is told, the capacity once, and nothing is run or written.
TEST_F(Fallos, TwentyThousandPeriods) {
    std::string p = "[Cabecera]\r\nTipo=FLUXEN\r\n[Datos]\r\nTransmisividad=1000\r\n"
                    "Coeficiente=0,1\r\nDistancia=100\r\nTiempo=1000\r\nNumero=2\r\n"
                    "Bombeos=20000\r\n";
    for (int i = 1; i <= 20000; ++i) {
        const std::string n = std::to_string(i);
        const std::string valor = i == 7 ? "-1" : n; // refused: a rate below 0
        const std::string instante = i == 3 ? "5000" : n; // refused: beyond the study time
        p += "Bombeo" + n + "valor=" + valor + "\r\nBombeo" + n + "instante=" + instante + "\r\n";
    }
    escribir_bytes(carpeta / "p.ini", p);
    const std::string informe = carpeta / "x.txt";
    const Ejecucion s = cli({"run", carpeta / "p.ini", "--report", informe});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.err,
        "Valor fuera del Tiempo de estudio\nValores no válidos\n"
        "No se pueden añadir más de 500 bombeos\n");
    EXPECT_EQ(s.out, "");
    EXPECT_FALSE(fs::exists(informe));
}

namespace {

struct CasoForma {
    const char* nombre;
    const char* marca; // bytes before the first line
    const char* fin_de_linea;
};

void PrintTo(const CasoForma& k, std::ostream* os) {
    *os << k.nombre;
}

class FormaTextoProyecto : public Fallos, public testing::WithParamInterface<CasoForma> { };

} // namespace

// Project files from other editors: every line end and a UTF-8 byte-order mark read the same.
TEST_P(FormaTextoProyecto, LoadsAndRunsAsTheExample) {
    const CasoForma& k = GetParam();
    std::string p = k.marca;
    for (const std::string& l : lineas(leer_bytes(kEjemplo)))
        p += l.substr(0, l.size() - 1) + k.fin_de_linea; // each line without its CR
    escribir_bytes(carpeta / "p.ini", p);
    const Ejecucion s = cli({"run", carpeta / "p.ini", "--report", carpeta / "x.txt"});
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.err, "");
    EXPECT_EQ(leer_bytes(carpeta / "x.txt"), informe_esperado);
}

INSTANTIATE_TEST_SUITE_P(Fallos, FormaTextoProyecto,
    testing::Values(CasoForma {"CrLf", "", "\r\n"}, CasoForma {"LfOnly", "", "\n"},
        CasoForma {"CrOnly", "", "\r"}, CasoForma {"BomCrLf", "\xEF\xBB\xBF", "\r\n"},
        CasoForma {"BomCrOnly", "\xEF\xBB\xBF", "\r"},
        CasoForma {"BomLfOnly", "\xEF\xBB\xBF", "\n"}),
    [](const testing::TestParamInfo<CasoForma>& i) { return std::string(i.param.nombre); });

// Repeated sections and keys: the first occurrence is the one read and the one a save replaces;
// every other line, the repeats included, stays as it was.
TEST_F(Fallos, DuplicateSectionsAndKeys) {
    const std::string original = "[Cabecera]\r\nTipo=FLUXEN\r\n[Datos]\r\nTransmisividad=1000\r\n"
                                 "Coeficiente=0,1\r\nDistancia=100\r\nDistancia=7\r\nTiempo=40\r\n"
                                 "Numero=4\r\nFichero=a.txt\r\nBombeos=2\r\nBombeo1valor=1000\r\n"
                                 "Bombeo1instante=10\r\n; segunda copia\r\n[Cabecera]\r\n"
                                 "Tipo=OTRO\r\n[Datos]\r\nTransmisividad=5\r\nNumero=9\r\n"
                                 "Bombeo2valor=500\r\nBombeo2instante=30\r\nBombeo2valor=1\r\n";
    const std::string proyecto = carpeta / "p.ini";
    escribir_bytes(proyecto, original);
    const Ejecucion s = cli({"run", proyecto, "--report", carpeta / "x.txt"});
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.err, "");
    EXPECT_EQ(leer_bytes(carpeta / "x.txt"), informe_esperado);

    ASSERT_NO_FATAL_FAILURE(
        cargar_cambiar_y_guardar(proyecto, [](CajasVentana& t) { t.transmisividad = "2000"; }));
    std::string esperado = original;
    esperado.replace(esperado.find("Transmisividad=1000"), 19, "Transmisividad=2000");
    EXPECT_EQ(leer_bytes(proyecto), esperado);
}

// --- Saving -------------------------------------------------------------------------------

namespace {

struct CasoGuardar {
    const char* nombre;
    mode_t modo_carpeta;
    int modo_fichero; // -1: no file there before the save
    bool guardado;
};

void PrintTo(const CasoGuardar& k, std::ostream* os) {
    *os << k.nombre;
}

class GuardadoProyecto : public Fallos, public testing::WithParamInterface<CasoGuardar> { };

} // namespace

// A save that cannot be done whole is refused before anything is touched: the user is told,
// an older file keeps its bytes and no temporary file is left. The first case shows that the
// unprivileged child saves where it may.
TEST_P(GuardadoProyecto, AsAnUnprivilegedUser) {
    const CasoGuardar& k = GetParam();
    const std::string dentro = carpeta / "dentro";
    fs::create_directories(dentro);
    const std::string ruta = dentro + "/p.ini";
    const std::string viejo = "[Cabecera]\r\nTipo=FLUXEN\r\n; older project\r\n";
    if (k.modo_fichero >= 0)
        fichero_del_usuario(ruta, viejo, static_cast<mode_t>(k.modo_fichero));
    ASSERT_EQ(::chmod(dentro.c_str(), k.modo_carpeta), 0);
    const auto antes = entradas(dentro);

    const auto [resultado, mensajes] = guardar_sin_privilegios(ruta);
    SALTAR_SI_NO_SE_PUEDE();
    if (k.guardado) {
        EXPECT_EQ(resultado, Desenlace::Hecho);
        EXPECT_EQ(mensajes, std::vector<std::string> {});
        EXPECT_EQ(leer_bytes(ruta), proyecto_esperado);
        EXPECT_EQ(entradas(dentro), std::set<std::string> {"p.ini"});
        return;
    }
    EXPECT_EQ(resultado, Desenlace::ErrorFichero);
    EXPECT_EQ(mensajes,
        std::vector<std::string> {" Se ha producido un error al guardar el fichero: " + ruta});
    EXPECT_EQ(entradas(dentro), antes);
    if (k.modo_fichero >= 0) {
        ::chmod(ruta.c_str(), 0644); // a file this user may not read otherwise
        EXPECT_EQ(leer_bytes(ruta), viejo);
    }
}

INSTANTIATE_TEST_SUITE_P(Fallos, GuardadoProyecto,
    testing::Values(CasoGuardar {"NewFileInAWritableFolder", 0777, -1, true},
        CasoGuardar {"FolderThatCannotBeWritten", 0555, -1, false},
        CasoGuardar {"ReadOnlyProjectFile", 0777, 0444, false},
        CasoGuardar {"ProjectFileThatCannotBeRead", 0777, 0200, false},
        CasoGuardar {"WritableFileInAFolderThatCannotBeWritten", 0555, 0644, false}),
    [](const testing::TestParamInfo<CasoGuardar>& i) { return std::string(i.param.nombre); });

// A save cut short leaves its temporary file next to the project. The next load does not see
// it, the next save goes through and leaves it alone (it may be someone's only copy).
TEST_F(Fallos, TemporaryFileOfAnInterruptedSave) {
    const std::string proyecto = carpeta / "p.ini";
    const std::string resto = carpeta / ".p.ini.ABC123";
    const std::string a_medias = "[Cabecera]\r\nTipo=FLUXEN\r\n[Datos]\r\nTransmisivi";
    escribir_bytes(proyecto, leer_bytes(kEjemplo));
    escribir_bytes(resto, a_medias);

    Ejecucion s = cli({"run", proyecto, "--report", carpeta / "x.txt"});
    EXPECT_EQ(s.estado, 0) << s.err;
    EXPECT_EQ(leer_bytes(carpeta / "x.txt"), informe_esperado);

    ASSERT_NO_FATAL_FAILURE(
        cargar_cambiar_y_guardar(proyecto, [](CajasVentana& t) { t.num_tiempos = "8"; }));
    std::string esperado = leer_bytes(kEjemplo);
    esperado.replace(esperado.find("Numero=4"), 8, "Numero=8");
    EXPECT_EQ(leer_bytes(proyecto), esperado);
    EXPECT_EQ(leer_bytes(resto), a_medias);
    EXPECT_EQ(entradas(carpeta.ruta().string()),
        (std::set<std::string> {
            "p.ini", ".p.ini.ABC123", "x.txt", "cli.out", "cli.err", "fluxen-cli"}));

    s = cli({"run", proyecto, "--force", "--report", carpeta / "x.txt"});
    EXPECT_EQ(s.estado, 0) << s.err;
    EXPECT_EQ(s.out.substr(0, s.out.find('\n')), "Pasos calculados: 8 / 8");
}

// --- Interrupted and concurrent runs ------------------------------------------------------

namespace {

// A project that takes a while to run: 500 periods and 500 steps; `numero` changes the steps,
// and with them every byte of the outputs.
std::string proyecto_largo(int numero) {
    std::string p = "[Cabecera]\r\nTipo=FLUXEN\r\n[Datos]\r\nTransmisividad=1000\r\n"
                    "Coeficiente=0,1\r\nDistancia=100\r\nTiempo=1000\r\nNumero="
        + std::to_string(numero) + "\r\nBombeos=500\r\n";
    for (int i = 1; i <= 500; ++i)
        p += "Bombeo" + std::to_string(i) + "valor=" + std::to_string(100 + i % 7 * 50)
            + "\r\nBombeo" + std::to_string(i) + "instante=" + std::to_string(2 * i) + "\r\n";
    return p;
}

// Starts fluxen-cli without waiting for it; its stdout and stderr are thrown away.
pid_t lanzar(const std::vector<std::string>& args) {
    std::vector<char*> argv {const_cast<char*>(FLUXEN_CLI)};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (::posix_spawn(&pid, FLUXEN_CLI, &acciones, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&acciones);
    return pid;
}

int esperar(pid_t pid) {
    int estado = 0;
    while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) { }
    return estado;
}

} // namespace

// Runs stopped at random moments with SIGTERM (as Ctrl+C, `timeout` or a logout stop them):
// each leaves both older files, or both whole new ones, and never a temporary file.
TEST_F(Fallos, InterruptedRunsLeaveWholeFiles) {
    escribir_bytes(carpeta / "p.ini", proyecto_largo(500));
    const std::string informe = carpeta / "x.txt";
    const std::string csv = carpeta / "x.csv";
    const std::vector<std::string> args {
        "run", carpeta / "p.ini", "--force", "--report", informe, "--csv", csv};

    // The whole outputs, and how long a run takes.
    const auto inicio = std::chrono::steady_clock::now();
    ASSERT_EQ(esperar(lanzar(args)), 0);
    const auto duracion = std::chrono::steady_clock::now() - inicio;
    const std::string informe_nuevo = leer_bytes(informe);
    const std::string csv_nuevo = leer_bytes(csv);

    std::mt19937 azar(20261213);
    std::uniform_int_distribution<long long> momento(
        0, std::chrono::duration_cast<std::chrono::microseconds>(duracion).count() * 5 / 4);
    int interrumpidas = 0;
    for (int i = 0; i < 30; ++i) {
        escribir_bytes(informe, "older report");
        escribir_bytes(csv, "older csv");
        const pid_t pid = lanzar(args);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(momento(azar)));
        ::kill(pid, SIGTERM);
        const int estado = esperar(pid);
        interrumpidas += WIFSIGNALED(estado) ? 1 : 0;
        const std::string r = leer_bytes(informe);
        const std::string c = leer_bytes(csv);
        EXPECT_TRUE(
            (r == "older report" && c == "older csv") || (r == informe_nuevo && c == csv_nuevo))
            << "run " << i;
        EXPECT_EQ(
            entradas(carpeta.ruta().string()), (std::set<std::string> {"p.ini", "x.txt", "x.csv"}))
            << "run " << i;
    }
    EXPECT_GT(interrumpidas, 0) << "no run was stopped before it ended";
}

// Twenty runs at once with --force on one report and one CSV, half of them of another study:
// every run succeeds and the files end whole, each from one of the studies.
TEST_F(Fallos, ConcurrentRunsEndWithWholeFiles) {
    const std::string informe = carpeta / "x.txt";
    const std::string csv = carpeta / "x.csv";
    const std::array<std::string, 2> proyectos {carpeta / "p0.ini", carpeta / "p1.ini"};
    std::array<std::string, 2> informes;
    std::array<std::string, 2> csvs;
    for (std::size_t k = 0; k < 2; ++k) {
        escribir_bytes(proyectos[k], proyecto_largo(k == 0 ? 4 : 500));
        ASSERT_EQ(
            esperar(lanzar({"run", proyectos[k], "--force", "--report", informe, "--csv", csv})),
            0);
        informes[k] = leer_bytes(informe);
        csvs[k] = leer_bytes(csv);
    }
    ASSERT_NE(informes[0].size(), informes[1].size());
    for (int ronda = 0; ronda < 5; ++ronda) {
        std::vector<pid_t> hijos;
        for (int i = 0; i < 20; ++i)
            hijos.push_back(lanzar({"run", proyectos[static_cast<std::size_t>(i % 2)], "--force",
                "--report", informe, "--csv", csv}));
        for (const pid_t pid : hijos) {
            ASSERT_GT(pid, 0);
            const int estado = esperar(pid);
            EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "round " << ronda;
        }
        const std::string r = leer_bytes(informe);
        const std::string c = leer_bytes(csv);
        EXPECT_TRUE(r == informes[0] || r == informes[1]) << "round " << ronda;
        EXPECT_TRUE(c == csvs[0] || c == csvs[1]) << "round " << ronda;
        EXPECT_EQ(entradas(carpeta.ruta().string()),
            (std::set<std::string> {"p0.ini", "p1.ini", "x.txt", "x.csv"}))
            << "round " << ronda;
    }
}
