#pragma once

#include "core/calculo/progreso.h"
#include "core/dominio/estudio.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace fluxen {

/// A parameter's range of values: from `minimo` to `maximo`, both included.
struct Rango {
    double minimo = 0;
    double maximo = 0;
    bool operator==(const Rango&) const = default;
};

/// The parameters of a study that may be uncertain, in the order the results list them.
enum class Parametro {
    Transmisividad, ///< T, m²/day
    Coeficiente, ///< storage coefficient S
    Distancia, ///< well–river distance d, m
    Conductancia, ///< streambed conductance λ, m/day (Hunt only)
};

/// An uncertainty study: the ranges of the uncertain parameters and how many realizations to
/// draw. A parameter without a range keeps the study's value. The ranges are taken as checked:
/// 0 < minimo <= maximo, and for a study with a valley wall the distance below the wall's.
struct Incertidumbre {
    std::optional<Rango> transmisividad, coeficiente, distancia, conductancia;
    int realizaciones = 1000; ///< kMinRealizaciones to kMaxRealizaciones; a number outside is taken
                              ///< as the nearer bound
    std::uint64_t semilla = 1; ///< the same seed draws the same realizations
    /// True when any parameter has a range.
    bool hay_rangos() const;
    bool operator==(const Incertidumbre&) const = default;
};

/// The 5th, 50th and 95th percentiles of one magnitude over the realizations.
struct Banda {
    double p05 = 0, p50 = 0, p95 = 0;
};

/// The bands of one time step: its end (days) and those of the cumulative depletion (m³), of
/// the ratio of depleted to pumped volume, and of the depletion rate at the step's end (m³/day).
struct PasoBandas {
    double fin = 0;
    Banda acumulado, relacion, caudal;
};

/// Final cumulative depletion (m³) with one parameter at its minimum and at its maximum and the
/// others at the study's values.
struct Sensibilidad {
    Parametro parametro;
    double en_minimo = 0;
    double en_maximo = 0;
};

/// The parameters of one realization.
struct Realizacion {
    double transmisividad = 0; ///< T, m²/day
    double coeficiente = 0; ///< S
    double distancia = 0; ///< d, m
    double conductancia = 0; ///< λ, m/day
    bool operator==(const Realizacion&) const = default;
};

/// The realization whose run overflowed first: at the earliest step at which any did, the
/// first in the order muestrear draws them. It stops the uncertainty study.
struct Desbordamiento {
    std::size_t realizacion = 0; ///< from 1, in the order muestrear draws them
    Realizacion parametros;
    int paso = 0; ///< the step (from 1) at which its run stopped
    bool operator==(const Desbordamiento&) const = default;
};

/// What an uncertainty study computed.
struct ResultadoBandas {
    /// One per step the deterministic run completed.
    std::vector<PasoBandas> pasos;
    /// One per uncertain parameter, in Parametro order. "Final" is the deterministic run's last
    /// step; a run that stopped before it gives NaN.
    std::vector<Sensibilidad> sensibilidad;
    /// The study was cancelled: `pasos` and `sensibilidad` are empty.
    bool cancelado = false;
    /// A realization's run overflowed (a value that is not finite, as simular() stops on)
    /// within the deterministic run's steps: `pasos` and `sensibilidad` are empty.
    std::optional<Desbordamiento> desbordamiento;
};

/// Runs `estudio` once per realization of a Latin hypercube sample of the uncertain parameters
/// (T, S and λ log-uniform, d uniform, each range split into `realizaciones` strata of equal
/// probability), with the study's model, schedule and steps, and gives per step the percentiles
/// of the results, and the sensitivity to each uncertain parameter. Each realization computes
/// exactly what `simular` computes for its parameters; one that overflows stops the study. The
/// sample is drawn from `semilla` before any parallel work, so the result does not depend on
/// `hilos` (0: one per core). Progress counts realizations, of the number drawn.
ResultadoBandas calcular_bandas(const Estudio& estudio, const Incertidumbre& inc,
    const Progreso& progreso = {}, unsigned hilos = 0);

/// The realizations calcular_bandas runs, drawn from `inc.semilla`: a Latin hypercube (McKay,
/// Beckman and Conover 1979) in which each uncertain parameter's range is cut into n strata of
/// equal probability (log-uniform for T, S and λ, uniform for d) and realization i takes
/// stratum π(i) of a random permutation π and a uniform point inside it; the other parameters
/// keep the study's values. A range of zero width gives its value exactly.
std::vector<Realizacion> muestrear(const Estudio& estudio, const Incertidumbre& inc);

/// The 5th, 50th and 95th percentiles of `valores` (not empty), reordered on the way: with the
/// values sorted x[0] <= ... <= x[n−1] and h = (n − 1)·p, x[⌊h⌋] + (h − ⌊h⌋)·(x[⌊h⌋+1] − x[⌊h⌋])
/// (Hyndman and Fan 1996, type 7). NaN values sort after every number.
Banda banda(std::span<double> valores);

namespace detalle {
/// How calcular_bandas went about it (see incertidumbre.cpp).
struct Recorrido {
    std::size_t enteras = 0; ///< the first realizations, whose values were all kept
    std::size_t pasos_repetidos = 0; ///< steps worked out again from every value
};

/// calcular_bandas holding about `memoria` bytes of the realizations' values at a time (see
/// incertidumbre.cpp): with a small one, the percentiles go through brackets and steps may be
/// worked out again. The same result, bit for bit, with any `memoria`.
ResultadoBandas calcular_bandas(const Estudio& estudio, const Incertidumbre& inc,
    const Progreso& progreso, unsigned hilos, std::size_t memoria, Recorrido* recorrido = nullptr);
} // namespace detalle

} // namespace fluxen
