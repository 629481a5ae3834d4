#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fluxen {

/// What a row of a CSV table says to the reader: empty to go on, else the message that
/// refuses the whole file (see en_linea).
using LectorFilaCsv = std::function<std::string(
    std::size_t linea, char separador, const std::vector<std::string>& columnas)>;

/// Walks the rows of a CSV table of either dialect, in order, until one is refused; gives the
/// first message, or "" when every row was taken. The separator is recognised on the first
/// line with content: ";" when it has one outside quotes (decimal comma), else "," (decimal
/// point). That line is a header, and skipped, when none of its columns starts with a digit,
/// a sign or a decimal mark. A UTF-8 BOM, CR LF or CR line ends, blank lines (and lines of
/// separators only), blanks around a column and columns in double quotes ("" inside quotes is
/// one quote) are allowed. A NUL character, a line without a separator, unclosed quotes and
/// text after closing quotes refuse the file at their line. Lines are numbered from 1.
std::string recorrer_csv(std::string_view csv, const LectorFilaCsv& fila);

/// "Línea N: " and the reason.
std::string en_linea(std::size_t numero, std::string_view motivo);

/// A number column as the decimal-comma rules read it, or the reason it is refused (without
/// the line): `nombre` names the column in the message.
struct NumeroCsv {
    std::string texto; ///< the column with a decimal comma, as the add-period rule reads it
    std::string error;
};
NumeroCsv leer_numero_csv(const std::string& columna, char separador, const char* nombre);

} // namespace fluxen
