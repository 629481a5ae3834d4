#pragma once

// The texts that fluxen-cli writes itself; the messages of the checks come from core/textos.h.

namespace fluxen::textos {

// Command-line tool.
inline constexpr const char* kCliPasos = "Pasos calculados: ";
inline constexpr const char* kCliBombeado = "Volumen bombeado total (m^3): ";
inline constexpr const char* kCliDetraido = "Volumen detraído total (m^3): ";
inline constexpr const char* kCliRelacion = "Relación final detraído - bombeado: ";
inline constexpr const char* kCliNoLegible = "No se puede leer el fichero: ";
inline constexpr const char* kCliNoEscribible = "No se puede escribir el fichero: ";
inline constexpr const char* kCliErrorCalculo
    = "El cálculo se ha detenido por un desbordamiento numérico en el paso ";

} // namespace fluxen::textos
