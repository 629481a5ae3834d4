#pragma once

// The axes of the charts: their range, their ticks and the ticks' labels, from the values shown
// and nothing else. The worked examples are in docs/graficos.md.

#include <string>
#include <vector>

namespace fluxen {

/// Where an axis ends above the largest value shown.
enum class FinEje {
    Marca, ///< at the first tick at or above it
    Dato, ///< at the value itself (the study time, on a time axis), or at the next tick when
          ///< that lies within a quarter of the distance between two ticks
};

/// An axis as drawn: its range, its ticks inside the range from the lowest, and their labels.
/// A chart draws a value v at the coordinate (v − origen) / escala of its drawing: the value
/// itself for an axis whose span is neither tiny nor huge, and otherwise a count of steps from
/// the axis' start, so that the drawing never deals in spans that a chart library takes for
/// nothing or for infinite (Qt compares coordinates with a tolerance of 10⁻¹², qFuzzyCompare).
struct Eje {
    double minimo = 0;
    double maximo = 1;
    std::vector<double> marcas;
    std::vector<std::string> etiquetas; ///< one per tick
    double origen = 0;
    double escala = 1;
    /// The drawing's coordinate of a value of the axis' data.
    /// (Each term divided on its own, so that an axis across the whole double range does not
    /// overflow; with origen 0 and escala 1 both are exact.)
    double a_dibujo(double valor) const { return valor / escala - origen / escala; }
    /// The value of the data at a coordinate of the drawing.
    double de_dibujo(double coordenada) const { return (coordenada + origen / escala) * escala; }
    bool operator==(const Eje&) const = default;
};

/// The axis over the values from `minimo` to `maximo` (finite, in the data's units). The ticks
/// are at most 6 steps apart over the data, each step 1, 2 or 5 times a power of ten; the axis
/// starts at the tick at or below `minimo`. Equal ends are widened to reach 0 (to 1 from 0).
/// Labels use the decimal comma, no grouping, and as many decimals as the step needs; when a
/// tick reaches a million, or the step needs more than 3 decimals, every label of the axis takes
/// the short form "2,5·10⁶". An axis that spans less than 10⁻⁶ or more than 10¹⁵, or lies
/// more than 10⁶ spans away from 0, is drawn in steps from its start (origen its start,
/// escala its step); any other is drawn in the data's own units (origen 0, escala 1).
Eje eje_grafico(double minimo, double maximo, FinEje fin = FinEje::Marca);

} // namespace fluxen
