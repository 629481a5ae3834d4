/*
 * Holds a kernel's rate and volume as piecewise Chebyshev interpolants in ln t, built once by the
 * constructor and read by en. The constructor covers [ln t_max − kDecadasBajo, ln t_max] with
 * pieces kAnchoInicial wide. construir fits each piece, checks it at the angle midpoints, and
 * halves it until it passes or is too narrow; a piece that is too narrow is marked for direct
 * evaluation. Since the left half is built before the right, tramos_ and inicios_ come out
 * ascending, which en's binary search needs.
 */
#include "core/calculo/interpolado.h"

#include "core/calculo/semiconfinados.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace fluxen {
namespace {

constexpr int kN = NucleoInterpolado<NucleoHunt2003>::kGrado;

// cos(jπ/n), j = 0..n: the Chebyshev–Lobatto points on [−1, 1]; and cos((j + ½)π/n),
// j = 0..n − 1, the points halfway between them in angle, where a piece is checked.
const auto kNodos = [] {
    // kNodos[0] = 1 and kNodos[kN] = −1, so a piece's ends map to x = ±1.
    std::array<double, kN + 1> x {};
    for (int j = 0; j <= kN; ++j)
        x[static_cast<std::size_t>(j)] = std::cos(j * std::numbers::pi / kN);
    return x;
}();
const auto kMedios = [] {
    std::array<double, kN> x {};
    for (int j = 0; j < kN; ++j)
        x[static_cast<std::size_t>(j)] = std::cos((j + 0.5) * std::numbers::pi / kN);
    return x;
}();

// The coefficients c₀..cₙ of the interpolant Σ' cₖ·Tₖ(x) (first and last halved, as
// clenshaw takes them) through the values f at the Lobatto points: cₖ = (2/n)·Σ''ⱼ fⱼ·cos(jkπ/n).
std::array<double, kN + 1> coeficientes(const std::array<double, kN + 1>& f) {
    std::array<double, kN + 1> c {};
    for (int k = 0; k <= kN; ++k) {
        double s = 0;
        for (int j = 0; j <= kN; ++j) {
            const double peso = j == 0 || j == kN ? 0.5 : 1;
            s += peso * f[static_cast<std::size_t>(j)] * std::cos(j * k * std::numbers::pi / kN);
        }
        c[static_cast<std::size_t>(k)] = 2.0 / kN * s;
    }
    // Halving the end coefficients lets clenshaw sum every term with weight one.
    c[0] *= 0.5;
    c[kN] *= 0.5;
    return c;
}

// Σ cₖ·Tₖ(x) by Clenshaw's recurrence.
double clenshaw(const std::array<double, kN + 1>& c, double x) {
    double b1 = 0;
    double b2 = 0;
    const double dos_x = 2 * x;
    for (int k = kN; k >= 1; --k) {
        const double b = c[static_cast<std::size_t>(k)] + dos_x * b1 - b2;
        b2 = b1;
        b1 = b;
    }
    // The last step uses x·b1 rather than 2x·b1 because T₁(x) = x.
    return c[0] + x * b1 - b2;
}

} // namespace

template <class Nucleo>
NucleoInterpolado<Nucleo>::NucleoInterpolado(Nucleo nucleo, double tiempo_maximo)
    : nucleo_(std::move(nucleo)) {
    // With no usable t_max no pieces are built, and en then evaluates every time directly because
    // tramos_ is empty.
    if (!(tiempo_maximo > 0) || !std::isfinite(tiempo_maximo))
        return;
    // A little past t_max, so that a step's end that rounds above it is still inside.
    hasta_ = std::log(tiempo_maximo) + 1e-9;
    desde_ = hasta_ - kDecadasBajo;
    const auto piezas = static_cast<int>(std::ceil((hasta_ - desde_) / kAnchoInicial));
    for (int i = 0; i < piezas; ++i)
        construir(desde_ + i * kAnchoInicial, std::min(desde_ + (i + 1) * kAnchoInicial, hasta_));
    for (const Tramo& t : tramos_)
        inicios_.push_back(t.desde);
}

template <class Nucleo> void NucleoInterpolado<Nucleo>::construir(double desde, double hasta) {
    const double medio = 0.5 * (desde + hasta);
    const double radio = 0.5 * (hasta - desde);
    std::array<double, kN + 1> caudal {};
    std::array<double, kN + 1> volumen {};
    for (std::size_t j = 0; j <= kN; ++j) {
        const Fracciones f = nucleo_.en(std::exp(medio + radio * kNodos[j]));
        caudal[j] = f.caudal;
        volumen[j] = f.volumen;
    }
    Tramo t;
    t.desde = desde;
    t.hasta = hasta;
    t.caudal = coeficientes(caudal);
    t.volumen = coeficientes(volumen);
    evaluaciones_ += kN + 1;
    bool bueno = true;
    for (std::size_t j = 0; j < kN && bueno; ++j) {
        const double tiempo = std::exp(medio + radio * kMedios[j]);
        const Fracciones f = nucleo_.en(tiempo);
        ++evaluaciones_;
        const double c = clenshaw(t.caudal, kMedios[j]);
        const double v = clenshaw(t.volumen, kMedios[j]);
        bueno = std::fabs(c - f.caudal) <= 1e-13
            && std::fabs(v - f.volumen) <= 1e-12 * std::fabs(f.volumen) + 1e-14 * tiempo;
    }
    if (bueno) {
        tramos_.push_back(t);
        return;
    }
    // A piece that starts kAnchoInicial = 2 wide halves to 1, 0.5 and so on down to 1/32. Since
    // 1/32 is not above 2·kAnchoMinimo = 1/32, that piece is kept and marked directo instead of
    // being cut again.
    if (hasta - desde > 2 * kAnchoMinimo) {
        construir(desde, medio);
        construir(medio, hasta);
        return;
    }
    t.directo = true;
    tramos_.push_back(t);
}

template <class Nucleo> Fracciones NucleoInterpolado<Nucleo>::en(double tiempo) const {
    if (!(tiempo > 0))
        return {};
    const double u = std::log(tiempo);
    if (!(u >= desde_ && u <= hasta_) || tramos_.empty())
        return nucleo_.en(tiempo);
    const auto i = static_cast<std::size_t>(
        std::upper_bound(inicios_.begin(), inicios_.end(), u) - inicios_.begin());
    // upper_bound finds the first start above u, so the piece before it is the last one starting
    // at or below u: with starts 0, 2, 4 and u = 2 it gives i = 2 and piece 1.
    const Tramo& t = tramos_[i == 0 ? 0 : i - 1];
    if (t.directo)
        return nucleo_.en(tiempo);
    // The clamp keeps rounding at a piece's ends inside [−1, 1].
    const double x = std::clamp((2 * u - t.desde - t.hasta) / (t.hasta - t.desde), -1.0, 1.0);
    return {clenshaw(t.caudal, x), clenshaw(t.volumen, x)};
}

template class NucleoInterpolado<NucleoHunt2003>;
template class NucleoInterpolado<NucleoWardLough>;

} // namespace fluxen
