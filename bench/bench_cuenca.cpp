// A basin run (calcular_cuenca alone, no files) on synthetic networks built here from a fixed
// seed, so that the figures are the same on every machine:
// - "grande": 10,000 reaches of 10–40 vertices (random walks with a persistent heading, 500–1500
//   m long) over 100 × 100 km, wells placed uniformly, 12 periods each over 1825 days, 60
//   monthly steps, Hunt with a λ per reach, adjacent + expanding, web squared, T = 1000 m²/day,
//   S = 0.1 (R(t) reaches about 15 km). Timed with 200 and 1,400 wells on one thread, to show
//   that the time grows linearly with the wells; the figure to read is the time per well.
// - "mediana": 1,000 reaches over 30 × 30 km, 150 wells, 12 periods over 730 days in 24 steps,
//   adjacent + expanding, web squared, Glover.
// The network's construction is outside the timing; each iteration is one whole run.

#include "core/calculo/cuenca.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

using namespace fluxen;

namespace {

// A fixed sequence (a 64-bit linear congruential generator), uniform in [0, 1).
struct Aleatorio {
    std::uint64_t estado;
    double siguiente() {
        estado = estado * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(estado >> 11) * 0x1p-53;
    }
    double entre(double a, double b) { return a + (b - a) * siguiente(); }
};

// A letter and a number (appended, not with operator+, which GCC 12 warns about wrongly).
std::string nombre(char letra, int numero) {
    std::string s(1, letra);
    s += std::to_string(numero);
    return s;
}

struct Forma {
    int tramos;
    double lado; ///< m
    int pozos;
    double tiempo; ///< days
    int pasos;
    Solucion solucion;
};

Cuenca sintetica(const Forma& f, std::uint64_t semilla) {
    Aleatorio a {semilla};
    Cuenca c;
    c.acuifero = {1000, 0.1};
    c.solucion = f.solucion;
    c.conductancia = 1;
    c.tiempo_estudio = f.tiempo;
    c.num_tiempos = f.pasos;
    c.metodo.proximidad = Proximidad::AdyacenteExpansivo;
    c.metodo.reparto = Reparto::Web2;
    for (int t = 0; t < f.tramos; ++t) {
        Tramo r;
        r.nombre = nombre('T', t);
        r.rio = nombre('R', t / 10);
        // λ log-uniform in 0.1–10 m/day.
        r.conductancia = 0.1 * std::pow(100.0, a.siguiente());
        const int n = 10 + static_cast<int>(a.siguiente() * 31);
        const double paso = a.entre(500, 1500) / (n - 1);
        double rumbo = a.entre(0, 2 * std::numbers::pi);
        Punto p {a.entre(0, f.lado), a.entre(0, f.lado)};
        std::vector<Punto> linea {p};
        for (int k = 1; k < n; ++k) {
            rumbo += a.entre(-0.2, 0.2);
            p = {p.x + paso * std::cos(rumbo), p.y + paso * std::sin(rumbo)};
            linea.push_back(p);
        }
        r.lineas = {linea};
        c.tramos.push_back(std::move(r));
    }
    constexpr int kPeriodos = 12;
    for (int j = 0; j < f.pozos; ++j) {
        Programa p;
        const double pico = a.entre(400, 3000);
        for (int k = 0; k < kPeriodos; ++k) {
            const double fin = f.tiempo * (k + 1) / kPeriodos;
            const double medio = f.tiempo * (k + 0.5) / kPeriodos;
            const double estacion
                = std::cos(2 * std::numbers::pi * (std::fmod(medio, 365.0) - 196) / 365);
            const double caudal = a.siguiente() < 0.12
                ? 0
                : pico * std::max(estacion + 0.6, 0.0) / 1.6 * a.entre(0.7, 1.1);
            p.anadir({std::round(caudal * 10) / 10, fin});
        }
        c.pozos.push_back({nombre('P', j), {a.entre(0, f.lado), a.entre(0, f.lado)}, p});
    }
    return c;
}

void correr(benchmark::State& state, const Forma& forma) {
    const Cuenca c = sintetica(forma, 20261213);
    ControlCuenca control;
    control.hilos = 1;
    std::size_t pares = 0;
    for (auto _ : state) {
        const ResultadoCuenca r = calcular_cuenca(c, control);
        pares = r.fracciones.size();
        benchmark::DoNotOptimize(r.tramos.data());
    }
    state.SetItemsProcessed(state.iterations() * forma.pozos);
    // CPU time per well (the run's fixed part, the network's grid, is shared among them).
    state.counters["por_pozo"] = benchmark::Counter(static_cast<double>(forma.pozos),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["pares_al_final"] = static_cast<double>(pares);
}

void BM_CuencaGrande(benchmark::State& state) {
    correr(state, {10000, 100000, static_cast<int>(state.range(0)), 1825, 60, Solucion::Hunt});
}
BENCHMARK(BM_CuencaGrande)
    ->Arg(200)
    ->Arg(1400)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(1)
    ->Repetitions(1);

void BM_CuencaMediana(benchmark::State& state) {
    correr(state, {1000, 30000, 150, 730, 24, Solucion::Glover});
}
BENCHMARK(BM_CuencaMediana)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
