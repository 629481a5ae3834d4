#pragma once

#include "core/calculo/incertidumbre.h"
#include "core/vistas/graficos.h"

#include <vector>

namespace fluxen {

/// One point of an uncertainty band: its horizontal value and the 5th, 50th and 95th
/// percentiles there.
struct PuntoBanda {
    double x = 0;
    double p05 = 0, p50 = 0, p95 = 0;
    bool operator==(const PuntoBanda&) const = default;
};

/// The band the results chart draws with a magnitude: one point per step of the uncertainty
/// study, at the step's end, with that magnitude's percentiles as they are (the chart leaves out
/// those that are not numbers), a volume or ratio below 0 at 0 (sin_negativo). None for the volume
/// of each step, which the uncertainty study does not give.
std::vector<PuntoBanda> banda_resultados(const ResultadoBandas& bandas, Magnitud magnitud);

} // namespace fluxen
