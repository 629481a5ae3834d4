#pragma once

#include "core/dominio/red.h"
#include "core/formulario/textos_cuenca.h"
#include "core/formulario/textos_estudio.h"

#include <optional>
#include <string>

namespace fluxen {

/// What a basin project says once checked, besides its files: the aquifer, the model, the
/// time steps and the method.
struct DatosCuenca {
    Acuifero acuifero;
    Solucion solucion = Solucion::Glover;
    std::optional<double> conductancia; ///< the global λ, m/day, when given
    double tiempo_estudio = 0; ///< days
    int num_tiempos = 0;
    MetodoCuenca metodo;
    int epsg = 0; ///< the CRS of the wells' CSV, or of a layer without one; 0: none given
};

/// A basin project that passed its checks, or the first message that refused it.
struct CuencaComprobada {
    std::optional<DatosCuenca> datos;
    std::string mensaje;
};

/// The checks of a basin project, in order: the aquifer's T and S, the study time and the
/// number of steps as in a single well's study (Distancia and the schedule keys are not used);
/// the model Glover or Hunt, a global conductance > 0 when given, no valley wall; no
/// uncertainty ranges; the network's, the wells' and the schedules' files named; the method's
/// keywords (any case), a radius > 0 with `radio`, 0 < Umbral < 1, 0 ≤ FraccionMinima < 1, an
/// EPSG a whole number > 0. The help page "cuenca.html" describes the keys.
CuencaComprobada comprobar_cuenca(const TextosEstudio& estudio, const TextosCuenca& cuenca);

} // namespace fluxen
