#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace fluxen {

/// Capacity of the pumping schedule (periods) and of the result table (time steps).
inline constexpr int kMaxBombeos = 500;
inline constexpr int kMaxTiempos = 500;

/// Rows 0..500, columns 0..2: column 1 rate (m³/day), column 2 end instant (days). Row 0 unused.
using TablaBombeos = std::array<std::array<double, 3>, kMaxBombeos + 1>;

/// Rows 0..500, columns 0..6: column 1 tᵢ (days), 2 volume depleted in step i (m³),
/// 3 cumulative volume depleted (m³), 4 cumulative depleted / cumulative pumped.
using TablaResultados = std::array<std::array<double, 7>, kMaxTiempos + 1>;

/// The one record of the current simulation: run parameters, pumping schedule, result table.
struct DatosSimulacion {
    double transmisividad = 0; ///< m²/day
    double coef_almacenamiento = 0; ///< dimensionless
    double distancia = 0; ///< m
    double tiempo_estudio = 0; ///< days
    std::int16_t num_tiempos = 0;
    std::string fichero_resultados;
    std::int16_t dias_estudio = 0;

    std::int16_t num_bombeos = 0;
    TablaBombeos tabla_bombeos {};

    TablaResultados tabla_resultados {};
};

} // namespace fluxen
