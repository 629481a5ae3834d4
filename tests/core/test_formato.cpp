// The report's format patterns, with the examples of the report layout and the decimal
// rounding a person expects (2.675 to two decimals is 2,68, although the double is below it).

#include "core/formatos/formato.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace fluxen;

struct CasoFormato {
    double valor;
    const char* patron;
    const char* texto;
};

class PatronFormato : public testing::TestWithParam<CasoFormato> { };

TEST_P(PatronFormato, WritesTheExpectedText) {
    const CasoFormato& c = GetParam();
    EXPECT_EQ(formatear(c.valor, c.patron), c.texto) << c.valor << " in \"" << c.patron << '"';
}

INSTANTIATE_TEST_SUITE_P(Formato, PatronFormato,
    testing::Values(CasoFormato {1000, "#.00000", "1000,00000"},
        CasoFormato {0.1, "#.00000", ",10000"}, CasoFormato {0.00025, "#.00000", ",00025"},
        CasoFormato {0.000004, "#.00000", ",00000"}, CasoFormato {0.000005, "#.00000", ",00001"},
        CasoFormato {100, "#.00", "100,00"}, CasoFormato {40, "#.00", "40,00"},
        CasoFormato {0.5, "#.00", ",50"}, CasoFormato {0, "#.00", ",00"},
        CasoFormato {2.675, "#.00", "2,68"}, CasoFormato {1.005, "#.00", "1,01"},
        CasoFormato {99.995, "#.00", "100,00"}, CasoFormato {-0.5, "#.00", "-,50"},
        CasoFormato {-0.001, "#.00", ",00"}, CasoFormato {1e20, "#.00", "100000000000000000000,00"},
        CasoFormato {1000, "#####.0000", "1000,0000"}, CasoFormato {500, "#####.0000", "500,0000"},
        CasoFormato {10, "###.0000", "10,0000"}, CasoFormato {1500, "###.0000", "1500,0000"},
        CasoFormato {1, "#000.00", "001,00"}, CasoFormato {11, "#000.00", "011,00"},
        CasoFormato {30.5, "#000.00", "030,50"}, CasoFormato {1234, "#000.00", "1234,00"},
        CasoFormato {8.5, "#000.00", "008,50"}, CasoFormato {999.999, "#000.00", "1000,00"},
        CasoFormato {10000, "          #00000.0000", "          10000,0000"},
        CasoFormato {6902.0908045, "          #00000.0000", "          06902,0908"},
        CasoFormato {0, "          #00000.0000", "          00000,0000"},
        CasoFormato {123456.78901, "          #00000.0000", "          123456,7890"},
        CasoFormato {0.00005, "          #00000.0000", "          00000,0001"},
        CasoFormato {-12.34567, "          #00000.0000", "          -00012,3457"},
        CasoFormato {4, "#.00", "4,00"}));

// Beyond the table: the first rounding is to the value's 15-significant-digit text, which must
// be exactly printf's "%.14e" (correctly rounded, exact halves to even), whatever library
// writes the digits. With 40 decimals no second rounding happens between 1e-15 and 1e15, so
// the pattern shows those 15 digits in place. The values: magnitudes spread over that range
// from a fixed sequence, and 16-digit integers ending in 5, each an exact half at the 15th
// digit.
namespace {

std::string quince_digitos_printf(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", v);
    std::string digitos;
    const char* c = buf;
    for (; *c != 'e'; ++c)
        if (*c != '.')
            digitos += *c;
    const int e = std::atoi(c + 1);
    constexpr int kDecimales = 40;
    std::string texto;
    if (e >= 0) {
        for (int pos = 0; pos <= e; ++pos)
            texto += pos < 15 ? digitos[static_cast<std::size_t>(pos)] : '0';
        texto += ',';
        for (int pos = e + 1; pos < e + 1 + kDecimales; ++pos)
            texto += pos < 15 ? digitos[static_cast<std::size_t>(pos)] : '0';
    } else {
        texto += ',';
        texto.append(static_cast<std::size_t>(-e - 1), '0');
        texto += digitos;
        texto.append(static_cast<std::size_t>(kDecimales + e + 1 - 15), '0');
    }
    return texto;
}

} // namespace

TEST(Formato, FifteenDigitsAreThoseOfPrintf) {
    const std::string patron = "#." + std::string(40, '0');
    std::uint64_t x = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 200000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const double mantisa = 1.0 + static_cast<double>(x >> 11) * 0x1p-53;
        const double v = std::ldexp(mantisa, static_cast<int>(x % 99) - 49);
        ASSERT_EQ(formatear(v, patron), quince_digitos_printf(v)) << std::hexfloat << v;
        const double mitad
            = static_cast<double>(1000000000000000u + (x % 800000000000000u) * 10u + 5u);
        ASSERT_EQ(formatear(mitad, patron), quince_digitos_printf(mitad)) << mitad;
    }
}
