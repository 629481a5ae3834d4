#pragma once

#include "core/dominio/programa.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fluxen {

/// A well of a basin as a CSV of wells names it: its name and its coordinates, in the CRS the
/// project gives the file (metres once brought into the network's).
struct PozoCsv {
    std::string nombre;
    double x = 0;
    double y = 0;
};

/// The wells of a CSV file, in file order, or the message that refused the file.
struct PozosCsv {
    std::vector<PozoCsv> pozos;
    std::string mensaje; ///< "Línea N: …" or about the whole file; empty when read
};

/// The wells from the bytes of a CSV file of three columns, `pozo;x;y` with decimal commas or
/// `pozo,x,y` with decimal points, with the dialect rules of recorrer_csv (header, BOM, quotes,
/// blank lines). A name is any non-empty text; two rows with the same name (exactly) refuse
/// the file. The help page "cuenca.html" describes the file.
PozosCsv leer_pozos_csv(std::string_view csv);

/// The pumping schedule of one well of a basin.
struct BombeosPozo {
    std::string pozo;
    Programa programa;
};

/// The schedules of a basin's wells, or the message that refused the file.
struct BombeosCuenca {
    std::vector<BombeosPozo>
        bombeos; ///< in the order of `pozos`; a well without rows pumps nothing
    std::string mensaje; ///< "Línea N: …" or about the whole file; empty when read
};

/// The schedules from the bytes of a CSV file of three columns, `pozo;caudal;instante_final`
/// (m³/day, days) in either dialect. Each row is a period of the well it names, which must be
/// one of `pozos`; each well's rows go through the add-period rule against `tiempo_estudio`
/// (as typed), with kMaxPeriodos per well, in rising order of end instant, each period
/// starting where the well's previous one ended (the first at 0); after its last end the well
/// stops. Rows of different wells may be interleaved.
BombeosCuenca leer_bombeos_cuenca(
    std::string_view csv, std::string_view tiempo_estudio, const std::vector<std::string>& pozos);

} // namespace fluxen
