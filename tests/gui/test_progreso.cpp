// A long calculation off the window's thread: what it did seen once it returns, the events of
// the windows run while it works, the progress dialog that opens when it lasts (with the progress
// the work reports), cancelling it by its button, by Esc and by its close box, and an exception of
// the work thrown again. The works here are stand-ins that wait on flags, so that the tests decide
// how long they last; the real one is the core's (tests/core).

#include "apoyo.h"
#include "core/calculo/incertidumbre.h"
#include "gui/progreso.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

using fluxen::Progreso;
using fluxen::ResultadoBandas;
using namespace std::chrono_literals;

namespace {

// Waits until the flag is set, or a while that no test needs: false then.
bool esperar_a(const std::atomic<bool>& flag, std::chrono::milliseconds limit = 20s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!flag.load()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// A result the tests recognise.
ResultadoBandas unas_bandas() {
    ResultadoBandas r;
    r.pasos = {
        {10, {1, 2, 3}, {0.1, 0.2, 0.3}, {4, 5, 6}}, {20, {7, 8, 9}, {0.4, 0.5, 0.6}, {1, 2, 3}}};
    r.sensibilidad = {{fluxen::Parametro::Distancia, 11, 12}};
    return r;
}

QProgressDialog* dialogo_progreso() {
    return qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
}

// Calls `action` with the progress dialog as soon as it is up and has the keyboard, from the
// event loop that waits on the work; the watch ends with the timer handed back.
std::unique_ptr<QTimer> al_mostrarse_progreso(std::function<void(QProgressDialog*)> action) {
    auto poll = std::make_unique<QTimer>();
    poll->setInterval(5);
    QObject::connect(poll.get(), &QTimer::timeout, [timer = poll.get(), action] {
        QProgressDialog* dialog = dialogo_progreso();
        if (!dialog || !dialog->isVisible() || QApplication::activeWindow() != dialog)
            return;
        timer->stop();
        action(dialog);
    });
    poll->start();
    return poll;
}

} // namespace

class TestProgreso : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void runsTheWorkOffThisThread_data();
    void runsTheWorkOffThisThread();
    void quickWorkOpensNoDialog();
    void windowsRunWhileItWorks();
    void showsTheProgressWhenItLasts();
    void cancels_data();
    void cancels();
    void throwsWhatTheWorkThrew();

private:
    VigilanteModales watchdog;
};

void TestProgreso::init() {
    watchdog.armar();
}

void TestProgreso::cleanup() {
    watchdog.desarmar();
    VERIFICAR_SIN_MODALES(watchdog);
}

void TestProgreso::runsTheWorkOffThisThread_data() {
    QTest::addColumn<int>("milliseconds");
    QTest::newRow("at once") << 0;
    QTest::newRow("past the dialog's delay") << 600;
}

// What the work left is there once it returns.
void TestProgreso::runsTheWorkOffThisThread() {
    QFETCH(int, milliseconds);
    const auto window_thread = std::this_thread::get_id();
    std::atomic<bool> off_thread {false};
    std::optional<ResultadoBandas> result;
    fluxen::calcular_con_progreso(nullptr, [&](const Progreso& p) {
        off_thread = std::this_thread::get_id() != window_thread;
        for (int i = 1; i <= 10; ++i) {
            p.avance(i, 10);
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds / 10));
        }
        result = unas_bandas();
    });
    QVERIFY(off_thread);
    QVERIFY(result);
    QCOMPARE(result->pasos.size(), std::size_t(2));
    QCOMPARE(result->pasos[1].fin, 20.0);
    QCOMPARE(result->pasos[1].relacion.p95, 0.6);
    QCOMPARE(result->sensibilidad.size(), std::size_t(1));
    QCOMPARE(result->sensibilidad[0].en_maximo, 12.0);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestProgreso::quickWorkOpensNoDialog() {
    bool shown = false;
    QTimer watch;
    watch.setInterval(5);
    connect(&watch, &QTimer::timeout, [&] { shown = shown || dialogo_progreso(); });
    watch.start();
    bool ran = false;
    fluxen::calcular_con_progreso(nullptr, [&](const Progreso& p) {
        p.avance(1, 1);
        std::this_thread::sleep_for(50ms);
        ran = true;
    });
    QVERIFY(ran);
    QVERIFY(!shown);
    QTest::qWait(20); // the watch has its chance: no dialog is left up either
    QVERIFY(!shown);
}

// The window's thread keeps running events: the work here waits for a timer of that thread.
void TestProgreso::windowsRunWhileItWorks() {
    std::atomic<bool> fired {false};
    QTimer::singleShot(30, [&] { fired = true; });
    std::atomic<bool> saw {false};
    fluxen::calcular_con_progreso(nullptr, [&](const Progreso&) { saw = esperar_a(fired, 5s); });
    QVERIFY(saw);
}

void TestProgreso::showsTheProgressWhenItLasts() {
    std::atomic<bool> reported {false};
    std::atomic<bool> release {false};
    QString title, label, button;
    int value = -1, maximum = -1;
    bool modal = false;
    const auto watch = al_mostrarse_progreso([&](QProgressDialog* dialog) {
        // Until the work has reported, the bar may still be busy; then it shows 25 of 100.
        QVERIFY(QTest::qWaitFor([&] {
            return dialog->findChild<QProgressBar*>(QStringLiteral("BarraProgreso"))->maximum()
                == 100;
        }));
        title = dialog->windowTitle();
        modal = dialog->isModal();
        label = dialog->findChild<QLabel*>(QStringLiteral("EtiquetaProgreso"))->text();
        button = dialog->findChild<QPushButton*>(QStringLiteral("BotonCancelar"))->text();
        auto* bar = dialog->findChild<QProgressBar*>(QStringLiteral("BarraProgreso"));
        value = bar->value();
        maximum = bar->maximum();
        release = true;
    });
    const auto started = std::chrono::steady_clock::now();
    fluxen::calcular_con_progreso(nullptr, [&](const Progreso& p) {
        p.avance(10, 100);
        p.avance(25, 100);
        p.avance(20, 100); // a slower thread's report comes late: the count does not go back
        reported = true;
        esperar_a(release);
    });
    QVERIFY(std::chrono::steady_clock::now() - started >= fluxen::kEsperaProgreso);
    QCOMPARE(title, QStringLiteral("Bandas de Incertidumbre"));
    QVERIFY(modal);
    QCOMPARE(label, QStringLiteral("Calculadas 25 de 100 realizaciones"));
    QCOMPARE(button, QStringLiteral("Cancelar"));
    QCOMPARE(value, 25);
    QCOMPARE(maximum, 100);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestProgreso::cancels_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancelar") << "button";
    QTest::newRow("Esc") << "key";
    QTest::newRow("close box") << "close";
}

// The work waits on the cancel flag; once it sees it, it waits for the test before it returns,
// so the test sees the dialog, still up and saying so, while the work is stopping.
void TestProgreso::cancels() {
    QFETCH(QString, how);

    std::atomic<bool> saw_cancel {false};
    std::atomic<bool> release {false};
    bool up = false, button_enabled = true;
    QString label;
    const auto watch = al_mostrarse_progreso([&](QProgressDialog* dialog) {
        auto* button = dialog->findChild<QPushButton*>(QStringLiteral("BotonCancelar"));
        if (how == QLatin1String("button"))
            QTest::mouseClick(button, Qt::LeftButton);
        else if (how == QLatin1String("key"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            dialog->close();
        QVERIFY(QTest::qWaitFor([&] { return saw_cancel.load(); }));
        QTest::qWait(60); // the dialog's next look at the work
        up = dialog->isVisible();
        button_enabled = button->isEnabled();
        label = dialog->findChild<QLabel*>(QStringLiteral("EtiquetaProgreso"))->text();
        release = true;
    });
    fluxen::calcular_con_progreso(nullptr, [&](const Progreso& p) {
        p.avance(3, 1000);
        saw_cancel = esperar_a(*p.cancelar);
        esperar_a(release);
    });
    QVERIFY(saw_cancel);
    QVERIFY(up);
    QVERIFY(!button_enabled);
    QCOMPARE(label, QString::fromUtf8("Cancelando…"));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestProgreso::throwsWhatTheWorkThrew() {
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
        fluxen::calcular_con_progreso(
            nullptr, [](const Progreso&) { throw std::runtime_error("sin memoria"); }));
    QVERIFY(!QApplication::activeModalWidget());
}

int main(int argc, char* argv[]) {
    iniciar_recursos();
    QApplication app(argc, argv);
    TestProgreso test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_progreso.moc"
