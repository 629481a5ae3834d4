#pragma once

#include "core/casos/exportar.h"

#include <QMenu>
#include <QSize>

#include <functional>

namespace fluxen {

/// Fills `menu` with the PNG sizes offered (screen, double, four times, 300 ppp across A4), each
/// calling `exportar` with its size, and names their pixels whenever the menu opens, for a
/// picture whose size on screen `pantalla` gives.
void llenar_menu_png(QMenu* menu, const std::function<QSize()>& pantalla,
    const std::function<void(TamanoPng)>& exportar);

/// The PNG picture's size records a resolution: pixels per inch as pixels per metre.
int puntos_por_metro(const PixelesImagen& p);

} // namespace fluxen
