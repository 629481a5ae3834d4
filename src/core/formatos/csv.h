#pragma once

#include "core/calculo/cuenca.h"
#include "core/calculo/descensos.h"
#include "core/calculo/incertidumbre.h"
#include "core/calculo/simulacion.h"

#include <ostream>
#include <vector>

namespace fluxen {

/// The two forms of a CSV table: "," between fields and a decimal point (the command line's
/// files), or ";" between fields and a decimal comma, which a spreadsheet set to Spanish reads
/// as numbers.
enum class DialectoCsv { Coma, PuntoYComa };

/// The steps of a run as RFC 4180 CSV (CR LF rows, header first), dot decimals, each number
/// with the fewest digits that read back as the same double. The depleted volumes and the
/// ratio are never below 0 (sin_negativo).
void escribir_csv(std::ostream& salida, const std::vector<Paso>& pasos);

/// The same table in `dialecto`, with, when `bandas` is given, the columns of the bands after
/// the step's (those of escribir_csv_bandas but its end); a step the bands lack gets empty
/// fields. In the comma dialect without bands, the bytes of escribir_csv.
void escribir_csv(std::ostream& salida, const std::vector<Paso>& pasos,
    const ResultadoBandas* bandas, DialectoCsv dialecto);

/// The bands of an uncertainty study as CSV in the same form: per step its end and the 5th,
/// 50th and 95th percentiles of the cumulative depletion, the ratio (both never below 0) and
/// the depletion rate.
void escribir_csv_bandas(std::ostream& salida, const ResultadoBandas& bandas);

/// A basin run as CSV in the same form: per reach, in the network's order, one row per step for
/// every reach some well depleted, with its stream, the step's bounds (days), the depletion rate
/// at its end (m³/day), the volume depleted in it and since instant 0 (m³, never below 0).
/// Names are quoted when they hold a comma, a quote or a line break.
void escribir_csv_cuenca(
    std::ostream& salida, const Cuenca& cuenca, const ResultadoCuenca& resultado);

/// The wells' fractions at the study's end as CSV in the same form: every pair with a fraction
/// above 0, by well, then reach, with the distance (m) between them.
void escribir_csv_fracciones(
    std::ostream& salida, const Cuenca& cuenca, const ResultadoCuenca& resultado);

/// The drawdown at the observation points: header "point,x,y,step,t_end,drawdown", one row per
/// point and step (metres, days), numbers in the shortest form that reads back as the same
/// double, CR LF.
void escribir_csv_descensos(std::ostream& salida, const ResultadoDescensos& descensos);

} // namespace fluxen
