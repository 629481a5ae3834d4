#pragma once

#include "model/simulacion.h"

#include <ostream>
#include <vector>

namespace fluxen::cli {

/// The steps of a run as RFC 4180 CSV (CR LF rows, header first), dot decimals, each number
/// with the fewest digits that read back as the same double.
void escribir_csv(std::ostream& salida, const std::vector<PasoRun>& pasos);

} // namespace fluxen::cli
