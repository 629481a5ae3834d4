// The program's start: the start screen over the whole screen, the main window it opens afresh
// on every "Entrar" and returns from, the four ways of ending the program, and the about box.

#include "apoyo.h"
#include "dialogos_guion.h"
#include "gui/acerca_de.h"
#include "gui/pantalla_inicio.h"
#include "gui/ventana_principal.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

using fluxen::PantallaInicio;
using fluxen::VentanaPrincipal;

// Each test gets a new start screen from init and loses it in cleanup, so no windows carry over
// between tests. The start screen and the windows it opens are driven from callbacks given to
// al_abrirse_modal. The flags set in those callbacks are checked after ejecutar returns, so a
// callback that never ran fails the test.
class TestInicio : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startScreenCoversTheScreen();
    void backgroundIsTiledOverTheWholeWindow();
    void entrarOpensAFreshMainWindowEachTime();
    void endsTheProgram_data();
    void endsTheProgram();
    void aboutBoxOpensCentredAndCloses_data();
    void aboutBoxOpensCentredAndCloses();

private:
    // Finds a descendant button by object name, such as "Command1"; findChild searches recursively
    // and returns null if none matches.
    static QPushButton* button(QWidget* window, const char* name) {
        return window->findChild<QPushButton*>(QLatin1String(name));
    }
    static QLineEdit* text(QWidget* window, const char* name) {
        return window->findChild<QLineEdit*>(QLatin1String(name));
    }
    // Periods in the schedule of the main window.
    static int periods(QWidget* main) {
        // Counts the entries of programa(); after one "Command2" click with Text1, Text6 and Text7
        // filled, it is 1.
        return static_cast<int>(qobject_cast<VentanaPrincipal*>(main)->programa().size());
    }

    // Handed to each new PantallaInicio, reset in init and checked by VERIFICAR_GUION in cleanup,
    // so dialogs a test announces, such as esperar_guardar_cambios, are checked against what
    // happened.
    DialogosGuion dialogs;
    VigilanteModales watchdog;
    // Held by pointer so that cleanup can destroy the start screen, and what it owns, before the
    // checks run.
    std::unique_ptr<PantallaInicio> start;
};

// The dialogs are reset before the screen is built with them, and the watchdog is armed only once
// the screen exists.
void TestInicio::init() {
    dialogs.reiniciar();
    start = std::make_unique<PantallaInicio>(dialogs);
    watchdog.armar();
}

// The order is disarm, destroy, then verify, so the checks see the state after every window of the
// test is gone.
void TestInicio::cleanup() {
    watchdog.desarmar();
    start.reset();
    VERIFICAR_GUION(dialogs);
    VERIFICAR_SIN_MODALES(watchdog);
}

void TestInicio::startScreenCoversTheScreen() {
    bool checked = false;
    al_abrirse_modal([&](QWidget* screen) {
        QCOMPARE(screen, start.get());
        QVERIFY(screen->windowState() & Qt::WindowMaximized);
        // The frame must cover the whole available area, the screen minus the space taken by
        // panels.
        QVERIFY(screen->frameGeometry().contains(screen->screen()->availableGeometry()));
        QCOMPARE(QApplication::focusWidget(), button(screen, "Command3")); // "Acerca de"
        for (const QPushButton* b : screen->findChildren<QPushButton*>())
            QVERIFY2(!b->isDefault(), qPrintable(b->objectName())); // none silently the default

        const QStringList clipped = textos_recortados(screen);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
        checked = true;
    });
    start->ejecutar();
    QVERIFY(checked);
}

// On a screen larger than the background picture, the picture is repeated to the far corner
// (it used to stop at its own size, with a grey band beyond).
void TestInicio::backgroundIsTiledOverTheWholeWindow() {
    const QImage fondo
        = QImage(QStringLiteral(":/imagenes/fondo.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!fondo.isNull());
    // For example, a 400×300 picture gives a 900×650 window. The corner point (897, 647) is
    // compared with picture pixel (97, 47), and (405, 307) in the second tile with (5, 7).
    start->resize(fondo.width() * 2 + 100, fondo.height() * 2 + 50);
    const QImage pantalla = start->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const QPoint p : {QPoint(pantalla.width() - 3, pantalla.height() - 3),
             QPoint(fondo.width() + 5, fondo.height() + 7), QPoint(pantalla.width() - 3, 2),
             QPoint(3, pantalla.height() - 2)})
        QCOMPARE(pantalla.pixel(p), fondo.pixel(p.x() % fondo.width(), p.y() % fondo.height()));
}

void TestInicio::entrarOpensAFreshMainWindowEachTime() {
    // QPointer turns null when the main window is deleted, so the check after the first "Entrar"
    // shows that closing it destroys it rather than hiding it.
    QPointer<QWidget> first;
    bool second_fresh = false;
    al_abrirse_modal([&](QWidget* screen) {
        al_abrirse_modal([&](QWidget* main) {
            first = main;
            QCOMPARE(main->objectName(), QStringLiteral("Fluxen"));
            QTest::keyClicks(text(main, "Text1"), QStringLiteral("1000"));
            escribir_en(text(main, "Text6"), QStringLiteral("100"));
            escribir_en(text(main, "Text7"), QStringLiteral("20"));
            QTest::mouseClick(button(main, "Command2"), Qt::LeftButton);
            QCOMPARE(periods(main), 1);
            // The close box, over unsaved changes: asked about them first.
            dialogs.esperar_guardar_cambios(fluxen::RespuestaCambios::NoGuardar);
            main->close();
        });
        // The inner callback gets the main window that this click opens; the click returns once
        // that window has closed.
        QTest::mouseClick(button(screen, "Command1"), Qt::LeftButton);

        // Back on the start screen, the main window gone.
        QVERIFY(first.isNull());
        QCOMPARE(QApplication::activeModalWidget(), screen);

        // The second opening must show defaults again: Text4 at 50, Text1 empty, and no list rows
        // or periods left from the first window.
        al_abrirse_modal([&](QWidget* main) {
            QCOMPARE(text(main, "Text1")->text(), QString());
            QCOMPARE(text(main, "Text4")->text(), QStringLiteral("50"));
            QCOMPARE(main->findChild<QListWidget*>()->count(), 0);
            QCOMPARE(periods(main), 0);
            second_fresh = true;
            main->close();
        });
        QTest::mouseClick(button(screen, "Command1"), Qt::LeftButton);
        QVERIFY(screen->isVisible());
        // "Command2" ("Salir") ends the start screen, so ejecutar returns and second_fresh can be
        // checked.
        QTest::mouseClick(button(screen, "Command2"), Qt::LeftButton);
    });
    start->ejecutar();
    QVERIFY(second_fresh);
}

void TestInicio::endsTheProgram_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Salir") << "Salir";
    QTest::newRow("close box of the start screen") << "close";
    QTest::newRow("Salir del Programa") << "menu";
    QTest::newRow("Ctrl+Q") << "Ctrl+Q";
}

// "ended" is set inside the callback, before ejecutar returns. This way a screen left open and
// closed later by the test still fails.
void TestInicio::endsTheProgram() {
    QFETCH(QString, how);
    bool ended = false;
    al_abrirse_modal([&](QWidget* screen) {
        if (how == QLatin1String("Salir")) {
            QTest::mouseClick(button(screen, "Command2"), Qt::LeftButton);
        } else if (how == QLatin1String("close")) {
            screen->close();
        } else {
            // The menu and Ctrl+Q rows first open the main window, so ending from there must also
            // take the start screen down.
            al_abrirse_modal([&](QWidget* main) {
                if (how == QLatin1String("menu"))
                    elegir_menu(main, "menu_ar", "menu_salir");
                else
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
                QVERIFY(!main->isVisible());
            });
            QTest::mouseClick(button(screen, "Command1"), Qt::LeftButton);
        }
        // Ended here, not by the test closing what was left open.
        ended = !screen->isVisible() && !screen->findChild<VentanaPrincipal*>();
    });
    start->ejecutar();
    QVERIFY(ended);
}

void TestInicio::aboutBoxOpensCentredAndCloses_data() {
    QTest::addColumn<int>("key"); // 0: click "Aceptar"
    QTest::newRow("Aceptar") << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void TestInicio::aboutBoxOpensCentredAndCloses() {
    QFETCH(int, key);
    bool closed = false;
    al_abrirse_modal([&](QWidget* screen) {
        al_abrirse_modal([&](QWidget* about) {
            QCOMPARE(about->objectName(), QStringLiteral("Acercade"));
            QCOMPARE(about->windowTitle(), QStringLiteral("Sobre FLUXEN"));
            // The frame's centre may be off the screen's centre by at most 2 pixels summed over x
            // and y: off by 1 and 1 passes, off by 3 and 0 fails.
            const QPoint centre = about->screen()->geometry().center();
            QVERIFY((about->frameGeometry().center() - centre).manhattanLength() <= 2);
            const QStringList clipped = textos_recortados(about);
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));

            // Key 0 clicks "cmdOK"; otherwise Enter or Esc goes to whichever widget has the focus
            // in the about box.
            if (key == 0)
                QTest::mouseClick(button(about, "cmdOK"), Qt::LeftButton);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            closed = !about->isVisible();
        });
        // "Acerca de" has the focus; Space and Enter press it.
        QTest::keyClick(button(screen, "Command3"), key == 0 ? Qt::Key_Space : Qt::Key_Return);
        // Once the about box is gone, the start screen is the modal window again. Closing it lets
        // ejecutar return.
        QCOMPARE(QApplication::activeModalWidget(), screen);
        screen->close();
    });
    start->ejecutar();
    QVERIFY(closed);
}

int main(int argc, char* argv[]) {
    // Called before the application is built; the background test reads ":/imagenes/fondo.png"
    // from the resources.
    iniciar_recursos();
    QApplication app(argc, argv);
    TestInicio test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_inicio.moc"
