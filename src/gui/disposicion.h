#pragma once

#include <QFont>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace fluxen {

/// The windows are laid out in twips, at 15 twips to a pixel (96 dots per inch).
inline constexpr int kTwipsPorPixel = 15;

/// A length in twips as whole pixels, to the nearest pixel.
constexpr int pixeles(int twips) {
    return (twips + kTwipsPorPixel / 2) / kTwipsPorPixel;
}

/// A rectangle given in twips (left, top, width, height) as pixels.
inline QRect rectTwips(int left, int top, int width, int height) {
    return QRect(pixeles(left), pixeles(top), pixeles(width), pixeles(height));
}

/// Centres the window, frame included, on the screen it is on.
inline void centrarEnPantalla(QWidget& ventana) {
    if (const QScreen* pantalla = ventana.screen()) {
        const QRect zona = pantalla->geometry();
        const QSize marco = ventana.frameGeometry().size();
        ventana.move(zona.x() + (zona.width() - marco.width()) / 2,
            zona.y() + (zona.height() - marco.height()) / 2);
    }
}

/// The controls' font: a sans serif of the given height in pixels, so that the fixed layouts
/// look the same whatever the desktop's font settings are.
inline QFont fuenteControles(int pixel_size, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixel_size);
    font.setBold(bold);
    return font;
}

/// The same, narrower, for labels that have to fit their designed width.
inline QFont fuenteEstrecha(int pixel_size, bool bold = false) {
    QFont font = fuenteControles(pixel_size, bold);
    font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    return font;
}

} // namespace fluxen

#include <QString>

namespace fluxen {

/// One of the program's UTF-8 texts as a QString.
inline QString qtexto(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace fluxen
