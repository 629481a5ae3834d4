#include "core/formatos/numeros.h"

#include "core/formatos/codificacion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <system_error>

namespace fluxen {
namespace {

bool es_digito(char c) {
    return c >= '0' && c <= '9';
}

// Checks the grammar and, when it holds, gives the number in the form std::from_chars reads
// (decimal point, no "+" sign).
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
    if (i < n && t[i] == ',') {
        c += '.';
        ++i;
        while (i < n && es_digito(t[i])) {
            c += t[i++];
            ++digitos;
        }
    }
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
        if (exp_digitos == 0)
            return std::nullopt;
    }
    while (i < n && es_blanco(t[i]))
        ++i;
    if (i != n)
        return std::nullopt;
    return c;
}

// Whether a text in from_chars form that is out of the double range is too large (rather than
// too small): the decimal exponent of its first non-zero digit is at least 0.
bool fuera_por_arriba(std::string_view c) {
    const auto e = c.find('e');
    const std::string_view mantisa = c.substr(0, e);
    long exponente = 0;
    if (e != std::string_view::npos) {
        std::size_t i = e + 1;
        const bool negativo = i < c.size() && c[i] == '-';
        if (i < c.size() && (c[i] == '-' || c[i] == '+'))
            ++i;
        for (; i < c.size(); ++i)
            exponente = std::min(exponente * 10 + (c[i] - '0'), 100000000L);
        if (negativo)
            exponente = -exponente;
    }
    const auto punto = mantisa.find('.');
    const long enteros = static_cast<long>(punto == std::string_view::npos ? mantisa.size() : punto)
        - (!mantisa.empty() && mantisa[0] == '-' ? 1 : 0);
    long posicion = 0; // digits seen, from the first digit of the mantissa
    for (char ch : mantisa) {
        if (!es_digito(ch))
            continue;
        if (ch != '0')
            return exponente + enteros - 1 - posicion >= 0;
        ++posicion;
    }
    return false;
}

// The value of a text in from_chars form, correctly rounded; ±inf when too large and ±0 when
// too small for a double, as strtod gives them. The grammar has been checked, so only the
// range can fail.
double leer_c(std::string_view c) {
    double v = 0;
    const auto r = std::from_chars(c.data(), c.data() + c.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        const double magnitud = fuera_por_arriba(c) ? HUGE_VAL : 0.0;
        return !c.empty() && c[0] == '-' ? -magnitud : magnitud;
    }
    return v;
}

// Significant digits (no trailing zeros) and decimal exponent of the first digit of |v|,
// with the fewest digits from 15 up that read back as v.
void digitos_exactos(double v, std::string& digitos, int& exponente) {
    char buf[64];
    char* fin = buf;
    for (int precision = 15; precision <= 17; ++precision) {
        fin = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision - 1)
                  .ptr;
        if (precision == 17
            || leer_c(std::string_view(buf, static_cast<std::size_t>(fin - buf))) == v)
            break;
    }
    const std::string s(buf, fin);
    const auto e = s.find('e');
    digitos.clear();
    for (std::size_t k = 0; k < e; ++k)
        if (es_digito(s[k]))
            digitos += s[k];
    while (digitos.size() > 1 && digitos.back() == '0')
        digitos.pop_back();
    exponente = std::stoi(s.substr(e + 1));
}

} // namespace

std::string con_coma_decimal(std::string_view texto) {
    std::string r(texto);
    for (char& c : r)
        if (c == '.')
            c = ',';
    return r;
}

std::optional<double> a_double(std::string_view texto) {
    const auto c = normalizar(texto);
    if (!c)
        return std::nullopt;
    const double v = leer_c(*c);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<std::int16_t> redondear_entero16(double valor) {
    if (!std::isfinite(valor))
        return std::nullopt;
    const double r = std::nearbyint(valor); // default rounding mode: halves to even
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

double redondear_cifras(double valor, int cifras) {
    if (!std::isfinite(valor) || valor == 0)
        return valor;
    const auto n = static_cast<std::size_t>(std::clamp(cifras, 1, 17));
    // The exact decimal value, "-d.ddd…e±xx": a double has at most 767 significant digits.
    char exacto[800];
    const auto escrito = std::to_chars(
        std::begin(exacto), std::end(exacto), valor, std::chars_format::scientific, 766);
    std::string_view t(exacto, static_cast<std::size_t>(escrito.ptr - exacto));
    std::string redondeado;
    if (t.front() == '-') {
        redondeado += '-';
        t.remove_prefix(1);
    }
    const auto e = t.find('e');
    std::string digitos = std::string(t.substr(0, 1)) + std::string(t.substr(2, e - 2));
    std::string_view texto_exponente = t.substr(e + 1);
    if (texto_exponente.front() == '+')
        texto_exponente.remove_prefix(1);
    int exponente = 0;
    std::from_chars(
        texto_exponente.data(), texto_exponente.data() + texto_exponente.size(), exponente);
    // Halves away from zero: the first digit dropped decides.
    const bool arriba = digitos[n] >= '5';
    digitos.resize(n);
    if (arriba) {
        std::size_t i = n;
        while (i > 0 && digitos[i - 1] == '9')
            digitos[--i] = '0';
        if (i == 0) {
            digitos.insert(digitos.begin(), '1');
            digitos.pop_back();
            ++exponente;
        } else {
            ++digitos[i - 1];
        }
    }
    // The digits as a whole number, scaled by the power of ten of its last one.
    redondeado += digitos + 'e' + std::to_string(exponente - static_cast<int>(n) + 1);
    double leido = valor;
    std::from_chars(redondeado.data(), redondeado.data() + redondeado.size(), leido);
    return leido;
}

std::string forma_general(double valor) {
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
    if (e >= -4 && e < 15) {
        if (e >= 0) {
            for (int k = 0; k <= e; ++k)
                r += k < n ? digitos[static_cast<std::size_t>(k)] : '0';
            if (n > e + 1) {
                r += ',';
                r.append(digitos, static_cast<std::size_t>(e + 1));
            }
        } else {
            r += "0,";
            r.append(static_cast<std::size_t>(-e - 1), '0');
            r += digitos;
        }
        return r;
    }
    r += digitos[0];
    if (n > 1) {
        r += ',';
        r.append(digitos, 1);
    }
    const int a = e < 0 ? -e : e;
    return r + "E" + (e < 0 ? "-" : "+") + (a < 10 ? "0" : "") + std::to_string(a);
}

} // namespace fluxen
