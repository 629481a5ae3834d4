// The uncertainty engine: the percentile rule, the Latin hypercube, the bands against plain
// deterministic runs of each realization, the sensitivity, and the progress and cancellation.

#include "core/calculo/incertidumbre.h"
#include "core/calculo/lotes.h"
#include "core/calculo/simulacion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace fluxen;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The worked example's aquifer (T 1000 m²/day, S 0,1, d 100 m), 200 days in 20 steps, pumping
// 1000 m³/day to day 60 and 400 m³/day to day 150.
Estudio estudio_corto() {
    Estudio e {{1000, 0.1}, 100, 200, 20, {}, {}};
    e.programa.anadir({1000, 60});
    e.programa.anadir({400, 150});
    return e;
}

// The same study with the well pumping 1000 m³/day throughout: every result then grows with T.
Estudio estudio_continuo() {
    Estudio e {{1000, 0.1}, 100, 200, 20, {}, {}};
    e.programa.anadir({1000, 200});
    return e;
}

Estudio con_parametros(Estudio e, const Realizacion& r) {
    e.acuifero = {r.transmisividad, r.coeficiente};
    e.distancia = r.distancia;
    e.modelo.conductancia = r.conductancia;
    return e;
}

std::uint64_t bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

void mismos_bits(const Banda& a, const Banda& b, const std::string& que) {
    EXPECT_EQ(bits(a.p05), bits(b.p05)) << que << " p05: " << a.p05 << " vs " << b.p05;
    EXPECT_EQ(bits(a.p50), bits(b.p50)) << que << " p50: " << a.p50 << " vs " << b.p50;
    EXPECT_EQ(bits(a.p95), bits(b.p95)) << que << " p95: " << a.p95 << " vs " << b.p95;
}

void mismos_bits(const ResultadoBandas& a, const ResultadoBandas& b, const std::string& que) {
    ASSERT_EQ(a.cancelado, b.cancelado) << que;
    ASSERT_EQ(a.pasos.size(), b.pasos.size()) << que;
    for (std::size_t i = 0; i < a.pasos.size(); ++i) {
        const std::string paso = que + ", step " + std::to_string(i + 1);
        EXPECT_EQ(bits(a.pasos[i].fin), bits(b.pasos[i].fin)) << paso;
        mismos_bits(a.pasos[i].acumulado, b.pasos[i].acumulado, paso + " acumulado");
        mismos_bits(a.pasos[i].relacion, b.pasos[i].relacion, paso + " relacion");
        mismos_bits(a.pasos[i].caudal, b.pasos[i].caudal, paso + " caudal");
    }
    ASSERT_EQ(a.sensibilidad.size(), b.sensibilidad.size()) << que;
    for (std::size_t i = 0; i < a.sensibilidad.size(); ++i) {
        EXPECT_EQ(a.sensibilidad[i].parametro, b.sensibilidad[i].parametro) << que;
        EXPECT_EQ(bits(a.sensibilidad[i].en_minimo), bits(b.sensibilidad[i].en_minimo)) << que;
        EXPECT_EQ(bits(a.sensibilidad[i].en_maximo), bits(b.sensibilidad[i].en_maximo)) << que;
    }
}

// The bands as their definition says: each realization run by simular() on its own, and per
// step the percentiles of the realizations that completed it, over the deterministic run's
// steps.
std::vector<PasoBandas> bandas_de_referencia(const Estudio& e, const Incertidumbre& inc) {
    const ResultadoSimulacion deterministo = simular(e);
    std::vector<ResultadoSimulacion> corridas;
    for (const Realizacion& r : muestrear(e, inc))
        corridas.push_back(simular(con_parametros(e, r)));
    std::vector<PasoBandas> pasos;
    for (std::size_t i = 0; i < deterministo.pasos.size(); ++i) {
        std::vector<double> acumulado, relacion, caudal;
        for (const ResultadoSimulacion& c : corridas) {
            if (c.pasos.size() > i) {
                acumulado.push_back(c.pasos[i].acumulado);
                relacion.push_back(c.pasos[i].relacion);
                caudal.push_back(c.pasos[i].caudal_detraido);
            }
        }
        PasoBandas p {
            deterministo.pasos[i].fin, {kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN}};
        if (!acumulado.empty())
            p = {p.fin, banda(acumulado), banda(relacion), banda(caudal)};
        pasos.push_back(p);
    }
    return pasos;
}

} // namespace

// Type 7 by hand: h = (n − 1)·p, x[⌊h⌋] + (h − ⌊h⌋)·(x[⌊h⌋+1] − x[⌊h⌋]) over the sorted values.
TEST(Bandas, PercentilesInterpolateBetweenOrderStatistics) {
    struct Caso {
        std::vector<double> valores;
        Banda esperada;
    };
    const std::vector<Caso> casos {
        // n = 1: every h is 0.
        {{7}, {7, 7, 7}},
        // n = 2: h = 0,05, 0,5, 0,95 between 0 and 10.
        {{10, 0}, {0.5, 5, 9.5}},
        // n = 4: h = 0,15, 1,5, 2,85 over 1 2 3 4.
        {{4, 1, 3, 2}, {1.15, 2.5, 3.85}},
        // Ties: 1 5 5 5.
        {{5, 5, 1, 5}, {1.6, 5, 5}},
        // n = 11: h = 0,5, 5, 9,5 over 1..11.
        {{11, 3, 7, 1, 9, 5, 2, 8, 4, 10, 6}, {1.5, 6, 10.5}},
        // n = 21: h = 1, 10 and 19 fall on order statistics: 20 − 19, 20 − 10, 20 − 1.
        {{20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {1, 10, 19}},
        // NaN sorts last: 1 2 3 NaN, so p95 (between 3 and NaN) is NaN.
        {{3, kNaN, 1, 2}, {1.15, 2.5, kNaN}},
    };
    for (const Caso& c : casos) {
        std::vector<double> v = c.valores;
        const Banda b = banda(v);
        const std::string que = "n = " + std::to_string(c.valores.size());
        EXPECT_DOUBLE_EQ(b.p05, c.esperada.p05) << que;
        EXPECT_DOUBLE_EQ(b.p50, c.esperada.p50) << que;
        if (std::isnan(c.esperada.p95))
            EXPECT_TRUE(std::isnan(b.p95)) << que;
        else
            EXPECT_DOUBLE_EQ(b.p95, c.esperada.p95) << que;
    }
}

// One realization per stratum: mapped back to [0, 1) through the range's distribution, the
// values of each uncertain parameter fall one in each of the n strata; the others keep the
// study's values; the same seed draws the same sample, another another.
TEST(Bandas, LatinHypercubeTakesEachStratumOnce) {
    Estudio e = estudio_corto();
    e.modelo = {Solucion::Hunt, 2, std::nullopt};
    Incertidumbre inc;
    inc.transmisividad = Rango {100, 10000};
    inc.distancia = Rango {50, 300};
    inc.realizaciones = 97;
    const std::vector<Realizacion> m = muestrear(e, inc);
    ASSERT_EQ(m.size(), 97u);
    std::set<int> estratos_t, estratos_d;
    for (const Realizacion& r : m) {
        const double u_t = std::log(r.transmisividad / 100) / std::log(100.0);
        const double u_d = (r.distancia - 50) / 250;
        estratos_t.insert(static_cast<int>(std::floor(u_t * 97)));
        estratos_d.insert(static_cast<int>(std::floor(u_d * 97)));
        EXPECT_EQ(r.coeficiente, 0.1);
        EXPECT_EQ(r.conductancia, 2);
    }
    EXPECT_EQ(estratos_t.size(), 97u);
    EXPECT_EQ(estratos_d.size(), 97u);
    EXPECT_EQ(*estratos_t.begin(), 0);
    EXPECT_EQ(*estratos_t.rbegin(), 96);
    EXPECT_EQ(*estratos_d.rbegin(), 96);
    // The two permutations are drawn apart: T's strata do not follow d's.
    int iguales = 0;
    for (const Realizacion& r : m)
        iguales += std::floor(std::log(r.transmisividad / 100) / std::log(100.0) * 97)
            == std::floor((r.distancia - 50) / 250 * 97);
    EXPECT_LT(iguales, 10);

    EXPECT_EQ(muestrear(e, inc), m);
    inc.semilla = 2;
    EXPECT_NE(muestrear(e, inc), m);
    inc.realizaciones = 0; // below the bound: taken as 1
    EXPECT_EQ(muestrear(e, inc).size(), 1u);
}

TEST(Bandas, ZeroWidthRangesGiveTheDeterministicRunExactly) {
    const auto igual = [](const Banda& b, double valor, std::size_t paso) {
        EXPECT_EQ(b.p05, valor) << "step " << paso + 1;
        EXPECT_EQ(b.p50, valor) << "step " << paso + 1;
        EXPECT_EQ(b.p95, valor) << "step " << paso + 1;
    };
    Estudio glover = estudio_corto();
    Estudio hunt = estudio_corto();
    hunt.modelo = {Solucion::Hunt, 0.7, std::nullopt};
    Estudio muro = estudio_corto();
    muro.modelo.limite = 260;
    for (const Estudio& e : {glover, hunt, muro}) {
        Incertidumbre inc;
        inc.transmisividad = Rango {1000, 1000};
        inc.coeficiente = Rango {0.1, 0.1};
        inc.distancia = Rango {100, 100};
        if (e.modelo.solucion == Solucion::Hunt)
            inc.conductancia = Rango {0.7, 0.7};
        inc.realizaciones = 21;
        const ResultadoSimulacion d = simular(e);
        const ResultadoBandas b = calcular_bandas(e, inc);
        ASSERT_EQ(b.pasos.size(), d.pasos.size());
        for (std::size_t i = 0; i < d.pasos.size(); ++i) {
            const Paso& p = d.pasos[i];
            EXPECT_EQ(b.pasos[i].fin, p.fin);
            igual(b.pasos[i].acumulado, p.acumulado, i);
            igual(b.pasos[i].relacion, p.relacion, i);
            igual(b.pasos[i].caudal, p.caudal_detraido, i);
        }
        for (const Sensibilidad& s : b.sensibilidad) {
            EXPECT_EQ(s.en_minimo, d.pasos.back().acumulado);
            EXPECT_EQ(s.en_maximo, d.pasos.back().acumulado);
        }
    }
}

// With T alone uncertain and every result growing with T, the k-th smallest result is the run
// at the k-th smallest T, which lies in stratum k: T = Tmin·(Tmax/Tmin)^u, u in [k/n, (k+1)/n).
// The p-th percentile, between order statistics ⌊h⌋ and ⌊h⌋ + 1, h = (n − 1)·p, lies between
// the runs at u = ⌊h⌋/n and u = (⌊h⌋ + 2)/n.
TEST(Bandas, OnlyTUncertainGivesTheRunsAtTsQuantiles) {
    const Estudio e = estudio_continuo();
    Incertidumbre inc;
    inc.transmisividad = Rango {200, 5000};
    inc.realizaciones = 200;
    const ResultadoBandas b = calcular_bandas(e, inc);
    const auto corrida = [&](double u) {
        Estudio con_t = e;
        con_t.acuifero.transmisividad = 200 * std::pow(25.0, u);
        return simular(con_t);
    };
    const auto margen = [](double x) { return std::abs(x) * 1e-12; };
    ASSERT_EQ(b.pasos.size(), 20u);
    for (const double p : {0.05, 0.50, 0.95}) {
        const double k = std::floor(199 * p);
        const ResultadoSimulacion abajo = corrida(k / 200);
        const ResultadoSimulacion arriba = corrida((k + 2) / 200);
        for (std::size_t i = 0; i < b.pasos.size(); ++i) {
            const PasoBandas& x = b.pasos[i];
            const auto de = [p](const Banda& banda) {
                return p == 0.05 ? banda.p05 : p == 0.50 ? banda.p50 : banda.p95;
            };
            const Paso& lo = abajo.pasos[i];
            const Paso& hi = arriba.pasos[i];
            const std::string que = "p " + std::to_string(p) + ", step " + std::to_string(i + 1);
            EXPECT_GE(de(x.acumulado), lo.acumulado - margen(lo.acumulado)) << que;
            EXPECT_LE(de(x.acumulado), hi.acumulado + margen(hi.acumulado)) << que;
            EXPECT_GE(de(x.relacion), lo.relacion - margen(lo.relacion)) << que;
            EXPECT_LE(de(x.relacion), hi.relacion + margen(hi.relacion)) << que;
            EXPECT_GE(de(x.caudal), lo.caudal_detraido - margen(lo.caudal_detraido)) << que;
            EXPECT_LE(de(x.caudal), hi.caudal_detraido + margen(hi.caudal_detraido)) << que;
        }
    }
}

// Every way of running the realizations (lanes of 8 with a partial last group, any number of
// threads, the steps in one block or in several) gives exactly the bands of the realizations
// run one by one, with every model.
TEST(Bandas, BandsAreThePercentilesOfTheRealizationsRunOneByOne) {
    struct Caso {
        const char* que;
        Estudio estudio;
        Incertidumbre inc;
    };
    std::vector<Caso> casos;
    {
        Caso c {"Glover", estudio_corto(), {}};
        c.inc.transmisividad = Rango {300, 3000};
        c.inc.coeficiente = Rango {0.05, 0.2};
        c.inc.distancia = Rango {60, 160};
        c.inc.realizaciones = 45;
        casos.push_back(c);
        c.que = "Hunt";
        c.estudio.modelo = {Solucion::Hunt, 1, std::nullopt};
        c.inc.conductancia = Rango {0.1, 10};
        casos.push_back(c);
        c.que = "valley wall";
        c.estudio.modelo = {Solucion::Glover, 0, 400.0};
        c.inc.conductancia.reset();
        casos.push_back(c);
    }
    for (const Caso& c : casos) {
        const std::vector<PasoBandas> esperadas = bandas_de_referencia(c.estudio, c.inc);
        ResultadoBandas referencia;
        referencia.pasos = esperadas;
        for (unsigned hilos : {1u, 3u}) {
            for (std::size_t memoria : {std::size_t {1} << 30, std::size_t {3000}}) {
                ResultadoBandas b = detalle::calcular_bandas(c.estudio, c.inc, {}, hilos, memoria);
                b.sensibilidad.clear();
                mismos_bits(referencia, b,
                    std::string(c.que) + ", threads " + std::to_string(hilos) + ", memory "
                        + std::to_string(memoria));
            }
        }
    }
}

// The ways of working the bands out give the same bits: all values kept and banda() per step;
// brackets from the first realizations with the others sorted into them; steps worked out
// again from every value, when a bracket is given up for lack of room or when the percentile
// is a zero and the values hold zeros of both signs (its sign then depends on the order the
// selection leaves them in, which only banda() on every value in order reproduces); each with
// the batches' sums in every instruction set the processor has, on one thread and on two. The
// first way is checked against each realization run by simular() on its own.
TEST(Bandas, EveryWayOfWorkingThemOutGivesTheSameBits) {
    enum class Camino { Enteras, Horquillas, Repetidos };
    struct Caso {
        const char* que;
        Estudio estudio;
        Incertidumbre inc;
        std::size_t memoria;
        Camino camino;
    };
    std::vector<Caso> casos;
    {
        Caso c {"Glover", estudio_corto(), {}, std::size_t {1} << 20, Camino::Horquillas};
        c.inc.transmisividad = Rango {300, 3000};
        c.inc.coeficiente = Rango {0.05, 0.2};
        c.inc.distancia = Rango {60, 160};
        c.inc.realizaciones = 4000;
        casos.push_back(c);
        c.que = "Hunt";
        c.estudio.modelo = {Solucion::Hunt, 1, std::nullopt};
        c.inc.conductancia = Rango {0.1, 10};
        casos.push_back(c);
        c.que = "valley wall";
        c.estudio.modelo = {Solucion::Glover, 0, 400.0};
        c.inc.conductancia.reset();
        casos.push_back(c);
        c.que = "little room";
        c.estudio.modelo = {};
        c.memoria = 3000;
        c.camino = Camino::Repetidos;
        casos.push_back(c);
    }
    {
        // 60 steps over 25 periods whose ends fall off the steps: steps add up different
        // numbers of terms, side by side in the batches' sums.
        Caso c {"irregular", {{1000, 0.1}, 100, 300, 60, {}, {}}, {}, std::size_t {1} << 30,
            Camino::Enteras};
        for (int j = 1; j <= 25; ++j)
            c.estudio.programa.anadir({100.0 * (j % 5), 11.7 * j + 0.3});
        c.inc.transmisividad = Rango {300, 3000};
        c.inc.distancia = Rango {60, 160};
        c.inc.realizaciones = 203;
        casos.push_back(c);
    }
    {
        // Nothing pumped for 90 days: the depletion is 0 there, −0 where the legacy volume is
        // a tiny negative number (u > 170, d > 2400 m here), and the median of an odd number of
        // values is an order statistic.
        Caso c {"zeros of both signs", {{150, 0.2}, 2000, 365, 52, {}, {}}, {},
            std::size_t {1} << 20, Camino::Repetidos};
        c.estudio.programa.anadir({0, 90});
        c.estudio.programa.anadir({1000, 273});
        c.estudio.programa.anadir({0, 365});
        c.inc.distancia = Rango {1000, 3000};
        c.inc.realizaciones = 2001;
        casos.push_back(c);
        const ResultadoSimulacion cerca = simular(con_parametros(c.estudio, {150, 0.2, 1000, 0}));
        const ResultadoSimulacion lejos = simular(con_parametros(c.estudio, {150, 0.2, 3000, 0}));
        ASSERT_EQ(bits(cerca.pasos[0].acumulado), bits(0.0));
        ASSERT_EQ(bits(lejos.pasos[0].acumulado), bits(-0.0));
    }
    std::vector<detalle::Instrucciones> juegos;
    for (const auto j : {detalle::Instrucciones::Base, detalle::Instrucciones::Avx2,
             detalle::Instrucciones::Avx512})
        if (detalle::usar_instrucciones(j))
            juegos.push_back(j);
    for (const Caso& c : casos) {
        ResultadoBandas referencia
            = detalle::calcular_bandas(c.estudio, c.inc, {}, 1, std::size_t {1} << 30);
        if (c.inc.realizaciones <= 2001) {
            ResultadoBandas una_a_una;
            una_a_una.pasos = bandas_de_referencia(c.estudio, c.inc);
            una_a_una.sensibilidad = referencia.sensibilidad;
            mismos_bits(una_a_una, referencia, std::string(c.que) + ", one by one");
        }
        for (const detalle::Instrucciones j : juegos) {
            ASSERT_TRUE(detalle::usar_instrucciones(j));
            for (unsigned hilos : {1u, 2u}) {
                const std::string que = std::string(c.que) + ", instructions "
                    + std::to_string(static_cast<int>(j)) + ", threads " + std::to_string(hilos);
                detalle::Recorrido recorrido;
                const ResultadoBandas b
                    = detalle::calcular_bandas(c.estudio, c.inc, {}, hilos, c.memoria, &recorrido);
                mismos_bits(referencia, b, que);
                const auto n = static_cast<std::size_t>(c.inc.realizaciones);
                switch (c.camino) {
                case Camino::Enteras:
                    EXPECT_EQ(recorrido.enteras, n) << que;
                    break;
                case Camino::Horquillas:
                    EXPECT_LT(recorrido.enteras, n) << que;
                    EXPECT_EQ(recorrido.pasos_repetidos, 0u) << que;
                    break;
                case Camino::Repetidos:
                    EXPECT_LT(recorrido.enteras, n) << que;
                    EXPECT_GT(recorrido.pasos_repetidos, 0u) << que;
                    break;
                }
            }
        }
    }
    for (const auto j : {detalle::Instrucciones::Avx512, detalle::Instrucciones::Avx2})
        if (detalle::usar_instrucciones(j))
            break;
}

// A realization whose run overflows stops the study, as a plain run with its parameters stops:
// no bands and no sensitivity, and the realization named is the one that stopped at the
// earliest step, the first drawn among those, whatever the threads and the blocks of steps.
//
// The cases: S = 1e307, T = 1 m²/day, 200 days in 20 steps, a first period to day 59,9 and a
// second from then on, so that at step 6 (day 60) the second period has run 0,1 days. With d
// uncertain, sdf = d²·S/T is not finite for d > 4,24 (the run stops at step 1), and for
// d > 1,90 the legacy volume at 0,1 days has u = sdf/0,4 > 9e307, 2u overflows and the volume
// is not a number (the run stops at step 6); a smaller d runs to the end.
TEST(Bandas, AnOverflowingRealizationStopsTheStudy) {
    Estudio e {{1, 1e307}, 1, 200, 20, {}, {}};
    e.programa.anadir({1000, 59.9});
    e.programa.anadir({400, 150});
    ASSERT_EQ(simular(e).pasos.size(), 20u);
    struct Caso {
        const char* que;
        Rango distancia;
        int realizaciones;
        int paso; ///< at which the realization named stops
    };
    const Caso casos[] = {
        // Every realization stops at step 1: the first one is named.
        {"all at step 1", {5, 6}, 10, 1},
        // Some at step 6 only.
        {"some at step 6", {1, 3}, 40, 6},
        // Some at step 6 and others at step 1, the first of these after some of those.
        {"steps 6 and 1", {1, 5}, 40, 1},
    };
    for (const Caso& c : casos) {
        Incertidumbre inc;
        inc.distancia = c.distancia;
        inc.realizaciones = c.realizaciones;
        const std::vector<Realizacion> muestras = muestrear(e, inc);
        // The first (step, realization) at which a run by simular() stops.
        std::optional<Desbordamiento> esperado;
        std::size_t primera_en_6 = muestras.size();
        for (std::size_t r = 0; r < muestras.size(); ++r) {
            const ResultadoSimulacion x = simular(con_parametros(e, muestras[r]));
            if (x.fin == FinSimulacion::Completa)
                continue;
            if (x.paso_fallido() == 6)
                primera_en_6 = std::min(primera_en_6, r);
            if (!esperado || x.paso_fallido() < esperado->paso)
                esperado = Desbordamiento {r + 1, muestras[r], x.paso_fallido()};
        }
        ASSERT_TRUE(esperado) << c.que;
        EXPECT_EQ(esperado->paso, c.paso) << c.que;
        if (std::string(c.que) == "steps 6 and 1") {
            EXPECT_LT(primera_en_6 + 1, esperado->realizacion) << c.que;
        }
        for (unsigned hilos : {1u, 3u}) {
            for (std::size_t memoria : {std::size_t {1} << 30, std::size_t {3000}}) {
                const ResultadoBandas b = detalle::calcular_bandas(e, inc, {}, hilos, memoria);
                const std::string que = std::string(c.que) + ", threads " + std::to_string(hilos)
                    + ", memory " + std::to_string(memoria);
                ASSERT_TRUE(b.desbordamiento) << que;
                EXPECT_EQ(*b.desbordamiento, *esperado) << que;
                EXPECT_FALSE(b.cancelado) << que;
                EXPECT_TRUE(b.pasos.empty()) << que;
                EXPECT_TRUE(b.sensibilidad.empty()) << que;
            }
        }
    }
}

// The bands cover the steps the study's own run completed: when it stops at step 1 there are
// none, and no realization is run, nor named, even one whose kernel overflows.
TEST(Bandas, NoStepsWhenTheStudysRunStopsAtOnce) {
    Estudio e {{1, 1e307}, 10, 200, 20, {}, {}}; // d·S·d/T = 1e309
    e.programa.anadir({1000, 200});
    ASSERT_TRUE(simular(e).pasos.empty());
    Incertidumbre inc;
    inc.distancia = Rango {5, 20};
    inc.realizaciones = 30;
    for (std::size_t memoria : {std::size_t {1} << 30, std::size_t {100}}) {
        const ResultadoBandas b = detalle::calcular_bandas(e, inc, {}, 2, memoria);
        EXPECT_FALSE(b.desbordamiento) << memoria;
        EXPECT_TRUE(b.pasos.empty()) << memoria;
        ASSERT_EQ(b.sensibilidad.size(), 1u) << memoria;
        EXPECT_TRUE(std::isnan(b.sensibilidad[0].en_maximo)) << memoria;
    }
}

// A sensitivity run that stops before the study's last step gives NaN, while no realization,
// each inside the range, stops: d = 4,25 overflows d²·S/T (see above), d = 4,2 does not.
TEST(Bandas, SensitivityRunThatStopsGivesNaN) {
    Estudio e {{1, 1e307}, 1, 200, 20, {}, {}};
    e.programa.anadir({1000, 200});
    Incertidumbre inc;
    inc.distancia = Rango {1, 4.25};
    inc.realizaciones = 4;
    for (const Realizacion& r : muestrear(e, inc))
        ASSERT_LT(r.distancia, 4.2);
    const ResultadoBandas b = calcular_bandas(e, inc);
    EXPECT_FALSE(b.desbordamiento);
    ASSERT_EQ(b.pasos.size(), 20u);
    ASSERT_EQ(b.sensibilidad.size(), 1u);
    EXPECT_FALSE(std::isnan(b.sensibilidad[0].en_minimo));
    EXPECT_TRUE(std::isnan(b.sensibilidad[0].en_maximo));
}

TEST(Bandas, SameSeedSameBandsOnAnyNumberOfThreads) {
    Estudio e = estudio_corto();
    e.modelo = {Solucion::Hunt, 1, std::nullopt};
    Incertidumbre inc;
    inc.transmisividad = Rango {300, 3000};
    inc.coeficiente = Rango {0.05, 0.2};
    inc.distancia = Rango {60, 160};
    inc.conductancia = Rango {0.1, 10};
    inc.realizaciones = 203;
    inc.semilla = 12345;
    const ResultadoBandas uno = calcular_bandas(e, inc, {}, 1);
    for (unsigned hilos : {2u, 7u})
        mismos_bits(uno, calcular_bandas(e, inc, {}, hilos), "threads " + std::to_string(hilos));

    inc.semilla = 12346;
    const ResultadoBandas otra = calcular_bandas(e, inc, {}, 2);
    ASSERT_EQ(otra.pasos.size(), uno.pasos.size());
    int distintas = 0;
    for (std::size_t i = 0; i < uno.pasos.size(); ++i)
        distintas += otra.pasos[i].acumulado.p05 != uno.pasos[i].acumulado.p05;
    EXPECT_EQ(distintas, 20);
}

// Each uncertain parameter, in Parametro order, at its minimum and at its maximum with the others
// at the study's values: the final cumulative depletion of that deterministic run.
TEST(Bandas, SensitivityIsTheRunAtEachEndOfEachRange) {
    Estudio e = estudio_corto();
    e.modelo = {Solucion::Hunt, 1, std::nullopt};
    Incertidumbre inc;
    inc.transmisividad = Rango {300, 3000};
    inc.distancia = Rango {60, 160};
    inc.conductancia = Rango {0.1, 10};
    inc.realizaciones = 8;
    const ResultadoBandas b = calcular_bandas(e, inc);
    const auto final_con = [&](auto cambiar) {
        Estudio x = e;
        cambiar(x);
        return simular(x).pasos.back().acumulado;
    };
    ASSERT_EQ(b.sensibilidad.size(), 3u);
    EXPECT_EQ(b.sensibilidad[0].parametro, Parametro::Transmisividad);
    EXPECT_EQ(b.sensibilidad[0].en_minimo,
        final_con([](Estudio& x) { x.acuifero.transmisividad = 300; }));
    EXPECT_EQ(b.sensibilidad[0].en_maximo,
        final_con([](Estudio& x) { x.acuifero.transmisividad = 3000; }));
    EXPECT_EQ(b.sensibilidad[1].parametro, Parametro::Distancia);
    EXPECT_EQ(b.sensibilidad[1].en_minimo, final_con([](Estudio& x) { x.distancia = 60; }));
    EXPECT_EQ(b.sensibilidad[1].en_maximo, final_con([](Estudio& x) { x.distancia = 160; }));
    EXPECT_EQ(b.sensibilidad[2].parametro, Parametro::Conductancia);
    EXPECT_EQ(
        b.sensibilidad[2].en_minimo, final_con([](Estudio& x) { x.modelo.conductancia = 0.1; }));
    EXPECT_EQ(
        b.sensibilidad[2].en_maximo, final_con([](Estudio& x) { x.modelo.conductancia = 10; }));
    // Each parameter does move the result, so that the two ends cannot stand for each other.
    for (const Sensibilidad& x : b.sensibilidad)
        EXPECT_NE(x.en_minimo, x.en_maximo);
}

// Progress counts realizations: it never goes back, never passes the number drawn, which is
// always the total told, and ends there, whether the steps go in one block or in several.
TEST(Bandas, ProgressReachesTheTotal) {
    Incertidumbre inc;
    inc.transmisividad = Rango {300, 3000};
    inc.realizaciones = 77;
    for (std::size_t memoria : {std::size_t {1} << 30, std::size_t {3000}}) {
        int ultima = 0;
        bool atras = false;
        std::set<int> totales;
        Progreso progreso;
        progreso.avance = [&](int hechas, int de) {
            atras = atras || hechas < ultima || hechas > de;
            ultima = hechas;
            totales.insert(de);
        };
        detalle::calcular_bandas(estudio_corto(), inc, progreso, 2, memoria);
        EXPECT_FALSE(atras) << memoria;
        EXPECT_EQ(totales, std::set<int> {77}) << memoria;
        EXPECT_EQ(ultima, 77) << memoria;
    }
}

// Cancelled at the first progress report of a long study (10 000 realizations of 500 steps
// over 500 periods): the workers stop at their next group and the result says so.
TEST(Bandas, CancellationStopsTheWorkers) {
    Estudio e {{1000, 0.1}, 100, 1000, kMaxPasos, {}, {}};
    for (std::size_t i = 1; i <= kMaxPeriodos; ++i)
        e.programa.anadir({100.0, static_cast<double>(i) * 2.0});
    Incertidumbre inc;
    inc.transmisividad = Rango {300, 3000};
    inc.realizaciones = 10000;
    std::atomic<bool> cancelar {false};
    std::atomic<int> mayor {0};
    Progreso progreso;
    progreso.cancelar = &cancelar;
    progreso.avance = [&](int hechas, int) {
        cancelar = true;
        mayor = std::max(mayor.load(), hechas);
    };
    const ResultadoBandas b = calcular_bandas(e, inc, progreso, 2);
    EXPECT_TRUE(b.cancelado);
    EXPECT_TRUE(b.pasos.empty());
    EXPECT_TRUE(b.sensibilidad.empty());
    EXPECT_LT(mayor.load(), 100); // a group or two per worker, of 10 000

    // Cancelled before it starts: nothing is run.
    mayor = 0;
    EXPECT_TRUE(calcular_bandas(e, inc, progreso, 2).cancelado);
    EXPECT_EQ(mayor.load(), 0);
}
