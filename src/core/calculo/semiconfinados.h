#pragma once

#include "core/calculo/fracciones.h"
#include "core/calculo/nucleos.h"

#include <optional>

namespace fluxen {

// Depletion kernels of a pumped aquifer that leaks through a layer above it, known through
// their Laplace transforms and inverted on Talbot's contour (core/calculo/laplace.h). The same
// interface as the kernels of nucleos.h: `en(t)` gives what a well started at t = 0 and pumping
// at unit rate takes from the river at t days, {0, 0} for t <= 0. Formulas, dimensionless
// variables and measured accuracy: docs/modelos.md.

/// Hunt (2003), "Unsteady stream depletion when pumping from semiconfined aquifer", J.
/// Hydrologic Eng. 8(1): the aquifer (T, S) lies under an aquitard of vertical conductivity K′
/// (m/day), thickness B′ (m) and specific yield σ, whose water table draws down; the river has
/// a streambed of conductance λ (m/day) as in Hunt (1999). With t′ = T·t/(S·d²), λ′ = λ·d/T,
/// K = (K′/B′)·d²/T and ε = S/σ, the rate's transform is
///     λ′·e^(−m₀)/(p·(λ′ + 2m₀)),  m₀ = √(p·(p + K + εK)/(p + εK)).
/// With K′ = 0 it is NucleoHunt, the same doubles.
class NucleoHunt2003 {
public:
    NucleoHunt2003(double distancia, double transmisividad, double almacenamiento,
        double conductancia, double conductividad_acuitardo, double espesor_acuitardo,
        double porosidad_acuitardo);

    /// The kernel in dimensionless variables: en(t′) gives the rate and the dimensionless
    /// volume (the integral of the rate over t′).
    static NucleoHunt2003 adimensional(double lambda, double goteo, double epsilon);

    Fracciones en(double tiempo) const;

private:
    NucleoHunt2003(double escala_tiempo, double lambda, double goteo, double epsilon);

    double escala_tiempo_; ///< T/(S·d²), 1/day: t′ = escala_tiempo_·t
    // The transform is numerador_·e^(−m₀)/(p·(fijo_ + por_m0_·m₀)): λ′, λ′, 2 up to λ′ = 1,
    // then 1, 1, 2/λ′ (0 for an impervious streambed's λ = ∞).
    double numerador_;
    double fijo_;
    double por_m0_;
    bool sin_rio_; ///< λ = 0: nothing is taken
    double goteo_total_; ///< K + εK
    double goteo_acuitardo_; ///< εK
    std::optional<NucleoHunt> hunt_; ///< K′ = 0: Hunt (1999)
};

/// Ward and Lough (2011), "Stream depletion from pumping a semiconfined aquifer in a two-layer
/// leaky aquifer system", J. Hydrologic Eng. 16: the river, with a streambed of conductance λ
/// (m/day), lies in the upper aquifer (T₁, S₁); the well pumps the lower one (T, S), and a
/// leaky layer of leakance K′/B′ (1/day) joins them. The depletion needs no Fourier integral:
/// the heads integrated along the river obey, in the Laplace domain (x over d),
///     u″ = A·u,  A = [[ς·p/τ + K/τ, −K/τ], [−K, p + K]]
/// with t′ = T·t/(S·d²), τ = T₁/T, ς = S₁/S, K = (K′/B′)·d²/T, λ′ = λ·d/T₁, the streambed a
/// sink in the upper row at x = 0 and the well a source in the lower row at x = 1. With
/// B = √A, the rate's transform is
///     λ′·τ·[B⁻¹·e^(−B)/2]₁₂ / (p·(1 + λ′·[B⁻¹/2]₁₁)).
class NucleoWardLough {
public:
    NucleoWardLough(double distancia, double transmisividad, double almacenamiento,
        double transmisividad_superior, double almacenamiento_superior, double goteo,
        double conductancia);

    /// The kernel in dimensionless variables (τ = T₁/T, ς = S₁/S).
    static NucleoWardLough adimensional(
        double lambda, double goteo, double razon_transmisividad, double razon_almacenamiento);

    Fracciones en(double tiempo) const;

private:
    NucleoWardLough(double escala_tiempo, double lambda, double goteo, double tau, double vs);

    double escala_tiempo_; ///< T/(S·d²), 1/day
    double escala_rapida_; ///< max(1, τ/ς): t′ on the faster aquifer's diffusivity, over t′
    // The transform is −numerador_·D/(p·(fijo_ + por_m11_·[B⁻¹/2]₁₁)), D = [B⁻¹e^(−B)/2]₁₂/A₁₂:
    // λ′K, 1, λ′ up to λ′ = 1, then K, 1/λ′, 1.
    double numerador_;
    double fijo_;
    double por_m11_;
    bool sin_rio_; ///< λ = 0 or K = 0: nothing is taken
    double goteo_; ///< K
    double inversa_tau_; ///< 1/τ
    double vs_tau_; ///< ς/τ
    double det_lineal_; ///< K·(1 + ς)/τ: det A = p·(ς·p/τ + det_lineal_)
    double cuatro_k2_tau_; ///< 4K²/τ
};

} // namespace fluxen
