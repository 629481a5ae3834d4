// The basin's map: a proposed well's answer (one well through the run's per-well calculation,
// against the run kept by the map), the map made ready after a run (ModeloMapa's index and
// lists, the window's polylines and the first picture), a frame of pan and zoom as the window's
// canvas paints it while the view moves, and the map drawn anew once the view rests (1200 × 800
// pixels).
//
// Over the example basin (examples/cuenca) always, and over a larger one when the environment
// variable FLUXEN_CUENCA_GRANDE names its project (scripts/cuenca_sintetica.py grande): its run
// is made once, before the timing, and takes tens of seconds.

#include "core/casos/cuenca.h"
#include "core/vistas/mapa.h"
#include "gis/fuente_gdal.h"
#include "gui/lienzo_mapa.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>

using namespace fluxen;

namespace {

struct Basin {
    Cuenca cuenca;
    ResultadoCuenca resultado;
};

std::unique_ptr<Basin> leer(const std::string& proyecto) {
    gis::FuenteGdal gdal;
    CuencaCalculada c = calcular_proyecto_cuenca(proyecto, gdal);
    if (!c.cuenca) {
        std::cerr << proyecto << ": " << c.mensaje << '\n';
        return nullptr;
    }
    return std::make_unique<Basin>(Basin {std::move(*c.cuenca), std::move(*c.resultado)});
}

std::unique_ptr<Basin>& ejemplo() {
    static std::unique_ptr<Basin> b = leer(FLUXEN_EXAMPLES "/cuenca/cuenca.ini");
    return b;
}

std::unique_ptr<Basin>& grande() {
    static std::unique_ptr<Basin> b = [] {
        const char* ruta = std::getenv("FLUXEN_CUENCA_GRANDE");
        return ruta ? leer(ruta) : nullptr;
    }();
    return b;
}

Basin* elegir(benchmark::State& state) {
    Basin* b = (state.range(0) == 0 ? ejemplo() : grande()).get();
    if (!b)
        state.SkipWithError("no basin (FLUXEN_CUENCA_GRANDE)");
    return b;
}

// A proposed well in the middle of the basin, 2000 m³/day for the whole study.
void BM_PozoPropuesto(benchmark::State& state) {
    Basin* b = elegir(state);
    if (!b)
        return;
    ModeloMapa m(b->cuenca, b->resultado);
    const CajaMapa c = m.extension();
    Programa p;
    p.anadir({2000, b->cuenca.tiempo_estudio});
    double x = 0;
    for (auto _ : state) {
        // A little further each time, as clicks would be.
        m.proponer({"", {(c.x1 + c.x2) / 2 + x, (c.y1 + c.y2) / 2}, p});
        m.seleccionar({Tocado::Tipo::Propuesto, 0});
        benchmark::DoNotOptimize(m.panel_propuesto());
        benchmark::DoNotOptimize(m.dibujo());
        x += 10;
    }
}
BENCHMARK(BM_PozoPropuesto)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A click on the reach that most wells deplete: its panel, the wells' shares of it worked out
// again one by one (on one thread per core).
void BM_PanelTramo(benchmark::State& state) {
    Basin* b = elegir(state);
    if (!b)
        return;
    ModeloMapa m(b->cuenca, b->resultado);
    std::vector<std::size_t> cuantos(b->cuenca.tramos.size(), 0);
    for (const std::uint32_t t : b->resultado.tramos_de_pozo)
        ++cuantos[t];
    const auto mayor = static_cast<std::size_t>(
        std::max_element(cuantos.begin(), cuantos.end()) - cuantos.begin());
    state.counters["pozos"] = static_cast<double>(cuantos[mayor]);
    for (auto _ : state) {
        m.quitar_propuesto(); // the panel kept is dropped: it is worked out again
        benchmark::DoNotOptimize(m.panel_tramo(mayor));
    }
}
// Wall time: the panel runs on one thread per core.
BENCHMARK(BM_PanelTramo)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// From the run's end to the first picture: the map's model, the canvas's polylines, one paint.
void BM_PrimerDibujo(benchmark::State& state) {
    Basin* b = elegir(state);
    if (!b)
        return;
    QImage imagen(1200, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        Cuenca cuenca = b->cuenca;
        ResultadoCuenca resultado = b->resultado;
        ModeloMapa m(std::move(cuenca), std::move(resultado));
        LienzoMapa lienzo;
        lienzo.resize(1200, 800);
        lienzo.poner_modelo(&m);
        QPainter pintor(&imagen);
        lienzo.pintar(pintor, imagen.size());
    }
}
BENCHMARK(BM_PrimerDibujo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame while the view moves, panning (range 1 = 0) or zooming (range 1 = 1) over the
// whole basin: the view moves, then the canvas paints itself as on screen (its kept picture of
// the map moved or scaled, under its marks drawn anew).
void BM_Fotograma(benchmark::State& state) {
    Basin* b = elegir(state);
    if (!b)
        return;
    ModeloMapa m(b->cuenca, b->resultado);
    m.poner_paso(m.num_pasos() / 2);
    LienzoMapa lienzo;
    lienzo.resize(1200, 800);
    lienzo.poner_modelo(&m);
    QImage imagen(1200, 800, QImage::Format_ARGB32_Premultiplied);
    lienzo.render(&imagen); // the kept picture, drawn once
    int k = 0;
    for (auto _ : state) {
        if (state.range(1) == 0)
            lienzo.desplazar(k++ % 8 < 4 ? 15 : -15, 0);
        else
            lienzo.ampliar(k++ % 8 < 4 ? 1.25 : 0.8);
        lienzo.render(&imagen);
    }
}
BENCHMARK(BM_Fotograma)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// The map drawn anew at the view once it has rested: the whole basin (range 1 = 0), and a
// tenth of its width (range 1 = 1).
void BM_Redibujo(benchmark::State& state) {
    Basin* b = elegir(state);
    if (!b)
        return;
    ModeloMapa m(b->cuenca, b->resultado);
    m.poner_paso(m.num_pasos() / 2);
    LienzoMapa lienzo;
    lienzo.resize(1200, 800);
    lienzo.poner_modelo(&m);
    if (state.range(1) == 1)
        lienzo.ampliar(10);
    QImage imagen(1200, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter pintor(&imagen);
        lienzo.pintar(pintor, imagen.size());
    }
}
BENCHMARK(BM_Redibujo)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
