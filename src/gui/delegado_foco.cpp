/*
 * Paints list items through the standard delegate, except an item that has focus but no selection.
 * That item is painted with its focus flag cleared, and a one-pixel dotted rectangle in the text
 * colour is then drawn around it.
 */
#include "gui/delegado_foco.h"

#include <QPainter>
#include <QPen>

namespace fluxen {

void DelegadoFoco::paint(
    QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const {
    const bool solo_foco
        = (opcion.state & QStyle::State_HasFocus) && !(opcion.state & QStyle::State_Selected);
    if (!solo_foco) {
        QStyledItemDelegate::paint(pintor, opcion, indice);
        return;
    }
    QStyleOptionViewItem sin_foco(opcion);
    sin_foco.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(pintor, sin_foco, indice);
    pintor->save();
    pintor->setPen(QPen(opcion.palette.color(QPalette::Text), 1, Qt::DotLine));
    pintor->setBrush(Qt::NoBrush);
    pintor->drawRect(opcion.rect.adjusted(0, 0, -1, -1));
    pintor->restore();
}

} // namespace fluxen
