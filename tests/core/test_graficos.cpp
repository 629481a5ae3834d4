// Chart grids: the schedule chart's one-row-per-day step rule (worked examples in
// docs/graficos.md) and the results chart's magnitudes.

#include "core/modelo/graficos.h"

#include <gtest/gtest.h>

using namespace fluxen;

namespace {

Programa programa(std::initializer_list<Periodo> periodos) {
    Programa p;
    for (const Periodo& periodo : periodos)
        p.anadir(periodo);
    return p;
}

// The rate shown at each row, as "time:rate" pairs.
std::vector<std::pair<double, double>> puntos(const RejillaGrafico& r) {
    std::vector<std::pair<double, double>> p;
    for (const auto& f : r.filas) {
        EXPECT_TRUE(f.x && f.y);
        if (f.x && f.y)
            p.emplace_back(*f.x, *f.y);
    }
    return p;
}

} // namespace

TEST(Graficos, EmptyScheduleOneRowPerDayFromDayOne) {
    const auto d = programa({});
    const auto r = rejilla_bombeos(50, d);
    ASSERT_EQ(r.filas.size(), 50u);
    for (std::size_t i = 0; i < 50; ++i)
        EXPECT_EQ(r.filas[i], (FilaGrafico {static_cast<double>(i + 1), 0.0}));
}

TEST(Graficos, DocumentedScheduleExamples) {
    using P = std::vector<std::pair<double, double>>;
    const auto d1 = programa({{100, 4}, {50, 7}});
    EXPECT_EQ(puntos(rejilla_bombeos(10, d1)),
        (P {{0, 100}, {1, 100}, {2, 100}, {3, 50}, {4, 50}, {5, 50}, {6, 0}, {7, 0}, {8, 0}, {9, 0},
            {10, 0}}));
    const auto d2 = programa({{100, 4}, {50, 10}});
    EXPECT_EQ(puntos(rejilla_bombeos(10, d2)),
        (P {{0, 100}, {1, 100}, {2, 100}, {3, 50}, {4, 50}, {5, 50}, {6, 50}, {7, 50}, {8, 50},
            {9, 50}, {10, 50}}));
}

TEST(Graficos, SinglePeriodToTheStudyTimeShowsItsRateEverywhere) {
    const auto d = programa({{300, 20}});
    const auto p = puntos(rejilla_bombeos(20, d));
    ASSERT_EQ(p.size(), 21u);
    for (std::size_t i = 0; i < p.size(); ++i)
        EXPECT_EQ(p[i], std::make_pair(static_cast<double>(i), 300.0));
}

// Study times that are not whole: 10,5 gives 12 rows of which the last is never written; a
// period ending at 11,5 with a study time of 11,5 writes past the grid without harm.
TEST(Graficos, FractionalStudyTimes) {
    const auto d = programa({{100, 4}});
    const auto r = rejilla_bombeos(10.5, d);
    ASSERT_EQ(r.filas.size(), 12u);
    EXPECT_EQ(r.filas[10], (FilaGrafico {10.0, 0.0}));
    EXPECT_FALSE(r.filas[11].x.has_value());

    const auto d2 = programa({{100, 11.5}});
    const auto r2 = rejilla_bombeos(11.5, d2);
    ASSERT_EQ(r2.filas.size(), 12u);
    EXPECT_EQ(r2.filas[11], (FilaGrafico {11.0, 100.0}));
}

// Above 32766 days one row per day no longer fits: the chart gets the corners of the steps.
TEST(Graficos, LongStudyTimeChartsTheBreakpoints) {
    const auto d = programa({{100, 10000}, {50, 40000}});
    using P = std::vector<std::pair<double, double>>;
    EXPECT_EQ(puntos(rejilla_bombeos(50000, d)),
        (P {{0, 100}, {10000, 100}, {10000, 50}, {40000, 50}, {40000, 0}, {50000, 0}}));
    const auto vacio = programa({});
    EXPECT_EQ(puntos(rejilla_bombeos(40000, vacio)), (P {{0, 0}, {40000, 0}}));
}

// A period ending far beyond the study time (possible after a project load lowered the study
// time) must neither hang nor write outside the grid.
TEST(Graficos, PeriodFarBeyondTheStudyTime) {
    const auto d = programa({{100, 1e300}});
    const auto r = rejilla_bombeos(5, d);
    EXPECT_EQ(r.filas.size(), 6u);
}

TEST(Graficos, ResultsChartMagnitudes) {
    ResultadoSimulacion r;
    r.pasos = {{0, 5, 0, 11, 12, 13, 0}, {5, 10, 0, 21, 22, 23, 0}};
    using P = std::vector<std::pair<double, double>>;
    EXPECT_EQ(puntos(rejilla_resultados(r, 2, Magnitud::Detraido)), (P {{5, 11}, {10, 21}}));
    EXPECT_EQ(puntos(rejilla_resultados(r, 2, Magnitud::Acumulado)), (P {{5, 12}, {10, 22}}));
    EXPECT_EQ(puntos(rejilla_resultados(r, 2, Magnitud::Relacion)), (P {{5, 13}, {10, 23}}));
}

// A run stopped by an overflow charts the steps it computed; the rows of the steps it did not
// reach are left empty rather than drawn as zeros.
TEST(Graficos, ResultsChartOfAStoppedRun) {
    ResultadoSimulacion r;
    r.fin = FinSimulacion::ErrorAritmetico;
    r.pasos = {{0, 5, 0, 11, 12, 13, 0}};
    const RejillaGrafico g = rejilla_resultados(r, 3, Magnitud::Acumulado);
    ASSERT_EQ(g.filas.size(), 3u);
    EXPECT_EQ(g.filas[0], (FilaGrafico {5.0, 12.0}));
    EXPECT_EQ(g.filas[1], FilaGrafico {});
    EXPECT_EQ(g.filas[2], FilaGrafico {});
}

// The results window rounds the study time to whole days, halves to even: 10,5 gives 10 days
// (11 rows) and 11,5 gives 12 (13 rows); beyond the chart's rows it charts the breakpoints.
TEST(Graficos, ResultsWindowScheduleChart) {
    const auto d = programa({{100, 4}, {50, 10}});
    const std::pair<double, std::size_t> casos[] = {{10.5, 11u}, {11.5, 13u}, {10, 11u}};
    for (const auto& [tiempo, filas] : casos) {
        EXPECT_EQ(rejilla_bombeos_resultados(d, tiempo).filas.size(), filas) << tiempo;
    }
    const auto largo = rejilla_bombeos_resultados(d, 40000.5); // beyond 16 bits: not rounded
    EXPECT_EQ(largo.filas.back(), (FilaGrafico {40000.5, 0.0}));
    const auto limite = rejilla_bombeos_resultados(d, 32767);
    EXPECT_EQ(limite.filas.back(), (FilaGrafico {32767.0, 0.0}));
    EXPECT_LT(limite.filas.size(), 10u);
}
