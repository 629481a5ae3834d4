#include "core/formatos/csv.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>

namespace fluxen {
namespace {

// The characters a CSV writer puts together before it writes them.
constexpr std::size_t kTextoCsv = 1 << 16;

std::string numero(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The same digits with the dialect's decimal mark.
std::string numero(double v, DialectoCsv dialecto) {
    std::string texto = numero(v);
    if (dialecto == DialectoCsv::PuntoYComa)
        std::replace(texto.begin(), texto.end(), '.', ',');
    return texto;
}

constexpr const char* kCabeceraPasos[] = {"step", "t_start", "t_end", "pumped", "depleted",
    "depleted_cumulative", "ratio", "depletion_rate"};
constexpr const char* kCabeceraBandas[]
    = {"depleted_cumulative_p05", "depleted_cumulative_p50", "depleted_cumulative_p95", "ratio_p05",
        "ratio_p50", "ratio_p95", "depletion_rate_p05", "depletion_rate_p50", "depletion_rate_p95"};

// A text field of RFC 4180: between quotes, its quotes doubled, when it holds a comma, a quote
// or a line break.
std::string campo(const std::string& texto) {
    if (texto.find_first_of(",\"\r\n") == std::string::npos)
        return texto;
    std::string r = "\"";
    for (const char c : texto) {
        if (c == '"')
            r += '"';
        r += c;
    }
    return r + '"';
}

} // namespace

void escribir_csv(std::ostream& salida, const std::vector<Paso>& pasos) {
    escribir_csv(salida, pasos, nullptr, DialectoCsv::Coma);
}

void escribir_csv(std::ostream& salida, const std::vector<Paso>& pasos,
    const ResultadoBandas* bandas, DialectoCsv dialecto) {
    const char separador = dialecto == DialectoCsv::PuntoYComa ? ';' : ',';
    bool primera = true;
    const auto columna = [&](const char* nombre) {
        if (!primera)
            salida << separador;
        salida << nombre;
        primera = false;
    };
    for (const char* nombre : kCabeceraPasos)
        columna(nombre);
    if (bandas)
        for (const char* nombre : kCabeceraBandas)
            columna(nombre);
    salida << "\r\n";
    std::size_t i = 0;
    for (const Paso& p : pasos) {
        salida << i + 1;
        for (const double v : {p.inicio, p.fin, p.bombeado, sin_negativo(p.detraido),
                 sin_negativo(p.acumulado), sin_negativo(p.relacion), p.caudal_detraido})
            salida << separador << numero(v, dialecto);
        if (bandas) {
            if (i < bandas->pasos.size()) {
                const PasoBandas& b = bandas->pasos[i];
                for (const Banda& banda : {b.acumulado, b.relacion})
                    for (const double v : {banda.p05, banda.p50, banda.p95})
                        salida << separador << numero(sin_negativo(v), dialecto);
                for (const double v : {b.caudal.p05, b.caudal.p50, b.caudal.p95})
                    salida << separador << numero(v, dialecto);
            } else {
                for (std::size_t k = 0; k < std::size(kCabeceraBandas); ++k)
                    salida << separador;
            }
        }
        salida << "\r\n";
        ++i;
    }
}

void escribir_csv_bandas(std::ostream& salida, const ResultadoBandas& bandas) {
    salida << "step,t_end,depleted_cumulative_p05,depleted_cumulative_p50,"
              "depleted_cumulative_p95,ratio_p05,ratio_p50,ratio_p95,depletion_rate_p05,"
              "depletion_rate_p50,depletion_rate_p95\r\n";
    int i = 0;
    for (const PasoBandas& p : bandas.pasos) {
        salida << ++i << ',' << numero(p.fin);
        for (const Banda& b : {p.acumulado, p.relacion})
            salida << ',' << numero(sin_negativo(b.p05)) << ',' << numero(sin_negativo(b.p50))
                   << ',' << numero(sin_negativo(b.p95));
        const Banda& b = p.caudal;
        salida << ',' << numero(b.p05) << ',' << numero(b.p50) << ',' << numero(b.p95);
        salida << "\r\n";
    }
}

void escribir_csv_descensos(std::ostream& salida, const ResultadoDescensos& descensos) {
    salida << "point,x,y,step,t_end,drawdown\r\n";
    for (std::size_t k = 0; k < descensos.puntos.size() && k < descensos.valores.size(); ++k) {
        const std::string punto = std::to_string(k + 1) + ',' + numero(descensos.puntos[k].x) + ','
            + numero(descensos.puntos[k].y) + ',';
        const std::vector<double>& valores = descensos.valores[k];
        for (std::size_t i = 0; i < valores.size() && i < descensos.fines.size(); ++i)
            salida << punto << i + 1 << ',' << numero(descensos.fines[i]) << ','
                   << numero(valores[i]) << "\r\n";
    }
}

void escribir_csv_cuenca(
    std::ostream& salida, const Cuenca& cuenca, const ResultadoCuenca& resultado) {
    salida << "reach,stream,step,t_start,t_end,depletion_rate,depleted,depleted_cumulative\r\n";
    // Every reach repeats the same steps: their number and times are written once, and each
    // reach's lines are put together in one text (a basin may have hundreds of thousands).
    std::vector<std::string> columnas_paso;
    std::string lineas;
    const auto anadir_numero = [&](double v) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        lineas.append(buf, r.ptr);
    };
    for (std::size_t t = 0; t < resultado.tramos.size(); ++t) {
        const auto& pasos = resultado.tramos[t];
        if (pasos.empty())
            continue;
        for (std::size_t i = columnas_paso.size(); i < pasos.size(); ++i) {
            const int paso = static_cast<int>(i);
            // The step's number as the stream itself writes it (its locale).
            std::ostringstream numero_paso;
            numero_paso.imbue(salida.getloc());
            numero_paso.flags(salida.flags());
            numero_paso << paso + 1;
            columnas_paso.push_back(numero_paso.str() + ',' + numero(resultado.inicio(paso)) + ','
                + numero(resultado.fin_paso(paso)) + ',');
        }
        const std::string nombre
            = campo(cuenca.tramos[t].nombre) + ',' + campo(cuenca.tramos[t].rio) + ',';
        lineas.clear();
        for (std::size_t i = 0; i < pasos.size(); ++i) {
            lineas += nombre;
            lineas += columnas_paso[i];
            anadir_numero(pasos[i].caudal);
            lineas += ',';
            anadir_numero(sin_negativo(pasos[i].detraido));
            lineas += ',';
            anadir_numero(sin_negativo(pasos[i].acumulado));
            lineas += "\r\n";
        }
        salida.write(lineas.data(), static_cast<std::streamsize>(lineas.size()));
    }
}

void escribir_csv_fracciones(
    std::ostream& salida, const Cuenca& cuenca, const ResultadoCuenca& resultado) {
    salida << "well,reach,distance,fraction\r\n";
    // The lines put together in texts of a few hundred, each written at once.
    std::string lineas;
    const auto anadir_numero = [&](double v) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        lineas.append(buf, r.ptr);
    };
    for (std::size_t i = 0; i < resultado.fracciones.size(); ++i) {
        const FraccionPozo& f = resultado.fracciones[i];
        lineas += campo(cuenca.pozos[f.pozo].nombre);
        lineas += ',';
        lineas += campo(cuenca.tramos[f.tramo].nombre);
        lineas += ',';
        anadir_numero(f.distancia);
        lineas += ',';
        anadir_numero(f.fraccion);
        lineas += "\r\n";
        if (lineas.size() >= kTextoCsv || i + 1 == resultado.fracciones.size()) {
            salida.write(lineas.data(), static_cast<std::streamsize>(lineas.size()));
            lineas.clear();
        }
    }
}

} // namespace fluxen
