#pragma once

#include "core/calculo/progreso.h"

#include <chrono>
#include <functional>

class QWidget;

namespace fluxen {

/// How long a calculation runs before its progress dialog opens.
inline constexpr std::chrono::milliseconds kEsperaProgreso {300};

/// The progress dialog's texts: its title, its label until the work tells its total, and the
/// label with the parts done (%1) of the total (%2).
struct TextosProgreso {
    const char* titulo;
    const char* calculando;
    const char* avance;
};

/// The uncertainty study's: "Bandas de Incertidumbre", its realizations.
TextosProgreso textos_progreso_bandas();

/// Runs `trabajo` on a thread of its own while the windows keep repainting, and returns once it
/// has ended. Until the progress dialog opens, clicks and keys wait; once it has run for
/// `espera`, the modal dialog "Bandas de Incertidumbre" (object name "DialogoProgreso") shows
/// the realizations done against the total that `trabajo` reports, and its "Cancelar" button
/// (or Esc, or its close box) asks the work to stop through the Progreso's flag and waits for
/// it: what the work did by then is the work's to tell. An exception thrown by `trabajo` is
/// thrown again here.
void calcular_con_progreso(QWidget* padre, const std::function<void(const Progreso&)>& trabajo,
    std::chrono::milliseconds espera = kEsperaProgreso,
    const TextosProgreso& rotulos = textos_progreso_bandas());

} // namespace fluxen
