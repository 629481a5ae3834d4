#pragma once

#include <QStyledItemDelegate>

namespace fluxen {

/// Draws the lines of a list as usual, except the line that has the keyboard's focus but is
/// not selected: only a dotted frame marks it, with no fill, so that it does not look selected.
class DelegadoFoco final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
        const QModelIndex& indice) const override;
};

} // namespace fluxen
