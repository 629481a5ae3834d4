// The planned run against the superposition it replaces. The reference below is the run as it
// was written before the plan (simulacion.cpp at commit e9cd4e8): for each step, each started
// period's kernel evaluated at its own elapsed times and added up at once. The planned run must
// give the same doubles, bit for bit, on any number of threads, over many studies drawn at
// random: schedules on and off the step grid, periods ending together or after the study,
// every model, and runs that overflow.

#include "core/calculo/nucleos.h"
#include "core/calculo/simulacion.h"
#include "estudio_lleno.h"
#include "superposicion_legada.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <vector>

using namespace fluxen;
using fluxen::pruebas::estudio_lleno;

namespace {
namespace referencia {

using pruebas::detraccion;
using pruebas::NucleoLegado;

bool finitos(std::initializer_list<double> valores) {
    return std::all_of(valores.begin(), valores.end(), [](double v) { return std::isfinite(v); });
}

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

// Any kernel, noting every time at which it is evaluated.
template <class Nucleo> struct Anotado {
    const Nucleo& nucleo;
    std::set<std::uint64_t>* tiempos;
    Fracciones en(double t) const {
        if (tiempos)
            tiempos->insert(std::bit_cast<std::uint64_t>(t));
        return nucleo.en(t);
    }
};

template <class Nucleo>
Detraccion detraido_hasta(const Nucleo& nucleo, const Programa& p, double t) {
    Detraccion total = detraccion(nucleo, p, 0, t);
    for (std::size_t j = 1; j < p.size(); ++j) {
        const double inicio = p[j - 1].fin;
        if (!(inicio < t))
            break;
        const Detraccion d = detraccion(nucleo, p, j, t - inicio);
        total.caudal += d.caudal;
        total.volumen += d.volumen;
    }
    return total;
}

// `tiempos`, when given, gets per step the times evaluated up to and including that step.
template <class Nucleo>
ResultadoSimulacion simular_con(const Estudio& e, double dt, const Nucleo& nucleo,
    std::vector<std::set<std::uint64_t>>* tiempos) {
    ResultadoSimulacion r;
    std::size_t k = 0;
    double acumulado_anterior = 0;
    double bombeado_acumulado = 0;
    const int pasos = std::min(e.num_tiempos, kMaxPasos);
    std::set<std::uint64_t> vistos;
    for (int i = 1; i <= pasos; ++i) {
        const double t = dt * i;
        const double t_anterior = dt * (i - 1);
        const Detraccion hasta_t
            = detraido_hasta(Anotado<Nucleo> {nucleo, tiempos ? &vistos : nullptr}, e.programa, t);
        if (tiempos)
            tiempos->push_back(vistos);
        const double acumulado = hasta_t.volumen;
        const double detraido = acumulado - acumulado_anterior;
        acumulado_anterior = acumulado;
        const double bombeado = volumen_bombeado(e.programa, k, t_anterior, t, dt);
        if (!finitos({acumulado, detraido, bombeado})) {
            r.fin = FinSimulacion::ErrorAritmetico;
            break;
        }
        bombeado_acumulado += bombeado;
        const double relacion = bombeado_acumulado == 0 ? 0 : acumulado / bombeado_acumulado;
        if (!finitos({bombeado_acumulado, relacion})) {
            r.fin = FinSimulacion::ErrorAritmetico;
            break;
        }
        r.pasos.push_back({t_anterior, t, bombeado, detraido, acumulado, relacion, hasta_t.caudal});
    }
    return r;
}

ResultadoSimulacion simular(
    const Estudio& e, std::vector<std::set<std::uint64_t>>* tiempos = nullptr) {
    const double dt = e.tiempo_estudio / e.num_tiempos;
    const double d = e.distancia;
    const double T = e.acuifero.transmisividad;
    const double S = e.acuifero.coeficiente;
    const double sdf = d * S * d / T;
    if (!finitos({dt, sdf}) || e.programa.empty()) {
        ResultadoSimulacion r;
        r.fin = FinSimulacion::ErrorAritmetico;
        return r;
    }
    const Modelo& m = e.modelo;
    if (m.solucion == Solucion::Hunt)
        return simular_con(e, dt, NucleoHunt(d, T, S, m.conductancia), tiempos);
    if (m.limite)
        return simular_con(e, dt, NucleoMuro(d, *m.limite, T, S), tiempos);
    return simular_con(e, dt, NucleoLegado {sdf}, tiempos);
}

} // namespace referencia

// splitmix64 (Steele, Lea and Flood 2014): the same studies on every machine.
class Azar {
public:
    explicit Azar(std::uint64_t semilla)
        : s_(semilla) { }
    std::uint64_t siguiente() {
        std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    double uniforme() { return static_cast<double>(siguiente() >> 11) * 0x1.0p-53; }
    int entero(int n) { return static_cast<int>(siguiente() % static_cast<std::uint64_t>(n)); }
    double log_uniforme(double a, double b) { return a * std::exp(uniforme() * std::log(b / a)); }

private:
    std::uint64_t s_;
};

// A study of up to 60 steps and 30 periods whose ends fall on the step grid, anywhere, on
// whole days, on the end before them, or after the study; rates of 0 now and then; any model.
Estudio estudio_al_azar(Azar& a) {
    Estudio e;
    e.acuifero.transmisividad = a.log_uniforme(1, 1e5);
    e.acuifero.coeficiente = a.log_uniforme(1e-5, 0.5);
    e.distancia = a.log_uniforme(1, 5000);
    e.num_tiempos = 1 + a.entero(60);
    e.tiempo_estudio
        = a.entero(2) ? static_cast<double>(1 + a.entero(1000)) : a.log_uniforme(0.5, 5000);
    const double dt = e.tiempo_estudio / e.num_tiempos;
    const int periodos = 1 + a.entero(30);
    double anterior = dt;
    for (int j = 0; j < periodos; ++j) {
        double fin = 0;
        switch (a.entero(5)) {
        case 0:
            fin = dt * (1 + a.entero(e.num_tiempos));
            break;
        case 1:
            fin = a.uniforme() * e.tiempo_estudio;
            break;
        case 2:
            fin = static_cast<double>(1 + a.entero(static_cast<int>(e.tiempo_estudio) + 1));
            break;
        case 3:
            fin = anterior;
            break;
        default:
            fin = e.tiempo_estudio * (1 + a.uniforme());
        }
        anterior = fin;
        e.programa.anadir({a.entero(8) == 0 ? 0 : a.uniforme() * 5000, fin});
    }
    switch (a.entero(3)) {
    case 0:
        break;
    case 1:
        e.modelo = {Solucion::Hunt, a.log_uniforme(1e-3, 1e3), std::nullopt};
        break;
    default:
        e.modelo.limite = e.distancia * (1 + a.log_uniforme(0.01, 10));
    }
    return e;
}

// Bit for bit: == on the bits, so that neither a sign of zero nor a NaN can slip through.
void mismos_bits(
    const ResultadoSimulacion& esperado, const ResultadoSimulacion& r, const std::string& que) {
    ASSERT_EQ(r.fin, esperado.fin) << que;
    ASSERT_EQ(r.pasos.size(), esperado.pasos.size()) << que;
    const auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
    for (std::size_t i = 0; i < r.pasos.size(); ++i) {
        const Paso& a = esperado.pasos[i];
        const Paso& b = r.pasos[i];
        for (auto [x, y] : {std::pair {a.inicio, b.inicio}, {a.fin, b.fin},
                 {a.bombeado, b.bombeado}, {a.detraido, b.detraido}, {a.acumulado, b.acumulado},
                 {a.relacion, b.relacion}, {a.caudal_detraido, b.caudal_detraido}})
            ASSERT_EQ(bits(x), bits(y)) << que << ", step " << i + 1 << ": " << x << " vs " << y;
    }
}

// The planned run on one thread, on two, on three and as simular(Estudio) runs it.
void como_la_referencia(const Estudio& e, const std::string& que) {
    const ResultadoSimulacion esperado = referencia::simular(e);
    const PlanSimulacion plan(e);
    const NucleoEstudio nucleo(e);
    mismos_bits(esperado, simular(e), que);
    for (unsigned hilos : {1u, 2u, 3u})
        mismos_bits(
            esperado, simular(plan, nucleo, hilos), que + ", threads " + std::to_string(hilos));
}

} // namespace

TEST(PlanSimulacion, RandomStudiesGiveTheSameBitsAsTheSuperposition) {
    Azar a(20240611);
    for (int n = 0; n < 400; ++n) {
        const Estudio e = estudio_al_azar(a);
        como_la_referencia(e, "study " + std::to_string(n));
        if (HasFatalFailure())
            return;
    }
}

// On the step grid, and off it: each period's end moved by its own fraction of a day, so that
// nearly every term has times of its own (some 125 000), more than a run without a plan lists.
TEST(PlanSimulacion, FullCapacityGivesTheSameBitsWithEveryModel) {
    Estudio fuera = estudio_lleno();
    fuera.programa = {};
    for (std::size_t i = 1; i <= kMaxPeriodos; ++i) {
        const double fraccion = static_cast<double>(i) * 0.6180339887;
        fuera.programa.anadir({100.0 + static_cast<double>(i % 7) * 50.0,
            static_cast<double>(i) * 2.0 + (fraccion - std::floor(fraccion))});
    }
    for (const Estudio& programa : {estudio_lleno(), fuera}) {
        for (const Modelo& m : {Modelo {}, Modelo {Solucion::Hunt, 0.5, std::nullopt},
                 Modelo {Solucion::Glover, 0, 300.0}}) {
            Estudio e = programa;
            e.modelo = m;
            como_la_referencia(e, "full capacity");
        }
    }
    EXPECT_GT(PlanSimulacion(fuera).tiempos().size(), 100000u);
}

// Runs that stop: at once (d·S·d/T overflows; no schedule; no finite step), at step 2 (the
// pumped volume overflows when added up), or never though the steps are more than kMaxPasos.
TEST(PlanSimulacion, StopsWhereTheSuperpositionStops) {
    struct Caso {
        const char* que;
        double distancia, coeficiente, tiempo;
        int pasos;
        double caudal;
    };
    for (const Caso& c : {Caso {"overflow", 1e300, 1e300, 40, 4, 1000},
             Caso {"no finite step", 100, 0.1, 40, 0, 1000},
             Caso {"pumped overflow", 100, 0.1, 40, 4, 1e307},
             Caso {"more steps than kMaxPasos", 100, 0.1, 40, kMaxPasos + 100, 1000}}) {
        Estudio e {{1000, c.coeficiente}, c.distancia, c.tiempo, c.pasos, {}, {}};
        e.programa.anadir({c.caudal, 20});
        e.programa.anadir({c.caudal / 2, 30});
        como_la_referencia(e, c.que);
    }
    Estudio vacio {{1000, 0.1}, 100, 40, 4, {}, {}};
    como_la_referencia(vacio, "no schedule");
}

// Each distinct time is evaluated once, and the times of the steps before a step are a prefix
// of the list: exactly the set the superposition evaluates, step by step.
TEST(PlanSimulacion, ListsEachTimeOnceInOrderOfFirstUse) {
    Azar a(7);
    std::vector<Estudio> estudios {estudio_lleno()};
    for (int n = 0; n < 50; ++n)
        estudios.push_back(estudio_al_azar(a));
    for (const Estudio& e : estudios) {
        std::vector<std::set<std::uint64_t>> por_paso;
        referencia::simular(e, &por_paso);
        const PlanSimulacion plan(e);
        ASSERT_EQ(static_cast<std::size_t>(plan.pasos()), por_paso.size());
        for (int i = 0; i < plan.pasos(); ++i) {
            const auto& esperados = por_paso[static_cast<std::size_t>(i)];
            const std::size_t cuantos = plan.tiempos_hasta(i + 1);
            std::set<std::uint64_t> listados;
            for (std::size_t k = 1; k < cuantos; ++k)
                listados.insert(std::bit_cast<std::uint64_t>(plan.tiempos()[k]));
            ASSERT_EQ(cuantos - 1, listados.size()) << "a time listed twice, step " << i + 1;
            ASSERT_EQ(listados, esperados) << "step " << i + 1;
        }
    }
    // The full-capacity schedule is on the step grid: 500 times serve 125 250 terms.
    const PlanSimulacion lleno(estudio_lleno());
    EXPECT_EQ(lleno.terminos_hasta(lleno.pasos()), 125250u);
    EXPECT_EQ(lleno.tiempos().size(), 501u); // the placeholder and 2, 4, ..., 1000 days
}
