#pragma once

// What the CSV fuzz targets require of a refusal's message: it is there, and "Línea N: …"
// names a line the file has (LF, CR LF and a lone CR each end one, as the reader counts them).

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fluxen::fuzz {

inline std::size_t contar_lineas(std::string_view t) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == '\n' || (t[i] == '\r' && (i + 1 == t.size() || t[i + 1] != '\n')))
            ++n;
    return n;
}

/// Nothing when the message is a valid refusal of `csv`; else what is wrong with it.
inline const char* fallo_del_mensaje(const std::string& mensaje, std::string_view csv) {
    if (mensaje.empty())
        return "a refused file without a message";
    const std::string_view prefijo = "Línea ";
    if (mensaje.starts_with(prefijo)) {
        const std::size_t n = std::strtoull(mensaje.c_str() + prefijo.size(), nullptr, 10);
        if (n < 1 || n > contar_lineas(csv))
            return "a message names a line the file lacks";
    }
    return nullptr;
}

} // namespace fluxen::fuzz
