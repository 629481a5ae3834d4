// The basin's two CSV files: the wells (pozo;x;y) and their schedules (pozo;caudal;instante).
// The dialect rules they share with the schedule import (separator, header, BOM, quotes) are
// checked in test_importar_bombeos.cpp; here, what is proper to each file: its columns, the
// names, duplicate and unknown wells, and each well's schedule kept apart from the others.

#include "core/casos/csv_cuenca.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fluxen;

namespace {

TEST(PozosCsv, ReadsBothDialectsWithNamesAsWritten) {
    const PozosCsv a
        = leer_pozos_csv("pozo;x;y\nP-1;431250,5;4478120\n\"Pozo 2; norte\";0;-3,25\n");
    ASSERT_EQ(a.mensaje, "");
    ASSERT_EQ(a.pozos.size(), 2u);
    EXPECT_EQ(a.pozos[0].nombre, "P-1");
    EXPECT_EQ(a.pozos[0].x, 431250.5);
    EXPECT_EQ(a.pozos[0].y, 4478120.0);
    EXPECT_EQ(a.pozos[1].nombre, "Pozo 2; norte");
    EXPECT_EQ(a.pozos[1].y, -3.25);

    const PozosCsv b = leer_pozos_csv("7,1.5e3,2\r\n8,-4,0.125\r\n");
    ASSERT_EQ(b.mensaje, "");
    ASSERT_EQ(b.pozos.size(), 2u);
    EXPECT_EQ(b.pozos[0].nombre, "7"); // a numeric first line is data, not a header
    EXPECT_EQ(b.pozos[0].x, 1500.0);
    EXPECT_EQ(b.pozos[1].y, 0.125);
}

struct Rechazo {
    const char* csv;
    const char* mensaje;
};

TEST(PozosCsv, EachFaultNamesItsLine) {
    const std::vector<Rechazo> casos = {
        {"a;1\n", "Línea 1: se esperan 3 columnas (pozo, x e y) y hay 2"},
        {"pozo;x;y\n;1;2\n", "Línea 2: falta el nombre del pozo (1.ª columna)"},
        {"a;uno;2\n", "Línea 1: la x (2.ª columna) no es un número"},
        {"a;1;\n", "Línea 1: falta la y (3.ª columna)"},
        {"a;1.5;2\n",
            "Línea 1: la x (2.ª columna) lleva un punto: con «;» como separador la "
            "coma es la decimal y no se admiten separadores de miles"},
        {"a;1;2\nb;3;4\n\na;5;6\n", "Línea 4: el pozo «a» ya está en la línea 1"},
        {"pozo;x;y\n", "El fichero no tiene ningún pozo"},
    };
    for (const Rechazo& c : casos) {
        const PozosCsv r = leer_pozos_csv(c.csv);
        EXPECT_EQ(r.mensaje, c.mensaje) << c.csv;
        EXPECT_TRUE(r.pozos.empty()) << c.csv;
    }
}

TEST(BombeosCuenca, EachWellGetsItsOwnScheduleInFileOrderOfWells) {
    const BombeosCuenca r
        = leer_bombeos_cuenca("pozo;caudal;instante_final\nB;100;30\nA;50,5;10\nB;0;60\nA;20;365\n",
            "365", {"A", "B", "C"});
    ASSERT_EQ(r.mensaje, "");
    ASSERT_EQ(r.bombeos.size(), 3u);
    EXPECT_EQ(r.bombeos[0].pozo, "A");
    EXPECT_EQ(r.bombeos[0].programa.periodos(), (std::vector<Periodo> {{50.5, 10}, {20, 365}}));
    EXPECT_EQ(r.bombeos[1].programa.periodos(), (std::vector<Periodo> {{100, 30}, {0, 60}}));
    EXPECT_TRUE(r.bombeos[2].programa.empty()); // a well without rows pumps nothing
}

TEST(BombeosCuenca, EachFaultNamesItsLine) {
    const std::vector<std::string> pozos = {"A", "B"};
    const std::vector<Rechazo> casos = {
        {"A;1\n", "Línea 1: se esperan 3 columnas (pozo, bombeo e instante final) y hay 2"},
        {"A;1;2\nZ;1;2\n", "Línea 2: el pozo «Z» no está entre los pozos de la cuenca"},
        {"A;x;2\n", "Línea 1: el bombeo (2.ª columna) no es un número"},
        {"A,1,\n", "Línea 1: falta el instante final (3.ª columna)"},
        // The ends rise within a well, whatever the other wells do in between.
        {"A;1;20\nB;1;5\nA;1;10\n",
            "Línea 3: el instante final es anterior al de la fila de "
            "antes: las filas van en orden de instante final"},
        {"A;1;400\n", "Línea 1: Valor fuera del Tiempo de estudio"},
        // A negative rate is said so, in the words of the schedule import.
        {"A;-1;10\n", "Línea 1: el bombeo (2.ª columna) es negativo: un bombeo es 0 o mayor"},
        {"A;1;0\n", "Línea 1: Valores no válidos"},
        {"pozo;caudal;instante\n", "El fichero no tiene ningún bombeo"},
    };
    for (const Rechazo& c : casos) {
        const BombeosCuenca r = leer_bombeos_cuenca(c.csv, "365", pozos);
        EXPECT_EQ(r.mensaje, c.mensaje) << c.csv;
        EXPECT_TRUE(r.bombeos.empty()) << c.csv;
    }
    // The study time is the project's fault, not a row's: no line.
    EXPECT_EQ(leer_bombeos_cuenca("A;1;2\n", "", pozos).mensaje,
        "No se ha definido el tiempo de estudio");
}

TEST(BombeosCuenca, TheEditorLimitHoldsPerWell) {
    std::string csv;
    for (int i = 1; i <= 500; ++i)
        csv += "A;1;" + std::to_string(i) + "\nB;1;" + std::to_string(i) + "\n";
    EXPECT_EQ(leer_bombeos_cuenca(csv, "1000", {"A", "B"}).mensaje, "");
    csv += "A;1;501\n";
    EXPECT_EQ(leer_bombeos_cuenca(csv, "1000", {"A", "B"}).mensaje,
        "Línea 1001: No se pueden añadir más de 500 bombeos");
}

} // namespace
