#pragma once

#include <string>

namespace fluxen {

/// The [Cuenca] section of a basin project as stored, unchecked: the network's and the wells'
/// files and fields, and the method. Paths are as written (relative to the project's folder).
struct TextosCuenca {
    std::string rios; ///< the river network's file
    std::string capa_rios; ///< its layer; empty: the only layer of lines
    std::string campo_tramo; ///< the field naming a reach; empty: each feature is a reach
    std::string campo_rio; ///< the field naming the stream; optional
    std::string campo_conductancia; ///< the field with each reach's λ (m/day); optional
    std::string pozos; ///< the wells: a CSV (pozo;x;y) or a point layer
    std::string campo_pozo; ///< for a point layer, the field naming each well
    std::string epsg; ///< the CRS of a CSV of wells, or of a layer without one
    std::string bombeos; ///< the schedules' CSV (pozo;caudal;instante_final)
    std::string reparto; ///< web2 (empty), web1, inverso2, inverso1
    std::string proximidad; ///< adyacente+expansivo (empty), expansivo, adyacente, radio, todo
    std::string radio; ///< m, with radio
    std::string umbral; ///< with expansivo; empty: 0,01
    std::string fraccion_minima; ///< empty: 0,01
    bool operator==(const TextosCuenca&) const = default;
};

} // namespace fluxen
