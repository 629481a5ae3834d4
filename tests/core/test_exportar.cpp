// The results window's exports: the name an export is saved under (the save dialog's answer
// with the format's extension added when the user left it out), how it is written, and the
// result table's two CSV dialects.

#include "ayuda_pruebas.h"
#include "core/casos/exportar.h"
#include "core/casos/salidas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace fluxen;
using namespace fluxen::pruebas;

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

// A chart's PNG picture at each size offered: the screen's, twice, four times (at the
// resolution that prints it at the screen's size), and 300 ppp across A4: 210 mm / 25.4 × 300
// = 2480.3 → 2480 pixels wide, and 345 × 2480 / 721 = 1186.7 → 1187 high.
TEST(Exportar, PngSizes) {
    const struct {
        TamanoPng tamano;
        int ancho;
        int alto;
        PixelesImagen esperado;
    } casos[] = {
        {TamanoPng::Pantalla, 721, 345, {721, 345, 96}},
        {TamanoPng::Doble, 721, 345, {1442, 690, 192}},
        {TamanoPng::Cuadruple, 721, 345, {2884, 1380, 384}},
        {TamanoPng::A4, 721, 345, {2480, 1187, 300}},
        {TamanoPng::A4, 1081, 585, {2480, 1342, 300}}, // 585 × 2480 / 1081 = 1342.1
        {TamanoPng::A4, 0, 0, {2480, 0, 300}}, // a chart not laid out yet
    };
    for (const auto& k : casos)
        EXPECT_EQ(pixeles_png(k.tamano, k.ancho, k.alto), k.esperado) << k.ancho << "x" << k.alto;
}

// An export: the name with its extension; a file standing there replaced only after a yes;
// nothing to write, or a name that cannot be written, an error that keeps the older file.
TEST(Exportar, AsksBeforeReplacingAndWritesWholeOrNothing) {
    CarpetaTemporal carpeta;
    const std::string tabla = carpeta / "tabla.csv";
    escribir_bytes(tabla, "older");
    const std::string folder = carpeta / "carpeta.csv";
    std::filesystem::create_directory(folder);
    const struct {
        std::string elegido;
        std::optional<std::string> contenido;
        bool respuesta;
        Exportado estado;
        std::string ruta;
        std::vector<std::string> preguntas;
        std::string queda; // what tabla.csv holds afterwards
    } casos[] = {
        {"", "new", true, Exportado::Cancelado, "", {}, "older"},
        {carpeta / "tabla", "new", false, Exportado::Cancelado, tabla, {tabla}, "older"},
        {carpeta / "tabla", "new", true, Exportado::Hecho, tabla, {tabla}, "new"},
        {tabla, std::nullopt, true, Exportado::Error, tabla, {tabla}, "older"},
        {folder, "new", true, Exportado::Error, folder, {}, "older"},
        {carpeta / "otra", "new", true, Exportado::Hecho, carpeta / "otra.csv", {}, "older"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.elegido);
        escribir_bytes(tabla, "older");
        std::vector<std::string> preguntas;
        const Exportacion e = exportar(
            k.elegido, "csv", [&] { return k.contenido; },
            [&](const std::string& ruta) {
                preguntas.push_back(ruta);
                return k.respuesta;
            });
        EXPECT_EQ(e.estado, k.estado);
        EXPECT_EQ(e.ruta, k.ruta);
        EXPECT_EQ(preguntas, k.preguntas);
        EXPECT_EQ(leer_bytes(tabla), k.queda);
        if (k.estado == Exportado::Hecho) {
            EXPECT_EQ(leer_bytes(k.ruta), "new");
        }
    }
}

// The result table in the two dialects: "," with a decimal point, the command line's bytes, and
// ";" with a decimal comma, the window's default; with bands, their nine columns after the
// step's. A spreadsheet set to Spanish reads the second as numbers.
TEST(Exportar, TablaEnLosDosDialectos) {
    Estudio e {{1000, 0.1}, 100, 40, 4, {}, {}};
    e.programa.anadir({1000, 10});
    e.programa.anadir({500, 30});
    const ResultadoSimulacion r = simular(e);
    EXPECT_EQ(kDialectosTabla.front(), DialectoCsv::PuntoYComa);
    EXPECT_EQ(texto_tabla(r, nullptr, DialectoCsv::Coma), texto_csv(r));

    const std::string punto_y_coma = texto_tabla(r, nullptr, DialectoCsv::PuntoYComa);
    std::string esperado = texto_csv(r);
    std::replace(esperado.begin(), esperado.end(), ',', '\x01');
    std::replace(esperado.begin(), esperado.end(), '.', ',');
    std::replace(esperado.begin(), esperado.end(), '\x01', ';');
    EXPECT_EQ(punto_y_coma, esperado);
    EXPECT_EQ(punto_y_coma.substr(0, punto_y_coma.find("\r\n")),
        "step;t_start;t_end;pumped;depleted;depleted_cumulative;ratio;depletion_rate");
    EXPECT_NE(punto_y_coma.find("\r\n1;0;10;10000;6902,090804515908;6902,090804515908;"),
        std::string::npos)
        << punto_y_coma;

    Incertidumbre inc;
    inc.transmisividad = Rango {1000, 1000};
    inc.realizaciones = 3;
    const ResultadoBandas bandas = calcular_bandas(e, inc);
    for (const DialectoCsv d : kDialectosTabla) {
        const char s = d == DialectoCsv::Coma ? ',' : ';';
        const std::string con_bandas = texto_tabla(r, &bandas, d);
        const std::string sin_bandas = texto_tabla(r, nullptr, d);
        std::string cabecera = "step,t_start,t_end,pumped,depleted,depleted_cumulative,ratio,"
                               "depletion_rate,depleted_cumulative_p05,depleted_cumulative_p50,"
                               "depleted_cumulative_p95,ratio_p05,ratio_p50,ratio_p95,"
                               "depletion_rate_p05,depletion_rate_p50,depletion_rate_p95";
        std::replace(cabecera.begin(), cabecera.end(), ',', s);
        EXPECT_EQ(con_bandas.substr(0, con_bandas.find("\r\n")), cabecera);
        EXPECT_EQ(std::count(con_bandas.begin(), con_bandas.end(), '\n'), 5);
        // Each row is the step's, then the bands' percentiles: of a range of zero width, the
        // deterministic values of the cumulative depletion, the ratio and the rate.
        std::istringstream filas(con_bandas), bases(sin_bandas);
        std::string linea, base;
        std::getline(filas, linea);
        std::getline(bases, base);
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(std::getline(filas, linea) && std::getline(bases, base));
            std::vector<std::string> campos;
            std::istringstream partes(base.substr(0, base.size() - 1)); // without its CR
            for (std::string campo; std::getline(partes, campo, s);)
                campos.push_back(campo);
            ASSERT_EQ(campos.size(), 8u) << base;
            std::string esperada = base.substr(0, base.size() - 1);
            for (std::size_t c = 5; c < 8; ++c)
                esperada += std::string(1, s) + campos[c] + s + campos[c] + s + campos[c];
            EXPECT_EQ(linea, esperada + '\r');
        }
    }
}
