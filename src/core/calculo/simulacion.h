#pragma once

#include "core/calculo/nucleos.h"
#include "core/dominio/estudio.h"
#include "core/dominio/limites.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace fluxen {

/// One time step of a run: its bounds (days) and its volumes (m³).
struct Paso {
    double inicio = 0; ///< tᵢ₋₁, days
    double fin = 0; ///< tᵢ, days
    double bombeado = 0; ///< pumped during the step, m³
    double detraido = 0; ///< taken from the river during the step, m³
    double acumulado = 0; ///< taken from the river since instant 0, m³
    double relacion = 0; ///< acumulado / volume pumped since instant 0; 0 before any pumping
    double caudal_detraido = 0; ///< rate taken from the river at tᵢ, m³/day
    bool operator==(const Paso&) const = default;
};

/// A depleted volume, or its ratio to the pumped one, as the CSVs, the charts and the command
/// line's summary show it: never below 0. Where the difference of two volumes rounds below 0
/// (−4,76·10⁻¹⁰⁴ m³ in step 1 of T 1000, S 0,1, d 10000 m and the worked example's schedule),
/// it is 0; NaN stays NaN. The report prints the values as computed.
constexpr double sin_negativo(double volumen) {
    return volumen <= 0 ? 0.0 : volumen;
}

/// How a run ended.
enum class FinSimulacion {
    Completa,
    ErrorAritmetico, ///< a value overflowed; the run stopped at that step
};

/// What a run computed: every step, in order, up to where it ended. A step that overflowed is
/// not among them.
struct ResultadoSimulacion {
    FinSimulacion fin = FinSimulacion::Completa;
    std::vector<Paso> pasos;

    /// The step (from 1) at which the run stopped, when it did not end complete.
    int paso_fallido() const { return static_cast<int>(pasos.size()) + 1; }
};

/// Rate (m³/day) and volume (m³) that one pumping period takes from the river.
struct Detraccion {
    double caudal = 0;
    double volumen = 0;
};

/// Runs the study: for each of its steps (at most kMaxPasos), the volume pumped and the
/// volumes taken from the river, by superposition of every period started by the step's end.
/// It gives what `simular(PlanSimulacion(estudio), NucleoEstudio(estudio))` gives, bit for bit,
/// evaluating the kernel as the plan's walk lists each time and keeping no plan.
[[nodiscard]] ResultadoSimulacion simular(const Estudio& estudio);

/// The depletion kernel of a study's model with given parameters, built as a run builds it:
/// Hunt (1999) with conductance λ, Glover with a valley wall, or else Glover with the legacy
/// program's arithmetic (glover_legado with sdf = d·S·d/T).
class NucleoEstudio {
public:
    NucleoEstudio(
        const Modelo& modelo, double distancia, double transmisividad, double coeficiente);
    explicit NucleoEstudio(const Estudio& estudio);

    /// False when d·S·d/T is not finite: a run with these parameters stops at its first step.
    bool finito() const { return !std::holds_alternative<std::monostate>(nucleo_); }

    /// The kernel at tiempos[k], k = 0..n−1, into caudales[k·paso] and volumenes[k·paso].
    void evaluar(const double* tiempos, std::size_t n, double* caudales, double* volumenes,
        std::size_t paso = 1) const;

private:
    std::variant<std::monostate, double, NucleoHunt, NucleoMuro> nucleo_; ///< double: sdf
};

/// What a run needs that depends only on the schedule and the steps, never on the aquifer or
/// the model: the distinct elapsed times at which the kernel is evaluated (equal doubles once),
/// and for each step and each period started by its end the indices of its two times, the
/// start term's and the recovery term's. Built once, it serves any number of runs, each of which
/// evaluates the kernel once per distinct time and then adds up every step with the same
/// operations, in the same order, as the superposition does term by term.
class PlanSimulacion {
public:
    explicit PlanSimulacion(const Estudio& estudio);

    /// False when the steps have no finite length or the schedule is empty: a run then stops
    /// at its first step.
    bool valido() const { return valido_; }
    /// Steps of a run: the study's, at most kMaxPasos.
    int pasos() const { return pasos_; }
    /// The elapsed times (days) in order of first use. Entry 0 stands for a recovery term that
    /// has not begun: its kernel value is {0, 0} and it is never evaluated.
    const std::vector<double>& tiempos() const { return tiempos_; }
    /// How many entries of tiempos() the steps before `paso` (from 0) use: always a prefix.
    std::size_t tiempos_hasta(int paso) const {
        return tiempos_hasta_[static_cast<std::size_t>(paso)];
    }

    /// How many terms (a started period each) the steps before `paso` (from 0) add up.
    std::size_t terminos_hasta(int paso) const {
        return primer_termino_[static_cast<std::size_t>(paso)];
    }

    /// The volume pumped (m³) from instant 0 to the end of step `paso` (from 0).
    double bombeado_acumulado(int paso) const {
        return bombeado_acumulado_[static_cast<std::size_t>(paso)];
    }
    /// The rate (m³/day) of each period, in the schedule's order.
    const std::vector<double>& caudales() const { return caudales_; }
    /// Per term, in order (a step's terms are its periods' in the schedule's order, the first
    /// being period 0): the index in tiempos() of its start term's time, and of its recovery
    /// term's (0 when the recovery has not begun).
    const std::vector<std::uint32_t>& desde_inicio() const { return desde_inicio_; }
    const std::vector<std::uint32_t>& desde_fin() const { return desde_fin_; }

    /// What every period started by the end of step `paso` (from 0) has taken from the river,
    /// for R runs at once: run r's kernel value at tiempos()[k] is caudales[k·R + r] and
    /// volumenes[k·R + r] (entry 0 holding zeros); its totals go to caudal[r] and volumen[r].
    /// Built for R = 1 (the uncertainty study's batches add up their steps in lotes.cpp, with
    /// the same operations).
    template <std::size_t R>
    void detraido_hasta(int paso, const double* caudales, const double* volumenes, double* caudal,
        double* volumen) const;

    /// Step `paso` (from 0) from what was taken by its end and by the end of the step before
    /// (0 for the first), or nothing when one of its values is not finite: the run stops there.
    std::optional<Paso> cerrar_paso(int paso, Detraccion hasta, double acumulado_anterior) const;

private:
    bool valido_ = false;
    int pasos_ = 0;
    double dt_ = 0;
    std::vector<double> caudales_; ///< per period, m³/day
    std::vector<double> tiempos_;
    std::vector<std::size_t> tiempos_hasta_; ///< per step, and one more
    std::vector<std::size_t> primer_termino_; ///< per step, and one more: the step's terms
    std::vector<std::uint32_t> desde_inicio_; ///< per term: index of its start term's time
    std::vector<std::uint32_t> desde_fin_; ///< per term: of its recovery term's, or 0
    std::vector<double> bombeado_; ///< per step, m³
    std::vector<double> bombeado_acumulado_; ///< per step, m³
};

/// Runs a planned study with `nucleo`, evaluating the kernel and adding up the steps on `hilos`
/// threads (0: one per core, when the work is worth it). The result is the same, bit for bit,
/// on any number of threads.
[[nodiscard]] ResultadoSimulacion simular(
    const PlanSimulacion& plan, const NucleoEstudio& nucleo, unsigned hilos = 0);

} // namespace fluxen
