#include "gui/etiqueta_ruta.h"

#include <QFontMetrics>

namespace fluxen {

EtiquetaRuta::EtiquetaRuta(const QString& rotulo, const QString& ruta, QWidget* padre)
    : QLabel(padre)
    , rotulo_(rotulo)
    , ruta_(ruta) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    abreviar();
}

void EtiquetaRuta::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    abreviar();
}

void EtiquetaRuta::abreviar() {
    const QFontMetrics medidas = fontMetrics();
    const int sitio = contentsRect().width() - medidas.horizontalAdvance(rotulo_);
    setText(rotulo_ + medidas.elidedText(ruta_, Qt::ElideMiddle, std::max(sitio, 0)));
}

} // namespace fluxen
