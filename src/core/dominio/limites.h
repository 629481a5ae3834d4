#pragma once

#include <cstddef>

namespace fluxen {

/// The schedule editor takes at most this many pumping periods, and a run at most this many
/// time steps. They are the editor's and the checks' rules; the study's types hold any number.
inline constexpr std::size_t kMaxPeriodos = 500;
inline constexpr int kMaxPasos = 500;

} // namespace fluxen
