// The depletion kernels of Glover, Hunt and the valley wall (src/core/calculo/nucleos.h) against
// a 30-digit computation of the same formulas (tests/data/referencia_modelos.csv, written by
// scripts/referencia_modelos.py), a published table, their limits and the legacy kernel.

#include "core/calculo/glover_legado.h"
#include "core/calculo/nucleos.h"
#include "referencia.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace fluxen;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Caso {
    std::string modelo;
    double d, T, S, parametro, t, caudal, volumen;
};

std::vector<Caso> referencia() {
    std::vector<Caso> casos;
    for (const auto& [modelo, v] : pruebas::leer_referencia<7>(
             "referencia_modelos.csv", "modelo,d,T,S,parametro,t,caudal,volumen"))
        casos.push_back({modelo, v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
    return casos;
}

Fracciones calcular(const Caso& c) {
    if (c.modelo == "glover")
        return NucleoGlover(c.d, c.T, c.S).en(c.t);
    if (c.modelo == "hunt")
        return NucleoHunt(c.d, c.T, c.S, c.parametro).en(c.t);
    return NucleoMuro(c.d, c.parametro, c.T, c.S).en(c.t);
}

// 1e-12 relative; absolute 1e-300 where the true value is below what a double holds.
::testing::AssertionResult cerca(double obtenido, double esperado) {
    if (std::fabs(obtenido - esperado) <= 1e-12 * std::fabs(esperado) + 1e-300)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << obtenido << " against " << esperado << ", relative error "
        << std::fabs(obtenido - esperado) / std::fabs(esperado);
}

} // namespace

TEST(Modelos, AgreeWithTheThirtyDigitReference) {
    const std::vector<Caso> casos = referencia();
    std::map<std::string, int> por_modelo;
    for (const Caso& c : casos) {
        ++por_modelo[c.modelo];
        const Fracciones f = calcular(c);
        const std::string donde = c.modelo + " d=" + std::to_string(c.d)
            + " T=" + std::to_string(c.T) + " S=" + std::to_string(c.S)
            + " lambda|L=" + std::to_string(c.parametro) + " t=" + std::to_string(c.t);
        EXPECT_TRUE(cerca(f.caudal, c.caudal)) << "rate, " << donde;
        EXPECT_TRUE(cerca(f.volumen, c.volumen)) << "volume, " << donde;
    }
    EXPECT_GE(por_modelo["glover"], 50);
    EXPECT_GE(por_modelo["hunt"], 200);
    EXPECT_GE(por_modelo["muro"], 100);
}

// Jenkins (1968), "Techniques for computing rate and volume of stream depletion by wells", the
// table of q/Q and v/(Q·t) against t/sdf, as reproduced in Hiscock (2005), "Hydrogeology:
// Principles and Practice", Appendix 7 (p. 327). sdf = d²·S/T = 1 day here. The table rounds
// to three decimals, except two volumes (t/sdf 0.40 and 1.2, 0.11551 and 0.31652 worked out
// here and with the reference script) which it prints one unit low.
TEST(Modelos, GloverReproducesJenkinsTable) {
    const struct {
        double t, caudal, volumen, tolerancia_volumen = 0.0005;
    } tabla[] = {{0.07, 0.008, 0.001}, {0.10, 0.025, 0.006}, {0.15, 0.068, 0.019},
        {0.20, 0.114, 0.037}, {0.25, 0.157, 0.057}, {0.30, 0.197, 0.077}, {0.35, 0.232, 0.097},
        {0.40, 0.264, 0.115, 0.0006}, {0.45, 0.292, 0.134}, {0.50, 0.317, 0.151},
        {0.55, 0.340, 0.167}, {0.60, 0.361, 0.182}, {0.65, 0.380, 0.197}, {0.70, 0.398, 0.211},
        {0.75, 0.414, 0.224}, {0.80, 0.429, 0.236}, {0.85, 0.443, 0.248}, {0.90, 0.456, 0.259},
        {0.95, 0.468, 0.270}, {1.0, 0.480, 0.280}, {1.1, 0.500, 0.299}, {1.2, 0.519, 0.316, 0.0006},
        {1.3, 0.535, 0.333}, {1.4, 0.550, 0.348}, {1.5, 0.564, 0.362}, {1.6, 0.576, 0.375},
        {1.7, 0.588, 0.387}, {1.8, 0.598, 0.398}, {1.9, 0.608, 0.409}, {2.0, 0.617, 0.419},
        {2.2, 0.634, 0.438}, {2.4, 0.648, 0.455}, {2.6, 0.661, 0.470}, {2.8, 0.673, 0.484},
        {3.0, 0.683, 0.497}, {3.5, 0.705, 0.525}, {4.0, 0.724, 0.549}, {4.5, 0.739, 0.569},
        {5.0, 0.752, 0.587}, {5.5, 0.763, 0.603}, {6.0, 0.773, 0.616}, {7, 0.789, 0.640},
        {8, 0.803, 0.659}, {9, 0.814, 0.676}, {10, 0.823, 0.690}, {15, 0.855, 0.740},
        {20, 0.874, 0.772}, {30, 0.897, 0.810}, {50, 0.920, 0.850}, {100, 0.944, 0.892},
        {600, 0.977, 0.955}};
    const NucleoGlover glover(100, 1000, 0.1);
    for (const auto& fila : tabla) {
        const Fracciones f = glover.en(fila.t);
        EXPECT_NEAR(f.caudal, fila.caudal, 0.0005) << "t/sdf " << fila.t;
        EXPECT_NEAR(f.volumen / fila.t, fila.volumen, fila.tolerancia_volumen)
            << "t/sdf " << fila.t;
    }
}

// Before the well starts there is nothing to take.
TEST(Modelos, NothingAtOrBeforeTheStart) {
    const NucleoGlover glover(100, 1000, 0.1);
    const NucleoHunt hunt(100, 1000, 0.1, 1);
    const NucleoMuro muro(100, 200, 1000, 0.1);
    for (const double t : {0.0, -1.0, -kInf}) {
        for (const Fracciones f : {glover.en(t), hunt.en(t), muro.en(t)}) {
            EXPECT_EQ(f.caudal, 0) << "t=" << t;
            EXPECT_EQ(f.volumen, 0) << "t=" << t;
        }
    }
}

// An impervious streambed (λ → ∞ in Hunt 1999) is Glover's river, to the last digits.
TEST(Modelos, HuntWithoutStreambedIsGlover) {
    for (const double lambda : {1e300, kInf}) {
        const NucleoHunt hunt(100, 1000, 0.1, lambda);
        const NucleoGlover glover(100, 1000, 0.1);
        for (const double t : {1e-3, 0.01, 0.3, 1.0, 30.0, 1e5}) {
            EXPECT_TRUE(cerca(hunt.en(t).caudal, glover.en(t).caudal)) << lambda << " " << t;
            EXPECT_TRUE(cerca(hunt.en(t).volumen, glover.en(t).volumen)) << lambda << " " << t;
        }
    }
}

// A sealed streambed takes nothing, and a nearly sealed one takes in proportion to λ: the
// first term of the series in h is linear in it.
TEST(Modelos, HuntVanishesWithTheConductance) {
    for (const double t : {0.1, 1.0, 1e5}) {
        const Fracciones cero = NucleoHunt(100, 1000, 0.1, 0).en(t);
        EXPECT_EQ(cero.caudal, 0);
        EXPECT_EQ(cero.volumen, 0);
        const Fracciones f1 = NucleoHunt(100, 1000, 0.1, 1e-100).en(t);
        const Fracciones f2 = NucleoHunt(100, 1000, 0.1, 1e-200).en(t);
        EXPECT_GT(f1.caudal, 0);
        EXPECT_TRUE(cerca(f2.caudal * 1e100, f1.caudal)) << t;
        EXPECT_TRUE(cerca(f2.volumen * 1e100, f1.volumen)) << t;
    }
}

// A wall infinitely far away leaves Glover's river, and so does one at 1e8 m for every t up to
// 1e5 days: its first image sits at a = (2L − d)/(2√(D·t)) > 3000 (D = 1e4 m²/day).
TEST(Modelos, FarWallIsGlover) {
    const NucleoGlover glover(100, 1000, 0.1);
    for (const double l : {1e8, kInf}) {
        const NucleoMuro muro(100, l, 1000, 0.1);
        for (const double t : {1e-3, 0.3, 1.0, 30.0, 1e5}) {
            EXPECT_TRUE(cerca(muro.en(t).caudal, glover.en(t).caudal)) << l << " " << t;
            EXPECT_TRUE(cerca(muro.en(t).volumen, glover.en(t).volumen)) << l << " " << t;
        }
    }
}

// The legacy kernel differs only by its erfc, Abramowitz and Stegun 7.1.26 with its
// coefficients cut to seven digits (2.22e-7 off at most, near x = 0.04, found by stepping x by
// 1e-5 over [0, 14]), and its ten-digit π: the rate within 2.5e-7, the volume within
// t·(1 + 2u)·2.5e-7.
TEST(Modelos, GloverMatchesTheLegacyKernel) {
    for (const double sdf : {0.01, 1.0, 100.0}) {
        // d = 100 m, T = 1000 m²/day: S = sdf/10 gives d²·S/T = sdf.
        const NucleoGlover glover(100, 1000, sdf / 10);
        for (const double t : {0.01, 0.1, 0.5, 1.0, 3.0, 10.0, 100.0, 1e4}) {
            const Fracciones nuevo = glover.en(t);
            const Fracciones viejo = glover_legado(sdf, t);
            const double u = sdf / (4 * t);
            EXPECT_NEAR(nuevo.caudal, viejo.caudal, 2.5e-7) << sdf << " " << t;
            EXPECT_NEAR(nuevo.volumen, viejo.volumen, t * (1 + 2 * u) * 2.5e-7) << sdf << " " << t;
        }
    }
}
