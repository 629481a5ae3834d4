// Depletion kernel. The reference values are those listed in docs/nucleo.md, worked out by hand
// from the same seven-digit erfc approximation and the ten-digit π (checked with Python's float
// arithmetic, which follows the same IEEE double steps).

#include "core/calculo/glover_legado.h"
#include "superposicion_legada.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace fluxen;
using fluxen::pruebas::detraccion;
using fluxen::pruebas::NucleoLegado;

namespace {

// Relative agreement to the digits the reference values give.
void cerca(double obtenido, double esperado, double tolerancia_relativa) {
    EXPECT_NEAR(obtenido, esperado, std::fabs(esperado) * tolerancia_relativa + 1e-300)
        << "obtained " << obtenido;
}

Programa programa(std::initializer_list<Periodo> periodos) {
    Programa p;
    for (const Periodo& periodo : periodos)
        p.anadir(periodo);
    return p;
}

} // namespace

TEST(Nucleo, ErfcReferenceValues) {
    EXPECT_EQ(erfc_legado(0), 1.0);
    cerca(erfc_legado(0.5), 0.47949999, 1e-7);
    cerca(erfc_legado(1), 0.15729933, 1e-7);
    cerca(erfc_legado(3), 2.2105153e-05, 1e-7);
    cerca(erfc_legado(4), 1.5417260e-08, 1e-7);
    cerca(erfc_legado(-1), 1.8427007, 1e-7);
    cerca(erfc_legado(13), 1.7395574e-75, 1e-7);
    EXPECT_EQ(erfc_legado(14), 0.0);
    EXPECT_EQ(erfc_legado(-14), 2.0);
}

// The two branches do not meet at 3: the polynomial holds at 3 itself.
TEST(Nucleo, ErfcBranchPoint) {
    cerca(erfc_legado(3), 2.2105e-05, 1e-4);
    cerca(erfc_legado(std::nextafter(3.0, 4.0)), 2.2091e-05, 1e-4);
    EXPECT_EQ(erfc_legado(std::sqrt(170.0) + 1e-9), 0.0);
}

TEST(Nucleo, DetraccionOnePeriod) {
    const Programa q = programa({{1000, 30}});
    const struct {
        double tiempo, caudal, volumen;
    } casos[] = {{10, 823.0633, 6902.0908}, {30, 897.2788, 24302.4551}, {40, 87.9158, 26446.5475}};
    for (const auto& c : casos) {
        const Detraccion d = detraccion(NucleoLegado {1.0}, q, 0, c.tiempo);
        EXPECT_NEAR(d.caudal, c.caudal, 5e-5) << "t=" << c.tiempo;
        EXPECT_NEAR(d.volumen, c.volumen, 5e-5) << "t=" << c.tiempo;
    }
}

TEST(Nucleo, DetraccionTwoPeriodsAtInstant20) {
    const Programa q = programa({{1000, 10}, {500, 30}});
    Detraccion d = detraccion(NucleoLegado {1.0}, q, 0, 20);
    EXPECT_NEAR(d.caudal, 51.3037, 5e-5);
    EXPECT_NEAR(d.volumen, 8530.6426, 5e-5);
    d = detraccion(NucleoLegado {1.0}, q, 1, 10);
    EXPECT_NEAR(d.caudal, 411.5317, 5e-5);
    EXPECT_NEAR(d.volumen, 3451.0454, 5e-5);
}

// The batch gives, time by time, the bits of glover_legado(sdf, t): over the polynomial and the
// continued fraction (√u on both sides of 3), u past 170 (the rate 0, the volume a tiny
// negative number), sdf = 0 (u = 0, erfc 1), a time so small that u is not finite, groups cut
// short and strided output.
TEST(Nucleo, BatchGivesTheBitsOfOneByOne) {
    const auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
    std::vector<double> tiempos;
    for (double t = 1e-3; t < 1e5; t *= 1.37)
        tiempos.push_back(t);
    tiempos.push_back(1e-300);
    // The branches the times and sdf below reach, each counted.
    int polinomio = 0, fraccion = 0, sin_caudal = 0, sin_bombeo = 0, no_finito = 0;
    for (const double sdf : {0.0, 1e-9, 0.3, 1.0, 36.0, 37.0, 700.0, 5e4, 1e7, 1e300}) {
        for (const double t : tiempos) {
            const double u = sdf / (4 * t);
            polinomio += u > 0 && u <= 9;
            fraccion += u > 9 && u <= 170;
            sin_caudal += u > 170 && std::isfinite(u);
            sin_bombeo += u == 0;
            no_finito += !std::isfinite(u);
        }
        for (std::size_t n : {std::size_t {0}, std::size_t {1}, std::size_t {5}, tiempos.size()}) {
            for (std::size_t paso : {std::size_t {1}, std::size_t {8}}) {
                std::vector<double> caudales(n * paso, -1), volumenes(n * paso, -1);
                glover_legado(sdf, tiempos.data(), n, caudales.data(), volumenes.data(), paso);
                for (std::size_t k = 0; k < n; ++k) {
                    const Fracciones f = glover_legado(sdf, tiempos[k]);
                    const double t = tiempos[k];
                    EXPECT_EQ(bits(caudales[k * paso]), bits(f.caudal)) << sdf << ' ' << t;
                    EXPECT_EQ(bits(volumenes[k * paso]), bits(f.volumen)) << sdf << ' ' << t;
                }
            }
        }
    }
    EXPECT_GT(polinomio, 0);
    EXPECT_GT(fraccion, 0);
    EXPECT_GT(sin_caudal, 0);
    EXPECT_GT(sin_bombeo, 0);
    EXPECT_GT(no_finito, 0);
}
