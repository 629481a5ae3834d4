#include "gui/progreso.h"

#include "gui/disposicion.h"
#include "gui/textos_gui.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace fluxen {

namespace {

// How often the dialog reads the progress the workers left.
constexpr int kIntervaloMs = 50;
constexpr int kAnchoDialogo = 360;

// What the work's threads and the window's thread share.
struct Estado {
    std::atomic<bool> cancelar {false};
    std::atomic<bool> terminado {false};
    std::atomic<int> hechas {0};
    std::atomic<int> total {0};

    // Called from the workers, perhaps from several at once: the count only goes up.
    void avanzar(int h, int t) {
        total.store(t, std::memory_order_relaxed);
        int antes = hechas.load(std::memory_order_relaxed);
        while (h > antes && !hechas.compare_exchange_weak(antes, h, std::memory_order_relaxed)) { }
    }
};

// A progress dialog that stays up until the work has stopped: its close box and Esc cancel, as
// its button does, instead of closing it.
class DialogoProgreso : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;
    void reject() override { emit canceled(); }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        emit canceled();
    }
};

// The work's thread, which is asked to stop and waited for however this function is left.
class Hilo {
public:
    Hilo(Estado& estado, std::thread hilo)
        : estado_(estado)
        , hilo_(std::move(hilo)) { }
    Hilo(const Hilo&) = delete;
    Hilo& operator=(const Hilo&) = delete;
    ~Hilo() {
        if (hilo_.joinable()) {
            estado_.cancelar.store(true);
            hilo_.join();
        }
    }
    void esperar() { hilo_.join(); }

private:
    Estado& estado_;
    std::thread hilo_;
};

} // namespace

TextosProgreso textos_progreso_bandas() {
    return {textos::kTituloProgreso, textos::kProgresoCalculando, textos::kProgresoRealizaciones};
}

void calcular_con_progreso(QWidget* padre, const std::function<void(const Progreso&)>& trabajo,
    std::chrono::milliseconds espera, const TextosProgreso& rotulos) {
    Estado estado;
    Progreso progreso;
    progreso.avance = [&estado](int hechas, int total) { estado.avanzar(hechas, total); };
    progreso.cancelar = &estado.cancelar;

    // The dialog, built now and shown when the work lasts. Its bar and label are ours, so the
    // dialog neither shows itself nor runs events of its own when its value changes.
    DialogoProgreso dialogo(padre);
    dialogo.reset(); // stops the timer that would show it after its own minimum duration
    dialogo.setObjectName(QStringLiteral("DialogoProgreso"));
    dialogo.setWindowTitle(qtexto(rotulos.titulo));
    dialogo.setWindowModality(Qt::ApplicationModal);
    dialogo.setFont(fuente_controles());
    dialogo.setAutoClose(false);
    dialogo.setAutoReset(false);
    auto* etiqueta = new QLabel(qtexto(rotulos.calculando));
    etiqueta->setObjectName(QStringLiteral("EtiquetaProgreso"));
    dialogo.setLabel(etiqueta);
    auto* barra = new QProgressBar;
    barra->setObjectName(QStringLiteral("BarraProgreso"));
    barra->setRange(0, 0); // busy until the work tells its total
    dialogo.setBar(barra);
    // The dialog's own button, renamed: a button of ours would bring a second Esc shortcut,
    // and two make Esc do nothing.
    dialogo.setCancelButtonText(qtexto(textos::kBotonCancelar));
    auto* cancelar = dialogo.findChild<QPushButton*>();
    cancelar->setObjectName(QStringLiteral("BotonCancelar"));
    dialogo.setMinimumWidth(kAnchoDialogo);
    // Cancelling keeps the dialog up, saying so, until the work has stopped. Its button, Esc
    // and its close box all cancel.
    // (QProgressDialog connects the two by their names.)
    QObject::disconnect(&dialogo, SIGNAL(canceled()), &dialogo, SLOT(cancel()));
    QObject::connect(&dialogo, &QProgressDialog::canceled, &dialogo, [&] {
        estado.cancelar.store(true);
        etiqueta->setText(qtexto(textos::kProgresoCancelando));
        cancelar->setEnabled(false);
    });

    QEventLoop bucle;
    std::exception_ptr fallo;
    Hilo hilo(estado, std::thread([&] {
        try {
            trabajo(progreso);
        } catch (...) {
            fallo = std::current_exception();
        }
        estado.terminado.store(true);
        QMetaObject::invokeMethod(
            &bucle, [&bucle] { bucle.quit(); }, Qt::QueuedConnection);
    }));

    // Until the dialog is up the windows repaint but take no clicks or keys, which wait; with
    // the dialog up, it keeps them from the other windows. The loop starts again whenever the
    // dialog comes or goes.
    bool mostrado = false;
    QElapsedTimer cronometro;
    cronometro.start();
    QTimer reloj;
    reloj.setInterval(kIntervaloMs);
    QObject::connect(&reloj, &QTimer::timeout, &bucle, [&] {
        const int total = estado.total.load(std::memory_order_relaxed);
        const int hechas = std::min(estado.hechas.load(std::memory_order_relaxed), total);
        if (total > 0 && (barra->maximum() != total || barra->value() != hechas)) {
            barra->setRange(0, total);
            barra->setValue(hechas);
            if (!estado.cancelar.load())
                etiqueta->setText(
                    qtexto(rotulos.avance).arg(QString::number(hechas), QString::number(total)));
        }
        if (!dialogo.isVisible() && !estado.cancelar.load()
            && cronometro.elapsed() >= espera.count())
            dialogo.show();
        if (dialogo.isVisible() != mostrado)
            bucle.quit();
    });
    reloj.start();
    while (!estado.terminado.load()) {
        mostrado = dialogo.isVisible();
        bucle.exec(mostrado ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    reloj.stop();
    hilo.esperar();
    dialogo.hide();

    if (fallo)
        std::rethrow_exception(fallo);
}

} // namespace fluxen
