#pragma once

#include "core/modelo/estudio.h"
#include "core/modelo/simulacion.h"

#include <string>

namespace fluxen {

/// What stands where the report is to be written.
enum class DestinoInforme {
    Libre, ///< nothing, or something that is not a regular file
    Ocupado, ///< a regular file, which the report would replace
    Inaccesible, ///< the place cannot be looked at
};
DestinoInforme examinar_destino(const std::string& ruta);

/// Removes the file the report replaces (when `reemplazar`) and creates the report empty;
/// false when either failed.
[[nodiscard]] bool preparar_destino(const std::string& ruta, bool reemplazar);

/// How writing an output file ended.
enum class Escritura {
    Hecha,
    ErrorApertura, ///< the file could not be created
    ErrorEscritura, ///< the file could not be written whole
};

/// Writes the report of a run into the file, replacing what it held.
[[nodiscard]] Escritura guardar_informe(
    const std::string& ruta, const Estudio& estudio, const ResultadoSimulacion& resultado);

/// Writes the steps of a run as CSV into the file, replacing what it held.
[[nodiscard]] Escritura guardar_csv(const std::string& ruta, const ResultadoSimulacion& resultado);

} // namespace fluxen
