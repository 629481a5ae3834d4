#include "core/calculo/incertidumbre.h"

#include "core/calculo/hilos.h"
#include "core/calculo/simulacion.h"
#include "core/dominio/limites.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>

namespace fluxen {
namespace {

// Realizations run in groups of this many, one SIMD lane each (PlanSimulacion::detraido_hasta).
constexpr std::size_t kCarriles = 8;

// At most this many bytes hold the realizations' values (three magnitudes, a double each, per
// realization and step): all the steps at once up to 22 369 realizations of 500 steps. Beyond
// that the steps go in blocks that fit, and each block runs every realization again up to its
// last step, the kernel evaluated again for the steps before: at 100 000 realizations of 500
// steps, 5 blocks of up to 111 steps and about 1.3 times the work of one block (measured). The
// rest is per realization (its parameters and where it stands, 44 bytes) and per worker (the
// kernel's values, 128 bytes per distinct time).
constexpr std::size_t kMemoriaValores = std::size_t {256} << 20;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// xoshiro256** 1.0 (Blackman and Vigna 2018), its state filled by splitmix64 (Steele, Lea and
// Flood 2014) from the seed, as its authors recommend. Written out here so that a seed draws the
// same numbers with any compiler and library.
class Generador {
public:
    explicit Generador(std::uint64_t semilla) {
        for (std::uint64_t& s : s_) {
            semilla += 0x9e3779b97f4a7c15ULL;
            std::uint64_t z = semilla;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            s = z ^ (z >> 31);
        }
    }

    std::uint64_t siguiente() {
        const std::uint64_t resultado = rotar(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotar(s_[3], 45);
        return resultado;
    }

    /// A double in [0, 1): the top 53 bits over 2⁵³.
    double uniforme() { return static_cast<double>(siguiente() >> 11) * 0x1.0p-53; }

    /// A whole number in [0, n), n > 0, every one equally likely: draws that fall in the last,
    /// incomplete run of n values are drawn again.
    std::uint64_t menor_que(std::uint64_t n) {
        const std::uint64_t resto = (0 - n) % n; // 2⁶⁴ mod n
        for (;;) {
            const std::uint64_t x = siguiente();
            if (x >= resto)
                return x % n;
        }
    }

private:
    static std::uint64_t rotar(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::array<std::uint64_t, 4> s_ {};
};

double* campo(Realizacion& m, Parametro p) {
    switch (p) {
    case Parametro::Transmisividad:
        return &m.transmisividad;
    case Parametro::Coeficiente:
        return &m.coeficiente;
    case Parametro::Distancia:
        return &m.distancia;
    case Parametro::Conductancia:
        break;
    }
    return &m.conductancia;
}

const std::optional<Rango>& rango(const Incertidumbre& inc, Parametro p) {
    switch (p) {
    case Parametro::Transmisividad:
        return inc.transmisividad;
    case Parametro::Coeficiente:
        return inc.coeficiente;
    case Parametro::Distancia:
        return inc.distancia;
    case Parametro::Conductancia:
        break;
    }
    return inc.conductancia;
}

constexpr std::array<Parametro, 4> kParametros {Parametro::Transmisividad, Parametro::Coeficiente,
    Parametro::Distancia, Parametro::Conductancia};

// The value at probability u in [0, 1] of the range: log-uniform (T, S and λ, which span orders
// of magnitude) or uniform (d). A range of zero width gives its value exactly.
double valor(const Rango& r, Parametro p, double u) {
    if (r.minimo == r.maximo)
        return r.minimo;
    const double x = p == Parametro::Distancia
        ? r.minimo + u * (r.maximo - r.minimo)
        : std::exp(std::log(r.minimo) + u * (std::log(r.maximo) - std::log(r.minimo)));
    return std::min(std::max(x, r.minimo), r.maximo); // rounding may step out of the range
}

std::size_t numero_de_realizaciones(const Incertidumbre& inc) {
    return static_cast<std::size_t>(
        std::clamp(inc.realizaciones, kMinRealizaciones, kMaxRealizaciones));
}

Realizacion valores_del_estudio(const Estudio& e) {
    return {e.acuifero.transmisividad, e.acuifero.coeficiente, e.distancia, e.modelo.conductancia};
}

NucleoEstudio nucleo_de(const Modelo& modelo, const Realizacion& m) {
    Modelo con_lambda = modelo;
    con_lambda.conductancia = m.conductancia;
    return {con_lambda, m.distancia, m.transmisividad, m.coeficiente};
}

// Calls the progress callback from any thread, one call at a time and with `hechas` never
// going back; a call that finds another under way is dropped, the next one says more. The work
// is `vueltas` passes over `total` realizations; what is told is the realizations, of `total`,
// that the passes done so far amount to.
class Avance {
public:
    Avance(const Progreso& p, int total, int vueltas)
        : progreso_(p)
        , total_(total)
        , vueltas_(std::max(vueltas, 1)) { }

    int total() const { return total_; }

    void sumar(int n) {
        const long long pasadas = hechas_.fetch_add(n, std::memory_order_relaxed) + n;
        if (!progreso_.avance)
            return;
        const auto hechas = static_cast<int>(pasadas / vueltas_);
        std::unique_lock cierre(mutex_, std::try_to_lock);
        if (!cierre.owns_lock() || hechas <= dicho_)
            return;
        dicho_ = hechas;
        progreso_.avance(hechas, total_);
    }

private:
    const Progreso& progreso_;
    const int total_;
    const int vueltas_;
    std::atomic<long long> hechas_ {0};
    std::mutex mutex_;
    int dicho_ = 0;
};

// The first overflow among the realizations' runs, kept from any thread: the earliest step,
// and at it the first realization, packed as paso·2³² + realización so that the smaller
// number is the one to keep.
class PrimerFallo {
public:
    static constexpr std::uint64_t kNinguno = std::numeric_limits<std::uint64_t>::max();

    void anotar(int paso, std::size_t realizacion) {
        const std::uint64_t nuevo = (static_cast<std::uint64_t>(paso) << 32) | realizacion;
        std::uint64_t actual = valor_.load(std::memory_order_relaxed);
        while (nuevo < actual
            && !valor_.compare_exchange_weak(actual, nuevo, std::memory_order_relaxed)) { }
    }

    /// The earliest step (from 0) with an overflow so far, or INT_MAX.
    int paso() const {
        const std::uint64_t v = valor_.load(std::memory_order_relaxed);
        return v == kNinguno ? std::numeric_limits<int>::max() : static_cast<int>(v >> 32);
    }

    std::optional<Desbordamiento> desbordamiento(const std::vector<Realizacion>& muestras) const {
        const std::uint64_t v = valor_.load(std::memory_order_relaxed);
        if (v == kNinguno)
            return std::nullopt;
        const std::size_t r = v & 0xffffffffu;
        return Desbordamiento {r + 1, muestras[r], static_cast<int>(v >> 32) + 1};
    }

private:
    std::atomic<std::uint64_t> valor_ {kNinguno};
};

// The realizations' values for the steps of one block, and where each realization stands.
struct Valores {
    std::size_t n = 0; ///< realizations
    int desde = 0; ///< first step of the block
    std::vector<double> acumulado, relacion, caudal; ///< [(paso − desde)·n + realización]
    std::vector<int> alcanzados; ///< per realization: steps it completed so far
    std::vector<double> acumulado_anterior; ///< per realization: at its last completed step
};

// Runs realizations [primera, primera + kCarriles) ∩ [0, n) over steps [v.desde, hasta), one
// lane each, with exactly the arithmetic of simular(): the same kernel values, the same sums
// in the same order (each lane its own), the same step. A lane already stopped, or padding,
// holds zeros and is not looked at.
void correr_grupo(const PlanSimulacion& plan, const Modelo& modelo,
    const std::vector<Realizacion>& muestras, std::size_t primera, int hasta, Valores& v,
    std::vector<double>& caudales, std::vector<double>& volumenes, PrimerFallo& fallo) {
    const std::size_t tiempos = plan.tiempos_hasta(hasta);
    caudales.assign(tiempos * kCarriles, 0.0);
    volumenes.assign(tiempos * kCarriles, 0.0);
    std::array<bool, kCarriles> vivo {};
    std::array<double, kCarriles> anterior {};
    bool alguno = false;
    for (std::size_t l = 0; l < kCarriles; ++l) {
        const std::size_t r = primera + l;
        if (r >= v.n || v.alcanzados[r] != v.desde)
            continue;
        const NucleoEstudio nucleo = nucleo_de(modelo, muestras[r]);
        if (!nucleo.finito()) {
            fallo.anotar(v.desde, r); // stops at its first step, as simular() does
            continue;
        }
        nucleo.evaluar(plan.tiempos().data() + 1, tiempos - 1, caudales.data() + kCarriles + l,
            volumenes.data() + kCarriles + l, kCarriles);
        vivo[l] = true;
        anterior[l] = v.acumulado_anterior[r];
        alguno = true;
    }
    std::array<double, kCarriles> caudal {};
    std::array<double, kCarriles> volumen {};
    for (int i = v.desde; i < hasta && alguno && i <= fallo.paso(); ++i) {
        plan.detraido_hasta<kCarriles>(
            i, caudales.data(), volumenes.data(), caudal.data(), volumen.data());
        alguno = false;
        const auto fila = static_cast<std::size_t>(i - v.desde) * v.n;
        for (std::size_t l = 0; l < kCarriles; ++l) {
            if (!vivo[l])
                continue;
            const std::optional<Paso> paso
                = plan.cerrar_paso(i, {caudal[l], volumen[l]}, anterior[l]);
            const std::size_t r = primera + l;
            if (!paso) {
                fallo.anotar(i, r);
                vivo[l] = false;
                continue;
            }
            v.acumulado[fila + r] = paso->acumulado;
            v.relacion[fila + r] = paso->relacion;
            v.caudal[fila + r] = paso->caudal_detraido;
            v.alcanzados[r] = i + 1;
            anterior[l] = paso->acumulado;
            v.acumulado_anterior[r] = paso->acumulado;
            alguno = true;
        }
    }
}

// The bands of step `paso` of the block from the realizations that completed it.
PasoBandas bandas_del_paso(Valores& v, int paso, double fin) {
    const auto fila = static_cast<std::size_t>(paso - v.desde) * v.n;
    std::size_t m = 0;
    for (std::size_t r = 0; r < v.n; ++r) {
        if (v.alcanzados[r] > paso) {
            v.acumulado[fila + m] = v.acumulado[fila + r];
            v.relacion[fila + m] = v.relacion[fila + r];
            v.caudal[fila + m] = v.caudal[fila + r];
            ++m;
        }
    }
    if (m == 0)
        return {fin, {kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN}};
    return {fin, banda({v.acumulado.data() + fila, m}), banda({v.relacion.data() + fila, m}),
        banda({v.caudal.data() + fila, m})};
}

// The final cumulative depletion of a deterministic run with one parameter changed: at the
// step `pasos` (from 1) of the study's own run, NaN when this run stopped before it.
double final_con(
    const PlanSimulacion& plan, const Estudio& e, Parametro p, double valor, std::size_t pasos) {
    Realizacion m = valores_del_estudio(e);
    *campo(m, p) = valor;
    const ResultadoSimulacion r = simular(plan, nucleo_de(e.modelo, m), 1);
    return pasos > 0 && r.pasos.size() >= pasos ? r.pasos[pasos - 1].acumulado : kNaN;
}

} // namespace

// Parameters are drawn in Parametro order, for each the permutation (Fisher–Yates, from the top)
// before the points.
std::vector<Realizacion> muestrear(const Estudio& e, const Incertidumbre& inc) {
    const std::size_t n = numero_de_realizaciones(inc);
    std::vector<Realizacion> muestras(n, valores_del_estudio(e));
    Generador g(inc.semilla);
    std::vector<std::uint64_t> estrato(n);
    for (const Parametro p : kParametros) {
        const std::optional<Rango>& r = rango(inc, p);
        if (!r)
            continue;
        for (std::size_t i = 0; i < n; ++i)
            estrato[i] = i;
        for (std::size_t i = n - 1; i > 0; --i)
            std::swap(estrato[i], estrato[g.menor_que(i + 1)]);
        const auto estratos = static_cast<double>(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double u = (static_cast<double>(estrato[i]) + g.uniforme()) / estratos;
            *campo(muestras[i], p) = valor(*r, p, u);
        }
    }
    return muestras;
}

bool Incertidumbre::hay_rangos() const {
    return transmisividad || coeficiente || distancia || conductancia;
}

Banda banda(std::span<double> valores) {
    const std::size_t n = valores.size();
    double* x = valores.data();
    // NaN last; the numbers before it are ordered by <.
    const auto m = static_cast<std::size_t>(
        std::partition(x, x + n, [](double y) { return !std::isnan(y); }) - x);
    constexpr std::array<double, 3> kProbabilidades {0.05, 0.50, 0.95};
    // The ranks wanted, ascending and each once: ⌊h⌋ and ⌊h⌋ + 1 of each p, numbers only.
    std::array<std::size_t, 6> rangos {};
    std::size_t nr = 0;
    for (const double p : kProbabilidades) {
        const auto k = static_cast<std::size_t>(static_cast<double>(n - 1) * p);
        for (const std::size_t r : {k, k + 1})
            if (r < m && (nr == 0 || rangos[nr - 1] < r))
                rangos[nr++] = r;
    }
    // Multiple selection: x[k] becomes the k-th smallest for each wanted k.
    const auto seleccionar = [x](auto& self, std::size_t desde, std::size_t hasta,
                                 const std::size_t* r, std::size_t cuantos) -> void {
        if (cuantos == 0 || hasta - desde < 2)
            return;
        const std::size_t medio = cuantos / 2;
        const std::size_t k = r[medio];
        std::nth_element(x + desde, x + k, x + hasta);
        self(self, desde, k, r, medio);
        self(self, k + 1, hasta, r + medio + 1, cuantos - medio - 1);
    };
    seleccionar(seleccionar, 0, m, rangos.data(), nr);
    const auto orden = [&](std::size_t k) { return k < m ? x[k] : kNaN; };
    const auto percentil = [&](double p) {
        const double h = static_cast<double>(n - 1) * p;
        const double abajo = std::floor(h);
        const auto k = static_cast<std::size_t>(abajo);
        const double fraccion = h - abajo;
        if (fraccion == 0)
            return orden(k);
        return orden(k) + fraccion * (orden(k + 1) - orden(k));
    };
    return {percentil(kProbabilidades[0]), percentil(kProbabilidades[1]),
        percentil(kProbabilidades[2])};
}

ResultadoBandas calcular_bandas(
    const Estudio& estudio, const Incertidumbre& inc, const Progreso& progreso, unsigned hilos) {
    return detalle::calcular_bandas(estudio, inc, progreso, hilos, kMemoriaValores);
}

ResultadoBandas detalle::calcular_bandas(const Estudio& estudio, const Incertidumbre& inc,
    const Progreso& progreso, unsigned hilos, std::size_t memoria) {
    ResultadoBandas resultado;
    const auto cancelar = [&resultado] {
        resultado = {};
        resultado.cancelado = true;
        return resultado;
    };
    if (hilos == 0)
        hilos = std::max(std::thread::hardware_concurrency(), 1u);
    const std::vector<Realizacion> muestras = muestrear(estudio, inc);
    const std::size_t n = muestras.size();

    const PlanSimulacion plan(estudio);
    const ResultadoSimulacion deterministo = simular(plan, NucleoEstudio(estudio));
    const std::size_t pasos = deterministo.pasos.size();
    for (const Parametro p : kParametros) {
        if (progreso.cancelado())
            return cancelar();
        if (const std::optional<Rango>& r = rango(inc, p))
            resultado.sensibilidad.push_back({p, final_con(plan, estudio, p, r->minimo, pasos),
                final_con(plan, estudio, p, r->maximo, pasos)});
    }

    const std::size_t por_paso = 3 * n * sizeof(double);
    const auto bloque = static_cast<int>(
        std::clamp<std::size_t>(memoria / por_paso, 1, std::max<std::size_t>(pasos, 1)));
    const int num_pasos = static_cast<int>(pasos);
    const int bloques = (num_pasos + bloque - 1) / bloque;
    const std::size_t grupos = (n + kCarriles - 1) / kCarriles;
    hilos = static_cast<unsigned>(std::min<std::size_t>(hilos, grupos));
    Avance avance(progreso, static_cast<int>(n), bloques);
    PrimerFallo fallo;

    Valores v;
    v.n = n;
    v.alcanzados.assign(n, 0);
    v.acumulado_anterior.assign(n, 0.0);
    resultado.pasos.reserve(pasos);
    for (int desde = 0; desde < num_pasos; desde += bloque) {
        const int hasta = std::min(desde + bloque, num_pasos);
        const auto celdas = static_cast<std::size_t>(hasta - desde) * n;
        v.desde = desde;
        v.acumulado.assign(celdas, 0.0);
        v.relacion.assign(celdas, 0.0);
        v.caudal.assign(celdas, 0.0);
        std::atomic<std::size_t> siguiente {0};
        en_hilos(hilos, [&](unsigned) {
            std::vector<double> caudales;
            std::vector<double> volumenes;
            for (;;) {
                if (progreso.cancelado())
                    return;
                const std::size_t g = siguiente.fetch_add(1, std::memory_order_relaxed);
                if (g >= grupos)
                    return;
                const std::size_t primera = g * kCarriles;
                correr_grupo(
                    plan, estudio.modelo, muestras, primera, hasta, v, caudales, volumenes, fallo);
                avance.sumar(static_cast<int>(std::min(kCarriles, n - primera)));
            }
        });
        if (progreso.cancelado())
            return cancelar();
        if (const std::optional<Desbordamiento> d = fallo.desbordamiento(muestras)) {
            resultado = {};
            resultado.desbordamiento = d;
            return resultado;
        }
        resultado.pasos.resize(static_cast<std::size_t>(hasta));
        std::atomic<int> paso {desde};
        en_hilos(hilos, [&](unsigned) {
            for (int i; (i = paso.fetch_add(1, std::memory_order_relaxed)) < hasta;) {
                const auto k = static_cast<std::size_t>(i);
                resultado.pasos[k] = bandas_del_paso(v, i, deterministo.pasos[k].fin);
            }
        });
    }
    if (progreso.avance && !progreso.cancelado())
        progreso.avance(avance.total(), avance.total());
    if (progreso.cancelado())
        return cancelar();
    return resultado;
}

} // namespace fluxen
