#pragma once

#include <string>
#include <string_view>

namespace fluxen {

/// Writes a value with a report pattern such as "#.00000" or "          #00000.0000":
/// leading blanks are literal, "0" is a digit always written, "#" an optional one, "." the
/// place of the decimal comma. Rounds the value's 15-significant-digit decimal text to the
/// pattern's decimals, halves away from zero; an integer part wider than the pattern is
/// written in full.
std::string formatear(double valor, std::string_view patron);

/// The same text, added at the end of `destino`.
void anadir_formateado(std::string& destino, double valor, std::string_view patron);

} // namespace fluxen
