#include "core/calculo/orden_hilbert.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace fluxen {
namespace {

constexpr int kBits = 16;
constexpr std::uint32_t kCeldas = 1u << kBits;

// The cell along one axis of a coordinate, 0..kCeldas − 1.
std::uint32_t celda(double v, double origen, double lado) {
    const double u = (v - origen) / lado * kCeldas;
    if (!(u > 0)) // also NaN
        return 0;
    if (u >= kCeldas - 1)
        return kCeldas - 1;
    return static_cast<std::uint32_t>(u);
}

// The distance along the Hilbert curve of order kBits of cell (x, y): at each level, from the
// largest, the quadrant's place on the curve, then the cell's coordinates turned so that the
// curve's piece in that quadrant starts at its corner (the "xy2d" form of the Hilbert curve
// article of the English Wikipedia).
std::uint64_t distancia_hilbert(std::uint32_t x, std::uint32_t y) {
    std::uint64_t d = 0;
    for (std::uint32_t s = kCeldas / 2; s > 0; s /= 2) {
        const std::uint32_t rx = (x & s) != 0 ? 1 : 0;
        const std::uint32_t ry = (y & s) != 0 ? 1 : 0;
        d += std::uint64_t {s} * s * ((3 * rx) ^ ry);
        if (ry == 0) {
            if (rx == 1) {
                x = kCeldas - 1 - x;
                y = kCeldas - 1 - y;
            }
            std::swap(x, y);
        }
    }
    return d;
}

} // namespace

std::vector<std::uint32_t> orden_hilbert(
    const std::vector<Punto>& puntos, Punto origen, double lado) {
    if (!(lado > 0) || !std::isfinite(lado))
        lado = 1;
    std::vector<std::uint64_t> clave(puntos.size());
    for (std::size_t i = 0; i < puntos.size(); ++i)
        clave[i] = distancia_hilbert(
            celda(puntos[i].x, origen.x, lado), celda(puntos[i].y, origen.y, lado));
    std::vector<std::uint32_t> orden(puntos.size());
    std::iota(orden.begin(), orden.end(), 0u);
    std::stable_sort(orden.begin(), orden.end(),
        [&](std::uint32_t a, std::uint32_t b) { return clave[a] < clave[b]; });
    return orden;
}

} // namespace fluxen
