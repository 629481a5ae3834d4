#pragma once

#include "core/dominio/red.h"

#include <cstdint>
#include <vector>

namespace fluxen {

/// The points' indices along a Hilbert curve through the square of side `lado` whose corner
/// is `origen`, cut into 2¹⁶ × 2¹⁶ cells (a point outside the square, or not finite, is taken
/// to its nearest cell on the edge); points in the same cell keep their order. Points near
/// each other on the ground are mostly near each other in this order, and the order depends
/// only on the points and the square.
std::vector<std::uint32_t> orden_hilbert(
    const std::vector<Punto>& puntos, Punto origen, double lado);

} // namespace fluxen
