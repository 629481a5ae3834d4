#pragma once

#include "core/calculo/glover_legado.h"

#include <array>

namespace fluxen {

// Depletion kernels with double-precision accuracy (docs/modelos.md): each holds the constants
// of one study, worked out once, and gives with `en(t)` what a well started at t = 0 and pumping
// at unit rate takes from the river at t days (t <= 0 gives {0, 0}). Notation: well at distance
// d (m) from the river, transmissivity T (m²/day), storage coefficient S, D = T/S,
// k = d·√(S/T), a = k/(2√t).

/// Glover and Balmer (1954) with the exact erfc: rate erfc(a), volume
/// t·[(1 + 2a²)·erfc(a) − 2a·e^(−a²)/√π].
class NucleoGlover {
public:
    NucleoGlover(double distancia, double transmisividad, double almacenamiento);
    Fracciones en(double tiempo) const;

private:
    double k_; ///< d·√(S/T), √days
};

/// Hunt (1999): a river that only partly penetrates the aquifer, behind a streambed of
/// conductance λ (m/day). Rate erfc(a) − exp(h·k + h²·t)·erfc(h·√t + a) with h = λ/(2√(T·S)),
/// and its time integral. Tends to NucleoGlover as λ → ∞ and to 0 as λ → 0.
class NucleoHunt {
public:
    NucleoHunt(double distancia, double transmisividad, double almacenamiento, double conductancia);
    Fracciones en(double tiempo) const;

private:
    double k_; ///< d·√(S/T), √days
    double h_; ///< λ/(2√(T·S)), 1/√days
};

/// Glover's river with a straight no-flow wall (the valley side) parallel to it at distance
/// L > d, behind the well. Image series while D·t/L² is small, eigenfunction series of the
/// strip after that. Tends to NucleoGlover as L → ∞.
class NucleoMuro {
public:
    NucleoMuro(
        double distancia, double distancia_muro, double transmisividad, double almacenamiento);
    Fracciones en(double tiempo) const;

    /// Terms of the eigenfunction series kept: enough from D·t/L² = kTauCambio on.
    static constexpr int kTerminos = 16;
    /// D·t/L² from which the eigenfunction series is used (docs/modelos.md, measured).
    static constexpr double kTauCambio = 0.15;

private:
    Fracciones imagenes(double tiempo) const;
    Fracciones autofunciones(double tiempo) const;

    double d_; ///< m
    double l_; ///< m
    double difusividad_; ///< D = T/S, m²/day
    double tiempo_cambio_; ///< kTauCambio·L²/D, days
    double decaimiento_; ///< D·β₀², β₀ = π/(2L), 1/day
    double volumen_final_; ///< d·(2L − d)/(2D), days: what t − volume tends to
    std::array<double, kTerminos> caudal_n_ {}; ///< 4/((2n+1)π)·sin(βₙd)
    std::array<double, kTerminos> volumen_n_ {}; ///< the same over D·βₙ², days
};

} // namespace fluxen
