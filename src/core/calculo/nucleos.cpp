#include "core/calculo/nucleos.h"

#include <cerf.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

// The formulas, the switches between them and the accuracy measured against
// tests/data/referencia_modelos.csv are in docs/modelos.md.

namespace fluxen {
namespace {

constexpr double kInvRaizPi = std::numbers::inv_sqrtpi;

// Beyond this a, erfc(a) < 1e-330 and every rate and volume here is smaller still (the volume
// is at most t·erfc(a), t ≤ 1e5 days): they are returned as 0.
constexpr double kAMaximo = 27.5;

// Up to this a the scaled integrals Jₙ(a) of the Glover volume (n ≤ 2) come from the forward
// recurrence, which loses about 2a⁴ ulps (2e-14 at 3); above it, from Miller's backward
// recurrence.
constexpr double kAAdelanteGlover = 3;

// The same switch for the Hunt series, which needs Jₙ up to n = 38: the forward recurrence's
// error grows with n, but the series weighs Jₙ by about ρⁿ. Measured on 6000 random cases with
// ρ < 0.3: the worst error stays at the floor of 3e-13 with the switch at 2.5, and grows to
// 7e-13 at 3 and 1.5e-12 at 3.5.
constexpr double kAAdelanteSerie = 2.5;

// Hunt switches from its closed forms to the series in h·√t when ρ = 2h√t/(a + √(a² + 3)),
// an upper bound of the ratio of two successive terms of the series, falls below this. The
// closed volume loses about 1/ρ² (3e-12 at ρ = 0.1, 3e-13 at 0.3, measured); the series stays
// at the floor of the rest up to ρ = 0.5, but needs 35 terms at 0.3.
constexpr double kRhoSerie = 0.3;

// Terms of the series at most: ρ^34 < 2⁻⁵⁷ for ρ < 0.3.
constexpr int kMaxTerminos = 36;

// 1/(2n), so that the forward recurrence multiplies instead of dividing.
constexpr auto kInversos = [] {
    std::array<double, kMaxTerminos + 3> r {};
    for (std::size_t n = 1; n < r.size(); ++n)
        r[n] = 1 / (2 * static_cast<double>(n));
    return r;
}();

// Jₙ(x) = e^(x²)·iⁿerfc(x) for n = 0..m, x ≥ 0, where iⁿerfc is the n-th repeated integral of
// erfc (Abramowitz and Stegun 7.2), J₋₁ = 2/√π, J₀ = erfcx(x), and
//     Jₙ₋₂ = 2x·Jₙ₋₁ + 2n·Jₙ.
// Forward this recurrence subtracts nearly equal numbers when x is large; backward (Miller's
// algorithm) it converges to the wanted solution in about 240/x² steps.
void integrales_erfc(double x, int m, double x_adelante, double* j) {
    if (x <= x_adelante) {
        j[0] = erfcx(x);
        if (m >= 1)
            j[1] = kInvRaizPi - x * j[0];
        for (int n = 2; n <= m; ++n)
            j[n] = (j[n - 2] - 2 * x * j[n - 1]) / (2 * n);
        return;
    }
    const int arriba = m + 8 + m / 4 + static_cast<int>((240 + 6 * m) / (x * x));
    // Started from the ratio Jₙ₊₁/Jₙ tends to for large n, 1/(x + √(x² + 2(n + 1))).
    double sup = 1 / (x + std::sqrt(x * x + 2 * (arriba + 1))); // y(arriba + 1)
    double y = 1; // y(arriba)
    for (int n = arriba + 1; n >= 1; --n) {
        const double abajo = 2 * x * y + 2 * n * sup; // y(n − 2)
        sup = y;
        y = abajo;
        if (n - 2 >= 0 && n - 2 <= m)
            j[n - 2] = y;
    }
    const double escala = 2 * kInvRaizPi / y; // y is now y(−1), which stands for J₋₁ = 2/√π
    for (int n = 0; n <= m; ++n)
        j[n] *= escala;
}

// Glover's rate and volume at a = k/(2√t) ≥ 0. `exacto` false allows the closed volume formula
// above kAAdelanteGlover, for an image whose share of the total is tiny.
Fracciones glover_a(double a, double t, bool exacto = true) {
    if (a >= kAMaximo)
        return {};
    const double caudal = std::erfc(a);
    const double e_a2 = std::exp(-a * a);
    if (a <= kAAdelanteGlover || !exacto)
        return {caudal, t * ((1 + 2 * a * a) * caudal - 2 * a * e_a2 * kInvRaizPi)};
    double j[3];
    integrales_erfc(a, 2, kAAdelanteGlover, j);
    return {caudal, 4 * t * e_a2 * j[2]};
}

// Σₘ₌₁ (−1)^(m+1)·(2c)ᵐ·Jₘ(a) (in `caudal`) and the same with Jₘ₊₂ (in `volumen`), for c > 0
// with ρ < kRhoSerie. The ratio of the m-th term to the one before is 2c·Jₘ/Jₘ₋₁, and
// Jₘ/Jₘ₋₁ < 1/(a + √(a² + 2m + 1)) (checked against mpmath for a up to 27 and m up to 80).
Fracciones serie_hunt(double a, double c) {
    double j[kMaxTerminos + 3];
    double potencia = 1;
    Fracciones suma;
    if (a <= kAAdelanteSerie) {
        // Forward, a term at a time, until one no longer changes either sum.
        j[0] = erfcx(a);
        j[1] = kInvRaizPi - a * j[0];
        j[2] = (j[0] - 2 * a * j[1]) * kInversos[2];
        for (std::size_t m = 1; m <= kMaxTerminos; ++m) {
            j[m + 2] = (j[m] - 2 * a * j[m + 1]) * kInversos[m + 2];
            potencia *= -2 * c;
            const double caudal = potencia * j[m];
            const double volumen = potencia * j[m + 2];
            suma.caudal -= caudal;
            suma.volumen -= volumen;
            if (std::fabs(caudal) <= 0x1p-57 * std::fabs(suma.caudal)
                && std::fabs(volumen) <= 0x1p-57 * std::fabs(suma.volumen))
                break;
        }
        return suma;
    }
    // Miller's recurrence needs to know how far to go: until the bound on the last term over
    // the first falls below 2⁻⁵⁷.
    int terminos = 1;
    for (double cota = 1; cota > 0x1p-57 && terminos < kMaxTerminos;) {
        ++terminos;
        cota *= 2 * c / (a + std::sqrt(a * a + 2 * terminos + 1));
    }
    integrales_erfc(a, terminos + 2, kAAdelanteSerie, j);
    for (std::size_t m = 1; m <= static_cast<std::size_t>(terminos); ++m) {
        potencia *= -2 * c;
        suma.caudal -= potencia * j[m];
        suma.volumen -= potencia * j[m + 2];
    }
    return suma;
}

} // namespace

NucleoGlover::NucleoGlover(double distancia, double transmisividad, double almacenamiento)
    : k_(distancia * std::sqrt(almacenamiento / transmisividad)) { }

Fracciones NucleoGlover::en(double tiempo) const {
    if (!(tiempo > 0))
        return {};
    return glover_a(k_ / (2 * std::sqrt(tiempo)), tiempo);
}

NucleoHunt::NucleoHunt(
    double distancia, double transmisividad, double almacenamiento, double conductancia)
    : k_(distancia * std::sqrt(almacenamiento / transmisividad))
    , h_(conductancia / (2 * std::sqrt(transmisividad * almacenamiento))) { }

// With b = a + c, c = h√t, exp(h·k + h²·t)·erfc(b) = e^(−a²)·erfcx(b), so
//     rate   = e^(−a²)·E,                      E = erfcx(a) − erfcx(a + c)
//     volume = t·e^(−a²)·[4J₂ − 2J₁/c + E/c²]  (Hunt's G − W over t·e^(−a²))
// and, from the Laplace transform e^(−k√p)·h/(p(√p + h)) expanded in powers of h,
//     rate   = e^(−a²)·Σₘ₌₁ (−1)^(m+1)·(2c)ᵐ·Jₘ
//     volume = 4t·e^(−a²)·Σₘ₌₁ (−1)^(m+1)·(2c)ᵐ·Jₘ₊₂
// The closed forms cancel as c → 0 (E by 1/ρ, the volume by 1/ρ²); the series is used there.
Fracciones NucleoHunt::en(double tiempo) const {
    if (!(tiempo > 0))
        return {};
    const double raiz_t = std::sqrt(tiempo);
    const double a = k_ / (2 * raiz_t);
    if (a >= kAMaximo)
        return {};
    const double c = h_ * raiz_t;
    const double e_a2 = std::exp(-a * a);
    const double rho = 2 * c / (a + std::sqrt(a * a + 3));
    if (rho < kRhoSerie) {
        if (!(c > 0))
            return {};
        const Fracciones suma = serie_hunt(a, c);
        return {e_a2 * suma.caudal, 4 * tiempo * e_a2 * suma.volumen};
    }
    double j[3];
    integrales_erfc(a, 2, kAAdelanteGlover, j);
    const double e = j[0] - erfcx(a + c);
    return {e_a2 * e, tiempo * e_a2 * (4 * j[2] - 2 * j[1] / c + e / (c * c))};
}

NucleoMuro::NucleoMuro(
    double distancia, double distancia_muro, double transmisividad, double almacenamiento)
    : d_(distancia)
    , l_(distancia_muro)
    , difusividad_(transmisividad / almacenamiento)
    , tiempo_cambio_(kTauCambio * distancia_muro * distancia_muro / difusividad_)
    , decaimiento_(difusividad_ * std::pow(std::numbers::pi / (2 * distancia_muro), 2))
    , volumen_final_(distancia * (2 * distancia_muro - distancia) / (2 * difusividad_)) {
    const double razon = distancia / distancia_muro;
    for (int n = 0; n < kTerminos; ++n) {
        const double impar = 2 * n + 1;
        const double beta = impar * std::numbers::pi / (2 * distancia_muro);
        const auto i = static_cast<std::size_t>(n);
        caudal_n_[i]
            = 4 / (impar * std::numbers::pi) * std::sin(impar * std::numbers::pi / 2 * razon);
        // A wall at infinity never reaches this series; its β is 0.
        volumen_n_[i] = beta > 0 ? caudal_n_[i] / (difusividad_ * beta * beta) : 0;
    }
}

Fracciones NucleoMuro::en(double tiempo) const {
    if (!(tiempo > 0))
        return {};
    return tiempo < tiempo_cambio_ ? imagenes(tiempo) : autofunciones(tiempo);
}

// Images at d, 2L − d, 2L + d, 4L − d, 4L + d, ... with signs +, +, −, −, +, +, ...: each adds
// Glover's rate and volume at its own distance. They grow apart, so their terms only fall.
Fracciones NucleoMuro::imagenes(double tiempo) const {
    const double inversa = 1 / (2 * std::sqrt(difusividad_ * tiempo));
    const double a0 = d_ * inversa;
    Fracciones total = glover_a(a0, tiempo);
    for (int n = 1; total.caudal > 0; ++n) {
        const double distancia = n % 2 ? (n + 1) * l_ - d_ : n * l_ + d_;
        const double a = distancia * inversa;
        // An image's rate and volume, over the well's, are below e^(a0² − a²) (erfcx and J₂
        // fall with a), and the total is at least 0.99 of the well's in this range of D·t/L².
        const double exceso = a * a - a0 * a0;
        if (exceso > 40)
            break;
        // Past an excess of 12 the closed volume formula's 2a⁴ ulps are no longer seen.
        const Fracciones g = glover_a(a, tiempo, exceso < 12);
        const double signo = (n / 2) % 2 ? -1 : 1;
        total.caudal += signo * g.caudal;
        total.volumen += signo * g.volumen;
    }
    return total;
}

// q/Q = 1 − Σ 4/((2n+1)π)·sin(βₙd)·e^(−Dβₙ²t), βₙ = (2n+1)π/(2L); the exponentials are powers
// of the first, e^(−Dβₙ²t) = e₀^((2n+1)²), each the last times e₀^(8(n+1)).
Fracciones NucleoMuro::autofunciones(double tiempo) const {
    const double e0 = std::exp(-decaimiento_ * tiempo);
    const double e2 = e0 * e0;
    const double e4 = e2 * e2;
    const double e8 = e4 * e4;
    double en = e0;
    double paso = e8;
    double suma_caudal = 0;
    double suma_volumen = 0;
    for (std::size_t n = 0; n < kTerminos && en > 1e-20; ++n) {
        suma_caudal += caudal_n_[n] * en;
        suma_volumen += volumen_n_[n] * en;
        en *= paso;
        paso *= e8;
    }
    return {1 - suma_caudal, tiempo - volumen_final_ + suma_volumen};
}

} // namespace fluxen
