// The report's format patterns, with the examples of the report layout and the decimal
// rounding a person expects (2.675 to two decimals is 2,68, although the double is below it).

#include "core/modelo/formato.h"

#include <gtest/gtest.h>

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
