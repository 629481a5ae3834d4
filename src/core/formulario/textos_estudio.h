#pragma once

#include <string>

namespace fluxen {

/// The model as the user typed it (in the model dialog) or as a project stores it, unchecked.
/// All empty means the legacy model.
struct TextosModelo {
    std::string solucion; ///< "Glover" or "Hunt" (any case); empty: Glover
    std::string conductancia; ///< λ, m/day
    std::string limite; ///< L, m; empty: no wall
    bool operator==(const TextosModelo&) const = default;
};

/// The parameter ranges of an uncertainty study as the user typed them (in the uncertainty
/// dialog) or as a project stores them, unchecked: each range "min;max" with decimal commas,
/// empty for none. All empty means no uncertainty study.
struct TextosIncertidumbre {
    std::string realizaciones; ///< empty: 1000
    std::string semilla; ///< empty: 1
    std::string transmisividad;
    std::string coeficiente;
    std::string distancia;
    std::string conductancia;
    bool hay_rangos() const {
        return !transmisividad.empty() || !coeficiente.empty() || !distancia.empty()
            || !conductancia.empty();
    }
    bool operator==(const TextosIncertidumbre&) const = default;
};

/// A study as the user typed it in the six data boxes, unchecked. This is also what a project
/// file keeps, besides the schedule.
struct TextosEstudio {
    std::string transmisividad; ///< m²/day
    std::string coeficiente; ///< storage coefficient
    std::string distancia; ///< well–river distance, m
    std::string tiempo_estudio; ///< days
    std::string num_tiempos; ///< number of time steps
    std::string fichero_informe; ///< report file name
    TextosModelo modelo; ///< the depletion model
    TextosIncertidumbre incertidumbre; ///< the parameter ranges
    bool operator==(const TextosEstudio&) const = default;
};

} // namespace fluxen
