// Project files on disk: the bytes a save produces, what it keeps of an older file, and the
// atomic replacement that stands behind it. Permission cases (a read-only file or folder) are
// not here: these tests run as root, for whom permission bits do not stop a write.

#include "core/casos/cargar_guardar.h"
#include "core/proyecto/ficheros.h"
#include "core/proyecto/perfil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fluxen {
namespace {

namespace fs = std::filesystem;

// A fresh folder for each test, removed with everything in it at the end.
class CarpetaTemporal : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> contador {0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        carpeta_ = fs::temp_directory_path()
            / ("fluxen-" + std::string(info->name()) + "-" + std::to_string(::getpid()) + "-"
                + std::to_string(contador++));
        fs::remove_all(carpeta_);
        ASSERT_TRUE(fs::create_directories(carpeta_));
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(carpeta_, ec);
    }

    std::string ruta(const std::string& nombre) const { return (carpeta_ / nombre).string(); }

    void poner(const std::string& nombre, const std::string& bytes) const {
        ASSERT_TRUE(escribir_atomico(ruta(nombre), bytes));
    }

    std::string contenido(const std::string& nombre) const {
        return leer_fichero(ruta(nombre)).value_or("<no se puede leer>");
    }

    // Every entry of the folder, hidden ones included, so that a stray temporary shows.
    std::set<std::string> entradas() const {
        std::set<std::string> r;
        for (const auto& e : fs::directory_iterator(carpeta_))
            r.insert(e.path().filename().string());
        return r;
    }

    fs::path carpeta_;
};

Programa periodos(std::initializer_list<Periodo> lista) {
    Programa p;
    for (const Periodo& periodo : lista)
        p.anadir(periodo);
    return p;
}

Proyecto ejemplo() {
    Proyecto d;
    d.textos = {"500", "0,1", "100", "365", "50", "C:\\estudio\\resultado.txt", {}, {}, {}};
    d.programa = periodos({{1000, 100}, {500, 200.5}});
    return d;
}

std::string fichero_de_datos(const std::string& nombre) {
    return leer_fichero(std::string(FLUXEN_TEST_DATA) + "/" + nombre).value_or("");
}

using ProyectoGuardar = CarpetaTemporal;

TEST_F(ProyectoGuardar, FicheroNuevoEsElEjemploByteAByte) {
    const std::string esperado = fichero_de_datos("proyecto_ejemplo.ini");
    ASSERT_FALSE(esperado.empty());
    ASSERT_TRUE(guardar_proyecto(ruta("p.ini"), ejemplo()));
    EXPECT_EQ(contenido("p.ini"), esperado);
    EXPECT_EQ(entradas(), (std::set<std::string> {"p.ini"}));
}

TEST_F(ProyectoGuardar, GuardarDosVecesDaLoMismo) {
    ASSERT_TRUE(guardar_proyecto(ruta("p.ini"), ejemplo()));
    ASSERT_TRUE(guardar_proyecto(ruta("p.ini"), ejemplo()));
    EXPECT_EQ(contenido("p.ini"), fichero_de_datos("proyecto_ejemplo.ini"));
}

TEST_F(ProyectoGuardar, TextosTalCualYBombeosEnFormaGeneral) {
    Proyecto d;
    d.textos.coeficiente = "0.2"; // a box is stored as typed, point included
    d.textos.distancia = "no es un número";
    d.textos.fichero_informe = "C:\\río\\año.txt";
    d.programa = periodos({{2.5, 0.25}, {1500, 30}});
    ASSERT_TRUE(guardar_proyecto(ruta("p.ini"), d));
    EXPECT_EQ(contenido("p.ini"),
        "[Cabecera]\r\nTipo=FLUXEN\r\n[Datos]\r\n"
        "Transmisividad=\r\nCoeficiente=0.2\r\nDistancia=no es un n\xFAmero\r\nTiempo=\r\n"
        "Numero=\r\nFichero=C:\\r\xEDo\\a\xF1o.txt\r\nBombeos=2\r\n"
        "Bombeo1valor=2,5\r\nBombeo1instante=0,25\r\nBombeo2valor=1500\r\nBombeo2instante=30\r\n");
}

TEST_F(ProyectoGuardar, SinBombeosNoHayClavesDePeriodo) {
    Proyecto d = ejemplo();
    d.programa = {};
    ASSERT_TRUE(guardar_proyecto(ruta("p.ini"), d));
    const std::string bytes = contenido("p.ini");
    EXPECT_NE(bytes.find("\r\nBombeos=0\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("Bombeo1"), std::string::npos);
}

TEST_F(ProyectoGuardar, DiezOMasPeriodosSinCerosNiBlancos) {
    Proyecto d = ejemplo();
    d.programa = {};
    for (int i = 1; i <= 12; ++i)
        d.programa.anadir({100.0 * i, 10.0 * i});
    ASSERT_TRUE(guardar_proyecto(ruta("p.ini"), d));
    const Perfil p = Perfil::desde_bytes(contenido("p.ini"));
    EXPECT_EQ(p.leer("Datos", "Bombeos"), "12");
    EXPECT_EQ(p.leer("Datos", "Bombeo9valor"), "900");
    EXPECT_EQ(p.leer("Datos", "Bombeo10valor"), "1000");
    EXPECT_EQ(p.leer("Datos", "Bombeo12instante"), "120");
    EXPECT_NE(contenido("p.ini").find("\r\nBombeo12valor=1200\r\nBombeo12instante=120\r\n"),
        std::string::npos);
}

TEST_F(ProyectoGuardar, ConservaLoQueNoEsDelProyecto) {
    // Other programs or the user may have added lines; a save replaces values only.
    poner("p.ini",
        "; notas del estudio\n"
        "[Cabecera]\n"
        "Tipo=FLUXEN\n"
        "Autor=Marta\n"
        "\n"
        "[Datos]\n"
        "transmisividad = 1\n"
        "Comentario=pozo norte\n"
        "Fichero=viejo.txt\n"
        "\n"
        "[Otra]\n"
        "Tiempo=7\n");
    ASSERT_TRUE(guardar_proyecto(ruta("p.ini"), ejemplo()));
    EXPECT_EQ(contenido("p.ini"),
        "; notas del estudio\r\n"
        "[Cabecera]\r\n"
        "Tipo=FLUXEN\r\n"
        "Autor=Marta\r\n"
        "\r\n"
        "[Datos]\r\n"
        "transmisividad = 500\r\n"
        "Comentario=pozo norte\r\n"
        "Fichero=C:\\estudio\\resultado.txt\r\n"
        "Coeficiente=0,1\r\n"
        "Distancia=100\r\n"
        "Tiempo=365\r\n"
        "Numero=50\r\n"
        "Bombeos=2\r\n"
        "Bombeo1valor=1000\r\n"
        "Bombeo1instante=100\r\n"
        "Bombeo2valor=500\r\n"
        "Bombeo2instante=200,5\r\n"
        "\r\n"
        "[Otra]\r\n"
        "Tiempo=7\r\n");
}

TEST_F(ProyectoGuardar, DosPeriodosSobreCincoDejanLosPeriodosTresACinco) {
    Proyecto cinco = ejemplo();
    cinco.programa = periodos({{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}});
    ASSERT_TRUE(guardar_proyecto(ruta("p.ini"), cinco));
    ASSERT_TRUE(guardar_proyecto(ruta("p.ini"), ejemplo()));

    EXPECT_EQ(contenido("p.ini"),
        fichero_de_datos("proyecto_ejemplo.ini")
            + "Bombeo3valor=30\r\nBombeo3instante=3\r\nBombeo4valor=40\r\nBombeo4instante=4\r\n"
              "Bombeo5valor=50\r\nBombeo5instante=5\r\n");
}

TEST_F(ProyectoGuardar, DuplicadosSeActualizaElPrimeroYElRestoQuedaIgual) {
    poner("p.ini",
        "[Cabecera]\r\nTipo=OTRO\r\nTipo=OTRO\r\n"
        "[Datos]\r\nTiempo=1\r\n"
        "[Datos]\r\nTiempo=2\r\nNumero=3\r\n");
    Proyecto d = ejemplo();
    d.programa = {};
    ASSERT_TRUE(guardar_proyecto(ruta("p.ini"), d));
    EXPECT_EQ(contenido("p.ini"),
        "[Cabecera]\r\nTipo=FLUXEN\r\nTipo=OTRO\r\n"
        "[Datos]\r\nTiempo=365\r\nTransmisividad=500\r\nCoeficiente=0,1\r\nDistancia=100\r\n"
        "Fichero=C:\\estudio\\resultado.txt\r\nBombeos=0\r\n"
        "[Datos]\r\nTiempo=2\r\nNumero=50\r\n");
}

TEST_F(ProyectoGuardar, FicheroConMarcaYFinesCRSeLeeTrasGuardar) {
    poner("p.ini", "\xEF\xBB\xBF[Cabecera]\rTipo=X\r[Datos]\rFichero=a\r");
    Proyecto d = ejemplo();
    d.textos.fichero_informe = "año.txt";
    ASSERT_TRUE(guardar_proyecto(ruta("p.ini"), d));
    const std::string bytes = contenido("p.ini");
    EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF[Cabecera]\r\nTipo=FLUXEN\r\n[Datos]\r\n"
                                  "Fichero=a\xC3\xB1o.txt\r\n"));
    const Perfil p = Perfil::desde_bytes(bytes);
    EXPECT_EQ(p.leer("Cabecera", "Tipo"), "FLUXEN");
    EXPECT_EQ(p.leer("Datos", "Fichero"), "año.txt");
    EXPECT_EQ(p.leer("Datos", "Bombeo2instante"), "200,5");
}

TEST_F(ProyectoGuardar, FicheroQueExistePeroNoSeLeeNoSeReemplaza) {
    // A folder stands where the file should be: there is nothing to keep and nothing may
    // be replaced.
    fs::create_directory(ruta("p.ini"));
    fs::create_directory(ruta("p.ini/dentro"));
    EXPECT_FALSE(guardar_proyecto(ruta("p.ini"), ejemplo()));
    EXPECT_TRUE(fs::is_directory(ruta("p.ini/dentro")));
    EXPECT_EQ(entradas(), (std::set<std::string> {"p.ini"}));
}

TEST_F(ProyectoGuardar, CarpetaQueNoExiste) {
    EXPECT_FALSE(guardar_proyecto(ruta("no-existe/p.ini"), ejemplo()));
    EXPECT_TRUE(entradas().empty());
}

using FicheroLeer = CarpetaTemporal;

TEST_F(FicheroLeer, DevuelveLosBytesTalCual) {
    const std::string bytes("a\0b\r\n\xFF\r", 7);
    poner("f", bytes);
    EXPECT_EQ(leer_fichero(ruta("f")), bytes);
    poner("vacio", "");
    EXPECT_EQ(leer_fichero(ruta("vacio")), "");
}

TEST_F(FicheroLeer, NadaSiNoEsUnFicheroNormal) {
    fs::create_directory(ruta("carpeta"));
    ASSERT_EQ(::mkfifo(ruta("tuberia").c_str(), 0600), 0);
    EXPECT_EQ(leer_fichero(ruta("no-existe")), std::nullopt);
    EXPECT_EQ(leer_fichero(ruta("carpeta")), std::nullopt);
    EXPECT_EQ(leer_fichero(ruta("tuberia")), std::nullopt); // and must not wait for a writer
    EXPECT_EQ(leer_fichero(""), std::nullopt);
}

// An input file within the bounds is read whole; past either, it is refused with the bound it
// passed, the size before the lines. Here at most 10 bytes and lines of 4 (without their end).
TEST_F(FicheroLeer, EntradaDentroDeLosLimites) {
    const struct {
        const char* nombre;
        std::string bytes;
        FalloLectura fallo;
    } casos[] = {
        {"lines at the bound", "abcd\nefgh", FalloLectura::Ninguno},
        {"CR LF ends", "abcd\r\nefgh", FalloLectura::Ninguno},
        {"CR ends", "ab\rcd\ref", FalloLectura::Ninguno},
        {"empty", "", FalloLectura::Ninguno},
        {"a line past the bound", "ab\nabcde", FalloLectura::LineaLarga},
        {"a line past the bound, no end", "abcde", FalloLectura::LineaLarga},
        {"past the size", "ab\ncd\nef\ngh", FalloLectura::Grande},
        {"past the size with a long line too", "abcdefghijk", FalloLectura::Grande},
    };
    for (const auto& k : casos) {
        poner("f", k.bytes);
        const LecturaEntrada l = leer_entrada(ruta("f"), 10, 4);
        EXPECT_EQ(l.fallo, k.fallo) << k.nombre;
        if (k.fallo == FalloLectura::Ninguno)
            EXPECT_EQ(l.bytes, k.bytes) << k.nombre;
        else
            EXPECT_FALSE(l.bytes) << k.nombre;
    }
    fs::create_directory(ruta("carpeta"));
    for (const char* nombre : {"no-existe", "carpeta"})
        EXPECT_EQ(leer_entrada(ruta(nombre)).fallo, FalloLectura::NoLegible) << nombre;
}

// The bounds of every input file: 64 MiB and lines of 1 MiB. Neither file is read whole.
TEST_F(FicheroLeer, EntradaDe64MiBYLineasDe1MiB) {
    poner("grande", "");
    fs::resize_file(ruta("grande"), (64 << 20) + 1);
    EXPECT_EQ(leer_entrada(ruta("grande")).fallo, FalloLectura::Grande);
    poner("linea", std::string(1 << 20, 'a') + "\r\n" + std::string(1 << 20, 'b'));
    const LecturaEntrada l = leer_entrada(ruta("linea"));
    EXPECT_EQ(l.fallo, FalloLectura::Ninguno);
    EXPECT_EQ(l.bytes->size(), (2u << 20) + 2);
    poner("larga", "a\n" + std::string((1 << 20) + 1, 'a') + "\n");
    EXPECT_EQ(leer_entrada(ruta("larga")).fallo, FalloLectura::LineaLarga);
    // leer_fichero, for what is not an input, has no bounds.
    EXPECT_EQ(leer_fichero(ruta("grande"))->size(), (64u << 20) + 1);
}

// A project file past the bounds is not a project; the message names it and the bound.
TEST_F(FicheroLeer, ProyectoDemasiadoGrande) {
    poner("p.ini", "[Cabecera]\r\nTipo=FLUXEN\r\n");
    fs::resize_file(ruta("p.ini"), (64 << 20) + 1);
    CargaProyecto c = cargar_proyecto(ruta("p.ini"), Programa {});
    EXPECT_EQ(c.estado, EstadoCarga::NoEsProyecto);
    EXPECT_EQ(c.mensajes,
        std::vector<std::string> {
            "El fichero es demasiado grande (más de 64 MiB): " + ruta("p.ini")});
    poner("p.ini", "[Cabecera]\r\nTipo=FLUXEN\r\nX=" + std::string(1 << 20, 'x') + "\r\n");
    c = cargar_proyecto(ruta("p.ini"), Programa {});
    EXPECT_EQ(c.estado, EstadoCarga::NoEsProyecto);
    EXPECT_EQ(c.mensajes,
        std::vector<std::string> {
            "El fichero tiene una línea demasiado larga (más de 1 MiB): " + ruta("p.ini")});
    EXPECT_EQ(mensaje_entrada(FalloLectura::NoLegible, "x"), "");
    EXPECT_EQ(mensaje_entrada(FalloLectura::Ninguno, "x"), "");
}

using FicheroEscribirAtomico = CarpetaTemporal;

TEST_F(FicheroEscribirAtomico, CreaYReemplaza) {
    ASSERT_TRUE(escribir_atomico(ruta("f"), "primero, más largo"));
    ASSERT_TRUE(escribir_atomico(ruta("f"), "segundo"));
    EXPECT_EQ(contenido("f"), "segundo");
    EXPECT_EQ(entradas(), (std::set<std::string> {"f"}));
}

TEST_F(FicheroEscribirAtomico, FicheroNuevoConPermisosSegunUmask) {
    const mode_t anterior = ::umask(027);
    const bool ok = escribir_atomico(ruta("f"), "x");
    ::umask(anterior);
    ASSERT_TRUE(ok);
    struct stat st { };
    ASSERT_EQ(::stat(ruta("f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(FicheroEscribirAtomico, ConservaLosPermisosDelFicheroReemplazado) {
    poner("f", "viejo");
    fs::permissions(
        ruta("f"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    ASSERT_TRUE(escribir_atomico(ruta("f"), "nuevo"));
    struct stat st { };
    ASSERT_EQ(::stat(ruta("f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
}

TEST_F(FicheroEscribirAtomico, UnEnlaceSigueSiendoEnlace) {
    poner("real", "viejo");
    fs::create_symlink("real", ruta("enlace"));
    ASSERT_TRUE(escribir_atomico(ruta("enlace"), "nuevo"));
    EXPECT_TRUE(fs::is_symlink(ruta("enlace")));
    EXPECT_EQ(contenido("real"), "nuevo");
    EXPECT_EQ(entradas(), (std::set<std::string> {"enlace", "real"}));
}

TEST_F(FicheroEscribirAtomico, RutasImposiblesNoDejanNada) {
    poner("fichero", "intacto");
    fs::create_directory(ruta("carpeta"));
    for (const std::string& r : {ruta("carpeta"), ruta("no-existe/f"), ruta("fichero/f"),
             carpeta_.string() + "/", std::string()}) {
        SCOPED_TRACE(r);
        EXPECT_FALSE(escribir_atomico(r, "nuevo"));
    }
    EXPECT_EQ(contenido("fichero"), "intacto");
    EXPECT_TRUE(fs::is_empty(ruta("carpeta")));
    EXPECT_EQ(entradas(), (std::set<std::string> {"carpeta", "fichero"}));
}

// The one rule of every file written (a run's outputs, the exports, the project): what stands
// at the name, and so whether the user is asked (a regular file), whether the write goes ahead
// without a question (nothing there, /dev/null) or is refused before anything is asked (the
// rest). A write follows the same rule.
TEST_F(FicheroEscribirAtomico, ClaseDelDestinoDecideQueSeHace) {
    poner("fichero", "viejo");
    fs::create_directory(ruta("carpeta"));
    ASSERT_EQ(::mkfifo(ruta("tuberia").c_str(), 0600), 0);
    fs::create_symlink("fichero", ruta("enlace"));
    fs::create_symlink("/dev/null", ruta("nulo"));
    fs::create_symlink("no-existe", ruta("roto"));
    const struct {
        std::string ruta;
        ClaseDestino clase;
        bool se_escribe;
    } casos[] = {
        {ruta("nuevo"), ClaseDestino::Ninguno, true},
        {ruta("fichero"), ClaseDestino::Regular, true},
        {ruta("enlace"), ClaseDestino::Regular, true}, // the file it leads to
        {"/dev/null", ClaseDestino::Nulo, true},
        {ruta("nulo"), ClaseDestino::Nulo, true},
        {ruta("carpeta"), ClaseDestino::NoValido, false},
        {carpeta_.string() + "/", ClaseDestino::NoValido, false},
        {ruta("tuberia"), ClaseDestino::NoValido, false}, // and the write must not wait
        {"/dev/full", ClaseDestino::NoValido, false},
        {ruta("no-existe/f"), ClaseDestino::Inalcanzable, false},
        {ruta("fichero/f"), ClaseDestino::Inalcanzable, false},
        {ruta("roto"), ClaseDestino::Inalcanzable, false},
        {"", ClaseDestino::Inalcanzable, false},
        {ruta(std::string("a\0b", 3)), ClaseDestino::Inalcanzable, false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.ruta);
        EXPECT_EQ(clase_destino(k.ruta), k.clase);
        EXPECT_EQ(admite_fichero(k.clase), k.se_escribe);
        EXPECT_EQ(escribir_atomico(k.ruta, "nuevo"), k.se_escribe);
    }
    EXPECT_EQ(contenido("fichero"), "nuevo");
    EXPECT_EQ(contenido("nuevo"), "nuevo");
    EXPECT_TRUE(fs::is_symlink(ruta("enlace")));
    EXPECT_TRUE(fs::is_empty(ruta("carpeta")));
    EXPECT_EQ(entradas(),
        (std::set<std::string> {
            "carpeta", "enlace", "fichero", "nuevo", "nulo", "roto", "tuberia"}));
}

TEST_F(FicheroEscribirAtomico, FalloAMitadDeEscrituraDejaElViejo) {
    // A file-size limit makes write() fail part-way, as a full disk would; the limit is
    // lifted again before anything is checked.
    poner("f", "viejo");
    rlimit antes {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
    const auto senal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = antes;
    limite.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    const bool ok = escribir_atomico(ruta("f"), std::string(1 << 20, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, senal);

    EXPECT_FALSE(ok);
    EXPECT_EQ(contenido("f"), "viejo");
    EXPECT_EQ(entradas(), (std::set<std::string> {"f"}));
}

TEST_F(FicheroEscribirAtomico, TemporalOlvidadoNoEstorba) {
    // A save that was cut short leaves its temporary behind; later saves and loads go on
    // as if it were not there, and nothing deletes it behind the user's back.
    poner(".p.ini.AbC123", "[Cabecera]\r\nTipo=RESTO\r\n");
    ASSERT_TRUE(guardar_proyecto(ruta("p.ini"), ejemplo()));
    ASSERT_TRUE(guardar_proyecto(ruta("p.ini"), ejemplo()));
    EXPECT_EQ(contenido("p.ini"), fichero_de_datos("proyecto_ejemplo.ini"));
    EXPECT_EQ(contenido(".p.ini.AbC123"), "[Cabecera]\r\nTipo=RESTO\r\n");
    EXPECT_EQ(entradas(), (std::set<std::string> {".p.ini.AbC123", "p.ini"}));
}

// A process killed in the instant between naming its new file and renaming it leaves
// ".f.fluxen-PID-…" behind; the next write to that target removes it once its process is gone,
// and leaves alone those of running processes and every other file.
TEST_F(FicheroEscribirAtomico, RestoDeUnProcesoTerminadoSeRetira) {
    const pid_t muerto = ::fork();
    if (muerto == 0)
        ::_exit(0);
    ASSERT_GT(muerto, 0);
    int estado = 0;
    ASSERT_EQ(::waitpid(muerto, &estado, 0), muerto);
    const std::string resto = ".f.fluxen-" + std::to_string(muerto) + "-aB3dE9";
    const std::string vivo = ".f.fluxen-" + std::to_string(::getpid()) + "-xY7wV2";
    poner(resto, "resto");
    poner(vivo, "de un proceso en marcha");
    poner(".f.AbC123", "de otro programa");
    poner(".g.fluxen-" + std::to_string(muerto) + "-aB3dE9", "de otro fichero");

    ASSERT_TRUE(escribir_atomico(ruta("f"), "nuevo"));
    EXPECT_EQ(contenido("f"), "nuevo");
    EXPECT_EQ(entradas(),
        (std::set<std::string> {
            "f", vivo, ".f.AbC123", ".g.fluxen-" + std::to_string(muerto) + "-aB3dE9"}));
}

} // namespace
} // namespace fluxen
