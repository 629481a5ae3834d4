#pragma once

#include "core/casos/fuente_gis.h"

#include <QString>

#include <memory>

namespace fluxen {

/// The GIS library (fluxen-gis.so, src/gis/modulo.h), loaded the first time a basin is opened
/// and kept for the rest of the program, so that the program starts without GDAL. It is looked
/// for at FLUXEN_MODULO_GIS (when set), beside the program, and in ../lib/fluxen from it.
/// Each call gives a new port for one basin, or null with `error` saying why.
std::shared_ptr<FuenteGis> crear_fuente_gis(QString& error);

/// Whether the module has been loaded (for the tests of the program's start).
bool modulo_gis_cargado();

} // namespace fluxen
