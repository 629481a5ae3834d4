#pragma once

#include <string>
#include <utility>
#include <vector>

namespace fluxen {

/// What a project file keeps: the texts of the six data boxes as typed and the schedule.
struct DatosProyecto {
    std::string transmisividad; ///< m²/day, as typed
    std::string coeficiente; ///< storage coefficient, as typed
    std::string distancia; ///< m, as typed
    std::string tiempo; ///< study time in days, as typed
    std::string numero; ///< number of time steps, as typed
    std::string fichero; ///< results file name, as typed
    std::vector<std::pair<double, double>> bombeos; ///< rate (m³/day), end instant (days)
};

/// Writes the project into the file, keeping the lines it does not own; false when the file
/// was not replaced (the old one is then intact).
[[nodiscard]] bool guardar_proyecto(const std::string& ruta, const DatosProyecto& datos);

} // namespace fluxen
