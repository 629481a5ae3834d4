/*
 * Builds the PNG export submenu from the kOpcionesPng table and keeps each entry's caption naming
 * the pixel size it would produce. llenar_menu_png adds one action per table row, each calling
 * `exportar` with that row's size. It then captions them through rotular, both now and every time
 * the menu is about to show, so the sizes follow the picture's current size on screen.
 */
#include "gui/menu_png.h"

#include "gui/textos_gui.h"

#include <QAction>

#include <cmath>
#include <iterator>

namespace fluxen {
namespace {

// The PNG sizes offered, in the menu's order: the action's name and its caption.
struct OpcionPng {
    TamanoPng tamano;
    const char* nombre;
    const char* texto;
};
constexpr OpcionPng kOpcionesPng[] = {
    {TamanoPng::Pantalla, "ExportarPng", textos::kTamanoPantalla},
    {TamanoPng::Doble, "ExportarPngDoble", textos::kTamanoDoble},
    {TamanoPng::Cuadruple, "ExportarPngCuadruple", textos::kTamanoCuadruple},
    {TamanoPng::A4, "ExportarPngA4", textos::kTamanoA4},
};

// Actions and table rows are paired by position, so this relies on the menu's first actions being
// these, in table order; extra actions past the table are left alone.
void rotular(QMenu* menu, QSize pantalla) {
    const QList<QAction*> acciones = menu->actions();
    for (qsizetype i = 0; i < acciones.size() && i < qsizetype(std::size(kOpcionesPng)); ++i) {
        const OpcionPng& o = kOpcionesPng[i];
        const PixelesImagen p = pixeles_png(o.tamano, pantalla.width(), pantalla.height());
        // The caption's %1 and %2 take the width and then the height, in pixels.
        acciones[i]->setText(QString::fromUtf8(o.texto).arg(p.ancho).arg(p.alto));
    }
}

} // namespace

void llenar_menu_png(QMenu* menu, const std::function<QSize()>& pantalla,
    const std::function<void(TamanoPng)>& exportar) {
    for (const OpcionPng& o : kOpcionesPng) {
        QAction* a = menu->addAction(QString::fromUtf8(o.texto));
        a->setObjectName(QString::fromLatin1(o.nombre));
        QObject::connect(a, &QAction::triggered, menu, [exportar, t = o.tamano] { exportar(t); });
    }
    rotular(menu, pantalla());
    QObject::connect(
        menu, &QMenu::aboutToShow, menu, [menu, pantalla] { rotular(menu, pantalla()); });
}

int puntos_por_metro(const PixelesImagen& p) {
    constexpr double kMetrosPorPulgada = 0.0254;
    // Pixels per inch over metres per inch: for example 300 / 0.0254 = 11811.02, rounded to 11811.
    return static_cast<int>(std::lround(p.ppp / kMetrosPorPulgada));
}

} // namespace fluxen
