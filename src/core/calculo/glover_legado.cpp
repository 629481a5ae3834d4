#include "core/calculo/glover_legado.h"

#include <cmath>

namespace fluxen {
namespace {

// The legacy program's own ten-digit π, not the double nearest to π.
constexpr double kPi = 3.141592653;

} // namespace

double erfc_legado(double x) {
    if (x == 0)
        return 1;
    const double e = 0 - x * x;
    double r = 0;
    if (std::fabs(e) > 170 && x > 0)
        return 0;
    if (!(e < -170)) {
        const double z = std::fabs(x);
        double c;
        if (z > 3) {
            c = 0.5641896 / (z + 0.5 / (z + 1 / (z + 1.5 / (z + 2 / (z + 2.5 / (z + 1))))));
        } else {
            const double y = 1 / (1 + 0.3275911 * z);
            c = y * (0.2548296 - y * (0.2844967 - y * (1.421414 - y * (1.453152 - 1.061405 * y))));
        }
        r = c * std::exp(e);
    }
    if (x < 0)
        r = 2 - r;
    return r;
}

Fracciones glover_legado(double sdf, double tiempo) {
    const double u = sdf / (4 * tiempo);
    const double erfc_raiz_u = erfc_legado(std::pow(u, 0.5));
    const double raiz_pi = std::pow(kPi, 0.5);
    const double volumen
        = tiempo * ((1 + 2 * u) * erfc_raiz_u - 2 * std::pow(u, 0.5) * std::exp(-u) / raiz_pi);
    return {erfc_raiz_u, volumen};
}

} // namespace fluxen
