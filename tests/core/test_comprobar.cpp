// The form's checks (src/core/formulario/comprobar.h), with every message word for word: the
// add-period rule and the calculate command's checks over the typed study, in their order, and
// what the calculate checks write back into the boxes even when they refuse. The model's and
// the ranges' checks have their tables in test_eleccion_modelo.cpp and test_rangos.cpp; the
// controller, the command line and the window only show that they reach these checks.

#include "core/formulario/comprobar.h"

#include <gtest/gtest.h>

#include <string>

using namespace fluxen;

TEST(ComprobarPeriodo, FirstFailingCheckOrThePeriod) {
    const struct {
        const char* tiempo_estudio; // as typed: a decimal point is read as the comma
        const char* caudal; // with decimal commas, as the controller passes them
        const char* instante;
        std::size_t num_periodos; // in the schedule already
        const char* mensaje; // nullptr: accepted
        Periodo periodo; // when accepted
    } casos[] = {
        {"", "abc", "", 0, "No se ha definido el tiempo de estudio", {}},
        {"0", "1", "1", 0, "El Valor de Tiempo de Estudio es un valor no válido", {}},
        {"-5", "1", "1", 0, "El Valor de Tiempo de Estudio es un valor no válido", {}},
        {"abc", "1", "1", 0, "El Valor de Tiempo de Estudio es un valor no válido", {}},
        {"50", "", "10", 0, "Valores no válidos", {}},
        {"50", "10", "", 0, "Valores no válidos", {}},
        {"50", "x", "10", 0, "Valores no válidos", {}},
        {"50", "-1", "10", 0, "Valores no válidos", {}},
        {"50", "10", "0", 0, "Valores no válidos", {}},
        {"50", "10", "-3", 0, "Valores no válidos", {}},
        {"50", "2,5", "-1", 0, "Valores no válidos", {}},
        {"50", "10", "50,01", 0, "Valor fuera del Tiempo de estudio", {}},
        {"50", "5", "50,5", 0, "Valor fuera del Tiempo de estudio", {}},
        {"50", "1", "1", 500, "No se pueden añadir más de 500 bombeos", {}},
        // A bad period is told before a full schedule.
        {"50", "-1", "1", 500, "Valores no válidos", {}},
        {"50", "1", "1", 499, nullptr, {1, 1}},
        {"50", "0", "50", 0, nullptr, {0, 50}}, // rate 0, ending at the study time
        {"50", "0,5", "45,25", 0, nullptr, {0.5, 45.25}},
        {"50", "1,5e2", "10", 0, nullptr, {150, 10}},
        {"40.5", "10", "40,5", 0, nullptr, {10, 40.5}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.tiempo_estudio) + "|" + k.caudal + "|" + k.instante + "|"
            + std::to_string(k.num_periodos));
        const PeriodoComprobado c
            = comprobar_periodo(k.tiempo_estudio, k.caudal, k.instante, k.num_periodos);
        if (k.mensaje) {
            EXPECT_FALSE(c.periodo);
            EXPECT_STREQ(c.mensaje, k.mensaje);
        } else {
            ASSERT_TRUE(c.periodo) << c.mensaje;
            EXPECT_EQ(c.periodo->caudal, k.periodo.caudal);
            EXPECT_EQ(c.periodo->fin, k.periodo.fin);
        }
    }
}

namespace {

// The five numeric boxes in the window's order: transmissivity, storage coefficient, distance,
// study time, number of steps.
struct Cajas {
    const char* transmisividad;
    const char* coeficiente;
    const char* distancia;
    const char* tiempo_estudio;
    const char* num_tiempos;
};

std::string unidas(const TextosEstudio& t) {
    return t.transmisividad + "|" + t.coeficiente + "|" + t.distancia + "|" + t.tiempo_estudio + "|"
        + t.num_tiempos;
}

std::string unidas(const Cajas& c) {
    return std::string(c.transmisividad) + "|" + c.coeficiente + "|" + c.distancia + "|"
        + c.tiempo_estudio + "|" + c.num_tiempos;
}

} // namespace

TEST(ComprobarEstudio, FirstFailingCheckAndTheBoxesWrittenBack) {
    const struct {
        Cajas tecleadas;
        bool con_programa; // one period, 1000 m³/day to day 10
        const char* fichero_informe;
        const char* mensaje; // nullptr: accepted
        Cajas despues; // the boxes as the check leaves them
    } casos[] = {
        // Decimal points become commas before the first check.
        {{"1000", "0.1", "", "40", "4"}, true, "x.txt",
            "Rellene los valores necesarios para la simulación", {"1000", "0,1", "", "40", "4"}},
        // Two faults: only the first one's message.
        {{"x", "0.1", "", "40", "4"}, true, "x.txt",
            "Rellene los valores necesarios para la simulación", {"x", "0,1", "", "40", "4"}},
        {{"1000", "0,1", "100", "40", ""}, true, "x.txt",
            "Rellene los valores necesarios para la simulación", {"1000", "0,1", "100", "40", ""}},
        {{"1e", "0,1", "100", "40", "4"}, true, "x.txt",
            " El Valor de Transmisividad no es numérico", {"1e", "0,1", "100", "40", "4"}},
        {{"1000", "a", "100", "40", "4"}, true, "x.txt",
            " El Valor del Coeficiente de Almacenamiento no es numérico",
            {"1000", "a", "100", "40", "4"}},
        {{"1000", "0,1", "1.000.0", "40", "4"}, true, "x.txt",
            " La Distancia del Pozo al Río no es un valor numérico",
            {"1000", "0,1", "1,000,0", "40", "4"}},
        {{"1000", "0,1", "100", "x", "4"}, true, "x.txt",
            " El Tiempo de Estudio no es un valor numérico", {"1000", "0,1", "100", "x", "4"}},
        {{"1000", "0,1", "100", "40", "cuatro"}, true, "x.txt",
            " El número de tiempos a considerar no es un valor numérico",
            {"1000", "0,1", "100", "40", "cuatro"}},
        // Every box numeric is checked before any is checked positive.
        {{"0", "0,1", "100", "40", "abc"}, true, "x.txt",
            " El número de tiempos a considerar no es un valor numérico",
            {"0", "0,1", "100", "40", "abc"}},
        {{"0", "0,1", "100", "40", "4"}, true, "x.txt", " El Valor de Transmisividad no es válido",
            {"0", "0,1", "100", "40", "4"}},
        {{"1000", "0", "100", "40", "4"}, true, "x.txt",
            " El Valor del Coeficiente de Almacenamiento no es válido",
            {"1000", "0", "100", "40", "4"}},
        {{"1000", "0.1", "-100", "40", "4"}, true, "x.txt",
            " La Distancia del Pozo al Rio no es un valor válido",
            {"1000", "0,1", "-100", "40", "4"}},
        {{"1000", "0,1", "100", "-1", "4"}, true, "x.txt",
            " El Tiempo de Estudio no es un valor válido", {"1000", "0,1", "100", "-1", "4"}},
        // The number of steps is rounded (halves to even) and written back, then checked.
        {{"1000", "0.1", "100", "40", "0.4"}, true, "x.txt",
            " El número de tiempos a considerar no es un valor válido",
            {"1000", "0,1", "100", "40", "0"}},
        {{"1000", "0,1", "100", "40", "-3"}, true, "x.txt",
            " El número de tiempos a considerar no es un valor válido",
            {"1000", "0,1", "100", "40", "-3"}},
        {{"1000", "0,1", "100", "40", "501"}, true, "x.txt",
            " El número de tiempos a considerar no es un valor válido",
            {"1000", "0,1", "100", "40", "501"}},
        // Beyond 16 bits the box keeps its text.
        {{"1000", "0,1", "100", "40", "40000"}, true, "x.txt",
            " El número de tiempos a considerar no es un valor válido",
            {"1000", "0,1", "100", "40", "40000"}},
        // A schedule is asked for before a file name.
        {{"1000", "0.1", "100", "40", "7.5"}, false, "", " No se han definido Bombeos ",
            {"1000", "0,1", "100", "40", "8"}},
        {{"1000", "0.1", "100", "40", "4"}, true, "",
            " No se ha especificado un fichero de salida ", {"1000", "0,1", "100", "40", "4"}},
        {{"1000", "0.1", "100", "40.5", "4.5"}, true, "x.txt", nullptr,
            {"1000", "0,1", "100", "40,5", "4"}},
    };
    Programa uno;
    uno.anadir({1000, 10});
    for (const auto& k : casos) {
        SCOPED_TRACE(unidas(k.tecleadas));
        const Cajas& c = k.tecleadas;
        TextosEstudio t {c.transmisividad, c.coeficiente, c.distancia, c.tiempo_estudio,
            c.num_tiempos, k.fichero_informe, {}, {}, {}};
        const EstudioComprobado comprobado
            = comprobar_estudio(t, k.con_programa ? uno : Programa {});
        if (k.mensaje) {
            EXPECT_FALSE(comprobado.estudio);
            EXPECT_EQ(comprobado.mensaje, k.mensaje);
        } else {
            ASSERT_TRUE(comprobado.estudio) << comprobado.mensaje;
        }
        EXPECT_EQ(unidas(t), unidas(k.despues));
        EXPECT_EQ(t.fichero_informe, k.fichero_informe);
    }
}

// What an accepted study carries: the values read from the boxes, the schedule, the default
// model and no ranges.
TEST(ComprobarEstudio, AcceptedStudyHoldsTheValues) {
    Programa p;
    p.anadir({1000, 10});
    p.anadir({500, 30});
    TextosEstudio t {"1000", "0.1", "100", "40.5", "4.5", "x.txt", {}, {}, {}};
    const EstudioComprobado c = comprobar_estudio(t, p);
    ASSERT_TRUE(c.estudio) << c.mensaje;
    const Estudio& e = *c.estudio;
    EXPECT_EQ(e.acuifero.transmisividad, 1000);
    EXPECT_EQ(e.acuifero.coeficiente, 0.1);
    EXPECT_EQ(e.distancia, 100);
    EXPECT_EQ(e.tiempo_estudio, 40.5);
    EXPECT_EQ(e.num_tiempos, 4);
    EXPECT_EQ(e.programa.size(), 2u);
    EXPECT_EQ(e.programa.periodos().back().fin, 30);
    EXPECT_EQ(e.modelo, Modelo {});
    EXPECT_FALSE(c.incertidumbre.hay_rangos());
}
