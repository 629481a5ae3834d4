// The report's format patterns on arbitrary doubles.
//
// The first eight bytes are a double (any bit pattern: subnormals, huge values, NaN, both
// zeros). Each report pattern must write it as its literal blanks, an optional "-", at least
// the pattern's zero-padded integer digits, a comma and exactly the pattern's decimals, and the
// digits must stand for the value rounded to those decimals. The remaining bytes are used as a
// pattern of their own, which only has to be survived.

#include "core/formatos/formato.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using namespace fluxen;

namespace {

struct PatronInforme {
    const char* patron;
    std::size_t blancos; // literal blanks before the number
    std::size_t enteros; // integer digits always written
    std::size_t decimales;
};

constexpr PatronInforme kPatrones[] = {
    {"#.00000", 0, 0, 5},
    {"#.00", 0, 0, 2},
    {"#####.0000", 0, 0, 4},
    {"###.0000", 0, 0, 4},
    {"#000.00", 0, 3, 2},
    {"          #00000.0000", 10, 5, 4},
};

[[noreturn]] void fallo(const char* que, double d, const PatronInforme& p, const std::string& s) {
    std::fprintf(
        stderr, "fuzz_formato: %s: %.17g with \"%s\" gave \"%s\"\n", que, d, p.patron, s.c_str());
    std::abort();
}

bool es_digito(char c) {
    return c >= '0' && c <= '9';
}

void comprobar(double d, const PatronInforme& p) {
    const std::string s = formatear(d, p.patron);
    auto exigir = [&](bool condicion, const char* que) {
        if (!condicion)
            fallo(que, d, p, s);
    };
    exigir(s.size() > p.blancos && s.find_first_not_of(' ') == p.blancos, "literal blanks");
    if (!std::isfinite(d))
        return;

    std::size_t i = p.blancos;
    const bool negativo = s[i] == '-';
    if (negativo)
        ++i;
    const std::size_t ini_entero = i;
    while (i < s.size() && es_digito(s[i]))
        ++i;
    const std::string entero = s.substr(ini_entero, i - ini_entero);
    exigir(i < s.size() && s[i] == ',', "no decimal comma after the integer digits");
    const std::string decimales = s.substr(i + 1);
    exigir(decimales.size() == p.decimales, "wrong number of decimals");
    for (char c : decimales)
        exigir(es_digito(c), "a decimal that is not a digit");
    exigir(entero.size() >= p.enteros, "integer part shorter than the pattern");
    exigir(entero.size() <= p.enteros || entero.front() != '0', "leading zero beyond the pattern");

    const bool todo_cero = (entero + decimales).find_first_not_of('0') == std::string::npos;
    exigir(!negativo || (d < 0 && !todo_cero), "minus sign on a value that shows as zero");
    exigir(negativo || d >= 0 || todo_cero, "negative value without its sign");

    // The digits stand for |d| rounded to the decimals, from its 15-significant-digit text.
    // That text may lie above the largest double (1,79769313486232E+308), hence long double.
    const std::string numero = (entero.empty() ? "0" : entero) + "." + decimales;
    const long double escrito = std::strtold(numero.c_str(), nullptr);
    const long double tolerancia
        = 0.5L * std::pow(10.0L, -static_cast<long double>(p.decimales)) * 1.000001L
        + std::fabs(static_cast<long double>(d)) * 2e-14L;
    exigir(std::fabs(escrito - std::fabs(static_cast<long double>(d))) <= tolerancia,
        "digits far from the value");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    double d = 0;
    if (tamano > 0)
        std::memcpy(&d, datos, tamano < sizeof d ? tamano : sizeof d);
    for (const PatronInforme& p : kPatrones)
        comprobar(d, p);

    if (tamano > sizeof d) {
        const std::string_view patron(
            reinterpret_cast<const char*>(datos) + sizeof d, tamano - sizeof d);
        const std::string s = formatear(d, patron);
        if (s.size() > patron.size() + 400)
            std::abort(); // longer than any value's digits and the pattern's own text
    }
    return 0;
}
