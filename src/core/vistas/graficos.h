#pragma once

#include "core/calculo/descensos.h"
#include "core/calculo/simulacion.h"
#include "core/dominio/estudio.h"
#include "core/dominio/limites.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fluxen {

/// One row of a chart's data grid: column 1 the horizontal value, column 2 the vertical one.
/// A cell that no step wrote stays empty; the chart draws only rows with both cells set.
struct FilaGrafico {
    std::optional<double> x;
    std::optional<double> y;
    bool operator==(const FilaGrafico&) const = default;
};

/// A chart's data grid, rows 1..n stored at indices 0..n−1.
struct RejillaGrafico {
    std::vector<FilaGrafico> filas;

    explicit RejillaGrafico(std::size_t num_filas = 0)
        : filas(num_filas) { }
    /// Writes a cell of row `fila` (from 1); writes outside the grid are ignored.
    void poner_x(long fila, double valor);
    void poner_y(long fila, double valor);
    bool operator==(const RejillaGrafico&) const = default;
};

/// The schedule chart for a study time `v` (days, > 0): rate (m³/day) against time as the step
/// function it is, given by the corners of its steps: each period from its start to its end (or
/// to `v`, when it ends later) at its rate, then rate 0 from the last end to `v`. Periods that
/// start at or after `v` are not shown. The worked examples are in docs/graficos.md.
RejillaGrafico rejilla_bombeos(double v, const Programa& programa);

/// What the results chart shows against the step's end.
enum class Magnitud {
    Detraido, ///< volume taken from the river in the step, m³
    Acumulado, ///< volume taken since instant 0, m³
    Relacion, ///< cumulative depleted / cumulative pumped
    Caudal, ///< rate taken from the river at the step's end, m³/day
};

/// The results chart: one row per time step of the study (`num_tiempos`, at most kMaxPasos),
/// each computed step's end against the magnitude (a volume or ratio below 0 at 0,
/// sin_negativo); rows of steps a stopped run did not reach stay empty.
RejillaGrafico rejilla_resultados(
    const ResultadoSimulacion& resultado, int num_tiempos, Magnitud magnitud);

/// The drawdown chart: one grid per observation point, in the points' order, each step's end
/// (days) against the drawdown there (m).
std::vector<RejillaGrafico> rejillas_descensos(const ResultadoDescensos& descensos);

/// A point's name in the drawdown chart's legend: "Punto 2 (x −20,5; y 30)", from 1, its
/// coordinates in the general number form.
std::string nombre_punto(std::size_t indice, const PuntoDescenso& punto);

} // namespace fluxen
