#pragma once

#include "model/datos.h"

#include <optional>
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

/// Largest study time (days) that the one-row-per-day schedule chart can hold; above it the
/// chart gets one point per change of rate instead.
inline constexpr double kMaxDiasGrafico = 32766;

/// The schedule chart for a study time `v` (days, > 0): rate (m³/day) against time, one row per
/// whole day, the rate of each day following the schedule's step rule.
RejillaGrafico rejilla_bombeos(double v, const DatosSimulacion& datos);

/// The results window's schedule chart: the study time typed in the main window rounded to whole
/// days (kept in `dias_estudio`), one row per day; a study time too long for that gets the
/// breakpoints. An empty grid when the text is not a number.
RejillaGrafico rejilla_bombeos_resultados(DatosSimulacion& datos, std::string_view tiempo_estudio);

/// The results chart: for each step i, column 1 of the result table against column `cual`
/// (2 depleted in the step, 3 cumulative depleted, 4 ratio).
RejillaGrafico rejilla_resultados(const DatosSimulacion& datos, int cual);

} // namespace fluxen
