#include "core/modelo/formato.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace fluxen {
namespace {

struct Patron {
    std::string prefijo; // literal text before the first digit place
    int minimo_enteros = 0; // "0" places before the decimal point
    int decimales = 0;
};

Patron leer_patron(std::string_view p) {
    Patron r;
    std::size_t i = 0;
    while (i < p.size() && p[i] != '#' && p[i] != '0' && p[i] != '.')
        r.prefijo += p[i++];
    for (; i < p.size() && p[i] != '.'; ++i)
        if (p[i] == '0')
            ++r.minimo_enteros;
    if (i < p.size())
        for (++i; i < p.size(); ++i)
            if (p[i] == '0' || p[i] == '#')
                ++r.decimales;
    return r;
}

} // namespace

std::string formatear(double valor, std::string_view patron) {
    const Patron p = leer_patron(patron);
    if (!std::isfinite(valor))
        return p.prefijo + (std::isnan(valor) ? "NaN" : (valor < 0 ? "-Inf" : "Inf"));

    // The value as its 15-significant-digit decimal text: digits d[0..14], d[0] at 10^e.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(valor));
    std::vector<int> d;
    const char* c = buf;
    for (; *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9')
            d.push_back(*c - '0');
    int e = std::atoi(c + 1);
    if (valor == 0)
        e = 0;

    // Keep the digits down to 10^-decimales, rounding halves away from zero.
    const int conservar = e + 1 + p.decimales;
    if (conservar < 0) {
        d.clear();
    } else if (conservar < static_cast<int>(d.size())) {
        const bool sube = d[static_cast<std::size_t>(conservar)] >= 5;
        d.resize(static_cast<std::size_t>(conservar));
        if (sube) {
            int k = conservar - 1;
            for (; k >= 0; --k) {
                if (++d[static_cast<std::size_t>(k)] < 10)
                    break;
                d[static_cast<std::size_t>(k)] = 0;
            }
            if (k < 0) {
                d.insert(d.begin(), 1);
                ++e;
            }
        }
    }

    // Digit at 10^pos, zero where not held.
    auto digito = [&](int pos) {
        const int idx = e - pos;
        return (idx >= 0 && idx < static_cast<int>(d.size())) ? d[static_cast<std::size_t>(idx)]
                                                              : 0;
    };
    std::string entero;
    for (int pos = e; pos >= 0; --pos)
        entero += static_cast<char>('0' + digito(pos));
    const auto primero = entero.find_first_not_of('0');
    entero = primero == std::string::npos ? std::string() : entero.substr(primero);
    if (static_cast<int>(entero.size()) < p.minimo_enteros)
        entero.insert(0, static_cast<std::size_t>(p.minimo_enteros) - entero.size(), '0');
    std::string fraccion;
    bool cero = entero.find_first_not_of('0') == std::string::npos;
    for (int pos = -1; pos >= -p.decimales; --pos) {
        const int dg = digito(pos);
        cero = cero && dg == 0;
        fraccion += static_cast<char>('0' + dg);
    }

    std::string r = p.prefijo;
    if (valor < 0 && !cero)
        r += '-';
    r += entero;
    if (p.decimales > 0)
        r += "," + fraccion;
    return r;
}

} // namespace fluxen
