#pragma once

#include "core/dominio/estudio.h"
#include "core/dominio/limites.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fluxen {

/// A pumping schedule read from a CSV file, or the message that refused the file.
struct BombeosImportados {
    std::optional<Programa> programa;
    std::string mensaje; ///< "Línea N: …" for a bad row; empty when the schedule was read
};

/// How the window's import takes a file's rows: after the list's periods or in their place, and
/// within the study time or past it.
struct ModoImportacion {
    /// The list's periods, which the file's rows follow (they are appended); nullptr: the rows
    /// make the whole schedule (they replace the list).
    const Programa* anteriores = nullptr;
    /// False: a row may end after the study time, which the caller then extends.
    bool dentro_del_tiempo = true;
};

/// A pumping schedule from the bytes of a CSV file: one period a row, the rate (m³/day) and
/// the end instant (days). The separator is recognised on the first line with content: ";"
/// when it has one outside quotes (decimal comma), else "," (decimal point). That line is a
/// header when none of its columns starts with a digit, a sign or a decimal mark. A UTF-8 BOM,
/// CR LF or CR line ends, blank lines (and lines of separators only), blanks around a column
/// and columns in double quotes are allowed; thousands separators are not. Each row goes
/// through the add-period rule (comprobar_periodo) against `tiempo_estudio` (as typed), with
/// kMaxPeriodos at most, and the end instants may not go down from one row to the next. The
/// first bad row refuses the whole file. The rules are described in the help page "uso.html".
/// `modo` appends the rows to periods already there (the first may not end before their last)
/// or lets them go past the study time.
BombeosImportados importar_bombeos(
    std::string_view csv, std::string_view tiempo_estudio, const ModoImportacion& modo = {});

/// One row of a schedule's CSV, line `numero`: its rate and end instant columns read in the
/// dialect of `separador` (`nombre_caudal` and `nombre_instante` name them in messages), the
/// period checked with the add-period rule against `tiempo_estudio` and added to `programa`
/// unless its end is below the schedule's last (without `dentro_del_tiempo`, it may end after
/// the study time). "" when added; else the message, "Línea N: …" (a rate below 0 said so)
/// except for the study time's own messages, which are not the row's fault.
std::string anadir_fila_bombeo(std::size_t numero, char separador, const std::string& caudal,
    const std::string& instante, const char* nombre_caudal, const char* nombre_instante,
    std::string_view tiempo_estudio, Programa& programa, bool dentro_del_tiempo = true);

} // namespace fluxen
