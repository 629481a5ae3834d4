#pragma once

#include <cstddef>
#include <string_view>

namespace fluxen {

/// The schedule editor takes at most this many pumping periods, a run at most this many time
/// steps, and an uncertainty study from the least to the most realizations here. They are the
/// editor's and the checks' rules; the study's types hold any number.
inline constexpr int kMaxPeriodos = 500;
inline constexpr int kMaxPasos = 500;
inline constexpr int kMinRealizaciones = 1;
inline constexpr int kMaxRealizaciones = 100000;
/// A study observes its drawdown at most at this many points ([Descensos]).
inline constexpr int kMaxPuntos = 50;

/// Whether `texto` writes `limite` (> 0) as a whole number in plain digits, not as part of a
/// longer one. The messages and labels that state a limit keep it in their literal text; a
/// static_assert beside each ties that text to the limit here.
constexpr bool menciona_limite(std::string_view texto, int limite) {
    char cifras[16] {};
    std::size_t n = 0;
    for (int v = limite; v > 0; v /= 10)
        ++n;
    int v = limite;
    for (std::size_t i = n; i > 0; --i, v /= 10)
        cifras[i - 1] = static_cast<char>('0' + v % 10);
    const std::string_view numero(cifras, n);
    auto es_cifra = [](char c) { return c >= '0' && c <= '9'; };
    for (auto i = texto.find(numero); n > 0 && i != std::string_view::npos;
         i = texto.find(numero, i + 1)) {
        const auto fin = i + n;
        if ((i == 0 || !es_cifra(texto[i - 1])) && (fin == texto.size() || !es_cifra(texto[fin])))
            return true;
    }
    return false;
}

} // namespace fluxen
