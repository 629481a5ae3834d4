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
    Hantush, ///< Hantush (1965): Hunt (1999) with the streambed as a leakance length L, λ = 2T/L
    Hunt2003, ///< Hunt (2003): Hunt (1999) under a leaky aquitard whose water table draws down
    WardLough, ///< Ward and Lough (2011): the river in an upper aquifer, the well in the lower
};

/// Whether the solution has a streambed conductance λ of its own (Conductancia): Hunt (1999),
/// Hunt (2003) and Ward and Lough. Hantush's is worked out from its leakance length.
constexpr bool usa_conductancia(Solucion s) {
    return s == Solucion::Hunt || s == Solucion::Hunt2003 || s == Solucion::WardLough;
}

/// The depletion model of a study: the solution, its streambed conductance, and an optional
/// no-flow valley wall parallel to the river, behind the well. The default is the legacy model.
struct Modelo {
    Solucion solucion = Solucion::Glover;
    double conductancia = 0; ///< λ, m/day (Hunt, Hunt2003, WardLough)
    std::optional<double> limite; ///< L, m: distance from the river to the valley wall
    double filtracion = 0; ///< leakance length L = K·b′/K′, m (Hantush)
    double conductividad_acuitardo = 0; ///< K′, m/day (Hunt2003)
    double espesor_acuitardo = 0; ///< B′, m (Hunt2003)
    double porosidad_acuitardo = 0; ///< σ, the aquitard's specific yield (Hunt2003)
    double transmisividad_superior = 0; ///< T₁, m²/day (WardLough)
    double coeficiente_superior = 0; ///< S₁ (WardLough)
    double goteo = 0; ///< K′/B′ between the aquifers, 1/day (WardLough)
    bool es_legado() const { return solucion == Solucion::Glover && !limite; }
    bool operator==(const Modelo&) const = default;
};

/// Streambed conductance λ = K′·w/b′ (m/day) of a streambed of hydraulic conductivity K′
/// (m/day), width w (m) and thickness b′ (m) (Hunt 1999).
inline double conductancia_lecho(double conductividad, double anchura, double espesor) {
    return conductividad * anchura / espesor;
}

/// Hantush's (1965) leakance length L (m) as Hunt's (1999) streambed conductance: with
/// λ = 2T/L, Hunt's exp(h·k + h²·t)·erfc(h·√t + a), h = λ/(2√(T·S)), is Hantush's
/// exp(d/L + T·t/(S·L²))·erfc(√(T·t/S)/L + a) term for term (docs/modelos.md).
inline double conductancia_de_filtracion(double transmisividad, double filtracion) {
    return 2 * transmisividad / filtracion;
}

/// Hantush's leakance length L = K·b′/K′ (m) of a streambed of hydraulic conductivity K′
/// (m/day) and thickness b′ (m) over an aquifer of hydraulic conductivity K (m/day).
inline double filtracion_lecho(
    double conductividad_acuifero, double espesor, double conductividad) {
    return conductividad_acuifero * espesor / conductividad;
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
