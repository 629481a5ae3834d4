#pragma once

#include "core/calculo/fracciones.h"

#include <algorithm>
#include <array>
#include <complex>
#include <cstddef>

namespace fluxen {

// Numerical inversion of a Laplace transform on Talbot's contour, with the shape Weideman
// optimised (Weideman 2006, "Optimizing Talbot's contours for the inversion of the Laplace
// transform", SIAM J. Numer. Anal. 44(6); the same contour in Trefethen, Weideman and Schmelzer
// 2006, "Talbot quadratures and rational approximations", BIT 46):
//
//     z(θ) = σ·(N/t)·ζ(θ),  ζ(θ) = 0.5017·θ·cot(0.6407·θ) − 0.6122 + 0.2645·i·θ,  −π < θ < π,
//
// and the trapezoidal rule at the midpoints θₖ = (k + ½)·π/N, k = 0..N−1, of the upper half
// (the lower half is the conjugate when f is real):
//
//     f(t) ≈ (1/t)·Σₖ Im[wₖ·F(zₖ)],  wₖ = (1/N)·σN·ζ′(θₖ)·e^(σN·ζ(θₖ)),
//
// and the time integral of f, whose transform is F/p, from the same F(zₖ) as Σₖ Im[wₖ·F/zₖ]/t.
// The contour leaves on its left every singularity on the negative real axis, which is where
// those of the kernels built on it lie. The node counts and the scale σ were measured against
// mpmath's values of Hunt's (2003) kernel (docs/modelos.md):
// N = 24 nodes at σ = 1 give 1e-14 relative for t′ from 0.1 to 1e8; earlier, where f has an
// essential zero like erfc(1/(2√t′)), N = 32 nodes, and below t′ = 1/32 σ = 1/(32·t′), which
// moves the contour out towards the saddle point of e^(zt − √z), give 1e-13 relative down to
// t′ = 0.01.
class ContornoTalbot {
public:
    /// Nodes from t′ = kTiempoTemprano on, at σ = 1 (their weights precomputed).
    static constexpr std::size_t kNodos = 24;
    /// Nodes before kTiempoTemprano, at σ = max(1, 1/(kNodosTemprano·t′)).
    static constexpr std::size_t kNodosTemprano = 32;
    /// Dimensionless time below which the early nodes are used.
    static constexpr double kTiempoTemprano = 0.1;

    /// The rate f(t′) and its integral over (0, t′) of the transform `F` at dimensionless time
    /// t′ > 0 (F's variable is the dimensionless p); `t_rapido` is the dimensionless time on the
    /// scale of the fastest diffusion in the model, which sets how early f begins.
    template <class Transformada>
    static Fracciones invertir(const Transformada& F, double t, double t_rapido);

private:
    struct Nodos {
        std::array<std::complex<double>, kNodosTemprano> zeta {}; ///< N·ζ(θₖ)
        std::array<std::complex<double>, kNodosTemprano> peso {}; ///< wₖ at σ = 1
        std::array<std::complex<double>, kNodosTemprano> derivada {}; ///< ζ′(θₖ)
        std::array<std::complex<double>, kNodosTemprano> inversa_zeta {}; ///< 1/(N·ζ(θₖ))
    };
    static const Nodos& nodos(std::size_t n);

    // a·b, and the imaginary part of a·b, without the checks for infinities and NaN of
    // std::complex's product: every value here is finite.
    static std::complex<double> producto(std::complex<double> a, std::complex<double> b) {
        return {
            a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
    }
    static double parte_imaginaria(std::complex<double> a, std::complex<double> b) {
        return a.real() * b.imag() + a.imag() * b.real();
    }
};

template <class Transformada>
Fracciones ContornoTalbot::invertir(const Transformada& F, double t, double t_rapido) {
    double caudal = 0;
    double volumen = 0;
    if (t_rapido >= kTiempoTemprano) {
        const Nodos& c = nodos(kNodos);
        const double inversa = 1 / t;
        for (std::size_t k = 0; k < kNodos; ++k) {
            const std::complex<double> z = c.zeta[k] * inversa;
            const std::complex<double> wf = producto(c.peso[k], F(z));
            caudal += wf.imag();
            volumen += parte_imaginaria(wf, c.inversa_zeta[k]); // of wf/z·(1/t)
        }
        return {caudal * inversa, volumen};
    }
    const Nodos& c = nodos(kNodosTemprano);
    const double sigma = std::max(1.0, 1 / (static_cast<double>(kNodosTemprano) * t_rapido));
    const double inversa = 1 / t;
    for (std::size_t k = 0; k < kNodosTemprano; ++k) {
        const std::complex<double> sz = sigma * c.zeta[k];
        const std::complex<double> z = sz * inversa;
        const std::complex<double> peso = sigma * producto(c.derivada[k], std::exp(sz));
        const std::complex<double> wf = producto(peso, F(z));
        caudal += wf.imag();
        volumen += parte_imaginaria(wf, c.inversa_zeta[k]) / sigma; // of wf/z·(1/t)
    }
    return {caudal * inversa, volumen};
}

} // namespace fluxen
