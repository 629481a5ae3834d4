// Depletion kernel. The reference values are those listed in docs/nucleo.md, worked out by hand
// from the same seven-digit erfc approximation and the ten-digit π (checked with Python's float
// arithmetic, which follows the same IEEE double steps).

#include "core/calculo/glover_legado.h"
#include "superposicion_legada.h"

#include <gtest/gtest.h>

#include <cmath>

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
