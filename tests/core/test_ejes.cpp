// The charts' axes: range, ticks and labels from the values shown and nothing else. The
// expected values are worked by hand (docs/graficos.md): the step is the smallest of 1, 2 or 5
// times a power of ten at or above a sixth of the span; the range goes out to the ticks at or
// beyond the ends, except that a time axis ends at the study time unless the next tick lies
// within a quarter of a step.

#include "core/vistas/ejes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fluxen;

namespace {

struct CasoEje {
    const char* nombre;
    double minimo, maximo;
    FinEje fin;
    double eje_minimo, eje_maximo;
    std::vector<std::string> etiquetas;
    // The drawing's units: the data's own unless the span is tiny, huge or far from 0.
    double origen = 0, escala = 1;
};

const CasoEje kCasos[] = {
    // 40 / 6 = 6,7 → steps of 10, whatever the chart showed before.
    {"StudyTime40", 0, 40, FinEje::Dato, 0, 40, {"0", "10", "20", "30", "40"}},
    {"StudyTime50", 0, 50, FinEje::Dato, 0, 50, {"0", "10", "20", "30", "40", "50"}},
    // 40 is 2 above 38, within a quarter of the step 10: the axis goes on to it.
    {"NextTickClose", 0, 38, FinEje::Dato, 0, 40, {"0", "10", "20", "30", "40"}},
    // 40 is 7 above 33: the axis ends at the study time, after the tick 30.
    {"NextTickFar", 0, 33, FinEje::Dato, 0, 33, {"0", "10", "20", "30"}},
    {"ValueAxisGoesToTheTick", 0, 33, FinEje::Marca, 0, 40, {"0", "10", "20", "30", "40"}},
    {"HalfDay", 0, 10.5, FinEje::Dato, 0, 10.5, {"0", "2", "4", "6", "8", "10"}},
    // 0,887 / 6 = 0,15 → 0,2 with one decimal on every label.
    {"Ratio", 0, 0.887, FinEje::Marca, 0, 1, {"0,0", "0,2", "0,4", "0,6", "0,8", "1,0"}},
    {"Thousands", 0, 17746, FinEje::Marca, 0, 20000, {"0", "5000", "10000", "15000", "20000"}},
    {"BelowAMillion", 0, 5e5, FinEje::Marca, 0, 5e5,
        {"0", "100000", "200000", "300000", "400000", "500000"}},
    {"AMillion", 0, 1e6, FinEje::Marca, 0, 1e6, {"0", "2·10⁵", "4·10⁵", "6·10⁵", "8·10⁵", "1·10⁶"}},
    {"Huge", 0, 2.5e24, FinEje::Marca, 0, 2.5e24,
        {"0", "5·10²³", "1·10²⁴", "1,5·10²⁴", "2·10²⁴", "2,5·10²⁴"}, 0, 5e23},
    // 0,0005 / 6 → 0,0001, four decimals: the short form.
    {"FourDecimals", 0, 5e-4, FinEje::Marca, 0, 5e-4,
        {"0", "1·10⁻⁴", "2·10⁻⁴", "3·10⁻⁴", "4·10⁻⁴", "5·10⁻⁴"}},
    {"Tiny", 0, 2.8e-7, FinEje::Marca, 0, 3e-7,
        {"0", "5·10⁻⁸", "1·10⁻⁷", "1,5·10⁻⁷", "2·10⁻⁷", "2,5·10⁻⁷", "3·10⁻⁷"}, 0, 5e-8},
    // Every value below 10⁻¹³: T 1000, S 0,1, d 10000 m, 40 days in 4 steps and the worked
    // example's schedule deplete at most 3,13·10⁻²⁶ m³ (in step 4). 3,13·10⁻²⁶ / 6 → 1·10⁻²⁶.
    {"AllTiny", 0, 3.134894586360678e-26, FinEje::Marca, 0, 4e-26,
        {"0", "1·10⁻²⁶", "2·10⁻²⁶", "3·10⁻²⁶", "4·10⁻²⁶"}, 0, 1e-26},
    // The same with the value that rounding left below 0 in step 1 (−4,76·10⁻¹⁰⁴).
    {"TinyAcrossZero", -4.762166634593222e-104, 3.134894586360678e-26, FinEje::Marca, -1e-26, 4e-26,
        {"-1·10⁻²⁶", "0", "1·10⁻²⁶", "2·10⁻²⁶", "3·10⁻²⁶", "4·10⁻²⁶"}, -1e-26, 1e-26},
    {"FlatTiny", 1e-14, 1e-14, FinEje::Marca, 0, 1e-14,
        {"0", "2·10⁻¹⁵", "4·10⁻¹⁵", "6·10⁻¹⁵", "8·10⁻¹⁵", "1·10⁻¹⁴"}, 0, 2e-15},
    {"TinyTime", 0, 1e-300, FinEje::Dato, 0, 1e-300,
        {"0", "2·10⁻³⁰¹", "4·10⁻³⁰¹", "6·10⁻³⁰¹", "8·10⁻³⁰¹", "1·10⁻³⁰⁰"}, 0, 2e-301},
    // Far from 0 for its span: drawn from its start.
    {"FarFromZero", 1e9, 1e9 + 100, FinEje::Marca, 1e9, 1e9 + 100,
        {"1·10⁹", "1,00000002·10⁹", "1,00000004·10⁹", "1,00000006·10⁹", "1,00000008·10⁹",
            "1,0000001·10⁹"},
        1e9, 20},
    {"Negative", -5, 5, FinEje::Marca, -6, 6, {"-6", "-4", "-2", "0", "2", "4", "6"}},
    // Equal ends reach out to 0; at 0 they span 0 to 1.
    {"AllZero", 0, 0, FinEje::Marca, 0, 1, {"0,0", "0,2", "0,4", "0,6", "0,8", "1,0"}},
    {"Flat", 7, 7, FinEje::Marca, 0, 8, {"0", "2", "4", "6", "8"}},
    // Across the whole double range: the ends stay finite.
    {"WholeRange", -1e308, 1e308, FinEje::Marca, -1e308, 1e308,
        {"-1·10³⁰⁸", "-5·10³⁰⁷", "0", "5·10³⁰⁷", "1·10³⁰⁸"}, -1e308, 5e307},
    {"NextTickOverflows", 0, 1.7e308, FinEje::Marca, 0, 1.7e308,
        {"0", "5·10³⁰⁷", "1·10³⁰⁸", "1,5·10³⁰⁸"}, 0, 5e307},
    // A span no normal step fits: the two ends are the ticks, and the span is the drawing's
    // unit.
    {"Denormal", 0, 4.9e-324, FinEje::Marca, 0, 4.9e-324, {"0", "4,9·10⁻³²⁴"}, 0, 4.9e-324},
};

class Ejes : public testing::TestWithParam<CasoEje> { };

} // namespace

TEST_P(Ejes, RangeTicksAndLabels) {
    const CasoEje& c = GetParam();
    const Eje eje = eje_grafico(c.minimo, c.maximo, c.fin);
    EXPECT_DOUBLE_EQ(eje.minimo, c.eje_minimo);
    EXPECT_DOUBLE_EQ(eje.maximo, c.eje_maximo);
    EXPECT_EQ(eje.etiquetas, c.etiquetas);
    // The ticks rise inside the range, which holds the values.
    ASSERT_EQ(eje.marcas.size(), eje.etiquetas.size());
    for (std::size_t i = 0; i < eje.marcas.size(); ++i) {
        EXPECT_TRUE(eje.minimo <= eje.marcas[i] && eje.marcas[i] <= eje.maximo) << i;
        if (i > 0) {
            EXPECT_LT(eje.marcas[i - 1], eje.marcas[i]);
        }
    }
    EXPECT_LE(eje.minimo, std::min(c.minimo, c.maximo));
    EXPECT_GE(eje.maximo, c.maximo);
    EXPECT_LT(eje.minimo, eje.maximo);
    EXPECT_TRUE(std::isfinite(eje.minimo) && std::isfinite(eje.maximo));

    // The drawing: a span a chart library tells from nothing and from infinity, the ticks apart
    // inside it, and the way back to the data's values.
    EXPECT_DOUBLE_EQ(eje.origen, c.origen);
    EXPECT_DOUBLE_EQ(eje.escala, c.escala);
    const double desde = eje.a_dibujo(eje.minimo);
    const double hasta = eje.a_dibujo(eje.maximo);
    EXPECT_GE(hasta - desde, 1e-6);
    EXPECT_LE(hasta - desde, 1e15);
    EXPECT_LE(std::max(std::abs(desde), std::abs(hasta)), 1e6 * (hasta - desde));
    for (std::size_t i = 0; i < eje.marcas.size(); ++i) {
        const double d = eje.a_dibujo(eje.marcas[i]);
        EXPECT_TRUE(desde - 1e-9 <= d && d <= hasta + 1e-9) << i;
        if (i > 0) {
            EXPECT_GT(d - eje.a_dibujo(eje.marcas[i - 1]), 1e-6 * (hasta - desde)) << i;
        }
    }
    EXPECT_DOUBLE_EQ(eje.de_dibujo(hasta), eje.maximo);
    EXPECT_DOUBLE_EQ(eje.de_dibujo(desde), eje.minimo);
}

std::string nombre_caso(const testing::TestParamInfo<CasoEje>& caso) {
    return caso.param.nombre;
}

INSTANTIATE_TEST_SUITE_P(Tabla, Ejes, testing::ValuesIn(kCasos), nombre_caso);

// An axis drawn in the data's units maps each value to itself, bit for bit.
TEST(Ejes, DataUnitsAreExact) {
    const Eje eje = eje_grafico(0, 17746, FinEje::Marca);
    ASSERT_EQ(eje.escala, 1);
    ASSERT_EQ(eje.origen, 0);
    for (double v : {0.0, 0.1, 6902.090804515908, 17746.3653, 2e4})
        EXPECT_EQ(eje.de_dibujo(eje.a_dibujo(v)), v);
}

// The ticks are the exact round values, not sums that drift: 0,6 and not 0,6000000000000001.
TEST(Ejes, TicksAreExactMultiples) {
    const Eje eje = eje_grafico(0, 0.887, FinEje::Marca);
    ASSERT_EQ(eje.marcas.size(), 6u);
    EXPECT_EQ(eje.marcas[3], 0.6);
    EXPECT_EQ(eje.marcas[5], 1.0);
}
