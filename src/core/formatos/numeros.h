#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fluxen {

/// Number-entry rule, step 1: every "." becomes "," (the Spanish decimal comma).
std::string con_coma_decimal(std::string_view texto);

/// The value of a numeric text, or nothing when the text is not numeric. Numeric: optional
/// blanks, optional sign, digits with at most one decimal comma, optional exponent (e/E,
/// optional sign, digits), optional blanks; finite values only.
std::optional<double> a_double(std::string_view texto);

/// Rounds to the nearest integer, halves to even; nothing outside −32768..32767.
std::optional<std::int16_t> redondear_entero16(double valor);

/// A numeric text as a 16-bit count (rounded halves to even), or nothing when it is not
/// numeric or lies outside the 16-bit range.
std::optional<std::int16_t> a_entero16(std::string_view texto);

/// The double nearest to `valor` rounded to `cifras` significant digits (1 to 17), halves
/// away from zero on its exact decimal value (123456,5 to six digits is 123457); 0 and values
/// that are not finite are returned as they are.
double redondear_cifras(double valor, int cifras);

/// General number form: at most 15 significant digits (more only where 15 would not read
/// back as the same double), decimal comma, no grouping, no leading blank, no decimal part
/// for whole values; exponent form "1,5E+20" below 1E-4 and from 1E+15 on.
std::string forma_general(double valor);

} // namespace fluxen
