#include "core/calculo/lotes.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <new>
#include <optional>
#include <unordered_map>

// This file is compiled with -ffp-contract=off (src/core/CMakeLists.txt): a product and a sum
// must stay two roundings, as in the plan's sum, even where the processor has fused
// multiply-add instructions.

namespace fluxen {
namespace {

// Vectors of doubles and of whole numbers of W lanes: W = 2 fills an SSE2 register, 4 an AVX2
// one, 8 an AVX-512 one. Each works on native registers only (a wider vector, lowered by the
// compiler to several, ends up in memory between operations). Their operations are the IEEE
// operations of each lane.
using Doble2 = double __attribute__((vector_size(2 * sizeof(double))));
using Doble4 = double __attribute__((vector_size(4 * sizeof(double))));
using Doble8 = double __attribute__((vector_size(8 * sizeof(double))));

// Loads take the vector by reference: a vector returned by value from a function built for
// the default instruction set would be passed in memory.
template <class V> [[gnu::always_inline]] inline void cargar(V& v, const double* p) {
    std::memcpy(&v, p, sizeof v);
}

template <class V> [[gnu::always_inline]] inline void guardar(double* p, const V& v) {
    std::memcpy(p, &v, sizeof v);
}

// What the sums read: per term its pair, per period its rate, per step its first term.
struct Terminos {
    const std::uint32_t* par;
    const double* caudal;
    const PlanSimulacion& plan;
};

// One more term of the steps' sums: c += q·(the pair's rate differences), v the same with
// the volumes, lane by lane.
template <typename V, std::size_t W>
[[gnu::always_inline]] inline void acumular(
    double q, const double* dc, const double* dv, std::size_t par, V* c, V* v) {
#pragma GCC unroll 4
    for (std::size_t x = 0; x < kCarriles / W; ++x) {
        V a, b;
        cargar(a, dc + par + x * W);
        cargar(b, dv + par + x * W);
        c[x] += q * a;
        v[x] += q * b;
    }
}

// The sums of the steps listed, as PlanSimulacion::detraido_hasta adds them up: for each step,
// c = q·dc and v = q·dv for its first term, then c += q·dc and v += q·dv for each next one,
// in order, dc and dv being the term's pair's differences (kCarriles lanes, in kCarriles / W
// vectors V) and q its period's rate (a step's j-th term is period j's). `S` steps go at a
// time, sharing their periods' rates, so that their additions, each a chain that waits for the
// one before, overlap: an addition takes four cycles or so.
template <class V, std::size_t W, std::size_t S>
[[gnu::always_inline]] inline void sumar_pasos(const Terminos& t, const double* dc,
    const double* dv, const int* pasos, std::size_t n, double* caudal, double* volumen) {
    constexpr std::size_t P = kCarriles / W;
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
        V c[S][P];
        V v[S][P];
        const double q0 = t.caudal[0];
#pragma GCC unroll 8
        for (std::size_t j = 0; j < S; ++j) {
            const std::size_t par = t.par[desde[j]] * kCarriles;
#pragma GCC unroll 4
            for (std::size_t x = 0; x < P; ++x) {
                V a, b;
                cargar(a, dc + par + x * W);
                cargar(b, dv + par + x * W);
                c[j][x] = q0 * a;
                v[j][x] = q0 * b;
            }
        }
        for (std::size_t k = 1; k < comunes; ++k) {
            const double q = t.caudal[k];
#pragma GCC unroll 8
            for (std::size_t j = 0; j < S; ++j)
                acumular<V, W>(q, dc, dv, t.par[desde[j] + k] * kCarriles, c[j], v[j]);
        }
#pragma GCC unroll 8
        for (std::size_t j = 0; j < S; ++j) {
            for (std::size_t k = desde[j] + comunes; k < hasta[j]; ++k)
                acumular<V, W>(t.caudal[k - desde[j]], dc, dv, t.par[k] * kCarriles, c[j], v[j]);
#pragma GCC unroll 4
            for (std::size_t x = 0; x < P; ++x) {
                guardar(caudal + (s + j) * kCarriles + x * W, c[j][x]);
                guardar(volumen + (s + j) * kCarriles + x * W, v[j][x]);
            }
        }
    }
    // The steps left over, fewer than S, one at a time (with S = 1 none are left).
    if constexpr (S > 1) {
        if (s < n)
            sumar_pasos<V, W, 1>(
                t, dc, dv, pasos + s, n - s, caudal + s * kCarriles, volumen + s * kCarriles);
    }
}

// Each pair's difference of the kernel's values, K(t_a) − K(t_b), lane by lane.
void diferencias(const std::uint32_t* inicio, const std::uint32_t* fin, std::size_t pares,
    const double* k, double* d) {
    for (std::size_t p = 0; p < pares; ++p)
        for (std::size_t x = 0; x < kCarriles; x += 2) {
            Doble2 a, b;
            cargar(a, k + inicio[p] * kCarriles + x);
            cargar(b, k + fin[p] * kCarriles + x);
            guardar(d + p * kCarriles + x, a - b);
        }
}

using Sumar = void (*)(
    const Terminos&, const double*, const double*, const int*, std::size_t, double*, double*);

using Entero2 = std::int64_t __attribute__((vector_size(2 * sizeof(std::int64_t))));
using Entero4 = std::int64_t __attribute__((vector_size(4 * sizeof(std::int64_t))));

template <class G, class M, std::size_t W>
[[gnu::always_inline]] inline bool contar_en_grupos(const double* v, double umbral,
    const double* abajo, const double* arriba, std::size_t n, CuentaHorquilla* cuentas) {
    constexpr std::size_t kGrupos = kValoresContados / W;
    const auto suma = [](const M& m) {
        std::int64_t total = 0;
        for (std::size_t l = 0; l < W; ++l)
            total += m[l];
        return total;
    };
    M pesos;
    for (std::size_t l = 0; l < W; ++l)
        pesos[l] = std::int64_t {1} << l;
    G x[kGrupos];
    std::memcpy(x, v, sizeof x);
    M raro {};
    for (const G& y : x)
        raro |= (y != y) | (y == 0) | ((y <= umbral) & (y >= -umbral));
    for (std::size_t h = 0; h < n; ++h) {
        M menores {}, en_abajo {}, en_arriba {};
        std::uint32_t entre = 0;
        for (std::size_t q = 0; q < kGrupos; ++q) {
            const G& y = x[q];
            const M es_abajo = y == abajo[h];
            menores -= y < abajo[h];
            en_abajo -= es_abajo;
            en_arriba -= (y == arriba[h]) & ~es_abajo;
            entre |= static_cast<std::uint32_t>(suma(((y > abajo[h]) & (y < arriba[h])) & pesos))
                << (q * W);
        }
        cuentas[h] = {static_cast<std::uint32_t>(suma(menores)),
            static_cast<std::uint32_t>(suma(en_abajo)), static_cast<std::uint32_t>(suma(en_arriba)),
            entre};
    }
    return suma(raro != 0) != 0;
}

using Contar
    = bool (*)(const double*, double, const double*, const double*, std::size_t, CuentaHorquilla*);

// The same sums and counts built for three instruction sets, the widest the processor has
// chosen at the first call: the lanes' operations, and so the bits, are the same in all three.
void sumar_base(const Terminos& t, const double* dc, const double* dv, const int* pasos,
    std::size_t n, double* caudal, double* volumen) {
    sumar_pasos<Doble2, 2, 1>(t, dc, dv, pasos, n, caudal, volumen);
}

bool contar_base(const double* v, double umbral, const double* abajo, const double* arriba,
    std::size_t n, CuentaHorquilla* cuentas) {
    return contar_en_grupos<Doble2, Entero2, 2>(v, umbral, abajo, arriba, n, cuentas);
}

#if defined(__GNUC__) && defined(__x86_64__)
[[gnu::target("avx2")]] void sumar_avx2(const Terminos& t, const double* dc, const double* dv,
    const int* pasos, std::size_t n, double* caudal, double* volumen) {
    sumar_pasos<Doble4, 4, 2>(t, dc, dv, pasos, n, caudal, volumen);
}

[[gnu::target("avx512f")]] void sumar_avx512(const Terminos& t, const double* dc, const double* dv,
    const int* pasos, std::size_t n, double* caudal, double* volumen) {
    sumar_pasos<Doble8, 8, 8>(t, dc, dv, pasos, n, caudal, volumen);
}

[[gnu::target("avx2")]] bool contar_avx2(const double* v, double umbral, const double* abajo,
    const double* arriba, std::size_t n, CuentaHorquilla* cuentas) {
    return contar_en_grupos<Doble4, Entero4, 4>(v, umbral, abajo, arriba, n, cuentas);
}

#endif

// The sums and the counts of one instruction set.
struct Juego {
    Sumar sumar;
    Contar contar;
};

// The sums and the counts for an instruction set, when the processor has it.
std::optional<Juego> juego_de(detalle::Instrucciones juego) {
#if defined(__GNUC__) && defined(__x86_64__)
    __builtin_cpu_init();
    switch (juego) {
    case detalle::Instrucciones::Avx512:
        if (!__builtin_cpu_supports("avx512f"))
            return std::nullopt;
        // The counts' masks and sums of whole numbers are poor in AVX-512F alone (GCC builds them
        // lane by lane): the AVX2 counts, which every processor with AVX-512 has.
        return Juego {sumar_avx512, contar_avx2};
    case detalle::Instrucciones::Avx2:
        if (!__builtin_cpu_supports("avx2"))
            return std::nullopt;
        return Juego {sumar_avx2, contar_avx2};
    case detalle::Instrucciones::Base:
        break;
    }
#else
    if (juego != detalle::Instrucciones::Base)
        return std::nullopt;
#endif
    return Juego {sumar_base, contar_base};
}

std::atomic<Sumar> sumar_elegida {nullptr};
std::atomic<Contar> contar_elegida {nullptr};
std::once_flag eleccion;

void elegir() {
    std::call_once(eleccion, [] {
        Juego elegido {sumar_base, contar_base};
        for (const auto juego : {detalle::Instrucciones::Avx2, detalle::Instrucciones::Avx512})
            if (const std::optional<Juego> j = juego_de(juego))
                elegido = *j;
        sumar_elegida.store(elegido.sumar, std::memory_order_relaxed);
        contar_elegida.store(elegido.contar, std::memory_order_relaxed);
    });
}

Sumar sumar() {
    elegir();
    return sumar_elegida.load(std::memory_order_relaxed);
}

} // namespace

bool detalle::usar_instrucciones(Instrucciones juego) {
    elegir();
    const std::optional<Juego> j = juego_de(juego);
    if (j) {
        sumar_elegida.store(j->sumar, std::memory_order_relaxed);
        contar_elegida.store(j->contar, std::memory_order_relaxed);
    }
    return j.has_value();
}

bool contar(const double* v, double umbral, const double* abajo, const double* arriba,
    std::size_t n, CuentaHorquilla* cuentas) {
    elegir();
    return contar_elegida.load(std::memory_order_relaxed)(v, umbral, abajo, arriba, n, cuentas);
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

// Storage aligned to 64 bytes, so that a row of kCarriles doubles is one cache line, not two.
template <class T> struct Alineado {
    using value_type = T;
    static constexpr std::align_val_t kAlineacion {64};
    Alineado() = default;
    template <class U> Alineado(const Alineado<U>&) { }
    T* allocate(std::size_t n) {
        return static_cast<T*>(::operator new(n * sizeof(T), kAlineacion));
    }
    void deallocate(T* p, std::size_t) { ::operator delete(p, kAlineacion); }
    bool operator==(const Alineado&) const = default;
};

struct Lote::Tablas {
    /// The kernel's values at each time, and each pair's differences: [índice·kCarriles + l].
    std::vector<double, Alineado<double>> caudal, volumen;
    std::vector<double, Alineado<double>> dif_caudal, dif_volumen;
};

Lote::Lote(const PlanLotes& plan)
    : plan_(plan)
    , tablas_(std::make_unique<Tablas>()) { }

Lote::~Lote() = default;

void Lote::correr(
    const std::array<const NucleoEstudio*, kCarriles>& nucleos, std::span<const int> pasos) {
    // Every step listed is summed for every lane: nothing to clear.
    caudal_.resize(pasos.size() * kCarriles);
    volumen_.resize(pasos.size() * kCarriles);
    if (pasos.empty())
        return;
    const int hasta = pasos.back() + 1;
    const PlanSimulacion& plan = plan_.plan();
    const std::size_t tiempos = plan.tiempos_hasta(hasta);
    Tablas& t = *tablas_;
    t.caudal.resize(tiempos * kCarriles);
    t.volumen.resize(tiempos * kCarriles);
    // Entry 0, the recovery not begun, is 0; so is every value of a lane left empty.
    std::fill_n(t.caudal.begin(), kCarriles, 0.0);
    std::fill_n(t.volumen.begin(), kCarriles, 0.0);
    for (std::size_t l = 0; l < kCarriles; ++l) {
        if (!nucleos[l]) {
            for (std::size_t i = 1; i < tiempos; ++i)
                t.caudal[i * kCarriles + l] = t.volumen[i * kCarriles + l] = 0;
        } else if (tiempos > 1) {
            nucleos[l]->evaluar(plan.tiempos().data() + 1, tiempos - 1,
                t.caudal.data() + kCarriles + l, t.volumen.data() + kCarriles + l, kCarriles);
        }
    }
    const std::size_t pares = plan_.pares_hasta(hasta);
    t.dif_caudal.resize(pares * kCarriles);
    t.dif_volumen.resize(pares * kCarriles);
    diferencias(plan_.par_inicio().data(), plan_.par_fin().data(), pares, t.caudal.data(),
        t.dif_caudal.data());
    diferencias(plan_.par_inicio().data(), plan_.par_fin().data(), pares, t.volumen.data(),
        t.dif_volumen.data());
    const Terminos terminos {plan_.par().data(), plan.caudales().data(), plan};
    sumar()(terminos, t.dif_caudal.data(), t.dif_volumen.data(), pasos.data(), pasos.size(),
        caudal_.data(), volumen_.data());
}

} // namespace fluxen
