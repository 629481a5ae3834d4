#include "core/calculo/semiconfinados.h"

#include "core/calculo/laplace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstddef>

// The transforms, the inversion and the accuracy measured against
// tests/data/referencia_semiconfinados.csv are in docs/modelos.md.

namespace fluxen {
namespace {

using Complejo = std::complex<double>;

// Below this dimensionless time (on the faster diffusivity) a = 1/(2√t′) > 27.5: Glover's
// erfc(a), which neither leaky model exceeds, is below 1e-330, and {0, 0} is returned.
constexpr double kTiempoMinimo = 1 / (4 * 27.5 * 27.5);

// Complex product, division, principal square root and exponential without the checks for
// infinities and NaN of the library's (__muldc3, __divdc3, csqrt, cexp): every value on the contour
// is finite and far from overflow (|p| < 1e7, and the products below < 1e30; λ′ enters so that it
// never multiplies or divides by more than 1).
Complejo dividir(Complejo a, Complejo b) {
    // Scaled by the larger part of b, so that |b|² neither overflows nor underflows.
    const double escala = 1 / std::max(std::fabs(b.real()), std::fabs(b.imag()));
    const double br = b.real() * escala;
    const double bi = b.imag() * escala;
    const double n = escala / (br * br + bi * bi);
    return {(a.real() * br + a.imag() * bi) * n, (a.imag() * br - a.real() * bi) * n};
}

Complejo raiz(Complejo z) {
    const double x = z.real();
    const double y = z.imag();
    const double s = std::sqrt(0.5 * (std::sqrt(x * x + y * y) + std::fabs(x)));
    if (s == 0)
        return 0;
    if (x >= 0)
        return {s, y / (2 * s)};
    return {std::fabs(y) / (2 * s), std::copysign(s, y)};
}

Complejo exponencial(Complejo z) {
    const double m = std::exp(z.real());
    double seno = 0;
    double coseno = 0;
    ::sincos(z.imag(), &seno, &coseno); // glibc's, both at once
    return {m * coseno, m * seno};
}

Complejo por(Complejo a, Complejo b) {
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

// (e^z − 1)/z for |z| < 0.5, by its Taylor series Σ zⁿ/(n + 1)! to n = 15 (0.5¹⁶/17! < 1e-19),
// in Horner's form.
constexpr auto kInversasFactorial = [] {
    std::array<double, 16> c {};
    double factorial = 1;
    for (std::size_t n = 0; n < c.size(); ++n) {
        factorial *= static_cast<double>(n + 1);
        c[n] = 1 / factorial;
    }
    return c;
}();

Complejo fi(Complejo z) {
    Complejo s = kInversasFactorial.back();
    for (std::size_t n = kInversasFactorial.size() - 1; n-- > 0;)
        s = por(s, z) + kInversasFactorial[n];
    return s;
}

// What both kernels do with the inversion: nothing before the start or too early to count,
// rates and volumes that rounding took below zero set to 0, the volume back in days.
template <class Transformada>
Fracciones invertir(const Transformada& F, double t, double rapido, double escala_tiempo) {
    if (!(t > 0))
        return {};
    const double t_adim = escala_tiempo * t;
    const double t_rapido = rapido * t_adim;
    if (!(t_rapido >= kTiempoMinimo))
        return {};
    const Fracciones f = ContornoTalbot::invertir(F, t_adim, t_rapido);
    return {std::max(f.caudal, 0.0), std::max(f.volumen, 0.0) / escala_tiempo};
}

} // namespace

NucleoHunt2003::NucleoHunt2003(double distancia, double transmisividad, double almacenamiento,
    double conductancia, double conductividad_acuitardo, double espesor_acuitardo,
    double porosidad_acuitardo)
    : NucleoHunt2003(transmisividad / (almacenamiento * distancia * distancia),
        conductancia * distancia / transmisividad,
        conductividad_acuitardo / espesor_acuitardo * distancia * distancia / transmisividad,
        almacenamiento / porosidad_acuitardo) {
    if (conductividad_acuitardo == 0)
        hunt_.emplace(distancia, transmisividad, almacenamiento, conductancia);
}

NucleoHunt2003::NucleoHunt2003(double escala_tiempo, double lambda, double goteo, double epsilon)
    : escala_tiempo_(escala_tiempo)
    , numerador_(lambda <= 1 ? lambda : 1)
    , fijo_(lambda <= 1 ? lambda : 1)
    , por_m0_(lambda <= 1 ? 2 : 2 / lambda)
    , sin_rio_(!(lambda > 0))
    , goteo_total_(goteo + epsilon * goteo)
    , goteo_acuitardo_(epsilon * goteo) { }

NucleoHunt2003 NucleoHunt2003::adimensional(double lambda, double goteo, double epsilon) {
    NucleoHunt2003 n(1, lambda, goteo, epsilon);
    if (goteo == 0)
        n.hunt_.emplace(1, 1, 1, lambda);
    return n;
}

// λ′·e^(−m₀)/(p·(λ′ + 2m₀)), divided through by λ′ when λ′ > 1 (so λ = ∞ is well defined);
// m₀ = √p·√((p + K + εK)/(p + εK)), both roots principal, is the root with a positive real part
// the model needs; on the contour's upper half (Im p > 0) the argument of the product under a
// single root stays in (0, π), so one principal root gives it.
Fracciones NucleoHunt2003::en(double tiempo) const {
    if (hunt_)
        return hunt_->en(tiempo);
    if (sin_rio_)
        return {};
    const auto F = [this](Complejo p) {
        const Complejo m0 = raiz(dividir(por(p, p + goteo_total_), p + goteo_acuitardo_));
        return dividir(numerador_ * exponencial(-m0), por(p, fijo_ + por_m0_ * m0));
    };
    return invertir(F, tiempo, 1, escala_tiempo_);
}

NucleoWardLough::NucleoWardLough(double distancia, double transmisividad, double almacenamiento,
    double transmisividad_superior, double almacenamiento_superior, double goteo,
    double conductancia)
    : NucleoWardLough(transmisividad / (almacenamiento * distancia * distancia),
        conductancia * distancia / transmisividad_superior,
        goteo * distancia * distancia / transmisividad, transmisividad_superior / transmisividad,
        almacenamiento_superior / almacenamiento) { }

NucleoWardLough::NucleoWardLough(
    double escala_tiempo, double lambda, double goteo, double tau, double vs)
    : escala_tiempo_(escala_tiempo)
    , escala_rapida_(std::max(1.0, tau / vs))
    , numerador_(lambda <= 1 ? lambda * goteo : goteo)
    , fijo_(lambda <= 1 ? 1 : 1 / lambda)
    , por_m11_(lambda <= 1 ? lambda : 1)
    , sin_rio_(!(lambda > 0) || !(goteo > 0))
    , goteo_(goteo)
    , inversa_tau_(1 / tau)
    , vs_tau_(vs / tau)
    , det_lineal_(goteo * (1 + vs) / tau)
    , cuatro_k2_tau_(4 * goteo * goteo / tau) { }

NucleoWardLough NucleoWardLough::adimensional(
    double lambda, double goteo, double razon_transmisividad, double razon_almacenamiento) {
    return NucleoWardLough(1, lambda, goteo, razon_transmisividad, razon_almacenamiento);
}

// With a₁, a₂ the eigenvalues of A and r₁, r₂ their principal roots (A's eigenvalues lie in the
// half-plane of p, never on the negative real axis), a function of A is
//     f(A) = f(a₁)·I + (A − a₁·I)·(f(a₁) − f(a₂))/(a₁ − a₂),
// so, with f(a) = e^(−√a)/(2√a) and 1/(2√a) and a₁ − a₂ = (r₁ − r₂)(r₁ + r₂),
//     [B⁻¹e^(−B)/2]₁₂ = A₁₂·(r₂e^(−r₁) − r₁e^(−r₂))/(2r₁r₂(a₁ − a₂))
//                     = A₁₂·(−e^(−r₁) − r₁·e^(−r₂)·φ(−u))/(2r₁r₂(r₁ + r₂)),  u = r₁ − r₂,
//     [B⁻¹/2]₁₁ = 1/(2r₁) − (A₁₁ − a₁)/(2r₁r₂(r₁ + r₂)),
// with φ(z) = (e^z − 1)/z, which stays exact as the eigenvalues meet. Nothing may cancel:
// - a₁ is the eigenvalue (tr A + s)/2 with the root s of the discriminant taken along tr A, and
//   a₂ = det A/a₁;
// - A₁₁ − a₁ is (δ − s)/2, δ = A₁₁ − A₂₂, when δ and s point apart, and otherwise
//   −A₁₂A₂₁/(A₁₁ − a₂) = −(4K²/τ)/(2(δ + s)), since (A₁₁ − a₁)(A₁₁ − a₂) = −A₁₂A₂₁;
// - [B⁻¹/2]₁₁ is written about the larger eigenvalue a₁: for real p both of its terms are
//   positive. About a₂, 1/(2r₂) − (A₁₁ − a₂)/(2r₁r₂(r₁ + r₂)), it cancels by √(a₁/a₂) when
//   a₁'s eigenvector lies along the upper aquifer (late, with strong leakage: 1e-5 of the
//   fraction at t′ = 1e8, K = 1e3, τ = 1e3, ς = 0.01).
// With λ′τA₁₂ = −λ′K the rate's transform is
//     −λ′K·[...]/(p·(1 + λ′·[B⁻¹/2]₁₁)),
// divided through by λ′ when λ′ > 1.
Fracciones NucleoWardLough::en(double tiempo) const {
    if (sin_rio_)
        return {};
    const auto F = [this](Complejo p) {
        const Complejo a11 = vs_tau_ * p + goteo_ * inversa_tau_;
        const Complejo a22 = p + goteo_;
        const Complejo delta = a11 - a22;
        const Complejo traza = a11 + a22;
        Complejo s = raiz(por(delta, delta) + cuatro_k2_tau_);
        if (traza.real() * s.real() + traza.imag() * s.imag() < 0)
            s = -s;
        const Complejo a1 = 0.5 * (traza + s);
        const Complejo a2 = dividir(por(p, vs_tau_ * p + det_lineal_), a1);
        const Complejo r1 = raiz(a1);
        const Complejo r2 = raiz(a2);
        const Complejo u = r1 - r2;
        const Complejo e1 = exponencial(-r1);
        const Complejo e2 = exponencial(-r2);
        const Complejo e2_fi = std::norm(u) < 0.25 ? por(e2, fi(-u)) : dividir(e2 - e1, u);
        const Complejo comun = dividir(1.0, 2.0 * por(por(r1, r2), r1 + r2));
        const Complejo cruzado = por(-e1 - por(r1, e2_fi), comun);
        const Complejo a11_menos_a1 = delta.real() * s.real() + delta.imag() * s.imag() <= 0
            ? 0.5 * (delta - s)
            : dividir(-0.5 * cuatro_k2_tau_, delta + s);
        const Complejo m11 = 0.5 * dividir(1.0, r1) - por(a11_menos_a1, comun);
        return dividir(-numerador_ * cruzado, por(p, fijo_ + por_m11_ * m11));
    };
    return invertir(F, tiempo, escala_rapida_, escala_tiempo_);
}

} // namespace fluxen
