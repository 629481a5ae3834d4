// Uncertainty bands: 1000 and 100 000 realizations of the full-capacity study (500 steps over 500
// periods) with T, S and d uncertain (and λ with Hunt), and 10 000 of
// examples/riego_estacional.ini's study; and the pieces of a planned run: the plan alone, and a
// run on a plan built beforehand. Multi-threaded, so timed on the wall clock.

#include "core/calculo/incertidumbre.h"
#include "core/calculo/simulacion.h"
#include "estudio_lleno.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace fluxen;
using fluxen::pruebas::estudio_lleno;

namespace {

// examples/riego_estacional.ini: T 1500 m²/day, S 0,15, d 250 m, 365 days in 52 steps, an
// irrigation season from day 90 to day 273.
Estudio estudio_riego() {
    Estudio e {{1500, 0.15}, 250, 365, 52, {}, {}};
    const double caudales[] = {0, 800, 1500, 2500, 3200, 2800, 1200, 0};
    const double fines[] = {90, 120, 151, 181, 212, 243, 273, 365};
    for (std::size_t i = 0; i < 8; ++i)
        e.programa.anadir({caudales[i], fines[i]});
    return e;
}

// Each parameter from half to twice the study's value.
Incertidumbre rangos(const Estudio& e, int realizaciones) {
    Incertidumbre inc;
    inc.transmisividad = Rango {e.acuifero.transmisividad / 2, e.acuifero.transmisividad * 2};
    inc.coeficiente = Rango {e.acuifero.coeficiente / 2, e.acuifero.coeficiente * 2};
    inc.distancia = Rango {e.distancia / 2, e.distancia * 2};
    inc.realizaciones = realizaciones;
    return inc;
}

void BM_BandsFullCapacity1000(benchmark::State& state) {
    const Estudio e = estudio_lleno();
    const Incertidumbre inc = rangos(e, 1000);
    for (auto _ : state) {
        const ResultadoBandas r
            = calcular_bandas(e, inc, {}, static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(r.pasos.data());
    }
}
BENCHMARK(BM_BandsFullCapacity1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100 000 realizations of the full-capacity study, the most the program takes: T, S and d
// uncertain (the legacy kernel), or Hunt's λ too. A few seconds each; the whole `fluxen-cli`
// process with these studies is timed in bench/README.md.
void BM_BandsFullCapacity100000(benchmark::State& state) {
    Estudio e = estudio_lleno();
    Incertidumbre inc = rangos(e, 100000);
    if (state.range(1) == 1) {
        e.modelo = {Solucion::Hunt, 0.5, std::nullopt};
        inc.conductancia = Rango {0.1, 2};
    }
    for (auto _ : state) {
        const ResultadoBandas r
            = calcular_bandas(e, inc, {}, static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(r.pasos.data());
    }
}
BENCHMARK(BM_BandsFullCapacity100000)
    ->ArgsProduct({{0}, {0, 1}})
    ->ArgNames({"threads", "hunt"})
    ->Iterations(2)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_BandsRiego10000(benchmark::State& state) {
    const Estudio e = estudio_riego();
    const Incertidumbre inc = rangos(e, 10000);
    for (auto _ : state) {
        const ResultadoBandas r
            = calcular_bandas(e, inc, {}, static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(r.pasos.data());
    }
}
BENCHMARK(BM_BandsRiego10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlanFullCapacity(benchmark::State& state) {
    const Estudio e = estudio_lleno();
    for (auto _ : state) {
        const PlanSimulacion plan(e);
        benchmark::DoNotOptimize(plan.tiempos().data());
    }
}
BENCHMARK(BM_PlanFullCapacity)->Unit(benchmark::kMillisecond);

// A run on a plan built beforehand, with 1 or 2 threads.
void BM_RunOnPlanFullCapacity(benchmark::State& state) {
    const Estudio e = estudio_lleno();
    const PlanSimulacion plan(e);
    const NucleoEstudio nucleo(e);
    for (auto _ : state) {
        const ResultadoSimulacion r = simular(plan, nucleo, static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(r.pasos.data());
    }
}
BENCHMARK(BM_RunOnPlanFullCapacity)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// 500 steps over 500 periods whose ends fall off the step grid, each by its own fraction of a
// day: about 250 000 distinct times, nearly one per term, so the plan saves little and the
// threads do the work. 0: simular() as the programs call it; 1: one thread.
void BM_RunFullCapacityOffGrid(benchmark::State& state) {
    Estudio e {{1000, 0.1}, 100, 1000, kMaxPasos, {}, {}};
    for (std::size_t i = 1; i <= kMaxPeriodos; ++i) {
        const double fraccion = static_cast<double>(i) * 0.6180339887;
        e.programa.anadir({100.0 + static_cast<double>(i % 7) * 50.0,
            static_cast<double>(i) * 2.0 + (fraccion - std::floor(fraccion))});
    }
    for (auto _ : state) {
        const PlanSimulacion plan(e);
        const ResultadoSimulacion r
            = simular(plan, NucleoEstudio(e), static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(r.pasos.data());
    }
}
BENCHMARK(BM_RunFullCapacityOffGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
