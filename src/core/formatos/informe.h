#pragma once

#include "core/calculo/descensos.h"
#include "core/calculo/incertidumbre.h"
#include "core/calculo/simulacion.h"
#include "core/dominio/estudio.h"

#include <ostream>

namespace fluxen {

/// Writes the results report of a run: the study's parameters, its schedule, and one line per
/// computed step. Windows-1252 bytes, CR LF after every line. The layout is shown in the help
/// page "informe.html" and in tests/data/informe_ejemplo_basico.txt.
void escribir_informe(
    std::ostream& salida, const Estudio& estudio, const ResultadoSimulacion& resultado);

/// The same, followed by the uncertainty section: the parameter ranges, the number of
/// realizations and the seed, then per step the 5th, 50th and 95th percentiles of the
/// cumulative depletion and of the ratio, in the result table's column style.
void escribir_informe(std::ostream& salida, const Estudio& estudio,
    const ResultadoSimulacion& resultado, const Incertidumbre& incertidumbre,
    const ResultadoBandas& bandas);

/// The drawdown table that ends a report when the study has observation points: for each point
/// its coordinates, then per step the drawdown (m) at the step's end.
void escribir_informe_descensos(std::ostream& salida, const ResultadoSimulacion& resultado,
    const ResultadoDescensos& descensos);

} // namespace fluxen
