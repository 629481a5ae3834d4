// The leaky kernels held as piecewise Chebyshev interpolants in ln t (core/calculo/interpolado.h):
// against the kernels evaluated directly at random times, and against the multiple-precision
// table tests/data/referencia_semiconfinados.csv to the same 1e-9 as the kernels themselves.

#include "core/calculo/interpolado.h"
#include "core/calculo/semiconfinados.h"
#include "referencia.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace fluxen;

namespace {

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

// The worst differences of the interpolant from the kernel at `n` times log-uniform over
// [t_max·e^−25, t_max]: the rate's, absolute, and the volume's over max(|volume|, 1e-3·t).
template <class Nucleo>
std::pair<double, double> peor_diferencia(const Nucleo& nucleo, double t_max, int n) {
    const NucleoInterpolado<Nucleo> interpolado(nucleo, t_max);
    std::mt19937_64 g(7);
    std::uniform_real_distribution<double> u(std::log(t_max) - 25, std::log(t_max));
    double peor_caudal = 0;
    double peor_volumen = 0;
    for (int i = 0; i < n; ++i) {
        const double t = std::exp(u(g));
        const Fracciones a = interpolado.en(t);
        const Fracciones b = nucleo.en(t);
        peor_caudal = std::max(peor_caudal, std::fabs(a.caudal - b.caudal));
        peor_volumen = std::max(peor_volumen,
            std::fabs(a.volumen - b.volumen) / std::max(std::fabs(b.volumen), 1e-3 * t));
    }
    return {peor_caudal, peor_volumen};
}

} // namespace

// Every row of the table, each kernel interpolated over t′ up to 1e8: within 1e-9 of the rate, and
// of the volume within 1e-9 relative or 1e-13·t′ (of the most it can be, t′), where the volume is
// so small that the pieces' absolute tolerance is larger than its 1e-9.
TEST(Interpolado, AgreesWithTheMultiplePrecisionTable) {
    const std::vector<Fila> filas = referencia();
    ASSERT_GT(filas.size(), 300u);
    std::size_t evaluaciones = 0;
    int probadas = 0;
    for (const Fila& f : filas) {
        const std::string donde = f.modelo + " t'=" + std::to_string(f.t)
            + " lambda'=" + std::to_string(f.lambda) + " K=" + std::to_string(f.goteo)
            + " p1=" + std::to_string(f.p1) + " p2=" + std::to_string(f.p2);
        Fracciones r;
        if (f.modelo == "hunt2003") {
            const NucleoInterpolado i(NucleoHunt2003::adimensional(f.lambda, f.goteo, f.p1), 1e8);
            r = i.en(f.t);
            evaluaciones += i.evaluaciones();
        } else {
            const NucleoInterpolado i(
                NucleoWardLough::adimensional(f.lambda, f.goteo, f.p1, f.p2), 1e8);
            r = i.en(f.t);
            evaluaciones += i.evaluaciones();
        }
        EXPECT_NEAR(r.caudal, f.caudal, 1e-9) << donde;
        EXPECT_LE(std::fabs(r.volumen - f.volumen), 1e-9 * std::fabs(f.volumen) + 1e-13 * f.t)
            << donde;
        ++probadas;
    }
    std::printf("%d rows, %.0f kernel evaluations per interpolant\n", probadas,
        static_cast<double>(evaluaciones) / probadas);
}

// In physical units, over a study's span: the interpolant is the kernel to 1e-12.
TEST(Interpolado, IsTheKernelBetweenItsPoints) {
    const struct {
        double lambda, k, b, sigma;
    } hunt[] = {{1, 0.01, 5, 0.2}, {100, 1, 1, 1}, {0.01, 1e-4, 10, 0.01}, {1, 10, 0.1, 0.5}};
    for (const auto& c : hunt)
        for (const double t_max : {40.0, 1000.0, 1e5}) {
            const auto [caudal, volumen] = peor_diferencia(
                NucleoHunt2003(100, 1000, 0.1, c.lambda, c.k, c.b, c.sigma), t_max, 3000);
            EXPECT_LT(caudal, 1e-12) << c.lambda << " " << c.k << " " << t_max;
            EXPECT_LT(volumen, 1e-11) << c.lambda << " " << c.k << " " << t_max;
        }
    const struct {
        double t1, s1, goteo, lambda;
    } ward[]
        = {{250, 0.2, 0.003, 1}, {1e5, 1e-3, 1, 100}, {1, 0.3, 1e-5, 0.01}, {1000, 0.1, 10, 1}};
    for (const auto& c : ward)
        for (const double t_max : {40.0, 1000.0, 1e5}) {
            const auto [caudal, volumen] = peor_diferencia(
                NucleoWardLough(100, 1000, 0.1, c.t1, c.s1, c.goteo, c.lambda), t_max, 3000);
            EXPECT_LT(caudal, 1e-12) << c.t1 << " " << c.goteo << " " << t_max;
            EXPECT_LT(volumen, 1e-11) << c.t1 << " " << c.goteo << " " << t_max;
        }
}

// Outside the pieces, and before the start, the kernel itself.
TEST(Interpolado, OutsideItsSpanIsTheKernel) {
    const NucleoWardLough w(100, 1000, 0.1, 250, 0.2, 0.003, 1);
    const NucleoInterpolado i(w, 1000);
    for (const double t : {2000.0, 1e6, 1e-20}) {
        EXPECT_EQ(i.en(t).caudal, w.en(t).caudal) << t;
        EXPECT_EQ(i.en(t).volumen, w.en(t).volumen) << t;
    }
    for (const double t : {0.0, -1.0, std::nan("")}) {
        EXPECT_EQ(i.en(t).caudal, 0) << t;
        EXPECT_EQ(i.en(t).volumen, 0) << t;
    }
}
