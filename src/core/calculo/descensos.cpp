#include "core/calculo/descensos.h"

#include <boost/math/policies/policy.hpp>
#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/expint.hpp>
#include <cerf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

// The formulas, their switches and their accuracy against tests/data/referencia_descensos.csv
// are in docs/descensos.md.

namespace fluxen {
namespace {

namespace bp = boost::math::policies;
// Double arithmetic throughout (Boost would otherwise work in long double), and no exception:
// E₁ is never asked at 0 (the point at the well is refused).
using Politica = bp::policy<bp::promote_double<false>, bp::overflow_error<bp::errno_on_error>,
    bp::domain_error<bp::errno_on_error>, bp::pole_error<bp::errno_on_error>>;

double e1(double u) {
    return boost::math::expint(1, u, Politica {});
}

// Relative tolerance of the adaptive Gauss–Kronrod quadrature. Its error estimate, |K − G|, is
// the 10-point Gauss rule's error, far above the 21-point Kronrod rule's own: at 1e-12 the
// results agree with mpmath to a few ulps (docs/descensos.md).
constexpr double kTolerancia = 1e-12;

// The 21-point Kronrod rule and its embedded 10-point Gauss rule over [a, b] (Boost.Math's
// nodes and weights): the Kronrod value, and |K − G| in `error`.
template <class F> double kronrod21(const F& f, double a, double b, double& error) {
    using Kronrod = boost::math::quadrature::gauss_kronrod<double, 21>;
    using Gauss = boost::math::quadrature::gauss<double, 10>;
    const auto& x = Kronrod::abscissa();
    const auto& wk = Kronrod::weights();
    const auto& wg = Gauss::weights();
    const double centro = (a + b) / 2;
    const double mitad = (b - a) / 2;
    double k = f(centro) * wk[0];
    double g = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        const double suma = f(centro + mitad * x[i]) + f(centro - mitad * x[i]);
        k += suma * wk[i];
        if (i % 2)
            g += suma * wg[i / 2];
    }
    error = std::fabs(k - g) * mitad;
    return k * mitad;
}

// Adaptive, as QUADPACK's QAG: the piece with the largest error estimate is halved until the
// estimates add up to kTolerancia of the integral, or kMaxPiezas pieces are reached. (Boost.Math
// 1.74's own adaptive routine compares the error of a piece before scaling it to the piece's
// width, so that narrow pieces are split to its whole depth.)
constexpr std::size_t kMaxPiezas = 200;

template <class F> double integrar(const F& f, double a, double b) {
    struct Pieza {
        double a, b, valor, error;
    };
    // On the stack: a kernel is evaluated hundreds of thousands of times in a run.
    std::array<Pieza, kMaxPiezas> piezas;
    std::size_t n = 1;
    Pieza& primera = piezas[0];
    primera = {a, b, 0, 0};
    primera.valor = kronrod21(f, a, b, primera.error);
    double valor = primera.valor;
    double error = primera.error;
    while (error > kTolerancia * std::fabs(valor) && n < kMaxPiezas) {
        const auto peor = std::max_element(piezas.begin(), piezas.begin() + n,
            [](const Pieza& p, const Pieza& q) { return p.error < q.error; });
        const Pieza vieja = *peor;
        const double medio = (vieja.a + vieja.b) / 2;
        Pieza izquierda {vieja.a, medio, 0, 0};
        Pieza derecha {medio, vieja.b, 0, 0};
        izquierda.valor = kronrod21(f, izquierda.a, izquierda.b, izquierda.error);
        derecha.valor = kronrod21(f, derecha.a, derecha.b, derecha.error);
        *peor = izquierda;
        piezas[n++] = derecha;
        valor = 0;
        error = 0;
        for (std::size_t i = 0; i < n; ++i) {
            valor += piezas[i].valor;
            error += piezas[i].error;
        }
    }
    return valor;
}

// Past this exponent an integrand of the form e^(−E) is below 2e-22 of where it started.
constexpr double kExponenteCorte = 50;

} // namespace

// E₁(u₁) − E₁(u₂) = ∫ e^(−v)/v dv from u₁ to u₂ = e^(−u₁)·∫₀^Δ e^(−s)/(u₁ + s) ds, Δ = u₂ − u₁.
// When u₂ >= 2u₁ the two values differ enough to be subtracted (at most ln 2 of E₁(u₁) is lost
// to the cancellation); below, the integral is taken, whose integrand varies by less than two
// in its denominator.
double diferencia_e1(double u1, double u2) {
    if (!(u2 > u1))
        return 0;
    if (u2 >= 2 * u1)
        return e1(u1) - e1(u2);
    const double delta = std::min(u2 - u1, kExponenteCorte);
    return std::exp(-u1) * integrar([u1](double s) { return std::exp(-s) / (u1 + s); }, 0, delta);
}

NucleoDescenso::NucleoDescenso(const AcuiferoDescenso& a, double x, double y)
    : x_(x)
    , y2_(y * y)
    , d_(a.distancia)
    , t_(a.transmisividad)
    , difusividad_(a.transmisividad / a.coeficiente) {
    if (a.conductancia) {
        beta_ = 2 * a.transmisividad / *a.conductancia;
        return;
    }
    muro_ = a.muro;
    if (!muro_ || !(x > 0))
        return;
    // The strip 0 < x < L, head fixed at x = 0, no flow at x = L, mirrored at the wall into the
    // strip 0 < x < 2L with both sides fixed, which holds the well and its image at 2L − d. The
    // steady drawdown of a well in a strip of width W with both sides fixed (a conformal map of
    // the half-plane) is Q/(4πT)·ln[(C − cos(π(x + x₀)/W))/(C − cos(π(x − x₀)/W))],
    // C = cosh(πy/W). With W = 2L and c± = cos(π(x ± d)/(2L)), the two wells give
    //     4πT·s∞/Q = ln[(C − c₊)/(C − c₋)] + ln[(C + c₋)/(C + c₊)],
    // each ratio 1 + (c₋ − c₊)/(its denominator), with c₋ − c₊ = 2 sin(πx/(2L))·sin(πd/(2L)),
    // C − c₋ = 2 sinh²(πy/(4L)) + 2 sin²(π(x − d)/(4L)), C + c₊ = 2 sinh²(πy/(4L)) +
    // 2 cos²(π(x + d)/(4L)): sums of positive terms, so nothing cancels.
    const double l = *muro_;
    const double pi = std::numbers::pi;
    const double sh = std::sinh(pi * std::fabs(y) / (4 * l));
    const double sm = std::sin(pi * (x - d_) / (4 * l));
    const double cp = std::cos(pi * (x + d_) / (4 * l));
    const double diferencia = 2 * std::sin(pi * x / (2 * l)) * std::sin(pi * d_ / (2 * l));
    const double sh2 = sh * sh;
    estacionario_ = (std::log1p(diferencia / (2 * sh2 + 2 * sm * sm))
                        + std::log1p(diferencia / (2 * sh2 + 2 * cp * cp)))
        / (4 * pi * t_);
}

double NucleoDescenso::en(double tiempo) const {
    if (!(tiempo > 0))
        return 0;
    if (beta_)
        return hunt(tiempo);
    if (!muro_)
        return glover(tiempo);
    if (!(x_ > 0))
        return 0;
    // The eigenfunction series once the wall is well felt, except along the river far beyond
    // the reach of the diffusion (|y| >= πDt/(2L)), where s∞ and the series would cancel.
    const double dt = difusividad_ * tiempo;
    const double l = *muro_;
    if (dt >= kTauAutofunciones * l * l && std::sqrt(y2_) < std::numbers::pi * dt / (2 * l))
        return muro_autofunciones(tiempo);
    return muro_imagenes(tiempo);
}

// Theis's well at (d, 0) less its image at (−d, 0): [E₁(r₁²/(4Dt)) − E₁(r₂²/(4Dt))]/(4πT).
// Across the river (x <= 0) the head is the river's: no drawdown.
double NucleoDescenso::glover(double tiempo) const {
    if (!(x_ > 0))
        return 0;
    const double c = 1 / (4 * difusividad_ * tiempo);
    const double u1 = ((x_ - d_) * (x_ - d_) + y2_) * c;
    const double u2 = ((x_ + d_) * (x_ + d_) + y2_) * c;
    return diferencia_e1(u1, u2) / (4 * std::numbers::pi * t_);
}

// Hunt (1999) eq. 30, with X = |x| + d, β = 2T/λ and u(w) = ((X + w)² + y²)/(4Dt):
//     4πT·s/Q = E₁(u_r) − ∫₀^∞ e^(−θ)·E₁(u(βθ)) dθ,   u_r = ((x − d)² + y²)/(4Dt).
// By parts (dE₁(u)/dθ = −e^(−u)·u′(θ)) the integral is E₁(u(0)) less a positive one:
//     4πT·s/Q = [E₁(u_r) − E₁(u(0))] + ∫₀^∞ 2(X + w)/((X + w)² + y²)·e^(−w/β − u(w)) dw,
// Glover's pair (0 across the river, where u_r = u(0)) plus what the streambed lets through;
// λ → ∞ (β → 0) leaves the pair, λ → 0 turns the integral into E₁(u(0)) and s into Theis.
// With X + w = X·e^z, dw = X·e^z·dz, the factor 1/(X + w) and the steep start near the river
// become smooth: the integrand is 2·q(z)·e^(−u(0) − A·(e^z − 1) − B·(e^(2z) − 1)), q(z) =
// X²e^(2z)/(X²e^(2z) + y²) in (0, 1), A = X/β, B = X²/(4Dt). It is cut where the exponent past
// u(0) reaches kExponenteCorte.
double NucleoDescenso::hunt(double tiempo) const {
    const double c = 1 / (4 * difusividad_ * tiempo);
    const double grande = std::fabs(x_) + d_;
    const double u0 = (grande * grande + y2_) * c;
    const double par = x_ > 0 ? diferencia_e1(((x_ - d_) * (x_ - d_) + y2_) * c, u0) : 0;
    const double a = grande / *beta_;
    const double b = grande * grande * c;
    const double lineal = a + 2 * b;
    // A·v + B·(v² + 2v) = kExponenteCorte with v = e^z − 1.
    const double v
        = 2 * kExponenteCorte / (lineal + std::sqrt(lineal * lineal + 4 * b * kExponenteCorte));
    const double z_max = std::log1p(v);
    const double x2 = grande * grande;
    const double y2 = y2_;
    const double integral = integrar(
        [a, b, x2, y2](double z) {
            // e^z − 1 once: e^(2z) − 1 = (e^z − 1)(e^z + 1).
            const double m1 = std::expm1(z);
            const double m2 = m1 * (m1 + 2);
            const double e2 = m2 + 1;
            const double q = x2 * e2 / (x2 * e2 + y2);
            return 2 * q * std::exp(-a * m1 - b * m2);
        },
        0, z_max);
    return (par + std::exp(-u0) * integral) / (4 * std::numbers::pi * t_);
}

// The images of the river (head fixed: sign changes) and of the wall (no flow: sign kept):
// wells at d + 4Ln and 2L − d + 4Ln, images at −(d + 4Ln) and −(2L − d + 4Ln), n ∈ ℤ. Paired
// across the river, each image p > 0 adds ±[E₁(u(x − p)) − E₁(u(x + p))], u(ξ) = (ξ² + y²)/(4Dt),
// at p = d, 2L − d, 2L + d, 4L − d, 4L + d, ... with signs +, +, −, −, +, +, ... (as for the
// depletion, NucleoMuro). A pair is below e^(−u(p − x))/u(p − x); the series stops once that
// bound, past the point and after a whole period of signs, is below 2⁻⁶⁰ of the sum. The terms
// needed are fewest near the well and most far along the river, where the kernel keeps the
// images for any D·t/L² (see en); there y²/(4Dt) < 745 (else every E₁ is 0 and the series stops
// at once) and |y| >= πDt/(2L) bound D·t/L² below 1208, so about 470 terms at most.
double NucleoDescenso::muro_imagenes(double tiempo) const {
    const double c = 1 / (4 * difusividad_ * tiempo);
    const double l = *muro_;
    double total = 0;
    for (int n = 0; n < 1000000; ++n) {
        const double p = n == 0 ? d_ : (n % 2 ? (n + 1) * l - d_ : n * l + d_);
        const double cerca = ((p - x_) * (p - x_) + y2_) * c;
        if (n >= 4 && p > x_ && std::exp(-cerca) / cerca <= 0x1p-60 * std::fabs(total))
            break;
        // Numbers beyond a double's range give no sum to compare with: stop there.
        if (!std::isfinite(total) || std::isnan(cerca))
            break;
        const double lejos = ((p + x_) * (p + x_) + y2_) * c;
        const double signo = (n / 2) % 2 ? -1 : 1;
        total += signo * diferencia_e1(cerca, lejos);
    }
    return total / (4 * std::numbers::pi * t_);
}

// The strip's eigenfunctions sin(βₙx), βₙ = (2n + 1)π/(2L), with the well's line source along
// y: s = Σ aₙ(y, t)·sin(βₙx), and s∞ − s is
//     Q/(2TL)·Σ sin(βₙd)·sin(βₙx)/βₙ·[e^(−βₙ|y|)·erfc(bₙ − Y) + e^(βₙ|y|)·erfc(bₙ + Y)],
// bₙ = βₙ√(Dt), Y = |y|/(2√(Dt)), βₙ|y| = 2bₙY. With erfcx both terms carry e^(−(bₙ² + Y²)).
double NucleoDescenso::muro_autofunciones(double tiempo) const {
    const double l = *muro_;
    const double raiz = std::sqrt(difusividad_ * tiempo);
    const double y = std::sqrt(y2_);
    const double yy = y / (2 * raiz);
    double resto = 0;
    for (int n = 0; n < 200; ++n) {
        const double beta = (2 * n + 1) * std::numbers::pi / (2 * l);
        const double b = beta * raiz;
        const double comun = std::exp(-(b * b + yy * yy));
        const double primero
            = b >= yy ? erfcx(b - yy) * comun : std::exp(-2 * b * yy) * std::erfc(b - yy);
        const double termino
            = std::sin(beta * d_) * std::sin(beta * x_) / beta * (primero + erfcx(b + yy) * comun);
        resto += termino;
        if (b > yy + 1 && std::fabs(termino) <= 0x1p-60 * std::fabs(resto))
            break;
    }
    return estacionario_ - resto / (2 * t_ * l);
}

std::optional<DescensoNoFinito> primer_no_finito(const ResultadoDescensos& d) {
    for (std::size_t p = 0; p < d.valores.size(); ++p)
        for (std::size_t i = 0; i < d.valores[p].size(); ++i)
            if (!std::isfinite(d.valores[p][i]))
                return DescensoNoFinito {p, i};
    return std::nullopt;
}

AcuiferoDescenso acuifero_descenso(const Estudio& e) {
    AcuiferoDescenso a;
    a.transmisividad = e.acuifero.transmisividad;
    a.coeficiente = e.acuifero.coeficiente;
    a.distancia = e.distancia;
    switch (e.modelo.solucion) {
    case Solucion::Glover:
        a.muro = e.modelo.limite;
        break;
    case Solucion::Hunt:
        a.conductancia = e.modelo.conductancia;
        break;
    case Solucion::Hantush:
        a.conductancia = conductancia_de_filtracion(e.acuifero.transmisividad, e.modelo.filtracion);
        break;
    case Solucion::Hunt2003:
    case Solucion::WardLough:
        // Their drawdown is not worked out: comprobar_puntos refuses their points
        // (kDescensosSinSolucion), so no run gets here with one.
        a.conductancia = e.modelo.conductancia;
        break;
    }
    return a;
}

ResultadoDescensos calcular_descensos(const Estudio& estudio, const AcuiferoDescenso& acuifero,
    const std::vector<PuntoDescenso>& puntos) {
    ResultadoDescensos r;
    r.puntos = puntos;
    const PlanSimulacion plan(estudio);
    if (!plan.valido())
        return r;
    const int pasos = plan.pasos();
    const double dt = estudio.tiempo_estudio / estudio.num_tiempos;
    for (int i = 1; i <= pasos; ++i)
        r.fines.push_back(dt * static_cast<double>(i));
    const std::vector<double>& tiempos = plan.tiempos();
    const auto& inicio = plan.desde_inicio();
    const auto& fin = plan.desde_fin();
    const auto& caudales = plan.caudales();
    std::vector<double> k(tiempos.size());
    for (const PuntoDescenso& p : puntos) {
        const NucleoDescenso nucleo(acuifero, p.x, p.y);
        k[0] = 0;
        for (std::size_t j = 1; j < tiempos.size(); ++j)
            k[j] = nucleo.en(tiempos[j]);
        std::vector<double>& valores = r.valores.emplace_back();
        valores.reserve(static_cast<std::size_t>(pasos));
        for (int i = 0; i < pasos; ++i) {
            const std::size_t primero = plan.terminos_hasta(i);
            const std::size_t ultimo = plan.terminos_hasta(i + 1);
            double s = 0;
            for (std::size_t j = primero; j < ultimo; ++j)
                s += caudales[j - primero] * (k[inicio[j]] - k[fin[j]]);
            // Each term is ≥ 0 (a rate ≥ 0 times the rise of a kernel that only grows with
            // time), so a sum below 0 is rounding of values near the smallest doubles
            // (−1,4·10⁻¹⁵⁴ m, 100 km along the river from a well by a valley wall): 0.
            valores.push_back(sin_negativo(s));
        }
    }
    return r;
}

} // namespace fluxen
