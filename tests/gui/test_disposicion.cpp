// Where an anchored control goes in a window enlarged beyond its designed size
// (rectangulo_anclado): its designed place in twips, turned into pixels at 15 twips to the
// pixel (to the nearest pixel), then moved and grown by its shares of the extra room, each
// share rounded to the nearest pixel, halves away from zero. Every expected place below is
// worked out by hand in the comment beside it.

#include "gui/disposicion.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QTest>

using fluxen::Anclaje;
using fluxen::Diseno;
using fluxen::rectangulo_anclado;

class TestDisposicion : public QObject {
    Q_OBJECT

private slots:
    void anchoredPlace_data();
    void anchoredPlace();
};

void TestDisposicion::anchoredPlace_data() {
    QTest::addColumn<QRect>("twips"); // the designed place
    QTest::addColumn<QList<double>>("shares"); // left, top, width, height
    QTest::addColumn<QSize>("extra");
    QTest::addColumn<QRect>("expected"); // in pixels

    // 150, 300, 1500, 750 twips are 10, 20, 100, 50 pixels.
    const QRect disenado(150, 300, 1500, 750);
    const QList<double> todo {1, 1, 1, 1};
    QTest::newRow("designed size: the designed place")
        << disenado << todo << QSize(0, 0) << QRect(10, 20, 100, 50);
    QTest::newRow("no anchor: stays")
        << disenado << QList<double> {0, 0, 0, 0} << QSize(40, 30) << QRect(10, 20, 100, 50);
    // 100 + 40 wide, 50 + 30 high.
    QTest::newRow("grows") << disenado << QList<double> {0, 0, 1, 1} << QSize(40, 30)
                           << QRect(10, 20, 140, 80);
    // Top 20 + 30.
    QTest::newRow("moves down") << disenado << QList<double> {0, 1, 0, 0} << QSize(40, 30)
                                << QRect(10, 50, 100, 50);
    // Left 10 + 40.
    QTest::newRow("moves right") << disenado << QList<double> {1, 0, 0, 0} << QSize(40, 30)
                                 << QRect(50, 20, 100, 50);
    QTest::newRow("follows the corner")
        << disenado << QList<double> {1, 1, 0, 0} << QSize(40, 30) << QRect(50, 50, 100, 50);
    // Top 20 + 15, width 100 + 40, height 50 + 15.
    QTest::newRow("half the height each")
        << disenado << QList<double> {0, 0.5, 1, 0.5} << QSize(40, 30) << QRect(10, 35, 140, 65);
    // Two thirds and one third of 32: 21,33 → 21 and 10,67 → 11, which add up to 32 again;
    // top 20 + 21, height 50 + 11.
    QTest::newRow("two thirds and one third")
        << disenado << QList<double> {0, 2.0 / 3.0, 1, 1.0 / 3.0} << QSize(0, 32)
        << QRect(10, 41, 100, 61);
    // Halves away from zero: 0,5 × 5 = 2,5 → 3 (not 2, the even one) and 0,5 × 3 = 1,5 → 2.
    QTest::newRow("halves away from zero")
        << disenado << QList<double> {0.5, 0.5, 0, 0} << QSize(5, 3) << QRect(13, 22, 100, 50);
    // Each part is rounded on its own: left 10 + 2,5 → 13 and width 100 + 2,5 → 103 put the
    // right edge at 116, one pixel beyond 10 + 100 + 5.
    QTest::newRow("parts rounded apart")
        << disenado << QList<double> {0.5, 0, 0.5, 0} << QSize(5, 0) << QRect(13, 20, 103, 50);
    // 128 twips = 8,53 → 9 pixels, 97 = 6,47 → 6, 1000 = 66,67 → 67, 500 = 33,33 → 33.
    QTest::newRow("twips to the nearest pixel")
        << QRect(128, 97, 1000, 500) << todo << QSize(0, 0) << QRect(9, 6, 67, 33);
    QTest::newRow("twips to the nearest pixel, grown")
        << QRect(128, 97, 1000, 500) << QList<double> {0, 0, 1, 1} << QSize(10, 4)
        << QRect(9, 6, 77, 37);
}

void TestDisposicion::anchoredPlace() {
    QFETCH(QRect, twips);
    QFETCH(QList<double>, shares);
    QFETCH(QSize, extra);
    QFETCH(QRect, expected);
    QCOMPARE(shares.size(), 4);
    const Diseno diseno {"Control", nullptr, twips.x(), twips.y(), twips.width(), twips.height()};
    const Anclaje anclaje {shares[0], shares[1], shares[2], shares[3]};
    QCOMPARE(rectangulo_anclado(diseno, anclaje, extra), expected);
}

QTEST_APPLESS_MAIN(TestDisposicion)

#include "test_disposicion.moc"
