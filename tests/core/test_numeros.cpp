// Number-entry rule and general number form: what a typed text means, and how numbers are
// written back into boxes and project files.

#include "core/formatos/numeros.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace fluxen;

// con_coma_decimal turns every dot into a comma, thousands dots included, and leaves text with no
// dot as it was.
TEST(Numeros, ComaDecimal) {
    EXPECT_EQ(con_coma_decimal("12.5"), "12,5");
    EXPECT_EQ(con_coma_decimal("1.000.000"), "1,000,000");
    EXPECT_EQ(con_coma_decimal("abc"), "abc");
}

// One table row: the typed text, whether a_double must accept it, and the value it must give when
// it does.
struct CasoNumerico {
    const char* texto;
    bool numerico;
    double valor;
};

class ComprobacionNumerica : public testing::TestWithParam<CasoNumerico> { };

TEST_P(ComprobacionNumerica, AcceptsOnlyTheSpanishForms) {
    const CasoNumerico& c = GetParam();
    const auto v = a_double(c.texto);
    // ASSERT rather than EXPECT, so a wrong answer stops the case before the empty optional is
    // dereferenced.
    ASSERT_EQ(v.has_value(), c.numerico) << '"' << c.texto << '"';
    if (c.numerico) {
        EXPECT_EQ(*v, c.valor) << '"' << c.texto << '"';
    }
}

// Accepted: a decimal comma with either side empty, an exponent with or without sign, and blanks
// or tabs only around the number; "1e-400" underflows to 0 and is kept. Refused: a decimal dot,
// thousands separators, hexadecimal, inf, nan, an overflowing "1e400", and any inner blank or
// extra sign.
INSTANTIATE_TEST_SUITE_P(Numeros, ComprobacionNumerica,
    testing::Values(CasoNumerico {"12,5", true, 12.5}, CasoNumerico {"0,5", true, 0.5},
        CasoNumerico {",5", true, 0.5}, CasoNumerico {"5,", true, 5.0},
        CasoNumerico {"1,5e2", true, 150.0}, CasoNumerico {"1,5E-2", true, 0.015},
        CasoNumerico {"2E+3", true, 2000.0}, CasoNumerico {"  -3  ", true, -3.0},
        CasoNumerico {"+7", true, 7.0}, CasoNumerico {"\t8\t", true, 8.0},
        CasoNumerico {"0", true, 0.0}, CasoNumerico {"1e-400", true, 0.0},
        // Not numbers.
        CasoNumerico {"", false, 0}, CasoNumerico {"   ", false, 0}, CasoNumerico {"abc", false, 0},
        CasoNumerico {"12.5", false, 0}, CasoNumerico {"1,000,000", false, 0},
        CasoNumerico {",", false, 0}, CasoNumerico {"-", false, 0}, CasoNumerico {"1e", false, 0},
        CasoNumerico {"1e+", false, 0}, CasoNumerico {"0x1A", false, 0},
        CasoNumerico {"inf", false, 0}, CasoNumerico {"nan", false, 0},
        CasoNumerico {"1e400", false, 0}, CasoNumerico {"- 5", false, 0},
        CasoNumerico {"5 5", false, 0}, CasoNumerico {"1 000", false, 0},
        CasoNumerico {"$5", false, 0}, CasoNumerico {"(5)", false, 0},
        CasoNumerico {"5%", false, 0}, CasoNumerico {"--5", false, 0}));

// Halves round to even (2,5 gives 2, 3,5 gives 4, -2,5 gives -2), and the int16 range is checked
// after rounding, so 32767 is kept but 32767,5 is not.
TEST(Numeros, Entero16RoundsHalvesToEvenAndRefusesOutOfRange) {
    EXPECT_EQ(a_entero16("2,5"), std::optional<std::int16_t>(2));
    EXPECT_EQ(a_entero16("3,5"), std::optional<std::int16_t>(4));
    EXPECT_EQ(a_entero16("12,6"), std::optional<std::int16_t>(13));
    EXPECT_EQ(a_entero16("7,5"), std::optional<std::int16_t>(8));
    EXPECT_EQ(a_entero16("0,4"), std::optional<std::int16_t>(0));
    EXPECT_EQ(a_entero16("-2,5"), std::optional<std::int16_t>(-2));
    EXPECT_EQ(a_entero16("32767"), std::optional<std::int16_t>(32767));
    EXPECT_EQ(a_entero16("-32768"), std::optional<std::int16_t>(-32768));
    EXPECT_EQ(a_entero16("32767,5"), std::nullopt); // rounds to 32768
    EXPECT_EQ(a_entero16("32768"), std::nullopt);
    EXPECT_EQ(a_entero16("-32769"), std::nullopt);
    EXPECT_EQ(a_entero16("abc"), std::nullopt);
}

// The comma is the decimal mark, negative zero prints as "0", and the form switches to an exponent
// of at least two digits from 1e15 up (123456789012345 stays plain) and below 0,0001 (0,00001
// gives "1E-05").
TEST(Numeros, FormaGeneral) {
    const std::pair<double, const char*> casos[] = {
        {1500, "1500"},
        {2.5, "2,5"},
        {0.25, "0,25"},
        {30, "30"},
        {22.5, "22,5"},
        {0, "0"},
        {-0.0, "0"},
        {-3.75, "-3,75"},
        {0.0001, "0,0001"},
        {0.00001, "1E-05"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},
        {1.5e20, "1,5E+20"},
        {200.5, "200,5"},
        {0.1, "0,1"},
        {1.7976931348623157e308, "1,7976931348623157E+308"},
    };
    for (const auto& [valor, texto] : casos)
        EXPECT_EQ(forma_general(valor), texto) << valor;
}

// Numbers typed with up to 15 significant digits keep those digits; a double that 15 digits
// cannot hold (the result of arithmetic) gets the few more it needs to read back the same.
TEST(Numeros, FormaGeneralReadsBackAsTheSameValue) {
    // The list spans the range: the smallest subnormal, the largest double, and sums and quotients
    // that fifteen digits do not pin down.
    const double valores[] = {0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0, 1e-300, 4.9e-324,
        std::numeric_limits<double>::max(), 123.456, 1234567.891, 6902.090804515908, -1e-7};
    for (double v : valores) {
        // Writing and reading back must give the very same double, compared exactly.
        const std::string t = forma_general(v);
        const auto leido = a_double(t);
        ASSERT_TRUE(leido.has_value()) << t;
        EXPECT_EQ(*leido, v) << t;
    }
    // 1/3 needs sixteen digits to read back, while a value typed with fifteen comes out with just
    // those fifteen.
    EXPECT_EQ(forma_general(1.0 / 3.0), "0,3333333333333333");
    EXPECT_EQ(forma_general(a_double("0,333333333333333").value()), "0,333333333333333");
    EXPECT_EQ(forma_general(0.1 + 0.2), "0,30000000000000004");
}

// Rounding to significant digits goes by the exact value of the double, halves away from zero
// (123456,5 is exactly halfway: 123457; a round-half-even rule would give 123456).
TEST(Numeros, RedondearCifras) {
    // Each case gives a value, the significant digits to keep, and the double the result must
    // equal exactly.
    const struct {
        double valor;
        int cifras;
        double redondeado;
    } casos[] = {
        {2.0 / 3.0, 6, 0.666667},
        {8.0 / 3.0, 6, 2.66667},
        {40, 6, 40},
        {123456.5, 6, 123457},
        {123455.5, 6, 123456},
        {-123456.5, 6, -123457},
        {1234565, 6, 1234570},
        {999999.5, 6, 1000000},
        {999999.4, 6, 999999},
        {0.1 + 0.2, 6, 0.3},
        {2.5, 1, 3},
        {0.15, 1, 0.1}, // the double is 0,1499999…
        {1.7976931348623157e308, 6, 1.79769e308},
        {1e-320, 6, 9.99989e-321}, // subnormal
        {5e-324, 3, 4.94e-324},
        {0, 6, 0},
    };
    // The comparison is exact: the result must be the double nearest the rounded decimal, so 0,15
    // to one digit gives 0,1 because the stored double lies just below the half.
    for (const auto& k : casos)
        EXPECT_EQ(redondear_cifras(k.valor, k.cifras), k.redondeado)
            << k.valor << " to " << k.cifras;
    // Non-finite input is passed through: infinity stays infinite and NaN stays NaN.
    EXPECT_TRUE(std::isinf(redondear_cifras(std::numeric_limits<double>::infinity(), 6)));
    EXPECT_TRUE(std::isnan(redondear_cifras(std::nan(""), 6)));
}
