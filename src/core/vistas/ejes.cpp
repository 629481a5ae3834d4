#include "core/vistas/ejes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fluxen {
namespace {

// At most this many steps between ticks over the data.
constexpr double kMaxIntervalos = 6;
// A tick within this share of a step above the largest value ends a data-ended axis.
constexpr double kCercania = 0.25;
// From a tick this large, or a step with more decimals than these, labels take the short form.
constexpr double kGrandeCorta = 1e6;
constexpr int kMaxDecimales = 3;
// Never more ticks than this, whatever rounding does at the ends of the double range.
constexpr int kMaxMarcas = 64;
// An axis is drawn in the data's units while its span lies between these and its ends within
// kMaxLejania spans of 0; otherwise in steps from its start. Qt Charts takes coordinates that
// differ by less than 10⁻¹² as equal (qFuzzyCompare, qFuzzyIsNull): 10⁻⁶ keeps well clear.
constexpr double kMenorTramo = 1e-6;
constexpr double kMayorTramo = 1e15;
constexpr double kMaxLejania = 1e6;

// A step between ticks: mantisa × 10^exponente, mantisa 1, 2 or 5.
struct Paso {
    int mantisa = 0;
    int exponente = 0;
    double valor = 0;
};

double potencia_diez(int exponente) {
    return std::pow(10.0, exponente);
}

// The n-th multiple of the step, divided by an exact power of ten for negative exponents so that
// 3 × 0,2 comes out as 0,6 and not 0,6000000000000001.
double multiplo(double n, const Paso& paso) {
    if (paso.exponente < 0)
        return n * paso.mantisa / potencia_diez(-paso.exponente);
    return n * paso.mantisa * potencia_diez(paso.exponente);
}

// The smallest step of 1, 2 or 5 times a power of ten at or above `bruto`; a step of value 0
// when there is none that is a normal number.
Paso paso_redondo(double bruto) {
    if (!(std::isnormal(bruto) && bruto > 0))
        return {};
    const int e = static_cast<int>(std::floor(std::log10(bruto)));
    for (int k = e - 1; k <= e + 1; ++k)
        for (int m : {1, 2, 5}) {
            const Paso p {m, k, multiplo(1, {m, k, 0})};
            if (p.valor >= bruto)
                return std::isnormal(p.valor) ? p : Paso {};
        }
    return {};
}

std::string con_coma(std::string texto) {
    std::replace(texto.begin(), texto.end(), '.', ',');
    return texto;
}

std::string fija(double valor, int decimales) {
    char texto[400];
    std::snprintf(texto, sizeof texto, "%.*f", decimales, valor == 0 ? 0.0 : valor);
    return con_coma(texto);
}

std::string superindice(int exponente) {
    static const char* const kCifras[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string texto = exponente < 0 ? "⁻" : "";
    for (char c : std::to_string(std::abs(exponente)))
        texto += kCifras[c - '0'];
    return texto;
}

// The power of ten of the value's first digit.
int exponente_de(double valor) {
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.15e", valor);
    return std::atoi(std::strchr(texto, 'e') + 1);
}

// "2,5·10⁶", with `decimales` digits after the first, trailing zeros dropped.
std::string corta(double valor, int decimales) {
    if (valor == 0)
        return "0";
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.*e", std::clamp(decimales, 0, 15), valor);
    const char* e = std::strchr(texto, 'e');
    std::string mantisa(static_cast<const char*>(texto), e);
    if (mantisa.find('.') != std::string::npos) {
        mantisa.erase(mantisa.find_last_not_of('0') + 1);
        if (mantisa.back() == '.')
            mantisa.pop_back();
    }
    return con_coma(mantisa) + "·10" + superindice(std::atoi(e + 1));
}

// The drawing's units of an axis whose range is set: its own, or steps of `paso` (the range's
// span when there is no normal step) from its start.
void poner_dibujo(Eje& eje, double paso) {
    // Halves, so that a span across the whole double range does not overflow.
    const double medio_tramo = eje.maximo / 2 - eje.minimo / 2;
    const double medio_extremo = std::max(std::abs(eje.minimo), std::abs(eje.maximo)) / 2;
    if (medio_tramo >= kMenorTramo / 2 && medio_tramo <= kMayorTramo / 2
        && medio_extremo <= kMaxLejania * medio_tramo)
        return;
    eje.origen = eje.minimo;
    eje.escala = paso > 0 ? paso : eje.maximo - eje.minimo;
}

} // namespace

Eje eje_grafico(double minimo, double maximo, FinEje fin) {
    if (!(maximo > minimo)) {
        if (minimo > 0)
            minimo = 0;
        else if (maximo < 0)
            maximo = 0;
        else
            maximo = minimo + 1;
    }
    Eje eje;
    // Each end divided first, so that a span across the whole double range does not overflow.
    const Paso paso = paso_redondo(maximo / kMaxIntervalos - minimo / kMaxIntervalos);
    if (paso.valor == 0) {
        // Values too close together for a normal step: the two ends are the ticks.
        eje.minimo = minimo;
        eje.maximo = maximo;
        eje.marcas = {minimo, maximo};
        for (double m : eje.marcas)
            eje.etiquetas.push_back(corta(m, 1));
        poner_dibujo(eje, 0);
        return eje;
    }

    const double primera = std::floor(minimo / paso.valor);
    const double ultima = std::ceil(maximo / paso.valor);
    eje.minimo = multiplo(primera, paso);
    const double tope = multiplo(ultima, paso);
    if (!std::isfinite(tope))
        eje.maximo = maximo;
    else if (fin == FinEje::Dato && tope - maximo > kCercania * paso.valor)
        eje.maximo = maximo;
    else
        eje.maximo = tope;

    for (double n = primera; n <= ultima && eje.marcas.size() < kMaxMarcas; ++n) {
        const double marca = multiplo(n, paso);
        if (std::isfinite(marca) && marca <= eje.maximo)
            eje.marcas.push_back(marca);
    }

    double mayor = 0;
    for (double m : eje.marcas)
        mayor = std::max(mayor, std::abs(m));
    const int decimales = std::max(0, -paso.exponente);
    const bool forma_corta = mayor >= kGrandeCorta || decimales > kMaxDecimales;
    for (double m : eje.marcas)
        eje.etiquetas.push_back(
            forma_corta ? corta(m, exponente_de(m) - paso.exponente) : fija(m, decimales));
    poner_dibujo(eje, paso.valor);
    return eje;
}

} // namespace fluxen
