// The depletion kernels at the scale of a full run: 500 periods × 1000 steps is 500,000
// evaluations, with t spread over (0, 1000] days as in a run whose steps follow every period's
// start. Each benchmark times one full run; the goal is that Hunt and the wall stay within 3× of
// the legacy Glover kernel. The study: d = 100 m, T = 1000 m²/day, S = 0.1 (sdf = 1 day).

#include "core/calculo/glover_legado.h"
#include "core/calculo/nucleos.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace fluxen;

namespace {

constexpr double kD = 100;
constexpr double kT = 1000;
constexpr double kS = 0.1;
constexpr int kPeriodos = 500;
constexpr int kPasos = 1000;

// The times since a period's start that a run of 1000 one-day steps meets: 0.5 to 999.5 days.
const std::vector<double>& tiempos() {
    static const std::vector<double> t = [] {
        std::vector<double> v;
        for (int i = 0; i < kPasos; ++i)
            v.push_back(i + 0.5);
        return v;
    }();
    return t;
}

template <typename Nucleo> void correr(benchmark::State& state, const Nucleo& nucleo) {
    const std::vector<double>& t = tiempos();
    for (auto _ : state) {
        double suma = 0;
        for (int p = 0; p < kPeriodos; ++p)
            for (const double ti : t) {
                const Fracciones f = nucleo.en(ti);
                suma += f.caudal + f.volumen;
            }
        benchmark::DoNotOptimize(suma);
    }
    state.SetItemsProcessed(state.iterations() * kPeriodos * kPasos);
}

struct Legado {
    Fracciones en(double t) const { return glover_legado(kD * kD * kS / kT, t); }
};

void BM_GloverLegado(benchmark::State& state) {
    correr(state, Legado {});
}
BENCHMARK(BM_GloverLegado)->Unit(benchmark::kMillisecond);

// The legacy kernel as an uncertainty study's batches evaluate it: all the times of a run at
// once (glover_legado's batch, the same bits as one by one).
void BM_GloverLegadoLote(benchmark::State& state) {
    const std::vector<double>& t = tiempos();
    std::vector<double> caudales(t.size()), volumenes(t.size());
    for (auto _ : state) {
        double suma = 0;
        for (int p = 0; p < kPeriodos; ++p) {
            glover_legado(kD * kD * kS / kT, t.data(), t.size(), caudales.data(), volumenes.data());
            suma += caudales[static_cast<std::size_t>(p)] + volumenes[static_cast<std::size_t>(p)];
        }
        benchmark::DoNotOptimize(suma);
    }
    state.SetItemsProcessed(state.iterations() * kPeriodos * kPasos);
}
BENCHMARK(BM_GloverLegadoLote)->Unit(benchmark::kMillisecond);

void BM_Glover(benchmark::State& state) {
    correr(state, NucleoGlover(kD, kT, kS));
}
BENCHMARK(BM_Glover)->Unit(benchmark::kMillisecond);

// λ in m/day: 0.001 and 0.1 (nearly sealed: the series in h, with ρ up to 0.002 and 0.18), 1 and
// 100 (the closed forms but for the first days).
void BM_Hunt(benchmark::State& state) {
    const double lambda = static_cast<double>(state.range(0)) / 1000;
    correr(state, NucleoHunt(kD, kT, kS, lambda));
}
BENCHMARK(BM_Hunt)->Arg(1)->Arg(100)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// L in m: 150 (eigenfunctions from t = 0.34 days), 1000 (images up to 15 days) and 10000
// (images up to 1500 days: the whole run).
void BM_Muro(benchmark::State& state) {
    correr(state, NucleoMuro(kD, static_cast<double>(state.range(0)), kT, kS));
}
BENCHMARK(BM_Muro)->Arg(150)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
