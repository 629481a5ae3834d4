#pragma once

#include "core/dominio/programa.h"

#include <optional>

namespace fluxen {

/// The aquifer between the well and the river: homogeneous, isotropic, of infinite extent.
struct Acuifero {
    double transmisividad = 0; ///< T, m²/day
    double coeficiente = 0; ///< storage coefficient S, dimensionless
};

/// The analytical solution that gives what one well takes from the river.
enum class Solucion {
    Glover, ///< Glover (1954): no streambed resistance (the program's own arithmetic)
    Hunt, ///< Hunt (1999): a streambed of conductance λ between river and aquifer
};

/// The depletion model of a study: the solution, its streambed conductance, and an optional
/// no-flow valley wall parallel to the river, behind the well. The default is the legacy model.
struct Modelo {
    Solucion solucion = Solucion::Glover;
    double conductancia = 0; ///< λ, m/day (Hunt only)
    std::optional<double> limite; ///< L, m: distance from the river to the valley wall
    bool es_legado() const { return solucion == Solucion::Glover && !limite; }
    bool operator==(const Modelo&) const = default;
};

/// Streambed conductance λ = K′·w/b′ (m/day) of a streambed of hydraulic conductivity K′
/// (m/day), width w (m) and thickness b′ (m) (Hunt 1999).
inline double conductancia_lecho(double conductividad, double anchura, double espesor) {
    return conductividad * anchura / espesor;
}

/// A checked study: a well at `distancia` metres from a straight river, pumping on `programa`,
/// observed over `tiempo_estudio` days split into `num_tiempos` equal steps.
struct Estudio {
    Acuifero acuifero;
    double distancia = 0; ///< d, m
    double tiempo_estudio = 0; ///< days
    int num_tiempos = 0; ///< number of time steps
    Programa programa;
    Modelo modelo;
};

} // namespace fluxen
