/*
 * Paints an option button in two passes. The style first draws the indicator and focus frame from
 * an option whose text has been cleared. The caption is then drawn word-wrapped, left-aligned and
 * vertically centred in the style's contents rectangle.
 */
#include "gui/boton_opcion.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace fluxen {

BotonOpcion::BotonOpcion(const QString& texto, QWidget* padre)
    : QRadioButton(texto, padre) { }

void BotonOpcion::paintEvent(QPaintEvent*) {
    QStylePainter pintor(this);
    QStyleOptionButton opcion;
    initStyleOption(&opcion);
    const QString rotulo = opcion.text;
    opcion.text.clear(); // the style draws the indicator and the focus frame only
    pintor.drawControl(QStyle::CE_RadioButton, opcion);
    const QRect zona = style()->subElementRect(QStyle::SE_RadioButtonContents, &opcion, this);
    pintor.drawItemText(zona, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, palette(),
        isEnabled(), rotulo, QPalette::WindowText);
}

} // namespace fluxen
