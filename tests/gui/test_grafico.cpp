// The chart component: which rows of a data grid become points, axes that always show the
// points, and tick labels in the Spanish convention. Its look (colours, fonts) is left out.

#include "apoyo.h"
#include "gui/grafico.h"

#include <cmath>

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QTest>

using fluxen::FilaGrafico;
using fluxen::Grafico;
using fluxen::RejillaGrafico;

Q_DECLARE_METATYPE(RejillaGrafico)

namespace {

RejillaGrafico rejilla(std::initializer_list<FilaGrafico> filas) {
    RejillaGrafico r;
    r.filas.assign(filas);
    return r;
}

// Every text the chart shows: tick labels and axis titles.
QStringList shownTexts(const Grafico& chart) {
    QStringList texts;
    for (const QGraphicsItem* item : chart.scene()->items())
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            text && text->isVisible())
            texts << text->toPlainText();
    return texts;
}

} // namespace

class TestGrafico : public QObject {
    Q_OBJECT

private slots:
    void extremeValuesStillDraw_data();
    void extremeValuesStillDraw();
    void drawsTheRowsWithBothValues_data();
    void drawsTheRowsWithBothValues();
    void ticksUseTheDecimalCommaWithoutGrouping_data();
    void ticksUseTheDecimalCommaWithoutGrouping();
    void titlesShowTheLastTextSet();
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

    const QStringList texts = shownTexts(chart);
    QVERIFY2(texts.contains(expected), qPrintable(texts.join(" | ")));
    const QRegularExpression point_between_digits(QStringLiteral("\\d\\.\\d"));
    for (const QString& text : texts)
        QVERIFY2(!text.contains(point_between_digits), qPrintable(text));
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
    for (const QString& text : shownTexts(chart))
        texts << text.trimmed();
    QVERIFY(texts.contains(QStringLiteral("Tiempo")));
    QVERIFY(texts.contains(QStringLiteral("Relación Detraido - Bombeado")));
    QVERIFY(!texts.contains(QStringLiteral("Bombeo")));
    QCOMPARE(chart.titulo_vertical(), QStringLiteral(" Relación Detraido - Bombeado "));
}

int main(int argc, char* argv[]) {
    initFluxenResources();
    QApplication app(argc, argv);
    TestGrafico test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_grafico.moc"
