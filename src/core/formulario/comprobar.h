#pragma once

#include "core/calculo/incertidumbre.h"
#include "core/dominio/estudio.h"
#include "core/dominio/limites.h"
#include "core/formulario/textos_estudio.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace fluxen {

/// The study time's value as the schedule editor and its chart read it. A study time stored in
/// a project with a decimal point is read with that point taken as the decimal comma.
std::optional<double> valor_tiempo_estudio(std::string_view texto);

/// A period that passed the add-period rule, or the message that refused it.
struct PeriodoComprobado {
    std::optional<Periodo> periodo;
    const char* mensaje = nullptr;
};

/// The add-period rule, for a period typed as texts (decimal commas) into a schedule that holds
/// `num_periodos` periods, with the study time as typed: the first failing check's message.
PeriodoComprobado comprobar_periodo(std::string_view tiempo_estudio, std::string_view caudal,
    std::string_view instante, std::size_t num_periodos);

/// A model that passed its checks, or the message that refused it.
struct ModeloComprobado {
    std::optional<Modelo> modelo;
    const char* mensaje = nullptr;
};

/// The model's checks, for a well at `distancia` metres (numbers with the decimal comma or
/// point): the solution Glover or Hunt (any case; empty is Glover), for Hunt a conductance
/// > 0, a valley wall (when given) farther from the river than the well, and not Hunt with a
/// wall.
ModeloComprobado comprobar_modelo(const TextosModelo& textos, double distancia);

/// Parameter ranges that passed their checks, or the message that refused them.
struct IncertidumbreComprobada {
    std::optional<Incertidumbre> incertidumbre;
    const char* mensaje = nullptr;
};

/// The checks of an uncertainty study, in order: each range "min;max" (decimal comma or point)
/// two numbers > 0 with the minimum not above the maximum, a conductance range only for Hunt,
/// the number of realizations a whole number from 1 to 100000 (empty: 1000), the seed a whole
/// number that fits 64 bits (empty: 1).
IncertidumbreComprobada comprobar_incertidumbre(
    const TextosIncertidumbre& textos, const Modelo& modelo);

/// A study that passed the calculate command's checks, or the message that refused it.
struct EstudioComprobado {
    std::optional<Estudio> estudio;
    const char* mensaje = nullptr;
    Incertidumbre incertidumbre; ///< the ranges; none set when the study has none
};

/// The calculate command's checks, in order, over the typed study and the schedule: every box
/// filled, the five numeric boxes numeric and positive, the number of steps a whole number from
/// 1 to kMaxPasos, a schedule, a report file name, then the model and the ranges. On the way the
/// five numeric boxes get decimal commas and a 16-bit number of steps is written back as a whole
/// number, so the caller shows the boxes as they now are.
EstudioComprobado comprobar_estudio(TextosEstudio& textos, const Programa& programa);

} // namespace fluxen
