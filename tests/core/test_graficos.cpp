// Chart grids: the schedule chart's steps (worked examples in docs/graficos.md) and the results
// chart's magnitudes and uncertainty bands.

#include "core/vistas/bandas.h"
#include "core/vistas/graficos.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fluxen;

namespace {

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

// The schedule is a step function: the grid holds the corners of its steps, so that a line
// through them draws the steps. Each case is worked by hand from the periods (rate, end).
TEST(Graficos, ScheduleChartIsTheStepFunction) {
    using P = std::vector<std::pair<double, double>>;
    struct Caso {
        const char* nombre;
        std::vector<Periodo> periodos;
        double tiempo;
        P esperado;
    };
    const Caso casos[] = {
        {"empty schedule: rate 0 over the study time", {}, 50, {{0, 0}, {50, 0}}},
        {"two periods, then rate 0", {{100, 4}, {50, 7}}, 10,
            {{0, 100}, {4, 100}, {4, 50}, {7, 50}, {7, 0}, {10, 0}}},
        {"the second ends with the study time", {{100, 4}, {50, 10}}, 10,
            {{0, 100}, {4, 100}, {4, 50}, {10, 50}}},
        {"one period over the whole study time", {{300, 20}}, 20, {{0, 300}, {20, 300}}},
        // The chart drew 1000 up to day 8 and 0 from day 9, a slope between them.
        {"1000 until day 10 stays 1000 until day 10", {{1000, 10}}, 20,
            {{0, 1000}, {10, 1000}, {10, 0}, {20, 0}}},
        {"study time not whole", {{100, 4}}, 10.5, {{0, 100}, {4, 100}, {4, 0}, {10.5, 0}}},
        {"period end not whole", {{100, 11.5}}, 11.5, {{0, 100}, {11.5, 100}}},
        {"a period ending after the study time is cut there", {{100, 1e300}}, 5,
            {{0, 100}, {5, 100}}},
        {"a period starting after the study time is not shown", {{100, 4}, {50, 20}}, 3,
            {{0, 100}, {3, 100}}},
        {"long study time", {{100, 10000}, {50, 40000}}, 50000,
            {{0, 100}, {10000, 100}, {10000, 50}, {40000, 50}, {40000, 0}, {50000, 0}}},
        {"long study time, empty schedule", {}, 40000, {{0, 0}, {40000, 0}}},
    };
    for (const Caso& c : casos) {
        Programa d;
        for (const Periodo& p : c.periodos)
            d.anadir(p);
        EXPECT_EQ(puntos(rejilla_bombeos(c.tiempo, d)), c.esperado) << c.nombre;
    }
}

TEST(Graficos, ResultsChartMagnitudes) {
    ResultadoSimulacion r;
    r.pasos = {{0, 5, 0, 11, 12, 13, 0}, {5, 10, 0, 21, 22, 23, 0}};
    using P = std::vector<std::pair<double, double>>;
    EXPECT_EQ(puntos(rejilla_resultados(r, 2, Magnitud::Detraido)), (P {{5, 11}, {10, 21}}));
    EXPECT_EQ(puntos(rejilla_resultados(r, 2, Magnitud::Acumulado)), (P {{5, 12}, {10, 22}}));
    EXPECT_EQ(puntos(rejilla_resultados(r, 2, Magnitud::Relacion)), (P {{5, 13}, {10, 23}}));

    // Volumes and ratios that rounding left below 0 are drawn at 0; a rate as it is.
    r.pasos = {{0, 5, 10000, -4.76e-104, -4.76e-104, -4.76e-108, -1e-100}};
    EXPECT_EQ(puntos(rejilla_resultados(r, 1, Magnitud::Detraido)), (P {{5, 0}}));
    EXPECT_EQ(puntos(rejilla_resultados(r, 1, Magnitud::Acumulado)), (P {{5, 0}}));
    EXPECT_EQ(puntos(rejilla_resultados(r, 1, Magnitud::Relacion)), (P {{5, 0}}));
    EXPECT_EQ(puntos(rejilla_resultados(r, 1, Magnitud::Caudal)), (P {{5, -1e-100}}));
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

// The band drawn with each magnitude: that magnitude's percentiles at each step's end, NaN ones
// included (the chart leaves them out); none for the volume of each step.
TEST(Graficos, BandOfEachMagnitude) {
    const double nan = std::nan("");
    ResultadoBandas bandas;
    bandas.pasos = {{10, {1, 2, 3}, {0.1, 0.2, 0.3}, {11, 12, 13}},
        {20, {4, 5, 6}, {0.4, 0.5, 0.6}, {14, nan, 16}}};
    const struct {
        Magnitud magnitud;
        std::vector<PuntoBanda> banda;
    } casos[] = {
        {Magnitud::Detraido, {}},
        {Magnitud::Acumulado, {{10, 1, 2, 3}, {20, 4, 5, 6}}},
        {Magnitud::Relacion, {{10, 0.1, 0.2, 0.3}, {20, 0.4, 0.5, 0.6}}},
        {Magnitud::Caudal, {{10, 11, 12, 13}, {20, 14, nan, 16}}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(static_cast<int>(k.magnitud));
        const std::vector<PuntoBanda> banda = banda_resultados(bandas, k.magnitud);
        ASSERT_EQ(banda.size(), k.banda.size());
        for (std::size_t i = 0; i < banda.size(); ++i) {
            const PuntoBanda& a = banda[i];
            const PuntoBanda& e = k.banda[i];
            EXPECT_EQ(a.x, e.x);
            EXPECT_EQ(a.p05, e.p05);
            EXPECT_EQ(a.p95, e.p95);
            if (std::isnan(e.p50))
                EXPECT_TRUE(std::isnan(a.p50));
            else
                EXPECT_EQ(a.p50, e.p50);
        }
    }
    EXPECT_TRUE(banda_resultados({}, Magnitud::Acumulado).empty());

    // A volume or ratio that rounding left below 0 is drawn at 0; a rate is drawn as it is.
    bandas.pasos = {{10, {-1e-104, 2, 3}, {-1e-108, 0.2, 0.3}, {-1e-100, 12, 13}}};
    EXPECT_EQ(banda_resultados(bandas, Magnitud::Acumulado)[0], (PuntoBanda {10, 0, 2, 3}));
    EXPECT_EQ(banda_resultados(bandas, Magnitud::Relacion)[0], (PuntoBanda {10, 0, 0.2, 0.3}));
    EXPECT_EQ(banda_resultados(bandas, Magnitud::Caudal)[0], (PuntoBanda {10, -1e-100, 12, 13}));
}
