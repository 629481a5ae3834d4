#pragma once

// The GIS library as a module that a program loads when it needs it (the desktop program, when
// a basin is opened), so that its start does not load GDAL. The module exports these two C
// functions and nothing else.

namespace fluxen {
class FuenteGis;
}

/// The names the functions are looked up by.
inline constexpr const char* kCrearFuenteGis = "fluxen_crear_fuente_gis";
inline constexpr const char* kDestruirFuenteGis = "fluxen_destruir_fuente_gis";

extern "C" {
/// A new port to GIS files over GDAL, for one basin; destroyed by the module's own function.
using CrearFuenteGis = fluxen::FuenteGis* (*)();
using DestruirFuenteGis = void (*)(fluxen::FuenteGis*);
}
