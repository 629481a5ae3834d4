#pragma once

#include "core/calculo/incertidumbre.h"
#include "core/calculo/simulacion.h"

#include <ostream>
#include <vector>

namespace fluxen {

/// The steps of a run as RFC 4180 CSV (CR LF rows, header first), dot decimals, each number
/// with the fewest digits that read back as the same double.
void escribir_csv(std::ostream& salida, const std::vector<Paso>& pasos);

/// The bands of an uncertainty study as CSV in the same form: per step its end and the 5th,
/// 50th and 95th percentiles of the cumulative depletion, the ratio and the depletion rate.
void escribir_csv_bandas(std::ostream& salida, const ResultadoBandas& bandas);

} // namespace fluxen
