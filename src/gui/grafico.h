#pragma once

#include "core/calculo/incertidumbre.h"
#include "core/vistas/bandas.h"
#include "core/vistas/ejes.h"
#include "core/vistas/graficos.h"

#include <QChartView>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <vector>

class QAreaSeries;
class QCategoryAxis;
class QLineSeries;

namespace fluxen {

/// A chart of one curve over a data grid: column 1 of each row is the horizontal value,
/// column 2 the vertical one; rows missing either are not drawn. The axes, their ticks and
/// labels come from the points shown alone (core/vistas/ejes.h): the horizontal one ends at the
/// last value shown or the next tick close to it; no legend. The series hold the points in the
/// axes' drawing units (Eje::a_dibujo); what this class tells is in the data's. With an uncertainty
/// band the chart also shades the area from P5 to P95, draws the P50 as a dashed line under the
/// curve, and names the three in a legend.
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

    /// The points drawn: the rows with both values, in row order.
    int num_puntos() const;
    QPointF punto(int indice) const;
    /// The ranges the axes show.
    double minimo_x() const;
    double maximo_x() const;
    double minimo_y() const;
    double maximo_y() const;
    /// The tick labels of each axis, from the lowest.
    QStringList etiquetas_x() const;
    QStringList etiquetas_y() const;

    /// Replaces the band drawn with the curve and redraws; an empty one draws the curve alone,
    /// exactly as a chart without a band. A point with a percentile that is not a number is
    /// left out of the lines that need it.
    void poner_banda(const std::vector<PuntoBanda>& banda);
    /// Whether a band is drawn.
    bool hay_banda() const;
    /// The lines drawn: the band's lower (P5) and upper (P95) edges and its P50.
    QList<QPointF> puntos_p05() const;
    QList<QPointF> puntos_p95() const;
    QList<QPointF> puntos_p50() const;

    /// Draws the grid as it now stands.
    void redibujar();

private:
    RejillaGrafico rejilla_;
    QList<QPointF> puntos_, p05_, p95_, p50_; // as the data gives them
    Eje forma_x_, forma_y_; // the axes as laid out
    QLineSeries* serie_;
    QLineSeries* inferior_; // P5, the band's lower edge
    QLineSeries* superior_; // P95, its upper edge
    QAreaSeries* banda_;
    QLineSeries* mediana_; // P50
    QCategoryAxis* eje_x_;
    QCategoryAxis* eje_y_;
};

/// A chart of areas stacked one on another over the same times, each named in a legend: a
/// basin reach's depletion by the wells that cause it (core/vistas/mapa.h, PanelTramo). The
/// axes are laid out as Grafico's.
class GraficoApilado : public QChartView {
    Q_OBJECT

public:
    explicit GraficoApilado(QWidget* padre = nullptr);

    /// Replaces the areas: area k lies between techos[k − 1] (0 for the first) and techos[k]
    /// over `tiempos`, coloured and named.
    void poner_areas(const std::vector<double>& tiempos,
        const std::vector<std::vector<double>>& techos, const QStringList& nombres,
        const QList<QColor>& colores);
    /// The areas' names, from the bottom.
    QStringList nombres() const;
    /// The upper edge of area k as drawn.
    QList<QPointF> techo(int k) const;
    double maximo_y() const;

private:
    QList<QAreaSeries*> areas_;
    QCategoryAxis* eje_x_;
    QCategoryAxis* eje_y_;
};

/// The drawdown chart: one line per observation point, the drawdown (m) against time (days), a
/// legend naming the points; the axes as the results chart lays them out, from 0 at least.
class GraficoDescensos : public QChartView {
    Q_OBJECT

public:
    explicit GraficoDescensos(QWidget* padre = nullptr);

    /// Replaces the lines with one per grid, named by `nombres`, and redraws.
    void poner_descensos(const std::vector<RejillaGrafico>& rejillas, const QStringList& nombres);

    /// The lines drawn: their number, names and points (in the data's units).
    int num_lineas() const;
    QString nombre(int linea) const;
    QList<QPointF> puntos(int linea) const;
    QString titulo_horizontal() const;
    QString titulo_vertical() const;
    double minimo_y() const;
    double maximo_y() const;
    double maximo_x() const;

private:
    std::vector<QList<QPointF>> puntos_;
    std::vector<QLineSeries*> series_;
    Eje forma_x_, forma_y_;
    QCategoryAxis* eje_x_;
    QCategoryAxis* eje_y_;
};

/// The tornado chart of an uncertainty study: one horizontal bar per uncertain parameter,
/// reaching from the deterministic final cumulative depletion to its value with the parameter
/// at its minimum (one colour) and to that at its maximum (another), the widest swing on top,
/// and a vertical line at the deterministic value; a legend names the colours.
class GraficoTornado : public QChartView {
    Q_OBJECT

public:
    explicit GraficoTornado(QWidget* padre = nullptr);

    /// Replaces the bars with one per entry of `sensibilidad`, around `determinista`, and
    /// redraws. A value that is not a number draws no side.
    void poner_sensibilidad(const std::vector<Sensibilidad>& sensibilidad, double determinista);

    /// A bar as drawn: the parameter's name and where its two sides end (NaN for none).
    struct Barra {
        QString parametro;
        double en_minimo = 0;
        double en_maximo = 0;
    };
    /// The bars as drawn, from the top.
    std::vector<Barra> barras() const;
    /// Where the vertical line stands.
    double determinista() const;
    QString titulo_horizontal() const;
    /// The range the horizontal axis shows.
    double minimo_x() const;
    double maximo_x() const;
    QStringList etiquetas_x() const;

private:
    // One side of a bar: a rectangle, the area between its upper and lower edges.
    struct Lado {
        QAreaSeries* area = nullptr;
        QLineSeries* superior = nullptr;
        QLineSeries* inferior = nullptr;
    };
    struct Fila {
        Lado en_minimo;
        Lado en_maximo;
    };
    /// A new empty side, under the deterministic line.
    Lado nuevo_lado(const QColor& color, const char* nombre);

    std::vector<Fila> filas_; // from the bottom
    Eje forma_x_; // the horizontal axis as laid out
    QLineSeries* linea_determinista_;
    QCategoryAxis* eje_x_;
    QCategoryAxis* eje_y_;
};

} // namespace fluxen
