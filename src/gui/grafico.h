#pragma once

#include "core/modelo/graficos.h"

#include <QChartView>
#include <QPointF>
#include <QString>

class QLineSeries;
class QValueAxis;

namespace fluxen {

/// A chart of one curve over a data grid: column 1 of each row is the horizontal value,
/// column 2 the vertical one; rows missing either are not drawn. Numbers are shown with the
/// decimal comma, ticks at round values, no legend.
class Grafico : public QChartView {
    Q_OBJECT

public:
    explicit Grafico(QWidget* parent = nullptr);

    void setHorizontalTitle(const QString& title);
    void setVerticalTitle(const QString& title);
    QString horizontalTitle() const;
    QString verticalTitle() const;

    /// Replaces the data grid and redraws.
    void setGrid(const RejillaGrafico& grid);
    const RejillaGrafico& grid() const { return grid_; }
    /// Rows of the grid, drawn or not.
    int rowCount() const { return static_cast<int>(grid_.filas.size()); }

    /// The points drawn: the rows with both values, in row order.
    int pointCount() const;
    QPointF point(int index) const;
    /// The ranges the axes show.
    double horizontalMin() const;
    double horizontalMax() const;
    double verticalMin() const;
    double verticalMax() const;

    /// Draws the grid as it now stands.
    void redraw();

private:
    RejillaGrafico grid_;
    QLineSeries* series_;
    QValueAxis* axisX_;
    QValueAxis* axisY_;
};

} // namespace fluxen
