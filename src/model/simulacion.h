#pragma once

#include "model/datos.h"

#include <ostream>
#include <string>
#include <vector>

namespace fluxen {

/// The texts of the main window's boxes that a run reads, as they stand when it starts.
struct TextosRun {
    std::string transmisividad; ///< Text1, m²/day
    std::string coeficiente; ///< Text2
    std::string distancia; ///< Text3, m
    std::string tiempo; ///< Text4, days
    std::string numero; ///< Text8, number of time steps
    std::string fichero; ///< Text5, report file name
};

/// One time step of a run: its bounds (days) and its volumes (m³).
struct PasoRun {
    double t_anterior = 0; ///< tᵢ₋₁
    double t = 0; ///< tᵢ
    double bombeado = 0; ///< pumped during the step
    double detraido = 0; ///< taken from the river during the step
    double acumulado = 0; ///< taken from the river since instant 0
    double relacion = 0; ///< acumulado / volume pumped since instant 0
};

/// How a run ended.
enum class FinRun {
    Completo,
    ErrorAritmetico, ///< a value overflowed; the run stopped at that step
    ErrorApertura, ///< the report file could not be opened
    ErrorEscritura, ///< the report could not be written whole; the result table is whole
};

struct ResultadoRun {
    FinRun fin = FinRun::Completo;
    std::vector<PasoRun> pasos; ///< every step computed, in order
};

/// The simulation run: sets the run parameters of `datos` from the texts (already checked),
/// writes the report to `informe` and fills rows 1..num_tiempos of the result table.
[[nodiscard]] ResultadoRun calcular(
    const TextosRun& textos, DatosSimulacion& datos, std::ostream& informe);

/// The simulation run writing the report into the file named by `textos.fichero`.
[[nodiscard]] ResultadoRun calcular(const TextosRun& textos, DatosSimulacion& datos);

} // namespace fluxen
