#include "core/casos/exportar.h"

#include "core/proyecto/ficheros.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace fluxen {

std::string con_extension(const std::string& ruta, std::string_view extension) {
    if (ruta.empty())
        return ruta;
    std::string final(1, '.');
    final += extension;
    const std::size_t barra = ruta.find_last_of('/');
    const std::string_view nombre
        = std::string_view(ruta).substr(barra == std::string::npos ? 0 : barra + 1);
    const auto igual = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a))
            == std::tolower(static_cast<unsigned char>(b));
    };
    if (nombre.size() > final.size()
        && std::equal(
            final.begin(), final.end(), nombre.end() - static_cast<long>(final.size()), igual))
        return ruta;
    std::string con = ruta;
    con += final;
    return con;
}

Exportacion exportar(const std::string& elegido, std::string_view extension,
    const std::function<std::optional<std::string>()>& contenido,
    const std::function<bool(const std::string& ruta)>& confirmar) {
    Exportacion e {Exportado::Cancelado, con_extension(elegido, extension)};
    if (e.ruta.empty())
        return e;
    const ClaseDestino clase = clase_destino(e.ruta);
    if (!admite_fichero(clase)) {
        e.estado = Exportado::Error;
        return e;
    }
    if (clase == ClaseDestino::Regular && !confirmar(e.ruta))
        return e;
    const std::optional<std::string> bytes = contenido();
    e.estado = bytes && escribir_atomico(e.ruta, *bytes) ? Exportado::Hecho : Exportado::Error;
    return e;
}

// A screen shows 96 pixels per inch; an A4 page is 210 mm wide, 8.27 inches: 2480 pixels at
// 300 per inch.
PixelesImagen pixeles_png(TamanoPng tamano, int ancho, int alto) {
    constexpr int kPppPantalla = 96;
    constexpr int kPppA4 = 300;
    constexpr double kPulgadasA4 = 210.0 / 25.4;
    switch (tamano) {
    case TamanoPng::Pantalla:
        return {ancho, alto, kPppPantalla};
    case TamanoPng::Doble:
        return {2 * ancho, 2 * alto, 2 * kPppPantalla};
    case TamanoPng::Cuadruple:
        return {4 * ancho, 4 * alto, 4 * kPppPantalla};
    case TamanoPng::A4:
        break;
    }
    const int ancho_a4 = static_cast<int>(std::lround(kPulgadasA4 * kPppA4));
    const int alto_a4 = ancho > 0 ? static_cast<int>(std::lround(
                            static_cast<double>(alto) * ancho_a4 / static_cast<double>(ancho)))
                                  : 0;
    return {ancho_a4, alto_a4, kPppA4};
}

std::string texto_tabla(
    const ResultadoSimulacion& resultado, const ResultadoBandas* bandas, DialectoCsv dialecto) {
    std::ostringstream salida;
    escribir_csv(salida, resultado.pasos, bandas, dialecto);
    return std::move(salida).str();
}

} // namespace fluxen
