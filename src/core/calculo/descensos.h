#pragma once

#include "core/calculo/simulacion.h"
#include "core/dominio/estudio.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace fluxen {

// Drawdown at observation points (help page "descensos.html", docs/descensos.md). Coordinates:
// the river along the y axis at x = 0, the well at (d, 0); x is the distance from the river on
// the well's side (negative across the river), y the distance along the river from the well's
// foot, both in metres.

/// What the drawdown of one well depends on: the aquifer, the well's distance to the river,
/// the streambed (none: a river in full contact, Glover) and the valley wall (none: an aquifer
/// without end behind the well). A streambed and a wall together are not a model: the
/// streambed is then taken and the wall left out, as the depletion kernel does
/// (NucleoEstudio); the checks refuse that pair.
struct AcuiferoDescenso {
    double transmisividad = 0; ///< T, m²/day
    double coeficiente = 0; ///< S
    double distancia = 0; ///< d, m
    std::optional<double> conductancia; ///< λ, m/day: Hunt (1999); Hantush's L gives λ = 2T/L
    std::optional<double> muro; ///< L, m: the no-flow valley wall at x = L > d
};

/// The drawdown at one point, per unit pumping rate, of a well started at t = 0 (s(t)/Q, in
/// metres per m³/day; 0 for t <= 0):
/// - no streambed, no wall: Theis with an image well at (−d, 0), zero from the river on;
/// - a wall at L: the images of both boundaries, at ±(d + 4Ln) and ±(2L − d + 4Ln), or, once
///   D·t/L² is large, the strip's steady state less its eigenfunction series;
/// - a streambed of conductance λ: Hunt (1999) eq. 30, Theis less e^(−θ)·E₁ over the image
///   spread behind the river, valid on both sides of it.
/// The point must not be the well itself, nor (with a wall) beyond the wall.
class NucleoDescenso {
public:
    NucleoDescenso(const AcuiferoDescenso& acuifero, double x, double y);
    double en(double tiempo) const;

    /// D·t/L² from which the wall's eigenfunction series is used (docs/descensos.md).
    static constexpr double kTauAutofunciones = 0.5;

private:
    double glover(double tiempo) const;
    double hunt(double tiempo) const;
    double muro_imagenes(double tiempo) const;
    double muro_autofunciones(double tiempo) const;

    double x_ = 0;
    double y2_ = 0; ///< y², m²
    double d_ = 0;
    double t_ = 0; ///< T
    double difusividad_ = 0; ///< D = T/S
    std::optional<double> beta_; ///< 2T/λ, m: the streambed's image spread
    std::optional<double> muro_; ///< L, m
    double estacionario_ = 0; ///< the wall's steady drawdown over Q, m per m³/day
};

/// E₁(u₁) − E₁(u₂) for 0 < u₁ <= u₂, without the cancellation of the difference when they are
/// close. The exponential integral E₁ is Boost.Math's.
double diferencia_e1(double u1, double u2);

/// One observation point.
struct PuntoDescenso {
    double x = 0; ///< m
    double y = 0; ///< m
};

/// The drawdown (m) of every point at the end of every step of a run: valores[punto][paso].
struct ResultadoDescensos {
    std::vector<PuntoDescenso> puntos;
    std::vector<double> fines; ///< the steps' ends, days
    std::vector<std::vector<double>> valores;
};

/// The study's drawdown at its points, with the schedule superposed as for the depletion: at
/// each step's end, the sum over every period started of its rate times the kernel's rise
/// from the period's start less its rise from its end. `acuifero` gives the model (its T, S
/// and d are the study's).
[[nodiscard]] ResultadoDescensos calcular_descensos(const Estudio& estudio,
    const AcuiferoDescenso& acuifero, const std::vector<PuntoDescenso>& puntos);

/// Where a drawdown is first not a finite number (a point at 10⁻²⁰⁰ m from the well, or
/// coordinates and parameters beyond a double's range): the point and the step, from 0, in
/// the points' order; nothing when every value is finite.
struct DescensoNoFinito {
    std::size_t punto = 0;
    std::size_t paso = 0;
};
std::optional<DescensoNoFinito> primer_no_finito(const ResultadoDescensos& descensos);

/// The study's own model as the drawdown sees it: Glover's river, Hunt's streambed (Hantush's
/// with λ = 2T/L) or the wall. Hunt (2003) and Ward and Lough have no drawdown here.
AcuiferoDescenso acuifero_descenso(const Estudio& estudio);

} // namespace fluxen
