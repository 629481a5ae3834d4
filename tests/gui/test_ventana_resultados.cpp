// The results window over runs made by the model itself: the schedule chart's steps for study
// times that are whole, half-way and long; the results chart for one and for ten
// steps; printing into a PDF file, also when the print dialog is cancelled and when printing
// fails; the report handed to the desktop's viewer; and, with an uncertainty study, its bands on
// the charts and the tornado chart; the exports (CSV, PNG at each size, SVG), where their
// dialogs open, printing as vectors, and the menu's keys. The bands here are made up, so that
// each magnitude's can be told from the others'; the core computes the real ones (tests/core).

#include "apoyo.h"
#include "core/calculo/simulacion.h"
#include "core/casos/exportar.h"
#include "core/casos/salidas.h"
#include "dialogos_guion.h"
#include "gui/etiqueta_ruta.h"
#include "gui/grafico.h"
#include "gui/ventana_resultados.h"

#include <QLegend>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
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
    void enterPressesTheFocusedButtonOnly_data();
    void enterPressesTheFocusedButtonOnly();
    void escapeClosesTheWindow_data();
    void escapeClosesTheWindow();
    void opensAtItsDesignedSizeAndGrows();
    void showsTheReportPath_data();
    void showsTheReportPath();
    void exportsTheTable_data();
    void exportsTheTable();
    void exportsTheTableWithTheBands();
    void exportsTheChartShown_data();
    void exportsTheChartShown();
    void copiesTheChartShown_data();
    void copiesTheChartShown();
    void exportsThePngAtTheSizeChosen_data();
    void exportsThePngAtTheSizeChosen();
    void printsTheChartsAsVectors_data();
    void printsTheChartsAsVectors();
    void exportsStartWhereTheLastOneWent();
    void keysReachTheMenu();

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
        QVERIFY(mostrar_activa(window.get()));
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
    void calcular_con_bandas() {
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
    // The export dialog's filters of the result table, in the order it lists them.
    static QStringList filtros_csv() {
        return {QString::fromUtf8(
                    "Tabla CSV para hoja de cálculo en español: «;» y coma decimal (*.csv)"),
            QString::fromUtf8("Tabla CSV con «,» y punto decimal, como fluxen-cli --csv (*.csv)")};
    }
    static QList<QPointF> points(const Grafico* g) {
        QList<QPointF> all;
        for (int i = 0; i < g->num_puntos(); ++i)
            all << g->punto(i);
        return all;
    }

    DialogosGuion dialogs;
    VigilanteModales watchdog;
    QTemporaryDir dir;
    fluxen::ResultadoSimulacion resultado;
    fluxen::ResultadoBandas bands;
    std::unique_ptr<VentanaResultados> window;
};

void TestVentanaResultados::init() {
    QVERIFY(dir.isValid());
    dialogs.reiniciar();
    watchdog.armar();
}

void TestVentanaResultados::cleanup() {
    watchdog.desarmar();
    window.reset();
    VERIFICAR_GUION(dialogs);
    VERIFICAR_SIN_MODALES(watchdog);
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
    const QStringList clipped = textos_recortados(window.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
}

void TestVentanaResultados::printsAndRestoresTheWindow_data() {
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("printerWorks");
    QTest::newRow("dialog confirmed") << true << true;
    // Cancelling the print dialog printed all the same.
    QTest::newRow("dialog cancelled: nothing printed") << false << true;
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

    dialogs.esperar_impresora(pdf, accepted);
    if (!printerWorks)
        dialogs.esperar_mensaje(QString::fromUtf8("No se ha podido imprimir el gráfico"));
    QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);

    for (const char* name : {"Command1", "Command2", "Command3"})
        QVERIFY2(child<QPushButton>(name)->isVisible(), name);
    QVERIFY(child<QGroupBox>("Frame1")->isVisible());
    QCOMPARE(chart(2)->width(), width);
    QVERIFY(window->isVisible());
    if (printerWorks && accepted) {
        const QByteArray bytes = bytes_fichero(pdf);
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

    dialogs.esperar_abrir_documento(report, opened);
    if (!opened)
        dialogs.esperar_mensaje(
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

    calcular_con_bandas();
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
    calcular_con_bandas();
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
    calcular_con_bandas();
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
    calcular_con_bandas();
    QTest::mouseClick(option(5), Qt::LeftButton);
    const QString pdf = dir.filePath(QStringLiteral("tornado.pdf"));
    QFile::remove(pdf);
    dialogs.esperar_impresora(pdf, true);
    QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);
    QVERIFY(bytes_fichero(pdf).startsWith("%PDF"));
    QVERIFY(tornado()->isVisible());
    QVERIFY(!chart(1)->isVisible());
    QVERIFY(child<QGroupBox>("Frame1")->isVisible());
    QVERIFY(option(5)->isChecked());
}

void TestVentanaResultados::everyTextFitsWithBands() {
    calcular_con_bandas();
    const QStringList clipped = textos_recortados(window.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
}

// Enter presses the button that has the keyboard and no other: after an option was clicked it
// opened the print dialog, and Enter on "Imprimir" followed by Esc in that dialog printed.
void TestVentanaResultados::enterPressesTheFocusedButtonOnly_data() {
    QTest::addColumn<QString>("focus"); // clicked, or reached by Tab from "Aceptar"
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QString>("expected"); // what Enter does

    QTest::newRow("an option clicked") << "Option2" << 0 << "option";
    // Tab reaches the chosen option of the group only.
    QTest::newRow("an option reached by Tab") << "" << 3 << "option";
    QTest::newRow("Imprimir, print dialog cancelled") << "" << 1 << "print";
    QTest::newRow("Resultados") << "" << 2 << "report";
    QTest::newRow("Aceptar") << "" << 0 << "close";
}

void TestVentanaResultados::enterPressesTheFocusedButtonOnly() {
    QFETCH(QString, focus);
    QFETCH(int, tabs);
    QFETCH(QString, expected);

    run(50, {{1000, 20}});
    const QString report = dir.filePath(QStringLiteral("informe.txt"));
    const QString pdf = dir.filePath(QStringLiteral("enter.pdf"));
    QFile::remove(pdf);
    if (!focus.isEmpty())
        QTest::mouseClick(child<QWidget>(qPrintable(focus)), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget()->objectName(),
        focus.isEmpty() ? QStringLiteral("Command1") : focus);
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    for (QPushButton* button : window->findChildren<QPushButton*>())
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));

    if (expected == QLatin1String("print"))
        dialogs.esperar_impresora(pdf, false);
    if (expected == QLatin1String("report"))
        dialogs.esperar_abrir_documento(report, true);
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused, Qt::Key_Return);
    QCOMPARE(window->isVisible(), expected != QLatin1String("close"));
    QVERIFY(!QFile::exists(pdf));
    if (expected == QLatin1String("option")) {
        QVERIFY(qobject_cast<QRadioButton*>(focused)->isChecked());
        QCOMPARE(chart(1)->titulo_vertical(),
            focused->objectName() == QLatin1String("Option2")
                ? QStringLiteral("Volumen Detraido Acumulado (m^3)")
                : QStringLiteral("Volumen Detraido (m^3)"));
    }
}

void TestVentanaResultados::escapeClosesTheWindow_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("Aceptar has the keyboard, as the window opens") << "";
    QTest::newRow("an option has the keyboard") << "Option3";
}

void TestVentanaResultados::escapeClosesTheWindow() {
    QFETCH(QString, focus);
    run(50, {{1000, 20}});
    if (!focus.isEmpty())
        QTest::mouseClick(child<QWidget>(qPrintable(focus)), Qt::LeftButton);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(),
        focus.isEmpty() ? QStringLiteral("Command1") : focus);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

// The window opens with its controls at their designed places and grows: the charts take the
// extra room (the results chart two thirds of the height), the frame and the buttons keep to
// the right. It never gets smaller than designed.
void TestVentanaResultados::opensAtItsDesignedSizeAndGrows() {
    run(50, {{1000, 20}});
    auto* zone = child<QWidget>("ZonaResultados");
    QCOMPARE(zone->size(), QSize(741, 555)); // 11115 × 8325 twips
    QCOMPARE(chart(1)->geometry(), QRect(8, 8, 721, 345));
    QCOMPARE(chart(2)->geometry(), QRect(8, 368, 345, 177));
    QCOMPARE(child<QGroupBox>("Frame1")->geometry(), QRect(368, 368, 233, 177));
    QCOMPARE(child<QPushButton>("Command1")->geometry(), QRect(616, 520, 113, 25));
    const QStringList ticks = chart(1)->etiquetas_x();

    window->resize(window->size() + QSize(300, 150));
    QCoreApplication::processEvents();
    QCOMPARE(zone->size(), QSize(1041, 705));
    QCOMPARE(chart(1)->geometry(), QRect(8, 8, 1021, 445));
    QCOMPARE(chart(2)->geometry(), QRect(8, 468, 645, 227));
    QCOMPARE(child<QGroupBox>("Frame1")->geometry(), QRect(668, 468, 233, 177));
    QCOMPARE(child<QPushButton>("Command1")->geometry(), QRect(916, 670, 113, 25));
    QCOMPARE(chart(1)->etiquetas_x(), ticks);
    const QStringList clipped = textos_recortados(window.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));

    window->resize(200, 200);
    QCoreApplication::processEvents();
    QCOMPARE(zone->size(), QSize(741, 555));
    QCOMPARE(chart(1)->geometry(), QRect(8, 8, 721, 345));
}

// The report's path in full under the charts; one too long for the window is shortened in the
// middle, keeping its start and its file name, and shows whole once the window is wide enough.
void TestVentanaResultados::showsTheReportPath_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("fits");
    QTest::newRow("short") << QString::fromUtf8("/datos/mis estudios/informe del río.txt") << true;
    QTest::newRow("long") << QStringLiteral("/datos/") + QString(60, u'x') + QStringLiteral("/")
            + QString(60, u'y') + QStringLiteral("/informe final.txt")
                          << false;
}

void TestVentanaResultados::showsTheReportPath() {
    QFETCH(QString, report);
    QFETCH(bool, fits);
    run(50, {{1000, 20}}, 4, report);
    auto* label = window->findChild<fluxen::EtiquetaRuta*>(QStringLiteral("RutaInforme"));
    QVERIFY(label && label->isVisible());
    const QString whole = QStringLiteral("Fichero de resultados: ") + report;
    QCOMPARE(label->texto_completo(), whole);
    QCOMPARE(label->text() == whole, fits);
    QVERIFY(label->text().startsWith(QStringLiteral("Fichero de resultados: /datos/")));
    QVERIFY(label->text().endsWith(QString::fromUtf8("txt")));
    QVERIFY(label->geometry().top() >= child<QWidget>("ZonaResultados")->geometry().bottom());
    const QStringList clipped = textos_recortados(window.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));

    window->resize(1600, window->height());
    QCoreApplication::processEvents();
    QCOMPARE(label->text(), whole);
}

// The table as CSV, the same bytes as the command line's: a name without its extension gets
// it, an existing file is replaced only when the user says so, a file that cannot be written
// gives one message and leaves nothing.
void TestVentanaResultados::exportsTheTable_data() {
    QTest::addColumn<QString>("answer"); // in the scratch folder; "" cancels
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("before"); // of the written file; null: none
    QTest::addColumn<int>("replace"); // -1 not asked, 0 no, 1 yes
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("dialect"); // the filter chosen: 0 ";" (the first), 1 ","

    QTest::newRow("new file") << "tabla.csv"
                              << "tabla.csv" << QByteArray() << -1 << false << 1;
    QTest::newRow("extension added") << "tabla"
                                     << "tabla.csv" << QByteArray() << -1 << false << 0;
    QTest::newRow("replaced") << "tabla.csv"
                              << "tabla.csv" << QByteArray("viejo") << 1 << false << 0;
    QTest::newRow("not replaced") << "tabla"
                                  << "tabla.csv" << QByteArray("viejo") << 0 << false << 0;
    QTest::newRow("cannot be written") << "no existe/tabla.csv"
                                       << "no existe/tabla.csv" << QByteArray() << -1 << true << 0;
    QTest::newRow("cancelled") << ""
                               << "tabla.csv" << QByteArray() << -1 << false << 0;
}

// The export dialog offers the two dialects, ";" with a decimal comma first; "," with a
// decimal point gives the command line's bytes.
void TestVentanaResultados::exportsTheTable() {
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(QByteArray, before);
    QFETCH(int, replace);
    QFETCH(bool, fails);
    QFETCH(int, dialect);

    run(40, {{1000, 10}, {500, 30}});
    const QString file = dir.filePath(written);
    QFile::remove(file);
    if (!before.isNull())
        QVERIFY(escribir_fichero(file, before));
    dialogs.esperar_fichero_exportar_como(
        filtros_csv(), answer.isEmpty() ? QString() : dir.filePath(answer), dialect);
    if (replace >= 0)
        dialogs.esperar_pregunta(
            QString::fromUtf8("El fichero %1 ya existe. ¿Desea reemplazarlo?").arg(file),
            replace == 1);
    if (fails)
        dialogs.esperar_mensaje(QStringLiteral("No se ha podido escribir el fichero: ") + file);
    elegir_menu(window.get(), "MenuArchivo", "ExportarCsv");

    const QByteArray csv = dialect == 1 ? QByteArray::fromStdString(fluxen::texto_csv(resultado))
                                        : QByteArray::fromStdString(fluxen::texto_tabla(
                                            resultado, nullptr, fluxen::DialectoCsv::PuntoYComa));
    QVERIFY(csv.count('\n') >= 5);
    QVERIFY(csv.startsWith(dialect == 1 ? "step,t_start," : "step;t_start;"));
    const bool exported = !answer.isEmpty() && !fails && replace != 0;
    QCOMPARE(bytes_fichero(file), exported ? csv : before);
    QCOMPARE(QFile::exists(file), exported || !before.isNull());
    QVERIFY(window->isVisible());
}

// With bands, the table gets their P5, P50 and P95 columns, in the dialect chosen.
void TestVentanaResultados::exportsTheTableWithTheBands() {
    calcular_con_bandas();
    const QString file = dir.filePath(QStringLiteral("bandas.csv"));
    QFile::remove(file);
    dialogs.esperar_fichero_exportar_como(filtros_csv(), file, 0);
    elegir_menu(window.get(), "MenuArchivo", "ExportarCsv");
    const QByteArray csv = bytes_fichero(file);
    QCOMPARE(csv,
        QByteArray::fromStdString(
            fluxen::texto_tabla(resultado, &bands, fluxen::DialectoCsv::PuntoYComa)));
    QVERIFY2(csv.startsWith("step;t_start;t_end;pumped;depleted;depleted_cumulative;ratio;"
                            "depletion_rate;depleted_cumulative_p05;depleted_cumulative_p50;"),
        csv.constData());
    // Step 1's bands of the cumulative depletion, made up above: 101, 102, 103, then the
    // ratio's, with a decimal comma.
    QVERIFY2(csv.contains(";101;102;103;0,1"), csv.constData());
    QCOMPARE(csv.count('\n'), 5);
}

// PNG and SVG of the chart in the results chart's place: the chosen quantity, with its band,
// or the tornado. The SVG holds the chart's texts as text.
void TestVentanaResultados::exportsTheChartShown_data() {
    QTest::addColumn<bool>("withBands");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("texts"); // in the SVG

    for (const char* format : {"png", "svg"}) {
        QTest::addRow("%s, cumulative", format)
            << false << 2 << format << QStringList {QStringLiteral("Acumulado (m^3)")};
        QTest::addRow("%s, cumulative with its band", format)
            << true << 2 << format
            << QStringList {QStringLiteral("Acumulado (m^3)"), QString::fromUtf8("P5–P95")};
        QTest::addRow("%s, tornado", format)
            << true << 5 << format
            << QStringList {QStringLiteral("al final (m^3)"), QStringLiteral("Coeficiente S")};
    }
}

void TestVentanaResultados::exportsTheChartShown() {
    QFETCH(bool, withBands);
    QFETCH(int, option);
    QFETCH(QString, format);
    QFETCH(QStringList, texts);

    if (withBands)
        calcular_con_bandas();
    else
        run(50, {{1000, 20}});
    QTest::mouseClick(this->option(option), Qt::LeftButton);
    QWidget* shown = option == 5 ? static_cast<QWidget*>(tornado()) : chart(1);
    QVERIFY(shown->isVisible());

    const QString file = dir.filePath(QStringLiteral("grafico.") + format);
    QFile::remove(file);
    const bool png = format == QLatin1String("png");
    dialogs.esperar_fichero_exportar(
        png ? QStringLiteral("Imagen PNG (*.png)") : QStringLiteral("Imagen SVG (*.svg)"),
        dir.filePath(QStringLiteral("grafico")));
    if (png)
        elegir_menu(window.get(), "MenuPng", "ExportarPng");
    else
        elegir_menu(window.get(), "MenuArchivo", "ExportarSvg");

    const QByteArray bytes = bytes_fichero(file);
    if (png) {
        const QImage image = QImage::fromData(bytes, "PNG");
        QCOMPARE(image.size(), shown->size());
        QCOMPARE(image, shown->grab().toImage().convertToFormat(image.format()));
    } else {
        QVERIFY(bytes.contains("<svg"));
        for (const QString& text : texts)
            QVERIFY2(bytes.contains(text.toUtf8()), qPrintable(text));
        const QString other = option == 5 ? QStringLiteral("Relación") : QStringLiteral("al final");
        QVERIFY(!bytes.contains(other.toUtf8()));
    }
}

void TestVentanaResultados::copiesTheChartShown_data() {
    QTest::addColumn<bool>("byMenu"); // or by Ctrl+C
    QTest::addColumn<int>("option");
    QTest::newRow("Ctrl+C, results chart") << false << 3;
    QTest::newRow("menu, results chart") << true << 3;
    QTest::newRow("Ctrl+C, tornado") << false << 5;
}

void TestVentanaResultados::copiesTheChartShown() {
    QFETCH(bool, byMenu);
    QFETCH(int, option);
    calcular_con_bandas();
    QTest::mouseClick(this->option(option), Qt::LeftButton);
    QWidget* shown = option == 5 ? static_cast<QWidget*>(tornado()) : chart(1);
    QApplication::clipboard()->clear();
    if (byMenu)
        elegir_menu(window.get(), "MenuArchivo", "CopiarGrafico");
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QApplication::clipboard()->image();
    QCOMPARE(copied.size(), shown->size());
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
        shown->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// The PNG's sizes, each with its pixels in its caption: the screen's (the chart as on screen),
// twice and four times as large, and 300 ppp across an A4 page (core: Exportar.PngSizes). A
// larger one is the same picture drawn again, not the screen's enlarged: brought back to the
// screen's size it looks like it.
void TestVentanaResultados::exportsThePngAtTheSizeChosen_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<int>("ppp");
    QTest::addColumn<bool>("tornado");

    QTest::newRow("screen") << "ExportarPng"
                            << QString::fromUtf8("&Tamaño de pantalla (721 × 345)…")
                            << QSize(721, 345) << 96 << false;
    QTest::newRow("twice") << "ExportarPngDoble" << QString::fromUtf8("&Doble (1442 × 690)…")
                           << QSize(1442, 690) << 192 << false;
    QTest::newRow("four times") << "ExportarPngCuadruple"
                                << QString::fromUtf8("&Cuádruple (2884 × 1380)…")
                                << QSize(2884, 1380) << 384 << false;
    QTest::newRow("A4 at 300 ppp")
        << "ExportarPngA4" << QString::fromUtf8("&300 ppp, ancho de A4 (2480 × 1187)…")
        << QSize(2480, 1187) << 300 << false;
    QTest::newRow("tornado, four times")
        << "ExportarPngCuadruple" << QString::fromUtf8("&Cuádruple (2884 × 1380)…")
        << QSize(2884, 1380) << 384 << true;
}

void TestVentanaResultados::exportsThePngAtTheSizeChosen() {
    QFETCH(QString, action);
    QFETCH(QString, caption);
    QFETCH(QSize, pixels);
    QFETCH(int, ppp);
    QFETCH(bool, tornado);
    calcular_con_bandas();
    QTest::mouseClick(option(tornado ? 5 : 2), Qt::LeftButton);
    QWidget* shown = tornado ? static_cast<QWidget*>(this->tornado()) : chart(1);
    QCOMPARE(shown->size(), QSize(721, 345));

    const QString file = dir.filePath(QStringLiteral("grafico.png"));
    QFile::remove(file);
    dialogs.esperar_fichero_exportar(QStringLiteral("Imagen PNG (*.png)"), file);
    elegir_menu(window.get(), "MenuPng", qPrintable(action));
    QCOMPARE(window->findChild<QAction*>(action)->text(), caption);

    const QImage image = QImage::fromData(bytes_fichero(file), "PNG");
    QCOMPARE(image.size(), pixels);
    QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), ppp);
    QCOMPARE(qRound(image.dotsPerMeterY() * 0.0254), ppp);
    const QImage screen = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage back = image.convertToFormat(QImage::Format_RGB32)
                            .scaled(screen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double difference = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            const QRgb a = screen.pixel(x, y);
            const QRgb b = back.pixel(x, y);
            difference += std::abs(qGray(a) - qGray(b));
        }
    difference /= screen.width() * screen.height();
    QVERIFY2(difference < 8, qPrintable(QString::number(difference)));
}

// The two charts go to the page as lines, areas and texts, not as a picture of the window: the
// PDF holds fonts and no image, and weighs little (a picture of the window, 1.9 MB for the two
// charts, is what it printed before).
void TestVentanaResultados::printsTheChartsAsVectors_data() {
    QTest::addColumn<bool>("withBands");
    QTest::addColumn<int>("option");
    QTest::newRow("depletion per step") << false << 1;
    QTest::newRow("cumulative with its band") << true << 2;
    QTest::newRow("tornado") << true << 5;
}

void TestVentanaResultados::printsTheChartsAsVectors() {
    QFETCH(bool, withBands);
    QFETCH(int, option);
    if (withBands)
        calcular_con_bandas();
    else
        run(40, {{1000, 10}, {500, 30}});
    QTest::mouseClick(this->option(option), Qt::LeftButton);
    const QString pdf = dir.filePath(QStringLiteral("vectores.pdf"));
    QFile::remove(pdf);
    dialogs.esperar_impresora(pdf, true);
    QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);
    const QByteArray bytes = bytes_fichero(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    QCOMPARE(bytes.count("/Type /Page\n"), 1);
    QVERIFY(!bytes.contains("/Subtype /Image"));
    QVERIFY(bytes.contains("/FontFile"));
    QVERIFY2(bytes.size() < 200 * 1024, qPrintable(QString::number(bytes.size())));
}

// An export's save dialog opens on the report's folder with the report's name, or on the place
// and name the main window gives; after an export, in that export's folder.
void TestVentanaResultados::exportsStartWhereTheLastOneWent() {
    run(40, {{1000, 10}, {500, 30}}, 4, dir.filePath(QStringLiteral("informe.txt")));
    dialogs.esperar_fichero_exportar_como(filtros_csv(), QString(), 0);
    elegir_menu(window.get(), "MenuArchivo", "ExportarCsv");
    window->poner_destino_exportacion({dir.path().toStdString(), "estudio"});
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("otra")));
    const QString otra = dir.filePath(QStringLiteral("otra/grafico.svg"));
    dialogs.esperar_fichero_exportar(QStringLiteral("Imagen SVG (*.svg)"), otra);
    elegir_menu(window.get(), "MenuArchivo", "ExportarSvg");
    QCOMPARE(window->ultima_exportacion(), otra);
    dialogs.esperar_fichero_exportar(QStringLiteral("Imagen PNG (*.png)"), QString());
    elegir_menu(window.get(), "MenuPng", "ExportarPngDoble");
    QCOMPARE(window->ultima_exportacion(), otra); // a cancelled export moves nothing
    QCOMPARE(dialogs.iniciales(),
        (QStringList {dir.filePath(QStringLiteral("informe.csv")),
            dir.filePath(QStringLiteral("estudio.svg")),
            dir.filePath(QStringLiteral("otra/estudio.png"))}));
}

// Every title and item of the menu has its key; F10 or Alt+A open it, and the keys go down to a
// PNG size.
void TestVentanaResultados::keysReachTheMenu() {
    calcular_con_bandas();
    const QStringList faltas = faltas_de_teclas(window.get());
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join('\n')));
    auto* archivo = child<QMenu>("MenuArchivo");
    auto* png = child<QMenu>("MenuPng");
    for (const bool f10 : {true, false}) {
        if (f10)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([&] { return archivo->isVisible(); }));
        QTest::keyClick(archivo, Qt::Key_P);
        QVERIFY(QTest::qWaitFor([&] { return png->isVisible(); }));
        if (f10) {
            QTest::keyClick(png, Qt::Key_Escape);
            QTest::keyClick(archivo, Qt::Key_Escape);
            QVERIFY(QTest::qWaitFor([&] { return !archivo->isVisible(); }));
            QVERIFY(mostrar_activa(window.get()));
            continue;
        }
        const QString file = dir.filePath(QStringLiteral("a4.png"));
        QFile::remove(file);
        dialogs.esperar_fichero_exportar(QStringLiteral("Imagen PNG (*.png)"), file);
        QTest::keyClick(png, Qt::Key_3);
        QCOMPARE(QImage::fromData(bytes_fichero(file), "PNG").size(), QSize(2480, 1187));
    }
}

int main(int argc, char* argv[]) {
    iniciar_recursos();
    QApplication app(argc, argv);
    TestVentanaResultados test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_ventana_resultados.moc"
