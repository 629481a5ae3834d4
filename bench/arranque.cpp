// The desktop program's start, timed as a whole process (bench/README.md, "The program's
// start"): fluxen_arranque is the program itself (src/app/main.cpp) with this file beside it,
// which ends the process at the first paint of the start screen (FLUXEN_ARRANQUE=inicio) or of
// the main window (FLUXEN_ARRANQUE=ventana, with a project named on the command line, which
// opens it straight away). Nothing is cleaned up: only the way to the first picture is timed.

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class FinAlPintar : public QObject {
public:
    explicit FinAlPintar(const char* clase)
        : clase_(clase) { }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && objeto->inherits(clase_)) {
            std::fflush(nullptr);
            std::_Exit(0);
        }
        return false;
    }

private:
    const char* clase_;
};

void preparar() {
    const QByteArray modo = qgetenv("FLUXEN_ARRANQUE");
    const char* clase = modo == "ventana" ? "fluxen::VentanaPrincipal" : "fluxen::PantallaInicio";
    qApp->installEventFilter(new FinAlPintar(clase));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(preparar)
