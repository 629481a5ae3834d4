// Profile lookups at scale: loading a project whose every stored period is refused (the count
// can reach 32767, far past what the schedule keeps, and each period costs two reads), and
// saving a full schedule (see BM_SaveProject500Periods for the three starting profiles).

#include "core/casos/cargar_guardar.h"
#include "core/proyecto/contenido.h"
#include "core/proyecto/perfil.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace fluxen;

namespace {

// A project with `n` periods whose rate is not a number, so every one is refused.
std::string proyecto_rechazado(int n) {
    std::string s = "[Cabecera]\r\nTipo=FLUXEN\r\n[Datos]\r\nTransmisividad=1000\r\n"
                    "Coeficiente=0,1\r\nDistancia=100\r\nTiempo=1000\r\nNumero=500\r\n"
                    "Fichero=x.txt\r\nBombeos="
        + std::to_string(n) + "\r\n";
    for (int i = 1; i <= n; ++i) {
        const std::string num = std::to_string(i);
        s += "Bombeo" + num + "valor=abc\r\nBombeo" + num + "instante=" + num + "\r\n";
    }
    return s;
}

// Parsing is timed too: it is part of every load.
void BM_LoadRefusedPeriods(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string bytes = proyecto_rechazado(n);
    for (auto _ : state) {
        const CargaProyecto c = cargar_proyecto(Perfil::desde_bytes(bytes), Programa {});
        if (c.estado != EstadoCarga::Cargado || c.mensajes.size() != static_cast<std::size_t>(n))
            state.SkipWithError("the periods were not all refused");
        benchmark::DoNotOptimize(c.mensajes.data());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_LoadRefusedPeriods)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(32767)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

Proyecto proyecto_lleno() {
    Proyecto p;
    p.textos = {"1000", "0,1", "100", "1000", "500", "x.txt", {}, {}, {}};
    for (std::size_t i = 1; i <= kMaxPeriodos; ++i)
        p.programa.anadir(
            {100.0 + static_cast<double>(i % 7) * 50.0, static_cast<double>(i) * 2.0});
    return p;
}

// Argument 0: into an empty profile (every key is added at the end); 1: over the profile of
// the same save (every key is replaced); 2: into a project without periods whose [Datos] is
// followed by another section (every period key is added in the middle of the file).
void BM_SaveProject500Periods(benchmark::State& state) {
    const Proyecto proyecto = proyecto_lleno();
    Perfil inicial;
    if (state.range(0) == 1) {
        escribir_proyecto(inicial, proyecto);
    } else if (state.range(0) == 2) {
        inicial = Perfil::desde_bytes("[Cabecera]\r\nTipo=FLUXEN\r\n[Datos]\r\nBombeos=0\r\n"
                                      "[Otra]\r\nNota=ajena\r\n");
    }
    for (auto _ : state) {
        Perfil p = inicial;
        escribir_proyecto(p, proyecto);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_SaveProject500Periods)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
