#pragma once

#include "core/calculo/fracciones.h"

#include <cstddef>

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

/// glover_legado(sdf, tiempos[k]) for k = 0..n−1, into caudales[k·paso] and volumenes[k·paso]:
/// the same values, bit for bit, the arithmetic done on several times at once.
void glover_legado(double sdf, const double* tiempos, std::size_t n, double* caudales,
    double* volumenes, std::size_t paso = 1);

} // namespace fluxen
