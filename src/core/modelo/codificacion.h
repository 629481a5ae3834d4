#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fluxen {

/// Whether the bytes are well-formed UTF-8 (plain ASCII included).
bool es_utf8_valido(std::string_view bytes);

/// UTF-8 text as Windows-1252 bytes, or nothing when a character has no Windows-1252 byte.
std::optional<std::string> utf8_a_cp1252(std::string_view utf8);

/// Windows-1252 bytes as UTF-8 text; the five bytes that code page leaves undefined are
/// kept as the control characters of the same number, so nothing is lost.
std::string cp1252_a_utf8(std::string_view bytes);

} // namespace fluxen
