#pragma once

// How the study's texts are written, in the window's boxes as in the project file: the solution
// keywords (any case) and the separator of a range's two ends.

namespace fluxen::textos {

inline constexpr const char* kSolucionGlover = "Glover";
inline constexpr const char* kSolucionHunt = "Hunt";
inline constexpr const char* kSolucionHantush = "Hantush";
inline constexpr const char* kSolucionHunt2003 = "Hunt2003";
inline constexpr const char* kSolucionWardLough = "WardLough";
inline constexpr const char* kSeparadorRango = ";";

} // namespace fluxen::textos
