#pragma once

#include "core/calculo/simulacion.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace fluxen {

/// Realizations of an uncertainty study run side by side in batches of this many, one lane
/// each: the same operations on each lane's values as simular() does on one run's.
inline constexpr std::size_t kCarriles = 8;

/// What runs in batches need of a plan, for its first `pasos` steps. A term adds
/// Q·(K(t_a) − K(t_b)) for its period's rate Q and its two times, and the same pair (a, b)
/// comes back in many terms: on the full-capacity study (500 steps over 500 periods, every
/// period end on a step end) 125 250 terms use 500 pairs. So a batch works out each pair's
/// K(t_a) − K(t_b) once, and each term is then one product and one sum, with the same operands
/// in the same order as the plan's sum: the same bits.
class PlanLotes {
public:
    PlanLotes(const PlanSimulacion& plan, int pasos);

    const PlanSimulacion& plan() const { return plan_; }
    /// Steps run, the plan's first.
    int pasos() const { return pasos_; }
    /// Distinct pairs of times of the terms of the steps before `paso` (a prefix, in order of
    /// first use).
    std::size_t pares_hasta(int paso) const { return pares_hasta_[static_cast<std::size_t>(paso)]; }
    /// Per pair: the indices in plan().tiempos() of its start and recovery times.
    const std::vector<std::uint32_t>& par_inicio() const { return par_inicio_; }
    const std::vector<std::uint32_t>& par_fin() const { return par_fin_; }
    /// Per term (in the plan's order): its pair.
    const std::vector<std::uint32_t>& par() const { return par_; }

private:
    const PlanSimulacion& plan_;
    int pasos_ = 0;
    std::vector<std::size_t> pares_hasta_;
    std::vector<std::uint32_t> par_inicio_, par_fin_, par_;
};

/// One worker's batch: the kernels of up to kCarriles realizations at the plan's times, and
/// what each step takes from the river on each lane.
class Lote {
public:
    explicit Lote(const PlanLotes& plan);
    ~Lote();
    Lote(const Lote&) = delete;
    Lote& operator=(const Lote&) = delete;

    /// Runs the lanes over the steps listed (ascending, each below plan.pasos()): `nucleos[l]`
    /// is lane l's kernel, nullptr for a lane left empty (its values are then 0). Afterwards
    /// caudal(s, l) and volumen(s, l) are what the periods started by the end of the s-th step
    /// listed have taken by then, the rate (m³/day) and the volume (m³): for a run alone,
    /// PlanSimulacion::detraido_hasta's values, bit for bit.
    void correr(
        const std::array<const NucleoEstudio*, kCarriles>& nucleos, std::span<const int> pasos);

    double caudal(std::size_t s, std::size_t l) const { return caudal_[s * kCarriles + l]; }
    double volumen(std::size_t s, std::size_t l) const { return volumen_[s * kCarriles + l]; }
    /// The lanes' values at the s-th step listed, kCarriles of them.
    const double* caudales(std::size_t s) const { return &caudal_[s * kCarriles]; }
    const double* volumenes(std::size_t s) const { return &volumen_[s * kCarriles]; }

private:
    struct Tablas;
    const PlanLotes& plan_;
    std::unique_ptr<Tablas> tablas_;
    std::vector<double> caudal_, volumen_;
};

/// Values an uncertainty study's brackets count at a time.
inline constexpr std::size_t kValoresContados = 32;

/// What kValoresContados values are to a bracket [abajo, arriba] (a value that is not a number
/// is in none of these): how many lie below abajo, how many equal abajo, how many equal arriba
/// and not abajo, and which lie strictly between (bit j for value j).
struct CuentaHorquilla {
    std::uint32_t menores = 0, en_abajo = 0, en_arriba = 0;
    std::uint32_t entre = 0;
};

/// The counts of v[0, kValoresContados) against the brackets [abajo[h], arriba[h]], h < n,
/// into cuentas[h], with the widest instruction set the processor has (the same counts with
/// any). True when any value is not a number, is 0 or lies within ±umbral.
bool contar(const double* v, double umbral, const double* abajo, const double* arriba,
    std::size_t n, CuentaHorquilla* cuentas);

namespace detalle {
/// The instruction sets the batches' sums and the brackets' counts are built for.
enum class Instrucciones { Base, Avx2, Avx512 };
/// From now on the sums and the counts use `juego` (by default the widest the processor has),
/// for tests that compare them; false, and no change, when the processor does not have it.
bool usar_instrucciones(Instrucciones juego);
} // namespace detalle

} // namespace fluxen
