// The in-memory profile: how it reads keys from text that Fluxen did not necessarily write,
// and how a write touches one line and no other. Files and saving are covered in
// test_cargar_guardar.cpp.

#include "core/proyecto/perfil.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace fluxen {
namespace {

struct CasoLectura {
    const char* nombre;
    std::string bytes;
    const char* seccion;
    const char* clave;
    std::string esperado;
};

class PerfilLectura : public ::testing::TestWithParam<CasoLectura> { };

TEST_P(PerfilLectura, LeeElValorEsperado) {
    const CasoLectura& c = GetParam();
    EXPECT_EQ(Perfil::desde_bytes(c.bytes).leer(c.seccion, c.clave), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(PerfilForma, PerfilLectura,
    ::testing::Values(CasoLectura {"FinCRLF", "[S]\r\nA=1\r\nB=2\r\n", "S", "B", "2"},
        CasoLectura {"FinLF", "[S]\nA=1\nB=2\n", "S", "B", "2"},
        CasoLectura {"FinCR", "[S]\rA=1\rB=2\r", "S", "B", "2"},
        CasoLectura {"FinesMezclados", "[S]\rA=1\nB=2\r\nC=3", "S", "C", "3"},
        // CR LF is one line end: "A" must not run into "B" nor gain a CR.
        CasoLectura {"CRLFNoDejaCR", "[S]\r\nA=1\r\nB=2", "S", "A", "1"},
        CasoLectura {"SinFinDeLineaFinal", "[S]\r\nA=último", "S", "A", "último"},
        CasoLectura {"MarcaDeOrden", "\xEF\xBB\xBF[S]\r\nA=1\r\n", "S", "A", "1"},
        CasoLectura {"BlancosAlrededor", "  [ S ]\r\n \tA \t= \t1 2\t \r\n", "S", "A", "1 2"},
        CasoLectura {"IgualDentroDelValor", "[S]\r\nA=b=c\r\n", "S", "A", "b=c"},
        CasoLectura {"ValorVacio", "[S]\r\nA=\r\nA=2\r\n", "S", "A", ""},
        CasoLectura {"ComillasSeConservan", "[S]\r\nA=\"x\"\r\n", "S", "A", "\"x\""},
        CasoLectura {
            "MayusculasSeccion", "[cabecera]\r\nTipo=FLUXEN\r\n", "CABECERA", "Tipo", "FLUXEN"},
        CasoLectura {
            "MayusculasClave", "[Datos]\r\nBOMBEO1VALOR=7\r\n", "datos", "Bombeo1valor", "7"},
        // The value keeps its own capitals: only names ignore case.
        CasoLectura {"ValorConservaMayusculas", "[C]\r\nTipo=fluxen\r\n", "C", "Tipo", "fluxen"},
        CasoLectura {"Comentario", "[S]\r\n;A=1\r\n  ; A=2\r\nA=3\r\n", "S", "A", "3"},
        CasoLectura {"SeccionComentada", ";[S]\r\nA=1\r\n", "S", "A", ""},
        CasoLectura {"SinSeccion", "[S]\r\nA=1\r\n", "T", "A", ""},
        CasoLectura {"SinClave", "[S]\r\nA=1\r\n", "S", "B", ""},
        CasoLectura {"ClaveAntesDeSeccion", "A=1\r\n[S]\r\n", "S", "A", ""},
        CasoLectura {"ClaveDeOtraSeccion", "[S]\r\n[T]\r\nA=1\r\n", "S", "A", ""},
        // Prefixes are not names: "Bombeo1" is not "Bombeo1valor" and "Dat" is not "Datos".
        CasoLectura {"PrefijoDeClave", "[S]\r\nBombeo1=1\r\n", "S", "Bombeo1valor", ""},
        CasoLectura {"PrefijoDeSeccion", "[Dat]\r\nA=1\r\n", "Datos", "A", ""},
        CasoLectura {"CorcheteSinCerrar", "[S]\r\n[T\r\nA=1\r\n", "S", "A", "1"},
        CasoLectura {"LineaSinIgual", "[S]\r\nA\r\nA=1\r\n", "S", "A", "1"},
        CasoLectura {"ClaveDuplicada", "[S]\r\nA=1\r\nA=2\r\n", "S", "A", "1"},
        CasoLectura {"SeccionDuplicada", "[S]\r\nA=1\r\n[S]\r\nA=2\r\n", "S", "A", "1"},
        // A key missing from the first of two same-named sections is found in the second.
        CasoLectura {
            "ClaveEnSegundaSeccion", "[S]\r\nA=1\r\n[T]\r\nB=9\r\n[s]\r\nB=2\r\n", "S", "B", "2"},
        CasoLectura {"Vacio", "", "S", "A", ""},
        CasoLectura {"SoloFinesDeLinea", "\r\n\n\r", "S", "A", ""}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// Values are returned as UTF-8 whatever their bytes: older files hold Windows-1252.
INSTANTIATE_TEST_SUITE_P(PerfilBytesAntiguos, PerfilLectura,
    ::testing::Values(
        CasoLectura {"Cp1252Enie", "[D]\r\nF=C:\\a\xF1o.txt\r\n", "D", "F", "C:\\año.txt"},
        CasoLectura {"Cp1252Euro", "[D]\r\nF=\x80 \xE1\xE9\xED\xF3\xFA\r\n", "D", "F", "€ áéíóú"},
        CasoLectura {"Utf8", "[D]\r\nF=ł中\r\n", "D", "F", "ł中"},
        // One stray byte makes the whole value Windows-1252, not a mix of both.
        CasoLectura {"MezclaEsCp1252", "[D]\r\nF=\xC3\xA1\xE1\r\n", "D", "F", "Ã¡á"}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

TEST(PerfilValor, SeLeeEnteroSinCorte) {
    // Loading cuts long values for the window; the profile itself must not.
    const std::string largo(120, 'x');
    EXPECT_EQ(Perfil::desde_bytes("[Datos]\r\nFichero=" + largo + "\r\n").leer("Datos", "Fichero"),
        largo);
}

TEST(PerfilBytes, NormalizaFinesDeLineaYConservaLineas) {
    const std::string entrada = "; nota\r[S]\n  A = 1 \r\n\r\n\tbasura sin igual\n[T]";
    EXPECT_EQ(Perfil::desde_bytes(entrada).a_bytes(),
        "; nota\r\n[S]\r\n  A = 1 \r\n\r\n\tbasura sin igual\r\n[T]\r\n");
}

TEST(PerfilBytes, ConservaLaMarcaDeOrden) {
    EXPECT_EQ(Perfil::desde_bytes("\xEF\xBB\xBF[S]\nA=1").a_bytes(), "\xEF\xBB\xBF[S]\r\nA=1\r\n");
    // Only at the very start is it a mark; elsewhere it is part of the line.
    EXPECT_EQ(Perfil::desde_bytes("[S]\n\xEF\xBB\xBF"
                                  "A=1")
                  .leer("S",
                      "\xEF\xBB\xBF"
                      "A"),
        "1");
}

namespace {

struct Escritura {
    const char* seccion;
    const char* clave;
    std::string valor;
};

struct Lectura {
    const char* seccion;
    const char* clave;
    std::string valor;
};

// A profile, the writes made to it in order, the bytes it must give afterwards, and reads
// that must then give these values.
struct CasoEscritura {
    const char* nombre;
    std::string original;
    std::vector<Escritura> escrituras;
    std::string esperado;
    std::vector<Lectura> lecturas;
};

class PerfilEscritura : public ::testing::TestWithParam<CasoEscritura> { };

} // namespace

TEST_P(PerfilEscritura, DaLosBytesEsperados) {
    const CasoEscritura& k = GetParam();
    Perfil p = Perfil::desde_bytes(k.original);
    for (const Escritura& e : k.escrituras)
        p.escribir(e.seccion, e.clave, e.valor);
    EXPECT_EQ(p.a_bytes(), k.esperado);
    for (const Lectura& l : k.lecturas)
        EXPECT_EQ(p.leer(l.seccion, l.clave), l.valor) << l.seccion << "/" << l.clave;
}

INSTANTIATE_TEST_SUITE_P(Perfil, PerfilEscritura,
    ::testing::Values(CasoEscritura {"CreaSeccionesYClavesEnOrden", "",
                          {{"Cabecera", "Tipo", "FLUXEN"}, {"Datos", "A", "1"}, {"Datos", "B", ""}},
                          "[Cabecera]\r\nTipo=FLUXEN\r\n[Datos]\r\nA=1\r\nB=\r\n", {}},
        CasoEscritura {"ReemplazaEnSuSitioSinTocarElResto",
            "; proyecto de prueba\r\n[Datos]\r\n  tiempo =  365  \r\nOtra=sin tocar\r\n"
            "[Extra]\r\nTiempo=1\r\n",
            {{"DATOS", "Tiempo", "400"}},
            "; proyecto de prueba\r\n[Datos]\r\n  tiempo =  400\r\nOtra=sin tocar\r\n"
            "[Extra]\r\nTiempo=1\r\n",
            {{"Datos", "Tiempo", "400"}, {"Extra", "Tiempo", "1"}}},
        CasoEscritura {"ClaveNuevaTrasLaUltimaClaveDeSuSeccion",
            "[A]\r\nx=1\r\n; fin de A\r\n\r\n[B]\r\ny=2\r\n", {{"A", "z", "3"}, {"B", "w", "4"}},
            "[A]\r\nx=1\r\nz=3\r\n; fin de A\r\n\r\n[B]\r\ny=2\r\nw=4\r\n", {}},
        CasoEscritura {"ClaveNuevaEnSeccionSinClaves", "[A]\r\n\r\n[B]\r\n", {{"a", "k", "v"}},
            "[A]\r\nk=v\r\n\r\n[B]\r\n", {}},
        CasoEscritura {"SeccionNuevaAlFinal", "k=antes de toda seccion\r\n[A]\r\nx=1\r\n\r\n",
            {{"B", "k", "v"}}, "k=antes de toda seccion\r\n[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n", {}},
        CasoEscritura {"DuplicadosSeEscribeElPrimeroQueSeLee",
            "[S]\r\nA=1\r\nA=2\r\n[T]\r\n[S]\r\nA=3\r\nB=4\r\n[S]\r\nB=5\r\n",
            {{"S", "A", "x"}, {"S", "B", "y"}, {"S", "C", "z"}},
            "[S]\r\nA=x\r\nA=2\r\nC=z\r\n[T]\r\n[S]\r\nA=3\r\nB=y\r\n[S]\r\nB=5\r\n",
            {{"S", "A", "x"}, {"S", "B", "y"}, {"S", "C", "z"}}},
        // A line end inside a value would plant a key or a section of its own.
        CasoEscritura {"ElValorNoPuedeAbrirLineasNuevas", "",
            {{"S", "A", "uno\r\n[Cabecera]\nTipo=FLUXEN"}, {"S", "B", "dos\rtres"}},
            "[S]\r\nA=uno\r\nB=dos\r\n", {{"Cabecera", "Tipo", ""}}},
        CasoEscritura {"MarcaDeOrdenPideUtf8", "\xEF\xBB\xBF[D]\r\n", {{"D", "F", "á"}},
            "\xEF\xBB\xBF[D]\r\nF=\xC3\xA1\r\n", {}},
        CasoEscritura {"ValorCp1252AntiguoSeReemplazaSinTocarVecinos",
            "[D]\r\nF=a\xF1o\r\nG=\xE1rbol\r\n", {{"D", "F", "niño"}},
            "[D]\r\nF=ni\xF1o\r\nG=\xE1rbol\r\n", {}}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// Lookups go through an index built when the bytes are parsed and kept up to date by each
// write; these cases write where the lines around must stay found with their own values.
INSTANTIATE_TEST_SUITE_P(PerfilIndice, PerfilEscritura,
    ::testing::Values(
        CasoEscritura {"ClavesNuevasEnMedioNoDesplazanLasDemas",
            "[A]\r\nx=1\r\n[B]\r\ny=2\r\n[C]\r\nz=3\r\n",
            {{"A", "n", "9"}, {"B", "m", "8"}, {"A", "o", "10"}, {"A", "x", "7"}, {"C", "z", "6"}},
            "[A]\r\nx=7\r\nn=9\r\no=10\r\n[B]\r\ny=2\r\nm=8\r\n[C]\r\nz=6\r\n",
            {{"A", "x", "7"}, {"A", "n", "9"}, {"A", "o", "10"}, {"B", "y", "2"}, {"B", "m", "8"},
                {"C", "z", "6"}}},
        CasoEscritura {"SeccionesRepetidasTrasInsertar",
            "[S]\r\nA=1\r\n[T]\r\nB=2\r\n[s]\r\nA=3\r\nC=4\r\n",
            {{"S", "D", "5"}, {"S", "C", "6"}, {"S", "A", "7"}},
            "[S]\r\nA=7\r\nD=5\r\n[T]\r\nB=2\r\n[s]\r\nA=3\r\nC=6\r\n",
            {{"S", "A", "7"}, {"s", "C", "6"}, {"S", "D", "5"}, {"T", "B", "2"}}},
        // A key of a later section of the name is read until the first section gets one.
        CasoEscritura {"PrimeraSeccionSinClaves", "[S]\r\n\r\n[T]\r\n[S]\r\nA=1\r\n",
            {{"S", "B", "2"}, {"S", "A", "3"}}, "[S]\r\nB=2\r\n\r\n[T]\r\n[S]\r\nA=3\r\n",
            {{"S", "A", "3"}, {"S", "B", "2"}}},
        CasoEscritura {"SeccionNuevaYLuegoOtraClaveAntes", "[A]\r\nx=1\r\n",
            {{"B", "y", "2"}, {"A", "z", "3"}, {"B", "w", "4"}, {"a", "X", "5"}},
            "[A]\r\nx=5\r\nz=3\r\n[B]\r\ny=2\r\nw=4\r\n",
            {{"A", "x", "5"}, {"A", "z", "3"}, {"B", "y", "2"}, {"B", "w", "4"}}},
        CasoEscritura {"MayusculasAsciiPorIndice", "[Datos]\r\nBombeo1Valor=1\r\n",
            {{"DATOS", "bombeo1valor", "2"}, {"datos", "BOMBEO2VALOR", "3"}},
            "[Datos]\r\nBombeo1Valor=2\r\nBOMBEO2VALOR=3\r\n",
            {{"dAtOs", "BOMBEO1VALOR", "2"}, {"Datos", "bombeo2valor", "3"}}},
        // Only ASCII letters fold: "Ñ" and "ñ" name two sections.
        CasoEscritura {"MayusculasNoAsciiSonOtroNombre", "[Ñ]\r\nA=1\r\n", {{"ñ", "A", "2"}},
            "[Ñ]\r\nA=1\r\n[ñ]\r\nA=2\r\n", {{"Ñ", "A", "1"}, {"ñ", "A", "2"}}},
        CasoEscritura {"ClaveAntesDeTodaSeccionNoCuenta", "A=0\r\n[S]\r\nB=1\r\n",
            {{"S", "A", "2"}}, "A=0\r\n[S]\r\nB=1\r\nA=2\r\n",
            {{"S", "A", "2"}, {"S", "B", "1"}, {"", "A", ""}}},
        // Names that do not read back as themselves: the line written means what it reads as.
        CasoEscritura {"ClaveConIgualDefineOtraClave", "[S]\r\nx=1\r\n[S]\r\na=antes\r\n",
            {{"S", "a=b", "v"}}, "[S]\r\nx=1\r\na=b=v\r\n[S]\r\na=antes\r\n",
            {{"S", "a", "b=v"}, {"S", "a=b", ""}, {"S", "x", "1"}}},
        CasoEscritura {"ClaveQueAbreSeccion", "[S]\r\nx=1\r\n;fin\r\n",
            {{"S", "[T]", "v"}, {"S", "y", "2"}, {"T", "k", "3"}},
            "[S]\r\nx=1\r\ny=2\r\n[T]=v\r\nk=3\r\n;fin\r\n",
            {{"S", "[T]", ""}, {"S", "y", "2"}, {"T", "k", "3"}}},
        CasoEscritura {"ValorQueConvierteLaClaveEnSeccion", "[S]\r\n[a=1\r\nb=2\r\n",
            {{"S", "[a", "]"}}, "[S]\r\n[a=]\r\nb=2\r\n",
            {{"S", "[a", ""}, {"S", "b", ""}, {"a=", "b", "2"}}},
        CasoEscritura {"SeccionQueSeLeeConOtroNombre", "[a]\r\nx=1\r\n",
            {{"a]b", "k", "v"}, {"a]b", "k", "w"}},
            "[a]\r\nx=1\r\n[a]b]\r\nk=v\r\n[a]b]\r\nk=w\r\n",
            {{"a", "x", "1"}, {"a", "k", "v"}, {"a]b", "k", ""}}}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

TEST(PerfilCopia, CopiasIndependientesYMovidoVacio) {
    Perfil original = Perfil::desde_bytes("[S]\r\nA=1\r\n[T]\r\nB=2\r\n");
    Perfil copia = original;
    copia.escribir("S", "C", "3");
    copia.escribir("S", "A", "4");
    EXPECT_EQ(original.a_bytes(), "[S]\r\nA=1\r\n[T]\r\nB=2\r\n");
    EXPECT_EQ(original.leer("S", "C"), "");
    EXPECT_EQ(copia.leer("S", "A"), "4");
    EXPECT_EQ(copia.leer("T", "B"), "2");

    original = copia;
    original.escribir("T", "D", "5");
    EXPECT_EQ(original.a_bytes(), "[S]\r\nA=4\r\nC=3\r\n[T]\r\nB=2\r\nD=5\r\n");
    EXPECT_EQ(copia.leer("T", "D"), "");

    Perfil movido = std::move(original);
    EXPECT_EQ(movido.leer("S", "C"), "3");
    // The profile moved from is left empty, and usable.
    EXPECT_EQ(original.a_bytes(), "");
    EXPECT_EQ(original.leer("S", "A"), "");
    original.escribir("U", "E", "6");
    EXPECT_EQ(original.a_bytes(), "[U]\r\nE=6\r\n");

    movido = std::move(original);
    EXPECT_EQ(movido.a_bytes(), "[U]\r\nE=6\r\n");
    EXPECT_EQ(original.a_bytes(), "");
}

struct CasoCodificacion {
    const char* nombre;
    std::string valor;
    std::string bytes; // as stored in the file
};

class PerfilCodificacion : public ::testing::TestWithParam<CasoCodificacion> { };

TEST_P(PerfilCodificacion, SeGuardaYSeLeeIgual) {
    const CasoCodificacion& c = GetParam();
    Perfil p;
    p.escribir("D", "F", c.valor);
    const std::string bytes = p.a_bytes();
    EXPECT_EQ(bytes, "[D]\r\nF=" + c.bytes + "\r\n");
    EXPECT_EQ(Perfil::desde_bytes(bytes).leer("D", "F"), c.valor);
}

INSTANTIATE_TEST_SUITE_P(PerfilValores, PerfilCodificacion,
    ::testing::Values(CasoCodificacion {"Ascii", "C:\\a.txt", "C:\\a.txt"},
        CasoCodificacion {"Acento", "C:\\río\\a.txt", "C:\\r\xEDo\\a.txt"},
        CasoCodificacion {"AcentoA", "á", "\xE1"}, CasoCodificacion {"Euro", "€", "\x80"},
        CasoCodificacion {"FueraDeCp1252", "ł", "\xC5\x82"},
        CasoCodificacion {"Chino", "中.txt", "\xE4\xB8\xAD.txt"},
        CasoCodificacion {"UnoFueraTodoUtf8", "á中", "\xC3\xA1\xE4\xB8\xAD"},
        // "Ã©" fits Windows-1252, but its bytes C3 A9 are the UTF-8 of "é" and would read
        // back as "é"; it has to go as UTF-8.
        CasoCodificacion {"Cp1252QueParaceUtf8", "Ã©", "\xC3\x83\xC2\xA9"}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

TEST(PerfilDatosArbitrarios, DiezMegasAlAzarNoRompenNada) {
    // Whatever file the user opens, parsing must end, reads give nothing, and what is
    // written can be read back. The seed is fixed so that a failure can be repeated.
    std::mt19937 azar(20240611u);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string datos(10u << 20, '\0');
    for (char& c : datos)
        c = static_cast<char>(byte(azar));

    Perfil p = Perfil::desde_bytes(datos);
    EXPECT_EQ(p.leer("Cabecera", "Tipo"), "");
    EXPECT_EQ(p.leer("Datos", "Bombeos"), "");

    const std::string salida = p.a_bytes();
    EXPECT_GE(salida.size(), datos.size() * 9 / 10);
    EXPECT_EQ(Perfil::desde_bytes(salida).a_bytes(), salida);

    p.escribir("Cabecera", "Tipo", "FLUXEN");
    EXPECT_EQ(Perfil::desde_bytes(p.a_bytes()).leer("Cabecera", "Tipo"), "FLUXEN");
}

} // namespace
} // namespace fluxen
