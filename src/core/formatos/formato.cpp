#include "core/formatos/formato.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace fluxen {
namespace {

struct Patron {
    std::string_view prefijo; // literal text before the first digit place
    int minimo_enteros = 0; // "0" places before the decimal point
    int decimales = 0;
};

Patron leer_patron(std::string_view p) {
    Patron r;
    std::size_t i = 0;
    while (i < p.size() && p[i] != '#' && p[i] != '0' && p[i] != '.')
        ++i;
    r.prefijo = p.substr(0, i);
    for (; i < p.size() && p[i] != '.'; ++i)
        if (p[i] == '0')
            ++r.minimo_enteros;
    if (i < p.size())
        for (++i; i < p.size(); ++i)
            if (p[i] == '0' || p[i] == '#')
                ++r.decimales;
    return r;
}

/// The 15 significant digits of a finite value's magnitude, correctly rounded (the digits of
/// printf's "%.14e"), and the power of ten of the first one.
struct Digitos {
    std::array<char, 15> d {};
    int n = 0;
    int e = 0;
};

Digitos quince_digitos(double magnitud) {
    Digitos r;
    char buf[32];
    const auto fin
        = std::to_chars(buf, buf + sizeof buf, magnitud, std::chars_format::scientific, 14).ptr;
    const char* c = buf;
    for (; c != fin && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9')
            r.d[static_cast<std::size_t>(r.n++)] = static_cast<char>(*c - '0');
    int e = 0;
    std::from_chars(c + 1 + (c[1] == '+' ? 1 : 0), fin, e);
    r.e = magnitud == 0 ? 0 : e;
    return r;
}

} // namespace

void anadir_formateado(std::string& destino, double valor, std::string_view patron) {
    const Patron p = leer_patron(patron);
    destino += p.prefijo;
    if (!std::isfinite(valor)) {
        destino += std::isnan(valor) ? "NaN" : (valor < 0 ? "-Inf" : "Inf");
        return;
    }

    // The value as its 15-significant-digit decimal text: digits d[0..n), d[0] at 10^e.
    Digitos g = quince_digitos(std::fabs(valor));

    // Keep the digits down to 10^-decimales, rounding halves away from zero.
    const int conservar = g.e + 1 + p.decimales;
    if (conservar < 0) {
        g.n = 0;
    } else if (conservar < g.n) {
        const bool sube = g.d[static_cast<std::size_t>(conservar)] >= 5;
        g.n = conservar;
        if (sube) {
            int k = conservar - 1;
            for (; k >= 0; --k) {
                if (++g.d[static_cast<std::size_t>(k)] < 10)
                    break;
                g.d[static_cast<std::size_t>(k)] = 0;
            }
            if (k < 0) { // every digit held carried over: the value is 10^(e+1)
                g.d[0] = 1;
                g.n = std::max(g.n, 1);
                ++g.e;
            }
        }
    }

    // Digit at 10^pos, zero where not held.
    auto digito = [&](int pos) -> int {
        const int idx = g.e - pos;
        return (idx >= 0 && idx < g.n) ? g.d[static_cast<std::size_t>(idx)] : 0;
    };

    // The integer digits without leading zeros, padded to the pattern's minimum.
    int alto = g.e; // highest power written
    while (alto >= 0 && digito(alto) == 0)
        --alto;
    bool cero = alto < 0;
    const int cifras_enteras = alto < 0 ? 0 : alto + 1;
    const std::size_t signo = destino.size();
    for (int k = cifras_enteras; k < p.minimo_enteros; ++k)
        destino += '0';
    for (int pos = alto; pos >= 0; --pos)
        destino += static_cast<char>('0' + digito(pos));
    if (p.decimales > 0) {
        destino += ',';
        for (int pos = -1; pos >= -p.decimales; --pos) {
            const int dg = digito(pos);
            cero = cero && dg == 0;
            destino += static_cast<char>('0' + dg);
        }
    }
    if (valor < 0 && !cero)
        destino.insert(signo, 1, '-');
}

std::string formatear(double valor, std::string_view patron) {
    std::string r;
    anadir_formateado(r, valor, patron);
    return r;
}

} // namespace fluxen
