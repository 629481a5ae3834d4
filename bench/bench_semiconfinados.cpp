// The leaky-aquifer kernels (src/core/calculo/semiconfinados.h) against Hunt (1999): the cost
// of one evaluation, and of a whole run at full capacity (500 periods × 500 steps) done as the
// single-well run does it (core/calculo/simulacion.h: the plan's distinct times evaluated once,
// then every step added up). Two schedules: the full-capacity study of the tests, whose periods
// start on the step grid (1,000 distinct times), and the same with each period 1.9937 days long,
// whose times seldom repeat (~125,000 distinct times). The study: d = 100 m, T = 1000 m²/day,
// S = 0.1, λ = 1 m/day; Hunt (2003) with K′ = 0.01 m/day, B′ = 5 m, σ = 0.2; Ward and Lough with
// T₁ = 250 m²/day, S₁ = 0.2, K′/B′ = 0.003/day.

#include "core/calculo/nucleos.h"
#include "core/calculo/semiconfinados.h"
#include "core/calculo/simulacion.h"
#include "core/dominio/limites.h"
#include "estudio_lleno.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

using namespace fluxen;

namespace {

constexpr double kD = 100;
constexpr double kT = 1000;
constexpr double kS = 0.1;
constexpr double kLambda = 1;

NucleoHunt hunt() {
    return {kD, kT, kS, kLambda};
}
NucleoHunt2003 hunt2003() {
    return {kD, kT, kS, kLambda, 0.01, 5, 0.2};
}
NucleoWardLough ward_lough() {
    return {kD, kT, kS, 250, 0.2, 0.003, kLambda};
}

// One evaluation, at t from 0.5 to 999.5 days.
template <class Nucleo> void evaluacion(benchmark::State& state, const Nucleo& nucleo) {
    std::vector<double> t;
    for (int i = 0; i < 1000; ++i)
        t.push_back(i + 0.5);
    for (auto _ : state) {
        double suma = 0;
        for (const double ti : t) {
            const Fracciones f = nucleo.en(ti);
            suma += f.caudal + f.volumen;
        }
        benchmark::DoNotOptimize(suma);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(t.size()));
}

void BM_EvaluacionHunt(benchmark::State& state) {
    evaluacion(state, hunt());
}
BENCHMARK(BM_EvaluacionHunt);

void BM_EvaluacionHunt2003(benchmark::State& state) {
    evaluacion(state, hunt2003());
}
BENCHMARK(BM_EvaluacionHunt2003);

void BM_EvaluacionWardLough(benchmark::State& state) {
    evaluacion(state, ward_lough());
}
BENCHMARK(BM_EvaluacionWardLough);

Estudio estudio(bool en_la_rejilla) {
    Estudio e = pruebas::estudio_lleno();
    if (!en_la_rejilla) {
        e.programa = {};
        for (int i = 1; i <= kMaxPeriodos; ++i)
            e.programa.anadir({100.0 + (i % 7) * 50.0, i * 1.9937});
    }
    return e;
}

// The run of simulacion.cpp on one thread: every distinct time of the plan, then every step
// in order, closed as a run closes it.
template <class Nucleo> double correr(const PlanSimulacion& plan, const Nucleo& nucleo) {
    const std::vector<double>& tiempos = plan.tiempos();
    std::vector<double> caudales(tiempos.size());
    std::vector<double> volumenes(tiempos.size());
    for (std::size_t k = 1; k < tiempos.size(); ++k) {
        const Fracciones f = nucleo.en(tiempos[k]);
        caudales[k] = f.caudal;
        volumenes[k] = f.volumen;
    }
    double acumulado = 0;
    for (int i = 0; i < plan.pasos(); ++i) {
        Detraccion hasta;
        plan.detraido_hasta<1>(i, caudales.data(), volumenes.data(), &hasta.caudal, &hasta.volumen);
        const auto paso = plan.cerrar_paso(i, hasta, acumulado);
        acumulado = paso ? paso->acumulado : acumulado;
    }
    return acumulado;
}

template <class Nucleo> void corrida(benchmark::State& state, const Nucleo& nucleo) {
    const PlanSimulacion plan(estudio(state.range(0) == 1));
    for (auto _ : state)
        benchmark::DoNotOptimize(correr(plan, nucleo));
    state.counters["tiempos"] = static_cast<double>(plan.tiempos().size() - 1);
}

void BM_CorridaHunt(benchmark::State& state) {
    corrida(state, hunt());
}
BENCHMARK(BM_CorridaHunt)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_CorridaHunt2003(benchmark::State& state) {
    corrida(state, hunt2003());
}
BENCHMARK(BM_CorridaHunt2003)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_CorridaWardLough(benchmark::State& state) {
    corrida(state, ward_lough());
}
BENCHMARK(BM_CorridaWardLough)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
