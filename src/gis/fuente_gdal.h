#pragma once

#include "core/casos/fuente_gis.h"
#include "gis/gis.h"

#include <optional>

namespace fluxen::gis {

/// The core's port to GIS files over this library: it keeps the network it read, so that the
/// wells come into its working coordinates and the results go back into its own CRS.
class FuenteGdal final : public FuenteGis {
public:
    LecturaGis<RedLeida> leer_red(const OpcionesRedGis& opciones) override;
    LecturaGis<std::vector<PozoGis>> leer_pozos(
        const std::string& fichero, const std::string& campo, int epsg) override;
    LecturaGis<std::vector<PozoGis>> transformar(std::vector<PozoGis> pozos, int epsg) override;
    LecturaGis<std::vector<std::string>> campos(
        const std::string& fichero, const std::string& capa, bool lineas) override;
    LecturaGis<std::vector<std::string>> capas(const std::string& fichero, bool lineas) override;
    LecturaGis<std::string> geopackage(const ResultadosGis& resultados) override;
    LecturaGis<Punto> desde_trabajo(Punto punto, int epsg) override;
    LecturaGis<std::string> capa_pozos(
        const std::vector<PozoGis>& pozos, const std::string& campo) override;

private:
    std::optional<Red> red_;
};

} // namespace fluxen::gis
