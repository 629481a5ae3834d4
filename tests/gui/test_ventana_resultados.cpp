// The results window over runs made by the model itself: the schedule chart's steps for study
// times that are whole, half-way and long; the results chart for one and for ten
// steps; printing into a PDF file, also when the print dialog is cancelled and when printing
// fails; the report handed to the desktop's viewer; and, with an uncertainty study, its bands on
// the charts and the tornado chart. The bands here are made up, so that each magnitude's can be
// told from the others'; the core computes the real ones (tests/core).

#include "apoyo.h"
#include "core/modelo/simulacion.h"
#include "dialogos_guion.h"
#include "gui/grafico.h"
#include "gui/ventana_resultados.h"

#include <QLegend>

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

using fluxen::Grafico;
using fluxen::VentanaResultados;

namespace {

using Periodos = QList<QPointF>; // rate (m³/day), end instant (days)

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
    void chartsTheDepletionRate_data();
    void chartsTheDepletionRate();
    void keepsTheChartForAnUnknownQuantity();
    void everyTextFitsItsControl();
    void printsAndRestoresTheWindow_data();
    void printsAndRestoresTheWindow();
    void opensTheReport_data();
    void opensTheReport();
    void noBandsWithoutAStudy();
    void chartsTheBands_data();
    void chartsTheBands();
    void tornadoOptionOnlyWithBands();
    void showsTheTornado();
    void printsTheTornado();
    void everyTextFitsWithBands();

private:
    // Runs the model over the schedule and opens the window as the calculate command does.
    // The report is "informe.txt" in the scratch folder unless given.
    void run(double studyTime, const Periodos& periodos, int steps = 4, QString report = {},
        const fluxen::ResultadoBandas* uncertainty = nullptr) {
        if (report.isEmpty())
            report = dir.filePath(QStringLiteral("informe.txt"));
        fluxen::Estudio estudio;
        estudio.acuifero = {1000, 0.1};
        estudio.distancia = 100;
        estudio.tiempo_estudio = studyTime;
        estudio.num_tiempos = steps;
        for (const QPointF& periodo : periodos)
            estudio.programa.anadir({periodo.x(), periodo.y()});
        resultado = fluxen::simular(estudio);
        QCOMPARE(resultado.fin, fluxen::FinSimulacion::Completa);
        window = std::make_unique<VentanaResultados>(
            estudio, resultado, report, dialogs, nullptr, uncertainty);
        QVERIFY(showActive(window.get()));
    }
    Grafico* chart(int n) const {
        return window->findChild<Grafico*>(QStringLiteral("MSChart%1").arg(n));
    }
    template <class T> T* child(const char* name) const {
        return window->findChild<T*>(QLatin1String(name));
    }
    // The example's run (50 days, 4 steps) with made-up bands: per step k (from 1) the
    // cumulative depletion's percentiles are 100k + 1, 2, 3, the ratio's k/10 + 0,01, 0,02,
    // 0,03 and the rate's 10k + 4, 5, 6; the last step has no realization (NaN).
    void runWithBands() {
        bands = {};
        for (int k = 1; k <= 4; ++k) {
            const double n = k == 4 ? std::numeric_limits<double>::quiet_NaN() : k;
            bands.pasos.push_back({12.5 * k, {100 * n + 1, 100 * n + 2, 100 * n + 3},
                {n / 10 + 0.01, n / 10 + 0.02, n / 10 + 0.03},
                {10 * n + 4, 10 * n + 5, 10 * n + 6}});
        }
        bands.sensibilidad = {{fluxen::Parametro::Transmisividad, 900, 1100},
            {fluxen::Parametro::Coeficiente, 1500, 500}, {fluxen::Parametro::Distancia, 1010, 990}};
        run(50, {{1000, 20}}, 4, {}, &bands);
    }
    QRadioButton* option(int n) const {
        return window->findChild<QRadioButton*>(QStringLiteral("Option%1").arg(n));
    }
    fluxen::GraficoTornado* tornado() const {
        return window->findChild<fluxen::GraficoTornado*>(QStringLiteral("GraficoTornado"));
    }
    static QList<QPointF> points(const Grafico* g) {
        QList<QPointF> all;
        for (int i = 0; i < g->num_puntos(); ++i)
            all << g->punto(i);
        return all;
    }

    ScriptedDialogs dialogs;
    ModalWatchdog watchdog;
    QTemporaryDir dir;
    fluxen::ResultadoSimulacion resultado;
    fluxen::ResultadoBandas bands;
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
    QTest::addColumn<double>("studyTime");
    QTest::addColumn<Periodos>("periodos");
    QTest::addColumn<QList<QPointF>>("expected");

    QTest::newRow("ends at days 4 and 7")
        << 10.0 << Periodos {{100, 4}, {50, 7}}
        << QList<QPointF> {{0, 100}, {4, 100}, {4, 50}, {7, 50}, {7, 0}, {10, 0}};
    QTest::newRow("the second ends with the study time")
        << 10.0 << Periodos {{100, 4}, {50, 10}}
        << QList<QPointF> {{0, 100}, {4, 100}, {4, 50}, {10, 50}};
    QTest::newRow("one period over the whole study time")
        << 10.0 << Periodos {{80, 10}} << QList<QPointF> {{0, 80}, {10, 80}};
    // The chart ends at the study time, whole or not (it was rounded to whole days).
    QTest::newRow("10,5 days") << 10.5 << Periodos {{80, 10}}
                               << QList<QPointF> {{0, 80}, {10, 80}, {10, 0}, {10.5, 0}};
    QTest::newRow("11,5 days") << 11.5 << Periodos {{80, 10}}
                               << QList<QPointF> {{0, 80}, {10, 80}, {10, 0}, {11.5, 0}};
    // Long study times: the same corners of the rate's steps.
    QTest::newRow("32767 days") << 32767.0 << Periodos {{100, 10}}
                                << QList<QPointF> {{0, 100}, {10, 100}, {10, 0}, {32767, 0}};
    QTest::newRow("40000 days, beyond 16 bits")
        << 40000.0 << Periodos {{100, 10}}
        << QList<QPointF> {{0, 100}, {10, 100}, {10, 0}, {40000, 0}};
}

void TestVentanaResultados::chartsTheScheduleOfTheRun() {
    QFETCH(double, studyTime);
    QFETCH(Periodos, periodos);
    QFETCH(QList<QPointF>, expected);

    run(studyTime, periodos);
    QCOMPARE(chart(2)->titulo_horizontal(), QString::fromUtf8("Tiempo (días)"));
    QCOMPARE(chart(2)->titulo_vertical(), QString::fromUtf8("Caudal (m³/día)"));
    QCOMPARE(points(chart(2)), expected);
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

    run(50, {{1000, 20}}, steps);
    QVERIFY(child<QRadioButton>("Option1")->isChecked());
    QCOMPARE(chart(1)->titulo_horizontal(), QStringLiteral("Tiempo ( dias )"));
    QCOMPARE(chart(1)->titulo_vertical(), QStringLiteral("Volumen Detraido (m^3)"));
    QCOMPARE(chart(1)->num_puntos(), steps);
    for (int i = 0; i < steps; ++i) {
        const fluxen::Paso& paso = resultado.pasos[static_cast<std::size_t>(i)];
        QCOMPARE(chart(1)->punto(i), QPointF(times[i], paso.detraido));
        QVERIFY(paso.detraido > 0);
    }
}

void TestVentanaResultados::chartsTheDepletionRate_data() {
    chartsOnePointPerStep_data();
}

// The fourth option: the rate taken from the river at each step's end, after the others.
void TestVentanaResultados::chartsTheDepletionRate() {
    QFETCH(int, steps);
    QFETCH(QList<double>, times);

    run(50, {{1000, 20}}, steps);
    auto* option = child<QRadioButton>("Option4");
    QCOMPARE(option->text(), QString::fromUtf8("Caudal Detraído"));
    QTest::mouseClick(child<QRadioButton>("Option2"), Qt::LeftButton);
    QTest::mouseClick(option, Qt::LeftButton);
    QVERIFY(option->isChecked());
    QVERIFY(!child<QRadioButton>("Option2")->isChecked());

    QCOMPARE(chart(1)->titulo_horizontal(), QStringLiteral("Tiempo ( dias )"));
    QCOMPARE(chart(1)->titulo_vertical(), QStringLiteral("Caudal Detraido (m^3/dia)"));
    QVERIFY(chart(1)->rejilla()
        == fluxen::rejilla_resultados(resultado, steps, fluxen::Magnitud::Caudal));
    QCOMPARE(chart(1)->num_puntos(), steps);
    for (int i = 0; i < steps; ++i) {
        const fluxen::Paso& paso = resultado.pasos[static_cast<std::size_t>(i)];
        QCOMPARE(chart(1)->punto(i), QPointF(times[i], paso.caudal_detraido));
        // A rate, not a volume: below the pumped 1000 m³/day.
        QVERIFY(paso.caudal_detraido > 0 && paso.caudal_detraido < 1000);
    }

    // Back to the first option.
    QTest::mouseClick(child<QRadioButton>("Option1"), Qt::LeftButton);
    QCOMPARE(chart(1)->titulo_vertical(), QStringLiteral("Volumen Detraido (m^3)"));
    QCOMPARE(chart(1)->punto(0).y(), resultado.pasos[0].detraido);
}

void TestVentanaResultados::keepsTheChartForAnUnknownQuantity() {
    run(50, {{1000, 20}});
    QTest::mouseClick(child<QRadioButton>("Option3"), Qt::LeftButton);
    const QList<QPointF> ratio = points(chart(1));
    QCOMPARE(ratio.size(), 4);
    QVERIFY(ratio.last().y() > 0 && ratio.last().y() < 1);

    window->actualizar(static_cast<fluxen::Magnitud>(5));
    QCOMPARE(chart(1)->titulo_vertical(), QStringLiteral(" Relación Detraido - Bombeado "));
    QCOMPARE(points(chart(1)), ratio);
}

void TestVentanaResultados::everyTextFitsItsControl() {
    run(50, {{1000, 20}});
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

    run(40, {{1000, 10}, {500, 30}});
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
    // The name goes whole to the desktop, blanks and all.
    const QString report = QStringLiteral("/datos/mis estudios/informe del río.txt");
    run(50, {{1000, 20}}, 4, report);

    dialogs.expectOpenDocument(report, opened);
    if (!opened)
        dialogs.expectMessage(
            QString::fromUtf8("No se ha podido abrir el fichero de resultados: ") + report);
    QTest::mouseClick(child<QPushButton>("Command3"), Qt::LeftButton);
    QVERIFY(window->isVisible());
}

// Without an uncertainty study the window is the one it always was: four options, no band, no
// legend, no tornado.
void TestVentanaResultados::noBandsWithoutAStudy() {
    run(50, {{1000, 20}});
    for (int n : {1, 2, 3, 4}) {
        QTest::mouseClick(option(n), Qt::LeftButton);
        QVERIFY(!chart(1)->hay_banda());
        QVERIFY(!chart(1)->chart()->legend()->isVisible());
    }
    QVERIFY(!option(5));
    QVERIFY(!tornado());
    QCOMPARE(child<QGroupBox>("Frame1")->findChildren<QRadioButton*>().size(), 4);
}

void TestVentanaResultados::chartsTheBands_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QList<double>>("lower"); // per step with realizations
    QTest::addColumn<QList<double>>("median");
    QTest::addColumn<QList<double>>("upper");

    QTest::newRow("cumulative") << 2 << QList<double> {101, 201, 301}
                                << QList<double> {102, 202, 302} << QList<double> {103, 203, 303};
    QTest::newRow("ratio") << 3 << QList<double> {0.11, 0.21, 0.31}
                           << QList<double> {0.12, 0.22, 0.32} << QList<double> {0.13, 0.23, 0.33};
    QTest::newRow("rate") << 4 << QList<double> {14, 24, 34} << QList<double> {15, 25, 35}
                          << QList<double> {16, 26, 36};
    // The volume of each step has no band.
    QTest::newRow("per step") << 1 << QList<double> {} << QList<double> {} << QList<double> {};
}

void TestVentanaResultados::chartsTheBands() {
    QFETCH(int, option);
    QFETCH(QList<double>, lower);
    QFETCH(QList<double>, median);
    QFETCH(QList<double>, upper);

    runWithBands();
    QTest::mouseClick(this->option(option == 1 ? 2 : 1), Qt::LeftButton);
    QTest::mouseClick(this->option(option), Qt::LeftButton);
    auto at_ends = [](const QList<double>& values) {
        QList<QPointF> p;
        for (int i = 0; i < values.size(); ++i)
            p << QPointF(12.5 * (i + 1), values[i]);
        return p;
    };
    QCOMPARE(chart(1)->puntos_p05(), at_ends(lower));
    QCOMPARE(chart(1)->puntos_p50(), at_ends(median));
    QCOMPARE(chart(1)->puntos_p95(), at_ends(upper));
    QCOMPARE(chart(1)->hay_banda(), !lower.isEmpty());
    QCOMPARE(chart(1)->chart()->legend()->isVisible(), !lower.isEmpty());
    // The deterministic curve as without bands.
    const fluxen::Magnitud magnitudes[] = {fluxen::Magnitud::Detraido, fluxen::Magnitud::Acumulado,
        fluxen::Magnitud::Relacion, fluxen::Magnitud::Caudal};
    QVERIFY(
        chart(1)->rejilla() == fluxen::rejilla_resultados(resultado, 4, magnitudes[option - 1]));
    QCOMPARE(chart(1)->num_puntos(), 4);
    QVERIFY(chart(1)->isVisible());
}

void TestVentanaResultados::tornadoOptionOnlyWithBands() {
    runWithBands();
    QVERIFY(option(5));
    QCOMPARE(option(5)->text(), QStringLiteral("Sensibilidad (tornado)"));
    QVERIFY(option(5)->isEnabled());
    QVERIFY(option(5)->isVisible());
    QCOMPARE(option(5)->parentWidget(), child<QGroupBox>("Frame1"));
    QVERIFY(tornado() && !tornado()->isVisible());
    QVERIFY(option(1)->isChecked());
    // Below the fourth option, inside the frame.
    QVERIFY(option(5)->geometry().top() >= option(4)->geometry().bottom());
    QVERIFY(child<QGroupBox>("Frame1")->contentsRect().contains(option(5)->geometry()));
}

void TestVentanaResultados::showsTheTornado() {
    runWithBands();
    QTest::mouseClick(option(5), Qt::LeftButton);
    QVERIFY(option(5)->isChecked());
    QVERIFY(tornado()->isVisible());
    QVERIFY(!chart(1)->isVisible());
    QCOMPARE(tornado()->geometry(), chart(1)->geometry());
    QVERIFY(chart(2)->isVisible());

    // Around the deterministic final cumulative depletion, the widest swing on top.
    QCOMPARE(tornado()->determinista(), resultado.pasos.back().acumulado);
    const auto bars = tornado()->barras();
    QCOMPARE(bars.size(), std::size_t(3));
    QCOMPARE(bars[0].parametro, QStringLiteral("Coeficiente S"));
    QCOMPARE(bars[0].en_minimo, 1500.0);
    QCOMPARE(bars[0].en_maximo, 500.0);
    QCOMPARE(bars[1].parametro, QStringLiteral("Transmisividad T"));
    QCOMPARE(bars[2].parametro, QStringLiteral("Distancia d"));
    QCOMPARE(bars[2].en_maximo, 990.0);

    // Another option brings the results chart back.
    QTest::mouseClick(option(3), Qt::LeftButton);
    QVERIFY(!tornado()->isVisible());
    QVERIFY(chart(1)->isVisible());
    QCOMPARE(chart(1)->titulo_vertical(), QStringLiteral(" Relación Detraido - Bombeado "));
    QVERIFY(chart(1)->hay_banda());
}

// What is printed is what is shown: the tornado, in the results chart's place.
void TestVentanaResultados::printsTheTornado() {
    runWithBands();
    QTest::mouseClick(option(5), Qt::LeftButton);
    const QString pdf = dir.filePath(QStringLiteral("tornado.pdf"));
    QFile::remove(pdf);
    dialogs.expectPrinter(pdf, true);
    QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);
    QVERIFY(fileBytes(pdf).startsWith("%PDF"));
    QVERIFY(tornado()->isVisible());
    QVERIFY(!chart(1)->isVisible());
    QVERIFY(child<QGroupBox>("Frame1")->isVisible());
    QVERIFY(option(5)->isChecked());
}

void TestVentanaResultados::everyTextFitsWithBands() {
    runWithBands();
    const QStringList clipped = clippedTexts(window.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
}

int main(int argc, char* argv[]) {
    initFluxenResources();
    QApplication app(argc, argv);
    TestVentanaResultados test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_ventana_resultados.moc"
