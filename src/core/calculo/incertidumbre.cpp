#include "core/calculo/incertidumbre.h"

#include "core/calculo/hilos.h"
#include "core/calculo/lotes.h"
#include "core/calculo/simulacion.h"
#include "core/dominio/limites.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <span>
#include <thread>

namespace fluxen {
namespace {

// About this many bytes hold the realizations' values (the cumulative depletion and the rate, a
// double each per realization and step). Up to 16 777 216 realization-steps (33 554 realizations
// of 500 steps) all are kept, and each step's bands are banda() of its values. Beyond that the
// first realizations that fit in a quarter of it are kept, and give each step's percentiles a
// bracket (poner_horquillas); they and the others, as each batch ends, are sorted into the
// brackets, of which only the values strictly inside are kept (9 bytes each, with their
// bracket), and the bands are worked out from the brackets, with banda()'s value. A step whose
// brackets miss (by a chance of about 1e-9 per bracket, or when the values inside would not
// fit) is worked out again from every value, as many such steps at a time as fit. At 100 000
// realizations of 500 steps: 8 384 kept whole (67 MB), then some 12 million values inside the
// brackets (107 MB).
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
// going back; a call that finds another under way is dropped, the next one says more.
class Avance {
public:
    Avance(const Progreso& p, int total)
        : progreso_(p)
        , total_(total) { }

    int total() const { return total_; }

    void sumar(int n) {
        const int hechas = hechas_.fetch_add(n, std::memory_order_relaxed) + n;
        if (!progreso_.avance)
            return;
        std::unique_lock cierre(mutex_, std::try_to_lock);
        if (!cierre.owns_lock() || hechas <= dicho_)
            return;
        dicho_ = hechas;
        progreso_.avance(hechas, total_);
    }

private:
    const Progreso& progreso_;
    const int total_;
    std::atomic<int> hechas_ {0};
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

    bool hay() const { return valor_.load(std::memory_order_relaxed) != kNinguno; }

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

// The final cumulative depletion of a deterministic run with one parameter changed: at the
// step `pasos` (from 1) of the study's own run, NaN when this run stopped before it.
double final_con(
    const PlanSimulacion& plan, const Estudio& e, Parametro p, double valor, std::size_t pasos) {
    Realizacion m = valores_del_estudio(e);
    *campo(m, p) = valor;
    const ResultadoSimulacion r = simular(plan, nucleo_de(e.modelo, m), 1);
    return pasos > 0 && r.pasos.size() >= pasos ? r.pasos[pasos - 1].acumulado : kNaN;
}

// Multiple selection: x[k] becomes the k-th smallest of x[desde, hasta) for each k of the
// ascending ranks r[0, cuantos), by nested nth_element calls.
void seleccionar(
    double* x, std::size_t desde, std::size_t hasta, const std::size_t* r, std::size_t cuantos) {
    if (cuantos == 0 || hasta - desde < 2)
        return;
    const std::size_t medio = cuantos / 2;
    const std::size_t k = r[medio];
    std::nth_element(x + desde, x + k, x + hasta);
    seleccionar(x, desde, k, r, medio);
    seleccionar(x, k + 1, hasta, r + medio + 1, cuantos - medio - 1);
}

constexpr std::array<double, 3> kProbabilidades {0.05, 0.50, 0.95};

// The type 7 percentile p of n values from their order statistics, orden(k) the k-th smallest
// (from 0): h = (n − 1)·p, x[⌊h⌋] + (h − ⌊h⌋)·(x[⌊h⌋+1] − x[⌊h⌋]), or x[h] when h is whole.
template <class Orden> double percentil(std::size_t n, double p, const Orden& orden) {
    const double h = static_cast<double>(n - 1) * p;
    const double abajo = std::floor(h);
    const auto k = static_cast<std::size_t>(abajo);
    const double fraccion = h - abajo;
    if (fraccion == 0)
        return orden(k);
    return orden(k) + fraccion * (orden(k + 1) - orden(k));
}

// The ratio of a step's cumulative depletion to the volume pumped by then, `bombeado`, as
// PlanSimulacion::cerrar_paso works it out.
double relacion(double acumulado, double bombeado) {
    return bombeado == 0 ? 0 : acumulado / bombeado;
}

// The study's runs, in batches of kCarriles realizations, the i-th batch holding realizations
// kCarriles·i on.
struct Corridas {
    const PlanLotes& plan;
    const Modelo& modelo;
    const std::vector<Realizacion>& muestras;
    std::vector<int> pasos; ///< 0, 1, ..., plan.pasos() − 1

    std::size_t lotes() const { return (muestras.size() + kCarriles - 1) / kCarriles; }
    std::size_t carriles(std::size_t lote) const {
        return std::min(kCarriles, muestras.size() - lote * kCarriles);
    }

    // Runs batch `lote` over the steps listed; false for the lanes whose kernel is not finite
    // (d·S·d/T overflows: their runs stop at the first step, as simular()'s do).
    std::array<bool, kCarriles> correr(
        Lote& l, std::size_t lote, std::span<const int> lista) const {
        std::array<std::optional<NucleoEstudio>, kCarriles> nucleos;
        std::array<const NucleoEstudio*, kCarriles> punteros {};
        std::array<bool, kCarriles> finitos {};
        for (std::size_t c = 0; c < carriles(lote); ++c) {
            nucleos[c].emplace(nucleo_de(modelo, muestras[lote * kCarriles + c]));
            finitos[c] = nucleos[c]->finito();
            if (finitos[c])
                punteros[c] = &*nucleos[c];
        }
        l.correr(punteros, lista);
        return finitos;
    }

    // Runs batch `lote` from step 1 on, closing each step as simular() does, as far as the
    // earliest overflow found so far (which a later step cannot come before): true when every
    // realization of the batch completed every step, false when one stopped (noted in `fallo`)
    // or the batch did not go as far as the study's end.
    bool correr_entero(Lote& l, std::size_t lote, PrimerFallo& fallo) const {
        const int hasta = fallo.hay() ? std::min(plan.pasos(), fallo.paso() + 1) : plan.pasos();
        const std::array<bool, kCarriles> finitos
            = correr(l, lote, std::span(pasos).first(static_cast<std::size_t>(hasta)));
        bool entero = hasta == plan.pasos();
        for (std::size_t c = 0; c < carriles(lote) && hasta > 0; ++c) {
            const std::size_t r = lote * kCarriles + c;
            if (!finitos[c]) {
                fallo.anotar(0, r);
                entero = false;
                continue;
            }
            double anterior = 0;
            for (int i = 0; i < hasta; ++i) {
                const auto s = static_cast<std::size_t>(i);
                const double acumulado = l.volumen(s, c);
                // cerrar_paso's checks; the volumes pumped are finite in every step the
                // deterministic run completed.
                if (!std::isfinite(acumulado) || !std::isfinite(acumulado - anterior)
                    || !std::isfinite(relacion(acumulado, plan.plan().bombeado_acumulado(i)))) {
                    fallo.anotar(i, r);
                    entero = false;
                    break;
                }
                anterior = acumulado;
            }
        }
        return entero;
    }
};

// The magnitudes whose bands are chosen from brackets: the cumulative depletion (its ratio to
// the volume pumped is a quotient by a positive number per step, and so keeps its order) and
// the rate.
constexpr std::size_t kMagnitudes = 2;

// Zeros seen among a magnitude's values at a step, by sign (bit 0: +0, bit 1: −0). Both signs
// compare equal, so which one a selection hands back depends on how it went, and banda's
// result is a zero itself when h is whole and its order statistic is 0.
using Ceros = std::uint8_t;

Ceros cero(double v) {
    return v == 0 ? static_cast<Ceros>(std::signbit(v) ? 2 : 1) : Ceros {0};
}

// A bracket of one percentile of one magnitude at one step: the values below `abajo` are only
// counted, and so are those equal to either end; those strictly between are kept.
struct Horquilla {
    double abajo = -std::numeric_limits<double>::infinity();
    double arriba = std::numeric_limits<double>::infinity();
};

// What one worker saw of each magnitude at each step, for each percentile's bracket.
struct Conteo {
    std::size_t menores = 0, en_abajo = 0, en_arriba = 0;
};

// Steps whose kept values go to one record of a worker: a few records, each written in order,
// rather than one per bracket, thousands of places written a little at a time.
constexpr std::size_t kPasosPorTramo = 32;

// The values a worker kept between the ends of the brackets of kPasosPorTramo steps, and each
// one's bracket among them. A deque grows by blocks, none moved and none much larger than its
// values.
struct Tramo {
    std::deque<double> valores;
    std::deque<std::uint8_t> horquillas; ///< bracket − the first of the record's steps'
};
static_assert(kPasosPorTramo * 2 * 3 <= 256);

constexpr std::size_t kEnEspera = kValoresContados;

// What one worker sorted into the brackets. The values it keeps between the ends come out of
// what the workers share, `restante`, a good many at a time (`permitidos`); a bracket whose
// values would not fit is given up (`llenas`), and its step's bands are then worked out from
// all the values again.
struct Clasificados {
    std::vector<Conteo> conteos; ///< [(paso·kMagnitudes + magnitud)·3 + percentil]
    std::vector<Ceros> ceros; ///< [paso·(kMagnitudes + 1) + magnitud], the ratio last
    std::vector<std::uint8_t> nan; ///< [paso·kMagnitudes + magnitud]
    std::vector<std::uint8_t> llenas; ///< as conteos
    std::vector<Tramo> tramos; ///< [paso / kPasosPorTramo]
    std::atomic<std::size_t>* restante;
    std::size_t guardados = 0, permitidos = 0, pedazo = 0;
    /// Values waiting to be sorted, kEnEspera realizations' at a time so that each bracket's
    /// counts and kept values are reached once for all of them: [(paso·kMagnitudes +
    /// magnitud)·kEnEspera + i].
    std::vector<double> espera;
    std::size_t en_espera = 0;

    Clasificados(int pasos, std::atomic<std::size_t>& restante_)
        : conteos(static_cast<std::size_t>(pasos) * kMagnitudes * 3)
        , ceros(static_cast<std::size_t>(pasos) * (kMagnitudes + 1))
        , nan(static_cast<std::size_t>(pasos) * kMagnitudes)
        , llenas(conteos.size())
        , tramos((static_cast<std::size_t>(pasos) + kPasosPorTramo - 1) / kPasosPorTramo)
        , restante(&restante_)
        , espera(static_cast<std::size_t>(pasos) * kMagnitudes * kEnEspera) { }

    // Room for k more values: from what this worker was given or, when that is not enough,
    // from what is left, `pedazo` at a time (the fewer times it is asked for the better) or
    // else just k, if there is.
    bool pedir(std::size_t k) {
        if (guardados + k > permitidos) {
            const auto tomar = [this](std::size_t mas) {
                std::size_t r = restante->load(std::memory_order_relaxed);
                while (r >= mas
                    && !restante->compare_exchange_weak(r, r - mas, std::memory_order_relaxed)) { }
                if (r < mas)
                    return false;
                permitidos += mas;
                return true;
            };
            if (!tomar(std::max(k, pedazo)) && !tomar(k))
                return false;
        }
        guardados += k;
        return true;
    }
};

// The brackets of every step, and the sorting of values into them.
class Horquillas {
public:
    explicit Horquillas(const std::vector<double>& bombeado)
        : horquillas_(bombeado.size() * kMagnitudes * 3)
        , bombeado_(bombeado) {
        // The ratio v/bombeado is 0 only where |v| <= bombeado·2⁻¹⁰⁷⁵: at most this bound,
        // which is above that one or, when it underflows, catches v = 0 all the same.
        for (const double b : bombeado)
            umbral_.push_back(b > 0 ? b * 0x1p-1070 : -1.0);
    }

    Horquilla& horquilla(std::size_t i) { return horquillas_[i]; }
    const Horquilla& horquilla(std::size_t i) const { return horquillas_[i]; }

    // The brackets' ends side by side, for `contar`, once they are all set.
    void listas() {
        abajo_.clear();
        arriba_.clear();
        for (const Horquilla& h : horquillas_) {
            abajo_.push_back(h.abajo);
            arriba_.push_back(h.arriba);
        }
    }

    // Sorts the values v[0, k) (k <= kEnEspera) of magnitude g at step s into `c`: counted
    // together (`contar`, NaN after the k-th: it counts nowhere), then only the rare ones (not
    // a number, 0 or about) and those between the ends of a bracket one by one.
    void anotar(
        Clasificados& c, std::size_t s, std::size_t g, const double* v, std::size_t k) const {
        const std::size_t sg = s * kMagnitudes + g;
        const double umbral = umbral_[s];
        double relleno[kEnEspera];
        const double* x = v;
        if (k < kEnEspera) {
            for (std::size_t l = 0; l < kEnEspera; ++l)
                relleno[l] = l < k ? v[l] : kNaN;
            x = relleno;
        }
        CuentaHorquilla cuentas[3];
        const bool raro = contar(x, umbral, &abajo_[sg * 3], &arriba_[sg * 3], 3, cuentas);
        if (raro) {
            for (std::size_t l = 0; l < k; ++l) {
                if (v[l] != v[l]) {
                    c.nan[sg] = 1;
                    return;
                }
                c.ceros[s * (kMagnitudes + 1) + g] |= cero(v[l]);
                if (g == 0 && std::fabs(v[l]) <= umbral)
                    c.ceros[s * (kMagnitudes + 1) + kMagnitudes] |= cero(v[l] / bombeado_[s]);
            }
        }
        for (std::size_t p = 0; p < 3; ++p) {
            const std::size_t i = sg * 3 + p;
            Conteo& cuenta = c.conteos[i];
            cuenta.menores += cuentas[p].menores;
            cuenta.en_abajo += cuentas[p].en_abajo;
            cuenta.en_arriba += cuentas[p].en_arriba;
            std::uint32_t bits = cuentas[p].entre;
            if (bits == 0 || c.llenas[i])
                continue;
            if (!c.pedir(static_cast<std::size_t>(std::popcount(bits)))) {
                c.llenas[i] = 1;
                continue;
            }
            Tramo& t = c.tramos[s / kPasosPorTramo];
            const auto horquilla = static_cast<std::uint8_t>(
                i - s / kPasosPorTramo * kPasosPorTramo * kMagnitudes * 3);
            for (; bits != 0; bits &= bits - 1) {
                t.valores.push_back(v[std::countr_zero(bits)]);
                t.horquillas.push_back(horquilla);
            }
        }
    }

    // Puts the values of a batch's k realizations at every step in `c`'s wait, sorting the
    // wait first when they would not fit.
    void esperar(Clasificados& c, const Lote& l, std::size_t k) const {
        if (c.en_espera + k > kEnEspera)
            vaciar(c);
        for (std::size_t s = 0; s < bombeado_.size(); ++s) {
            double* e = &c.espera[s * kMagnitudes * kEnEspera + c.en_espera];
            for (std::size_t j = 0; j < k; ++j) {
                e[j] = l.volumen(s, j);
                e[kEnEspera + j] = l.caudal(s, j);
            }
        }
        c.en_espera += k;
    }

    // Sorts `c`'s wait.
    void vaciar(Clasificados& c) const {
        if (c.en_espera == 0)
            return;
        for (std::size_t s = 0; s < bombeado_.size(); ++s)
            for (std::size_t g = 0; g < kMagnitudes; ++g)
                anotar(c, s, g, &c.espera[(s * kMagnitudes + g) * kEnEspera], c.en_espera);
        c.en_espera = 0;
    }

private:
    std::vector<Horquilla> horquillas_;
    std::vector<double> abajo_, arriba_;
    const std::vector<double>& bombeado_;
    std::vector<double> umbral_;
};

// The brackets of step s from the sample's values there (`muestra`, m of them, reordered), for
// a population of n: for the order statistics k and k + 1 of each percentile, the sample's
// order statistics some 6 standard deviations of its rank (√(m·p·(1 − p))) below and above
// where they would stand, so that the population's k and k + 1 fall between them except by a
// chance far below 1e-8; when they do not, the step's bands are worked out again.
void poner_horquillas(Horquillas& h, std::size_t sg, std::span<double> muestra, std::size_t n) {
    const std::size_t m = muestra.size();
    std::array<std::size_t, 6> rangos {};
    std::array<std::ptrdiff_t, 6> posiciones {};
    for (std::size_t p = 0; p < 3; ++p) {
        const double prob = kProbabilidades[p];
        const auto k = static_cast<double>(
            static_cast<std::size_t>(std::floor(static_cast<double>(n - 1) * prob)));
        const double escala = static_cast<double>(m) / static_cast<double>(n);
        const double margen = 6 * std::sqrt(static_cast<double>(m) * prob * (1 - prob)) + 2;
        posiciones[2 * p] = static_cast<std::ptrdiff_t>(std::floor(k * escala - margen));
        posiciones[2 * p + 1] = static_cast<std::ptrdiff_t>(std::ceil((k + 1) * escala + margen));
    }
    std::size_t nr = 0;
    for (const std::ptrdiff_t j : posiciones)
        if (j >= 0 && static_cast<std::size_t>(j) < m)
            rangos[nr++] = static_cast<std::size_t>(j);
    // Ascending and each once (a few ranks: insertion).
    std::size_t unicos = 0;
    for (std::size_t i = 0; i < nr; ++i) {
        const std::size_t r = rangos[i];
        std::size_t j = 0;
        while (j < unicos && rangos[j] < r)
            ++j;
        if (j < unicos && rangos[j] == r)
            continue;
        for (std::size_t k = unicos; k > j; --k)
            rangos[k] = rangos[k - 1];
        rangos[j] = r;
        ++unicos;
    }
    nr = unicos;
    seleccionar(muestra.data(), 0, m, rangos.data(), nr);
    for (std::size_t p = 0; p < 3; ++p) {
        Horquilla& x = h.horquilla(sg * 3 + p);
        const std::ptrdiff_t abajo = posiciones[2 * p];
        const std::ptrdiff_t arriba = posiciones[2 * p + 1];
        if (abajo >= 0)
            x.abajo = muestra[static_cast<std::size_t>(abajo)];
        if (arriba < static_cast<std::ptrdiff_t>(m))
            x.arriba = muestra[static_cast<std::size_t>(arriba)];
    }
}

// The bands of a step from every realization's values there, in the order drawn: banda() of
// each magnitude, the ratio worked out from the cumulative depletion as cerrar_paso does.
PasoBandas bandas_enteras(std::span<double> acumulado, std::span<double> caudal, double bombeado,
    double fin, std::vector<double>& relaciones) {
    relaciones.resize(acumulado.size());
    for (std::size_t r = 0; r < acumulado.size(); ++r)
        relaciones[r] = relacion(acumulado[r], bombeado);
    return {fin, banda(acumulado), banda(relaciones), banda(caudal)};
}

// The bands of step s from the brackets, the workers' counts added up; nothing when they do
// not settle them: a value that is not a number, a bracket given up or missed, or a zero
// whose sign cannot be told.
template <class Dentro>
std::optional<PasoBandas> bandas_de_horquillas(const Horquillas& h,
    const std::vector<Clasificados>& clasificados, std::size_t s, std::size_t n, double bombeado,
    double fin, const Dentro& dentro_de) {
    if (!(bombeado >= 0))
        return std::nullopt; // the ratio would not keep the order
    std::array<std::array<double, 3>, kMagnitudes + 1> valores {};
    std::array<Ceros, kMagnitudes + 1> ceros {};
    for (const Clasificados& c : clasificados)
        for (std::size_t g = 0; g <= kMagnitudes; ++g)
            ceros[g] |= c.ceros[s * (kMagnitudes + 1) + g];
    for (std::size_t g = 0; g < kMagnitudes; ++g) {
        const std::size_t sg = s * kMagnitudes + g;
        for (const Clasificados& c : clasificados)
            if (c.nan[sg])
                return std::nullopt;
        for (std::size_t p = 0; p < 3; ++p) {
            const std::size_t i = sg * 3 + p;
            for (const Clasificados& c : clasificados)
                if (c.llenas[i])
                    return std::nullopt;
            std::size_t menores = 0, en_abajo = 0, en_arriba = 0;
            for (const Clasificados& c : clasificados) {
                const Conteo& x = c.conteos[i];
                menores += x.menores;
                en_abajo += x.en_abajo;
                en_arriba += x.en_arriba;
            }
            const std::span<double> dentro = dentro_de(i);
            const Horquilla& hq = h.horquilla(i);
            // The k-th smallest value (from 0), when it lies in the bracket.
            const auto orden = [&](std::size_t k) -> std::optional<double> {
                if (k < menores)
                    return std::nullopt;
                k -= menores;
                if (k < en_abajo)
                    return hq.abajo;
                k -= en_abajo;
                if (k < dentro.size()) {
                    const auto d = static_cast<std::ptrdiff_t>(k);
                    std::nth_element(dentro.begin(), dentro.begin() + d, dentro.end());
                    return dentro[k];
                }
                k -= dentro.size();
                if (k < en_arriba)
                    return hq.arriba;
                return std::nullopt;
            };
            const double prob = kProbabilidades[p];
            const double hh = static_cast<double>(n - 1) * prob;
            const auto k = static_cast<std::size_t>(std::floor(hh));
            const bool entero = hh == std::floor(hh);
            const std::optional<double> xk = orden(k);
            const std::optional<double> xk1 = entero ? xk : orden(k + 1);
            if (!xk || !xk1)
                return std::nullopt;
            const auto de = [&](std::size_t j) { return j == k ? *xk : *xk1; };
            valores[g][p] = percentil(n, prob, de);
            // A zero that stands for the percentile itself, with both signs among the values.
            if (entero && *xk == 0 && ceros[g] == 3)
                return std::nullopt;
            if (g == 0) {
                const auto de_relacion = [&](std::size_t j) { return relacion(de(j), bombeado); };
                valores[kMagnitudes][p] = percentil(n, prob, de_relacion);
                if (entero && relacion(*xk, bombeado) == 0 && ceros[kMagnitudes] == 3)
                    return std::nullopt;
            }
        }
    }
    const auto a_banda = [](const std::array<double, 3>& v) { return Banda {v[0], v[1], v[2]}; };
    return PasoBandas {
        fin, a_banda(valores[0]), a_banda(valores[kMagnitudes]), a_banda(valores[1])};
}

// Runs batches [desde, hasta) on `hilos` workers, each batch over the whole study, and hands
// entregar(trabajador, lote, Lote&) each batch whose realizations all completed it. A batch
// counts its realizations as progress.
template <class Entregar>
void pasar(const Corridas& corridas, std::size_t desde, std::size_t hasta, unsigned hilos,
    const Progreso& progreso, Avance& avance, PrimerFallo& fallo, const Entregar& entregar) {
    std::atomic<std::size_t> siguiente {desde};
    en_hilos(hilos, [&](unsigned trabajador) {
        Lote l(corridas.plan);
        for (;;) {
            if (progreso.cancelado())
                return;
            const std::size_t lote = siguiente.fetch_add(1, std::memory_order_relaxed);
            if (lote >= hasta)
                return;
            if (corridas.correr_entero(l, lote, fallo))
                entregar(trabajador, lote, l);
            avance.sumar(static_cast<int>(corridas.carriles(lote)));
        }
    });
}

// Runs every batch over the steps listed, without closing them (they all completed), and
// hands entregar(lote, Lote&) each.
template <class Entregar>
void repasar(const Corridas& corridas, std::span<const int> lista, unsigned hilos,
    const Progreso& progreso, const Entregar& entregar) {
    std::atomic<std::size_t> siguiente {0};
    en_hilos(hilos, [&](unsigned) {
        Lote l(corridas.plan);
        for (;;) {
            if (progreso.cancelado())
                return;
            const std::size_t lote = siguiente.fetch_add(1, std::memory_order_relaxed);
            if (lote >= corridas.lotes())
                return;
            corridas.correr(l, lote, lista);
            entregar(lote, l);
        }
    });
}

// Calls hacer(trabajador, i) for i = 0..n−1 on `hilos` workers.
template <class Hacer> void repartir(std::size_t n, unsigned hilos, const Hacer& hacer) {
    std::atomic<std::size_t> siguiente {0};
    en_hilos(hilos, [&](unsigned trabajador) {
        for (std::size_t i; (i = siguiente.fetch_add(1, std::memory_order_relaxed)) < n;)
            hacer(trabajador, i);
    });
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
    // The ranks wanted, ascending and each once: ⌊h⌋ and ⌊h⌋ + 1 of each p, numbers only.
    std::array<std::size_t, 6> rangos {};
    std::size_t nr = 0;
    for (const double p : kProbabilidades) {
        const auto k = static_cast<std::size_t>(static_cast<double>(n - 1) * p);
        for (const std::size_t r : {k, k + 1})
            if (r < m && (nr == 0 || rangos[nr - 1] < r))
                rangos[nr++] = r;
    }
    seleccionar(x, 0, m, rangos.data(), nr);
    const auto orden = [&](std::size_t k) { return k < m ? x[k] : kNaN; };
    return {percentil(n, kProbabilidades[0], orden), percentil(n, kProbabilidades[1], orden),
        percentil(n, kProbabilidades[2], orden)};
}

ResultadoBandas calcular_bandas(
    const Estudio& estudio, const Incertidumbre& inc, const Progreso& progreso, unsigned hilos) {
    return detalle::calcular_bandas(estudio, inc, progreso, hilos, kMemoriaValores, nullptr);
}

ResultadoBandas detalle::calcular_bandas(const Estudio& estudio, const Incertidumbre& inc,
    const Progreso& progreso, unsigned hilos, std::size_t memoria, Recorrido* recorrido) {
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

    const PlanLotes plan_lotes(plan, static_cast<int>(pasos));
    Corridas corridas {plan_lotes, estudio.modelo, muestras, {}};
    for (int i = 0; i < plan_lotes.pasos(); ++i)
        corridas.pasos.push_back(i);
    hilos = static_cast<unsigned>(std::min<std::size_t>(hilos, corridas.lotes()));
    Avance avance(progreso, static_cast<int>(n));
    PrimerFallo fallo;
    const auto bombeado
        = [&](std::size_t s) { return plan.bombeado_acumulado(static_cast<int>(s)); };
    const auto fin = [&](std::size_t s) { return deterministo.pasos[s].fin; };
    resultado.pasos.resize(pasos);

    // The first m realizations, all of them when their values fit in `memoria`: their values
    // are kept, [paso·m + realización].
    const std::size_t por_realizacion
        = std::max<std::size_t>(pasos, 1) * kMagnitudes * sizeof(double);
    std::size_t m = n;
    if (n * por_realizacion > memoria)
        m = std::clamp(memoria / 4 / por_realizacion / kCarriles * kCarriles, kCarriles, n);
    std::vector<double> acumulado(pasos * m);
    std::vector<double> caudal(pasos * m);
    pasar(corridas, 0, (m + kCarriles - 1) / kCarriles, hilos, progreso, avance, fallo,
        [&](unsigned, std::size_t lote, const Lote& l) {
            // Step by step, the lanes side by side: a cache line each.
            for (std::size_t s = 0; s < pasos; ++s)
                for (std::size_t c = 0; c < corridas.carriles(lote); ++c) {
                    acumulado[s * m + lote * kCarriles + c] = l.volumen(s, c);
                    caudal[s * m + lote * kCarriles + c] = l.caudal(s, c);
                }
        });
    if (progreso.cancelado())
        return cancelar();

    std::vector<std::size_t> repetir; // steps whose bands need every value again
    if (m == n) {
        if (!fallo.hay())
            repartir(pasos, hilos, [&](unsigned, std::size_t s) {
                std::vector<double> relaciones;
                resultado.pasos[s] = bandas_enteras(
                    {&acumulado[s * m], m}, {&caudal[s * m], m}, bombeado(s), fin(s), relaciones);
            });
    } else {
        // Brackets from the first m, which are sorted into them too, and the others, each
        // sorted as its batch ends; the values of the first m are then let go.
        std::vector<double> bombeados(pasos);
        for (std::size_t s = 0; s < pasos; ++s)
            bombeados[s] = bombeado(s);
        Horquillas horquillas(bombeados);
        // Room for the records: `memoria`, the first m's values being let go before most of
        // it is taken.
        std::atomic<std::size_t> restante {memoria / (sizeof(double) + sizeof(std::uint8_t))};
        std::vector<Clasificados> clasificados;
        clasificados.reserve(hilos);
        for (unsigned h = 0; h < hilos; ++h) {
            clasificados.emplace_back(static_cast<int>(pasos), restante);
            clasificados.back().pedazo
                = std::clamp<std::size_t>(restante.load() / (16 * hilos), 256, 1 << 16);
        }
        if (!fallo.hay()) {
            repartir(pasos, hilos, [&](unsigned, std::size_t s) {
                std::vector<double> copia;
                for (std::size_t g = 0; g < kMagnitudes; ++g) {
                    const double* valores = g == 0 ? &acumulado[s * m] : &caudal[s * m];
                    copia.assign(valores, valores + m);
                    poner_horquillas(horquillas, s * kMagnitudes + g, copia, n);
                }
            });
            horquillas.listas();
            repartir(pasos, hilos, [&](unsigned trabajador, std::size_t s) {
                for (std::size_t g = 0; g < kMagnitudes; ++g) {
                    const double* valores = g == 0 ? &acumulado[s * m] : &caudal[s * m];
                    for (std::size_t r = 0; r < m; r += kEnEspera)
                        horquillas.anotar(clasificados[trabajador], s, g, valores + r,
                            std::min(kEnEspera, m - r));
                }
            });
        }
        acumulado = {};
        caudal = {};
        pasar(corridas, (m + kCarriles - 1) / kCarriles, corridas.lotes(), hilos, progreso, avance,
            fallo, [&](unsigned trabajador, std::size_t lote, const Lote& l) {
                if (fallo.hay())
                    return; // the study stops: no bands
                horquillas.esperar(clasificados[trabajador], l, corridas.carriles(lote));
            });
        for (Clasificados& c : clasificados)
            horquillas.vaciar(c);
        if (progreso.cancelado())
            return cancelar();
        if (!fallo.hay()) {
            std::vector<std::uint8_t> sin_banda(pasos);
            const std::size_t tramos = clasificados.front().tramos.size();
            repartir(tramos, hilos, [&](unsigned, std::size_t tramo) {
                // The values kept for the brackets of these steps, grouped by bracket.
                const std::size_t primera = tramo * kPasosPorTramo * kMagnitudes * 3;
                const std::size_t ultima
                    = std::min((tramo + 1) * kPasosPorTramo, pasos) * kMagnitudes * 3;
                std::vector<std::size_t> desde(ultima - primera + 1);
                for (const Clasificados& c : clasificados)
                    for (const std::uint8_t h : c.tramos[tramo].horquillas)
                        ++desde[h + 1u];
                for (std::size_t i = 1; i < desde.size(); ++i)
                    desde[i] += desde[i - 1];
                std::vector<double> agrupados(desde.back());
                std::vector<std::size_t> lleno(desde.begin(), desde.end() - 1);
                for (Clasificados& c : clasificados) {
                    Tramo& t = c.tramos[tramo];
                    for (std::size_t j = 0; j < t.valores.size(); ++j)
                        agrupados[lleno[t.horquillas[j]]++] = t.valores[j];
                    t = {};
                }
                const auto dentro_de = [&](std::size_t i) {
                    return std::span<double>(agrupados).subspan(
                        desde[i - primera], desde[i - primera + 1] - desde[i - primera]);
                };
                for (std::size_t s = tramo * kPasosPorTramo;
                     s < std::min((tramo + 1) * kPasosPorTramo, pasos); ++s) {
                    if (const std::optional<PasoBandas> b = bandas_de_horquillas(
                            horquillas, clasificados, s, n, bombeado(s), fin(s), dentro_de))
                        resultado.pasos[s] = *b;
                    else
                        sin_banda[s] = 1;
                }
            });
            for (std::size_t s = 0; s < pasos; ++s)
                if (sin_banda[s])
                    repetir.push_back(s);
        }
    }
    if (const std::optional<Desbordamiento> d = fallo.desbordamiento(muestras)) {
        resultado = {};
        resultado.desbordamiento = d;
        return resultado;
    }

    // The steps the brackets did not settle: every realization's values there, as many steps
    // at a time as fit in `memoria`, each run from the start again.
    const std::size_t por_paso = n * kMagnitudes * sizeof(double);
    const std::size_t tanda = std::max<std::size_t>(memoria / por_paso, 1);
    for (std::size_t desde = 0; desde < repetir.size(); desde += tanda) {
        const std::size_t cuantos = std::min(tanda, repetir.size() - desde);
        std::vector<int> lista;
        for (std::size_t j = 0; j < cuantos; ++j)
            lista.push_back(static_cast<int>(repetir[desde + j]));
        acumulado.assign(cuantos * n, 0.0);
        caudal.assign(cuantos * n, 0.0);
        repasar(corridas, lista, hilos, progreso, [&](std::size_t lote, const Lote& l) {
            for (std::size_t j = 0; j < cuantos; ++j)
                for (std::size_t c = 0; c < corridas.carriles(lote); ++c) {
                    acumulado[j * n + lote * kCarriles + c] = l.volumen(j, c);
                    caudal[j * n + lote * kCarriles + c] = l.caudal(j, c);
                }
        });
        if (progreso.cancelado())
            return cancelar();
        repartir(cuantos, hilos, [&](unsigned, std::size_t j) {
            std::vector<double> relaciones;
            const std::size_t s = repetir[desde + j];
            resultado.pasos[s] = bandas_enteras(
                {&acumulado[j * n], n}, {&caudal[j * n], n}, bombeado(s), fin(s), relaciones);
        });
    }
    if (recorrido)
        *recorrido = {m, repetir.size()};
    if (progreso.avance && !progreso.cancelado())
        progreso.avance(avance.total(), avance.total());
    if (progreso.cancelado())
        return cancelar();
    return resultado;
}

} // namespace fluxen
