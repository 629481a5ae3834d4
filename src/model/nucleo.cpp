/*
 * Computes how much a well's pumping draws from a nearby river. Exer approximates erfc; Detraccion
 * treats one schedule period as pumping started at its beginning, minus the same pumping started
 * at its end once that end has passed.
 */
#include "model/nucleo.h"

#include <cmath>

namespace fluxen {
namespace {

// The model's own ten-digit π, not the double nearest to π.
constexpr double kPi = 3.141592653;

// Volume fraction of a well that has pumped for tau days: F(τ) with u = SDF / (4·τ).
double fraccion_volumen(double tau, double u, double erfc_raiz_u) {
    const double raiz_pi = std::pow(kPi, 0.5);
    return tau * ((1 + 2 * u) * erfc_raiz_u - 2 * std::pow(u, 0.5) * std::exp(-u) / raiz_pi);
}

} // namespace

double Exer(double X) {
    if (X == 0)
        return 1;
    const double E = 0 - X * X;
    double r = 0;
    // exp(−170) is below 1e−73, so erfc is taken as 0; for X < 0 with E < −170, r stays 0 and
    // becomes 2 below, since erfc(−x) = 2 − erfc(x).
    if (std::fabs(E) > 170 && X > 0)
        return 0;
    if (!(E < -170)) {
        const double z = std::fabs(X);
        double c;
        if (z > 3) {
            c = 0.5641896 / (z + 0.5 / (z + 1 / (z + 1.5 / (z + 2 / (z + 2.5 / (z + 1))))));
        } else {
            const double y = 1 / (1 + 0.3275911 * z);
            c = y * (0.2548296 - y * (0.2844967 - y * (1.421414 - y * (1.453152 - 1.061405 * y))));
        }
        r = c * std::exp(E);
    }
    if (X < 0)
        r = 2 - r;
    return r;
}

void Detraccion(double SDF, const TablaBombeos& Q, double& QR, double& VR, double T, int NB) {
    const auto fila = static_cast<std::size_t>(NB);
    const double u1 = SDF / (4 * T);
    const double E1 = Exer(std::pow(u1, 0.5));
    const double V1 = fraccion_volumen(T, u1, E1);

    // T counts from the period's start, which for NB > 1 is the end of period NB − 1, so t is the
    // time since instant 0. Example: period 2 from day 10 to 30 with T = 25 gives t = 35 and a
    // stopping term over tau2 = 5 days.
    const double t = NB > 1 ? T + Q[fila - 1][2] : T;
    double E2 = 0;
    double V2 = 0;
    if (t > Q[fila][2]) {
        const double tau2 = t - Q[fila][2];
        const double u2 = SDF / (4 * tau2);
        E2 = Exer(std::pow(u2, 0.5));
        V2 = fraccion_volumen(tau2, u2, E2);
    }
    QR = Q[fila][1] * (E1 - E2);
    VR = Q[fila][1] * (V1 - V2);
}

} // namespace fluxen
