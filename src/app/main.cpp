// The desktop program: the start screen, and from it the main window, the results and the help.

#include "gui/dialogos.h"
#include "gui/pantalla_inicio.h"
#include "gui/textos_gui.h"
#include "gui/traducciones.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>

int main(int argc, char* argv[]) {
    Q_INIT_RESOURCE(fluxen);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fluxen"));
    QApplication::setApplicationVersion(QStringLiteral(FLUXEN_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("fluxen"));
    QIcon icono(QString::fromUtf8(fluxen::textos::kIconoPrograma));
    icono.addFile(QString::fromUtf8(fluxen::textos::kIconoPrograma256));
    QApplication::setWindowIcon(icono);

    // Qt's own boxes and dialogs in Spanish, when the system has the translations.
    fluxen::instalar_traducciones_qt(app);

    // Each "Entrar" of the start screen opens a main window of its own, with its own study.
    // "fluxen proyecto.ini" opens the first one on that project straight away.
    const QStringList argumentos = QApplication::arguments();
    fluxen::DialogosQt dialogos;
    fluxen::PantallaInicio inicio(dialogos);
    inicio.ejecutar(argumentos.size() > 1 ? argumentos.at(1) : QString());
    return 0;
}
