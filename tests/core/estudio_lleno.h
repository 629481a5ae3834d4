#pragma once

// The full-capacity study, which the bit-for-bit tests of the run and the benchmarks share:
// T 1000 m²/day, S 0,1, d 100 m, 1000 days in 500 steps, 500 periods of two days each, at
// 100 + 50·(i mod 7) m³/day (bench/README.md times it as a project file).

#include "core/dominio/estudio.h"
#include "core/dominio/limites.h"

#include <cstddef>

namespace fluxen::pruebas {

inline Estudio estudio_lleno() {
    Estudio e {{1000, 0.1}, 100, 1000, kMaxPasos, {}, {}};
    for (std::size_t i = 1; i <= kMaxPeriodos; ++i)
        e.programa.anadir(
            {100.0 + static_cast<double>(i % 7) * 50.0, static_cast<double>(i) * 2.0});
    return e;
}

} // namespace fluxen::pruebas
