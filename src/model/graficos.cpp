/*
 * Turns the simulation record into chart data grids: the schedule chart (rate against time) and
 * the results chart. rejilla_bombeos_resultados reads the typed study time, keeps it rounded in
 * dias_estudio and hands it to rejilla_bombeos, which fills one row per day or, past
 * kMaxDiasGrafico, uses por_cambios' corner points instead. Every cell goes through poner_x and
 * poner_y, which drop writes outside the grid, so the fill loops may run past either end.
 */
#include "model/graficos.h"

#include "model/numeros.h"

#include <algorithm>
#include <cmath>

namespace fluxen {
namespace {

// Nearest whole number, halves to even; far beyond any grid, clamped to stay a number.
long entero(double x) {
    // Under the default rounding mode entero(2.5) is 2 and entero(3.5) is 4; the clamp keeps the
    // value within what lround can return.
    return std::lround(std::nearbyint(std::clamp(x, -1e9, 1e9)));
}

double caudal(const DatosSimulacion& d, int j) {
    return d.tabla_bombeos[static_cast<std::size_t>(j)][1];
}
double fin(const DatosSimulacion& d, int j) {
    return d.tabla_bombeos[static_cast<std::size_t>(j)][2];
}

// For study times too long for one row per day: the corners of the step curve.
RejillaGrafico por_cambios(double v, const DatosSimulacion& d) {
    RejillaGrafico r;
    auto punto = [&](double x, double y) { r.filas.push_back({x, y}); };
    if (d.num_bombeos == 0) {
        punto(0, 0);
        punto(v, 0);
        return r;
    }
    double inicio = 0;
    for (int j = 1; j <= d.num_bombeos; ++j) {
        // Two points per period, at its start and at its end, draw a flat step. Example: periods
        // (100 until 10) and (50 until 20) with v = 40000 give (0,100), (10,100), (10,50),
        // (20,50), (20,0), (40000,0).
        punto(inicio, caudal(d, j));
        punto(fin(d, j), caudal(d, j));
        inicio = fin(d, j);
    }
    punto(inicio, 0);
    if (v > inicio)
        punto(v, 0);
    return r;
}

} // namespace

void RejillaGrafico::poner_x(long fila, double valor) {
    if (fila >= 1 && static_cast<std::size_t>(fila) <= filas.size())
        filas[static_cast<std::size_t>(fila - 1)].x = valor;
}

void RejillaGrafico::poner_y(long fila, double valor) {
    if (fila >= 1 && static_cast<std::size_t>(fila) <= filas.size())
        filas[static_cast<std::size_t>(fila - 1)].y = valor;
}

RejillaGrafico rejilla_bombeos(double v, const DatosSimulacion& d) {
    if (v > kMaxDiasGrafico)
        return por_cambios(v, d);

    if (d.num_bombeos == 0) {
        // Without a schedule the grid has round(v) rows and rows 1..floor(v) get (i, 0); for v =
        // 3.5 that is four rows with row 4 left empty.
        RejillaGrafico r(static_cast<std::size_t>(std::max(entero(v), 0L)));
        for (long i = 1; static_cast<double>(i) <= v; ++i) {
            r.poner_x(i, static_cast<double>(i));
            r.poner_y(i, 0);
        }
        return r;
    }

    // With a schedule, row 1 is day 0 at the first period's rate and each row k ≥ 2 is day k − 1,
    // first set to rate 0.
    RejillaGrafico r(static_cast<std::size_t>(std::max(entero(v + 1), 0L)));
    for (long i = 2; static_cast<double>(i) <= v + 1; ++i) {
        r.poner_x(i, static_cast<double>(i - 1));
        r.poner_y(i, 0);
    }
    r.poner_x(1, 0);
    r.poner_y(1, caudal(d, 1));
    long inicio = 2;
    long ultima = 1;
    for (int j = 1; j <= d.num_bombeos; ++j) {
        // Rows past the grid take no writes, so the walk need not go further than that.
        const long hasta = std::min(entero(fin(d, j)), static_cast<long>(r.filas.size()) + 1);
        for (long k = inicio; k <= hasta; ++k) {
            r.poner_y(k, caudal(d, j));
            // The next period starts writing at the last row this one wrote, so a row shared by
            // two periods ends up with the later rate.
            inicio = k;
            ultima = k;
        }
    }
    // The row after the last one written takes the last period's rate; when that row is past the
    // grid the write is dropped.
    r.poner_y(ultima + 1, caudal(d, d.num_bombeos));
    const long n = entero(v);
    if (inicio != n)
        for (long k = inicio; k <= n; ++k)
            r.poner_y(k, 0);
    return r;
}

RejillaGrafico rejilla_bombeos_resultados(DatosSimulacion& d, std::string_view tiempo_estudio) {
    const auto valor = a_double(tiempo_estudio);
    if (!valor)
        return RejillaGrafico {};
    double dias = *valor;
    // A study time that rounds into the 16-bit range is stored in dias_estudio, and up to
    // kMaxDiasGrafico the whole days are charted: "12,6" charts 13 days. Otherwise the typed value
    // itself goes on.
    if (const auto n = redondear_entero16(*valor)) {
        d.dias_estudio = *n;
        if (*n <= kMaxDiasGrafico)
            dias = *n;
    }
    return rejilla_bombeos(dias, d);
}

RejillaGrafico rejilla_resultados(const DatosSimulacion& d, int cual) {
    // num_tiempos is clamped to 0..500; a column outside 2..4 gives that many empty rows.
    const int filas = std::clamp<int>(d.num_tiempos, 0, kMaxTiempos);
    RejillaGrafico r(static_cast<std::size_t>(filas));
    if (cual < 2 || cual > 4)
        return r;
    for (int i = 1; i <= filas; ++i) {
        const auto& fila = d.tabla_resultados[static_cast<std::size_t>(i)];
        r.poner_x(i, fila[1]);
        r.poner_y(i, fila[static_cast<std::size_t>(cual)]);
    }
    return r;
}

} // namespace fluxen
