// The basin's geometry: distances and closest points of segments and reaches, the web integrals'
// closed forms against dense Gauss–Legendre quadrature, and erfc⁻¹ with the expanding radius.

#include "core/calculo/geometria.h"
#include "core/calculo/reparto.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

using namespace fluxen;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Nodes and weights of n-point Gauss–Legendre on [−1, 1], by Newton's method on Pₙ.
struct GaussLegendre {
    std::vector<double> x, w;
    explicit GaussLegendre(int n) {
        for (int i = 1; i <= n; ++i) {
            double z = std::cos(std::numbers::pi * (i - 0.25) / (n + 0.5));
            double dp = 0;
            for (int it = 0; it < 100; ++it) {
                double p0 = 1, p1 = z;
                for (int k = 2; k <= n; ++k) {
                    const double p2 = ((2 * k - 1) * z * p1 - (k - 1) * p0) / k;
                    p0 = p1;
                    p1 = p2;
                }
                dp = n * (z * p1 - p0) / (z * z - 1);
                const double dz = p1 / dp;
                z -= dz;
                if (std::fabs(dz) < 1e-16)
                    break;
            }
            x.push_back(z);
            w.push_back(2 / ((1 - z * z) * dp * dp));
        }
    }
    template <class F> double integral(const F& f, double a, double b) const {
        double s = 0;
        for (std::size_t i = 0; i < x.size(); ++i)
            s += w[i] * f(0.5 * (a + b) + 0.5 * (b - a) * x[i]);
        return 0.5 * (b - a) * s;
    }
};

// ∫ r^−w along segment A→B within R of P, by quadrature over x, the signed position from the
// foot F of the perpendicular: the point is F + x·u, u the unit direction, F − P found by
// projection; within R where |F − P|² + x² ≤ R². Each side of the foot is cut into panels that
// grow by 1.5 from a quarter of the scale of the integrand's peak, 20 points each.
double web_por_cuadratura(Punto p, Punto a, Punto b, int w, double radio) {
    const double largo = std::hypot(b.x - a.x, b.y - a.y);
    const double ux = (b.x - a.x) / largo, uy = (b.y - a.y) / largo;
    const double ax = a.x - p.x, ay = a.y - p.y;
    const double sa = ax * ux + ay * uy;
    const double sb = (b.x - p.x) * ux + (b.y - p.y) * uy;
    const double fx = ax - sa * ux, fy = ay - sa * uy;
    const double h = std::hypot(fx, fy);
    double lo = sa, hi = sb;
    if (radio < kInf) {
        if (radio <= h)
            return 0;
        const double c = std::sqrt(radio * radio - h * h);
        lo = std::max(lo, -c);
        hi = std::min(hi, c);
    }
    if (hi <= lo)
        return 0;
    const auto f = [&](double x) {
        const double rx = fx + x * ux, ry = fy + x * uy;
        const double r2 = rx * rx + ry * ry;
        return w == 1 ? 1 / std::sqrt(r2) : 1 / r2;
    };
    static const GaussLegendre gl(20);
    double total = 0;
    // The sides as distances from the foot, [p, q], and the direction they run in.
    for (const double signo : {-1.0, 1.0}) {
        const double p0 = std::max(0.0, signo > 0 ? lo : -hi);
        const double q0 = signo > 0 ? hi : -lo;
        if (!(q0 > p0))
            continue;
        double x0 = p0;
        double paso = std::max({h, p0, 1e-9 * q0}) / 4;
        while (x0 < q0) {
            const double x1 = std::min(q0, x0 + paso);
            total += gl.integral([&](double x) { return f(signo * x); }, x0, x1);
            x0 = x1;
            paso *= 1.5;
        }
    }
    return total;
}

} // namespace

TEST(CuencaGeometria, DistanceAndClosestPointOfASegment) {
    struct Caso {
        Punto p, a, b;
        double distancia;
        Punto cercano;
    };
    const Caso casos[] = {
        {{0, 0}, {-10, 3}, {10, 3}, 3, {0, 3}}, // foot inside
        {{0, 0}, {4, 3}, {10, 3}, 5, {4, 3}}, // before A: the 3-4-5 triangle
        {{0, 0}, {-10, -3}, {-4, -3}, 5, {-4, -3}}, // after B
        {{1, 1}, {1, 1}, {5, 5}, 0, {1, 1}}, // on an end
        {{2, 2}, {0, 0}, {4, 4}, 0, {2, 2}}, // on the segment
        {{0, 7}, {3, 3}, {3, 3}, 5, {3, 3}}, // a segment of one point
    };
    for (const Caso& c : casos) {
        const Cercania r = cercania_segmento(c.p, c.a, c.b);
        EXPECT_DOUBLE_EQ(r.distancia, c.distancia) << c.a.x << ' ' << c.a.y;
        EXPECT_NEAR(r.punto.x, c.cercano.x, 1e-12);
        EXPECT_NEAR(r.punto.y, c.cercano.y, 1e-12);
    }
}

TEST(CuencaGeometria, AFarLongSegmentKeepsTheDigitsOfAShortDistance) {
    // UTM-sized coordinates, a 100 km segment and a well 0.25 m off it, near its far end.
    const Punto a {500000, 4400000};
    const Punto b {600000, 4500000};
    const double s = std::numbers::sqrt2 / 2;
    const Punto p {599000 - 0.25 * s, 4499000 + 0.25 * s};
    EXPECT_NEAR(cercania_segmento(p, a, b).distancia, 0.25, 1e-9);
    const VistaSegmento v = ver_segmento(p, a, b);
    EXPECT_NEAR(v.b, 1000 * std::numbers::sqrt2, 1e-9);
}

TEST(CuencaGeometria, AReachIsAsNearAsItsNearestLine) {
    Tramo t;
    t.lineas = {{{-5, 10}, {5, 10}, {5, 20}}, {{8, 0}, {8, -9}}, {}};
    const Cercania c = cercania_tramo({0, 0}, t);
    EXPECT_DOUBLE_EQ(c.distancia, 8);
    EXPECT_EQ(c.punto, (Punto {8, 0}));
    // A tie between segments goes to the first in order: (−3, 4) and (3, 4) are both at 5.
    Tramo v;
    v.lineas = {{{-3, 4}, {-3, 9}, {3, 9}, {3, 4}}};
    EXPECT_EQ(cercania_tramo({0, 0}, v).punto, (Punto {-3, 4}));
    EXPECT_EQ(cercania_tramo({0, 0}, Tramo {}).distancia, kInf);
}

TEST(CuencaGeometria, WebIntegralsMatchDenseQuadrature) {
    struct Caso {
        Punto p, a, b;
        double radio;
    };
    const Caso casos[] = {
        {{0, 0}, {-1000, 100}, {1000, 100}, kInf}, // foot inside, whole
        {{0, 0}, {-1000, 100}, {1000, 100}, 500}, // clipped on both sides
        {{0, 0}, {-1000, 100}, {1000, 100}, 150}, // a short part about the foot
        {{0, 0}, {200, 50}, {3000, 900}, kInf}, // foot before A
        {{0, 0}, {200, 50}, {3000, 900}, 1000}, // foot before A, clipped at B's side
        {{0, 0}, {-50000, 0.001}, {70000, 0.001}, kInf}, // h tiny, long segment
        {{0, 0}, {-50000, 0.001}, {70000, 0.001}, 20000}, // and clipped
        {{0, 0}, {10, 0}, {5000, 0}, kInf}, // on the line, beyond the end: h = 0
        {{0, 0}, {-5000, 0}, {-10, 0}, 1000}, // on the line, before the start, clipped
        {{500000, 4400000}, {480000, 4380000}, {530000, 4401000}, 12000}, // UTM-sized
        {{0, 0}, {-100, 100}, {100, 100}, 100}, // the circle touches the segment: nothing
    };
    for (const Caso& c : casos)
        for (const int w : {1, 2}) {
            const double exacta = integral_web(ver_segmento(c.p, c.a, c.b), w, c.radio);
            const double cuadratura = web_por_cuadratura(c.p, c.a, c.b, w, c.radio);
            EXPECT_NEAR(exacta, cuadratura, 1e-12 * std::fabs(cuadratura) + 1e-300)
                << "w " << w << " A " << c.a.x << ',' << c.a.y << " R " << c.radio;
        }
    // Hand values: w = 2 along y = 100 for |x| ≤ 1000: 2·atan(10)/100; w = 1 within R = 500:
    // 2·asinh(√(500² − 100²)/100) = 2·asinh(√24).
    const VistaSegmento v = ver_segmento({0, 0}, {-1000, 100}, {1000, 100});
    EXPECT_NEAR(integral_web(v, 2, kInf), 2 * std::atan(10.0) / 100, 1e-17);
    EXPECT_NEAR(integral_web(v, 1, 500), 2 * std::asinh(std::sqrt(24.0)), 1e-14);
    // On the line and beyond the end, w = 1 gives ln(5000/10) and w = 2 gives 1/10 − 1/5000.
    const VistaSegmento e = ver_segmento({0, 0}, {10, 0}, {5000, 0});
    EXPECT_NEAR(integral_web(e, 1, kInf), std::log(500.0), 1e-14);
    EXPECT_NEAR(integral_web(e, 2, kInf), 0.1 - 0.0002, 1e-17);
}

TEST(CuencaGeometria, InverseErfcToFullPrecision) {
    // The root of erfc(x) = y for the double y, by mpmath at 40 digits.
    struct Caso {
        double y, x;
    };
    const Caso casos[] = {
        {0.01, 1.82138636771844966795},
        {0.5, 0.476936276204469873381},
        {1e-10, 4.57282496738948527485},
        {0.9, 0.0888559904942576671816},
        {1e-300, 26.2094699605161238855},
        {1.5, -0.476936276204469873381},
        {0.75, 0.225312055012178104725},
        {0x1p-20, 3.46550502580333071726},
    };
    for (const Caso& c : casos)
        EXPECT_NEAR(erfc_inversa(c.y), c.x, 4e-16 * std::fabs(c.x)) << c.y;
    EXPECT_EQ(erfc_inversa(1), 0);
    EXPECT_EQ(erfc_inversa(0), kInf);
    EXPECT_TRUE(std::isnan(erfc_inversa(-1)));
}

TEST(CuencaGeometria, ExpandingRadiusIsWhereGloversRateIsTheThreshold) {
    const Acuifero acuifero {1000, 0.1};
    for (const double umbral : {0.01, 0.1, 0.5})
        for (const double t : {1.0, 30.0, 3650.0}) {
            const double r = radio_expansivo(acuifero, umbral, t);
            EXPECT_NEAR(std::erfc(std::sqrt(0.1 * r * r / (4 * 1000 * t))), umbral, 2e-16);
            // It grows like √t.
            EXPECT_NEAR(radio_expansivo(acuifero, umbral, 4 * t), 2 * r, 1e-12 * r);
        }
    EXPECT_EQ(radio_expansivo(acuifero, 0.01, 0), 0);
    MetodoCuenca m;
    m.proximidad = Proximidad::Todo;
    EXPECT_EQ(radio_partes(m, acuifero, 10), kInf);
    m.proximidad = Proximidad::Radio;
    m.radio = 750;
    EXPECT_EQ(radio_partes(m, acuifero, 10), 750);
    m.proximidad = Proximidad::Expansivo;
    EXPECT_EQ(radio_partes(m, acuifero, 10), radio_expansivo(acuifero, 0.01, 10));
}

TEST(CuencaGeometria, ViewsSeveralAtATimeAreTheViewsOneByOne) {
    // ver_segmentos against ver_segmento, bit for bit, on map coordinates: random segments near
    // and far, segments of no length, a well on a segment's line and at an end, nearly parallel
    // lines; counts that are and are not multiples of the four lanes.
    std::uint64_t semilla = 12345;
    const auto azar = [&] {
        semilla = semilla * 6364136223846793005u + 1442695040888963407u;
        return static_cast<double>(semilla >> 11) * 0x1p-53;
    };
    const Punto pozo {512345.678, 4401234.567};
    std::vector<double> ax, ay, bx, by;
    const auto anadir = [&](Punto a, Punto b) {
        ax.push_back(a.x);
        ay.push_back(a.y);
        bx.push_back(b.x);
        by.push_back(b.y);
    };
    for (int i = 0; i < 997; ++i) {
        const double escala = i % 3 == 0 ? 50 : i % 3 == 1 ? 2000 : 60000;
        const Punto a {pozo.x + escala * (2 * azar() - 1), pozo.y + escala * (2 * azar() - 1)};
        const Punto b {a.x + 300 * (2 * azar() - 1), a.y + 300 * (2 * azar() - 1)};
        anadir(a, i % 50 == 7 ? a : b);
    }
    anadir(pozo, pozo);
    anadir(pozo, {pozo.x + 10, pozo.y});
    anadir({pozo.x - 10, pozo.y}, {pozo.x + 10, pozo.y});
    anadir({pozo.x - 1e5, pozo.y + 0.25}, {pozo.x + 1e5, pozo.y + 0.25 + 1e-9});
    for (const std::size_t n : {ax.size(), std::size_t {0}, std::size_t {1}, std::size_t {3},
             std::size_t {4}, std::size_t {9}}) {
        std::vector<VistaSegmento> juntas(n);
        ver_segmentos(pozo, n, ax.data(), ay.data(), bx.data(), by.data(), juntas.data());
        for (std::size_t i = 0; i < n; ++i) {
            const VistaSegmento v = ver_segmento(pozo, {ax[i], ay[i]}, {bx[i], by[i]});
            const VistaSegmento& w = juntas[i];
            for (const auto& [x, y] : {std::pair {v.h, w.h}, std::pair {v.a, w.a},
                     std::pair {v.b, w.b}, std::pair {v.ra, w.ra}, std::pair {v.rb, w.rb}})
                ASSERT_EQ(std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(y))
                    << "segment " << i << " of " << n << ": " << x << " against " << y;
        }
    }
}

TEST(CuencaGeometria, ABoxOutsideCirclesFourAtATime) {
    // Boxes and circles relative to a well, as the pruning test has them: each circle alone,
    // at every lane of a group of four and in a second group, just outside the box (the squared
    // distance one step above the squared radius), on it (equal: not outside) and inside; the
    // squared distance worked out here as the definition says, max(·, ·, 0)² + max(·, ·, 0)².
    std::uint64_t semilla = 777;
    const auto azar = [&] {
        semilla = semilla * 6364136223846793005u + 1442695040888963407u;
        return static_cast<double>(semilla >> 11) * 0x1p-53;
    };
    for (int caso = 0; caso < 300; ++caso) {
        const double x1 = 5000 * (2 * azar() - 1);
        const double y1 = 5000 * (2 * azar() - 1);
        const double x2 = x1 + 800 * azar();
        const double y2 = y1 + 800 * azar();
        std::vector<double> cx, cy, r2;
        for (int i = 0; i < 8; ++i) {
            const double x = 1e4 * (2 * azar() - 1);
            const double y = 1e4 * (2 * azar() - 1);
            const double ex = std::max({x1 - x, x - x2, 0.0});
            const double ey = std::max({y1 - y, y - y2, 0.0});
            cx.push_back(x);
            cy.push_back(y);
            // Well outside: the box clears every circle by far (or the centre lies in the box
            // and the radius is below 0: the padding of a group).
            r2.push_back(ex * ex + ey * ey > 0 ? 0.25 * (ex * ex + ey * ey) : -1);
        }
        EXPECT_TRUE(caja_fuera_de_circulos(x1, y1, x2, y2, 8, cx.data(), cy.data(), r2.data()));
        for (std::size_t i = 0; i < 8; ++i) {
            const double ex = std::max({x1 - cx[i], cx[i] - x2, 0.0});
            const double ey = std::max({y1 - cy[i], cy[i] - y2, 0.0});
            const double d2 = ex * ex + ey * ey;
            const double antes = r2[i];
            for (const auto& [radio2, fuera] : {std::pair {std::nextafter(d2, -kInf), true},
                     std::pair {d2, false}, std::pair {2 * d2 + 1, false}}) {
                r2[i] = radio2;
                EXPECT_EQ(
                    caja_fuera_de_circulos(x1, y1, x2, y2, 8, cx.data(), cy.data(), r2.data()),
                    fuera)
                    << caso << ' ' << i << ' ' << radio2;
                // Only the groups asked about count.
                EXPECT_EQ(
                    caja_fuera_de_circulos(x1, y1, x2, y2, 4, cx.data(), cy.data(), r2.data()),
                    fuera || i >= 4)
                    << caso << ' ' << i;
            }
            r2[i] = antes;
        }
    }
    EXPECT_TRUE(caja_fuera_de_circulos(0, 0, 1, 1, 0, nullptr, nullptr, nullptr));
}
