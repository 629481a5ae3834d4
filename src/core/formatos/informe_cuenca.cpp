/*
 * Builds the basin report as a single UTF-8 string with LF line ends: the input sources and their
 * counts, the aquifer, model and method settings, then depletion tables per stream and for the top
 * reaches at the last step and at the step with the highest total rate, and finally the wells'
 * balance and the wells with no reach. Numbers come from snprintf with '.' then replaced by ','.
 * Text columns are padded by code points with columna, number columns by bytes with derecha.
 * tablas_paso appends to the caller's string; a reach whose result vector is empty has no results
 * and is left out of every sum and table.
 */
#include "core/formatos/informe_cuenca.h"

#include "core/formatos/textos_informe.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <vector>

namespace fluxen {

using namespace textos;

namespace {

// At most this many reaches are listed in each step's ranking of losses.
constexpr std::size_t kTramosListados = 20;

// A number with `decimales` decimals and the decimal comma.
std::string fijo(double v, int decimales) {
    char b[64];
    // For example 1234.5 with two decimals gives "1234.50", then "1234,50".
    std::snprintf(b, sizeof b, "%.*f", decimales, v);
    std::string t = b;
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

// General form with the decimal comma (method parameters).
std::string general(double v) {
    char b[64];
    // Ten significant digits with trailing zeros dropped, switching to exponent form for very
    // large or small values: 2.5 gives "2,5", 0.00001 gives "1e-05".
    std::snprintf(b, sizeof b, "%.10g", v);
    std::string t = b;
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

// Left-aligned in `ancho` characters (code points), cut with "…" when longer.
std::string columna(const std::string& t, std::size_t ancho) {
    // Counts code points as the bytes that are not UTF-8 continuation bytes (top bits 10). corte
    // keeps the byte offset of the point at position ancho-1, so a cut text keeps ancho-1 points
    // plus the ellipsis: with ancho 5, "Guadalquivir" becomes "Guad…".
    std::size_t puntos = 0;
    std::size_t corte = t.size();
    for (std::size_t i = 0; i < t.size(); ++i)
        if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) {
            if (puntos == ancho - 1 && corte == t.size())
                corte = i;
            ++puntos;
        }
    if (puntos > ancho)
        return t.substr(0, corte) + "…";
    return t + std::string(ancho - puntos, ' ');
}

std::string derecha(const std::string& t, std::size_t ancho) {
    // Pads by bytes, which matches characters for digits and commas; a longer text is returned
    // whole.
    return t.size() >= ancho ? t : std::string(ancho - t.size(), ' ') + t;
}

const char* texto_reparto(Reparto r) {
    switch (r) {
    case Reparto::Web2:
        return kRepartoWeb2;
    case Reparto::Web1:
        return kRepartoWeb1;
    case Reparto::Inverso2:
        return kRepartoInverso2;
    case Reparto::Inverso1:
        return kRepartoInverso1;
    }
    // A value outside the listed enumerators gives an empty text.
    return "";
}

const char* texto_proximidad(Proximidad p) {
    switch (p) {
    case Proximidad::AdyacenteExpansivo:
        return kProximidadAdyacenteExpansivo;
    case Proximidad::Expansivo:
        return kProximidadExpansivo;
    case Proximidad::Adyacente:
        return kProximidadAdyacente;
    case Proximidad::Radio:
        return kProximidadRadio;
    case Proximidad::Todo:
        return kProximidadTodo;
    }
    return "";
}

// The tables of one step (from 0): per stream, then the reaches that lose most.
void tablas_paso(std::string& t, const Cuenca& c, const ResultadoCuenca& r, int paso) {
    // std::map keeps the streams sorted by name, so the per-stream rows come out in that order;
    // reaches with an empty stream name are summed together under kCuencaSinRio.
    std::map<std::string, std::pair<double, double>> por_rio;
    std::vector<std::size_t> tramos;
    double caudal_total = 0;
    double volumen_total = 0;
    // Every non-empty result vector must hold more than paso entries.
    for (std::size_t i = 0; i < r.tramos.size(); ++i) {
        if (r.tramos[i].empty())
            continue;
        const PasoTramo& p = r.tramos[i][static_cast<std::size_t>(paso)];
        auto& suma = por_rio[c.tramos[i].rio];
        suma.first += p.caudal;
        suma.second += p.acumulado;
        caudal_total += p.caudal;
        volumen_total += p.acumulado;
        tramos.push_back(i);
    }
    t += std::string(kCuencaCabeceraRios) + "\n" + kCuencaCabeceraRios2 + "\n" + kCuencaRayaTabla
        + "\n";
    for (const auto& [rio, suma] : por_rio)
        t += "  " + columna(rio.empty() ? kCuencaSinRio : rio, 36)
            + derecha(fijo(suma.first, 3), 17) + derecha(fijo(suma.second, 2), 19) + "\n";
    t += std::string(kCuencaRayaTabla) + "\n";
    t += "  " + columna(kCuencaTotal, 36) + derecha(fijo(caudal_total, 3), 17)
        + derecha(fijo(volumen_total, 2), 19) + "\n\n";

    const auto caudal
        = [&](std::size_t i) { return r.tramos[i][static_cast<std::size_t>(paso)].caudal; };
    // Orders by rate at this step, highest first; the stable sort keeps reaches with equal rates
    // in their original order.
    std::stable_sort(tramos.begin(), tramos.end(),
        [&](std::size_t a, std::size_t b) { return caudal(a) > caudal(b); });
    if (tramos.size() > kTramosListados)
        tramos.resize(kTramosListados);
    t += kCuencaTramosPrimeros + std::to_string(kTramosListados) + kCuencaTramosPrimerosFin + "\n";
    t += std::string(kCuencaCabeceraTramos) + "\n" + kCuencaCabeceraTramos2 + "\n"
        + kCuencaRayaTabla + "\n";
    for (std::size_t i : tramos) {
        const PasoTramo& p = r.tramos[i][static_cast<std::size_t>(paso)];
        t += "  " + columna(c.tramos[i].nombre, 21) + " "
            + columna(c.tramos[i].rio.empty() ? kCuencaSinRio : c.tramos[i].rio, 18)
            + derecha(fijo(p.caudal, 3), 17) + derecha(fijo(p.acumulado, 2), 19) + "\n";
    }
    t += "\n";
}

} // namespace

std::string texto_informe_cuenca(
    const Cuenca& c, const ResultadoCuenca& r, const FuentesCuenca& f) {
    std::string t;
    t += std::string(kCuencaTitulo) + "\n" + kCuencaRaya + "\n";
    t += kCuencaProyecto + f.proyecto + "\n";
    // Distinct stream names are counted after sort and unique; an empty name counts as one stream.
    std::vector<std::string> rios;
    for (const Tramo& tramo : c.tramos)
        rios.push_back(tramo.rio);
    std::sort(rios.begin(), rios.end());
    rios.erase(std::unique(rios.begin(), rios.end()), rios.end());
    t += kCuencaRed + f.rios + kCuencaCapa + f.capa + ": " + std::to_string(c.tramos.size())
        + kCuencaTramosRios + std::to_string(rios.size()) + kCuencaRios + "\n";
    t += kCuencaSistema + f.sistema + "\n";
    t += kCuencaPozos + f.pozos + ": " + std::to_string(c.pozos.size()) + kCuencaNumPozos + "\n";
    t += kCuencaBombeos + f.bombeos + "\n\n";
    t += kCuencaTransmisividad + general(c.acuifero.transmisividad) + "\n";
    t += kCuencaCoeficiente + general(c.acuifero.coeficiente) + "\n";
    t += kCuencaTiempo + general(c.tiempo_estudio) + kCuencaPasos + std::to_string(c.num_tiempos)
        + kCuencaPasosDe + general(r.paso) + kCuencaDias + "\n";
    // For Hunt, the global λ is printed only when positive and the field line only when a field is
    // named.
    if (c.solucion == Solucion::Hunt) {
        t += std::string(kCuencaModeloHunt) + "\n";
        if (c.conductancia > 0)
            t += kCuencaLambdaGlobal + general(c.conductancia) + "\n";
        if (!f.campo_conductancia.empty())
            t += kCuencaLambdaCampo + f.campo_conductancia + "\n";
    } else {
        t += std::string(kCuencaModeloGlover) + "\n";
    }
    t += std::string(kCuencaMetodo) + "\n";
    t += kCuencaReparto + std::string(texto_reparto(c.metodo.reparto)) + "\n";
    t += kCuencaProximidad + std::string(texto_proximidad(c.metodo.proximidad)) + "\n";
    if (c.metodo.proximidad == Proximidad::Radio)
        t += kCuencaRadio + general(c.metodo.radio) + "\n";
    if (c.metodo.proximidad == Proximidad::Expansivo
        || c.metodo.proximidad == Proximidad::AdyacenteExpansivo)
        t += kCuencaUmbral + general(c.metodo.umbral) + "\n";
    t += kCuencaFraccionMinima + general(c.metodo.fraccion_minima) + "\n\n";

    // With no steps there are no depletion tables, only the balance and the list of wells with no
    // reach.
    if (r.pasos > 0) {
        const int ultimo = r.pasos - 1;
        t += kCuencaAlFinal + general(r.fin_paso(ultimo)) + kCuencaCierreT + "\n";
        tablas_paso(t, c, r, ultimo);
        int peor = 0;
        // Starting at -1, the first step with a total of at least -1 replaces it; the strict
        // comparison keeps the earliest step on ties, and when the last step is the worst, its
        // tables appear twice.
        double mayor = -1;
        for (int k = 0; k < r.pasos; ++k) {
            double suma = 0;
            for (const auto& pasos : r.tramos)
                if (!pasos.empty())
                    suma += pasos[static_cast<std::size_t>(k)].caudal;
            if (suma > mayor) {
                mayor = suma;
                peor = k;
            }
        }
        // Steps are shown one-based, so internal step 0 prints as 1.
        t += kCuencaPeorPaso + std::to_string(peor + 1) + kCuencaPeorPasoT
            + general(r.fin_paso(peor)) + kCuencaCierreT + "\n";
        tablas_paso(t, c, r, peor);
    }
    double bombeado = 0;
    double detraido = 0;
    for (const BalancePozo& b : r.pozos) {
        bombeado += b.bombeado;
        detraido += b.detraido;
    }
    t += std::string(kCuencaBalance) + "\n";
    t += kCuencaBombeado + fijo(bombeado, 2) + "\n";
    t += kCuencaDetraido + fijo(detraido, 2) + "\n\n";
    t += kCuencaSinTramo;
    // The none text is written when no well lacks a reach; otherwise names are joined by ", ",
    // each sin_tramo entry being an index into c.pozos.
    if (r.sin_tramo.empty())
        t += kCuencaNinguno;
    for (std::size_t k = 0; k < r.sin_tramo.size(); ++k)
        t += (k ? ", " : "") + c.pozos[r.sin_tramo[k]].nombre;
    t += "\n";
    return t;
}

} // namespace fluxen
