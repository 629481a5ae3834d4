#pragma once

#include "core/calculo/fracciones.h"

namespace fluxen {

/// Complementary error function as the legacy program computes it: Abramowitz–Stegun 7.1.26 up
/// to 3, a continued fraction above; exactly 0 (x > 0) or 2 (x < 0) when x² exceeds 170.
/// Its reference values are listed in docs/nucleo.md.
double erfc_legado(double x);

/// Glover and Balmer's solution (Glover 1954) for a well at distance d from a fully penetrating
/// river, with the legacy erfc: the rate fraction erfc(√u) and the volume fraction
/// τ·[(1 + 2u)·erfc(√u) − 2·√(u/π)·e^(−u)], u = sdf / (4τ). `sdf` = d²·S/T in days,
/// `tiempo` = τ > 0 in days.
Fracciones glover_legado(double sdf, double tiempo);

} // namespace fluxen
