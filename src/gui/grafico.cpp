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

// Tick labels and axis titles, in pixels.
constexpr int kPixelesMarcas = 9;
constexpr int kPixelesTitulos = 10;

QLocale locale_espanol() {
    QLocale locale(QLocale::Spanish, QLocale::Spain);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// As many decimals as the distance between two ticks needs, and no more.
QString formato_marcas(const QValueAxis* eje) {
    const double paso = (eje->max() - eje->min()) / std::max(eje->tickCount() - 1, 1);
    const int decimales
        = paso > 0 ? std::max(0, -static_cast<int>(std::floor(std::log10(paso) + 1e-9))) : 0;
    return QStringLiteral("%.%1f").arg(decimales);
}

} // namespace

Grafico::Grafico(QWidget* padre)
    : QChartView(padre)
    , serie_(new QLineSeries)
    , eje_x_(new QValueAxis)
    , eje_y_(new QValueAxis) {
    auto* lienzo = new QChart;
    lienzo->setLocalizeNumbers(true);
    lienzo->setLocale(locale_espanol());
    lienzo->legend()->hide();
    lienzo->setBackgroundRoundness(0);
    lienzo->setMargins(QMargins(2, 2, 6, 2));
    lienzo->layout()->setContentsMargins(0, 0, 0, 0);

    const QFont marcas = fuente_controles(kPixelesMarcas);
    const QFont titulos = fuente_controles(kPixelesTitulos, true);
    for (QValueAxis* eje : {eje_x_, eje_y_}) {
        eje->setLabelsFont(marcas);
        eje->setTitleFont(titulos);
        lienzo->addAxis(eje, eje == eje_x_ ? Qt::AlignBottom : Qt::AlignLeft);
    }
    lienzo->addSeries(serie_);
    serie_->attachAxis(eje_x_);
    serie_->attachAxis(eje_y_);
    QPen pluma(QColor(0, 0, 160));
    pluma.setWidthF(1.5);
    serie_->setPen(pluma);

    setChart(lienzo); // the view owns the chart, the chart the series and axes
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    redibujar();
}

void Grafico::poner_titulo_horizontal(const QString& titulo) {
    eje_x_->setTitleText(titulo);
}
void Grafico::poner_titulo_vertical(const QString& titulo) {
    eje_y_->setTitleText(titulo);
}
QString Grafico::titulo_horizontal() const {
    return eje_x_->titleText();
}
QString Grafico::titulo_vertical() const {
    return eje_y_->titleText();
}

void Grafico::poner_rejilla(const RejillaGrafico& rejilla) {
    rejilla_ = rejilla;
    redibujar();
}

int Grafico::num_puntos() const {
    return static_cast<int>(serie_->count());
}
QPointF Grafico::punto(int indice) const {
    return serie_->at(indice);
}
double Grafico::minimo_x() const {
    return eje_x_->min();
}
double Grafico::maximo_x() const {
    return eje_x_->max();
}
double Grafico::minimo_y() const {
    return eje_y_->min();
}
double Grafico::maximo_y() const {
    return eje_y_->max();
}

void Grafico::redibujar() {
    QList<QPointF> puntos;
    puntos.reserve(static_cast<qsizetype>(rejilla_.filas.size()));
    for (const FilaGrafico& fila : rejilla_.filas)
        if (fila.x && fila.y)
            puntos.append(QPointF(*fila.x, *fila.y));
    serie_->replace(puntos);
    serie_->setPointsVisible(puntos.size() <= kMaxMarcadores);

    // Both axes start at 0 at least (times and the quantities charted are not negative), so
    // curves of different runs compare at a glance; a flat curve still gets a span.
    double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    for (const QPointF& p : puntos) {
        x_min = std::min(x_min, p.x());
        x_max = std::max(x_max, p.x());
        y_min = std::min(y_min, p.y());
        y_max = std::max(y_max, p.y());
    }
    if (x_max <= x_min)
        x_max = x_min + 1;
    if (y_max <= y_min)
        y_max = y_min + 1;
    eje_x_->setRange(x_min, x_max);
    eje_y_->setRange(y_min, y_max);
    for (QValueAxis* eje : {eje_x_, eje_y_}) {
        eje->applyNiceNumbers();
        eje->setLabelFormat(formato_marcas(eje));
    }
}

} // namespace fluxen
