// Full-capacity timings: a run of 500 steps over 500 periods with its report, and the load of
// a 500-period project through the controller.

#include "input/controlador.h"
#include "model/simulacion.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace fluxen;

namespace {

class PuertoMudo final : public Puerto {
public:
    void showMessage(const std::string&) override { }
    bool askYesNo(const std::string&) override { return true; }
    std::string saveFileName() override { return {}; }
    std::string openFileName() override { return fichero; }
    void refreshList(const std::vector<std::string>&) override { }
    void refreshScheduleChart(const RejillaGrafico&) override { }
    void showResults(const std::string&) override { }
    std::string fichero;
};

std::filesystem::path temporal(const char* nombre) {
    return std::filesystem::temp_directory_path() / nombre;
}

void llenar_programa(DatosSimulacion& d) {
    d.num_bombeos = kMaxBombeos;
    for (std::size_t i = 1; i <= kMaxBombeos; ++i) {
        d.tabla_bombeos[i][1] = 100.0 + static_cast<double>(i % 7) * 50.0;
        d.tabla_bombeos[i][2] = static_cast<double>(i) * 2.0;
    }
}

void BM_RunFullCapacityWithReport(benchmark::State& state) {
    auto datos = std::make_unique<DatosSimulacion>();
    llenar_programa(*datos);
    const std::string informe = temporal("fluxen-bench-informe.txt").string();
    const TextosRun textos {"1000", "0,1", "100", "1000", "500", informe};
    for (auto _ : state) {
        const ResultadoRun r = calcular(textos, *datos);
        benchmark::DoNotOptimize(r.pasos.data());
    }
    std::filesystem::remove(informe);
}
BENCHMARK(BM_RunFullCapacityWithReport)->Unit(benchmark::kMillisecond);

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
    PuertoMudo puerto;
    puerto.fichero = proyecto;
    for (auto _ : state) {
        auto datos = std::make_unique<DatosSimulacion>();
        ControladorEntrada c(*datos, puerto);
        c.Form_Load();
        c.menu_cargar_Click();
        benchmark::DoNotOptimize(datos->num_bombeos);
    }
    std::filesystem::remove(proyecto);
}
BENCHMARK(BM_LoadProjectWith500Periods)->Arg(1000)->Arg(30000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
