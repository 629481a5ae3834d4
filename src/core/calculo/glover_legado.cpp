#include "core/calculo/glover_legado.h"

#include <algorithm>
#include <cmath>

namespace fluxen {
namespace {

// The legacy program's own ten-digit π, not the double nearest to π.
constexpr double kPi = 3.141592653;

// The continued fraction erfc_legado takes above 3, times e^(x²).
double fraccion_continua(double z) {
    return 0.5641896 / (z + 0.5 / (z + 1 / (z + 1.5 / (z + 2 / (z + 2.5 / (z + 1))))));
}

// The Abramowitz–Stegun 7.1.26 polynomial erfc_legado takes up to 3, times e^(x²).
double polinomio(double z) {
    const double y = 1 / (1 + 0.3275911 * z);
    return y * (0.2548296 - y * (0.2844967 - y * (1.421414 - y * (1.453152 - 1.061405 * y))));
}

// Times glover_legado's batch works on at once. GCC and Clang lower the operations on a
// group to the processor's vector instructions (two lanes with SSE2), the same IEEE operations
// lane by lane; the calls of pow and exp stay one by one.
constexpr std::size_t kGrupo = 4;
using Grupo = double __attribute__((vector_size(kGrupo * sizeof(double))));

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
        const double c = z > 3 ? fraccion_continua(z) : polinomio(z);
        r = c * std::exp(e);
    }
    if (x < 0)
        r = 2 - r;
    return r;
}

Fracciones glover_legado(double sdf, double tiempo) {
    const double u = sdf / (4 * tiempo);
    // √u as the legacy program takes it, pow(u, 0.5) (which need not be sqrt's value), worked out
    // once: the compiler cannot share two calls of pow, which may set errno.
    const double raiz_u = std::pow(u, 0.5);
    const double erfc_raiz_u = erfc_legado(raiz_u);
    const double raiz_pi = std::pow(kPi, 0.5);
    const double volumen
        = tiempo * ((1 + 2 * u) * erfc_raiz_u - 2 * raiz_u * std::exp(-u) / raiz_pi);
    return {erfc_raiz_u, volumen};
}

// glover_legado and erfc_legado on kGrupo times at once: u, the polynomial and the volume on
// the group, pow and exp one by one, each lane taking erfc_legado's branch for its x (the
// continued fraction worked out only when a lane needs it).
void glover_legado(double sdf, const double* tiempos, std::size_t n, double* caudales,
    double* volumenes, std::size_t paso) {
    const double raiz_pi = std::pow(kPi, 0.5);
    for (std::size_t desde = 0; desde < n; desde += kGrupo) {
        const std::size_t k = std::min(kGrupo, n - desde);
        Grupo t;
        for (std::size_t l = 0; l < kGrupo; ++l)
            t[l] = tiempos[desde + (l < k ? l : 0)];
        const Grupo u = sdf / (4 * t);
        Grupo x;
        Grupo exp_u;
        for (std::size_t l = 0; l < kGrupo; ++l) {
            x[l] = std::pow(u[l], 0.5);
            exp_u[l] = std::exp(-u[l]);
        }
        // erfc_legado(x), x >= 0 or NaN here (u >= 0).
        const Grupo e = 0 - x * x;
        Grupo z;
        for (std::size_t l = 0; l < kGrupo; ++l)
            z[l] = std::fabs(x[l]);
        Grupo c;
        bool fraccion = false;
        for (std::size_t l = 0; l < kGrupo; ++l)
            fraccion |= z[l] > 3;
        {
            const Grupo y = 1 / (1 + 0.3275911 * z);
            c = y * (0.2548296 - y * (0.2844967 - y * (1.421414 - y * (1.453152 - 1.061405 * y))));
        }
        if (fraccion)
            for (std::size_t l = 0; l < kGrupo; ++l)
                if (z[l] > 3)
                    c[l] = fraccion_continua(z[l]);
        Grupo exp_e {};
        for (std::size_t l = 0; l < kGrupo; ++l)
            if (!(e[l] < -170))
                exp_e[l] = std::exp(e[l]);
        Grupo erfc = c * exp_e;
        for (std::size_t l = 0; l < kGrupo; ++l) {
            if (x[l] == 0)
                erfc[l] = 1;
            else if (std::fabs(e[l]) > 170 && x[l] > 0)
                erfc[l] = 0;
            else if (e[l] < -170)
                erfc[l] = x[l] < 0 ? 2 : 0;
            else if (x[l] < 0)
                erfc[l] = 2 - erfc[l];
        }
        const Grupo volumen = t * ((1 + 2 * u) * erfc - 2 * x * exp_u / raiz_pi);
        for (std::size_t l = 0; l < k; ++l) {
            caudales[(desde + l) * paso] = erfc[l];
            volumenes[(desde + l) * paso] = volumen[l];
        }
    }
}

} // namespace fluxen
