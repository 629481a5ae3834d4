#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fluxen {

/// Whether the bytes are well-formed UTF-8 (plain ASCII included).
bool es_utf8_valido(std::string_view bytes);

/// The byte order mark that some programs put before UTF-8 text.
inline constexpr std::string_view kBomUtf8 = "\xEF\xBB\xBF";

/// Whether every byte is ASCII: such text is the same in UTF-8 and in Windows-1252.
constexpr bool es_ascii(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

/// A blank, around a typed number or inside a line of an INI or CSV file: a space or a tab.
constexpr bool es_blanco(char c) {
    return c == ' ' || c == '\t';
}

/// ASCII letters in one case: "A" to "Z" as "a" to "z", every other byte as it is.
constexpr char minuscula_ascii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Whether two texts are the same but for the case of ASCII letters, as an INI name or a
/// typed keyword is compared.
constexpr bool iguales_sin_mayusculas(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (minuscula_ascii(a[i]) != minuscula_ascii(b[i]))
            return false;
    return true;
}

/// Whether UTF-8 text is empty or white space only, as a window's box trims it: tab to carriage
/// return, the space, U+0085, and the space, line and paragraph separators (U+00A0, U+1680,
/// U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000). Malformed UTF-8 is not blank.
bool en_blanco(std::string_view utf8);

/// UTF-8 text as Windows-1252 bytes, or nothing when a character has no Windows-1252 byte.
std::optional<std::string> utf8_a_cp1252(std::string_view utf8);

/// Windows-1252 bytes as UTF-8 text; the five bytes that code page leaves undefined are
/// kept as the control characters of the same number, so nothing is lost.
std::string cp1252_a_utf8(std::string_view bytes);

} // namespace fluxen
