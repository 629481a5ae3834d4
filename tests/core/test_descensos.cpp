// The drawdown kernel (core/calculo/descensos.h) against a 40-digit computation of the
// published forms (tests/data/referencia_descensos.csv, written by
// scripts/referencia_descensos.py), Theis's printed table, its limits, and the superposition of
// a schedule.

#include "core/calculo/descensos.h"
#include "core/casos/salidas.h"
#include "core/formatos/informe.h"
#include "core/formulario/comprobar.h"
#include "referencia.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

using namespace fluxen;

namespace {

struct Caso {
    std::string modelo;
    double T = 0, S = 0, d = 0, parametro = 0, x = 0, y = 0, t = 0, descenso = 0;
};

std::vector<Caso> referencia() {
    std::vector<Caso> casos;
    for (const auto& [modelo, v] : pruebas::leer_referencia<8>(
             "referencia_descensos.csv", "modelo,T,S,d,parametro,x,y,t,descenso"))
        casos.push_back({modelo, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
    return casos;
}

AcuiferoDescenso acuifero(double T, double S, double d) {
    AcuiferoDescenso a;
    a.transmisividad = T;
    a.coeficiente = S;
    a.distancia = d;
    return a;
}

AcuiferoDescenso de_caso(const Caso& c) {
    AcuiferoDescenso a = acuifero(c.T, c.S, c.d);
    if (c.modelo == "hunt")
        a.conductancia = c.parametro;
    else if (c.modelo == "muro")
        a.muro = c.parametro;
    return a;
}

::testing::AssertionResult relativo(double obtenido, double esperado, double tolerancia) {
    if (std::fabs(obtenido - esperado) <= tolerancia * std::fabs(esperado))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << obtenido << " vs " << esperado << " (relative "
                                         << (obtenido - esperado) / esperado << ")";
}

} // namespace

TEST(Descensos, AgreeWithTheMultiplePrecisionReferenceTo1e9) {
    const std::vector<Caso> casos = referencia();
    ASSERT_FALSE(casos.empty());
    bool hay[3] = {};
    double peor = 0;
    for (const Caso& c : casos) {
        hay[c.modelo == "glover" ? 0 : c.modelo == "hunt" ? 1 : 2] = true;
        const double s = NucleoDescenso(de_caso(c), c.x, c.y).en(c.t);
        if (c.descenso == 0) {
            EXPECT_EQ(s, 0) << c.modelo << " x " << c.x;
            continue;
        }
        EXPECT_TRUE(relativo(s, c.descenso, 1e-9))
            << c.modelo << " T " << c.T << " S " << c.S << " d " << c.d << " p " << c.parametro
            << " x " << c.x << " y " << c.y << " t " << c.t;
        peor = std::max(peor, std::fabs(s / c.descenso - 1));
    }
    EXPECT_TRUE(hay[0] && hay[1] && hay[2]);
    std::cout << "worst relative error: " << peor << '\n';
}

// Theis's W(u) as printed (Wenzel 1942, reprinted in Todd, Groundwater Hydrology, table 4.1), to
// its printed digits: Hunt's drawdown with a streambed that lets nothing through (λ → 0) is
// Theis's, W(u)/(4πT) with u = r²S/(4Tt), on either side of the river.
TEST(Descensos, WithoutStreambedLeakageHuntIsTheisAsTabulated) {
    struct Fila {
        double u;
        double w;
        double media_cifra;
    };
    const Fila tabla[] = {{1e-4, 8.6332, 5e-5}, {1e-2, 4.0379, 5e-5}, {0.1, 1.8229, 5e-5},
        {1, 0.2194, 5e-5}, {5, 0.001148, 5e-7}};
    const double T = 500, S = 0.002, d = 200;
    AcuiferoDescenso a = acuifero(T, S, d);
    a.conductancia = 1e-15;
    for (const Fila& f : tabla) {
        for (const double x : {230.0, -60.0}) {
            const double r2 = (x - d) * (x - d) + 40.0 * 40.0;
            const double t = r2 * S / (4 * T * f.u);
            const double s = NucleoDescenso(a, x, 40).en(t);
            EXPECT_NEAR(s * 4 * std::numbers::pi * T, f.w, f.media_cifra) << f.u << " x " << x;
        }
    }
}

// λ → ∞ is Glover's image solution: the same on the well's side, nothing across the river.
TEST(Descensos, WithAStreambedThatDoesNotResistHuntIsTheImageSolution) {
    const AcuiferoDescenso glover = acuifero(800, 0.05, 150);
    AcuiferoDescenso hunt = glover;
    hunt.conductancia = 1e13;
    for (const double t : {0.5, 10.0, 365.0, 1e4})
        for (const double y : {0.0, 75.0, -400.0}) {
            for (const double x : {20.0, 149.0, 300.0}) {
                const double s = NucleoDescenso(glover, x, y).en(t);
                EXPECT_GT(s, 0);
                EXPECT_TRUE(relativo(NucleoDescenso(hunt, x, y).en(t), s, 1e-9))
                    << "t " << t << " x " << x << " y " << y;
            }
            const double lejos = NucleoDescenso(glover, 20, y).en(t);
            EXPECT_LT(NucleoDescenso(hunt, -20, y).en(t), 1e-9 * lejos);
        }
}

// Glover's river holds its head: no drawdown on it or across it, whatever the time; a wall
// changes nothing there either.
TEST(Descensos, GloverAndTheWallGiveNothingOnOrAcrossTheRiver) {
    AcuiferoDescenso muro = acuifero(1000, 0.1, 100);
    const AcuiferoDescenso glover = muro;
    muro.muro = 250;
    for (const AcuiferoDescenso& a : {glover, muro})
        for (const double x : {0.0, -1.0, -100.0, -1e4})
            for (const double t : {1.0, 100.0, 1e5}) {
                EXPECT_EQ(NucleoDescenso(a, x, 0).en(t), 0);
                EXPECT_EQ(NucleoDescenso(a, x, 50).en(t), 0);
            }
    EXPECT_EQ(NucleoDescenso(glover, 50, 10).en(0), 0);
    EXPECT_EQ(NucleoDescenso(glover, 50, 10).en(-3), 0);
}

// A wall far beyond where the drawdown reaches is no wall; and the wall's two forms, the images
// and the eigenfunctions, meet where the kernel switches from one to the other.
TEST(Descensos, TheWallTendsToGloverAndItsTwoFormsMeet) {
    const AcuiferoDescenso glover = acuifero(1000, 0.1, 100);
    AcuiferoDescenso lejano = glover;
    lejano.muro = 1e7;
    for (const double t : {1.0, 30.0, 1000.0})
        for (const double x : {30.0, 180.0})
            EXPECT_TRUE(relativo(
                NucleoDescenso(lejano, x, 60).en(t), NucleoDescenso(glover, x, 60).en(t), 1e-12));
    AcuiferoDescenso muro = glover;
    muro.muro = 400;
    const double cambio = NucleoDescenso::kTauAutofunciones * 400 * 400 / (1000 / 0.1);
    for (const double x : {5.0, 99.0, 250.0, 400.0})
        for (const double y : {0.0, 30.0, 500.0}) {
            const NucleoDescenso n(muro, x, y);
            EXPECT_TRUE(relativo(n.en(cambio * (1 - 1e-12)), n.en(cambio * (1 + 1e-12)), 1e-10))
                << x << ' ' << y;
        }
    // A wall behind the well raises the drawdown (no water comes from behind), more with time.
    const double sin_muro = NucleoDescenso(glover, 150, 0).en(1000);
    const double con_muro = NucleoDescenso(muro, 150, 0).en(1000);
    EXPECT_GT(con_muro, 1.01 * sin_muro);
}

// The schedule is superposed as for the depletion: one period of rate Q from 0 to tₑ gives
// Q·K(t) while it pumps and Q·(K(t) − K(t − tₑ)) after; two periods add up.
TEST(Descensos, TheScheduleIsSuperposedInTime) {
    Estudio e;
    e.acuifero = {1000, 0.1};
    e.distancia = 100;
    e.tiempo_estudio = 100;
    e.num_tiempos = 10;
    e.programa.anadir({500, 35});
    e.programa.anadir({200, 60});
    e.modelo.solucion = Solucion::Hunt;
    e.modelo.conductancia = 2;
    const AcuiferoDescenso a = acuifero_descenso(e);
    ASSERT_TRUE(a.conductancia);
    EXPECT_EQ(*a.conductancia, 2);
    EXPECT_FALSE(a.muro);
    const ResultadoDescensos r = calcular_descensos(e, a, {{50, 0}, {-30, 80}});
    ASSERT_EQ(r.valores.size(), 2u);
    ASSERT_EQ(r.fines.size(), 10u);
    const PuntoDescenso puntos[] = {{50, 0}, {-30, 80}};
    for (std::size_t p = 0; p < 2; ++p) {
        const NucleoDescenso k(a, puntos[p].x, puntos[p].y);
        for (std::size_t i = 0; i < 10; ++i) {
            const double t = 10.0 * static_cast<double>(i + 1);
            EXPECT_DOUBLE_EQ(r.fines[i], t);
            const double esperado
                = 500 * (k.en(t) - k.en(t - 35)) + 200 * (k.en(t - 35) - k.en(t - 60));
            EXPECT_TRUE(relativo(r.valores[p][i], esperado, 1e-14)) << p << ' ' << i;
        }
        // Recovery: after the pumping stops the drawdown falls.
        EXPECT_LT(r.valores[p][9], r.valores[p][5]);
    }
}

// Which model the drawdown takes from the study: Hantush's leakance length L is Hunt's
// streambed with λ = 2T/L (here 2·1000/400 = 5 m/day), the same drawdown bit for bit; Hunt
// (2003) and Ward and Lough have none, and a study of theirs with points is refused, while one
// with the section but no points is not.
TEST(Descensos, EachModelsStreambedOrItsRefusal) {
    Estudio e;
    e.acuifero = {1000, 0.1};
    e.distancia = 100;
    e.tiempo_estudio = 100;
    e.num_tiempos = 10;
    e.programa.anadir({500, 35});
    e.modelo.solucion = Solucion::Hantush;
    e.modelo.filtracion = 400;
    const AcuiferoDescenso hantush = acuifero_descenso(e);
    ASSERT_TRUE(hantush.conductancia);
    EXPECT_EQ(*hantush.conductancia, 5);
    EXPECT_FALSE(hantush.muro);
    Estudio hunt = e;
    hunt.modelo = {};
    hunt.modelo.solucion = Solucion::Hunt;
    hunt.modelo.conductancia = 5;
    const std::vector<PuntoDescenso> puntos {{50, 0}, {-30, 80}};
    const ResultadoDescensos de_hantush = calcular_descensos(e, hantush, puntos);
    const ResultadoDescensos de_hunt = calcular_descensos(hunt, acuifero_descenso(hunt), puntos);
    ASSERT_EQ(de_hantush.valores.size(), 2u);
    EXPECT_GT(de_hantush.valores[0][0], 0);
    EXPECT_EQ(de_hantush.valores, de_hunt.valores);

    for (const Solucion s : {Solucion::Hunt2003, Solucion::WardLough}) {
        e.modelo.solucion = s;
        const PuntosComprobados con_puntos = comprobar_puntos({true, "1", {"50;0"}}, e);
        EXPECT_FALSE(con_puntos.puntos);
        EXPECT_EQ(con_puntos.mensaje,
            "Los descensos en puntos de observación no se calculan con las soluciones de Hunt "
            "(2003) ni de Ward y Lough (2011): quite la sección [Descensos] o elija otra "
            "solución");
        const PuntosComprobados sin_puntos = comprobar_puntos({true, "0", {}}, e);
        ASSERT_TRUE(sin_puntos.puntos);
        EXPECT_TRUE(sin_puntos.puntos->empty());
    }
}

// The CSV and the report's table, byte for byte, for two points of two steps: the CSV's
// numbers in the shortest form that reads back, the report's with six decimals (µm) and the
// coordinates with two, the periods as the results table writes them.
TEST(Descensos, TheCsvAndTheReportTable) {
    ResultadoDescensos d;
    d.puntos = {{50, 0}, {-20.5, 1e3}};
    d.fines = {10, 20};
    d.valores = {{0.125, 1.5e-7}, {0, 123.4567894}};
    EXPECT_EQ(texto_csv_descensos(d),
        "point,x,y,step,t_end,drawdown\r\n"
        "1,50,0,1,10,0.125\r\n"
        "1,50,0,2,20,1.5e-07\r\n"
        "2,-20.5,1000,1,10,0\r\n"
        "2,-20.5,1000,2,20,123.4567894\r\n");
    ResultadoSimulacion r;
    r.pasos = {Paso {0, 10}, Paso {10, 20}};
    std::ostringstream s;
    escribir_informe_descensos(s, r, d);
    const std::string tabla
        = "\r\n\r\n\r\n"
          "               DESCENSOS EN LOS PUNTOS DE OBSERVACI\xD3N\r\n"
          "             -----------------------------------------------------------\r\n"
          "\r\n\r\n"
          "                 Punto 1 :  x = 50,00 m   y = 0,00 m\r\n"
          "\r\n"
          "             PERIODO            DESCENSO (m)\r\n"
          "              (d\xED"
          "as)\r\n"
          "            ---------------------------------\r\n"
          "        001,00-010,00          0,125000\r\n"
          "        011,00-020,00          0,000000\r\n"
          "\r\n\r\n"
          "                 Punto 2 :  x = -20,50 m   y = 1000,00 m\r\n"
          "\r\n"
          "             PERIODO            DESCENSO (m)\r\n"
          "              (d\xED"
          "as)\r\n"
          "            ---------------------------------\r\n"
          "        001,00-010,00          0,000000\r\n"
          "        011,00-020,00          123,456789\r\n";
    EXPECT_EQ(s.str(), tabla);
}
