#include "core/formatos/codificacion.h"

#include <array>
#include <cstdint>

namespace fluxen {
namespace {

// Unicode code points of the bytes 0x80..0x9F in Windows-1252; undefined bytes map to
// themselves (C1 controls).
constexpr std::array<char32_t, 32> kAlto = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

char32_t de_cp1252(unsigned char b) {
    return (b >= 0x80 && b <= 0x9F) ? kAlto[b - 0x80u] : b;
}

void poner_utf8(std::string& s, char32_t cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at s[i]; advances i. Nothing when malformed.
std::optional<char32_t> siguiente(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len;
    char32_t cp;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1Fu;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0Fu;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07u;
    } else {
        return std::nullopt;
    }
    if (i + static_cast<std::size_t>(len) > s.size())
        return std::nullopt;
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    constexpr std::array<char32_t, 5> kMinimo = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimo[static_cast<std::size_t>(len)] || cp > 0x10FFFF
        || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    i += static_cast<std::size_t>(len);
    return cp;
}

// White space as the window's boxes trim it (the Unicode categories Zs, Zl and Zp, and the
// control characters tab to carriage return and U+0085).
bool es_espacio(char32_t cp) {
    return cp == 0x20 || (cp >= 0x09 && cp <= 0x0D) || cp == 0x85 || cp == 0xA0 || cp == 0x1680
        || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F
        || cp == 0x205F || cp == 0x3000;
}

} // namespace

bool en_blanco(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto cp = siguiente(utf8, i);
        if (!cp || !es_espacio(*cp))
            return false;
    }
    return true;
}

bool es_utf8_valido(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();)
        if (!siguiente(bytes, i))
            return false;
    return true;
}

std::optional<std::string> utf8_a_cp1252(std::string_view utf8) {
    std::string r;
    r.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto cp = siguiente(utf8, i);
        if (!cp)
            return std::nullopt;
        if (*cp < 0x80 || (*cp >= 0xA0 && *cp <= 0xFF)) {
            r += static_cast<char>(*cp);
            continue;
        }
        bool hallado = false;
        for (std::size_t k = 0; k < kAlto.size(); ++k) {
            if (kAlto[k] == *cp) {
                r += static_cast<char>(0x80 + k);
                hallado = true;
                break;
            }
        }
        if (!hallado)
            return std::nullopt;
    }
    return r;
}

std::string cp1252_a_utf8(std::string_view bytes) {
    std::string r;
    r.reserve(bytes.size() * 2);
    for (char c : bytes)
        poner_utf8(r, de_cp1252(static_cast<unsigned char>(c)));
    return r;
}

} // namespace fluxen
