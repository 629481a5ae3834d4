#pragma once

namespace fluxen {

/// What a well pumping at unit rate since `tiempo` days ago takes from the river.
struct Fracciones {
    double caudal = 0; ///< depletion rate as a fraction of the pumping rate, dimensionless
    double volumen = 0; ///< volume depleted per unit pumping rate, days (m³ per m³/day)
};

} // namespace fluxen
