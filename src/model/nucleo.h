#pragma once

#include "model/datos.h"

namespace fluxen {

/// Complementary error function erfc(X): Abramowitz–Stegun 7.1.26 up to 3, a continued
/// fraction above; exactly 0 (X > 0) or 2 (X < 0) when X² exceeds 170.
double Exer(double X);

/// Rate QR (m³/day) and volume VR (m³) that pumping period NB of the schedule Q takes from
/// the river, T days after the period started. SDF = d²·S/T in days. T must be > 0.
void Detraccion(double SDF, const TablaBombeos& Q, double& QR, double& VR, double T, int NB);

} // namespace fluxen
