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
    explicit Grafico(QWidget* padre = nullptr);

    void poner_titulo_horizontal(const QString& titulo);
    void poner_titulo_vertical(const QString& titulo);
    QString titulo_horizontal() const;
    QString titulo_vertical() const;

    /// Replaces the data grid and redraws.
    void poner_rejilla(const RejillaGrafico& rejilla);
    const RejillaGrafico& rejilla() const { return rejilla_; }
    /// Rows of the grid, drawn or not.
    int num_filas() const { return static_cast<int>(rejilla_.filas.size()); }

    /// The points drawn: the rows with both values, in row order.
    int num_puntos() const;
    QPointF punto(int indice) const;
    /// The ranges the axes show.
    double minimo_x() const;
    double maximo_x() const;
    double minimo_y() const;
    double maximo_y() const;

    /// Draws the grid as it now stands.
    void redibujar();

private:
    RejillaGrafico rejilla_;
    QLineSeries* serie_;
    QValueAxis* eje_x_;
    QValueAxis* eje_y_;
};

} // namespace fluxen
