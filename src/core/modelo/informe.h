#pragma once

#include "core/modelo/estudio.h"
#include "core/modelo/simulacion.h"

#include <ostream>

namespace fluxen {

/// Writes the results report of a run: the study's parameters, its schedule, and one line per
/// computed step. Windows-1252 bytes, CR LF after every line. The layout is shown in the help
/// page "informe.html" and in tests/data/informe_ejemplo_basico.txt.
void escribir_informe(
    std::ostream& salida, const Estudio& estudio, const ResultadoSimulacion& resultado);

} // namespace fluxen
