/*
 * Builds, on first use, the node tables that ContornoTalbot::invertir reads. Each node holds
 * N·ζ(θₖ), ζ′(θₖ), the σ = 1 weight ζ′·e^(Nζ) and 1/(N·ζ).
 */
#include "core/calculo/laplace.h"

#include <cmath>
#include <numbers>

namespace fluxen {
namespace {

// Weideman's (2006) contour: ζ(θ) = kA·θ·cot(kB·θ) − kC + i·kD·θ.
constexpr double kA = 0.5017;
constexpr double kB = 0.6407;
constexpr double kC = 0.6122;
constexpr double kD = 0.2645;

template <std::size_t N, class Nodos> Nodos calcular() {
    Nodos c;
    constexpr double n = static_cast<double>(N);
    for (std::size_t k = 0; k < N; ++k) {
        const double theta = (static_cast<double>(k) + 0.5) * std::numbers::pi / n;
        const double cot = 1 / std::tan(kB * theta);
        const double sen = std::sin(kB * theta);
        const std::complex<double> zeta(kA * theta * cot - kC, kD * theta);
        // ζ′ comes from d/dθ[θ·cot(Bθ)] = cot(Bθ) − Bθ/sin²(Bθ).
        const std::complex<double> derivada(kA * cot - kA * kB * theta / (sen * sen), kD);
        c.zeta[k] = n * zeta;
        c.derivada[k] = derivada;
        c.peso[k] = derivada * std::exp(n * zeta);
        c.inversa_zeta[k] = 1.0 / (n * zeta);
    }
    return c;
}

} // namespace

const ContornoTalbot::Nodos& ContornoTalbot::nodos(std::size_t n) {
    static const Nodos normales = calcular<kNodos, Nodos>();
    static const Nodos tempranos = calcular<kNodosTemprano, Nodos>();
    // Any n other than kNodos gets the 32-node table.
    return n == kNodos ? normales : tempranos;
}

} // namespace fluxen
