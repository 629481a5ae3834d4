#include "core/calculo/simulacion.h"

#include "core/calculo/glover_legado.h"
#include "core/calculo/hilos.h"
#include "core/calculo/nucleos.h"

#include <algorithm>
#include <barrier>
#include <bit>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <thread>

namespace fluxen {
namespace {

bool finitos(std::initializer_list<double> valores) {
    return std::all_of(valores.begin(), valores.end(), [](double v) { return std::isfinite(v); });
}

// Volume pumped between tᵢ₋₁ and tᵢ: the walk over the schedule from period k on, which
// moves k forward as periods end inside the step.
double volumen_bombeado(const Programa& p, std::size_t& k, double t_anterior, double t, double dt) {
    const std::size_t n = p.size();
    double bombeado = 0;
    for (;;) {
        const bool empezo_en_el_paso = k > 0 && p[k - 1].fin > t_anterior;
        if (p[k].fin < t) {
            const double s = empezo_en_el_paso ? p[k].fin - p[k - 1].fin : p[k].fin - t_anterior;
            bombeado += p[k].caudal * std::max(s, 0.0);
            if (k + 1 < n) {
                ++k;
                continue;
            }
            return bombeado;
        }
        if (empezo_en_el_paso)
            return bombeado + p[k].caudal * (t - p[k - 1].fin);
        return p[k].caudal * dt;
    }
}

// The distinct elapsed times of a plan: an open-addressing table keyed by the bits of the
// double, so that two times share an entry exactly when they are the same double. Key and index
// share a slot: a lookup in a table larger than the caches costs one miss.
class TablaTiempos {
public:
    explicit TablaTiempos(std::vector<double>& tiempos)
        : tiempos_(tiempos) {
        redimensionar(1024);
    }

    // The index of `tiempo` in the list, added at its end when new.
    std::uint32_t indice(double tiempo) {
        const auto clave = std::bit_cast<std::uint64_t>(tiempo);
        for (std::size_t i = mezcla(clave) & mascara_;; i = (i + 1) & mascara_) {
            Casilla& c = casillas_[i];
            if (c.indice == kVacio) {
                const auto nuevo = static_cast<std::uint32_t>(tiempos_.size());
                tiempos_.push_back(tiempo);
                c = {clave, nuevo};
                if (2 * tiempos_.size() > casillas_.size())
                    redimensionar(2 * casillas_.size());
                return nuevo;
            }
            if (c.clave == clave)
                return c.indice;
        }
    }

private:
    static constexpr std::uint32_t kVacio = std::numeric_limits<std::uint32_t>::max();

    struct Casilla {
        std::uint64_t clave = 0;
        std::uint32_t indice = kVacio;
    };

    // The finaliser of MurmurHash3 (Appleby 2011): every bit of the key moves every bit.
    static std::size_t mezcla(std::uint64_t x) {
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        x *= 0xc4ceb9fe1a85ec53ULL;
        x ^= x >> 33;
        return static_cast<std::size_t>(x);
    }

    void redimensionar(std::size_t capacidad) {
        casillas_.assign(capacidad, Casilla {});
        mascara_ = capacidad - 1;
        // Entry 0 of the list is the placeholder, not a time of the table.
        for (std::size_t k = 1; k < tiempos_.size(); ++k) {
            const auto clave = std::bit_cast<std::uint64_t>(tiempos_[k]);
            std::size_t i = mezcla(clave) & mascara_;
            while (casillas_[i].indice != kVacio)
                i = (i + 1) & mascara_;
            casillas_[i] = {clave, static_cast<std::uint32_t>(k)};
        }
    }

    std::vector<double>& tiempos_;
    std::vector<Casilla> casillas_;
    std::size_t mascara_ = 0;
};

// How many periods the step ending at t adds up: period 0, and each next one that has started
// by t, counted on from `empezados` periods known to have started by then.
std::size_t empezados_en(const Programa& p, double t, std::size_t empezados) {
    while (empezados < p.size() && p[empezados - 1].fin < t)
        ++empezados;
    return empezados;
}

// The terms of a run, by superposition in time (a well switched on at each period's start
// minus an image well switched on at its end): for each step's end t and each period j started
// by t, the start term at t − inicio(j) and, once t has passed the period's end, the recovery
// term at ((t − inicio(j)) + inicio(j)) − fin(j), the instant rebuilt from the elapsed time as
// the legacy program did so that the recovery's time has the same rounding; each time named by
// its index in `tiempos` (0 for a recovery not begun). For each step i = 1..pasos it calls
// termino(j, inicio, fin) for its periods in order, then fin_paso(t_anterior, t, bombeado),
// which returns false to stop there; and nuevo(k) as soon as tiempos[k] is set.
//
// Each distinct double gets one index, up to `max_listados` of them. Past that the schedule is
// far from the step grid, where times seldom repeat and a lookup in a large table costs more
// than the kernel it saves: a time that is not a guess then takes the next of a few slots after
// the listed ones, in turn, and is evaluated there. A slot taken again holds its new time, so a
// guess that reads it compares with what is there.
template <class Nuevo, class Termino, class FinPaso>
void recorrer(const Programa& p, double dt, int pasos, std::vector<double>& tiempos,
    std::size_t max_listados, const Nuevo& nuevo, const Termino& termino, const FinPaso& fin_paso) {
    TablaTiempos tabla(tiempos);
    // Enough slots that the times of this step and the step before, which the guesses read,
    // are still there.
    const std::size_t sueltos = 4 * p.size() + 8;
    std::size_t primero_suelto = 0;
    std::size_t siguiente_suelto = 0;
    // Before the table, a guess: on a schedule that keeps step with the steps, period j's times
    // at a step are period j − 1's at the step before, and its start is period j − 1's
    // recovery at the same step. A guess is taken only when it is the same double.
    const auto indice = [&](double tiempo, std::uint32_t pista_a, std::uint32_t pista_b) {
        const auto bits = std::bit_cast<std::uint64_t>(tiempo);
        if (pista_a != 0 && std::bit_cast<std::uint64_t>(tiempos[pista_a]) == bits)
            return pista_a;
        if (pista_b != 0 && std::bit_cast<std::uint64_t>(tiempos[pista_b]) == bits)
            return pista_b;
        if (primero_suelto == 0) {
            const std::size_t listados = tiempos.size();
            const std::uint32_t k = tabla.indice(tiempo);
            if (tiempos.size() > listados) {
                nuevo(k);
                if (tiempos.size() > max_listados) {
                    primero_suelto = tiempos.size();
                    tiempos.resize(primero_suelto + sueltos);
                }
            }
            return k;
        }
        const std::size_t k = primero_suelto + siguiente_suelto;
        siguiente_suelto = (siguiente_suelto + 1) % sueltos;
        tiempos[k] = tiempo;
        nuevo(static_cast<std::uint32_t>(k));
        return static_cast<std::uint32_t>(k);
    };
    // The indices of each period's two times at the step before and at this one.
    std::vector<std::uint32_t> inicio_previo, fin_previo, inicio_actual, fin_actual;
    std::size_t k = 0;
    std::size_t empezados = 1;
    for (int i = 1; i <= pasos; ++i) {
        const double t = dt * i;
        const double t_anterior = dt * (i - 1);
        // The periods started by one step's end have started by the next's, a later instant.
        empezados = empezados_en(p, t, t >= t_anterior ? empezados : 1);
        inicio_actual.resize(empezados);
        fin_actual.resize(empezados);
        for (std::size_t j = 0; j < empezados; ++j) {
            // The elapsed time since the period started, and the instant rebuilt from it.
            const double transcurrido = j > 0 ? t - p[j - 1].fin : t;
            const double instante = j > 0 ? transcurrido + p[j - 1].fin : transcurrido;
            const bool diagonal = j > 0 && j - 1 < inicio_previo.size();
            const std::uint32_t a = indice(
                transcurrido, j > 0 ? fin_actual[j - 1] : 0, diagonal ? inicio_previo[j - 1] : 0);
            const std::uint32_t b = instante > p[j].fin
                ? indice(instante - p[j].fin, diagonal ? fin_previo[j - 1] : 0, 0)
                : 0;
            inicio_actual[j] = a;
            fin_actual[j] = b;
            termino(j, a, b);
        }
        std::swap(inicio_previo, inicio_actual);
        std::swap(fin_previo, fin_actual);
        if (!fin_paso(t_anterior, t, volumen_bombeado(p, k, t_anterior, t, dt)))
            return;
    }
}

// A step from its bounds, what was taken by its end and by the end of the step before, and the
// volumes pumped during it and since instant 0; nothing when one of its values is not finite:
// the run stops there.
std::optional<Paso> cerrar(double t_anterior, double t, Detraccion hasta, double acumulado_anterior,
    double bombeado, double bombeado_acumulado) {
    const double acumulado = hasta.volumen;
    const double detraido = acumulado - acumulado_anterior;
    if (!finitos({acumulado, detraido, bombeado}))
        return std::nullopt;
    // Before any water has been pumped (a first period of rate 0) nothing has been taken
    // either: the ratio is 0.
    const double relacion = bombeado_acumulado == 0 ? 0 : acumulado / bombeado_acumulado;
    // A step whose ratio cannot be computed is not kept: no invented value stands for it.
    if (!finitos({bombeado_acumulado, relacion}))
        return std::nullopt;
    return Paso {t_anterior, t, bombeado, detraido, acumulado, relacion, hasta.caudal};
}

// A run without a plan lists at most this many distinct times (a table of 256 KiB).
constexpr std::size_t kMaxListadosDirecto = 8192;

// A run's work in nanoseconds, roughly, as measured on the full-capacity study (bench/
// bench_bandas.cpp): about 100 per kernel evaluation and 1 per term added up. Below this much,
// starting a second thread (some 50 µs, more on a busy machine) is not worth it.
constexpr double kNsPorTiempo = 100;
constexpr double kNsPorTermino = 1;
constexpr double kTrabajoParaHilos = 2e6;

} // namespace

NucleoEstudio::NucleoEstudio(const Modelo& m, double d, double T, double S) {
    const double sdf = d * S * d / T;
    if (!std::isfinite(sdf))
        return;
    if (m.solucion == Solucion::Hunt)
        nucleo_.emplace<NucleoHunt>(d, T, S, m.conductancia);
    else if (m.limite)
        nucleo_.emplace<NucleoMuro>(d, *m.limite, T, S);
    else
        nucleo_.emplace<double>(sdf);
}

NucleoEstudio::NucleoEstudio(const Estudio& e)
    : NucleoEstudio(e.modelo, e.distancia, e.acuifero.transmisividad, e.acuifero.coeficiente) { }

void NucleoEstudio::evaluar(const double* tiempos, std::size_t n, double* caudales,
    double* volumenes, std::size_t paso) const {
    const auto en_cada = [&](const auto& en) {
        for (std::size_t k = 0; k < n; ++k) {
            const Fracciones f = en(tiempos[k]);
            caudales[k * paso] = f.caudal;
            volumenes[k * paso] = f.volumen;
        }
    };
    if (const auto* sdf = std::get_if<double>(&nucleo_))
        glover_legado(*sdf, tiempos, n, caudales, volumenes, paso);
    else if (const auto* hunt = std::get_if<NucleoHunt>(&nucleo_))
        en_cada([hunt](double t) { return hunt->en(t); });
    else if (const auto* muro = std::get_if<NucleoMuro>(&nucleo_))
        en_cada([muro](double t) { return muro->en(t); });
    else
        en_cada([](double) { return Fracciones {}; });
}

PlanSimulacion::PlanSimulacion(const Estudio& e)
    : dt_(e.tiempo_estudio / e.num_tiempos) {
    tiempos_.push_back(0); // the recovery term that has not begun
    tiempos_hasta_.push_back(tiempos_.size());
    primer_termino_.push_back(0);
    valido_ = std::isfinite(dt_) && !e.programa.empty();
    if (!valido_)
        return;
    const Programa& p = e.programa;
    pasos_ = std::max(std::min(e.num_tiempos, kMaxPasos), 0);
    for (const Periodo& periodo : p.periodos())
        caudales_.push_back(periodo.caudal);
    std::size_t terminos = 0;
    for (std::size_t i = 1, empezados = 1; i <= static_cast<std::size_t>(pasos_); ++i) {
        empezados = empezados_en(p, dt_ * static_cast<double>(i), empezados);
        terminos += empezados;
    }
    desde_inicio_.reserve(terminos);
    desde_fin_.reserve(terminos);
    double bombeado_acumulado = 0;
    recorrer(
        p, dt_, pasos_, tiempos_, std::numeric_limits<std::size_t>::max(), [](std::uint32_t) {},
        [this](std::size_t, std::uint32_t inicio, std::uint32_t fin) {
            desde_inicio_.push_back(inicio);
            desde_fin_.push_back(fin);
        },
        [&](double, double, double bombeado) {
            tiempos_hasta_.push_back(tiempos_.size());
            primer_termino_.push_back(desde_inicio_.size());
            bombeado_.push_back(bombeado);
            bombeado_acumulado += bombeado;
            bombeado_acumulado_.push_back(bombeado_acumulado);
            return true;
        });
}

template <std::size_t R>
void PlanSimulacion::detraido_hasta(int paso, const double* caudales, const double* volumenes,
    double* caudal, double* volumen) const {
    const auto i = static_cast<std::size_t>(paso);
    const std::size_t primero = primer_termino_[i];
    const std::size_t fin = primer_termino_[i + 1];
    // Lane r adds up run r's terms in the order of the superposition: period 0's, then each next
    // period's, rate = Q·(inicio − fin) and volume alike. The lanes are independent, so the
    // loops over r vectorise without changing any lane's operations.
    double c[R];
    double v[R];
    {
        const std::size_t a = desde_inicio_[primero] * R;
        const std::size_t b = desde_fin_[primero] * R;
        const double q = caudales_[0];
        for (std::size_t r = 0; r < R; ++r) {
            c[r] = q * (caudales[a + r] - caudales[b + r]);
            v[r] = q * (volumenes[a + r] - volumenes[b + r]);
        }
    }
    for (std::size_t k = primero + 1; k < fin; ++k) {
        const std::size_t a = desde_inicio_[k] * R;
        const std::size_t b = desde_fin_[k] * R;
        const double q = caudales_[k - primero];
        // Unrolled, the R lanes' sums stay in registers.
#pragma GCC unroll 8
        for (std::size_t r = 0; r < R; ++r) {
            c[r] += q * (caudales[a + r] - caudales[b + r]);
            v[r] += q * (volumenes[a + r] - volumenes[b + r]);
        }
    }
    for (std::size_t r = 0; r < R; ++r) {
        caudal[r] = c[r];
        volumen[r] = v[r];
    }
}

template void PlanSimulacion::detraido_hasta<1>(
    int, const double*, const double*, double*, double*) const;

std::optional<Paso> PlanSimulacion::cerrar_paso(
    int paso, Detraccion hasta, double acumulado_anterior) const {
    const auto i = static_cast<std::size_t>(paso);
    return cerrar(dt_ * paso, dt_ * (paso + 1), hasta, acumulado_anterior, bombeado_[i],
        bombeado_acumulado_[i]);
}

ResultadoSimulacion simular(
    const PlanSimulacion& plan, const NucleoEstudio& nucleo, unsigned hilos) {
    ResultadoSimulacion r;
    if (!plan.valido() || !nucleo.finito()) {
        r.fin = FinSimulacion::ErrorAritmetico;
        return r;
    }
    const std::vector<double>& tiempos = plan.tiempos();
    const std::size_t n = tiempos.size();
    const auto pasos = static_cast<std::size_t>(plan.pasos());
    const std::size_t terminos = plan.terminos_hasta(plan.pasos());
    if (hilos == 0) {
        const double trabajo
            = kNsPorTiempo * static_cast<double>(n) + kNsPorTermino * static_cast<double>(terminos);
        hilos = trabajo < kTrabajoParaHilos ? 1 : std::max(std::thread::hardware_concurrency(), 1u);
    }
    hilos = static_cast<unsigned>(std::min<std::size_t>(hilos, std::max<std::size_t>(pasos, 1)));

    std::vector<double> caudales(n);
    std::vector<double> volumenes(n);
    std::vector<double> hasta_caudal(pasos);
    std::vector<double> hasta_volumen(pasos);
    // Each thread evaluates a share of the times and, once all are there, adds up a share of
    // the steps, cut so that the shares have about as many terms: every value is the one a
    // single thread would compute.
    std::barrier evaluados(static_cast<std::ptrdiff_t>(hilos));
    const auto corte = [&](unsigned parte) {
        const std::size_t objetivo = terminos * parte / hilos;
        int i = 0;
        while (i < plan.pasos() && plan.terminos_hasta(i) < objetivo)
            ++i;
        return i;
    };
    en_hilos(hilos, [&](unsigned h) {
        const std::size_t desde = 1 + (n - 1) * h / hilos;
        const std::size_t hasta = 1 + (n - 1) * (h + 1) / hilos;
        nucleo.evaluar(tiempos.data() + desde, hasta - desde, caudales.data() + desde,
            volumenes.data() + desde);
        evaluados.arrive_and_wait();
        for (int i = corte(h), fin = corte(h + 1); i < fin; ++i) {
            const auto k = static_cast<std::size_t>(i);
            plan.detraido_hasta<1>(
                i, caudales.data(), volumenes.data(), &hasta_caudal[k], &hasta_volumen[k]);
        }
    });

    r.pasos.reserve(pasos);
    double acumulado_anterior = 0;
    for (std::size_t i = 0; i < pasos; ++i) {
        const std::optional<Paso> paso = plan.cerrar_paso(
            static_cast<int>(i), {hasta_caudal[i], hasta_volumen[i]}, acumulado_anterior);
        if (!paso) {
            r.fin = FinSimulacion::ErrorAritmetico;
            break;
        }
        r.pasos.push_back(*paso);
        acumulado_anterior = paso->acumulado;
    }
    return r;
}

// The plan's walk with the kernel evaluated as each time is first listed and each step added
// up as its terms come: the same values, without holding the plan.
ResultadoSimulacion simular(const Estudio& e) {
    ResultadoSimulacion r;
    const double dt = e.tiempo_estudio / e.num_tiempos;
    const NucleoEstudio nucleo(e);
    if (!std::isfinite(dt) || e.programa.empty() || !nucleo.finito()) {
        r.fin = FinSimulacion::ErrorAritmetico;
        return r;
    }
    const Programa& p = e.programa;
    const int pasos = std::max(std::min(e.num_tiempos, kMaxPasos), 0);
    r.pasos.reserve(static_cast<std::size_t>(pasos));
    std::vector<double> tiempos {0};
    std::vector<double> caudales {0};
    std::vector<double> volumenes {0};
    Detraccion hasta;
    double acumulado_anterior = 0;
    double bombeado_acumulado = 0;
    recorrer(
        p, dt, pasos, tiempos, kMaxListadosDirecto,
        [&](std::uint32_t k) {
            if (k >= caudales.size()) {
                caudales.resize(tiempos.size());
                volumenes.resize(tiempos.size());
            }
            nucleo.evaluar(&tiempos[k], 1, &caudales[k], &volumenes[k]);
        },
        [&](std::size_t j, std::uint32_t inicio, std::uint32_t fin) {
            const double q = p[j].caudal;
            const Detraccion d {
                q * (caudales[inicio] - caudales[fin]), q * (volumenes[inicio] - volumenes[fin])};
            if (j == 0) {
                hasta = d;
                return;
            }
            hasta.caudal += d.caudal;
            hasta.volumen += d.volumen;
        },
        [&](double t_anterior, double t, double bombeado) {
            bombeado_acumulado += bombeado;
            const std::optional<Paso> paso
                = cerrar(t_anterior, t, hasta, acumulado_anterior, bombeado, bombeado_acumulado);
            if (!paso) {
                r.fin = FinSimulacion::ErrorAritmetico;
                return false;
            }
            r.pasos.push_back(*paso);
            acumulado_anterior = paso->acumulado;
            return true;
        });
    return r;
}

} // namespace fluxen
