#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace fluxen {

/// How many projects the "Proyectos recientes" list keeps.
inline constexpr std::size_t kMaxRecientes = 8;

/// The recent projects' list with `ruta` first: an earlier entry of the same path is dropped,
/// and the list keeps the kMaxRecientes most recent.
std::vector<std::string> con_reciente(std::vector<std::string> lista, const std::string& ruta);

/// The recent projects' list without `ruta`.
std::vector<std::string> sin_reciente(std::vector<std::string> lista, const std::string& ruta);

} // namespace fluxen
