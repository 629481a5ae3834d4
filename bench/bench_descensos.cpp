// Drawdown at 10 observation points over the full-capacity study (500 periods, 500 steps:
// tests/core/estudio_lleno.h), with each model: 0 Glover, 1 Hunt (λ = 0,5 m/day), 2 Hunt with a
// streambed that barely resists (λ = 1e6 m/day), 3 a valley wall at 300 m. The goal: under
// 50 ms each (bench/README.md).

#include "core/calculo/descensos.h"
#include "estudio_lleno.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

using namespace fluxen;
using fluxen::pruebas::estudio_lleno;

namespace {

// Points on both sides of the river, near and far from the well (d = 100 m), on its line and
// along the river; none beyond the wall at 300 m.
const std::vector<PuntoDescenso> kPuntos = {{10, 0}, {50, 0}, {99, 0}, {150, 20}, {250, 0},
    {300, 300}, {60, -800}, {-20, 0}, {-150, 100}, {5, 2000}};

void BM_DrawdownFullCapacity10Points(benchmark::State& state) {
    Estudio estudio = estudio_lleno();
    const Modelo modelos[] = {
        {},
        {Solucion::Hunt, 0.5, std::nullopt},
        {Solucion::Hunt, 1e6, std::nullopt},
        {Solucion::Glover, 0, 300.0},
    };
    estudio.modelo = modelos[state.range(0)];
    const AcuiferoDescenso acuifero = acuifero_descenso(estudio);
    for (auto _ : state) {
        const ResultadoDescensos r = calcular_descensos(estudio, acuifero, kPuntos);
        benchmark::DoNotOptimize(r.valores.data());
    }
}
BENCHMARK(BM_DrawdownFullCapacity10Points)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
