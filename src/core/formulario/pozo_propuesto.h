#pragma once

#include "core/dominio/programa.h"

#include <optional>
#include <string>

namespace fluxen {

/// The proposed well's schedule as typed in its dialog: one rate (m³/day) from one instant to
/// another (days since the study started), decimal comma or point.
struct TextosPozoPropuesto {
    std::string caudal;
    std::string desde;
    std::string hasta;
    bool operator==(const TextosPozoPropuesto&) const = default;
};

/// A number of days as a box would hold it: the general form with the decimal comma (the study
/// time that the proposed well's imported schedule is checked against).
std::string texto_dias(double dias);

/// The dialog's texts when it opens over a study of `tiempo_estudio` days: 1000 m³/day for the
/// whole study.
TextosPozoPropuesto textos_pozo_propuesto(double tiempo_estudio);

/// A proposed well's schedule, or the first message that refused its texts.
struct PozoPropuestoComprobado {
    std::optional<Programa> programa;
    std::string mensaje;
};

/// Checks the texts: the rate a number above 0, "desde" a number from 0 and "hasta" one above
/// "desde". The schedule pumps nothing until "desde", then the rate until "hasta" (a basin
/// well's schedule, from instant 0); past the study's end it simply goes on.
PozoPropuestoComprobado comprobar_pozo_propuesto(const TextosPozoPropuesto& textos);

} // namespace fluxen
