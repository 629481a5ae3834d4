// The chart components: which rows of a data grid become points, axes that always show the
// points, tick labels in the Spanish convention, the uncertainty band drawn under the curve,
// and the tornado chart's bars. Their look (colours, fonts) is left out but for what tells the
// band and the median apart.

#include "apoyo.h"
#include "gui/grafico.h"

#include <cmath>
#include <limits>
#include <vector>

#include <QAreaSeries>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QRegularExpression>
#include <QTest>

using fluxen::FilaGrafico;
using fluxen::Grafico;
using fluxen::GraficoTornado;
using fluxen::Parametro;
using fluxen::PuntoBanda;
using fluxen::RejillaGrafico;
using fluxen::Sensibilidad;

using Banda = std::vector<PuntoBanda>;
using Sensibilidades = std::vector<Sensibilidad>;
using Barras = QList<QStringList>; // per bar from the top: name, end at minimum, end at maximum

Q_DECLARE_METATYPE(RejillaGrafico)
Q_DECLARE_METATYPE(Banda)
Q_DECLARE_METATYPE(Sensibilidades)

namespace {

RejillaGrafico rejilla(std::initializer_list<FilaGrafico> filas) {
    RejillaGrafico r;
    r.filas.assign(filas);
    return r;
}

// Every text the chart shows: tick labels and axis titles.
QStringList textos_mostrados(const QChartView& chart) {
    QStringList texts;
    for (const QGraphicsItem* item : chart.scene()->items())
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            text && text->isVisible())
            texts << text->toPlainText();
    return texts;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The names in the legend that show.
QStringList nombres_leyenda(const QChartView& chart) {
    QStringList names;
    if (!chart.chart()->legend()->isVisible())
        return names;
    for (QLegendMarker* marker : chart.chart()->legend()->markers())
        if (marker->isVisible() && marker->series()->isVisible())
            names << marker->label();
    return names;
}

} // namespace

class TestGrafico : public QObject {
    Q_OBJECT

private slots:
    void extremeValuesStillDraw_data();
    void extremeValuesStillDraw();
    void valuesOfAnySizeDrawAlike_data();
    void valuesOfAnySizeDrawAlike();
    void drawsTheRowsWithBothValues_data();
    void drawsTheRowsWithBothValues();
    void ticksUseTheDecimalCommaWithoutGrouping_data();
    void ticksUseTheDecimalCommaWithoutGrouping();
    void titlesShowTheLastTextSet();
    void axesDependOnlyOnTheDataShown_data();
    void axesDependOnlyOnTheDataShown();
    void drawsTheBandUnderTheCurve_data();
    void drawsTheBandUnderTheCurve();
    void anEmptyBandLeavesTheCurveAlone();
    void tornadoSortsTheBarsBySwing_data();
    void tornadoSortsTheBarsBySwing();
    void tornadoReplacesItsBars();
};

void TestGrafico::drawsTheRowsWithBothValues_data() {
    QTest::addColumn<RejillaGrafico>("grid");
    QTest::addColumn<QList<QPointF>>("points");

    QTest::newRow("every row written") << rejilla({{0.0, 100.0}, {1.0, 100.0}, {2.0, 50.0}})
                                       << QList<QPointF> {{0, 100}, {1, 100}, {2, 50}};
    // A study time of 11.5 leaves the last schedule row without its time.
    QTest::newRow("rows missing a value are left out")
        << rejilla({{0.0, 5.0}, {std::nullopt, 7.0}, {2.0, std::nullopt}, {3.0, 9.0}, {}})
        << QList<QPointF> {{0, 5}, {3, 9}};
    QTest::newRow("rate 0 everywhere still has a vertical span")
        << rejilla({{1.0, 0.0}, {2.0, 0.0}, {3.0, 0.0}}) << QList<QPointF> {{1, 0}, {2, 0}, {3, 0}};
    QTest::newRow("one point") << rejilla({{10.0, 6902.0908}}) << QList<QPointF> {{10, 6902.0908}};
    QTest::newRow("no point") << RejillaGrafico(3) << QList<QPointF> {};
}

void TestGrafico::drawsTheRowsWithBothValues() {
    QFETCH(RejillaGrafico, grid);
    QFETCH(QList<QPointF>, points);

    Grafico chart;
    chart.poner_rejilla(rejilla({{0.0, 1e6}, {1e6, 0.0}})); // an earlier grid must leave no trace
    chart.poner_rejilla(grid);

    QCOMPARE(chart.num_puntos(), points.size());
    for (int i = 0; i < points.size(); ++i)
        QCOMPARE(chart.punto(i), points[i]);
    QVERIFY(chart.minimo_x() < chart.maximo_x());
    QVERIFY(chart.minimo_y() < chart.maximo_y());
    for (const QPointF& p : points) {
        QVERIFY(chart.minimo_x() <= p.x() && p.x() <= chart.maximo_x());
        QVERIFY(chart.minimo_y() <= p.y() && p.y() <= chart.maximo_y());
    }
}

// Whatever the user typed reaches the charts: values near the ends of the double range must
// still be drawn inside the axes, with finite ticks.
void TestGrafico::extremeValuesStillDraw_data() {
    QTest::addColumn<RejillaGrafico>("grid");
    QTest::newRow("largest") << rejilla({{0.0, 0.0}, {1e308, 1.7e308}});
    QTest::newRow("tiny") << rejilla({{0.0, 0.0}, {1e-300, 4.9e-324}});
    QTest::newRow("negative") << rejilla({{0.0, -1e308}, {1.0, 1e308}});
}

void TestGrafico::extremeValuesStillDraw() {
    QFETCH(RejillaGrafico, grid);
    Grafico chart;
    chart.resize(500, 300);
    chart.poner_rejilla(grid);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    for (double v : {chart.minimo_x(), chart.maximo_x(), chart.minimo_y(), chart.maximo_y()})
        QVERIFY(std::isfinite(v));
    for (int i = 0; i < chart.num_puntos(); ++i) {
        const QPointF p = chart.punto(i);
        QVERIFY(chart.minimo_x() <= p.x() && p.x() <= chart.maximo_x());
        QVERIFY(chart.minimo_y() <= p.y() && p.y() <= chart.maximo_y());
    }
}

// Where a point stands in the plot, from its bottom left corner, in shares of the plot's size.
QPointF en_el_plano(const QChartView& chart, const QPointF& dibujado) {
    QChart* lienzo = chart.chart();
    const QRectF plano = lienzo->plotArea();
    const QPointF p = lienzo->mapToPosition(dibujado, lienzo->series().constLast());
    return {(p.x() - plano.left()) / plano.width(), (plano.bottom() - p.y()) / plano.height()};
}

// The vertical tick labels as shown, from the bottom: their heights in the plot (in shares of
// its height).
QList<double> alturas_etiquetas_y(const Grafico& chart) {
    const QStringList ticks = chart.etiquetas_y();
    const QRectF plano = chart.chart()->plotArea();
    QList<double> alturas;
    for (const QString& tick : ticks)
        for (const QGraphicsItem* item : chart.scene()->items())
            if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item); text
                && text->isVisible() && text->toPlainText() == tick
                && text->sceneBoundingRect().right() < plano.left()) {
                alturas << (plano.bottom() - text->sceneBoundingRect().center().y())
                        / plano.height();
                break;
            }
    return alturas;
}

// Values far below 10⁻¹³ or far above 10¹⁵ are drawn as the same values near 1 are: the curve
// at the same places, every tick label at its tick and the axis' title shown. With d 10000 m
// the worked example's study depletes at most 3,13·10⁻²⁶ m³; its chart piled the labels up in a
// corner, lost the title and drew the curve at random heights.
void TestGrafico::valuesOfAnySizeDrawAlike_data() {
    QTest::addColumn<double>("factor");
    QTest::newRow("tiny") << 1e-26;
    QTest::newRow("near the least normal") << 1e-300;
    QTest::newRow("huge") << 1e300;
}

void TestGrafico::valuesOfAnySizeDrawAlike() {
    QFETCH(double, factor);
    const double valores[] = {0, 0.41, 1.38, 3.13};
    auto dibujar = [&](Grafico& chart, double f) {
        RejillaGrafico grid(4);
        for (int i = 0; i < 4; ++i) {
            grid.poner_x(i + 1, 10.0 * (i + 1));
            grid.poner_y(i + 1, valores[i] * f);
        }
        chart.resize(500, 300);
        chart.poner_titulo_vertical(QStringLiteral("Volumen Detraido (m^3)"));
        chart.poner_rejilla(grid);
        chart.show();
        return QTest::qWaitForWindowExposed(&chart);
    };
    Grafico plain, scaled;
    QVERIFY(dibujar(plain, 1));
    QVERIFY(dibujar(scaled, factor));

    QVERIFY(textos_mostrados(scaled).contains(QStringLiteral("Volumen Detraido (m^3)")));
    QCOMPARE(scaled.num_puntos(), 4);
    const auto* curve = qobject_cast<QLineSeries*>(scaled.chart()->series().constLast());
    const auto* plain_curve = qobject_cast<QLineSeries*>(plain.chart()->series().constLast());
    QVERIFY(curve && plain_curve);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(scaled.punto(i).y(), valores[i] * factor);
        const QPointF a = en_el_plano(scaled, curve->at(i));
        const QPointF b = en_el_plano(plain, plain_curve->at(i));
        QVERIFY2(std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01,
            qPrintable(QStringLiteral("point %1: (%2, %3) against (%4, %5)")
                           .arg(i)
                           .arg(a.x())
                           .arg(a.y())
                           .arg(b.x())
                           .arg(b.y())));
    }
    // 3,13 / 6 → steps of 1, up to 4: five labels at 0, ¼, ½, ¾ and the top.
    const QList<double> heights = alturas_etiquetas_y(scaled);
    QCOMPARE(heights.size(), 5);
    for (int i = 0; i < heights.size(); ++i)
        QVERIFY2(std::abs(heights[i] - i / 4.0) < 0.03,
            qPrintable(QStringLiteral("label %1 at %2").arg(i).arg(heights[i])));
}

void TestGrafico::ticksUseTheDecimalCommaWithoutGrouping_data() {
    QTest::addColumn<RejillaGrafico>("grid");
    QTest::addColumn<QString>("expected");

    QTest::newRow("ratio between 0 and 1")
        << rejilla({{10.0, 0.69}, {20.0, 0.80}, {30.0, 0.83}, {40.0, 0.887}})
        << QStringLiteral("0,2");
    QTest::newRow("volumes in the thousands")
        << rejilla({{10.0, 6902.0}, {20.0, 11981.0}, {30.0, 17746.0}}) << QStringLiteral("10000");
}

void TestGrafico::ticksUseTheDecimalCommaWithoutGrouping() {
    QFETCH(RejillaGrafico, grid);
    QFETCH(QString, expected);

    Grafico chart;
    chart.resize(500, 300);
    chart.poner_rejilla(grid);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));

    const QStringList texts = textos_mostrados(chart);
    QVERIFY2(texts.contains(expected), qPrintable(texts.join(" | ")));
    const QRegularExpression point_between_digits(QStringLiteral("\\d\\.\\d"));
    for (const QString& text : texts)
        QVERIFY2(!text.contains(point_between_digits), qPrintable(text));
}

// The axes come from the points shown and nothing else (their rules are tested in
// tests/core/test_ejes.cpp): a chart drawn over before shows the same ticks as a new one, and
// shows every label the core gives. A chart used over and over kept the ticks of earlier grids.
void TestGrafico::axesDependOnlyOnTheDataShown_data() {
    QTest::addColumn<RejillaGrafico>("before");
    QTest::addColumn<RejillaGrafico>("grid");
    QTest::addColumn<QStringList>("ticksX");
    QTest::addColumn<QStringList>("ticksY");

    const RejillaGrafico cuarenta
        = rejilla({{0.0, 1000.0}, {10.0, 1000.0}, {10.0, 0.0}, {40.0, 0.0}});
    const QStringList x40 {"0", "10", "20", "30", "40"};
    const QStringList y1000 {"0", "200", "400", "600", "800", "1000"};
    QTest::newRow("study time 40, nothing before") << RejillaGrafico() << cuarenta << x40 << y1000;
    QTest::newRow("study time 40 after 33")
        << rejilla({{0.0, 5.0}, {33.0, 5.0}}) << cuarenta << x40 << y1000;
    QTest::newRow("study time 40 after 1000 days")
        << rejilla({{0.0, 1.0}, {1000.0, 1.0}}) << cuarenta << x40 << y1000;
    // Huge rates get short labels, with the decimal comma.
    QTest::newRow("huge rates")
        << cuarenta << rejilla({{0.0, 2.5e24}, {40.0, 2.5e24}}) << x40
        << QString::fromUtf8("0 5·10²³ 1·10²⁴ 1,5·10²⁴ 2·10²⁴ 2,5·10²⁴").split(' ');
}

void TestGrafico::axesDependOnlyOnTheDataShown() {
    QFETCH(RejillaGrafico, before);
    QFETCH(RejillaGrafico, grid);
    QFETCH(QStringList, ticksX);
    QFETCH(QStringList, ticksY);

    Grafico chart;
    chart.resize(500, 300);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    chart.poner_rejilla(before);
    QTest::qWait(0);
    chart.poner_rejilla(grid);
    QCoreApplication::processEvents();

    QCOMPARE(chart.etiquetas_x(), ticksX);
    QCOMPARE(chart.etiquetas_y(), ticksY);
    QCOMPARE(chart.minimo_x(), 0.0);
    QCOMPARE(chart.maximo_x(), 40.0);
    const QStringList texts = textos_mostrados(chart);
    for (const QString& tick : ticksX + ticksY)
        QVERIFY2(texts.contains(tick), qPrintable(tick + " not in " + texts.join(" | ")));
}

void TestGrafico::titlesShowTheLastTextSet() {
    Grafico chart;
    chart.resize(500, 300);
    chart.poner_rejilla(rejilla({{0.0, 1.0}, {1.0, 2.0}}));
    chart.poner_titulo_horizontal(QStringLiteral("Tiempo"));
    chart.poner_titulo_vertical(QStringLiteral("Bombeo"));
    chart.poner_titulo_vertical(QStringLiteral(" Relación Detraido - Bombeado "));
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));

    // The titles are drawn as rich text, which drops the blanks around them.
    QStringList texts;
    for (const QString& text : textos_mostrados(chart))
        texts << text.trimmed();
    QVERIFY(texts.contains(QStringLiteral("Tiempo")));
    QVERIFY(texts.contains(QStringLiteral("Relación Detraido - Bombeado")));
    QVERIFY(!texts.contains(QStringLiteral("Bombeo")));
    QCOMPARE(chart.titulo_vertical(), QStringLiteral(" Relación Detraido - Bombeado "));
}

void TestGrafico::drawsTheBandUnderTheCurve_data() {
    QTest::addColumn<Banda>("band");
    QTest::addColumn<QList<QPointF>>("p05");
    QTest::addColumn<QList<QPointF>>("p95");
    QTest::addColumn<QList<QPointF>>("p50");

    QTest::newRow("three steps") << Banda {{10, 1, 2, 4}, {20, 3, 5, 8}, {30, 6, 9, 12}}
                                 << QList<QPointF> {{10, 1}, {20, 3}, {30, 6}}
                                 << QList<QPointF> {{10, 4}, {20, 8}, {30, 12}}
                                 << QList<QPointF> {{10, 2}, {20, 5}, {30, 9}};
    // A step that no realization reached has NaN percentiles: no point there.
    QTest::newRow("a step without realizations")
        << Banda {{10, 1, 2, 4}, {20, kNaN, kNaN, kNaN}, {30, 6, 9, 12}}
        << QList<QPointF> {{10, 1}, {30, 6}} << QList<QPointF> {{10, 4}, {30, 12}}
        << QList<QPointF> {{10, 2}, {30, 9}};
    QTest::newRow("only the median known") << Banda {{10, kNaN, 2, 4}} << QList<QPointF> {}
                                           << QList<QPointF> {} << QList<QPointF> {{10, 2}};
}

void TestGrafico::drawsTheBandUnderTheCurve() {
    QFETCH(Banda, band);
    QFETCH(QList<QPointF>, p05);
    QFETCH(QList<QPointF>, p95);
    QFETCH(QList<QPointF>, p50);

    Grafico chart;
    chart.resize(500, 300);
    chart.poner_rejilla(rejilla({{10.0, 2.5}, {20.0, 5.5}, {30.0, 9.5}}));
    chart.poner_banda(band);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));

    QVERIFY(chart.hay_banda());
    QCOMPARE(chart.puntos_p05(), p05);
    QCOMPARE(chart.puntos_p95(), p95);
    QCOMPARE(chart.puntos_p50(), p50);
    QCOMPARE(chart.num_puntos(), 3); // the curve as before
    QCOMPARE(chart.punto(2), QPointF(30, 9.5));

    // Drawn as a shaded area and a dashed line, under the curve and named in the legend.
    QList<QAbstractSeries*> series = chart.chart()->series();
    QCOMPARE(series.size(), 3);
    auto* area = qobject_cast<QAreaSeries*>(series[0]);
    auto* median = qobject_cast<QLineSeries*>(series[1]);
    auto* curve = qobject_cast<QLineSeries*>(series[2]);
    QVERIFY(area && median && curve);
    QCOMPARE(area->isVisible(), !p05.isEmpty());
    QCOMPARE(area->lowerSeries()->points(), p05);
    QCOMPARE(area->upperSeries()->points(), p95);
    QVERIFY(area->brush().color().alpha() < 255);
    QCOMPARE(median->pen().style(), Qt::DashLine);
    QCOMPARE(median->points(), p50);
    QCOMPARE(curve->count(), 3);
    QStringList names
        = {QString::fromUtf8("P5–P95"), QStringLiteral("P50"), QStringLiteral("Determinista")};
    if (p05.isEmpty())
        names.removeFirst();
    QCOMPARE(nombres_leyenda(chart), names);
    QVERIFY(textos_mostrados(chart).contains(QStringLiteral("P50")));

    // The axes hold the band as well as the curve.
    for (const QPointF& p : p05 + p95 + p50) {
        QVERIFY(chart.minimo_x() <= p.x() && p.x() <= chart.maximo_x());
        QVERIFY(chart.minimo_y() <= p.y() && p.y() <= chart.maximo_y());
    }
}

// A chart whose band is taken away again is the chart without one: no legend, the curve alone,
// the axes of the curve.
void TestGrafico::anEmptyBandLeavesTheCurveAlone() {
    const RejillaGrafico grid = rejilla({{10.0, 2.0}, {20.0, 3.0}});
    Grafico plain;
    plain.poner_rejilla(grid);

    Grafico chart;
    chart.poner_banda({{10, 1, 2, 400}, {20, 1, 3, 500}});
    QVERIFY(chart.maximo_y() >= 500);
    chart.poner_banda({});
    chart.poner_rejilla(grid);

    QVERIFY(!chart.hay_banda());
    QVERIFY(chart.puntos_p05().isEmpty() && chart.puntos_p95().isEmpty());
    QVERIFY(chart.puntos_p50().isEmpty());
    QVERIFY(!chart.chart()->legend()->isVisible());
    QVERIFY(nombres_leyenda(chart).isEmpty());
    QCOMPARE(chart.minimo_y(), plain.minimo_y());
    QCOMPARE(chart.maximo_y(), plain.maximo_y());
    QCOMPARE(chart.maximo_x(), plain.maximo_x());
}

void TestGrafico::tornadoSortsTheBarsBySwing_data() {
    QTest::addColumn<Sensibilidades>("sensitivity");
    QTest::addColumn<double>("deterministic");
    QTest::addColumn<Barras>("bars");

    QTest::newRow("widest on top")
        << Sensibilidades {{Parametro::Transmisividad, 9000, 11000},
               {Parametro::Coeficiente, 12000, 8000}, {Parametro::Distancia, 14000, 7000}}
        << 10000.0
        << Barras {{"Distancia d", "14000", "7000"}, {"Coeficiente S", "12000", "8000"},
               {"Transmisividad T", "9000", "11000"}};
    QTest::newRow("one parameter") << Sensibilidades {{Parametro::Conductancia, 500, 900}} << 800.0
                                   << Barras {{QString::fromUtf8("Conductancia λ"), "500", "900"}};
    // The deterministic run's parameter may lie outside its range: both ends on one side.
    QTest::newRow("both ends above the deterministic value")
        << Sensibilidades {{Parametro::Transmisividad, 1200, 1500},
               {Parametro::Distancia, 1100, 1150}}
        << 1000.0 << Barras {{"Transmisividad T", "1200", "1500"}, {"Distancia d", "1100", "1150"}};
    // A run that stopped early gives NaN: that side is not drawn, and the bar goes last.
    QTest::newRow("a side that is not a number")
        << Sensibilidades {{Parametro::Transmisividad, kNaN, 1500},
               {Parametro::Coeficiente, 900, 1100}}
        << 1000.0 << Barras {{"Coeficiente S", "900", "1100"}, {"Transmisividad T", "nan", "1500"}};
    QTest::newRow("no parameters") << Sensibilidades {} << 1000.0 << Barras {};
}

void TestGrafico::tornadoSortsTheBarsBySwing() {
    QFETCH(Sensibilidades, sensitivity);
    QFETCH(double, deterministic);
    QFETCH(Barras, bars);

    GraficoTornado chart;
    chart.resize(600, 300);
    chart.poner_sensibilidad(sensitivity, deterministic);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));

    Barras drawn;
    for (const GraficoTornado::Barra& b : chart.barras())
        drawn << QStringList {
            b.parametro, QString::number(b.en_minimo), QString::number(b.en_maximo)};
    QCOMPARE(drawn, bars);
    QCOMPARE(chart.determinista(), deterministic);
    QCOMPARE(
        chart.titulo_horizontal(), QStringLiteral("Volumen Detraido Acumulado al final (m^3)"));
    for (const GraficoTornado::Barra& b : chart.barras())
        for (double v : {b.en_minimo, b.en_maximo})
            if (!std::isnan(v))
                QVERIFY(chart.minimo_x() < v && v < chart.maximo_x());
    QVERIFY(chart.minimo_x() < deterministic && deterministic < chart.maximo_x());
    // Each colour named once, and the deterministic line.
    QCOMPARE(nombres_leyenda(chart),
        (QStringList {QString::fromUtf8("Parámetro en su mínimo"),
            QString::fromUtf8("Parámetro en su máximo"), QStringLiteral("Determinista")}));
    const QStringList texts = textos_mostrados(chart);
    for (const QStringList& bar : bars)
        QVERIFY2(texts.contains(bar[0]), qPrintable(texts.join(" | ")));
}

void TestGrafico::tornadoReplacesItsBars() {
    GraficoTornado chart;
    chart.poner_sensibilidad(
        {{Parametro::Transmisividad, 1, 3}, {Parametro::Coeficiente, 2, 9}}, 2);
    const qsizetype series = chart.chart()->series().size();
    chart.poner_sensibilidad({{Parametro::Distancia, 20, 40}}, 30);
    QCOMPARE(chart.barras().size(), std::size_t(1));
    QCOMPARE(chart.barras()[0].parametro, QStringLiteral("Distancia d"));
    QCOMPARE(chart.barras()[0].en_maximo, 40.0);
    QCOMPARE(chart.determinista(), 30.0);
    QCOMPARE(chart.chart()->series().size(), series - 2); // two sides a bar
    QVERIFY(chart.minimo_x() >= 0 && chart.maximo_x() <= 50);
}

int main(int argc, char* argv[]) {
    iniciar_recursos();
    QApplication app(argc, argv);
    TestGrafico test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_grafico.moc"
