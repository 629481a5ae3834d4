// Full-capacity timings: a run of 500 steps over 500 periods with its report, and the load of
// a 500-period project through the controller.

#include "core/calculo/simulacion.h"
#include "core/casos/salidas.h"
#include "core/ventana/controlador.h"
#include "core/ventana/puerto_automatico.h"
#include "estudio_lleno.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

using namespace fluxen;
using fluxen::pruebas::estudio_lleno;

namespace {

std::filesystem::path temporal(const char* nombre) {
    return std::filesystem::temp_directory_path() / nombre;
}

void BM_RunFullCapacityWithReport(benchmark::State& state) {
    const Estudio estudio = estudio_lleno();
    const std::string informe = temporal("fluxen-bench-informe.txt").string();
    for (auto _ : state) {
        const ResultadoSimulacion r = simular(estudio);
        const bool escrita = escribir_atomico(informe, texto_informe(estudio, r));
        benchmark::DoNotOptimize(escrita);
        benchmark::DoNotOptimize(r.pasos.data());
    }
    std::filesystem::remove(informe);
}
BENCHMARK(BM_RunFullCapacityWithReport)->Unit(benchmark::kMillisecond);

// The full-capacity run alone, with each model: 0 legacy Glover, 1 Hunt (λ = 0,5 m/day),
// 2 Hunt with a streambed that barely resists (λ = 1e6 m/day), 3 a valley wall at 300 m.
void BM_RunFullCapacityPerModel(benchmark::State& state) {
    Estudio estudio = estudio_lleno();
    const Modelo modelos[] = {
        {},
        {Solucion::Hunt, 0.5, std::nullopt},
        {Solucion::Hunt, 1e6, std::nullopt},
        {Solucion::Glover, 0, 300.0},
    };
    estudio.modelo = modelos[state.range(0)];
    for (auto _ : state) {
        const ResultadoSimulacion r = simular(estudio);
        benchmark::DoNotOptimize(r.pasos.data());
    }
}
BENCHMARK(BM_RunFullCapacityPerModel)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The study time (days) sets the size of the schedule chart: one row per day.
void BM_LoadProjectWith500Periods(benchmark::State& state) {
    const std::string proyecto = temporal("fluxen-bench-proyecto.ini").string();
    {
        std::ofstream f(proyecto, std::ios::binary);
        f << "[Cabecera]\r\nTipo=FLUXEN\r\n[Datos]\r\nTransmisividad=1000\r\nCoeficiente=0,1\r\n"
             "Distancia=100\r\nTiempo="
          << state.range(0) << "\r\nNumero=500\r\nFichero=x.txt\r\nBombeos=500\r\n";
        for (int i = 1; i <= 500; ++i)
            f << "Bombeo" << i << "valor=" << 100 + i % 7 * 50 << "\r\nBombeo" << i
              << "instante=" << 2 * i << "\r\n";
    }
    PuertoAutomatico puerto;
    puerto.abrir = proyecto;
    for (auto _ : state) {
        ControladorPrincipal c(puerto);
        c.iniciar();
        const Desenlace r = c.cargar_proyecto();
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(c.programa().size());
    }
    std::filesystem::remove(proyecto);
}
BENCHMARK(BM_LoadProjectWith500Periods)->Arg(1000)->Arg(30000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
