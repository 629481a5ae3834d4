/*
 * Computes how much each well of a basin depletes each river reach at every step, and totals it.
 * CalculoPozo handles one well: it turns the schedule into rate changes, takes each step's reaches
 * and fractions from a Repartidor, evaluates the Hunt or Glover kernel once per distinct elapsed
 * time, and superposes the changes. calcular_cuenca orders the wells along a Hilbert curve window
 * by window and lets threads claim blocks of wells from an atomic counter. It adds finished
 * windows in file order under a mutex, so the totals do not depend on thread timing, then keeps
 * the steps before the first non-finite total.
 */
#include "core/calculo/cuenca.h"

#include "core/calculo/nucleos.h"
#include "core/calculo/orden_hilbert.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>

namespace fluxen {
namespace {

// Wells a thread takes at a time; the result does not depend on it.
constexpr std::size_t kPozosPorBloque = 16;

// Wells in a window unless the caller asks otherwise. On the scale basin of bench/README.md a
// window of 4096 wells takes about 9 % less CPU time than the file's order, and 2048 about 5 %;
// the waiting results take about 22 kB a well.
constexpr std::size_t kPozosPorVentana = 4096;

// The volume a schedule pumps from instant 0 to `hasta`, period after period.
double bombeado_hasta(const Programa& p, double hasta) {
    double total = 0;
    // Each period adds its rate times the part of [inicio, fin] before `hasta`. For example, a
    // period from 10 to 30 at rate 5 with hasta 20 adds 5·(20−10) = 50, and a period starting
    // after hasta adds 0.
    for (std::size_t m = 0; m < p.size(); ++m)
        total += p[m].caudal * (std::min(p[m].fin, hasta) - std::min(p.inicio(m), hasta));
    return total;
}

// A rate change of a schedule: ΔQ at instant t.
struct Cambio {
    // The start of the period whose rate differs from the one before.
    double instante = 0;
    // The new rate minus the previous one, negative when pumping drops.
    double salto = 0;
};

// The per-well calculator. Its vectors are scratch storage reused from well to well, so one object
// serves one well at a time, and each thread needs its own.
class CalculoPozo {
public:
    CalculoPozo(const Cuenca& cuenca, const IndiceRed& red, int pasos, double dt)
        : cuenca_(cuenca)
        , repartidor_(red, cuenca.metodo)
        , pasos_(pasos)
        , dt_(dt) { }

    AportesPozo calcular(const PozoCuenca& pozo);

private:
    const Cuenca& cuenca_;
    Repartidor repartidor_;
    int pasos_;
    double dt_;
    // The well's rate changes, in schedule order.
    std::vector<Cambio> cambios_;
    // Per step, the radius handed to the Repartidor.
    std::vector<double> radios_;
    // Per step, the reach fractions, searched by tramo with lower_bound, so each list must be in
    // tramo order.
    std::vector<std::vector<FraccionTramo>> por_paso_;
    // The distinct positive elapsed times, sorted ascending.
    std::vector<double> tiempos_;
    std::vector<std::uint32_t> indice_; ///< per step and change: into tiempos_, or none
    // The kernel's rate per elapsed time, filled only where usado_ is set.
    std::vector<double> caudales_;
    // The kernel's cumulative volume per elapsed time, filled only where usado_ is set.
    std::vector<double> volumenes_;
    // Reaches with a fraction at some step ending after pumping begins, sorted and unique.
    std::vector<std::uint32_t> relevantes_;
    std::vector<char> necesario_; ///< per step
    std::vector<char> usado_; ///< per elapsed time
};

// Marks a (step, change) pair whose change lies at or after the step's end.
constexpr std::uint32_t kNinguno = std::numeric_limits<std::uint32_t>::max();

AportesPozo CalculoPozo::calcular(const PozoCuenca& pozo) {
    AportesPozo r;
    const Programa& p = pozo.programa;
    cambios_.clear();
    // Stays infinite for a schedule that never pumps; then no step ends after it, and the well
    // returns only its final fractions.
    double primer_bombeo = std::numeric_limits<double>::infinity();
    double anterior = 0;
    for (std::size_t m = 0; m < p.size(); ++m) {
        const double inicio = p.inicio(m);
        // A change is recorded only where the rate differs from the previous period's, starting
        // from 0. For example, rates 5, 5, 8 give +5 at the first start and +3 at the third.
        if (p[m].caudal != anterior)
            cambios_.push_back({inicio, p[m].caudal - anterior});
        if (p[m].caudal > 0)
            primer_bombeo = std::min(primer_bombeo, inicio);
        anterior = p[m].caudal;
    }
    // A final change back to zero at the last period's end stops the pumping there.
    if (!p.empty() && anterior != 0)
        cambios_.push_back({p.periodos().back().fin, -anterior});

    const MetodoCuenca& metodo = cuenca_.metodo;
    // Step i's radius is for the time since pumping began, measured at that step's end: dt·(i+1) −
    // primer_bombeo.
    radios_.resize(static_cast<std::size_t>(pasos_));
    for (int i = 0; i < pasos_; ++i)
        radios_[static_cast<std::size_t>(i)]
            = radio_partes(metodo, cuenca_.acuifero, dt_ * (i + 1) - primer_bombeo);
    // Called once per well with all radii, before the per-step fracciones calls.
    repartidor_.preparar(pozo.posicion, radios_);
    por_paso_.resize(static_cast<std::size_t>(pasos_));
    relevantes_.clear();
    for (int i = 0; i < pasos_; ++i) {
        auto& f = por_paso_[static_cast<std::size_t>(i)];
        repartidor_.fracciones(static_cast<std::size_t>(i), f);
        if (dt_ * (i + 1) > primer_bombeo)
            for (const FraccionTramo& t : f)
                relevantes_.push_back(static_cast<std::uint32_t>(t.tramo));
    }
    // The last step's fractions are kept even for a well that adds nothing; back() needs pasos_ ≥
    // 1.
    r.al_final = por_paso_.back();
    std::sort(relevantes_.begin(), relevantes_.end());
    relevantes_.erase(std::unique(relevantes_.begin(), relevantes_.end()), relevantes_.end());
    // No reach after pumping begins, so there is no kernel work for this well.
    if (relevantes_.empty())
        return r;

    // The elapsed times t − tₖ > 0 of every step end and change, each distinct double once.
    tiempos_.clear();
    for (int i = 0; i < pasos_; ++i)
        for (const Cambio& c : cambios_) {
            const double t = dt_ * (i + 1) - c.instante;
            if (t > 0)
                tiempos_.push_back(t);
        }
    std::sort(tiempos_.begin(), tiempos_.end());
    tiempos_.erase(std::unique(tiempos_.begin(), tiempos_.end()), tiempos_.end());
    // Maps (step i, change k) to the position of its elapsed time in tiempos_. For example, with
    // dt 10 and a change at 15, step 0 (t = −5) gets kNinguno and step 1 gets the index of 5.
    indice_.assign(static_cast<std::size_t>(pasos_) * cambios_.size(), kNinguno);
    for (int i = 0; i < pasos_; ++i)
        for (std::size_t k = 0; k < cambios_.size(); ++k) {
            // The same expression as above, so lower_bound lands on an exactly equal double.
            const double t = dt_ * (i + 1) - cambios_[k].instante;
            if (t > 0)
                indice_[static_cast<std::size_t>(i) * cambios_.size() + k]
                    = static_cast<std::uint32_t>(
                        std::lower_bound(tiempos_.begin(), tiempos_.end(), t) - tiempos_.begin());
        }
    caudales_.resize(tiempos_.size());
    volumenes_.resize(tiempos_.size());

    // Binary-searches step i's fractions for the reach, giving null when the reach has none at
    // that step.
    const auto fraccion_en = [&](int i, std::uint32_t tramo) -> const FraccionTramo* {
        const auto& f = por_paso_[static_cast<std::size_t>(i)];
        const auto e = std::lower_bound(f.begin(), f.end(), tramo,
            [](const FraccionTramo& a, std::uint32_t t) { return a.tramo < t; });
        return e != f.end() && e->tramo == tramo ? &*e : nullptr;
    };
    for (const std::uint32_t tramo : relevantes_) {
        AporteTramo a;
        a.tramo = tramo;
        a.primer_paso = pasos_;
        a.caudal.assign(static_cast<std::size_t>(pasos_), 0);
        a.volumen.assign(static_cast<std::size_t>(pasos_), 0);
        double distancia = 0;
        // Every relevant reach has a fraction at some step after pumping begins, so the break is
        // always reached. distancia is then the distance at primer_paso, and the kernel uses it
        // for all steps.
        for (int i = 0; i < pasos_; ++i)
            if (const FraccionTramo* f = fraccion_en(i, tramo)) {
                distancia = f->distancia;
                if (dt_ * (i + 1) > primer_bombeo) {
                    a.primer_paso = i;
                    break;
                }
            }
        // The steps whose rate or volume this reach takes: those where it has a fraction, and
        // the step before each (its volume is subtracted); the kernel is evaluated only at their
        // elapsed times.
        necesario_.assign(static_cast<std::size_t>(pasos_), 0);
        for (int i = 0; i < pasos_; ++i)
            if (fraccion_en(i, tramo) != nullptr) {
                necesario_[static_cast<std::size_t>(i)] = 1;
                if (i > 0)
                    necesario_[static_cast<std::size_t>(i - 1)] = 1;
            }
        // Marks only the elapsed times the needed steps refer to, so the kernel skips the rest.
        usado_.assign(tiempos_.size(), 0);
        for (std::size_t i = 0; i < necesario_.size(); ++i)
            if (necesario_[i] != 0)
                for (std::size_t k = 0; k < cambios_.size(); ++k)
                    if (const std::uint32_t j = indice_[i * cambios_.size() + k]; j != kNinguno)
                        usado_[j] = 1;
        const Acuifero& acu = cuenca_.acuifero;
        // Generic, so each kernel type's en() is called directly. Unmarked entries keep values
        // from earlier reaches, and the sum below never reads them.
        const auto evaluar = [&](const auto& nucleo) {
            for (std::size_t k = 0; k < tiempos_.size(); ++k) {
                if (usado_[k] == 0)
                    continue;
                const Fracciones f = nucleo.en(tiempos_[k]);
                caudales_[k] = f.caudal;
                volumenes_[k] = f.volumen;
            }
        };
        // Hunt takes the reach's own conductance when it has one, and the basin's otherwise.
        if (cuenca_.solucion == Solucion::Hunt)
            evaluar(NucleoHunt(distancia, acu.transmisividad, acu.coeficiente,
                cuenca_.tramos[tramo].conductancia.value_or(cuenca_.conductancia)));
        else
            evaluar(NucleoGlover(distancia, acu.transmisividad, acu.coeficiente));
        // Superposition: each change's jump weights the kernel at its elapsed time. For example,
        // rate 5 from 0 to 20 with dt 10 gives changes +5 at 0 and −5 at 20, so step 2's rate is
        // 5·k(30) − 5·k(10). The step volume is the cumulative volume minus the previous step's.
        // The step before every step with a fraction is marked needed, so volumen_anterior always
        // belongs to the immediately preceding step.
        double volumen_anterior = 0;
        for (int i = 0; i < pasos_; ++i) {
            if (necesario_[static_cast<std::size_t>(i)] == 0)
                continue;
            double caudal = 0;
            double volumen = 0;
            for (std::size_t k = 0; k < cambios_.size(); ++k) {
                const std::uint32_t j = indice_[static_cast<std::size_t>(i) * cambios_.size() + k];
                if (j == kNinguno)
                    continue;
                caudal += cambios_[k].salto * caudales_[j];
                volumen += cambios_[k].salto * volumenes_[j];
            }
            if (const FraccionTramo* f = fraccion_en(i, tramo)) {
                a.caudal[static_cast<std::size_t>(i)] = f->fraccion * caudal;
                a.volumen[static_cast<std::size_t>(i)] = f->fraccion * (volumen - volumen_anterior);
            }
            volumen_anterior = volumen;
        }
        r.aportes.push_back(std::move(a));
    }
    return r;
}

// Checks rate, step volume and running total.
bool finitos(const PasoTramo& p) {
    return std::isfinite(p.caudal) && std::isfinite(p.detraido) && std::isfinite(p.acumulado);
}

} // namespace

// Holds one CalculoPozo behind a pointer, so its scratch vectors persist across calcular calls.
struct CalculoPozoCuenca::Datos {
    CalculoPozo calculo;
};

// Uses the same step length as calcular_cuenca, tiempo_estudio / num_tiempos.
CalculoPozoCuenca::CalculoPozoCuenca(const Cuenca& cuenca, const IndiceRed& red)
    : datos_(std::make_unique<Datos>(Datos {CalculoPozo(
        cuenca, red, cuenca.num_tiempos, cuenca.tiempo_estudio / cuenca.num_tiempos)})) { }

CalculoPozoCuenca::~CalculoPozoCuenca() = default;

AportesPozo CalculoPozoCuenca::calcular(const PozoCuenca& pozo) {
    return datos_->calculo.calcular(pozo);
}

ResultadoCuenca calcular_cuenca(const Cuenca& cuenca, const ControlCuenca& control) {
    ResultadoCuenca resultado;
    const std::size_t num_tramos = cuenca.tramos.size();
    const std::size_t num_pozos = cuenca.pozos.size();
    resultado.tramos.resize(num_tramos);
    resultado.pozos.resize(num_pozos);
    resultado.paso = cuenca.tiempo_estudio / cuenca.num_tiempos;
    // A step that is not finite and positive ends the calculation at once with ErrorAritmetico,
    // before anything is sized by the step count.
    if (!std::isfinite(resultado.paso) || !(resultado.paso > 0)) {
        resultado.fin = FinCuenca::ErrorAritmetico;
        return resultado;
    }
    const int pasos = cuenca.num_tiempos;
    const auto n = static_cast<std::size_t>(pasos);
    const IndiceRed red(cuenca.tramos);

    // The totals, per reach and step, and the first step each reach is depleted at.
    std::vector<double> caudal(num_tramos * n, 0);
    std::vector<double> volumen(num_tramos * n, 0);
    std::vector<int> primer_paso(num_tramos, pasos);
    // Per well, its depleted volume per step, summed over its reaches.
    std::vector<std::vector<double>> detraido_pozo(num_pozos);
    std::vector<std::uint32_t> afectados;
    // Start offsets into afectados per well, plus an end entry; well j's reaches are [inicio[j],
    // inicio[j+1]).
    std::vector<std::size_t> inicio_afectados(num_pozos + 1, 0);

    // The order the wells are worked out in: window after window, each along a Hilbert curve
    // through the network's square.
    std::size_t ventana
        = control.pozos_por_ventana > 0 ? control.pozos_por_ventana : kPozosPorVentana;
    // The window is capped at the well count (at least 1), then rounded up to a multiple of 16 so
    // that no block straddles two windows. For example, 100 wells with the default give min(4096,
    // 100) = 100, rounded up to 112.
    ventana = std::min(ventana, std::max<std::size_t>(num_pozos, 1));
    ventana = (ventana + kPozosPorBloque - 1) / kPozosPorBloque * kPozosPorBloque;
    std::vector<std::uint32_t> orden(num_pozos);
    {
        // The side of the square the curve covers, from the network's origin: the cell size times
        // the larger of columns and rows.
        const double lado
            = red.lado() * static_cast<double>(std::max<std::int64_t>(red.columnas(), red.filas()));
        std::vector<Punto> posiciones;
        for (std::size_t v = 0; v < num_pozos; v += ventana) {
            const std::size_t hasta = std::min(num_pozos, v + ventana);
            posiciones.clear();
            for (std::size_t j = v; j < hasta; ++j)
                posiciones.push_back(cuenca.pozos[j].posicion);
            // orden_hilbert gives indices into this window's positions; adding v turns them into
            // file indices, so orden[p] stays inside p's window.
            const std::vector<std::uint32_t> dentro = orden_hilbert(posiciones, red.origen(), lado);
            for (std::size_t k = 0; k < dentro.size(); ++k)
                orden[v + k] = static_cast<std::uint32_t>(v + dentro[k]);
        }
    }

    const std::size_t num_bloques = (num_pozos + kPozosPorBloque - 1) / kPozosPorBloque;
    const std::size_t num_ventanas = (num_pozos + ventana - 1) / ventana;
    std::vector<AportesPozo> hechos(num_pozos); ///< per well, until its window is added up
    // Per window: its wells, and how many of them are still being worked out.
    const auto fin_ventana = [&](std::size_t v) { return std::min(num_pozos, (v + 1) * ventana); };
    // Starts at each window's well count; the last window may be short.
    std::vector<std::size_t> faltan(num_ventanas);
    for (std::size_t v = 0; v < num_ventanas; ++v)
        faltan[v] = fin_ventana(v) - v * ventana;
    std::size_t siguiente_a_sumar = 0; ///< window
    std::size_t num_hechos = 0;
    std::mutex cerrojo;
    std::atomic<std::size_t> siguiente_bloque {0};
    std::atomic<bool> cancelada {false};

    // Adds up the finished windows in order, each well by well in the file's order: every
    // total receives the wells in their order.
    const auto sumar_listos = [&] {
        // Runs under the mutex. A window is added only when all its wells are done and every
        // earlier window has been added, so a fast later window waits. fracciones and sin_tramo
        // also receive the wells in file order.
        while (siguiente_a_sumar < num_ventanas && faltan[siguiente_a_sumar] == 0) {
            const std::size_t v = siguiente_a_sumar++;
            for (std::size_t j = v * ventana; j < fin_ventana(v); ++j) {
                AportesPozo& rp = hechos[j];
                for (const FraccionTramo& f : rp.al_final)
                    resultado.fracciones.push_back({j, f.tramo, f.distancia, f.fraccion});
                if (rp.al_final.empty())
                    resultado.sin_tramo.push_back(j);
                // Records where well j's reaches start; the end entry is set once all windows are
                // added.
                inicio_afectados[j] = afectados.size();
                auto& propio = detraido_pozo[j];
                propio.assign(n, 0);
                for (const AporteTramo& a : rp.aportes) {
                    afectados.push_back(a.tramo);
                    const std::size_t base = a.tramo * n;
                    for (std::size_t i = 0; i < n; ++i) {
                        caudal[base + i] += a.caudal[i];
                        volumen[base + i] += a.volumen[i];
                        propio[i] += a.volumen[i];
                    }
                    primer_paso[a.tramo] = std::min(primer_paso[a.tramo], a.primer_paso);
                }
                // Frees the well's result once it is added, so memory holds only the waiting
                // windows.
                rp = {};
            }
        }
    };

    const auto trabajar = [&] {
        // Each thread has its own calculator, since its scratch vectors are not shared.
        CalculoPozo calculo(cuenca, red, pasos, resultado.paso);
        std::vector<AportesPozo> bloque;
        for (;;) {
            // Checked before each block. control.cancelar may be called from several threads at
            // once, and once it says yes, every thread stops at its next block.
            if (cancelada.load())
                return;
            if (control.cancelar && control.cancelar()) {
                cancelada.store(true);
                return;
            }
            // fetch_add hands out each block exactly once; a block is up to 16 consecutive entries
            // of orden.
            const std::size_t b = siguiente_bloque.fetch_add(1);
            if (b >= num_bloques)
                return;
            const std::size_t desde = b * kPozosPorBloque;
            const std::size_t hasta = std::min(num_pozos, desde + kPozosPorBloque);
            bloque.clear();
            for (std::size_t p = desde; p < hasta; ++p)
                bloque.push_back(calculo.calcular(cuenca.pozos[orden[p]]));
            // Only storing, counting and adding take the lock; the per-well work above runs
            // without it.
            const std::lock_guard<std::mutex> cierre(cerrojo);
            for (std::size_t p = desde; p < hasta; ++p)
                hechos[orden[p]] = std::move(bloque[p - desde]);
            // The whole block belongs to one window, thanks to the rounding of ventana.
            faltan[desde / ventana] -= hasta - desde;
            num_hechos += hasta - desde;
            // Called under the lock, from whichever thread finished the block, with the count of
            // wells done so far.
            if (control.progreso)
                control.progreso(num_hechos, num_pozos);
            sumar_listos();
        }
    };

    // hardware_concurrency may give 0, which the clamp raises to 1; there are never more threads
    // than blocks.
    unsigned hilos = control.hilos > 0 ? control.hilos : std::thread::hardware_concurrency();
    hilos = static_cast<unsigned>(
        std::clamp<std::size_t>(hilos, 1, std::max<std::size_t>(num_bloques, 1)));
    {
        // The jthreads join when this scope ends, so every block is done or abandoned before the
        // results are read; the calling thread works as well.
        std::vector<std::jthread> otros;
        for (unsigned h = 1; h < hilos; ++h)
            otros.emplace_back(trabajar);
        trabajar();
    }
    // A cancelled run returns a fresh result with Cancelada, dropping any partial totals.
    if (cancelada.load()) {
        ResultadoCuenca r;
        r.fin = FinCuenca::Cancelada;
        return r;
    }

    // The end offset closes the last well's list of reaches.
    inicio_afectados[num_pozos] = afectados.size();
    resultado.tramos_de_pozo = std::move(afectados);
    resultado.inicio_tramos_de_pozo = std::move(inicio_afectados);

    // The steps, in order, up to the first at which some total is not finite.
    int completos = pasos;
    // completos only shrinks. Each reach depleted before the cut is checked over the steps still
    // kept, and its first non-finite rate, volume or running total moves the cut there. Reaches
    // first depleted at or past the cut are skipped.
    for (std::size_t t = 0; t < num_tramos; ++t) {
        if (primer_paso[t] >= completos)
            continue;
        double acumulado = 0;
        for (int i = 0; i < completos; ++i) {
            const std::size_t k = t * n + static_cast<std::size_t>(i);
            acumulado += volumen[k];
            if (!finitos({caudal[k], volumen[k], acumulado})) {
                completos = i;
                break;
            }
        }
    }
    // Every reported reach series has exactly completos entries, accumulated from step 0; the
    // skipped reaches keep empty series.
    resultado.pasos = completos;
    if (completos < pasos)
        resultado.fin = FinCuenca::ErrorAritmetico;
    for (std::size_t t = 0; t < num_tramos; ++t) {
        if (primer_paso[t] >= completos)
            continue;
        auto& salida = resultado.tramos[t];
        salida.resize(static_cast<std::size_t>(completos));
        double acumulado = 0;
        for (std::size_t i = 0; i < salida.size(); ++i) {
            acumulado += volumen[t * n + i];
            salida[i] = {caudal[t * n + i], volumen[t * n + i], acumulado};
        }
    }
    for (std::size_t j = 0; j < num_pozos; ++j) {
        double total = 0;
        for (int i = 0; i < completos && !detraido_pozo[j].empty(); ++i)
            total += detraido_pozo[j][static_cast<std::size_t>(i)];
        // The pumped volume runs up to the end of the last kept step, so it covers the same time
        // as the depletion total.
        resultado.pozos[j]
            = {bombeado_hasta(cuenca.pozos[j].programa, resultado.paso * completos), total};
    }
    return resultado;
}

} // namespace fluxen
