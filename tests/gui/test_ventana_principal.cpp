// The main window through its widgets, as a user drives it: the defaults it opens with, the
// pumping schedule editor, the study-time check on leaving its box, the calculate command with
// its messages and the results window it opens, the results-file chooser, projects saved and
// loaded through the menus and their shortcuts, the model dialog and the model's line, the
// uncertainty dialog and the bands of a run with ranges, a schedule imported from a CSV file
// (menu and button), the help, the menus' keys (Alt+key, F10), the folder the file dialogs
// open in, and "No" as the questions' default button. Every message and dialog is
// answered by the scripted user. The rules themselves are tested word for word on the
// controller (tests/core); here the point is that the widgets reach them and show their answers.

#include "apoyo.h"
#include "dialogos_guion.h"
#include "gui/grafico.h"
#include "gui/ventana_ayuda.h"
#include "gui/ventana_principal.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <functional>
#include <memory>

using fluxen::Grafico;
using fluxen::VentanaPrincipal;

namespace {

// A schedule as the tests write it: "rate/end" per period, as typed.
using Periodos = QStringList;

QString linea(const char* texto) {
    return QString::fromUtf8(texto);
}

// The report of the example run (T 1000, S 0,1, d 100, 40 days in 4 steps, 1000 m³/day to day
// 10 and 500 to day 30), whose rows are the documented values of the model.
const QByteArray& informe_ejemplo() {
    static const QByteArray bytes
        = bytes_fichero(dato_prueba(QStringLiteral("informe_ejemplo_basico.txt")));
    return bytes;
}

} // namespace

class TestVentanaPrincipal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensWithDefaults();
    void tabFollowsTheDesignedOrder();
    void everyTextFitsItsControl();
    void addsOrRefusesAPeriod_data();
    void addsOrRefusesAPeriod();
    void chartsTheSchedule_data();
    void chartsTheSchedule();
    void deletesTheSelectedPeriod_data();
    void deletesTheSelectedPeriod();
    void leavingTheStudyTimeChecksIt_data();
    void leavingTheStudyTimeChecksIt();
    void menusAndOtherWindowsDoNotCheckTheStudyTime();
    void calculateRefuses_data();
    void calculateRefuses();
    void calculateAsksBeforeReplacingAFile_data();
    void calculateAsksBeforeReplacingAFile();
    void calculateRunsAndShowsTheResults();
    void reportWithoutAFolderOnAFreshAccount_data();
    void reportWithoutAFolderOnAFreshAccount();
    void chooserFillsTheResultsFile_data();
    void chooserFillsTheResultsFile();
    void savesAndLoadsAProject_data();
    void savesAndLoadsAProject();
    void failedSaveIsTold();
    void loadsWithoutCheckingTheStudyTime_data();
    void loadsWithoutCheckingTheStudyTime();
    void helpOpensOnce_data();
    void helpOpensOnce();
    void modelMenuReachesTheController_data();
    void modelMenuReachesTheController();
    void chosenModelIsRunAndSaved();
    void loadedModelIsShown();
    void modelLineOverlapsNothing();
    void huntDisablesTheWall();
    void uncertaintyLineFits();
    void uncertaintySwitchKeepsTheRanges();
    void uncertaintyMenuReachesTheController_data();
    void uncertaintyMenuReachesTheController();
    void rangesAreSavedAndLoaded();
    void calculateWithRangesShowsTheBands();
    void cancelledBandsWriteNothing();
    void importsASchedule_data();
    void importsASchedule();
    void importButtonOverlapsNothing();
    void enterPressesTheFocusedButton();
    void seasonalScheduleFitsTheList();
    void titleAndUnsavedChangesAreWired();
    void recentProjectsMenu();
    void droppedProjectOpens();
    void opensTheProjectGivenAtStart();
    void enlargingGrowsTheChartAndTheList();
    void relativeReportGoesBesideTheProject();
    void everyMenuAndItemHasItsKey();
    void keysOpenTheMenusAndTheirItems_data();
    void keysOpenTheMenusAndTheirItems();
    void f10OpensTheMenuBar();
    void fileDialogsStartInTheProjectFolder();
    void enterAnswersNoToAQuestion();

private:
    QLineEdit* text(int n) const {
        return window->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n));
    }
    QPushButton* command(int n) const {
        return window->findChild<QPushButton*>(QStringLiteral("Command%1").arg(n));
    }
    QListWidget* list() const { return window->findChild<QListWidget*>(QStringLiteral("List1")); }
    Grafico* chart() const { return window->findChild<Grafico*>(QStringLiteral("MSChart1")); }
    QStringList lines() const {
        QStringList all;
        for (int i = 0; i < list()->count(); ++i)
            all << list()->item(i)->text();
        return all;
    }
    QString focused() const {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QString linea_modelo() const {
        return window->findChild<QLabel*>(QStringLiteral("EtiquetaModelo"))->text();
    }
    QString linea_incertidumbre() const {
        return window->findChild<QLabel*>(QStringLiteral("EtiquetaIncertidumbre"))->text();
    }
    // What the model dialog shows when it opens: the option checked and the λ and L boxes.
    QStringList lo_que_muestra_el_modelo() {
        QStringList shown;
        al_abrirse_modal([&](QWidget* dialog) {
            for (const char* name : {"OpcionGlover", "OpcionHunt"})
                if (dialog->findChild<QRadioButton*>(QLatin1String(name))->isChecked())
                    shown << QLatin1String(name);
            for (const char* name : {"Conductancia", "Limite"})
                shown << dialog->findChild<QLineEdit*>(QLatin1String(name))->text();
            QTest::mouseClick(
                dialog->findChild<QPushButton*>(QStringLiteral("BotonCancelar")), Qt::LeftButton);
        });
        elegir_menu(window.get(), "menu_s", "menu_modelo");
        return shown;
    }
    // What a dialog shows under its frames: the reason its texts cannot be accepted, with
    // "(Aceptar disabled)" after it while "Aceptar" is disabled.
    static QString motivo_del_dialogo(QWidget* dialog) {
        QString shown = dialog->findChild<QLabel*>(QStringLiteral("Motivo"))->text();
        if (!dialog->findChild<QPushButton*>(QStringLiteral("BotonAceptar"))->isEnabled())
            shown += QStringLiteral(" (Aceptar disabled)");
        return shown;
    }
    // Chooses the model in the dialog, through the menu: the option, λ and L typed, accepted;
    // gives the reason the dialog showed then (motivo_del_dialogo).
    QString elegir_modelo(
        const char* option, const QString& lambda, const QString& limit, bool accept = true) {
        QString motivo;
        al_abrirse_modal([=, &motivo](QWidget* dialog) {
            QTest::mouseClick(
                dialog->findChild<QRadioButton*>(QLatin1String(option)), Qt::LeftButton);
            if (!lambda.isNull())
                escribir_en(dialog->findChild<QLineEdit*>(QStringLiteral("Conductancia")), lambda);
            if (!limit.isNull())
                escribir_en(dialog->findChild<QLineEdit*>(QStringLiteral("Limite")), limit);
            motivo = motivo_del_dialogo(dialog);
            QTest::mouseClick(
                dialog->findChild<QPushButton*>(
                    accept ? QStringLiteral("BotonAceptar") : QStringLiteral("BotonCancelar")),
                Qt::LeftButton);
        });
        elegir_menu(window.get(), "menu_s", "menu_modelo");
        return motivo;
    }
    // The uncertainty dialog's boxes, in the order they are typed below.
    static QStringList cajas_incertidumbre() {
        return {"TransmisividadMinimo", "TransmisividadMaximo", "CoeficienteMinimo",
            "CoeficienteMaximo", "DistanciaMinimo", "DistanciaMaximo", "ConductanciaMinimo",
            "ConductanciaMaximo", "Realizaciones", "Semilla"};
    }
    // Opens the uncertainty dialog through the menu; types `typed` (box, text, box, text, …)
    // and accepts or cancels; gives what the boxes showed when it opened, and in `motivo` what
    // the dialog showed under its frames before the button was clicked (motivo_del_dialogo).
    QStringList dialogo_incertidumbre(
        const QStringList& typed = {}, bool accept = false, QString* motivo = nullptr) {
        QStringList shown;
        al_abrirse_modal([&](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("DialogoIncertidumbre"));
            for (const QString& name : cajas_incertidumbre())
                shown << dialog->findChild<QLineEdit*>(name)->text();
            for (qsizetype i = 0; i + 1 < typed.size(); i += 2)
                escribir_en(dialog->findChild<QLineEdit*>(typed[i]), typed[i + 1]);
            if (motivo)
                *motivo = motivo_del_dialogo(dialog);
            QTest::mouseClick(
                dialog->findChild<QPushButton*>(
                    accept ? QStringLiteral("BotonAceptar") : QStringLiteral("BotonCancelar")),
                Qt::LeftButton);
        });
        elegir_menu(window.get(), "menu_s", "menu_incertidumbre");
        return shown;
    }
    int periods() const { return static_cast<int>(window->programa().size()); }

    void anadir_periodo(const QString& rate, const QString& end) {
        escribir_en(text(6), rate);
        escribir_en(text(7), end);
        QTest::mouseClick(command(2), Qt::LeftButton);
    }
    void anadir_periodos(const Periodos& periodos) {
        for (const QString& periodo : periodos)
            anadir_periodo(periodo.section(u'/', 0, 0), periodo.section(u'/', 1, 1));
    }
    // The boxes of the example run, typed.
    void escribir_ejemplo(const QString& report) {
        escribir_en(text(1), QStringLiteral("1000"));
        escribir_en(text(2), QStringLiteral("0.1"));
        escribir_en(text(3), QStringLiteral("100"));
        escribir_en(text(4), QStringLiteral("40"));
        escribir_en(text(8), QStringLiteral("4"));
        escribir_en(text(5), report);
        anadir_periodos({QStringLiteral("1000/10"), QStringLiteral("500/30")});
    }
    void abrir_ventana_nueva() {
        window = std::make_unique<VentanaPrincipal>(dialogs);
        QVERIFY(mostrar_activa(window.get()));
    }

    DialogosGuion dialogs;
    VigilanteModales watchdog;
    QTemporaryDir dir;
    std::unique_ptr<VentanaPrincipal> window;
};

void TestVentanaPrincipal::initTestCase() {
    QVERIFY(dir.isValid());
}

void TestVentanaPrincipal::init() {
    dialogs.reiniciar();
    abrir_ventana_nueva();
    watchdog.armar();
}

void TestVentanaPrincipal::cleanup() {
    watchdog.desarmar();
    window.reset();
    VERIFICAR_GUION(dialogs);
    VERIFICAR_SIN_MODALES(watchdog);
}

void TestVentanaPrincipal::opensWithDefaults() {
    QCOMPARE(window->objectName(), QStringLiteral("Fluxen"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Fluxen"));
    // At its designed size, the smallest; it can be enlarged (it could not before).
    QCOMPARE(window->size(), window->minimumSize());
    QVERIFY(window->maximumWidth() > window->width() && window->maximumHeight() > window->height());
    QCOMPARE(text(4)->text(), QStringLiteral("50"));
    for (int n : {1, 2, 3, 5, 6, 7, 8})
        QVERIFY2(text(n)->text().isEmpty(), qPrintable(text(n)->objectName()));
    QCOMPARE(list()->count(), 0);
    QCOMPARE(focused(), QStringLiteral("Text1"));
    QCOMPARE(linea_modelo(), linea("Modelo: Glover (1954), lecho sin resistencia"));

    // Rate 0 from time 0 to 50: one step.
    QCOMPARE(chart()->titulo_horizontal(), linea("Tiempo (días)"));
    QCOMPARE(chart()->titulo_vertical(), linea("Caudal (m³/día)"));
    QCOMPARE(chart()->num_puntos(), 2);
    QCOMPARE(chart()->punto(0), QPointF(0, 0));
    QCOMPARE(chart()->punto(1), QPointF(50, 0));

    // A window opened over data with a schedule starts without it.
    anadir_periodo(QStringLiteral("100"), QStringLiteral("20"));
    QCOMPARE(periods(), 1);
    abrir_ventana_nueva();
    QCOMPARE(periods(), 0);
    QCOMPARE(list()->count(), 0);
    QCOMPARE(text(6)->text(), QString());
}

void TestVentanaPrincipal::tabFollowsTheDesignedOrder() {
    const QStringList expected = {"Text2", "Text3", "Text4", "List1", "Text5", "Command1", "Text6",
        "Text7", "Command2", "Command3", "Text8", "Command4", "BotonImportar", "Text1"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focused();
    }
    QCOMPARE(visited, expected);
}

void TestVentanaPrincipal::everyTextFitsItsControl() {
    const QStringList clipped = textos_recortados(window.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
}

void TestVentanaPrincipal::addsOrRefusesAPeriod_data() {
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message"); // empty when the period is added
    QTest::addColumn<QString>("rateAfter");
    QTest::addColumn<QString>("endAfter");
    QTest::addColumn<QStringList>("expectedLines");

    // Every row starts from one period (100 m³/day to day 30) and the study time 50. The
    // add-period rule's cases are in tests/core/test_comprobar.cpp; here one period added and
    // one refused show that the list, the boxes and the message reach the window.
    const QString primero = linea("Bombeo 1 : 100,00 m^3/dia  Instante Final 30,00");
    QTest::newRow("decimal points become commas")
        << "0.5"
        << "45.25" << QString() << "0,5"
        << "45,25" << QStringList {primero, linea("Bombeo 2 : ,50 m^3/dia  Instante Final 45,25")};
    QTest::newRow("comma kept when refused") << "2.5"
                                             << "-1" << linea("Valores no válidos") << "2,5"
                                             << "-1" << QStringList {primero};
}

void TestVentanaPrincipal::addsOrRefusesAPeriod() {
    QFETCH(QString, rate);
    QFETCH(QString, end);
    QFETCH(QString, message);
    QFETCH(QString, rateAfter);
    QFETCH(QString, endAfter);
    QFETCH(QStringList, expectedLines);

    anadir_periodo(QStringLiteral("100"), QStringLiteral("30"));
    if (!message.isEmpty())
        dialogs.esperar_mensaje(message);
    anadir_periodo(rate, end);

    QCOMPARE(lines(), expectedLines);
    QCOMPARE(periods(), expectedLines.size());
    QVERIFY(list()->selectedItems().isEmpty());
    QCOMPARE(text(6)->text(), rateAfter);
    QCOMPARE(text(7)->text(), endAfter);
    QCOMPARE(text(4)->text(), QStringLiteral("50"));
    QCOMPARE(chart()->punto(chart()->num_puntos() - 1).x(), 50.0); // up to the study time
}

void TestVentanaPrincipal::chartsTheSchedule_data() {
    QTest::addColumn<Periodos>("periodos");
    QTest::addColumn<QStringList>("expectedLines");
    QTest::addColumn<QList<QPointF>>("corners"); // of the rate's steps, time 0 to 10

    QTest::newRow("ends at days 4 and 7")
        << Periodos {"100/4", "50/7"}
        << QStringList {linea("Bombeo 1 : 100,00 m^3/dia  Instante Final 4,00"),
               linea("Bombeo 2 : 50,00 m^3/dia  Instante Final 7,00")}
        << QList<QPointF> {{0, 100}, {4, 100}, {4, 50}, {7, 50}, {7, 0}, {10, 0}};
    QTest::newRow("the second ends with the study time")
        << Periodos {"50/10", "100/4"}
        << QStringList {linea("Bombeo 1 : 100,00 m^3/dia  Instante Final 4,00"),
               linea("Bombeo 2 : 50,00 m^3/dia  Instante Final 10,00")}
        << QList<QPointF> {{0, 100}, {4, 100}, {4, 50}, {10, 50}};
    // Equal ends keep the order of adding: the rate from time 0 is the first one added, the
    // second lasts no time.
    QTest::newRow("equal ends") << Periodos {"1/5", "2/5"}
                                << QStringList {linea(
                                                    "Bombeo 1 : 1,00 m^3/dia  Instante Final 5,00"),
                                       linea("Bombeo 2 : 2,00 m^3/dia  Instante Final 5,00")}
                                << QList<QPointF> {{0, 1}, {5, 1}, {5, 2}, {5, 2}, {5, 0}, {10, 0}};
}

void TestVentanaPrincipal::chartsTheSchedule() {
    QFETCH(Periodos, periodos);
    QFETCH(QStringList, expectedLines);
    QFETCH(QList<QPointF>, corners);

    escribir_en(text(4), QStringLiteral("10"));
    anadir_periodos(periodos);

    QCOMPARE(lines(), expectedLines);
    QCOMPARE(chart()->num_puntos(), corners.size());
    for (int i = 0; i < corners.size(); ++i)
        QCOMPARE(chart()->punto(i), corners[i]);
}

void TestVentanaPrincipal::deletesTheSelectedPeriod_data() {
    QTest::addColumn<Periodos>("periodos");
    QTest::addColumn<int>("row"); // -1: no line clicked
    QTest::addColumn<QStringList>("expectedLines");
    QTest::addColumn<QPointF>("firstPoint");

    const Periodos tres = {"10/10", "20/20", "30/30"};
    const QString l1 = linea("Bombeo 1 : 10,00 m^3/dia  Instante Final 10,00");
    const QString l3 = linea("Bombeo 2 : 30,00 m^3/dia  Instante Final 30,00");
    QTest::newRow("no line selected")
        << tres << -1
        << QStringList {l1, linea("Bombeo 2 : 20,00 m^3/dia  Instante Final 20,00"),
               linea("Bombeo 3 : 30,00 m^3/dia  Instante Final 30,00")}
        << QPointF(0, 10);
    QTest::newRow("middle one") << tres << 1 << QStringList {l1, l3} << QPointF(0, 10);
    QTest::newRow("last one") << tres << 2
                              << QStringList {l1,
                                     linea("Bombeo 2 : 20,00 m^3/dia  Instante Final 20,00")}
                              << QPointF(0, 10);
    QTest::newRow("first one")
        << tres << 0 << QStringList {linea("Bombeo 1 : 20,00 m^3/dia  Instante Final 20,00"), l3}
        << QPointF(0, 20);
    // Back to the chart of an empty schedule: rate 0 from time 0.
    QTest::newRow("the only one") << Periodos {"10/10"} << 0 << QStringList {} << QPointF(0, 0);
}

void TestVentanaPrincipal::deletesTheSelectedPeriod() {
    QFETCH(Periodos, periodos);
    QFETCH(int, row);
    QFETCH(QStringList, expectedLines);
    QFETCH(QPointF, firstPoint);

    anadir_periodos(periodos);
    if (row >= 0) {
        pulsar_fila(list(), row);
        QCOMPARE(list()->selectedItems().size(), 1);
    }
    QTest::mouseClick(command(4), Qt::LeftButton);

    QCOMPARE(lines(), expectedLines);
    QCOMPARE(periods(), expectedLines.size());
    QVERIFY(list()->selectedItems().isEmpty());
    QCOMPARE(chart()->punto(0), firstPoint);
    // Two corners for each period left and for the rate 0 after them up to the study time.
    QCOMPARE(chart()->num_puntos(), 2 * (expectedLines.size() + 1));
}

void TestVentanaPrincipal::leavingTheStudyTimeChecksIt_data() {
    QTest::addColumn<Periodos>("periodos");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<double>("lastTime"); // of the schedule chart: the study time left

    struct Caso {
        Periodos periodos;
        const char* typed;
        const char* expected;
        double lastTime;
    };
    const Caso casos[] = {
        {{}, "", "50", 50},
        {{}, "abc", "50", 50},
        {{}, "0", "50", 50},
        {{}, "-3", "50", 50},
        {{}, "12.5", "12,5", 12.5},
        {{}, "7", "7", 7},
        {{"100/30"}, "", "30", 30},
        {{"100/30"}, "abc", "30", 30},
        {{"100/30"}, "20", "30", 30},
        {{"100/30"}, "30", "30", 30},
        {{"100/30"}, "45.5", "45,5", 45.5},
        {{"100/22.5"}, "10", "22,5", 22.5},
    };
    // Leaving by keyboard, by clicking a box and by clicking a button (whose click comes after).
    for (const char* how : {"Tab", "Text8", "Command4"})
        for (const Caso& c : casos)
            QTest::addRow("%s, schedule to %s, typed \"%s\"", how,
                c.periodos.isEmpty() ? "none" : qPrintable(c.periodos.first().section(u'/', 1)),
                c.typed)
                << c.periodos << QString::fromUtf8(c.typed) << QString::fromLatin1(how)
                << QString::fromUtf8(c.expected) << c.lastTime;
}

void TestVentanaPrincipal::leavingTheStudyTimeChecksIt() {
    QFETCH(Periodos, periodos);
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, expected);
    QFETCH(double, lastTime);

    anadir_periodos(periodos);
    escribir_en(text(4), typed);
    QCOMPARE(text(4)->text(), typed); // nothing is checked while typing

    if (how == QLatin1String("Tab")) {
        QTest::keyClick(text(4), Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("List1"));
    } else {
        QWidget* target = window->findChild<QWidget*>(how);
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(focused(), how);
    }

    QCOMPARE(text(4)->text(), expected);
    const int points = chart()->num_puntos();
    QVERIFY(points > 0);
    QCOMPARE(chart()->punto(points - 1).x(), lastTime);
    QCOMPARE(periods(), periodos.size()); // the schedule is never changed
}

void TestVentanaPrincipal::menusAndOtherWindowsDoNotCheckTheStudyTime() {
    escribir_en(text(4), QStringLiteral("abc"));

    // A menu opened and closed again.
    auto* bar = window->findChild<QMenuBar*>();
    auto* menu = window->findChild<QMenu*>(QStringLiteral("menu_s"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QVERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    QTest::keyClick(bar, Qt::Key_Escape);
    QCOMPARE(text(4)->text(), QStringLiteral("abc"));

    // Another window takes the keyboard: the help.
    QTest::keyClick(text(4), Qt::Key_F1);
    auto* help = window->findChild<fluxen::VentanaAyuda*>();
    QVERIFY(help && help->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(help));
    QCOMPARE(text(4)->text(), QStringLiteral("abc"));
    help->close();

    // Back in the window, the focus moves on to another control: now it is checked.
    QVERIFY(mostrar_activa(window.get()));
    QCOMPARE(focused(), QStringLiteral("Text4"));
    QTest::mouseClick(text(1), Qt::LeftButton);
    QCOMPARE(text(4)->text(), QStringLiteral("50"));
}

void TestVentanaPrincipal::calculateRefuses_data() {
    QTest::addColumn<QStringList>("typed"); // Text1, Text2, Text3, Text8, Text5
    QTest::addColumn<bool>("withSchedule");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("after"); // Text1, Text2, Text3, Text8

    // The calculate command's checks and messages are in tests/core/test_comprobar.cpp; here
    // one refusal shows that its message and the corrected boxes reach the window.
    const QString informe = QStringLiteral("{dir}/informe.txt");
    QTest::newRow("steps round to 0")
        << QStringList {"1000", "0.1", "100", "0.4", informe} << true
        << linea(" El número de tiempos a considerar no es un valor válido")
        << QStringList {"1000", "0,1", "100", "0"};
}

void TestVentanaPrincipal::calculateRefuses() {
    QFETCH(QStringList, typed);
    QFETCH(bool, withSchedule);
    QFETCH(QString, message);
    QFETCH(QStringList, after);

    for (QString& t : typed)
        t.replace(QStringLiteral("{dir}"), dir.path());
    message.replace(QStringLiteral("{dir}"), dir.path());
    if (withSchedule)
        anadir_periodo(QStringLiteral("1000"), QStringLiteral("10"));
    const int boxes[] = {1, 2, 3, 8, 5};
    for (int i = 0; i < 5; ++i)
        escribir_en(text(boxes[i]), typed[i]);

    dialogs.esperar_mensaje(message);
    QTest::mouseClick(command(3), Qt::LeftButton);

    for (int i = 0; i < 4; ++i)
        QCOMPARE(text(boxes[i])->text(), after[i]);
    QCOMPARE(text(4)->text(), QStringLiteral("50"));
    QVERIFY(!QFile::exists(path(QStringLiteral("informe.txt")))); // nothing ran
}

void TestVentanaPrincipal::calculateAsksBeforeReplacingAFile_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps the file") << false;
    QTest::newRow("Yes replaces it with the report") << true;
}

void TestVentanaPrincipal::calculateAsksBeforeReplacingAFile() {
    QFETCH(bool, yes);
    const QString report = path(QStringLiteral("existente.txt"));
    QVERIFY(escribir_fichero(report, "contenido anterior"));
    escribir_ejemplo(report);

    dialogs.esperar_pregunta(
        linea("Se dispone a sobreescribir el fichero ") + report + linea(" . Esta seguro?"), yes);
    bool shown = false;
    if (yes)
        al_abrirse_modal_llamado(QStringLiteral("Salida"), [&](QWidget*) { shown = true; });
    QTest::mouseClick(command(3), Qt::LeftButton);

    QCOMPARE(shown, yes);
    QCOMPARE(bytes_fichero(report), yes ? informe_ejemplo() : QByteArray("contenido anterior"));
}

// A fresh account has no documents folder: the first calculation made it fail ("Se ha
// producido un error al abrir el fichero: …/Documents/ejemplo.txt"). The folder is made, or,
// when a file stands in its place, the report goes to the home folder; a message box says
// where it went, before the results.
void TestVentanaPrincipal::reportWithoutAFolderOnAFreshAccount_data() {
    QTest::addColumn<bool>("blocked");
    QTest::newRow("no documents folder: made") << false;
    QTest::newRow("a file in its place: the home folder") << true;
}

void TestVentanaPrincipal::reportWithoutAFolderOnAFreshAccount() {
    QFETCH(bool, blocked);
    const QByteArray home_before = qgetenv("HOME");
    const QString home = path(blocked ? QStringLiteral("cuenta_b") : QStringLiteral("cuenta_a"));
    QVERIFY(QDir().mkpath(home));
    qputenv("HOME", QFile::encodeName(home));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const bool inside = documents.startsWith(home + QLatin1Char('/'));
    if (inside && blocked)
        QVERIFY(escribir_fichero(documents, "a file"));
    QString report, message;
    if (blocked) {
        report = home + QStringLiteral("/ejemplo.txt");
        message = linea("La carpeta de documentos no existe y no se puede crear; el informe se "
                        "ha guardado en la carpeta personal: ")
            + report;
    } else {
        report = documents + QStringLiteral("/ejemplo.txt");
        message
            = linea("La carpeta de documentos no existía y se ha creado; el informe se ha guardado "
                    "en ")
            + report;
    }
    if (inside) {
        escribir_ejemplo(QStringLiteral("ejemplo.txt"));
        dialogs.esperar_mensaje(message);
        al_abrirse_modal_llamado(QStringLiteral("Salida"), [](QWidget* results) {
            QTest::mouseClick(
                results->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        });
        QTest::mouseClick(command(3), Qt::LeftButton);
    }
    qputenv("HOME", home_before);
    if (!inside)
        QSKIP("the documents folder is set outside the home folder here (XDG_CONFIG_HOME)");
    QCOMPARE(bytes_fichero(report), informe_ejemplo());
    if (blocked)
        QCOMPARE(bytes_fichero(documents), QByteArray("a file"));
}

void TestVentanaPrincipal::calculateRunsAndShowsTheResults() {
    // The results file comes from the chooser; its name has a blank.
    const QString report = path(QStringLiteral("informe del ejemplo.txt"));
    escribir_ejemplo(QString());
    dialogs.esperar_fichero_guardar(report);
    QTest::mouseClick(command(1), Qt::LeftButton);
    QCOMPARE(text(5)->text(), report);

    // The values of the example's report: per step, cumulative, and cumulative over pumped.
    const double detraido[] = {6902.0908, 5079.5972, 4604.4004, 1160.2769};
    const double acumulado[] = {6902.0908, 11981.6880, 16586.0884, 17746.3653};
    const double bombeado[] = {10000, 15000, 20000, 20000};
    struct Opcion {
        const char* name;
        const char* title;
        std::function<double(int)> value;
        double tolerance;
    };
    const Opcion opciones[] = {
        {"Option2", "Volumen Detraido Acumulado (m^3)", [&](int i) { return acumulado[i]; }, 1e-4},
        {"Option3", " Relación Detraido - Bombeado ",
            [&](int i) { return acumulado[i] / bombeado[i]; }, 1e-8},
        {"Option1", "Volumen Detraido (m^3)", [&](int i) { return detraido[i]; }, 1e-4},
    };

    bool checked = false;
    al_abrirse_modal_llamado(QStringLiteral("Salida"), [&](QWidget* results) {
        QCOMPARE(results->windowTitle(), QStringLiteral("Resultados del Proceso"));
        auto* chart1 = results->findChild<Grafico*>(QStringLiteral("MSChart1"));
        auto* chart2 = results->findChild<Grafico*>(QStringLiteral("MSChart2"));
        QVERIFY(results->findChild<QRadioButton*>(QStringLiteral("Option1"))->isChecked());
        auto verify = [&](const Opcion& o) {
            QCOMPARE(chart1->titulo_horizontal(), QStringLiteral("Tiempo ( dias )"));
            QCOMPARE(chart1->titulo_vertical(), linea(o.title));
            QCOMPARE(chart1->num_puntos(), 4);
            for (int i = 0; i < 4; ++i) {
                QCOMPARE(chart1->punto(i).x(), 10.0 * (i + 1));
                QVERIFY2(std::abs(chart1->punto(i).y() - o.value(i)) <= o.tolerance,
                    qPrintable(QString::number(chart1->punto(i).y(), 'g', 12)));
            }
        };
        verify(opciones[2]); // as it opens
        for (const Opcion& o : opciones) {
            QTest::mouseClick(
                results->findChild<QRadioButton*>(QLatin1String(o.name)), Qt::LeftButton);
            verify(o);
        }

        // The schedule's steps: 1000 until day 10 (not sloping down from day 8 as it did), 500
        // until day 30, then 0 up to the study time.
        const QList<QPointF> corners {
            {0, 1000}, {10, 1000}, {10, 500}, {30, 500}, {30, 0}, {40, 0}};
        QCOMPARE(chart2->num_puntos(), corners.size());
        for (int i = 0; i < corners.size(); ++i)
            QCOMPARE(chart2->punto(i), corners[i]);

        QTest::mouseClick(
            results->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        checked = !results->isVisible();
    });
    QTest::mouseClick(command(3), Qt::LeftButton);

    QVERIFY(checked);
    QCOMPARE(bytes_fichero(report), informe_ejemplo());
    QCOMPARE(text(2)->text(), QStringLiteral("0,1"));
    QVERIFY(window->isVisible());
}

void TestVentanaPrincipal::chooserFillsTheResultsFile_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cancelled") << QString() << QStringLiteral("a mano.txt");
    QTest::newRow("chosen") << QStringLiteral("/datos/estudio/informe.txt")
                            << QStringLiteral("/datos/estudio/informe.txt");
}

void TestVentanaPrincipal::chooserFillsTheResultsFile() {
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    escribir_en(text(5), QStringLiteral("a mano.txt"));
    dialogs.esperar_fichero_guardar(answer);
    QTest::mouseClick(command(1), Qt::LeftButton);
    QCOMPARE(text(5)->text(), expected);
}

// A project that cannot be written is told in a message box; the file that stood in the way
// keeps its bytes.
void TestVentanaPrincipal::failedSaveIsTold() {
    const QString bloqueo = path(QStringLiteral("no es carpeta"));
    QVERIFY(escribir_fichero(bloqueo, "older"));
    const QString project = bloqueo + QStringLiteral("/proyecto.ini");
    dialogs.esperar_fichero_guardar(project);
    dialogs.esperar_mensaje(
        QString::fromUtf8(" Se ha producido un error al guardar el fichero: ") + project);
    elegir_menu(window.get(), "menu_s", "menu_guardar");
    QFile f(bloqueo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("older"));
}

void TestVentanaPrincipal::savesAndLoadsAProject_data() {
    QTest::addColumn<bool>("byShortcut");
    QTest::newRow("menus") << false;
    QTest::newRow("Ctrl+S and Ctrl+O") << true;
}

void TestVentanaPrincipal::savesAndLoadsAProject() {
    QFETCH(bool, byShortcut);
    const QString project = path(QStringLiteral("proyecto.ini"));
    QFile::remove(project);
    escribir_ejemplo(QStringLiteral("ejemplo.txt"));
    QStringList typed;
    for (int n = 1; n <= 8; ++n)
        typed << text(n)->text();
    const QStringList schedule = lines();

    dialogs.esperar_fichero_guardar(project);
    if (byShortcut)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    else
        elegir_menu(window.get(), "menu_s", "menu_guardar");
    QVERIFY(QFile::exists(project));

    abrir_ventana_nueva();
    escribir_en(text(6), QStringLiteral("7")); // a period being typed when the project is loaded
    dialogs.esperar_fichero_abrir(project);
    if (byShortcut)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    else
        elegir_menu(window.get(), "menu_s", "menu_cargar");

    for (int n : {1, 2, 3, 4, 5, 8})
        QCOMPARE(text(n)->text(), typed[n - 1]);
    QCOMPARE(lines(), schedule);
    // The project's periods go straight into the schedule: the period boxes keep what was typed.
    QCOMPARE(text(6)->text(), QStringLiteral("7"));
    QCOMPARE(text(7)->text(), QString());
}

void TestVentanaPrincipal::loadsWithoutCheckingTheStudyTime_data() {
    QTest::addColumn<QByteArray>("datosProyecto"); // the [Datos] section
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("studyTime");
    QTest::addColumn<int>("periods");
    QTest::addColumn<QString>("calculateMessage");

    const QByteArray resto = "Transmisividad=1000\nCoeficiente=0,1\nDistancia=100\nNumero=4\n"
                             "Fichero=informe.txt\nBombeos=2\nBombeo1valor=1000\n"
                             "Bombeo1instante=10\nBombeo2valor=500\nBombeo2instante=30\n";
    QTest::newRow("study time shorter than the schedule")
        << "Tiempo=20\n" + resto << QStringList {linea("Valor fuera del Tiempo de estudio")} << "20"
        << 1 << QString();
    QTest::newRow("no study time")
        << "Tiempo=\n" + resto
        << QStringList {linea("No se ha definido el tiempo de estudio"),
               linea("No se ha definido el tiempo de estudio")}
        << "" << 0 << linea("Rellene los valores necesarios para la simulación");
    QTest::newRow("study time not a number")
        << "Tiempo=abc\n" + resto
        << QStringList(2, linea("El Valor de Tiempo de Estudio es un valor no válido")) << "abc"
        << 0 << linea(" El Tiempo de Estudio no es un valor numérico");
    QTest::newRow("study time 0") << "Tiempo=0\n"
            + resto << QStringList(2, linea("El Valor de Tiempo de Estudio es un valor no válido"))
                                  << "0" << 0
                                  << linea(" El Tiempo de Estudio no es un valor válido");
}

void TestVentanaPrincipal::loadsWithoutCheckingTheStudyTime() {
    QFETCH(QByteArray, datosProyecto);
    QFETCH(QStringList, messages);
    QFETCH(QString, studyTime);
    QFETCH(int, periods);
    QFETCH(QString, calculateMessage);

    const QString project = path(QStringLiteral("cargar.ini"));
    QVERIFY(escribir_fichero(project, "[Cabecera]\nTipo=FLUXEN\n[Datos]\n" + datosProyecto));
    dialogs.esperar_fichero_abrir(project);
    for (const QString& m : messages)
        dialogs.esperar_mensaje(m);
    elegir_menu(window.get(), "menu_s", "menu_cargar");

    QCOMPARE(text(4)->text(), studyTime);
    QCOMPARE(list()->count(), periods);

    // With the focus elsewhere than in the study-time box, "Calcular" meets it as loaded.
    QCOMPARE(focused(), QStringLiteral("Text1"));
    if (!calculateMessage.isEmpty()) {
        dialogs.esperar_mensaje(calculateMessage);
        QTest::mouseClick(command(3), Qt::LeftButton);
    }
}

void TestVentanaPrincipal::helpOpensOnce_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("F1") << true;
    QTest::newRow("menu item") << false;
}

void TestVentanaPrincipal::helpOpensOnce() {
    QFETCH(bool, byKey);
    for (int i = 0; i < 2; ++i) {
        if (byKey)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        else
            elegir_menu(window.get(), "menu_a", "menu_ayuda");
        QVERIFY(mostrar_activa(window.get()));
    }
    const auto helps = window->findChildren<fluxen::VentanaAyuda*>();
    QCOMPARE(helps.size(), 1);
    QVERIFY(helps.first()->isVisible());
}

void TestVentanaPrincipal::modelMenuReachesTheController_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("lambda");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("reason"); // shown in the dialog (motivo_del_dialogo)
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("reopened");

    const QString glover = linea("Modelo: Glover (1954), lecho sin resistencia");
    const QString sin_cambio = QStringLiteral(" (Aceptar disabled)");
    QTest::newRow("cancelled") << "OpcionHunt"
                               << "5" << QString() << false << QString() << glover
                               << QStringList {"OpcionGlover", "", ""};
    QTest::newRow("Hunt") << "OpcionHunt"
                          << "0.5" << QString() << true << QString()
                          << linea("Modelo: Hunt (1999), conductancia del lecho 0,5 m/día")
                          << QStringList {"OpcionHunt", "0.5", ""};
    QTest::newRow("Glover with a wall")
        << "OpcionGlover" << QString() << "2000" << true << QString()
        << linea("Modelo: Glover (1954), lecho sin resistencia, límite del valle a 2000 m")
        << QStringList {"OpcionGlover", "", "2000"};
    // What Calcular would refuse cannot be accepted: the dialog says why, the model stays.
    QTest::newRow("Hunt without λ: cannot be accepted")
        << "OpcionHunt" << QString() << QString() << true
        << linea("La conductancia del lecho del río tiene que ser un número mayor que 0")
            + sin_cambio
        << glover << QStringList {"OpcionGlover", "", ""};
    QTest::newRow("λ in letters: cannot be accepted")
        << "OpcionHunt"
        << "abc" << QString() << true
        << linea("La conductancia del lecho del río tiene que ser un número mayor que 0")
            + sin_cambio
        << glover << QStringList {"OpcionGlover", "", ""};
    // The well's distance typed in its box (100 m) reaches the check of the wall.
    QTest::newRow("wall nearer than the well: cannot be accepted")
        << "OpcionGlover" << QString() << "50" << true
        << linea("La distancia del río al límite del valle tiene que ser un número mayor que la "
                 "distancia del pozo al río")
            + sin_cambio
        << glover << QStringList {"OpcionGlover", "", ""};
    QTest::newRow("wall at the well: cannot be accepted")
        << "OpcionGlover" << QString() << "100" << true
        << linea("La distancia del río al límite del valle tiene que ser un número mayor que la "
                 "distancia del pozo al río")
            + sin_cambio
        << glover << QStringList {"OpcionGlover", "", ""};
}

void TestVentanaPrincipal::modelMenuReachesTheController() {
    QFETCH(QString, option);
    QFETCH(QString, lambda);
    QFETCH(QString, limit);
    QFETCH(bool, accept);
    QFETCH(QString, reason);
    QFETCH(QString, line);
    QFETCH(QStringList, reopened);

    escribir_en(text(3), QStringLiteral("100"));
    QCOMPARE(lo_que_muestra_el_modelo(), (QStringList {"OpcionGlover", "", ""}));
    QCOMPARE(elegir_modelo(qPrintable(option), lambda, limit, accept), reason);

    QCOMPARE(linea_modelo(), line);
    const QStringList clipped = textos_recortados(window.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
    QCOMPARE(lo_que_muestra_el_modelo(), reopened);
    QCOMPARE(text(3)->text(), QStringLiteral("100"));
}

// The model chosen in the dialog is the one the run uses and the project keeps; a new window
// starts with the default model again.
void TestVentanaPrincipal::chosenModelIsRunAndSaved() {
    const QString report = path(QStringLiteral("informe_hunt.txt"));
    QFile::remove(report);
    escribir_ejemplo(report);
    elegir_modelo("OpcionHunt", QStringLiteral("0,5"), QString());

    al_abrirse_modal_llamado(QStringLiteral("Salida"), [](QWidget* results) {
        QTest::mouseClick(
            results->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    QTest::mouseClick(command(3), Qt::LeftButton);
    // The report is in Windows-1252.
    QVERIFY(bytes_fichero(report).contains(
        "Soluci\xF3n anal\xEDtica : Hunt (1999), lecho del r\xEDo con conductancia\r\n"));

    const QString project = path(QStringLiteral("hunt.ini"));
    QFile::remove(project);
    dialogs.esperar_fichero_guardar(project);
    elegir_menu(window.get(), "menu_s", "menu_guardar");
    QVERIFY(bytes_fichero(project).contains("[Modelo]\r\nSolucion=Hunt\r\nConductancia=0,5\r\n"));

    abrir_ventana_nueva();
    QCOMPARE(linea_modelo(), linea("Modelo: Glover (1954), lecho sin resistencia"));
    QCOMPARE(lo_que_muestra_el_modelo(), (QStringList {"OpcionGlover", "", ""}));
}

void TestVentanaPrincipal::loadedModelIsShown() {
    const QString project = path(QStringLiteral("con_modelo.ini"));
    QVERIFY(escribir_fichero(project,
        "[Cabecera]\nTipo=FLUXEN\n[Datos]\nTransmisividad=1000\nCoeficiente=0,1\n"
        "Distancia=100\nTiempo=40\nNumero=4\nFichero=informe.txt\nBombeos=1\n"
        "Bombeo1valor=1000\nBombeo1instante=10\n"
        "[Modelo]\nSolucion=Glover\nConductancia=\nLimite=750\n"));
    dialogs.esperar_fichero_abrir(project);
    elegir_menu(window.get(), "menu_s", "menu_cargar");

    QCOMPARE(linea_modelo(),
        linea("Modelo: Glover (1954), lecho sin resistencia, límite del valle a 750 m"));
    QCOMPARE(lo_que_muestra_el_modelo(), (QStringList {"OpcionGlover", "", "750"}));
}

// The model's line sits in its own frame, clear of every other control of the window.
void TestVentanaPrincipal::modelLineOverlapsNothing() {
    auto* frame = window->findChild<QGroupBox*>(QStringLiteral("MarcoModelo"));
    auto* label = window->findChild<QLabel*>(QStringLiteral("EtiquetaModelo"));
    QVERIFY(frame && label);
    QCOMPARE(label->parentWidget(), frame);
    QVERIFY(frame->contentsRect().contains(label->geometry()));
    QVERIFY(label->isVisible());
    for (const QWidget* other :
        frame->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (other != frame)
            QVERIFY2(
                !other->geometry().intersects(frame->geometry()), qPrintable(other->objectName()));
    QVERIFY(frame->parentWidget()->rect().contains(frame->geometry()));
}

// Under Hunt the wall's frame is disabled and what its box holds is no part of the model; the
// reason clears as soon as the texts pass.
void TestVentanaPrincipal::huntDisablesTheWall() {
    escribir_en(text(3), QStringLiteral("100"));
    QStringList seen;
    al_abrirse_modal([&](QWidget* dialog) {
        auto* limit = dialog->findChild<QLineEdit*>(QStringLiteral("Limite"));
        escribir_en(limit, QStringLiteral("50"));
        seen << motivo_del_dialogo(dialog);
        escribir_en(limit, QStringLiteral("2000"));
        seen << motivo_del_dialogo(dialog);
        QTest::mouseClick(
            dialog->findChild<QRadioButton*>(QStringLiteral("OpcionHunt")), Qt::LeftButton);
        seen << motivo_del_dialogo(dialog);
        QVERIFY(!dialog->findChild<QGroupBox*>(QStringLiteral("MarcoLimite"))->isEnabled());
        QVERIFY(!limit->isEnabled());
        escribir_en(
            dialog->findChild<QLineEdit*>(QStringLiteral("Conductancia")), QStringLiteral("1"));
        seen << motivo_del_dialogo(dialog);
        QTest::mouseClick(
            dialog->findChild<QPushButton*>(QStringLiteral("BotonAceptar")), Qt::LeftButton);
    });
    elegir_menu(window.get(), "menu_s", "menu_modelo");
    QCOMPARE(seen,
        (QStringList {linea("La distancia del río al límite del valle tiene que ser un número "
                            "mayor que la distancia del pozo al río (Aceptar disabled)"),
            QString(),
            linea("La conductancia del lecho del río tiene que ser un número mayor que 0 "
                  "(Aceptar disabled)"),
            QString()}));
    QCOMPARE(linea_modelo(), linea("Modelo: Hunt (1999), conductancia del lecho 1 m/día"));
    QCOMPARE(lo_que_muestra_el_modelo(), (QStringList {"OpcionHunt", "1", ""}));
}

// The switch turns the study off without clearing the boxes: they are disabled, nothing in them
// is checked, the line says so, the project keeps them with "Activa=No", and "Calcular" runs
// without bands. Turned on again, they are used as before.
void TestVentanaPrincipal::uncertaintySwitchKeepsTheRanges() {
    const QString report = path(QStringLiteral("informe_sin_bandas.txt"));
    QFile::remove(report);
    escribir_ejemplo(report);
    dialogo_incertidumbre(
        {"TransmisividadMinimo", "500", "TransmisividadMaximo", "2000", "Realizaciones", "100000"},
        true);
    QCOMPARE(linea_incertidumbre(), linea("Incertidumbre: 100.000 realizaciones, T"));

    QString shown;
    al_abrirse_modal([&](QWidget* dialog) {
        auto* activa = dialog->findChild<QCheckBox*>(QStringLiteral("Activa"));
        QVERIFY(activa->isChecked());
        escribir_en(dialog->findChild<QLineEdit*>(QStringLiteral("CoeficienteMinimo")),
            QStringLiteral("abc"));
        shown = motivo_del_dialogo(dialog);
        QTest::mouseClick(activa, Qt::LeftButton);
        QVERIFY(!activa->isChecked());
        for (const QString& name : cajas_incertidumbre())
            QVERIFY2(!dialog->findChild<QLineEdit*>(name)->isEnabled(), qPrintable(name));
        QCOMPARE(motivo_del_dialogo(dialog), QString());
        QTest::mouseClick(
            dialog->findChild<QPushButton*>(QStringLiteral("BotonAceptar")), Qt::LeftButton);
    });
    elegir_menu(window.get(), "menu_s", "menu_incertidumbre");
    QCOMPARE(shown,
        linea("El mínimo del rango del Coeficiente de Almacenamiento no es un número "
              "(Aceptar disabled)"));
    QCOMPARE(
        linea_incertidumbre(), linea("Incertidumbre: desactivada (Simulación, Incertidumbre…)"));

    bool sin_bandas = false;
    al_abrirse_modal_llamado(QStringLiteral("Salida"), [&](QWidget* results) {
        sin_bandas = !results->findChild<QRadioButton*>(QStringLiteral("Option5"));
        QTest::mouseClick(
            results->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    QTest::mouseClick(command(3), Qt::LeftButton);
    QVERIFY(sin_bandas);
    QVERIFY(!bytes_fichero(report).contains("INCERTIDUMBRE"));

    const QString project = path(QStringLiteral("apagada.ini"));
    QFile::remove(project);
    dialogs.esperar_fichero_guardar(project);
    elegir_menu(window.get(), "menu_s", "menu_guardar");
    const QByteArray bytes = bytes_fichero(project);
    QVERIFY2(bytes.contains("Transmisividad=500;2000\r\nCoeficiente=abc;\r\n"), bytes.constData());
    QVERIFY(bytes.contains("Activa=No\r\n"));

    abrir_ventana_nueva();
    dialogs.esperar_fichero_abrir(project);
    elegir_menu(window.get(), "menu_s", "menu_cargar");
    QCOMPARE(
        linea_incertidumbre(), linea("Incertidumbre: desactivada (Simulación, Incertidumbre…)"));
    al_abrirse_modal([&](QWidget* dialog) {
        auto* activa = dialog->findChild<QCheckBox*>(QStringLiteral("Activa"));
        QVERIFY(!activa->isChecked());
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("TransmisividadMaximo"))->text(),
            QStringLiteral("2000"));
        QTest::mouseClick(activa, Qt::LeftButton);
        shown = motivo_del_dialogo(dialog);
        escribir_en(dialog->findChild<QLineEdit*>(QStringLiteral("CoeficienteMinimo")), QString());
        QTest::mouseClick(
            dialog->findChild<QPushButton*>(QStringLiteral("BotonAceptar")), Qt::LeftButton);
    });
    elegir_menu(window.get(), "menu_s", "menu_incertidumbre");
    QCOMPARE(shown,
        linea("El mínimo del rango del Coeficiente de Almacenamiento no es un número "
              "(Aceptar disabled)"));
    QCOMPARE(linea_incertidumbre(), linea("Incertidumbre: 100.000 realizaciones, T"));
}

// The uncertainty line sits under the model's, in the model's frame, and its longest forms fit.
void TestVentanaPrincipal::uncertaintyLineFits() {
    auto* frame = window->findChild<QGroupBox*>(QStringLiteral("MarcoModelo"));
    auto* label = window->findChild<QLabel*>(QStringLiteral("EtiquetaIncertidumbre"));
    auto* model = window->findChild<QLabel*>(QStringLiteral("EtiquetaModelo"));
    QCOMPARE(label->parentWidget(), frame);
    QVERIFY(frame->contentsRect().contains(label->geometry()));
    QVERIFY(label->geometry().top() > model->geometry().bottom());
    QCOMPARE(linea_incertidumbre(), QString());
    const QString project = path(QStringLiteral("lineas.ini"));
    for (const char* seccion :
        {"[Modelo]\nSolucion=Hunt\nConductancia=0,5\n[Incertidumbre]\nRealizaciones=100000\n"
         "Transmisividad=1;2\nCoeficiente=0,1;0,2\nDistancia=50;150\nConductancia=0,1;1\n",
            "[Incertidumbre]\nConductancia=0,1;1\n",
            "[Modelo]\nLimite=1000,5\n[Incertidumbre]\nTransmisividad=1;2\nActiva=No\n"}) {
        QVERIFY(escribir_fichero(project,
            QByteArray("[Cabecera]\nTipo=FLUXEN\n[Datos]\nTransmisividad=1000\nBombeos=0\n")
                + seccion));
        abrir_ventana_nueva();
        dialogs.esperar_fichero_abrir(project);
        elegir_menu(window.get(), "menu_s", "menu_cargar");
        QVERIFY(!linea_incertidumbre().isEmpty());
        const QStringList clipped = textos_recortados(window.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
    }
}

void TestVentanaPrincipal::uncertaintyMenuReachesTheController_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("reason"); // shown in the dialog (motivo_del_dialogo)
    QTest::addColumn<QStringList>("reopened"); // the boxes when the dialog opens again
    QTest::addColumn<QString>("line"); // the main window's uncertainty line

    const QStringList vacio(10, QString());
    const QString sin_cambio = QStringLiteral(" (Aceptar disabled)");
    QTest::newRow("cancelled") << QStringList {"TransmisividadMinimo", "300",
        "TransmisividadMaximo", "2500"}
                               << false << QString() << vacio << QString();
    QTest::newRow("T and d with a count and a seed")
        << QStringList {"TransmisividadMinimo", "300", "TransmisividadMaximo", "2500",
               "DistanciaMinimo", "80", "DistanciaMaximo", "150", "Realizaciones", "200", "Semilla",
               "7"}
        << true << QString() << QStringList {"300", "2500", "", "", "80", "150", "", "", "200", "7"}
        << linea("Incertidumbre: 200 realizaciones, T, d");
    // What Calcular would refuse cannot be accepted: the dialog names the box and its fault.
    QTest::newRow("minimum above maximum")
        << QStringList {"CoeficienteMinimo", "0,3", "CoeficienteMaximo", "0,05"} << true
        << linea("El mínimo del rango del Coeficiente de Almacenamiento es mayor que el máximo")
            + sin_cambio
        << vacio << QString();
    QTest::newRow("a side missing")
        << QStringList {"TransmisividadMinimo", "300"} << true
        << linea("Falta el máximo del rango de Transmisividad") + sin_cambio << vacio << QString();
    QTest::newRow("letters")
        << QStringList {"DistanciaMinimo", "ochenta", "DistanciaMaximo", "150"} << true
        << linea("El mínimo del rango de la Distancia del Pozo al Río no es un número") + sin_cambio
        << vacio << QString();
    QTest::newRow("a zero")
        << QStringList {"TransmisividadMinimo", "300", "TransmisividadMaximo", "0"} << true
        << linea("El máximo del rango de Transmisividad es 0: tiene que ser mayor que 0")
            + sin_cambio
        << vacio << QString();
    QTest::newRow("negative")
        << QStringList {"CoeficienteMinimo", "-0,1", "CoeficienteMaximo", "0,2"} << true
        << linea("El mínimo del rango del Coeficiente de Almacenamiento es negativo: tiene que "
                 "ser mayor que 0")
            + sin_cambio
        << vacio << QString();
    QTest::newRow("λ without Hunt")
        << QStringList {"ConductanciaMinimo", "0,1", "ConductanciaMaximo", "10"} << true
        << linea("Un rango de la Conductancia del lecho necesita la solución de Hunt") + sin_cambio
        << vacio << QString();
    QTest::newRow("too many realizations")
        << QStringList {"DistanciaMinimo", "80", "DistanciaMaximo", "150", "Realizaciones",
               "100001"}
        << true
        << linea("El número de realizaciones tiene que ser un número entero de 1 a 100000")
            + sin_cambio
        << vacio << QString();
}

void TestVentanaPrincipal::uncertaintyMenuReachesTheController() {
    QFETCH(QStringList, typed);
    QFETCH(bool, accept);
    QFETCH(QString, reason);
    QFETCH(QStringList, reopened);
    QFETCH(QString, line);

    escribir_en(text(1), QStringLiteral("1000"));
    QCOMPARE(dialogo_incertidumbre(), QStringList(10, QString()));
    QString shown;
    dialogo_incertidumbre(typed, accept, &shown);
    QCOMPARE(shown, reason);
    QCOMPARE(dialogo_incertidumbre(), reopened);
    QCOMPARE(text(1)->text(), QStringLiteral("1000"));
    QCOMPARE(linea_incertidumbre(), line);
}

// The ranges go into the project and come back with it; a new window starts without them.
void TestVentanaPrincipal::rangesAreSavedAndLoaded() {
    escribir_ejemplo(QStringLiteral("ejemplo.txt"));
    dialogo_incertidumbre({"TransmisividadMinimo", "300", "TransmisividadMaximo", "2500",
                              "CoeficienteMinimo", "0.05", "CoeficienteMaximo", "0,2"},
        true);
    const QString project = path(QStringLiteral("rangos.ini"));
    QFile::remove(project);
    dialogs.esperar_fichero_guardar(project);
    elegir_menu(window.get(), "menu_s", "menu_guardar");
    const QByteArray bytes = bytes_fichero(project);
    QVERIFY2(bytes.contains("[Incertidumbre]\r\n"), bytes.constData());
    QVERIFY(bytes.contains("Transmisividad=300;2500\r\n"));
    QVERIFY(bytes.contains("Coeficiente=0.05;0,2\r\n"));

    abrir_ventana_nueva();
    QCOMPARE(dialogo_incertidumbre(), QStringList(10, QString()));
    dialogs.esperar_fichero_abrir(project);
    elegir_menu(window.get(), "menu_s", "menu_cargar");
    QCOMPARE(dialogo_incertidumbre(),
        (QStringList {"300", "2500", "0.05", "0,2", "", "", "", "", "", ""}));
}

// With ranges, "Calcular" runs the uncertainty study too: the report gets its section and the
// results window its bands and the tornado option.
void TestVentanaPrincipal::calculateWithRangesShowsTheBands() {
    const QString report = path(QStringLiteral("informe_bandas.txt"));
    QFile::remove(report);
    escribir_ejemplo(report);
    dialogo_incertidumbre(
        {"TransmisividadMinimo", "500", "TransmisividadMaximo", "2000", "DistanciaMinimo", "80",
            "DistanciaMaximo", "120", "Realizaciones", "50"},
        true);

    bool checked = false;
    al_abrirse_modal_llamado(QStringLiteral("Salida"), [&](QWidget* results) {
        auto* chart1 = results->findChild<Grafico*>(QStringLiteral("MSChart1"));
        auto* option2 = results->findChild<QRadioButton*>(QStringLiteral("Option2"));
        auto* option5 = results->findChild<QRadioButton*>(QStringLiteral("Option5"));
        QVERIFY(option5 && option5->isEnabled());
        QTest::mouseClick(option2, Qt::LeftButton);
        QVERIFY(chart1->hay_banda());
        const QList<QPointF> p05 = chart1->puntos_p05(), p50 = chart1->puntos_p50(),
                             p95 = chart1->puntos_p95();
        QCOMPARE(p50.size(), 4);
        QCOMPARE(p05.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(p50[i].x(), 10.0 * (i + 1));
            QVERIFY(p05[i].y() <= p50[i].y() && p50[i].y() <= p95[i].y());
            QVERIFY(p05[i].y() < p95[i].y());
        }
        QTest::mouseClick(option5, Qt::LeftButton);
        auto* tornado
            = results->findChild<fluxen::GraficoTornado*>(QStringLiteral("GraficoTornado"));
        QVERIFY(tornado && tornado->isVisible());
        QCOMPARE(tornado->barras().size(), std::size_t(2));
        QTest::mouseClick(
            results->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        checked = true;
    });
    QTest::mouseClick(command(3), Qt::LeftButton);
    QVERIFY(checked);
    // The report is in Windows-1252.
    QVERIFY(bytes_fichero(report).contains("INCERTIDUMBRE"));
    QVERIFY(bytes_fichero(report).startsWith(informe_ejemplo().left(200)));
}

// A study long enough for the progress dialog, cancelled there: no results window, no report.
// The run works off the window's thread, which keeps running events (a timer ticks all along).
void TestVentanaPrincipal::cancelledBandsWriteNothing() {
    const QString report = path(QStringLiteral("informe_cancelado.txt"));
    QFile::remove(report);
    escribir_ejemplo(report);
    escribir_en(text(8), QStringLiteral("500"));
    dialogo_incertidumbre(
        {"TransmisividadMinimo", "500", "TransmisividadMaximo", "2000", "CoeficienteMinimo", "0,05",
            "CoeficienteMaximo", "0,2", "Realizaciones", "100000"},
        true);

    bool cancelled = false;
    int ticks = 0;
    int ticksWhenShown = -1;
    QTimer tick;
    tick.setInterval(10);
    connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    al_abrirse_modal_llamado(QStringLiteral("DialogoProgreso"), [&](QWidget* progress) {
        ticksWhenShown = ticks;
        QVERIFY(qobject_cast<QProgressDialog*>(progress));
        QTest::mouseClick(
            progress->findChild<QPushButton*>(QStringLiteral("BotonCancelar")), Qt::LeftButton);
        cancelled = true;
    });
    QElapsedTimer clock;
    clock.start();
    tick.start();
    QTest::mouseClick(command(3), Qt::LeftButton);
    QVERIFY(cancelled);
    // The dialog opens after 300 ms of work: some 30 ticks, far more than this.
    QVERIFY2(ticksWhenShown >= 10, qPrintable(QString::number(ticksWhenShown)));
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!QFile::exists(report));
    QVERIFY(window->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestVentanaPrincipal::importsASchedule_data() {
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Archivo, Importar bombeos…") << false;
    QTest::newRow("button beside the list") << true;
}

// The menu item and the button reach the controller with the study time in its box: a file
// with a bad row changes nothing; a good one goes after the list or replaces it, as the
// question's answer says; rows past the study time extend it when the user says so.
void TestVentanaPrincipal::importsASchedule() {
    QFETCH(bool, byButton);
    const auto importar = [&] {
        if (byButton)
            QTest::mouseClick(
                window->findChild<QPushButton*>(QStringLiteral("BotonImportar")), Qt::LeftButton);
        else
            elegir_menu(window.get(), "menu_ar", "menu_importar");
    };
    anadir_periodo(QStringLiteral("5"), QStringLiteral("5"));
    escribir_en(text(4), QStringLiteral("20"));
    const QStringList before = lines();

    const QString bad = path(QStringLiteral("mal.csv"));
    QVERIFY(escribir_fichero(bad, "Bombeo;Instante\r\n1000;10\r\n-500;30\r\n"));
    dialogs.esperar_fichero_bombeos(bad);
    dialogs.esperar_mensaje(
        linea("Línea 3: el bombeo (1.ª columna) es negativo: un bombeo es 0 o mayor"));
    importar();
    QCOMPARE(lines(), before);

    const QString good = path(QStringLiteral("bien.csv"));
    QVERIFY(escribir_fichero(good, "1000.5,10\n500,20\n"));
    dialogs.esperar_fichero_bombeos(good);
    dialogs.esperar_importar(linea("¿Sustituir los bombeos de la lista (1) por los del fichero "
                                   "(2), o añadir los del fichero al final de la lista?"),
        fluxen::RespuestaImportar::Anadir);
    importar();
    QCOMPARE(lines(),
        (QStringList {QStringLiteral("Bombeo 1 : 5,00 m^3/dia  Instante Final 5,00"),
            QStringLiteral("Bombeo 2 : 1000,50 m^3/dia  Instante Final 10,00"),
            QStringLiteral("Bombeo 3 : 500,00 m^3/dia  Instante Final 20,00")}));

    dialogs.esperar_fichero_bombeos(good);
    dialogs.esperar_importar(linea("¿Sustituir los bombeos de la lista (3) por los del fichero "
                                   "(2), o añadir los del fichero al final de la lista?"),
        fluxen::RespuestaImportar::Sustituir);
    importar();
    QCOMPARE(lines(),
        (QStringList {QStringLiteral("Bombeo 1 : 1000,50 m^3/dia  Instante Final 10,00"),
            QStringLiteral("Bombeo 2 : 500,00 m^3/dia  Instante Final 20,00")}));
    QCOMPARE(periods(), 2);
    QCOMPARE(chart()->num_puntos(), 4);
    QCOMPARE(chart()->punto(2), QPointF(10, 500));
    QCOMPARE(chart()->punto(3), QPointF(20, 500));

    // Past the study time (20 days): extended to the file's end, in its box and the chart.
    const QString longer = path(QStringLiteral("largo.csv"));
    QVERIFY(escribir_fichero(longer, "1000;10\n500;35,5\n"));
    dialogs.esperar_fichero_bombeos(longer);
    dialogs.esperar_importar(linea("¿Sustituir los bombeos de la lista (2) por los del fichero "
                                   "(2), o añadir los del fichero al final de la lista?"),
        fluxen::RespuestaImportar::Sustituir);
    dialogs.esperar_pregunta(linea("Los bombeos del fichero llegan hasta el día 35,5, después "
                                   "del tiempo de estudio (20 días). ¿Ampliar el tiempo de "
                                   "estudio a 35,5 días?"),
        true);
    importar();
    QCOMPARE(text(4)->text(), QStringLiteral("35,5"));
    QCOMPARE(periods(), 2);
    QCOMPARE(chart()->punto(chart()->num_puntos() - 1).x(), 35.5);
}

// The button sits beside the list, under "Eliminar Bombeo", inside the schedule's frame and
// clear of every other control there.
void TestVentanaPrincipal::importButtonOverlapsNothing() {
    auto* button = window->findChild<QPushButton*>(QStringLiteral("BotonImportar"));
    QVERIFY(button && button->isVisible());
    QCOMPARE(button->text(), linea("Importar Bombeos…"));
    QWidget* frame = button->parentWidget();
    QCOMPARE(frame->objectName(), QStringLiteral("Frame3"));
    QVERIFY(frame->contentsRect().contains(button->geometry()));
    for (const QWidget* other :
        frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (other != button)
            QVERIFY2(
                !other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
    QCOMPARE(button->x(), command(4)->x());
    QVERIFY(button->y() > command(4)->geometry().bottom());
}

// Enter presses the focused button; in a box it presses nothing, as no button is the default.
void TestVentanaPrincipal::enterPressesTheFocusedButton() {
    escribir_en(text(6), QStringLiteral("100"));
    escribir_en(text(7), QStringLiteral("20"));
    QTest::keyClick(text(7), Qt::Key_Return);
    QCOMPARE(periods(), 0);

    command(2)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(command(2), Qt::Key_Return);
    QCOMPARE(periods(), 1);
    pulsar_fila(list(), 0);
    command(4)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(command(4), Qt::Key_Enter);
    QCOMPARE(periods(), 0);
    dialogs.esperar_fichero_guardar(QStringLiteral("/datos/informe.txt"));
    command(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(command(1), Qt::Key_Return);
    QCOMPARE(text(5)->text(), QStringLiteral("/datos/informe.txt"));
    for (const QPushButton* b : window->findChildren<QPushButton*>())
        QVERIFY2(!b->isDefault(), qPrintable(b->objectName()));
}

// The seasonal example's lines are read whole, with no horizontal scroll bar; the line that
// has the focus without being selected shows a frame, not the selection's fill.
void TestVentanaPrincipal::seasonalScheduleFitsTheList() {
    dialogs.esperar_fichero_abrir(QStringLiteral(FLUXEN_EXAMPLES "/riego_estacional.ini"));
    elegir_menu(window.get(), "menu_s", "menu_cargar");
    QCOMPARE(list()->count(), 8);
    QVERIFY(!list()->horizontalScrollBar()->isVisible());
    const QStringList clipped = textos_recortados(window.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));

    escribir_en(text(4), QStringLiteral("365"));
    QTest::keyClick(text(4), Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("List1"));
    QVERIFY(list()->selectedItems().isEmpty());
    QVERIFY(list()->currentIndex().isValid());
    const QRect linea0 = list()->visualRect(list()->currentIndex());
    const QImage vista = list()->viewport()->grab().toImage();
    const QColor fondo = list()->palette().color(QPalette::Base);
    QCOMPARE(QColor(vista.pixel(linea0.right() - 4, linea0.center().y())), fondo);
}

void TestVentanaPrincipal::titleAndUnsavedChangesAreWired() {
    QCOMPARE(window->windowTitle(), QStringLiteral("Fluxen"));
    escribir_en(text(1), QStringLiteral("1000"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Fluxen*"));

    // Saved without the extension: the project dialog, the name with ".ini".
    const QString project = path(QStringLiteral("titulo.ini"));
    QFile::remove(project);
    dialogs.esperar_fichero_guardar(path(QStringLiteral("titulo")));
    elegir_menu(window.get(), "menu_s", "menu_guardar");
    QVERIFY(QFile::exists(project));
    QCOMPARE(dialogs.dialogos_proyecto(), 1);
    QCOMPARE(window->windowTitle(), linea("titulo.ini — Fluxen"));

    // Saved again over it: asked first.
    dialogs.esperar_fichero_guardar(project);
    dialogs.esperar_pregunta(
        linea("Se dispone a sobreescribir el fichero ") + project + linea(" . Esta seguro?"),
        false);
    elegir_menu(window.get(), "menu_s", "menu_guardar");

    escribir_en(text(2), QStringLiteral("0,2"));
    QCOMPARE(window->windowTitle(), linea("titulo.ini* — Fluxen"));
    // The close box and "Salir del Programa" ask; "Cancelar" keeps the window open.
    dialogs.esperar_guardar_cambios(fluxen::RespuestaCambios::Cancelar);
    window->close();
    QVERIFY(window->isVisible());
    dialogs.esperar_guardar_cambios(fluxen::RespuestaCambios::Cancelar);
    elegir_menu(window.get(), "menu_ar", "menu_salir");
    QVERIFY(window->isVisible());
    // "Guardar" saves into the project, then the window closes.
    dialogs.esperar_guardar_cambios(fluxen::RespuestaCambios::Guardar);
    window->close();
    QVERIFY(!window->isVisible());
    QVERIFY(bytes_fichero(project).contains("Coeficiente=0,2\r\n"));
}

void TestVentanaPrincipal::recentProjectsMenu() {
    QSettings(QStringLiteral("Fluxen"), QStringLiteral("Fluxen")).clear();
    abrir_ventana_nueva();
    auto* menu = window->findChild<QMenu*>(QStringLiteral("menu_recientes"));
    QVERIFY(menu && !menu->isEnabled());
    const QString a = path(QStringLiteral("reciente_a.ini"));
    const QString b = path(QStringLiteral("reciente_b.ini"));
    const QByteArray ejemplo
        = bytes_fichero(QStringLiteral(FLUXEN_EXAMPLES "/riego_estacional.ini"));
    QVERIFY(escribir_fichero(a, ejemplo) && escribir_fichero(b, ejemplo));
    for (const QString& p : {a, b}) {
        abrir_ventana_nueva();
        dialogs.esperar_fichero_abrir(p);
        elegir_menu(window.get(), "menu_s", "menu_cargar");
    }

    // A new window (a new session too) lists them, most recent first, and opens one.
    abrir_ventana_nueva();
    menu = window->findChild<QMenu*>(QStringLiteral("menu_recientes"));
    QStringList listed;
    for (const QAction* action : menu->actions())
        listed << action->text();
    QCOMPARE(listed, (QStringList {"&1 " + b, "&2 " + a}));
    menu->actions().at(1)->trigger();
    QCOMPARE(list()->count(), 8);
    QCOMPARE(window->windowTitle(), linea("reciente_a.ini — Fluxen"));

    // One that has gone is told and leaves the menu.
    QFile::remove(b);
    dialogs.esperar_mensaje(linea("No se encuentra el proyecto: ") + b);
    menu->actions().at(1)->trigger();
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), "&1 " + a);
}

void TestVentanaPrincipal::droppedProjectOpens() {
    auto drop = [&](const QString& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &dropped);
        QVERIFY(dropped.isAccepted());
        QCoreApplication::processEvents();
    };
    const QString project = QStringLiteral(FLUXEN_EXAMPLES "/riego_estacional.ini");
    anadir_periodo(QStringLiteral("5"), QStringLiteral("5"));
    dialogs.esperar_guardar_cambios(fluxen::RespuestaCambios::Cancelar);
    drop(project);
    QCOMPARE(list()->count(), 1);

    abrir_ventana_nueva();
    drop(project);
    QCOMPARE(list()->count(), 8);
    QCOMPARE(text(4)->text(), QStringLiteral("365"));

    // Not a file: not taken.
    QMimeData texto;
    texto.setText(QStringLiteral("Bombeo"));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &texto, Qt::LeftButton, {});
    QApplication::sendEvent(window.get(), &enter);
    QVERIFY(!enter.isAccepted());
}

void TestVentanaPrincipal::opensTheProjectGivenAtStart() {
    window = std::make_unique<VentanaPrincipal>(dialogs);
    window->abrir_al_iniciar(QStringLiteral(FLUXEN_EXAMPLES "/riego_estacional.ini"));
    QVERIFY(mostrar_activa(window.get()));
    QCoreApplication::processEvents();
    QCOMPARE(list()->count(), 8);
    QCOMPARE(window->windowTitle(), linea("riego_estacional.ini — Fluxen"));

    // A schedule's CSV is imported into the new project, as a drop does; the study time is
    // extended to it when asked.
    window = std::make_unique<VentanaPrincipal>(dialogs);
    window->abrir_al_iniciar(QStringLiteral(FLUXEN_EXAMPLES "/riego_estacional_bombeos.csv"));
    dialogs.esperar_pregunta(linea("Los bombeos del fichero llegan hasta el día 365, después del "
                                   "tiempo de estudio (50 días). ¿Ampliar el tiempo de estudio "
                                   "a 365 días?"),
        true);
    QVERIFY(mostrar_activa(window.get()));
    QCoreApplication::processEvents();
    QCOMPARE(list()->count(), 8);
    QCOMPARE(text(4)->text(), QStringLiteral("365"));
    QCOMPARE(window->windowTitle(), linea("Fluxen*"));

    // A name that is not there is told.
    window = std::make_unique<VentanaPrincipal>(dialogs);
    const QString falta = path(QStringLiteral("no_existe.ini"));
    window->abrir_al_iniciar(falta);
    dialogs.esperar_mensaje(linea("No se encuentra el proyecto: ") + falta);
    QVERIFY(mostrar_activa(window.get()));
    QCoreApplication::processEvents();
    QCOMPARE(list()->count(), 0);
}

// Enlarged, the chart takes two thirds of the extra height and the period list under it the
// rest (the list once stayed as it was); the controls keep their designed places relative to
// them; back at the designed size, every control is where it was.
void TestVentanaPrincipal::enlargingGrowsTheChartAndTheList() {
    const QSize designed = window->size();
    QWidget* const importButton = window->findChild<QPushButton*>(QStringLiteral("BotonImportar"));
    QWidget* const moved[] = {text(1), text(5), command(3), list(), command(2), importButton};
    // Controls that share a parent and overlap, which none must start doing as the window grows.
    const auto overlapping = [this] {
        QStringList pairs;
        const auto widgets = window->findChildren<QWidget*>();
        for (const QWidget* a : widgets)
            for (const QWidget* b : widgets)
                if (a < b && a->parentWidget() == b->parentWidget() && a->isVisible()
                    && b->isVisible() && !a->objectName().isEmpty() && !b->objectName().isEmpty()
                    && a->geometry().intersects(b->geometry()))
                    pairs << a->objectName() + QLatin1Char('|') + b->objectName();
        pairs.sort();
        return pairs;
    };
    const QStringList overlappingBefore = overlapping();
    QList<QRect> before;
    for (const QWidget* w : moved)
        before << QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size());
    const QSize chartBefore = chart()->size();
    const QSize listBefore = list()->size();

    window->resize(designed + QSize(300, 200));
    QCOMPARE(window->size(), designed + QSize(300, 200));
    // 2/3 × 200 = 133 for the chart, 67 for the list.
    QCOMPARE(chart()->size(), chartBefore + QSize(300, 133));
    QCOMPARE(list()->size(), listBefore + QSize(300, 67));
    // The list's top follows the chart's bottom; the buttons beside it, its top and right edge.
    const QPoint shifts[] = {{300, 0}, {300, 0}, {300, 200}, {0, 133}, {0, 200}, {300, 133}};
    for (std::size_t i = 0; i < std::size(moved); ++i) {
        const QRect esperado = before[static_cast<qsizetype>(i)].translated(shifts[i]);
        const QRect ahora(moved[i]->mapTo(window.get(), QPoint(0, 0)), moved[i]->size());
        if (moved[i] == list())
            QCOMPARE(ahora.topLeft(), esperado.topLeft());
        else
            QCOMPARE(ahora, esperado);
    }
    // More lines show without scrolling.
    QVERIFY(list()->viewport()->height() >= listBefore.height() + 60);
    QCOMPARE(overlapping(), overlappingBefore);
    const QStringList clipped = textos_recortados(window.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));

    window->resize(designed);
    QCOMPARE(chart()->size(), chartBefore);
    QCOMPARE(list()->size(), listBefore);
    for (std::size_t i = 0; i < std::size(moved); ++i)
        QCOMPARE(QRect(moved[i]->mapTo(window.get(), QPoint(0, 0)), moved[i]->size()),
            before[static_cast<qsizetype>(i)]);
}

// A report named without a folder goes beside the project loaded, not into the working folder.
void TestVentanaPrincipal::relativeReportGoesBesideTheProject() {
    const QString project = path(QStringLiteral("relativo.ini"));
    QVERIFY(escribir_fichero(
        project, bytes_fichero(QStringLiteral(FLUXEN_EXAMPLES "/ejemplo_basico.ini"))));
    const QString report = path(QStringLiteral("informe_relativo.txt"));
    QFile::remove(report);
    dialogs.esperar_fichero_abrir(project);
    elegir_menu(window.get(), "menu_s", "menu_cargar");
    escribir_en(text(5), QStringLiteral("informe_relativo.txt"));
    // The results window gets the full path: "Resultados" opens that file.
    dialogs.esperar_abrir_documento(report, true);
    al_abrirse_modal_llamado(QStringLiteral("Salida"), [&](QWidget* results) {
        QTest::mouseClick(
            results->findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
        QTest::mouseClick(
            results->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    QTest::mouseClick(command(3), Qt::LeftButton);
    QVERIFY(QFile::exists(report));
    QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("informe_relativo.txt"))));
    QCOMPARE(text(5)->text(), QStringLiteral("informe_relativo.txt"));
}

// Every menu title and item has a key of its own in its menu (Alt+key on the bar, the key in
// an open menu), the recent projects too: there, a "&" of a path is shown, not taken for a key.
void TestVentanaPrincipal::everyMenuAndItemHasItsKey() {
    QSettings(QStringLiteral("Fluxen"), QStringLiteral("Fluxen")).clear();
    const QByteArray ejemplo
        = bytes_fichero(QStringLiteral(FLUXEN_EXAMPLES "/riego_estacional.ini"));
    const QString a = path(QStringLiteral("riego & pozos.ini"));
    const QString b = path(QStringLiteral("riego.ini"));
    for (const QString& p : {a, b}) {
        QVERIFY(escribir_fichero(p, ejemplo));
        abrir_ventana_nueva();
        dialogs.esperar_fichero_abrir(p);
        elegir_menu(window.get(), "menu_s", "menu_cargar");
    }
    abrir_ventana_nueva();
    auto* recientes = window->findChild<QMenu*>(QStringLiteral("menu_recientes"));
    QCOMPARE(recientes->actions().size(), 2);
    QCOMPARE(
        recientes->actions().last()->text(), QStringLiteral("&2 ") + path("riego && pozos.ini"));
    const QStringList faltas = faltas_de_teclas(window.get());
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join('\n')));
    QCOMPARE(window->findChild<QMenu*>(QStringLiteral("menu_ar"))->title(), "&Archivo");
    QCOMPARE(window->findChild<QMenu*>(QStringLiteral("menu_s"))->title(), linea("&Simulación"));
    QCOMPARE(window->findChild<QMenu*>(QStringLiteral("menu_a"))->title(), "A&yuda");
}

// Alt and a menu's key open it from the keyboard, wherever the keyboard is; the item's key then
// runs it.
void TestVentanaPrincipal::keysOpenTheMenusAndTheirItems_data() {
    QTest::addColumn<int>("menuKey"); // with Alt
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("itemKey");
    QTest::addColumn<QString>("dialog"); // the file dialog it opens

    QTest::newRow("Alt+A, I: Importar bombeos")
        << int(Qt::Key_A) << "menu_ar" << int(Qt::Key_I) << "bombeos";
    QTest::newRow("Alt+S, C: Cargar") << int(Qt::Key_S) << "menu_s" << int(Qt::Key_C) << "abrir";
    QTest::newRow("Alt+S, G: Guardar") << int(Qt::Key_S) << "menu_s" << int(Qt::Key_G) << "guardar";
}

void TestVentanaPrincipal::keysOpenTheMenusAndTheirItems() {
    QFETCH(int, menuKey);
    QFETCH(QString, menu);
    QFETCH(int, itemKey);
    QFETCH(QString, dialog);
    escribir_en(text(3), QStringLiteral("100")); // typing in a box
    auto* desplegable = window->findChild<QMenu*>(menu);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(menuKey), Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([&] { return desplegable->isVisible(); }));
    if (dialog == QLatin1String("bombeos")) {
        dialogs.esperar_fichero_bombeos(QString());
    } else if (dialog == QLatin1String("abrir")) {
        dialogs.esperar_guardar_cambios(fluxen::RespuestaCambios::NoGuardar);
        dialogs.esperar_fichero_abrir(QString());
    } else {
        dialogs.esperar_fichero_guardar(QString());
    }
    QTest::keyClick(desplegable, Qt::Key(itemKey));
    QVERIFY(!desplegable->isVisible());
    QVERIFY(dialogs.pendientes().isEmpty());

    // The other items that open something: the model's dialog and the help.
    al_abrirse_modal(
        [](QWidget* dialogo) { QCOMPARE(dialogo->objectName(), QStringLiteral("DialogoModelo")); });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(window->findChild<QMenu*>(QStringLiteral("menu_s")), Qt::Key_M);
    QVERIFY(mostrar_activa(window.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::AltModifier);
    QTest::keyClick(window->findChild<QMenu*>(QStringLiteral("menu_a")), Qt::Key_A);
    QVERIFY(QTest::qWaitFor([&] {
        const auto ayuda = window->findChildren<fluxen::VentanaAyuda*>();
        return ayuda.size() == 1 && ayuda.first()->isVisible();
    }));
}

// F10 opens the first menu; the arrow keys go through the others; Esc closes them and gives
// the keyboard back to where it was.
void TestVentanaPrincipal::f10OpensTheMenuBar() {
    QCOMPARE(focused(), QStringLiteral("Text1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QMenu* const menus[] = {window->findChild<QMenu*>(QStringLiteral("menu_ar")),
        window->findChild<QMenu*>(QStringLiteral("menu_s")),
        window->findChild<QMenu*>(QStringLiteral("menu_a"))};
    QVERIFY(QTest::qWaitFor([&] { return menus[0]->isVisible(); }));
    for (std::size_t i = 1; i < std::size(menus); ++i) {
        QTest::keyClick(menus[i - 1], Qt::Key_Right);
        QVERIFY2(QTest::qWaitFor([&] { return menus[i]->isVisible(); }),
            qPrintable(menus[i]->objectName()));
        QVERIFY(!menus[i - 1]->isVisible());
    }
    QTest::keyClick(menus[2], Qt::Key_Escape);
    QVERIFY(!menus[2]->isVisible());
    auto* barra = window->findChild<QMenuBar*>();
    if (barra->hasFocus())
        QTest::keyClick(barra, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return focused() == QLatin1String("Text1"); }));
}

// The file dialogs open in the project's folder, the save dialog on the project's file, and the
// results window's exports suggest the project's name there; a file chosen elsewhere moves the
// next dialogs to its folder. (Where exactly is the controller's rule, tests/core.)
void TestVentanaPrincipal::fileDialogsStartInTheProjectFolder() {
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("estudios/otra")));
    const QString carpeta = path(QStringLiteral("estudios"));
    const QString project = carpeta + QStringLiteral("/estudio.ini");
    QVERIFY(escribir_fichero(
        project, bytes_fichero(QStringLiteral(FLUXEN_EXAMPLES "/ejemplo_basico.ini"))));
    dialogs.esperar_fichero_abrir(project);
    elegir_menu(window.get(), "menu_s", "menu_cargar");
    dialogs.reiniciar();

    dialogs.esperar_fichero_guardar(QString());
    dialogs.esperar_fichero_bombeos(QString());
    dialogs.esperar_fichero_guardar(QString());
    elegir_menu(window.get(), "menu_s", "menu_guardar");
    elegir_menu(window.get(), "menu_ar", "menu_importar");
    QTest::mouseClick(command(1), Qt::LeftButton);
    const QString otra = carpeta + QStringLiteral("/otra/tabla.csv");
    dialogs.esperar_fichero_exportar_como(
        {QString::fromUtf8("Tabla CSV para hoja de cálculo en español: «;» y coma decimal (*.csv)"),
            QString::fromUtf8("Tabla CSV con «,» y punto decimal, como fluxen-cli --csv (*.csv)")},
        otra, 0);
    al_abrirse_modal_llamado(QStringLiteral("Salida"), [&](QWidget* results) {
        elegir_menu(results, "MenuArchivo", "ExportarCsv");
        QTest::mouseClick(
            results->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    QTest::mouseClick(command(3), Qt::LeftButton);
    QVERIFY(QFile::exists(otra));
    dialogs.esperar_fichero_abrir(QString());
    elegir_menu(window.get(), "menu_s", "menu_cargar");

    QCOMPARE(dialogs.iniciales(),
        (QStringList {project, carpeta, carpeta + QStringLiteral("/ejemplo_basico.txt"),
            carpeta + QStringLiteral("/estudio.csv"), carpeta + QStringLiteral("/otra")}));
}

// The questions before replacing something answer no to Enter: "No" is the default button.
void TestVentanaPrincipal::enterAnswersNoToAQuestion() {
    fluxen::DialogosQt real;
    const QString pregunta = linea("Se dispone a sobreescribir el fichero /a.txt . Esta seguro?");
    for (const bool enter : {true, false}) {
        al_abrirse_modal([&](QWidget* caja) {
            auto* mensaje = qobject_cast<QMessageBox*>(caja);
            QVERIFY(mensaje);
            QCOMPARE(mensaje->text(), pregunta);
            QCOMPARE(mensaje->defaultButton(), mensaje->button(QMessageBox::No));
            if (enter)
                QTest::keyClick(caja, Qt::Key_Return);
            else
                QTest::mouseClick(mensaje->button(QMessageBox::Yes), Qt::LeftButton);
        });
        QCOMPARE(real.preguntar(pregunta), !enter);
    }
}

int main(int argc, char* argv[]) {
    iniciar_recursos();
    QApplication app(argc, argv);
    TestVentanaPrincipal test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_ventana_principal.moc"
