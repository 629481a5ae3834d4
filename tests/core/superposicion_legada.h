#pragma once

// What one pumping period takes from the river, as the run computed it term by term before the
// plan (src/core/calculo/simulacion.cpp at commit e9cd4e8): the oracle that the kernel's
// reference values (docs/nucleo.md) and the planned run's bit-for-bit tests check against.

#include "core/calculo/fracciones.h"
#include "core/calculo/glover_legado.h"
#include "core/calculo/simulacion.h"
#include "core/dominio/programa.h"

#include <cstddef>

namespace fluxen::pruebas {

/// The legacy kernel as a kernel object: Glover with the legacy program's arithmetic.
struct NucleoLegado {
    double sdf; ///< d²·S/T, days
    Fracciones en(double tiempo) const { return glover_legado(sdf, tiempo); }
};

/// What period `j` (from 0) of the schedule takes from the river `transcurrido` days after it
/// started (> 0): the well switched on at its start minus an image well switched on at its end
/// (superposition in time), with any kernel that has `Fracciones en(double) const`.
template <class Nucleo>
Detraccion detraccion(const Nucleo& nucleo, const Programa& p, std::size_t j, double transcurrido) {
    const Fracciones desde_inicio = nucleo.en(transcurrido);
    // The instant is rebuilt from the elapsed time, as the legacy program did, so that the
    // image well's elapsed time has the same rounding.
    const double t = j > 0 ? transcurrido + p[j - 1].fin : transcurrido;
    Fracciones desde_fin;
    if (t > p[j].fin)
        desde_fin = nucleo.en(t - p[j].fin);
    return {p[j].caudal * (desde_inicio.caudal - desde_fin.caudal),
        p[j].caudal * (desde_inicio.volumen - desde_fin.volumen)};
}

} // namespace fluxen::pruebas
