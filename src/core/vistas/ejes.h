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
struct Eje {
    double minimo = 0;
    double maximo = 1;
    std::vector<double> marcas;
    std::vector<std::string> etiquetas; ///< one per tick
    bool operator==(const Eje&) const = default;
};

/// The axis over the values from `minimo` to `maximo` (finite, in the data's units). The ticks
/// are at most 6 steps apart over the data, each step 1, 2 or 5 times a power of ten; the axis
/// starts at the tick at or below `minimo`. Equal ends are widened to reach 0 (to 1 from 0).
/// Labels use the decimal comma, no grouping, and as many decimals as the step needs; when a
/// tick reaches a million, or the step needs more than 3 decimals, every label of the axis takes
/// the short form "2,5·10⁶".
Eje eje_grafico(double minimo, double maximo, FinEje fin = FinEje::Marca);

} // namespace fluxen
