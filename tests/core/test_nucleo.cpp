// Depletion kernel. The reference values are those of the model's documentation, worked out by
// hand from the same seven-digit erfc approximation and the ten-digit π (checked here with
// Python's float arithmetic, which follows the same IEEE double steps).

#include "model/nucleo.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fluxen;

namespace {

// Relative agreement to the digits the reference values give.
void cerca(double obtenido, double esperado, double tolerancia_relativa) {
    EXPECT_NEAR(obtenido, esperado, std::fabs(esperado) * tolerancia_relativa + 1e-300)
        << "obtained " << obtenido;
}

TablaBombeos tabla(std::initializer_list<std::pair<double, double>> periodos) {
    TablaBombeos t {};
    std::size_t i = 1;
    for (const auto& [q, fin] : periodos) {
        t[i][1] = q;
        t[i][2] = fin;
        ++i;
    }
    return t;
}

} // namespace

TEST(Nucleo, ExerReferenceValues) {
    EXPECT_EQ(Exer(0), 1.0);
    cerca(Exer(0.5), 0.47949999, 1e-7);
    cerca(Exer(1), 0.15729933, 1e-7);
    cerca(Exer(3), 2.2105153e-05, 1e-7);
    cerca(Exer(4), 1.5417260e-08, 1e-7);
    cerca(Exer(-1), 1.8427007, 1e-7);
    cerca(Exer(13), 1.7395574e-75, 1e-7);
    EXPECT_EQ(Exer(14), 0.0);
    EXPECT_EQ(Exer(-14), 2.0);
}

// The two branches do not meet at 3: the polynomial holds at 3 itself.
TEST(Nucleo, ExerBranchPoint) {
    cerca(Exer(3), 2.2105e-05, 1e-4);
    cerca(Exer(std::nextafter(3.0, 4.0)), 2.2091e-05, 1e-4);
    EXPECT_EQ(Exer(std::sqrt(170.0) + 1e-9), 0.0);
}

TEST(Nucleo, DetraccionOnePeriod) {
    const TablaBombeos q = tabla({{1000, 30}});
    const struct {
        double T, QR, VR;
    } casos[] = {{10, 823.0633, 6902.0908}, {30, 897.2788, 24302.4551}, {40, 87.9158, 26446.5475}};
    for (const auto& c : casos) {
        double QR = 0, VR = 0;
        Detraccion(1.0, q, QR, VR, c.T, 1);
        EXPECT_NEAR(QR, c.QR, 5e-5) << "T=" << c.T;
        EXPECT_NEAR(VR, c.VR, 5e-5) << "T=" << c.T;
    }
}

TEST(Nucleo, DetraccionTwoPeriodsAtInstant20) {
    const TablaBombeos q = tabla({{1000, 10}, {500, 30}});
    double QR = 0, VR = 0;
    Detraccion(1.0, q, QR, VR, 20, 1);
    EXPECT_NEAR(QR, 51.3037, 5e-5);
    EXPECT_NEAR(VR, 8530.6426, 5e-5);
    Detraccion(1.0, q, QR, VR, 10, 2);
    EXPECT_NEAR(QR, 411.5317, 5e-5);
    EXPECT_NEAR(VR, 3451.0454, 5e-5);
}
