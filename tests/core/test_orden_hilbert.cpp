// The order along a Hilbert curve in which a basin's wells are worked out.

#include "core/calculo/orden_hilbert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace fluxen {
namespace {

TEST(OrdenHilbert, QuadrantsInTheCurvesOrder) {
    // Lower left, upper left, upper right, lower right (x to the right, y up).
    const std::vector<Punto> p {{1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}, {0.5, 0.5}};
    EXPECT_EQ(orden_hilbert(p, {0, 0}, 2), (std::vector<std::uint32_t> {3, 2, 1, 0}));
}

TEST(OrdenHilbert, EachCellOfAGridIsBesideTheOneBefore) {
    // The centres of an 8 × 8 grid, listed row by row: along the curve each is a side's step
    // from the one before, and the walk starts in the lower left corner.
    std::vector<Punto> p;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            p.push_back({100 + 10 * (x + 0.5), -50 + 10 * (y + 0.5)});
    const std::vector<std::uint32_t> orden = orden_hilbert(p, {100, -50}, 80);
    ASSERT_EQ(orden.size(), p.size());
    EXPECT_EQ(orden.front(), 0u);
    std::vector<std::uint32_t> cada_uno = orden;
    std::sort(cada_uno.begin(), cada_uno.end());
    for (std::uint32_t i = 0; i < cada_uno.size(); ++i)
        ASSERT_EQ(cada_uno[i], i);
    for (std::size_t k = 1; k < orden.size(); ++k) {
        const Punto a = p[orden[k - 1]];
        const Punto b = p[orden[k]];
        EXPECT_DOUBLE_EQ(std::abs(a.x - b.x) + std::abs(a.y - b.y), 10) << k;
    }
}

TEST(OrdenHilbert, TiesKeepTheirOrderAndStrayPointsGoToTheEdge) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Two points in one cell keep their order; a point left of the square, below it, not a
    // number or infinitely far goes to the edge cell nearest it.
    const std::vector<Punto> p {{5, 5}, {5, 5}, {-1e9, -1e9}, {nan, nan}, {inf, -inf}, {2, 2}};
    const std::vector<std::uint32_t> orden = orden_hilbert(p, {0, 0}, 10);
    // (−1e9, −1e9) and NaN fall in the first cell, in their order; (2, 2) is in the lower left
    // quadrant; (5, 5) twice at the centre, in the upper right; (∞, −∞) in the lower right
    // corner, the curve's end.
    EXPECT_EQ(orden, (std::vector<std::uint32_t> {2, 3, 5, 0, 1, 4}));
    // A square of no size or not finite still gives every index once.
    for (const double lado : {0.0, -3.0, nan, inf}) {
        std::vector<std::uint32_t> o = orden_hilbert(p, {0, 0}, lado);
        std::sort(o.begin(), o.end());
        EXPECT_EQ(o, (std::vector<std::uint32_t> {0, 1, 2, 3, 4, 5})) << lado;
    }
}

} // namespace
} // namespace fluxen
