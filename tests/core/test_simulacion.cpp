// The simulation run and its report. The worked example of the report (T 1000, S 0,1, d 100,
// 40 days, 4 steps, 1000 m³/day to day 10 and 500 m³/day to day 30) is compared byte for byte
// with tests/data/informe_ejemplo_basico.txt, whose rows are the documented ones; the rows are
// also written out here so that a change of the golden file alone cannot hide a fault.

#include "ayuda_pruebas.h"
#include "core/calculo/simulacion.h"
#include "core/casos/salidas.h"
#include "core/formatos/informe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

using namespace fluxen;
using fluxen::pruebas::CarpetaTemporal;
using fluxen::pruebas::leer_bytes;

namespace {

// The worked example's study: T 1000 m²/day, S 0,1, d 100 m, 40 days in 4 steps.
struct Caso {
    Estudio estudio {{1000, 0.1}, 100, 40, 4, {}, {}};

    Caso& periodo(double q, double fin) {
        estudio.programa.anadir({q, fin});
        return *this;
    }
    ResultadoSimulacion correr(std::string* informe = nullptr) {
        ResultadoSimulacion r = simular(estudio);
        std::ostringstream salida;
        escribir_informe(salida, estudio, r);
        if (informe)
            *informe = salida.str();
        return r;
    }
};

std::vector<std::string> lineas(const std::string& informe) {
    std::vector<std::string> r;
    std::size_t inicio = 0;
    for (std::size_t fin; (fin = informe.find("\r\n", inicio)) != std::string::npos;
         inicio = fin + 2)
        r.push_back(informe.substr(inicio, fin - inicio));
    EXPECT_EQ(inicio, informe.size()) << "text after the last CR LF";
    return r;
}

const std::string k17(17, ' ');
const std::string k10(10, ' ');

} // namespace

TEST(Simulacion, WorkedExampleReportByteForByte) {
    Caso c;
    c.periodo(1000, 10).periodo(500, 30);
    std::string informe;
    const ResultadoSimulacion r = c.correr(&informe);
    EXPECT_EQ(r.fin, FinSimulacion::Completa);
    EXPECT_EQ(informe, leer_bytes(std::string(FLUXEN_TEST_DATA) + "/informe_ejemplo_basico.txt"));

    const auto l = lineas(informe);
    ASSERT_EQ(l.size(), 27u);
    EXPECT_EQ(l[3],
        k17
            + "Transmisividad (m^2/d\xED"
              "a) :  1000,00000");
    EXPECT_EQ(l[4], k17 + "Coeficiente de Almacenamiento :  ,10000");
    EXPECT_EQ(l[5], k17 + "Distancia del Pozo al R\xEDo (m) : 100,00");
    EXPECT_EQ(l[6],
        k17
            + "Tiempo de Estudio (d\xED"
              "as) : 40,00");
    EXPECT_EQ(l[7], k17 + "N\xFAmero de Tiempos a considerar para el estudio : 4,00");
    EXPECT_EQ(l[11],
        "               BOMBEO (m^3/d\xED"
        "a)       INSTANTE FINAL DEL BOMBEO (d\xED"
        "as)  ");
    EXPECT_EQ(l[12], std::string(13, ' ') + std::string(59, '-'));
    EXPECT_EQ(l[15], k17 + "1000,0000" + k17 + "10,0000");
    EXPECT_EQ(l[16], k17 + "500,0000" + k17 + "30,0000");
    EXPECT_EQ(l[20],
        "             PERIODO         VOLUMEN BOMBEADO   VOLUMEN DETRAIDO  VOLUMEN DETRAIDO "
        "ACUM. ");
    EXPECT_EQ(l[21],
        "              (d\xED"
        "as)              (m^3)                (m^3)               (m^3)          ");
    EXPECT_EQ(l[22], std::string(12, ' ') + std::string(78, '-'));
    EXPECT_EQ(l[23],
        "        001,00-010,00" + k10 + "10000,0000" + k10 + "06902,0908" + k10 + "06902,0908");
    EXPECT_EQ(l[24],
        "        011,00-020,00" + k10 + "05000,0000" + k10 + "05079,5972" + k10 + "11981,6880");
    EXPECT_EQ(l[25],
        "        021,00-030,00" + k10 + "05000,0000" + k10 + "04604,4004" + k10 + "16586,0884");
    EXPECT_EQ(l[26],
        "        031,00-040,00" + k10 + "00000,0000" + k10 + "01160,2769" + k10 + "17746,3653");
    for (int vacia : {0, 1, 2, 8, 9, 10, 13, 14, 17, 18, 19})
        EXPECT_EQ(l[static_cast<std::size_t>(vacia)], "") << "line " << vacia + 1;
}

// The steps of the worked example; the depletion rates at each step's end are the kernel's
// worked values in docs/nucleo.md (823,0633 at day 10; 51,3037 + 411,5317 at day 20).
TEST(Simulacion, WorkedExampleSteps) {
    Caso c;
    c.periodo(1000, 10).periodo(500, 30);
    const ResultadoSimulacion r = c.correr();
    ASSERT_EQ(r.pasos.size(), 4u);
    EXPECT_EQ(r.pasos[0].inicio, 0);
    EXPECT_EQ(r.pasos[0].fin, 10);
    EXPECT_NEAR(r.pasos[0].detraido, 6902.0908, 5e-5);
    EXPECT_NEAR(r.pasos[1].acumulado, 11981.6880, 5e-5);
    EXPECT_NEAR(r.pasos[3].acumulado, 17746.3653, 5e-5);
    EXPECT_NEAR(r.pasos[3].relacion, 17746.3653 / 20000, 1e-8);
    EXPECT_EQ(r.pasos[3].fin, 40);
    EXPECT_NEAR(r.pasos[0].caudal_detraido, 823.0633, 5e-5);
    EXPECT_NEAR(r.pasos[1].caudal_detraido, 51.3037 + 411.5317, 1e-4);
}

// A period boundary inside a step: 100 m³/day to day 5, 300 m³/day to day 20, dt = 10.
TEST(Simulacion, PumpedVolumeAcrossPeriodBoundaries) {
    Caso c;
    c.estudio.tiempo_estudio = 20;
    c.estudio.num_tiempos = 2;
    c.periodo(100, 5).periodo(300, 20);
    const auto r = c.correr();
    ASSERT_EQ(r.pasos.size(), 2u);
    EXPECT_EQ(r.pasos[0].bombeado, 2000);
    EXPECT_EQ(r.pasos[1].bombeado, 3000);
}

// Several whole periods inside one step, two of them ending at the same instant (the second
// has zero length), and steps after the last period pump nothing while depletion goes on.
TEST(Simulacion, PumpedVolumeWalk) {
    Caso c;
    c.estudio.tiempo_estudio = 30;
    c.estudio.num_tiempos = 3;
    c.periodo(10, 2).periodo(20, 4).periodo(40, 4).periodo(30, 8).periodo(5, 15);
    const auto r = c.correr();
    ASSERT_EQ(r.pasos.size(), 3u);
    EXPECT_DOUBLE_EQ(r.pasos[0].bombeado, 10 * 2 + 20 * 2 + 0 + 30 * 4 + 5 * 2);
    EXPECT_DOUBLE_EQ(r.pasos[1].bombeado, 5 * 5);
    EXPECT_EQ(r.pasos[2].bombeado, 0);
    EXPECT_GT(r.pasos[2].acumulado, r.pasos[1].acumulado);
    EXPECT_GT(r.pasos[2].detraido, 0);
    EXPECT_GT(r.pasos[2].relacion, r.pasos[1].relacion);
}

TEST(Simulacion, SinglePeriodToTheEndPumpsEveryStep) {
    Caso c;
    c.estudio.num_tiempos = 8;
    c.periodo(250, 40);
    const auto r = c.correr();
    ASSERT_EQ(r.pasos.size(), 8u);
    for (std::size_t i = 0; i < r.pasos.size(); ++i) {
        EXPECT_EQ(r.pasos[i].bombeado, 250 * 5);
        if (i > 0) {
            EXPECT_GT(r.pasos[i].detraido, r.pasos[i - 1].detraido);
        }
    }
}

TEST(Simulacion, OneStepCoversTheWholeStudyTime) {
    Caso c;
    c.estudio.num_tiempos = 1;
    c.periodo(1000, 10).periodo(500, 30);
    std::string informe;
    const auto r = c.correr(&informe);
    ASSERT_EQ(r.pasos.size(), 1u);
    EXPECT_EQ(r.pasos[0].bombeado, 20000);
    EXPECT_NEAR(r.pasos[0].acumulado, 17746.3653, 5e-5);
    EXPECT_NE(informe.find("        001,00-040,00          20000,0000"), std::string::npos);
}

TEST(Simulacion, StepLabelsWithFractionalStepLength) {
    Caso c;
    c.estudio.tiempo_estudio = 30;
    c.estudio.num_tiempos = 4; // dt = 7,5
    c.periodo(100, 30);
    std::string informe;
    c.correr(&informe);
    const auto l = lineas(informe);
    ASSERT_EQ(l.size(), 26u);
    EXPECT_EQ(l[22].substr(0, 21), "        001,00-007,50");
    EXPECT_EQ(l[23].substr(0, 21), "        008,50-015,00");
}

// Pumping that starts later (a first period of rate 0) used to end the run at step 1 on a
// division by zero; the ratio is 0 until water has been pumped and the run goes to the end.
TEST(Simulacion, FirstPeriodOfRateZeroRunsToTheEnd) {
    Caso c;
    c.periodo(0, 10).periodo(1000, 40);
    std::string informe;
    const auto r = c.correr(&informe);
    EXPECT_EQ(r.fin, FinSimulacion::Completa);
    ASSERT_EQ(r.pasos.size(), 4u);
    EXPECT_EQ(r.pasos[0].bombeado, 0);
    EXPECT_EQ(r.pasos[0].acumulado, 0);
    EXPECT_EQ(r.pasos[0].relacion, 0);
    EXPECT_GT(r.pasos[3].relacion, 0);
    EXPECT_LT(r.pasos[3].relacion, 1);
    EXPECT_EQ(lineas(informe).size(), 27u);
}

TEST(Simulacion, OverflowEndsTheRunAtThatStep) {
    Caso c;
    c.estudio.distancia = 1e300;
    c.estudio.acuifero.coeficiente = 1e300;
    c.periodo(1000, 40);
    std::string informe;
    const auto r = c.correr(&informe);
    EXPECT_EQ(r.fin, FinSimulacion::ErrorAritmetico);
    EXPECT_TRUE(r.pasos.empty());
    EXPECT_EQ(lineas(informe).size(), 22u); // header, schedule and heading only
}

// A pumped volume that overflows only when it is added up: step 1 is whole, step 2 has no
// ratio (it would be 1.6e308 / inf) and is not kept.
TEST(Simulacion, StepWithoutARatioIsNotKept) {
    Caso c;
    c.estudio.num_tiempos = 4;
    c.periodo(1e307, 40);
    const auto r = simular(c.estudio);
    EXPECT_EQ(r.fin, FinSimulacion::ErrorAritmetico);
    ASSERT_EQ(r.pasos.size(), 1u);
    EXPECT_EQ(r.paso_fallido(), 2);
    EXPECT_GT(r.pasos[0].relacion, 0);
    EXPECT_EQ(texto_csv(r).find("inf"), std::string::npos);
}

// Every value below 10⁻¹³: d 10000 m keeps the river out of reach for 40 days. Step 1's
// volume rounds to −4,76·10⁻¹⁰⁴ m³; a depleted volume is never negative, so the CSV shows 0
// for it, for the volume since instant 0 and for their ratio, while the report prints its
// rows as computed (zeros at four decimals).
TEST(Simulacion, TinyDepletionIsNeverNegative) {
    Caso c;
    c.estudio.distancia = 10000;
    c.periodo(1000, 10).periodo(500, 30);
    std::string informe;
    const auto r = c.correr(&informe);
    ASSERT_EQ(r.pasos.size(), 4u);
    for (const Paso& p : r.pasos)
        EXPECT_LT(std::abs(p.acumulado), 1e-13);
    const std::string csv = texto_csv(r);
    EXPECT_NE(csv.find("\r\n1,0,10,10000,0,0,0,0\r\n"), std::string::npos) << csv;
    EXPECT_EQ(csv.find(",-"), std::string::npos) << csv;
    const auto l = lineas(informe);
    EXPECT_NE(std::find(l.begin(), l.end(),
                  "        001,00-010,00          10000,0000          00000,0000          "
                  "00000,0000"),
        l.end());
}

// Where rounding leaves a volume below 0 it is 0; −0 is 0 too, and what is not a number stays.
TEST(Simulacion, SinNegativo) {
    EXPECT_EQ(sin_negativo(-4.762166634593222e-104), 0);
    EXPECT_FALSE(std::signbit(sin_negativo(-0.0)));
    EXPECT_EQ(sin_negativo(0), 0);
    EXPECT_EQ(sin_negativo(6902.090804515908), 6902.090804515908);
    EXPECT_TRUE(std::isnan(sin_negativo(std::nan(""))));

    // The bands' CSV: the volume and ratio percentiles, not the rate's.
    ResultadoBandas b;
    b.pasos = {{10, {-1e-104, 2, 3}, {-1e-108, 0.25, 0.5}, {-1e-100, 12, 13}}};
    const std::string csv = texto_csv_bandas(b);
    EXPECT_EQ(csv.substr(csv.find("\r\n") + 2), "1,10,0,2,3,0,0.25,0.5,-1e-100,12,13\r\n");
}
