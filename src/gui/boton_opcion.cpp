#include "gui/boton_opcion.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace fluxen {

BotonOpcion::BotonOpcion(const QString& text, QWidget* parent)
    : QRadioButton(text, parent) { }

void BotonOpcion::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear(); // the style draws the indicator and the focus frame only
    painter.drawControl(QStyle::CE_RadioButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    painter.drawItemText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, palette(),
        isEnabled(), caption, QPalette::WindowText);
}

} // namespace fluxen
