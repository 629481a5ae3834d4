#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fluxen {

/// The model as the user typed it (in the model dialog) or as a project stores it, unchecked.
/// All empty means the legacy model.
struct TextosModelo {
    std::string solucion; ///< "Glover", "Hunt", "Hantush", "Hunt2003", "WardLough" (any case);
                          ///< empty: Glover
    std::string conductancia; ///< λ, m/day
    std::string limite; ///< L, m; empty: no wall
    std::string filtracion {}; ///< leakance length, m (Hantush)
    std::string conductividad_acuitardo {}; ///< K′, m/day (Hunt2003)
    std::string espesor_acuitardo {}; ///< B′, m (Hunt2003)
    std::string porosidad_acuitardo {}; ///< σ (Hunt2003)
    std::string transmisividad_superior {}; ///< T₁, m²/day (WardLough)
    std::string coeficiente_superior {}; ///< S₁ (WardLough)
    std::string goteo {}; ///< K′/B′, 1/day (WardLough)
    bool operator==(const TextosModelo&) const = default;
};

/// A parameter's range as typed in the uncertainty dialog's two boxes, or as a project stores it
/// ("min;max", help page "proyecto.html"): the minimum's text and the maximum's. A stored text
/// without the separator has no maximum at all, not an empty one, so that it is written back as
/// it was read; the checks refuse it.
struct TextosRango {
    std::string minimo;
    std::optional<std::string> maximo;
    /// No range: nothing typed, nothing stored.
    bool vacio() const { return minimo.empty() && !maximo; }
    bool operator==(const TextosRango&) const = default;
};

/// The parameter ranges of an uncertainty study as the user typed them (in the uncertainty
/// dialog) or as a project stores them, unchecked: numbers with decimal commas, an empty range
/// for none. No range means no uncertainty study.
struct TextosIncertidumbre {
    std::string realizaciones; ///< empty: 1000
    std::string semilla; ///< empty: 1
    TextosRango transmisividad;
    TextosRango coeficiente;
    TextosRango distancia;
    TextosRango conductancia;
    TextosRango filtracion {}; ///< Hantush's leakance length
    TextosRango conductividad_acuitardo {}; ///< Hunt (2003)'s K′
    /// The dialog's switch: off, the texts are kept (and saved) as they are, but neither
    /// checked nor used, and the study runs without bands.
    bool activa = true;
    bool hay_rangos() const {
        return !transmisividad.vacio() || !coeficiente.vacio() || !distancia.vacio()
            || !conductancia.vacio() || !filtracion.vacio() || !conductividad_acuitardo.vacio();
    }
    /// Whether a run uses the ranges: the switch on and some range given.
    bool en_uso() const { return activa && hay_rangos(); }
    bool operator==(const TextosIncertidumbre&) const = default;
};

/// The drawdown's observation points as a project stores them ([Descensos]) or the points
/// dialog gives them, unchecked: the stored count as it is, and each point's "x;y" text (metres,
/// decimal comma or point). Without the section, no points and no drawdown.
struct TextosDescensos {
    bool seccion = false; ///< whether the project has the section (it is then written back)
    std::string cuantos; ///< "Puntos" as stored
    std::vector<std::string> puntos; ///< "Punto1" ..., as many as `cuantos` says (up to one
                                     ///< past the limit, so that the checks see too many)
    bool operator==(const TextosDescensos&) const = default;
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
    TextosDescensos descensos; ///< the drawdown's observation points
    bool operator==(const TextosEstudio&) const = default;
};

} // namespace fluxen
