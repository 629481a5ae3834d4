/*
 * Reads and writes numbers in the Spanish convention, with a decimal comma. normalizar checks the
 * typed grammar and rewrites it as C-locale text, which strtod_l reads under a C locale, so the
 * process locale does not change the result; a_double, a_entero16 and es_numerico build on that.
 * forma_general prints the fewest digits that read back exactly, with a comma, in fixed form or
 * with an E exponent.
 */
#include "model/numeros.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace fluxen {
namespace {

bool es_blanco(char c) {
    return c == ' ' || c == '\t';
}
bool es_digito(char c) {
    return c >= '0' && c <= '9';
}

// Checks the grammar and, when it holds, gives the number as C-locale text for strtod.
std::optional<std::string> normalizar(std::string_view t) {
    std::size_t i = 0;
    const std::size_t n = t.size();
    while (i < n && es_blanco(t[i]))
        ++i;
    std::string c;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-')
            c += '-';
        ++i;
    }
    std::size_t digitos = 0;
    while (i < n && es_digito(t[i])) {
        c += t[i++];
        ++digitos;
    }
    // Only a comma separates decimals: "3.5" stops at the dot and is refused below. Digits after
    // the comma count too, so ",5" reads as 0.5.
    if (i < n && t[i] == ',') {
        c += '.';
        ++i;
        while (i < n && es_digito(t[i])) {
            c += t[i++];
            ++digitos;
        }
    }
    // Refuses "", "-" and "," since none of them has a digit.
    if (digitos == 0)
        return std::nullopt;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        c += 'e';
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-'))
            c += t[i++];
        std::size_t exp_digitos = 0;
        while (i < n && es_digito(t[i])) {
            c += t[i++];
            ++exp_digitos;
        }
        // An exponent needs digits: "1e" and "1e+" are refused.
        if (exp_digitos == 0)
            return std::nullopt;
    }
    while (i < n && es_blanco(t[i]))
        ++i;
    if (i != n)
        return std::nullopt;
    return c;
}

locale_t locale_c() {
    // Created on first use and kept for the rest of the process.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

double leer_c(const std::string& c) {
    return strtod_l(c.c_str(), nullptr, locale_c());
}

// Significant digits (no trailing zeros) and decimal exponent of the first digit of |v|,
// with the fewest digits from 15 up that read back as v.
void digitos_exactos(double v, std::string& digitos, int& exponente) {
    char buf[64];
    // 17 significant digits always read back as the same double, so the loop ends with a usable
    // text. Example: 0.1 reads back at 15 digits as 1.00000000000000e-01, which gives digits "1"
    // and exponente −1.
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
        if (precision == 17 || leer_c(buf) == v)
            break;
    }
    const std::string s(buf);
    const auto e = s.find('e');
    digitos.clear();
    for (std::size_t k = 0; k < e; ++k)
        if (es_digito(s[k]))
            digitos += s[k];
    while (digitos.size() > 1 && digitos.back() == '0')
        digitos.pop_back();
    exponente = std::atoi(s.c_str() + e + 1);
}

} // namespace

std::string con_coma_decimal(std::string_view texto) {
    std::string r(texto);
    for (char& c : r)
        if (c == '.')
            c = ',';
    return r;
}

bool es_numerico(std::string_view texto) {
    return a_double(texto).has_value();
}

std::optional<double> a_double(std::string_view texto) {
    const auto c = normalizar(texto);
    if (!c)
        return std::nullopt;
    const double v = leer_c(*c);
    // An overflowing text such as "1e400" reads as infinity and is refused.
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<std::int16_t> redondear_entero16(double valor) {
    if (!std::isfinite(valor))
        return std::nullopt;
    const double r = std::nearbyint(valor); // default rounding mode: halves to even
    // Example: 2.5 gives 2, 3.5 gives 4, and 32767.5 rounds to 32768 and is refused.
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<std::int16_t>(r);
}

std::optional<std::int16_t> a_entero16(std::string_view texto) {
    const auto v = a_double(texto);
    if (!v)
        return std::nullopt;
    return redondear_entero16(*v);
}

std::string forma_general(double valor) {
    // Zero, including −0, prints as "0".
    if (valor == 0 || !std::isfinite(valor)) {
        if (std::isnan(valor))
            return "NaN";
        if (std::isinf(valor))
            return valor < 0 ? "-Inf" : "Inf";
        return "0";
    }
    std::string digitos;
    int e = 0;
    digitos_exactos(std::fabs(valor), digitos, e);
    std::string r = valor < 0 ? "-" : "";
    const int n = static_cast<int>(digitos.size());
    // Exponents −4..14 print in fixed form: 1234.5 (digits "12345", e = 3) gives "1234,5", 1.2e5
    // gives "120000" and 0.00012 gives "0,00012". Others, such as 1.5e-5, give "1,5E-05".
    if (e >= -4 && e < 15) {
        if (e >= 0) {
            for (int k = 0; k <= e; ++k)
                r += k < n ? digitos[static_cast<std::size_t>(k)] : '0';
            if (n > e + 1)
                r += "," + digitos.substr(static_cast<std::size_t>(e + 1));
        } else {
            r += "0,";
            r.append(static_cast<std::size_t>(-e - 1), '0');
            r += digitos;
        }
        return r;
    }
    r += digitos[0];
    if (n > 1)
        r += "," + digitos.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    return r + exp;
}

} // namespace fluxen
