#pragma once

// The results window's exports, without the window: the name a file is saved under, and how
// it is written.

#include "core/calculo/incertidumbre.h"
#include "core/calculo/simulacion.h"
#include "core/formatos/csv.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fluxen {

/// The name with "." and `extension` ("csv") added, unless the file's own name (after the last
/// "/") already ends so, in any case; an empty name stays empty.
[[nodiscard]] std::string con_extension(const std::string& ruta, std::string_view extension);

/// What an export came to.
enum class Exportado {
    Hecho,
    Cancelado, ///< no name chosen, or the replacement of a file not confirmed
    Error, ///< nothing to write, or the file could not be written; an older file is kept
};

/// What an export came to, and the name it was written under (or asked about).
struct Exportacion {
    Exportado estado = Exportado::Cancelado;
    std::string ruta;
};

/// Exports to the name chosen in the save dialog (empty when cancelled), with `extension`
/// added when missing: a file standing there is replaced only when `confirmar(ruta)` answers
/// yes; the bytes are made by `contenido` (nothing when they could not be) and written whole
/// or not at all.
[[nodiscard]] Exportacion exportar(const std::string& elegido, std::string_view extension,
    const std::function<std::optional<std::string>()>& contenido,
    const std::function<bool(const std::string& ruta)>& confirmar);

/// The sizes offered for a chart's PNG picture.
enum class TamanoPng {
    Pantalla, ///< as on screen
    Doble, ///< twice as wide and as high: the same picture, sharper
    Cuadruple, ///< four times
    A4, ///< 300 pixels per inch across the width of an A4 page (21 cm)
};

/// A PNG picture's pixels and the resolution it records, in pixels per inch, at which it
/// prints at the chart's size on screen (96 per inch) or, for A4, across the page.
struct PixelesImagen {
    int ancho = 0;
    int alto = 0;
    int ppp = 0;

    bool operator==(const PixelesImagen&) const = default;
};

/// The picture of a chart of `ancho` × `alto` pixels on screen at `tamano`; the chart's
/// proportions are kept, rounded to the nearest pixel.
[[nodiscard]] PixelesImagen pixeles_png(TamanoPng tamano, int ancho, int alto);
/// The dialects the result table is exported in, the window's default first: ";" with a
/// decimal comma, for a spreadsheet in Spanish, then "," with a decimal point, as the command
/// line's --csv writes.
inline constexpr std::array<DialectoCsv, 2> kDialectosTabla {
    DialectoCsv::PuntoYComa, DialectoCsv::Coma};

/// The result table as the results window exports it: the run's steps and, with an uncertainty
/// study (`bandas`), the 5th, 50th and 95th percentiles per step (escribir_csv). In the comma
/// dialect without bands, the bytes of the command line's --csv file.
[[nodiscard]] std::string texto_tabla(
    const ResultadoSimulacion& resultado, const ResultadoBandas* bandas, DialectoCsv dialecto);

} // namespace fluxen
