#pragma once

#include "core/modelo/estudio.h"
#include "core/modelo/simulacion.h"

#include <functional>
#include <string>

namespace fluxen {

/// How making the report's place ready before a run ended.
enum class Destino {
    Preparado, ///< the report's file exists and is empty
    NoConfirmado, ///< a file stands there and its replacement was not confirmed; nothing changed
    Inaccesible, ///< the place cannot be looked at, the old file not removed or the report not
                 ///< created
};

/// Makes the report's place ready: a regular file there (hidden ones too) is replaced only when
/// `confirmar` answers yes to the overwrite question it is given; the report is then created
/// empty. Anything else that stands there is left to the creation, which fails for a folder.
[[nodiscard]] Destino preparar_destino(
    const std::string& ruta, const std::function<bool(const std::string& pregunta)>& confirmar);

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
