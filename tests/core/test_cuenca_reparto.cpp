// The basin's apportionment, on small networks whose weights are worked by hand: two parallel
// reaches, a bend, a well on a reach, a well beyond the radius, adjacency with a shielded reach
// and a cocircular tie, FraccionMinima.

#include "core/calculo/reparto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace fluxen;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

Tramo recto(Punto a, Punto b) {
    Tramo t;
    t.lineas = {{a, b}};
    return t;
}

MetodoCuenca metodo(Reparto r, Proximidad p, double radio = 0, double minima = 0) {
    MetodoCuenca m;
    m.reparto = r;
    m.proximidad = p;
    m.radio = radio;
    m.fraccion_minima = minima;
    return m;
}

// The fractions as {reach, fraction}, to compare with a tolerance.
void esperar(const std::vector<FraccionTramo>& f,
    const std::vector<std::pair<std::size_t, double>>& esperadas, double tolerancia = 1e-14) {
    ASSERT_EQ(f.size(), esperadas.size());
    for (std::size_t i = 0; i < f.size(); ++i) {
        EXPECT_EQ(f[i].tramo, esperadas[i].first) << i;
        EXPECT_NEAR(f[i].fraccion, esperadas[i].second, tolerancia) << i;
    }
}

// The well at the origin; reaches along y = 100, y = −300 and y = −500, x from −1000 to 1000.
const std::vector<Tramo> kParalelos = {
    recto({-1000, 100}, {1000, 100}),
    recto({-1000, -300}, {1000, -300}),
    recto({-1000, -500}, {1000, -500}),
};

} // namespace

TEST(CuencaReparto, ParallelReachesByHand) {
    const IndiceRed red(kParalelos);
    // Inverse, all: d^−w over 100, 300, 500.
    const double i2 = 1 / 1e4 + 1 / 9e4 + 1 / 25e4;
    esperar(repartir(red, metodo(Reparto::Inverso2, Proximidad::Todo), {0, 0}, kInf),
        {{0, 1e-4 / i2}, {1, 1 / 9e4 / i2}, {2, 1 / 25e4 / i2}});
    const double i1 = 1 / 100.0 + 1 / 300.0 + 1 / 500.0;
    esperar(repartir(red, metodo(Reparto::Inverso1, Proximidad::Todo), {0, 0}, kInf),
        {{0, 0.01 / i1}, {1, 1 / 300.0 / i1}, {2, 1 / 500.0 / i1}});
    // Web squared within R = 500: the first reach for |x| ≤ √(500² − 100²) = 100·√24, the
    // second for |x| ≤ 400; the third touches the circle at one point and weighs nothing.
    const double w0 = 2 * std::atan(std::sqrt(24.0)) / 100;
    const double w1 = 2 * std::atan(4.0 / 3) / 300;
    esperar(repartir(red, metodo(Reparto::Web2, Proximidad::Radio, 500), {0, 0}, 500),
        {{0, w0 / (w0 + w1)}, {1, w1 / (w0 + w1)}});
    // Web 1 whole: 2·asinh(1000/h).
    const double a0 = std::asinh(10.0), a1 = std::asinh(1000 / 300.0), a2 = std::asinh(2.0);
    esperar(repartir(red, metodo(Reparto::Web1, Proximidad::Todo), {0, 0}, kInf),
        {{0, a0 / (a0 + a1 + a2)}, {1, a1 / (a0 + a1 + a2)}, {2, a2 / (a0 + a1 + a2)}});
}

TEST(CuencaReparto, AdjacencyLeavesOutAShieldedReach) {
    const IndiceRed red(kParalelos);
    // The reach at −500 lies behind the one at −300: inverted, (0, −1/500) is between the well
    // and (0, −1/300).
    const double w0 = 2 * std::atan(10.0) / 100;
    const double w1 = 2 * std::atan(1000 / 300.0) / 300;
    esperar(repartir(red, metodo(Reparto::Web2, Proximidad::Adyacente), {0, 0}, 0),
        {{0, w0 / (w0 + w1)}, {1, w1 / (w0 + w1)}});
    // Adjacent and expanding with R = 400: the adjacent reaches whole, and nothing of the third
    // (at 500); with R = 600 also its part |x| ≤ √(600² − 500²) = 100·√11.
    esperar(repartir(red, metodo(Reparto::Web2, Proximidad::AdyacenteExpansivo), {0, 0}, 400),
        {{0, w0 / (w0 + w1)}, {1, w1 / (w0 + w1)}});
    const double w2 = 2 * std::atan(std::sqrt(11.0) / 5) / 500;
    esperar(repartir(red, metodo(Reparto::Web2, Proximidad::AdyacenteExpansivo), {0, 0}, 600),
        {{0, w0 / (w0 + w1 + w2)}, {1, w1 / (w0 + w1 + w2)}, {2, w2 / (w0 + w1 + w2)}});
    // Expanding alone with R = 200 takes only the part of the first within 200.
    esperar(repartir(red, metodo(Reparto::Web2, Proximidad::Expansivo), {0, 0}, 200), {{0, 1}});
}

TEST(CuencaReparto, ACocircularPointIsNotANeighbour) {
    // Closest points (2, 0), (0, 2), (2, 2) and (−3, 0): the circle through the well, (2, 0)
    // and (0, 2) passes through (2, 2), so (2, 2)'s cell meets the well's at one point only.
    // (−3, 0), alone on its side, is a neighbour.
    const std::vector<Tramo> tramos = {
        recto({2, -1}, {2, 1}),
        recto({-1, 2}, {1, 2}),
        recto({3, 1}, {1, 3}),
        recto({-3, -1}, {-3, 1}),
    };
    const IndiceRed red(tramos);
    const auto f = repartir(red, metodo(Reparto::Inverso2, Proximidad::Adyacente), {0, 0}, 0);
    esperar(f,
        {{0, 1 / 4.0 / (1 / 4.0 + 1 / 4.0 + 1 / 9.0)}, {1, 1 / 4.0 / (1 / 4.0 + 1 / 4.0 + 1 / 9.0)},
            {3, 1 / 9.0 / (1 / 4.0 + 1 / 4.0 + 1 / 9.0)}});
    // Moved a little nearer, to (1.9, 1.9) (inside the circle), it is a neighbour.
    std::vector<Tramo> cerca = tramos;
    cerca[2] = recto({2.9, 0.9}, {0.9, 2.9});
    const auto g
        = repartir(IndiceRed(cerca), metodo(Reparto::Inverso1, Proximidad::Adyacente), {0, 0}, 0);
    ASSERT_EQ(g.size(), 4u);
    EXPECT_NEAR(g[2].distancia, 1.9 * std::numbers::sqrt2, 1e-12);
}

TEST(CuencaReparto, ABendAndAStraightReachByHand) {
    // The bend: along y = 100 from x = −1000 to 100, then up x = 100 to y = 1100; the straight
    // reach along y = −200, |x| ≤ 1000. Web squared, whole: the bend's first leg gives
    // (atan(1) + atan(10))/100, its second (atan(11) − atan(1))/100.
    Tramo codo;
    codo.lineas = {{{-1000, 100}, {100, 100}, {100, 1100}}};
    const std::vector<Tramo> tramos = {codo, recto({-1000, -200}, {1000, -200})};
    const double w0 = (std::atan(10.0) + std::atan(11.0)) / 100;
    const double w1 = 2 * std::atan(5.0) / 200;
    const auto f
        = repartir(IndiceRed(tramos), metodo(Reparto::Web2, Proximidad::Todo), {0, 0}, kInf);
    esperar(f, {{0, w0 / (w0 + w1)}, {1, w1 / (w0 + w1)}});
    EXPECT_EQ(f[0].distancia, 100);
    EXPECT_EQ(f[1].distancia, 200);
}

TEST(CuencaReparto, AWellOnReachesGivesThemEverythingInEqualShares) {
    // Two reaches meet at (0, 0); a third passes 10 m away.
    const std::vector<Tramo> tramos = {
        recto({-500, 0}, {0, 0}),
        recto({0, 0}, {300, 400}),
        recto({-500, 10}, {500, 10}),
    };
    const IndiceRed red(tramos);
    for (const Proximidad p : {Proximidad::AdyacenteExpansivo, Proximidad::Expansivo,
             Proximidad::Adyacente, Proximidad::Radio, Proximidad::Todo})
        esperar(repartir(red, metodo(Reparto::Web2, p, 100), {0, 0}, 0), {{0, 0.5}, {1, 0.5}});
    // On the middle of a reach: only it.
    esperar(repartir(red, metodo(Reparto::Inverso2, Proximidad::Todo), {0, 10}, kInf), {{2, 1}});
}

TEST(CuencaReparto, AWellBeyondTheRadiusHasNoReach) {
    const IndiceRed red(kParalelos);
    EXPECT_TRUE(repartir(red, metodo(Reparto::Web2, Proximidad::Radio, 99), {0, 0}, 99).empty());
    EXPECT_TRUE(repartir(red, metodo(Reparto::Inverso2, Proximidad::Expansivo), {0, 0}, 0).empty());
    EXPECT_TRUE(
        repartir(IndiceRed({}), metodo(Reparto::Web2, Proximidad::Todo), {0, 0}, kInf).empty());
    // Far outside the network, the adjacent reach is still found: the nearest.
    esperar(repartir(red, metodo(Reparto::Web2, Proximidad::Adyacente), {0, 1e7}, 0), {{0, 1}});
}

TEST(CuencaReparto, FraccionMinimaDropsInOnePassAndRescales) {
    // Inverse 1 over distances 1, 2 and 1000: weights 1, 1/2, 1/1000. The last fraction,
    // 0.001/1.501, is below 0.01; the rest over 1 − 0.001/1.501 give 2/3 and 1/3.
    const std::vector<Tramo> tramos = {
        recto({-10, 1}, {10, 1}),
        recto({-10, -2}, {10, -2}),
        recto({-10, 1000}, {10, 1000}),
    };
    const IndiceRed red(tramos);
    esperar(repartir(red, metodo(Reparto::Inverso1, Proximidad::Todo, 0, 0.01), {0, 0}, kInf),
        {{0, 2 / 3.0}, {1, 1 / 3.0}});
    esperar(repartir(red, metodo(Reparto::Inverso1, Proximidad::Todo, 0, 0), {0, 0}, kInf),
        {{0, 1 / 1.501}, {1, 0.5 / 1.501}, {2, 0.001 / 1.501}});
    // 101 short reaches tangent to a circle of 100 m about the well: each has 1/101 < 0.01,
    // and with every fraction below the minimum none is dropped.
    std::vector<Tramo> anillo;
    for (int k = 0; k < 101; ++k) {
        const double a = 2 * std::numbers::pi * k / 101;
        const Punto c {100 * std::cos(a), 100 * std::sin(a)};
        const Punto t {-std::sin(a), std::cos(a)};
        anillo.push_back(recto({c.x - t.x, c.y - t.y}, {c.x + t.x, c.y + t.y}));
    }
    const auto f = repartir(
        IndiceRed(anillo), metodo(Reparto::Inverso2, Proximidad::Todo, 0, 0.01), {0, 0}, kInf);
    ASSERT_EQ(f.size(), 101u);
    for (const FraccionTramo& x : f)
        EXPECT_NEAR(x.fraccion, 1 / 101.0, 1e-13);
}

TEST(CuencaReparto, OneRepartidorServesManyWellsAndGrowingRadii) {
    // The same fractions from a reused Repartidor, radius after radius, as from fresh ones:
    // radii that repeat, that lie closer together than the search's table of radius stretches,
    // and that equal a reach's nearest (100 m) or farthest distance (its ends, √(1000² + 100²)).
    const IndiceRed red(kParalelos);
    const MetodoCuenca m = metodo(Reparto::Web2, Proximidad::Expansivo);
    Repartidor r(red, m);
    std::vector<FraccionTramo> f;
    const double extremo = std::sqrt(1000.0 * 1000.0 + 100.0 * 100.0);
    const std::vector<double> radios {0.0, 100.0, std::nextafter(100.0, kInf), 150.0, 350.0, 350.0,
        520.0, std::nextafter(extremo, 0.0), extremo, 2000.0};
    for (const Punto p : {Punto {0, 0}, Punto {50, -400}, Punto {900, 0}}) {
        r.preparar(p, radios);
        for (std::size_t k = 0; k < radios.size(); ++k) {
            r.fracciones(k, f);
            const auto g = repartir(red, m, p, radios[k]);
            ASSERT_EQ(f.size(), g.size());
            for (std::size_t i = 0; i < f.size(); ++i) {
                EXPECT_EQ(f[i].tramo, g[i].tramo);
                EXPECT_NEAR(f[i].fraccion, g[i].fraccion, 1e-14);
            }
        }
    }
}
