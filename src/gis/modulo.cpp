// The module's two entry points (modulo.h): everything else in it stays hidden.

#include "gis/modulo.h"

#include "gis/fuente_gdal.h"

extern "C" {

__attribute__((visibility("default"))) fluxen::FuenteGis* fluxen_crear_fuente_gis() {
    return new fluxen::gis::FuenteGdal();
}

__attribute__((visibility("default"))) void fluxen_destruir_fuente_gis(fluxen::FuenteGis* fuente) {
    delete fuente;
}
}
