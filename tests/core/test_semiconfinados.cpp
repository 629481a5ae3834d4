// The leaky-aquifer kernels of Hunt (2003) and Ward and Lough (2011)
// (src/core/calculo/semiconfinados.h) against a multiple-precision inversion of their Laplace
// transforms (tests/data/referencia_semiconfinados.csv, written by
// scripts/referencia_modelos.py semiconfinados), their limits, and Hantush's (1965) streambed as
// Hunt (1999) with λ = 2T/L.

#include "core/calculo/nucleos.h"
#include "core/calculo/semiconfinados.h"
#include "referencia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace fluxen;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Fila {
    std::string modelo;
    double t, lambda, goteo, p1, p2, caudal, volumen;
};

std::vector<Fila> referencia() {
    std::vector<Fila> filas;
    for (const auto& [modelo, v] : pruebas::leer_referencia<7>(
             "referencia_semiconfinados.csv", "modelo,t,lambda,K,p1,p2,caudal,volumen"))
        filas.push_back({modelo, v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
    return filas;
}

Fracciones calcular(const Fila& f) {
    if (f.modelo == "hunt2003")
        return NucleoHunt2003::adimensional(f.lambda, f.goteo, f.p1).en(f.t);
    return NucleoWardLough::adimensional(f.lambda, f.goteo, f.p1, f.p2).en(f.t);
}

::testing::AssertionResult relativo(double obtenido, double esperado, double tolerancia) {
    if (std::fabs(obtenido - esperado) <= tolerancia * std::fabs(esperado))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << obtenido << " against " << esperado << ", relative error "
        << std::fabs(obtenido - esperado) / std::fabs(esperado);
}

} // namespace

// Every row within 1e-9 of the depletion fraction, and the dimensionless volume (the integral
// of the fraction over t′) within 1e-9 relative. The worst errors are printed; docs/modelos.md
// records them.
TEST(Semiconfinados, AgreeWithTheMultiplePrecisionInversion) {
    const std::vector<Fila> filas = referencia();
    ASSERT_FALSE(filas.empty());
    bool hay_hunt = false;
    bool hay_ward = false;
    double peor_caudal = 0;
    double peor_volumen = 0;
    for (const Fila& f : filas) {
        (f.modelo == "hunt2003" ? hay_hunt : hay_ward) = true;
        const Fracciones r = calcular(f);
        const std::string donde = f.modelo + " t'=" + std::to_string(f.t)
            + " lambda'=" + std::to_string(f.lambda) + " K=" + std::to_string(f.goteo)
            + " p1=" + std::to_string(f.p1) + " p2=" + std::to_string(f.p2);
        EXPECT_NEAR(r.caudal, f.caudal, 1e-9) << donde;
        EXPECT_TRUE(relativo(r.volumen, f.volumen, 1e-9)) << "volume, " << donde;
        peor_caudal = std::max(peor_caudal, std::fabs(r.caudal - f.caudal));
        if (f.volumen > 0)
            peor_volumen = std::max(peor_volumen, std::fabs(r.volumen - f.volumen) / f.volumen);
    }
    EXPECT_TRUE(hay_hunt && hay_ward);
    std::printf("worst: fraction %.2g absolute, volume %.2g relative\n", peor_caudal, peor_volumen);
}

// Without leakage through the aquitard Hunt (2003) is Hunt (1999): the same doubles.
TEST(Semiconfinados, Hunt2003WithoutLeakageIsHunt1999) {
    const struct {
        double d, T, S, lambda;
    } casos[] = {{100, 1000, 0.1, 5}, {30, 10, 0.2, 1e-4}, {1e4, 1e4, 1e-3, 1e3},
        {100, 1000, 0.1, 0}, {100, 1000, 0.1, kInf}};
    for (const auto& c : casos) {
        const NucleoHunt2003 h2003(c.d, c.T, c.S, c.lambda, 0, 2, 0.2);
        const NucleoHunt h1999(c.d, c.T, c.S, c.lambda);
        for (const double t : {1e-3, 0.3, 1.0, 30.0, 1e5}) {
            EXPECT_EQ(h2003.en(t).caudal, h1999.en(t).caudal) << c.d << " " << c.lambda << " " << t;
            EXPECT_EQ(h2003.en(t).volumen, h1999.en(t).volumen)
                << c.d << " " << c.lambda << " " << t;
        }
    }
    // And the leakage tends to none: with K·t′ = 1e-12 at most it is within 1e-9 of it.
    for (const double lambda : {1e-3, 1.0, 1e3}) {
        const NucleoHunt2003 casi = NucleoHunt2003::adimensional(lambda, 1e-20, 0.5);
        const NucleoHunt h1999(1, 1, 1, lambda);
        for (const double t : {0.01, 1.0, 1e4, 1e8}) {
            EXPECT_NEAR(casi.en(t).caudal, h1999.en(t).caudal, 1e-9) << lambda << " " << t;
            EXPECT_TRUE(relativo(casi.en(t).volumen, h1999.en(t).volumen, 1e-9))
                << lambda << " " << t;
        }
    }
}

// The physical kernels are the dimensionless ones at t′ = T·t/(S·d²), with volumes times
// S·d²/T. d = 100 m, T = 1000 m²/day, S = 0.1 (S·d²/T = 1 day): Hunt (2003) with λ = 5 m/day,
// K′ = 0.01 m/day, B′ = 5 m, σ = 0.2 is λ′ = 0.5, K = 0.02, ε = 0.5; Ward and Lough with
// T₁ = 250 m²/day, S₁ = 0.2, K′/B′ = 0.003/day, λ = 5 m/day is λ′ = 2, K = 0.03, τ = 0.25, ς = 2.
// With S = 0.4 the times and volumes scale by 4.
TEST(Semiconfinados, PhysicalUnits) {
    for (const double S : {0.1, 0.4}) {
        const double escala = S / 0.1;
        const NucleoHunt2003 h(100, 1000, S, 5, 0.01, 5, 0.2 * escala);
        const NucleoHunt2003 h_adim = NucleoHunt2003::adimensional(0.5, 0.02, 0.5);
        const NucleoWardLough w(100, 1000, S, 250, 0.2 * escala, 0.003, 5);
        const NucleoWardLough w_adim = NucleoWardLough::adimensional(2, 0.03, 0.25, 2);
        for (const double t : {0.05, 1.0, 30.0, 1e4}) {
            const Fracciones a = h.en(t * escala);
            const Fracciones b = h_adim.en(t);
            EXPECT_TRUE(relativo(a.caudal, b.caudal, 1e-12)) << S << " " << t;
            EXPECT_TRUE(relativo(a.volumen, b.volumen * escala, 1e-12)) << S << " " << t;
            const Fracciones c = w.en(t * escala);
            const Fracciones d = w_adim.en(t);
            EXPECT_TRUE(relativo(c.caudal, d.caudal, 1e-12)) << S << " " << t;
            EXPECT_TRUE(relativo(c.volumen, d.volumen * escala, 1e-12)) << S << " " << t;
        }
    }
}

// Before the well starts there is nothing to take; and early on, while Glover's river would
// take erfc(a) (a = 1/(2√t′) on the faster aquifer's diffusivity), no leaky model takes more:
// the inversion gives no negative values and no noise above that down to t′ = 1e-5.
TEST(Semiconfinados, NothingBeforeTheStartAndLittleEarly) {
    const NucleoHunt2003 h = NucleoHunt2003::adimensional(1, 1e3, 1e-4);
    const NucleoWardLough w = NucleoWardLough::adimensional(1e3, 1e3, 1e3, 1e-2);
    for (const double t : {0.0, -1.0, -kInf}) {
        for (const Fracciones f : {h.en(t), w.en(t)}) {
            EXPECT_EQ(f.caudal, 0) << t;
            EXPECT_EQ(f.volumen, 0) << t;
        }
    }
    for (double t = 1e-5; t < 0.05; t *= 1.3) {
        const Fracciones fh = h.en(t);
        const double a = 1 / (2 * std::sqrt(t));
        EXPECT_GE(fh.caudal, 0);
        EXPECT_LE(fh.caudal, std::erfc(a) + 1e-16) << t;
        EXPECT_LE(fh.volumen, t * std::erfc(a) + 1e-16 * t) << t;
        const Fracciones fw = w.en(t);
        const double a_rapida = 1 / (2 * std::sqrt(t * 1e5)); // τ/ς = 1e5
        EXPECT_GE(fw.caudal, 0);
        EXPECT_LE(fw.caudal, std::erfc(a_rapida) + 1e-16) << t;
    }
}

// A sealed streambed takes nothing, and a nearly sealed one in proportion to λ; Ward and
// Lough's lower aquifer, cut off from the upper one (K → 0), too.
TEST(Semiconfinados, VanishWithTheConductanceAndTheLeakage) {
    for (const double t : {0.1, 10.0, 1e6}) {
        EXPECT_EQ(NucleoHunt2003::adimensional(0, 1, 0.1).en(t).caudal, 0);
        EXPECT_EQ(NucleoWardLough::adimensional(0, 1, 1, 10).en(t).caudal, 0);
        EXPECT_EQ(NucleoWardLough::adimensional(1, 0, 1, 10).en(t).caudal, 0);
        const Fracciones h1 = NucleoHunt2003::adimensional(1e-100, 1, 0.1).en(t);
        const Fracciones h2 = NucleoHunt2003::adimensional(1e-200, 1, 0.1).en(t);
        EXPECT_GT(h1.caudal, 0);
        EXPECT_TRUE(relativo(h2.caudal * 1e100, h1.caudal, 1e-12)) << t;
        EXPECT_TRUE(relativo(h2.volumen * 1e100, h1.volumen, 1e-12)) << t;
        for (const auto& [w1, w2] : {std::pair {NucleoWardLough::adimensional(1e-100, 1, 1, 10),
                                         NucleoWardLough::adimensional(1e-200, 1, 1, 10)},
                 std::pair {NucleoWardLough::adimensional(1, 1e-100, 1, 10),
                     NucleoWardLough::adimensional(1, 1e-200, 1, 10)}}) {
            const Fracciones a = w1.en(t);
            const Fracciones b = w2.en(t);
            EXPECT_GT(a.caudal, 0);
            EXPECT_TRUE(relativo(b.caudal * 1e100, a.caudal, 1e-12)) << t;
            EXPECT_TRUE(relativo(b.volumen * 1e100, a.volumen, 1e-12)) << t;
        }
    }
}

// In the end the river gives all: the aquitard's water table (Hunt 2003) and the upper
// aquifer (Ward and Lough) run down and the fraction tends to 1, from below.
TEST(Semiconfinados, SteadyFractionIsOne) {
    const NucleoHunt2003 h = NucleoHunt2003::adimensional(1, 1, 0.01);
    const NucleoWardLough w = NucleoWardLough::adimensional(1, 1, 1, 10);
    double antes_h = 0;
    double antes_w = 0;
    for (double t = 1e3; t <= 1e16; t *= 10) {
        const double qh = h.en(t).caudal;
        const double qw = w.en(t).caudal;
        EXPECT_GT(qh, antes_h) << t;
        EXPECT_GT(qw, antes_w) << t;
        EXPECT_LE(qh, 1) << t;
        EXPECT_LE(qw, 1) << t;
        antes_h = qh;
        antes_w = qw;
    }
    EXPECT_GT(antes_h, 1 - 1e-5);
    EXPECT_GT(antes_w, 1 - 1e-5);
}

// Strong leakage between Ward and Lough's aquifers makes them one, of transmissivity T₁ + T and
// storage S₁ + S: Hunt (1999) with those and the same λ. The difference falls like 1/√K.
TEST(Semiconfinados, WardLoughWithStrongLeakageIsOneAquifer) {
    // τ = 2, ς = 0.5: T = 3, S = 1.5 in units of the lower aquifer's, λ′ = 0.7 so λ = 1.4.
    const NucleoHunt una(1, 3, 1.5, 1.4);
    for (const double t : {0.1, 1.0, 10.0, 1e3}) {
        double antes = kInf;
        for (const double goteo : {1e4, 1e6, 1e8}) {
            const Fracciones w = NucleoWardLough::adimensional(0.7, goteo, 2, 0.5).en(t);
            const double diferencia = std::fabs(w.caudal - una.en(t).caudal);
            EXPECT_LT(diferencia, antes * 0.2) << t << " " << goteo;
            antes = diferencia;
        }
        EXPECT_LT(antes, 1e-4) << t;
    }
}

// Hantush (1965), "Wells near streams with semipervious beds", J. Geophys. Res. 70(12): the
// streambed as a leakance length L = K·b′/K′, and the rate
//     erfc(a) − exp(d/L + T·t/(S·L²))·erfc(√(T·t/S)/L + a),
// which is Hunt (1999) with λ = 2T/L (h = √(T/S)/L). Worked out here in long double where it
// neither overflows nor cancels much.
TEST(Semiconfinados, HantushIsHuntWithTwoTOverL) {
    const struct {
        double d, T, S, L;
    } casos[] = {{100, 1000, 0.1, 50}, {100, 1000, 0.1, 1000}, {30, 10, 0.2, 5},
        {500, 2000, 0.01, 200}, {1000, 100, 0.05, 20000}};
    for (const auto& c : casos) {
        const NucleoHunt hunt(c.d, c.T, c.S, 2 * c.T / c.L);
        for (const double t : {0.1, 1.0, 10.0, 100.0, 1e3}) {
            const long double a = c.d * std::sqrt(static_cast<long double>(c.S) / c.T)
                / (2 * std::sqrt(static_cast<long double>(t)));
            const long double x = std::sqrt(static_cast<long double>(c.T) * t / c.S) / c.L;
            const long double hantush = std::erfc(a)
                - std::exp(c.d / static_cast<long double>(c.L) + x * x) * std::erfc(x + a);
            EXPECT_TRUE(relativo(hunt.en(t).caudal, static_cast<double>(hantush), 1e-11))
                << c.d << " " << c.L << " " << t;
        }
    }
}
