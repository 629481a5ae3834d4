#pragma once

#include "core/calculo/reparto.h"
#include "core/dominio/red.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace fluxen {

/// What a reach loses at one step of a basin run, summed over the wells.
struct PasoTramo {
    double caudal = 0; ///< depletion rate at the step's end, m³/day
    double detraido = 0; ///< depleted during the step, m³
    double acumulado = 0; ///< depleted since instant 0, m³ (the steps' sum)
    bool operator==(const PasoTramo&) const = default;
};

/// A well's share for a reach at the study's end.
struct FraccionPozo {
    std::size_t pozo = 0;
    std::size_t tramo = 0;
    double distancia = 0; ///< m
    double fraccion = 0;
    bool operator==(const FraccionPozo&) const = default;
};

/// A well's water over the steps the run completed.
struct BalancePozo {
    double bombeado = 0; ///< pumped, m³
    double detraido = 0; ///< taken from every reach, m³
    bool operator==(const BalancePozo&) const = default;
};

/// How a basin run ended.
enum class FinCuenca {
    Completa,
    ErrorAritmetico, ///< a value overflowed; the run stopped before that step
    Cancelada, ///< the caller asked it to stop; nothing was kept
};

/// What a basin run computed, over its completed steps.
struct ResultadoCuenca {
    FinCuenca fin = FinCuenca::Completa;
    double paso = 0; ///< the steps' length, days: step i (from 0) is [i·paso, (i + 1)·paso]
    int pasos = 0; ///< steps completed
    /// Per reach, in the network's order: its steps, or none when no well depleted it at a
    /// completed step (a reach is depleted by a well that has pumped by a step's end and gives
    /// it a fraction above 0 there).
    std::vector<std::vector<PasoTramo>> tramos;
    /// Every pair (well, reach) with a fraction above 0 at the study's end, by well, then reach.
    std::vector<FraccionPozo> fracciones;
    std::vector<BalancePozo> pozos; ///< per well
    std::vector<std::size_t> sin_tramo; ///< the wells with no reach in range at the end
    /// The reaches each well depletes at some step, ascending: those of well j are
    /// tramos_de_pozo[inicio_tramos_de_pozo[j] .. inicio_tramos_de_pozo[j + 1]). Empty unless
    /// the run completed every well.
    std::vector<std::uint32_t> tramos_de_pozo;
    std::vector<std::size_t> inicio_tramos_de_pozo;

    double inicio(int i) const { return paso * i; }
    double fin_paso(int i) const { return paso * (i + 1); }
};

/// What a caller can ask of a basin run that it runs on another thread.
struct ControlCuenca {
    /// Called with the wells done and their number, in increasing order, from whichever
    /// thread finished them, never two at a time.
    std::function<void(std::size_t hechos, std::size_t total)> progreso;
    /// Asked from the working threads between groups of wells: true stops the run.
    std::function<bool()> cancelar;
    unsigned hilos = 0; ///< 0: one per core
    /// The wells are worked out a window of this many at a time (rounded up to a whole number
    /// of the threads' groups), in the file's order, and within a window in an order taken from
    /// their places, so that one after another they look at much the same cells of the network
    /// while the cache still holds them. A window's results are kept until all of it is done.
    /// The result does not depend on it. 0: 4096.
    std::size_t pozos_por_ventana = 0;
};

/// What one well gives one reach at every step of a basin run.
struct AporteTramo {
    std::uint32_t tramo = 0;
    int primer_paso = 0; ///< the first step at which it depletes the reach
    std::vector<double> caudal; ///< m³/day at each step's end
    std::vector<double> volumen; ///< m³ during each step
};

/// One well's share of a basin run: what it gives each reach it depletes at some step
/// (ascending by reach), and its fractions at the study's end.
struct AportesPozo {
    std::vector<AporteTramo> aportes;
    std::vector<FraccionTramo> al_final;
};

/// The per-well part of calcular_cuenca, for one well at a time against a basin's network and
/// steps: the run adds up exactly these, well after well, into its reach totals. It keeps work
/// space the size of the network; one per thread.
class CalculoPozoCuenca {
public:
    /// `red` is the index of `cuenca.tramos`; both must outlive this.
    CalculoPozoCuenca(const Cuenca& cuenca, const IndiceRed& red);
    ~CalculoPozoCuenca();
    CalculoPozoCuenca(const CalculoPozoCuenca&) = delete;
    CalculoPozoCuenca& operator=(const CalculoPozoCuenca&) = delete;

    /// What `pozo` gives every reach over the basin's steps (its pumped schedule as in a run).
    AportesPozo calcular(const PozoCuenca& pozo);

private:
    struct Datos;
    std::unique_ptr<Datos> datos_;
};

/// Runs a basin (the definitions are in reparto.h and the basin's help page): for every well j,
/// reach i and step end tₙ, q_ij(tₙ) = f_ij(tₙ)·Σₖ ΔQ_jk·Qf(d_ij, λᵢ, tₙ − t_jk), the ΔQ the
/// schedule's rate changes and Qf Glover's or Hunt's rate fraction (Hunt with the reach's λ, or
/// the basin's); the step's volume holds f_ij(tₙ) and takes the model's exact volume between
/// the step's bounds. The expanding radius counts from the well's first period with a rate
/// above 0. Reach totals add up the wells in their order, so the result is the same, bit for
/// bit, on any number of threads.
[[nodiscard]] ResultadoCuenca calcular_cuenca(
    const Cuenca& cuenca, const ControlCuenca& control = {});

} // namespace fluxen
