#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fluxen {

/// The whole content of a regular file, or nothing when it cannot be opened or read.
[[nodiscard]] std::optional<std::string> leer_fichero(const std::string& ruta);

/// Replaces the file with the bytes through a temporary file and a rename, so that the old
/// content stays whole when anything fails; false when nothing was replaced.
[[nodiscard]] bool escribir_atomico(const std::string& ruta, std::string_view bytes);

} // namespace fluxen
