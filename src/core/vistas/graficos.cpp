/*
 * Builds the data grids that the charts draw from: a pumping schedule as a step function, one
 * run's results per time step, and the drawdown at each observation point, plus a point's legend
 * name. Rows are numbered from 1 through poner_x and poner_y, which drop any write outside the
 * grid. That lets a results grid sized to the study's steps keep empty rows for steps a run did
 * not reach, and ignore steps beyond its size.
 */
#include "core/vistas/graficos.h"

#include "core/formatos/numeros.h"
#include "core/mensajes.h"

#include <algorithm>
#include <cmath>

namespace fluxen {

// Row 0, negative rows and rows past the end are ignored, so a caller can write step by step
// without checking the grid's size.
void RejillaGrafico::poner_x(long fila, double valor) {
    if (fila >= 1 && static_cast<std::size_t>(fila) <= filas.size())
        filas[static_cast<std::size_t>(fila - 1)].x = valor;
}

void RejillaGrafico::poner_y(long fila, double valor) {
    if (fila >= 1 && static_cast<std::size_t>(fila) <= filas.size())
        filas[static_cast<std::size_t>(fila - 1)].y = valor;
}

// Worked example: periods ending at 10 with rate 100 and at 20 with rate 50, and v 15, give the
// rows (0,100) (10,100) (10,50) (15,50). The tail at rate 0 is skipped because 20 is not below 15;
// with v 30 it adds (20,0) (30,0).
RejillaGrafico rejilla_bombeos(double v, const Programa& programa) {
    RejillaGrafico r;
    auto punto = [&](double x, double y) { r.filas.push_back({x, y}); };
    double inicio = 0;
    for (const Periodo& p : programa.periodos()) {
        if (!(inicio < v))
            return r;
        punto(inicio, p.caudal);
        punto(std::min(p.fin, v), p.caudal);
        inicio = p.fin;
    }
    if (inicio < v) {
        punto(inicio, 0);
        punto(v, 0);
    }
    return r;
}

RejillaGrafico rejilla_resultados(
    const ResultadoSimulacion& resultado, int num_tiempos, Magnitud magnitud) {
    // Clamped so that a negative count gives an empty grid and a large one stays within kMaxPasos.
    const int filas = std::clamp(num_tiempos, 0, kMaxPasos);
    RejillaGrafico r(static_cast<std::size_t>(filas));
    long i = 0;
    for (const Paso& p : resultado.pasos) {
        ++i;
        r.poner_x(i, p.fin);
        switch (magnitud) {
        case Magnitud::Detraido:
            r.poner_y(i, sin_negativo(p.detraido));
            break;
        case Magnitud::Acumulado:
            r.poner_y(i, sin_negativo(p.acumulado));
            break;
        case Magnitud::Relacion:
            r.poner_y(i, sin_negativo(p.relacion));
            break;
        case Magnitud::Caudal:
            r.poner_y(i, p.caudal_detraido);
            break;
        }
    }
    return r;
}

std::vector<RejillaGrafico> rejillas_descensos(const ResultadoDescensos& d) {
    std::vector<RejillaGrafico> rejillas;
    for (const std::vector<double>& valores : d.valores) {
        // A point with fewer values than step ends, or the reverse, is cut to the shorter of the
        // two.
        const std::size_t n = std::min(valores.size(), d.fines.size());
        RejillaGrafico& r = rejillas.emplace_back(n);
        for (std::size_t i = 0; i < n; ++i) {
            r.filas[i].x = d.fines[i];
            r.filas[i].y = valores[i];
        }
    }
    return rejillas;
}

std::string nombre_punto(std::size_t indice, const PuntoDescenso& punto) {
    // The index is shown counting from 1.
    return textos::kLeyendaPunto + std::to_string(indice + 1) + textos::kLeyendaPuntoX
        + forma_general(punto.x) + textos::kLeyendaPuntoY + forma_general(punto.y)
        + textos::kLeyendaPuntoFin;
}

} // namespace fluxen
