#include "gui/grafico.h"

#include "gui/disposicion.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QLocale>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace fluxen {

namespace {

// Up to this many points each one gets a marker; longer curves read better without.
constexpr int kMaxMarcadores = 60;

QLocale localeEspanol() {
    QLocale locale(QLocale::Spanish, QLocale::Spain);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// As many decimals as the distance between two ticks needs, and no more.
QString formatoMarcas(const QValueAxis* axis) {
    const double paso = (axis->max() - axis->min()) / std::max(axis->tickCount() - 1, 1);
    const int decimales
        = paso > 0 ? std::max(0, -static_cast<int>(std::floor(std::log10(paso) + 1e-9))) : 0;
    return QStringLiteral("%.%1f").arg(decimales);
}

} // namespace

Grafico::Grafico(QWidget* parent)
    : QChartView(parent)
    , series_(new QLineSeries)
    , axisX_(new QValueAxis)
    , axisY_(new QValueAxis) {
    auto* chart = new QChart;
    chart->setLocalizeNumbers(true);
    chart->setLocale(localeEspanol());
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 2, 6, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);

    const QFont labels = fuenteControles(9);
    const QFont titles = fuenteControles(10, true);
    for (QValueAxis* axis : {axisX_, axisY_}) {
        axis->setLabelsFont(labels);
        axis->setTitleFont(titles);
        chart->addAxis(axis, axis == axisX_ ? Qt::AlignBottom : Qt::AlignLeft);
    }
    chart->addSeries(series_);
    series_->attachAxis(axisX_);
    series_->attachAxis(axisY_);
    QPen pen(QColor(0, 0, 160));
    pen.setWidthF(1.5);
    series_->setPen(pen);

    setChart(chart); // the view owns the chart, the chart the series and axes
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    redraw();
}

void Grafico::setHorizontalTitle(const QString& title) {
    axisX_->setTitleText(title);
}
void Grafico::setVerticalTitle(const QString& title) {
    axisY_->setTitleText(title);
}
QString Grafico::horizontalTitle() const {
    return axisX_->titleText();
}
QString Grafico::verticalTitle() const {
    return axisY_->titleText();
}

void Grafico::setGrid(const RejillaGrafico& grid) {
    grid_ = grid;
    redraw();
}

int Grafico::pointCount() const {
    return static_cast<int>(series_->count());
}
QPointF Grafico::point(int index) const {
    return series_->at(index);
}
double Grafico::horizontalMin() const {
    return axisX_->min();
}
double Grafico::horizontalMax() const {
    return axisX_->max();
}
double Grafico::verticalMin() const {
    return axisY_->min();
}
double Grafico::verticalMax() const {
    return axisY_->max();
}

void Grafico::redraw() {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(grid_.filas.size()));
    for (const FilaGrafico& fila : grid_.filas)
        if (fila.x && fila.y)
            points.append(QPointF(*fila.x, *fila.y));
    series_->replace(points);
    series_->setPointsVisible(points.size() <= kMaxMarcadores);

    // Both axes start at 0 at least (times and the quantities charted are not negative), so
    // curves of different runs compare at a glance; a flat curve still gets a span.
    double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    for (const QPointF& p : points) {
        x_min = std::min(x_min, p.x());
        x_max = std::max(x_max, p.x());
        y_min = std::min(y_min, p.y());
        y_max = std::max(y_max, p.y());
    }
    if (x_max <= x_min)
        x_max = x_min + 1;
    if (y_max <= y_min)
        y_max = y_min + 1;
    axisX_->setRange(x_min, x_max);
    axisY_->setRange(y_min, y_max);
    for (QValueAxis* axis : {axisX_, axisY_}) {
        axis->applyNiceNumbers();
        axis->setLabelFormat(formatoMarcas(axis));
    }
}

} // namespace fluxen
