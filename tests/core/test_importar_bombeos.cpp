// A pumping schedule read from a CSV file: the two dialects, what real files hold around the
// numbers, and each kind of bad row with its line number. The add-period rule's own messages
// are checked word for word in test_controlador.cpp; here they only show that each row goes
// through it. The rules are described in the help page "uso.html".

#include "ayuda_pruebas.h"
#include "core/casos/cargar_guardar.h"
#include "core/casos/importar_bombeos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fluxen;
using namespace std::string_literals;

namespace {

struct CasoAceptado {
    const char* nombre;
    std::string csv;
    std::vector<Periodo> periodos;
};

// GoogleTest calls PrintTo to describe a parameter when a case fails; printing only the name keeps
// long CSV texts, such as the 501 rows of filas(501) or the megabyte lines, and raw bytes like NUL
// or a BOM out of the test output.
void PrintTo(const CasoAceptado& k, std::ostream* os) {
    *os << k.nombre;
}

class ImportarAceptado : public testing::TestWithParam<CasoAceptado> { };

// A CSV text that must be refused, with the whole message it must give, compared word for word,
// line number included.
struct CasoRechazado {
    const char* nombre;
    std::string csv;
    std::string mensaje;
};

void PrintTo(const CasoRechazado& k, std::ostream* os) {
    *os << k.nombre;
}

class ImportarRechazado : public testing::TestWithParam<CasoRechazado> { };

// Gives each instantiated case its name for the test's full name. GoogleTest accepts only letters,
// digits and underscores there, which is why every nombre below is written in CamelCase without
// blanks.
std::string nombre_caso(const auto& info) {
    return info.param.nombre;
}

// A header and `n` rows "1;1".
std::string filas(int n) {
    std::string t = "Bombeo;Instante\n";
    for (int k = 1; k <= n; ++k)
        t += "1;1\n";
    return t;
}

} // namespace

TEST_P(ImportarAceptado, GivesThePeriods) {
    const CasoAceptado& k = GetParam();
    // The study time is passed as text, "50", as the window's box or the project holds it. No mode
    // is given, so rows must end within it.
    const BombeosImportados r = importar_bombeos(k.csv, "50");
    // The result's programa is tested for presence; when it is missing, the message printed
    // alongside tells why the file was refused.
    ASSERT_TRUE(r.programa) << r.mensaje;
    EXPECT_EQ(r.mensaje, "");
    // The rows must come out as periods in file order, compared as (rate, end) pairs.
    EXPECT_EQ(r.programa->periodos(), k.periodos);
}

// Where a BOM precedes text, the literal is split ("\xEF\xBB\xBF" then "caudal..."), because a hex
// escape runs on through hex digits and "\xBFcaudal" would swallow the "ca".
INSTANTIATE_TEST_SUITE_P(Importar, ImportarAceptado,
    testing::Values(CasoAceptado {"SemicolonWithHeader",
                        "Bombeo (m3/día);Instante final (días)\n1000,5;10\n500;30\n",
                        {{1000.5, 10}, {500, 30}}},
        CasoAceptado {
            "CommaWithoutHeaderNorLastLineEnd", "1000.5,10\n500,30", {{1000.5, 10}, {500, 30}}},
        CasoAceptado {"BomCrLfAndBlankLinesAtTheEnd",
            "\xEF\xBB\xBF"
            "caudal;fin\r\n1,25;10\r\n2;20\r\n\r\n\r\n",
            {{1.25, 10}, {2, 20}}},
        CasoAceptado {"BomBeforeTheFirstRow",
            "\xEF\xBB\xBF"
            "1;10\n",
            {{1, 10}}},
        CasoAceptado {"LoneCrLineEnds", "1;10\r2;20\r", {{1, 10}, {2, 20}}},
        CasoAceptado {"QuotedAsSpreadsheetsWriteThem",
            "\"Bombeo\";\"Instante\"\n\"1,5\";\"10\"\n\"2\";20\n", {{1.5, 10}, {2, 20}}},
        CasoAceptado {
            "QuotedCommaDialect", "\"Bombeo\",\"Instante\"\n\"1.5\",\"10\"\n", {{1.5, 10}}},
        CasoAceptado {
            "QuotedHeaderWithTheOtherSeparator", "\"Bombeo; m3/d\",\"Fin\"\n1.5,10\n", {{1.5, 10}}},
        CasoAceptado {"BlanksAroundColumnsAndInsideQuotes", "  1,5 ;\t10 \n \" 2 \" ; 20\n",
            {{1.5, 10}, {2, 20}}},
        CasoAceptado {"BlankAndSeparatorOnlyLinesInBetween", "\n1;10\n\n;;\n  \n;\n2;20\n",
            {{1, 10}, {2, 20}}},
        CasoAceptado {"ExponentsSignsAndZeroRate", "1e3;1,5E1\n+0;20\n,5;20\n",
            {{1000, 15}, {0, 20}, {0.5, 20}}},
        CasoAceptado {"EqualEndInstantsKeepTheirOrder", "1;10\n2;10\n", {{1, 10}, {2, 10}}},
        CasoAceptado {"EndOfTheStudyTime", "1;50\n", {{1, 50}}}),
    [](const auto& caso) { return nombre_caso(caso); });

TEST_P(ImportarRechazado, NamesTheLineAndTheReason) {
    const CasoRechazado& k = GetParam();
    // Same study time "50" as the accepted cases, so a refusal comes from the rows unless the case
    // is about the time.
    const BombeosImportados r = importar_bombeos(k.csv, "50");
    EXPECT_FALSE(r.programa);
    EXPECT_EQ(r.mensaje, k.mensaje);
}

// The NUL-byte and UTF-16 cases end in the ""s literal so the std::string keeps the bytes after
// each \0; built from a plain char pointer, it would stop at the first NUL.
INSTANTIATE_TEST_SUITE_P(Importar, ImportarRechazado,
    testing::Values(CasoRechazado {"EmptyFile", "", "El fichero no tiene ningún bombeo"},
        CasoRechazado {"HeaderAndBlankLinesOnly",
            "\xEF\xBB\xBF"
            "Bombeo;Instante\r\n\r\n;\r\n",
            "El fichero no tiene ningún bombeo"},
        CasoRechazado {"AProjectFile", "[Cabecera]\r\nTipo=FLUXEN\r\n",
            "Línea 1: no tiene dos columnas separadas por «;» o por «,»"},
        CasoRechazado {"OneColumn", "\n\n1000\n",
            "Línea 3: no tiene dos columnas separadas por «;» o por «,»"},
        CasoRechazado {"NulByte",
            "1;10\n2;2\0"
            "0\n"s,
            "Línea 2: tiene un carácter nulo: no es un fichero de texto"},
        CasoRechazado {"Utf16",
            "\xFF\xFE"
            "1\0;\0"
            "1\0\n\0"s,
            "Línea 1: tiene un carácter nulo: no es un fichero de texto"},
        CasoRechazado {"ThreeColumns", "1;10;5\n",
            "Línea 1: se esperan 2 columnas (bombeo e instante final) y hay 3"},
        CasoRechazado {"TrailingSeparator", "1;10\n2;20;\n",
            "Línea 2: se esperan 2 columnas (bombeo e instante final) y hay 3"},
        CasoRechazado {"DecimalCommasWithCommaSeparator", "1,5,10\n",
            "Línea 1: se esperan 2 columnas (bombeo e instante final) y hay 3"},
        CasoRechazado {"OneColumnAfterTheFirstRow", "1;10\n5\n",
            "Línea 2: se esperan 2 columnas (bombeo e instante final) y hay 1"},
        CasoRechazado {"MissingRate", "1;10\n;20\n", "Línea 2: falta el bombeo (1.ª columna)"},
        CasoRechazado {
            "MissingEnd", "Bombeo,Fin\n1,\n", "Línea 2: falta el instante final (2.ª columna)"},
        CasoRechazado {"EmptyQuotes", "\"\";10\n", "Línea 1: falta el bombeo (1.ª columna)"},
        CasoRechazado {"DotWithSemicolon", "1.5;10\n",
            "Línea 1: el bombeo (1.ª columna) lleva un punto: con «;» como separador la coma es "
            "la decimal y no se admiten separadores de miles"},
        CasoRechazado {"ThousandsDotWithSemicolon", "1;10\n1.500,5;20\n",
            "Línea 2: el bombeo (1.ª columna) lleva un punto: con «;» como separador la coma es "
            "la decimal y no se admiten separadores de miles"},
        CasoRechazado {"ThousandsCommaWithComma", "\"1,500\",10\n",
            "Línea 1: el bombeo (1.ª columna) lleva una coma: con «,» como separador el punto es "
            "el decimal y no se admiten separadores de miles"},
        CasoRechazado {"EndWithComma", "1.5,\"10,5\"\n",
            "Línea 1: el instante final (2.ª columna) lleva una coma: con «,» como separador el "
            "punto es el decimal y no se admiten separadores de miles"},
        CasoRechazado {
            "ThousandsBlank", "1 500;10\n", "Línea 1: el bombeo (1.ª columna) no es un número"},
        CasoRechazado {"WordsAfterTheHeader", "Bombeo;Instante\n1;diez\n",
            "Línea 2: el instante final (2.ª columna) no es un número"},
        // The first row is data as soon as one column starts as a number does.
        CasoRechazado {
            "WordInTheFirstRow", "mil;10\n", "Línea 1: el bombeo (1.ª columna) no es un número"},
        CasoRechazado {
            "NotFinite", "1e400;10\n", "Línea 1: el bombeo (1.ª columna) no es un número"},
        CasoRechazado {
            "Infinity", "1;10\ninf;20\n", "Línea 2: el bombeo (1.ª columna) no es un número"},
        CasoRechazado {"UnclosedQuote", "1;10\n\"1,5;20\n", "Línea 2: unas comillas no se cierran"},
        CasoRechazado {"TextAfterClosingQuote", "\"1,5\"x;10\n",
            "Línea 1: hay texto detrás de unas comillas de cierre"},
        CasoRechazado {"NegativeRate", "1;10\r\n-5;20\r\n",
            "Línea 2: el bombeo (1.ª columna) es negativo: un bombeo es 0 o mayor"},
        CasoRechazado {"NegativeRateWithPoint", "1,10\n-0.5,20\n",
            "Línea 2: el bombeo (1.ª columna) es negativo: un bombeo es 0 o mayor"},
        CasoRechazado {"NegativeEnd", "5;-1\n", "Línea 1: Valores no válidos"},
        CasoRechazado {"ZeroEnd", "5;0\n", "Línea 1: Valores no válidos"},
        CasoRechazado {
            "BeyondTheStudyTime", "1;10\n\n1;50,5\n", "Línea 3: Valor fuera del Tiempo de estudio"},
        CasoRechazado {"EndsGoDown", "1;20\n2;10\n",
            "Línea 2: el instante final es anterior al de la fila de antes: las filas van en "
            "orden de instante final"},
        CasoRechazado {"LineNumbersCountEveryLine",
            "\xEF\xBB\xBF\r\n\r\ncaudal;fin\r\n1;10\r\n\r\n2;x\r\n",
            "Línea 6: el instante final (2.ª columna) no es un número"},
        CasoRechazado {"LineNumbersWithLoneCr", "1;10\r\r2;x\r",
            "Línea 3: el instante final (2.ª columna) no es un número"},
        CasoRechazado {
            "FiveHundredAndOne", filas(501), "Línea 502: No se pueden añadir más de 500 bombeos"}),
    [](const auto& caso) { return nombre_caso(caso); });

// The limit is the add-period rule's: 500 rows are taken.
TEST(Importar, FiveHundredRows) {
    // Exactly kMaxPeriodos rows: all are taken, and the last keeps its values, so none were
    // dropped or merged.
    const auto r = importar_bombeos(filas(500), "50");
    ASSERT_TRUE(r.programa) << r.mensaje;
    EXPECT_EQ(r.programa->size(), 500u);
    EXPECT_EQ(r.programa->periodos().back(), (Periodo {1, 1}));
}

// The study time is the window's box or the project's, not the file's: its messages name no
// line, whatever the rows hold.
TEST(Importar, StudyTimeMessagesNameNoLine) {
    // Each study-time text is refused before any row matters. The empty text has its own message;
    // a word and a negative number share the other.
    const struct {
        const char* tiempo;
        const char* mensaje;
    } casos[] = {
        {"", "No se ha definido el tiempo de estudio"},
        {"abc", "El Valor de Tiempo de Estudio es un valor no válido"},
        {"-1", "El Valor de Tiempo de Estudio es un valor no válido"},
    };
    for (const auto& k : casos) {
        // The CSV is valid on its own, so the refusal can only come from the study time.
        const auto r = importar_bombeos("Bombeo;Fin\n1;10\n", k.tiempo);
        EXPECT_FALSE(r.programa) << k.tiempo;
        EXPECT_EQ(r.mensaje, k.mensaje);
    }
    // A study time with a decimal point is read as the add-period rule reads it.
    const auto r = importar_bombeos("1;10,5\n", "10.5");
    ASSERT_TRUE(r.programa) << r.mensaje;
    // The row's "10,5" and the study time's "10.5" name the same instant, so the end lies within
    // the study time and is accepted.
    EXPECT_EQ(r.programa->periodos(), (std::vector<Periodo> {{1, 10.5}}));
}

// The window's import: the rows may go after the list's periods, the first not ending before
// their last, up to kMaxPeriodos in all; and they may end after the study time, which must
// still be a number > 0. The command line's import (no mode) keeps both rules.
TEST(Importar, AppendedOrPastTheStudyTime) {
    // The window's list holds two periods ending at 5 and 20; the file's rows are to follow them.
    Programa lista;
    lista.anadir({5, 5});
    lista.anadir({7, 20});
    ModoImportacion anadir;
    // Pointing anteriores at the list makes the import append: the result starts with the list's
    // periods and checks the first row against the list's last end.
    anadir.anteriores = &lista;
    // The first row ends at 20, equal to the list's last end. That is not before it, so it is
    // accepted.
    const auto r = importar_bombeos("Bombeo;Fin\n1;20\n2;40\n", "50", anadir);
    ASSERT_TRUE(r.programa) << r.mensaje;
    EXPECT_EQ(r.programa->periodos(), (std::vector<Periodo> {{5, 5}, {7, 20}, {1, 20}, {2, 40}}));
    EXPECT_EQ(lista.size(), 2u); // the list itself is left as it was

    // Refusals in append mode. The first case fails against the list's last end (10 < 20), the
    // second against the row before (25 < 30). The last two turn off the study-time limit and are
    // still refused because the time itself is missing or not above 0.
    const struct {
        const char* csv;
        const char* tiempo;
        bool dentro_del_tiempo;
        const char* mensaje;
    } rechazos[] = {
        {"Bombeo;Fin\n1;10\n2;40\n", "50", true,
            "Línea 2: el instante final es anterior al del último bombeo de la lista: los "
            "bombeos del fichero se añaden al final, en orden de instante final"},
        {"1;30\n2;25\n", "50", true,
            "Línea 2: el instante final es anterior al de la fila de antes: las filas van en "
            "orden de instante final"},
        {"Bombeo;Fin\n", "50", true, "El fichero no tiene ningún bombeo"},
        {"1;60\n", "50", true, "Línea 1: Valor fuera del Tiempo de estudio"},
        {"1;60\n", "", false, "No se ha definido el tiempo de estudio"},
        {"1;60\n", "0", false, "El Valor de Tiempo de Estudio es un valor no válido"},
    };
    for (const auto& k : rechazos) {
        SCOPED_TRACE(k.csv);
        // The same mode object is reused, so only this flag changes between cases; anteriores
        // still points at the two-period list.
        anadir.dentro_del_tiempo = k.dentro_del_tiempo;
        const auto rechazo = importar_bombeos(k.csv, k.tiempo, anadir);
        EXPECT_FALSE(rechazo.programa);
        EXPECT_EQ(rechazo.mensaje, k.mensaje);
    }

    // Past the study time: taken, the ends still in order and the limit still held.
    ModoImportacion sin_tope;
    // Without anteriores or the time limit, a row may end at 80.5 past the study time of 50. The
    // order of ends and the 500-row limit still apply.
    sin_tope.dentro_del_tiempo = false;
    const auto largo = importar_bombeos("1;10\n2;80,5\n", "50", sin_tope);
    ASSERT_TRUE(largo.programa) << largo.mensaje;
    EXPECT_EQ(largo.programa->periodos().back(), (Periodo {2, 80.5}));
    // The same file with no mode is refused, showing that the limit is lifted only by the flag.
    EXPECT_EQ(importar_bombeos("1;10\n2;80,5\n", "50").mensaje,
        "Línea 2: Valor fuera del Tiempo de estudio");
    EXPECT_EQ(importar_bombeos(filas(501), "50", sin_tope).mensaje,
        "Línea 502: No se pueden añadir más de 500 bombeos");
    Programa casi_llena;
    for (int i = 0; i < 499; ++i)
        casi_llena.anadir({1, 1});
    sin_tope.anteriores = &casi_llena;
    EXPECT_EQ(importar_bombeos("1;2\n1;3\n", "50", sin_tope).mensaje,
        "Línea 2: No se pueden añadir más de 500 bombeos");
}

// Lines of a megabyte are read whole: a long header is skipped, a long number is read to its
// last digit, and a long line without separators is refused with its number.
TEST(Importar, VeryLongLines) {
    // 1 << 20 is 1048576 sevens, a line far longer than any fixed buffer for a number.
    const std::string largo(1 << 20, '7');
    // A header whose second column is a megabyte of letters is still taken as a header, and the
    // row after it is read.
    auto r = importar_bombeos("Bombeo;" + std::string(1 << 20, 'x') + "\n1;10\n", "50");
    ASSERT_TRUE(r.programa) << r.mensaje;
    EXPECT_EQ(r.programa->periodos(), (std::vector<Periodo> {{1, 10}}));

    r = importar_bombeos("1;10\n0," + largo + ";20\n", "50");
    ASSERT_TRUE(r.programa) << r.mensaje;
    // "0," followed by a million sevens is the decimal 0.777…7, and the exact comparison needs it
    // to round to the same double as 7.0/9.0.
    EXPECT_EQ(r.programa->periodos()[1].caudal, 7.0 / 9.0);

    // A long digit run after a valid first row is one column, so it gets the column-count message
    // with its line number.
    r = importar_bombeos("1;10\n" + largo + "\n", "50");
    EXPECT_EQ(r.mensaje, "Línea 2: se esperan 2 columnas (bombeo e instante final) y hay 1");
    // The same run alone is the first line, so it gets the first-line message about separators
    // instead.
    r = importar_bombeos(largo, "50");
    EXPECT_EQ(r.mensaje, "Línea 1: no tiene dos columnas separadas por «;» o por «,»");
}

// The example CSV is the seasonal example's schedule, row for row.
TEST(Importar, ExampleIsTheSeasonalSchedule) {
    // FLUXEN_EXAMPLES names the folder holding both the seasonal project and its CSV.
    const std::string carpeta = FLUXEN_EXAMPLES;
    const CargaProyecto carga = cargar_proyecto(carpeta + "/riego_estacional.ini", Programa {});
    ASSERT_EQ(carga.estado, EstadoCarga::Cargado);
    // The study time comes from the loaded project's text, so the CSV's ends are checked against
    // the project's own time.
    const auto r = importar_bombeos(pruebas::leer_bytes(carpeta + "/riego_estacional_bombeos.csv"),
        carga.proyecto.textos.tiempo_estudio);
    ASSERT_TRUE(r.programa) << r.mensaje;
    EXPECT_EQ(r.programa->size(), 8u);
    // The whole imported program must equal the project's, period for period, beyond the count of
    // 8.
    EXPECT_EQ(*r.programa, carga.proyecto.programa);
}
