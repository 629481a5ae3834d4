#pragma once

#include "core/calculo/progreso.h"

#include <chrono>
#include <functional>

class QWidget;

namespace fluxen {

/// How long a calculation runs before its progress dialog opens.
inline constexpr std::chrono::milliseconds kEsperaProgreso {300};

/// Runs `trabajo` on a thread of its own while the windows keep repainting, and returns once it
/// has ended. Until the progress dialog opens, clicks and keys wait; once it has run for
/// `espera`, the modal dialog "Bandas de Incertidumbre" (object name "DialogoProgreso") shows
/// the realizations done against the total that `trabajo` reports, and its "Cancelar" button
/// (or Esc, or its close box) asks the work to stop through the Progreso's flag and waits for
/// it: what the work did by then is the work's to tell. An exception thrown by `trabajo` is
/// thrown again here.
void calcular_con_progreso(QWidget* padre, const std::function<void(const Progreso&)>& trabajo,
    std::chrono::milliseconds espera = kEsperaProgreso);

} // namespace fluxen
