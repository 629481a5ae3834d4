// Number entry and the general number form on arbitrary input.
//
// The whole input is a typed text: the numeric check and the conversion must agree on it, and
// a number read from it must come back unchanged through the general form (a project saves
// rates and end instants that way and reads them with the number-entry rule). The first eight
// bytes are also taken as a double, so that every bit pattern, subnormals and the extremes
// included, goes through the general form and back.

#include "core/formatos/numeros.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using namespace fluxen;

namespace {

[[noreturn]] void fallo(const char* que, std::string_view texto) {
    std::fprintf(
        stderr, "fuzz_numeros: %s: \"%.*s\"\n", que, static_cast<int>(texto.size()), texto.data());
    std::abort();
}

void comprobar(bool condicion, const char* que, std::string_view texto) {
    if (!condicion)
        fallo(que, texto);
}

bool mismo_double(double a, double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

// A finite double written in the general form reads back as itself and keeps the form's rules.
void forma_general_ida_y_vuelta(double d) {
    const std::string s = forma_general(d);
    comprobar(!s.empty() && s.front() != ' ' && s.back() != ' ', "blank around the form", s);
    comprobar(s.find('.') == std::string::npos, "decimal point in the form", s);
    comprobar(s.find(',') == s.rfind(','), "more than one comma in the form", s);
    const auto v = a_double(s);
    comprobar(v.has_value(), "the form does not convert", s);
    // Zero is written "0" whatever its sign.
    comprobar(d == 0 ? *v == 0 : mismo_double(*v, d), "the form reads back as another value", s);
    if (std::fabs(d) < 1e15 && d == std::trunc(d))
        comprobar(s.find(',') == std::string::npos, "a whole value with decimals", s);
    std::size_t significativas = 0;
    bool empezado = false;
    for (std::size_t i = 0; i < s.size() && s[i] != 'E'; ++i) {
        if (s[i] < '0' || s[i] > '9')
            continue;
        empezado = empezado || s[i] != '0';
        significativas += empezado ? 1 : 0;
    }
    comprobar(significativas <= 17, "more than 17 significant digits", s);
}

// Rounding to a 16-bit count: nearest integer, halves to even, nothing out of range.
void redondeo_entero16(double d) {
    const auto r = redondear_entero16(d);
    const double redondeado = std::nearbyint(d);
    const bool cabe = std::isfinite(d) && redondeado >= -32768 && redondeado <= 32767;
    comprobar(r.has_value() == cabe, "a count in range refused or one out of range kept",
        std::isfinite(d) ? forma_general(d) : "not finite");
    if (!r)
        return;
    const double diferencia = std::fabs(static_cast<double>(*r) - d);
    comprobar(diferencia <= 0.5, "count not rounded to the nearest", forma_general(d));
    if (diferencia == 0.5)
        comprobar(*r % 2 == 0, "a half not rounded to the even count", forma_general(d));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const std::string_view texto(reinterpret_cast<const char*>(datos), tamano);

    const std::string con_coma = con_coma_decimal(texto);
    comprobar(con_coma.size() == texto.size(), "the decimal comma changed the length", texto);
    for (std::size_t i = 0; i < texto.size(); ++i)
        comprobar(con_coma[i] == (texto[i] == '.' ? ',' : texto[i]), "decimal comma", texto);

    const auto valor = a_double(texto);
    const auto entero = a_entero16(texto);
    if (valor) {
        comprobar(std::isfinite(*valor), "a numeric text gave a value that is not finite", texto);
        forma_general_ida_y_vuelta(*valor);
        const auto esperado = redondear_entero16(*valor);
        comprobar(entero == esperado, "the count differs from the rounded value", texto);
    } else {
        comprobar(!entero.has_value(), "a count from a text that is not numeric", texto);
    }

    double d = 0;
    if (tamano > 0)
        std::memcpy(&d, datos, tamano < sizeof d ? tamano : sizeof d);
    redondeo_entero16(d);
    if (std::isfinite(d))
        forma_general_ida_y_vuelta(d);
    return 0;
}
