#pragma once

#include "core/calculo/descensos.h"
#include "core/calculo/incertidumbre.h"
#include "core/dominio/estudio.h"
#include "core/dominio/limites.h"
#include "core/formulario/textos_estudio.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
/// Without `dentro_del_tiempo` a period may end after the study time (which must still be a
/// number > 0): the window's import offers to extend the study time to it.
PeriodoComprobado comprobar_periodo(std::string_view tiempo_estudio, std::string_view caudal,
    std::string_view instante, std::size_t num_periodos, bool dentro_del_tiempo = true);

/// A number typed in a box (decimal comma or point) when it is finite and greater than 0.
std::optional<double> numero_positivo(std::string_view texto);

/// The solution a model's text names: "Glover", "Hunt", "Hantush", "Hunt2003" or "WardLough"
/// in any case, and the empty text for Glover; nothing for any other text.
std::optional<Solucion> leer_solucion(std::string_view texto);

/// The solution's keyword as the project file writes it ("Hunt2003").
const char* palabra_solucion(Solucion solucion);

/// The solution's text once the model dialog, opened on `al_abrir`, has `elegida` chosen (nothing
/// when neither option is): the text it opened with while it names the solution chosen or none is
/// chosen, else the chosen solution's keyword.
std::string texto_solucion(const std::string& al_abrir, std::optional<Solucion> elegida);

/// The streambed as typed in the model dialog: hydraulic conductivity K′ (m/day), width w (m)
/// and thickness b′ (m).
struct TextosLecho {
    std::string permeabilidad;
    std::string anchura;
    std::string espesor;
};

/// Whether the three streambed texts are numbers greater than 0, so that λ may be worked out.
bool lecho_completo(const TextosLecho& lecho);

/// λ = K′·w/b′ (conductancia_lecho) to six significant digits, in the general number form; nothing
/// when the streambed is not complete or λ is not a finite number greater than 0.
std::optional<std::string> conductancia_de_lecho(const TextosLecho& lecho);

/// Hantush's streambed as typed in the model dialog: the aquifer's hydraulic conductivity K
/// (m/day), the streambed's thickness b′ (m) and its hydraulic conductivity K′ (m/day).
struct TextosFiltracion {
    std::string conductividad_acuifero;
    std::string espesor;
    std::string permeabilidad;
};

/// L = K·b′/K′ (filtracion_lecho) to six significant digits, in the general number form; nothing
/// when a text is not a number greater than 0 or L is not a finite number greater than 0.
std::optional<std::string> filtracion_de_lecho(const TextosFiltracion& lecho);

/// Which of the model dialog's frames take input with `elegida` chosen (nothing when no option
/// is): the streambed's conductance for the solutions that have one (usa_conductancia), the
/// leakance length for Hantush, the aquitard for Hunt2003, the upper aquifer for WardLough, and
/// the valley wall for Glover or no choice.
struct MarcosModelo {
    bool lecho = false;
    bool filtracion = false;
    bool acuitardo = false;
    bool superior = false;
    bool limite = false;
    bool operator==(const MarcosModelo&) const = default;
};
MarcosModelo marcos_modelo(std::optional<Solucion> elegida);

/// The model as the model dialog gives it back, with `elegida` chosen (nothing when neither
/// option is): the solution's text (texto_solucion), λ as typed, and the valley wall as typed
/// except under Hunt, whose solution has no wall: the dialog disables the wall's box then, and
/// what it holds is not part of the model.
TextosModelo modelo_del_dialogo(const TextosModelo& al_abrir, std::optional<Solucion> elegida,
    std::string conductancia, std::string limite);

/// The same with every box of the dialog as typed in `tecleado` (its solution is not read): the
/// wall only under Glover (or no choice), whose solution alone has one; every other box as typed.
TextosModelo modelo_del_dialogo(
    const TextosModelo& al_abrir, std::optional<Solucion> elegida, TextosModelo tecleado);

/// A model that passed its checks, or the message that refused it.
struct ModeloComprobado {
    std::optional<Modelo> modelo;
    const char* mensaje = nullptr;
};

/// The model's checks, for a well at `distancia` metres (numbers with the decimal comma or
/// point): a known solution (leer_solucion), for Hunt, Hunt2003 and WardLough a conductance
/// > 0; for Hantush a leakance length > 0; for Hunt2003 the aquitard's K′ >= 0, B′ > 0 and
/// 0 < σ <= 1; for WardLough the upper aquifer's T₁, S₁ and the leakance K′/B′ given, each > 0;
/// a valley wall (when given) farther from the river than the well, and a wall only with Glover.
ModeloComprobado comprobar_modelo(const TextosModelo& textos, double distancia);

/// A range as typed in the uncertainty dialog's two boxes: no range when both are blank
/// (en_blanco), else the two texts as they are.
TextosRango rango_tecleado(std::string minimo, std::string maximo);

/// Parameter ranges that passed their checks, or the message that refused them.
struct IncertidumbreComprobada {
    std::optional<Incertidumbre> incertidumbre;
    std::string mensaje; ///< empty when they passed
};

/// How the checks tell a range that is not two numbers > 0: in the words of the project file,
/// which writes a range as "min;max" (the command line reads it there), or naming the box of
/// the uncertainty dialog and its fault (the window: "Falta el máximo del rango de …", "El
/// mínimo del rango de … no es un número", "… es 0", "… es negativo").
enum class FormaRangos { Fichero, Cajas };

/// The checks of an uncertainty study, in order: each range given two numbers > 0 (decimal
/// comma or point) with the minimum not above the maximum, a conductance range only for Hunt,
/// the number of realizations a whole number from kMinRealizaciones to kMaxRealizaciones
/// (empty: 1000), the seed a whole number that fits 64 bits (empty: 1). With the switch off
/// nothing is checked and the study has no ranges.
IncertidumbreComprobada comprobar_incertidumbre(const TextosIncertidumbre& textos,
    const Modelo& modelo, FormaRangos forma = FormaRangos::Fichero);

/// An observation point's text, "x;y" in metres (decimal comma or point, blanks around each
/// number allowed): the two numbers, or nothing when it is not exactly two finite numbers.
std::optional<PuntoDescenso> leer_punto(std::string_view texto);

/// Observation points that passed their checks, or the message that refused them.
struct PuntosComprobados {
    std::optional<std::vector<PuntoDescenso>> puntos;
    std::string mensaje; ///< empty when they passed
};

/// The checks of the drawdown's points, in order: the count a whole number from 0 (more than
/// kMaxPuntos is its own message), then each point in turn two numbers (leer_punto), not the
/// well itself (d, 0), and with a valley wall at L not beyond it (x <= L). Without the section:
/// no points.
PuntosComprobados comprobar_puntos(const TextosDescensos& textos, const Estudio& estudio);

/// The points dialog's text: one point "x;y" per line, in order.
std::string texto_de_puntos(const TextosDescensos& textos);

/// The points as the points dialog gives them back from its text: each line that is not blank
/// a point, as typed (blanks at its ends left out), in order. The section is kept when the
/// project had it, and made only when there are points, so that a project without points saves
/// as it always did.
TextosDescensos puntos_del_dialogo(const TextosDescensos& al_abrir, std::string_view texto);

/// A study that passed the calculate command's checks, or the message that refused it.
struct EstudioComprobado {
    std::optional<Estudio> estudio;
    std::string mensaje; ///< empty when it passed
    Incertidumbre incertidumbre; ///< the ranges; none set when the study has none
    std::vector<PuntoDescenso> puntos; ///< the drawdown's observation points; none: no drawdown
};

/// The calculate command's checks, in order, over the typed study and the schedule: every box
/// filled, the five numeric boxes numeric and positive, the number of steps a whole number from
/// 1 to kMaxPasos, a schedule, a report file name, then the model, the ranges (told in the
/// `forma` of their source) and the observation points (comprobar_puntos). On the way the five
/// numeric boxes get decimal commas and a 16-bit number of steps is written back as a whole number,
/// so the caller shows the boxes as they now are.
EstudioComprobado comprobar_estudio(
    TextosEstudio& textos, const Programa& programa, FormaRangos forma = FormaRangos::Fichero);

} // namespace fluxen
