#pragma once

// What the results window's exports share with no window: the name a file is saved under.

#include <string>
#include <string_view>

namespace fluxen {

/// The name with "." and `extension` ("csv") added, unless the file's own name (after the last
/// "/") already ends so, in any case; an empty name stays empty.
[[nodiscard]] std::string con_extension(const std::string& ruta, std::string_view extension);

} // namespace fluxen
