#include "core/calculo/lotes.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <unordered_map>

// This file is compiled with -ffp-contract=off (src/core/CMakeLists.txt): a product and a sum
// must stay two roundings, as in the plan's sum, even where the processor has fused
// multiply-add instructions.

namespace fluxen {
namespace {

// The lanes of a batch as one value. GCC and Clang split it into whatever vector registers the
// instructions chosen have (AVX-512: one; AVX2: two; SSE2: four), each lane's operations being
// the same IEEE operations.
using Carriles = double __attribute__((vector_size(kCarriles * sizeof(double))));

[[gnu::always_inline]] inline void guardar(double* p, const Carriles& v) {
    std::memcpy(p, &v, sizeof v);
}

// What the sums read: per term its pair, per period its rate, per step its first term.
struct Terminos {
    const std::uint32_t* par;
    const double* caudal;
    const PlanSimulacion& plan;
};

// The sums of the steps listed, as PlanSimulacion::detraido_hasta adds them up: for each step,
// c = q·dc and v = q·dv for its first term, then c += q·dc and v += q·dv for each next one,
// in order, dc and dv being the term's pair's differences and q its period's rate (a step's
// j-th term is period j's). `S` steps go at a time, sharing their periods' rates, so that their
// additions, each a chain that waits for the one before, overlap: one step keeps only two
// chains (rate and volume) going, and an addition takes four cycles or so.
template <std::size_t S>
[[gnu::always_inline]] inline void sumar_pasos(const Terminos& t, const Carriles* dc,
    const Carriles* dv, const int* pasos, std::size_t n, double* caudal, double* volumen) {
    std::size_t s = 0;
    for (; s + S <= n; s += S) {
        std::size_t desde[S];
        std::size_t hasta[S];
        for (std::size_t j = 0; j < S; ++j) {
            desde[j] = t.plan.terminos_hasta(pasos[s + j]);
            hasta[j] = t.plan.terminos_hasta(pasos[s + j] + 1);
        }
        std::size_t comunes = hasta[0] - desde[0];
        for (std::size_t j = 1; j < S; ++j)
            comunes = std::min(comunes, hasta[j] - desde[j]);
        Carriles c[S];
        Carriles v[S];
        const double q0 = t.caudal[0];
#pragma GCC unroll 8
        for (std::size_t j = 0; j < S; ++j) {
            c[j] = q0 * dc[t.par[desde[j]]];
            v[j] = q0 * dv[t.par[desde[j]]];
        }
        for (std::size_t k = 1; k < comunes; ++k) {
            const double q = t.caudal[k];
#pragma GCC unroll 8
            for (std::size_t j = 0; j < S; ++j) {
                const std::uint32_t p = t.par[desde[j] + k];
                c[j] += q * dc[p];
                v[j] += q * dv[p];
            }
        }
#pragma GCC unroll 8
        for (std::size_t j = 0; j < S; ++j) {
            for (std::size_t k = desde[j] + comunes; k < hasta[j]; ++k) {
                const double q = t.caudal[k - desde[j]];
                const std::uint32_t p = t.par[k];
                c[j] += q * dc[p];
                v[j] += q * dv[p];
            }
            guardar(caudal + (s + j) * kCarriles, c[j]);
            guardar(volumen + (s + j) * kCarriles, v[j]);
        }
    }
    for (; s < n; ++s) {
        const std::size_t desde = t.plan.terminos_hasta(pasos[s]);
        const std::size_t hasta = t.plan.terminos_hasta(pasos[s] + 1);
        Carriles c = t.caudal[0] * dc[t.par[desde]];
        Carriles v = t.caudal[0] * dv[t.par[desde]];
        for (std::size_t k = desde + 1; k < hasta; ++k) {
            const double q = t.caudal[k - desde];
            const std::uint32_t p = t.par[k];
            c += q * dc[p];
            v += q * dv[p];
        }
        guardar(caudal + s * kCarriles, c);
        guardar(volumen + s * kCarriles, v);
    }
}

// Each pair's difference of the kernel's values, K(t_a) − K(t_b), lane by lane.
[[gnu::always_inline]] inline void diferencias(const std::uint32_t* inicio,
    const std::uint32_t* fin, std::size_t pares, const Carriles* k, Carriles* d) {
    for (std::size_t p = 0; p < pares; ++p)
        d[p] = k[inicio[p]] - k[fin[p]];
}

using Sumar = void (*)(
    const Terminos&, const Carriles*, const Carriles*, const int*, std::size_t, double*, double*);

// The same sums built for three instruction sets, the widest the processor has chosen at the
// first call: the lanes' operations, and so the bits, are the same in all three.
void sumar_base(const Terminos& t, const Carriles* dc, const Carriles* dv, const int* pasos,
    std::size_t n, double* caudal, double* volumen) {
    sumar_pasos<1>(t, dc, dv, pasos, n, caudal, volumen);
}

#if defined(__GNUC__) && defined(__x86_64__)
[[gnu::target("avx2")]] void sumar_avx2(const Terminos& t, const Carriles* dc, const Carriles* dv,
    const int* pasos, std::size_t n, double* caudal, double* volumen) {
    sumar_pasos<2>(t, dc, dv, pasos, n, caudal, volumen);
}

[[gnu::target("avx512f")]] void sumar_avx512(const Terminos& t, const Carriles* dc,
    const Carriles* dv, const int* pasos, std::size_t n, double* caudal, double* volumen) {
    sumar_pasos<8>(t, dc, dv, pasos, n, caudal, volumen);
}
#endif

// The sums for an instruction set, when the processor has it.
Sumar sumar_con(detalle::Instrucciones juego) {
#if defined(__GNUC__) && defined(__x86_64__)
    __builtin_cpu_init();
    switch (juego) {
    case detalle::Instrucciones::Avx512:
        return __builtin_cpu_supports("avx512f") ? sumar_avx512 : nullptr;
    case detalle::Instrucciones::Avx2:
        return __builtin_cpu_supports("avx2") ? sumar_avx2 : nullptr;
    case detalle::Instrucciones::Base:
        break;
    }
#else
    if (juego != detalle::Instrucciones::Base)
        return nullptr;
#endif
    return sumar_base;
}

Sumar elegir_sumar() {
    for (const auto juego : {detalle::Instrucciones::Avx512, detalle::Instrucciones::Avx2})
        if (const Sumar s = sumar_con(juego))
            return s;
    return sumar_base;
}

std::atomic<Sumar>& elegida() {
    static std::atomic<Sumar> s {elegir_sumar()};
    return s;
}

Sumar sumar() {
    return elegida().load(std::memory_order_relaxed);
}

} // namespace

bool detalle::usar_instrucciones(Instrucciones juego) {
    const Sumar s = sumar_con(juego);
    if (s)
        elegida().store(s, std::memory_order_relaxed);
    return s != nullptr;
}

PlanLotes::PlanLotes(const PlanSimulacion& plan, int pasos)
    : plan_(plan)
    , pasos_(std::clamp(pasos, 0, plan.pasos())) {
    const std::size_t terminos = plan.terminos_hasta(pasos_);
    par_.reserve(terminos);
    std::unordered_map<std::uint64_t, std::uint32_t> pares;
    pares_hasta_.push_back(0);
    for (int i = 0; i < pasos_; ++i) {
        const std::size_t primero = plan.terminos_hasta(i);
        for (std::size_t k = primero; k < plan.terminos_hasta(i + 1); ++k) {
            const std::uint32_t a = plan.desde_inicio()[k];
            const std::uint32_t b = plan.desde_fin()[k];
            const auto [donde, nuevo] = pares.try_emplace(
                (std::uint64_t {a} << 32) | b, static_cast<std::uint32_t>(par_inicio_.size()));
            if (nuevo) {
                par_inicio_.push_back(a);
                par_fin_.push_back(b);
            }
            par_.push_back(donde->second);
        }
        pares_hasta_.push_back(par_inicio_.size());
    }
}

struct Lote::Tablas {
    std::vector<Carriles> caudal, volumen; ///< the kernel's values at each time, per lane
    std::vector<Carriles> dif_caudal, dif_volumen; ///< per pair
};

Lote::Lote(const PlanLotes& plan)
    : plan_(plan)
    , tablas_(std::make_unique<Tablas>()) { }

Lote::~Lote() = default;

void Lote::correr(
    const std::array<const NucleoEstudio*, kCarriles>& nucleos, std::span<const int> pasos) {
    caudal_.assign(pasos.size() * kCarriles, 0.0);
    volumen_.assign(pasos.size() * kCarriles, 0.0);
    if (pasos.empty())
        return;
    const int hasta = pasos.back() + 1;
    const PlanSimulacion& plan = plan_.plan();
    const std::size_t tiempos = plan.tiempos_hasta(hasta);
    Tablas& t = *tablas_;
    t.caudal.assign(tiempos, Carriles {});
    t.volumen.assign(tiempos, Carriles {});
    // Entry 0, the recovery not begun, stays at 0.
    for (std::size_t l = 0; l < kCarriles; ++l) {
        if (nucleos[l] && tiempos > 1)
            nucleos[l]->evaluar(plan.tiempos().data() + 1, tiempos - 1,
                reinterpret_cast<double*>(t.caudal.data() + 1) + l,
                reinterpret_cast<double*>(t.volumen.data() + 1) + l, kCarriles);
    }
    const std::size_t pares = plan_.pares_hasta(hasta);
    t.dif_caudal.resize(pares);
    t.dif_volumen.resize(pares);
    diferencias(plan_.par_inicio().data(), plan_.par_fin().data(), pares, t.caudal.data(),
        t.dif_caudal.data());
    diferencias(plan_.par_inicio().data(), plan_.par_fin().data(), pares, t.volumen.data(),
        t.dif_volumen.data());
    const Terminos terminos {plan_.par().data(), plan.caudales().data(), plan};
    sumar()(terminos, t.dif_caudal.data(), t.dif_volumen.data(), pasos.data(), pasos.size(),
        caudal_.data(), volumen_.data());
}

} // namespace fluxen
