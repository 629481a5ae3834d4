// The results window over runs made by the model itself: the schedule chart for study times
// that are whole, half-way and beyond one row per day; the results chart for one and for ten
// steps; printing into a PDF file, also when the print dialog is cancelled and when printing
// fails; and the report handed to the desktop's viewer.

#include "apoyo.h"
#include "components/grafico.h"
#include "dialogos_guion.h"
#include "model/datos.h"
#include "model/simulacion.h"
#include "results/ventana_resultados.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sstream>

using fluxen::Grafico;
using fluxen::VentanaResultados;

namespace {

using Periodos = QList<QPointF>; // rate (m³/day), end instant (days)

// A curve with one point per whole day: rate[t] at time t.
QList<QPointF> porDias(const QList<double>& rates) {
    QList<QPointF> points;
    for (int t = 0; t < rates.size(); ++t)
        points << QPointF(t, rates[t]);
    return points;
}

} // namespace

class TestVentanaResultados : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void chartsTheScheduleOfTheRun_data();
    void chartsTheScheduleOfTheRun();
    void chartsOnePointPerStep_data();
    void chartsOnePointPerStep();
    void keepsTheChartForAnUnknownQuantity();
    void everyTextFitsItsControl();
    void printsAndRestoresTheWindow_data();
    void printsAndRestoresTheWindow();
    void opensTheReport_data();
    void opensTheReport();

private:
    // Runs the model over the schedule and opens the window as the calculate command does.
    void run(const QString& studyTime, const Periodos& periodos, int steps = 4) {
        datos = std::make_unique<fluxen::DatosSimulacion>();
        datos->num_bombeos = static_cast<std::int16_t>(periodos.size());
        for (int i = 0; i < periodos.size(); ++i) {
            datos->tabla_bombeos[static_cast<std::size_t>(i + 1)][1] = periodos[i].x();
            datos->tabla_bombeos[static_cast<std::size_t>(i + 1)][2] = periodos[i].y();
        }
        std::ostringstream report;
        const auto run = fluxen::calcular(
            {"1000", "0,1", "100", studyTime.toStdString(), std::to_string(steps), "informe.txt"},
            *datos, report);
        QCOMPARE(run.fin, fluxen::FinRun::Completo);
        window = std::make_unique<VentanaResultados>(*datos, studyTime, dialogs);
        window->fichero_salida = dir.filePath(QStringLiteral("informe.txt"));
        QVERIFY(showActive(window.get()));
    }
    Grafico* chart(int n) const {
        return window->findChild<Grafico*>(QStringLiteral("MSChart%1").arg(n));
    }
    template <class T> T* child(const char* name) const {
        return window->findChild<T*>(QLatin1String(name));
    }
    static QList<QPointF> points(const Grafico* g) {
        QList<QPointF> all;
        for (int i = 0; i < g->pointCount(); ++i)
            all << g->point(i);
        return all;
    }

    ScriptedDialogs dialogs;
    ModalWatchdog watchdog;
    QTemporaryDir dir;
    std::unique_ptr<fluxen::DatosSimulacion> datos;
    std::unique_ptr<VentanaResultados> window;
};

void TestVentanaResultados::init() {
    QVERIFY(dir.isValid());
    dialogs.reset();
    watchdog.arm();
}

void TestVentanaResultados::cleanup() {
    watchdog.disarm();
    window.reset();
    VERIFY_SCRIPT(dialogs);
    VERIFY_NO_MODAL_LEFT(watchdog);
}

void TestVentanaResultados::chartsTheScheduleOfTheRun_data() {
    QTest::addColumn<QString>("studyTime");
    QTest::addColumn<Periodos>("periodos");
    QTest::addColumn<QList<QPointF>>("expected");
    QTest::addColumn<int>("diasEstudio");

    QTest::newRow("ends at days 4 and 7")
        << "10" << Periodos {{100, 4}, {50, 7}}
        << porDias({100, 100, 100, 50, 50, 50, 0, 0, 0, 0, 0}) << 10;
    QTest::newRow("the second ends with the study time")
        << "10" << Periodos {{100, 4}, {50, 10}}
        << porDias({100, 100, 100, 50, 50, 50, 50, 50, 50, 50, 50}) << 10;
    QTest::newRow("one period over the whole study time")
        << "10" << Periodos {{80, 10}} << porDias(QList<double>(11, 80)) << 10;
    QTest::newRow("10,5 days round down to 10")
        << "10,5" << Periodos {{80, 10}} << porDias(QList<double>(11, 80)) << 10;
    QTest::newRow("11,5 days round up to 12")
        << "11,5" << Periodos {{80, 10}}
        << porDias({80, 80, 80, 80, 80, 80, 80, 80, 80, 0, 0, 0, 0}) << 12;
    // Too long for one row per day: the corners of the rate's steps.
    QTest::newRow("32767 days") << "32767" << Periodos {{100, 10}}
                                << QList<QPointF> {{0, 100}, {10, 100}, {10, 0}, {32767, 0}}
                                << 32767;
    QTest::newRow("40000 days, beyond 16 bits")
        << "40000" << Periodos {{100, 10}}
        << QList<QPointF> {{0, 100}, {10, 100}, {10, 0}, {40000, 0}} << 0;
}

void TestVentanaResultados::chartsTheScheduleOfTheRun() {
    QFETCH(QString, studyTime);
    QFETCH(Periodos, periodos);
    QFETCH(QList<QPointF>, expected);
    QFETCH(int, diasEstudio);

    run(studyTime, periodos);
    QCOMPARE(chart(2)->horizontalTitle(), QStringLiteral("Tiempo"));
    QCOMPARE(chart(2)->verticalTitle(), QStringLiteral("Bombeo"));
    QCOMPARE(points(chart(2)), expected);
    QCOMPARE(datos->dias_estudio, diasEstudio);
}

void TestVentanaResultados::chartsOnePointPerStep_data() {
    QTest::addColumn<int>("steps");
    QTest::addColumn<QList<double>>("times");
    QTest::newRow("one step") << 1 << QList<double> {50};
    QTest::newRow("ten steps") << 10 << QList<double> {5, 10, 15, 20, 25, 30, 35, 40, 45, 50};
}

void TestVentanaResultados::chartsOnePointPerStep() {
    QFETCH(int, steps);
    QFETCH(QList<double>, times);

    run(QStringLiteral("50"), {{1000, 20}}, steps);
    QVERIFY(child<QRadioButton>("Option1")->isChecked());
    QCOMPARE(chart(1)->horizontalTitle(), QStringLiteral("Tiempo ( dias )"));
    QCOMPARE(chart(1)->verticalTitle(), QStringLiteral("Volumen Detraido (m^3)"));
    QCOMPARE(chart(1)->pointCount(), steps);
    for (int i = 0; i < steps; ++i) {
        const auto& fila = datos->tabla_resultados[static_cast<std::size_t>(i + 1)];
        QCOMPARE(chart(1)->point(i), QPointF(times[i], fila[2]));
        QVERIFY(fila[2] > 0);
    }
}

void TestVentanaResultados::keepsTheChartForAnUnknownQuantity() {
    run(QStringLiteral("50"), {{1000, 20}});
    QTest::mouseClick(child<QRadioButton>("Option3"), Qt::LeftButton);
    const QList<QPointF> ratio = points(chart(1));
    QCOMPARE(ratio.size(), 4);
    QVERIFY(ratio.last().y() > 0 && ratio.last().y() < 1);

    window->actualizar(5);
    QCOMPARE(chart(1)->verticalTitle(), QStringLiteral(" Relación Detraido - Bombeado "));
    QCOMPARE(points(chart(1)), ratio);
}

void TestVentanaResultados::everyTextFitsItsControl() {
    run(QStringLiteral("50"), {{1000, 20}});
    const QStringList clipped = clippedTexts(window.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
}

void TestVentanaResultados::printsAndRestoresTheWindow_data() {
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("printerWorks");
    QTest::newRow("dialog confirmed") << true << true;
    QTest::newRow("dialog cancelled: printed all the same") << false << true;
    QTest::newRow("printing fails") << true << false;
}

void TestVentanaResultados::printsAndRestoresTheWindow() {
    QFETCH(bool, accepted);
    QFETCH(bool, printerWorks);

    run(QStringLiteral("40"), {{1000, 10}, {500, 30}});
    const QString pdf = dir.filePath(
        printerWorks ? QStringLiteral("graficos.pdf") : QStringLiteral("no existe/graficos.pdf"));
    QFile::remove(pdf);
    const int width = chart(2)->width();
    QVERIFY(width < chart(1)->width());

    dialogs.expectPrinter(pdf, accepted);
    if (!printerWorks)
        dialogs.expectMessage(QString::fromUtf8("No se ha podido imprimir el gráfico"));
    QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);

    for (const char* name : {"Command1", "Command2", "Command3"})
        QVERIFY2(child<QPushButton>(name)->isVisible(), name);
    QVERIFY(child<QGroupBox>("Frame1")->isVisible());
    QCOMPARE(chart(2)->width(), width);
    QVERIFY(window->isVisible());
    if (printerWorks) {
        const QByteArray bytes = fileBytes(pdf);
        QVERIFY(bytes.startsWith("%PDF"));
        QCOMPARE(bytes.count("/Type /Page\n"), 1);
    } else {
        QVERIFY(!QFile::exists(pdf));
    }
}

void TestVentanaResultados::opensTheReport_data() {
    QTest::addColumn<bool>("opened");
    QTest::newRow("viewer started") << true;
    QTest::newRow("no viewer") << false;
}

void TestVentanaResultados::opensTheReport() {
    QFETCH(bool, opened);
    run(QStringLiteral("50"), {{1000, 20}});
    // The name goes whole to the desktop, blanks and all.
    window->fichero_salida = QStringLiteral("/datos/mis estudios/informe del río.txt");

    dialogs.expectOpenDocument(window->fichero_salida, opened);
    if (!opened)
        dialogs.expectMessage(QString::fromUtf8("No se ha podido abrir el fichero de resultados: ")
            + window->fichero_salida);
    QTest::mouseClick(child<QPushButton>("Command3"), Qt::LeftButton);
    QVERIFY(window->isVisible());
}

int main(int argc, char* argv[]) {
    initFluxenResources();
    QApplication app(argc, argv);
    TestVentanaResultados test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_ventana_resultados.moc"
