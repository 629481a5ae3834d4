// The name an export is saved under: the save dialog's answer with the format's extension added
// when the user left it out.

#include "core/estudio/exportar.h"

#include <gtest/gtest.h>

using namespace fluxen;

TEST(Exportar, AddsTheExtensionWhenMissing) {
    struct Caso {
        const char* ruta;
        const char* extension;
        const char* esperado;
    };
    const Caso casos[] = {
        {"/datos/tabla", "csv", "/datos/tabla.csv"},
        {"/datos/tabla.csv", "csv", "/datos/tabla.csv"},
        {"/datos/TABLA.CSV", "csv", "/datos/TABLA.CSV"},
        {"/datos/grafico.png", "svg", "/datos/grafico.png.svg"},
        {"/datos/mis estudios/río", "png", "/datos/mis estudios/río.png"},
        // The folder's name does not count, nor a file named only by the extension.
        {"/datos.csv/tabla", "csv", "/datos.csv/tabla.csv"},
        {"/datos/.csv", "csv", "/datos/.csv.csv"},
        {"", "csv", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(con_extension(c.ruta, c.extension), c.esperado) << c.ruta;
}
