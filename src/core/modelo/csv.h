#pragma once

#include "core/modelo/simulacion.h"

#include <ostream>
#include <vector>

namespace fluxen {

/// The steps of a run as RFC 4180 CSV (CR LF rows, header first), dot decimals, each number
/// with the fewest digits that read back as the same double.
void escribir_csv(std::ostream& salida, const std::vector<Paso>& pasos);

} // namespace fluxen
