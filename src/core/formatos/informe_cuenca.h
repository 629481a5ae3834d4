#pragma once

#include "core/calculo/cuenca.h"
#include "core/dominio/red.h"

#include <string>

namespace fluxen {

/// What the basin's report says of its inputs, besides the basin itself.
struct FuentesCuenca {
    std::string proyecto;
    std::string rios; ///< the network's file
    std::string capa; ///< its layer
    std::string sistema; ///< its coordinate system and what was done to it
    std::string pozos; ///< the wells' file
    std::string bombeos; ///< the schedules' file
    std::string campo_conductancia; ///< the reaches' λ field; empty: none
};

/// The basin's report (UTF-8, LF): the inputs and their coordinate system, the model and the
/// method; the depletion per stream and the reaches that lose most, at the study's end and at
/// the step of the highest total rate; the balance of the wells; the wells with no reach in
/// range. The help page "cuenca.html" describes it.
[[nodiscard]] std::string texto_informe_cuenca(
    const Cuenca& cuenca, const ResultadoCuenca& resultado, const FuentesCuenca& fuentes);

} // namespace fluxen
