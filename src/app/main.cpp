// The desktop program: the start screen, and from it the main window, the results and the help.

#include "gui/dialogos.h"
#include "core/modelo/datos.h"
#include "gui/pantalla_inicio.h"

#include <QApplication>
#include <QIcon>

#include <memory>

int main(int argc, char* argv[]) {
    Q_INIT_RESOURCE(fluxen);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fluxen"));
    QApplication::setApplicationVersion(QStringLiteral(FLUXEN_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("fluxen"));
    QIcon icono(QStringLiteral(":/imagenes/fluxen.png"));
    icono.addFile(QStringLiteral(":/imagenes/fluxen-256.png"));
    QApplication::setWindowIcon(icono);

    // The one record of the simulation for the whole run of the program; the windows share it.
    auto datos = std::make_unique<fluxen::DatosSimulacion>();
    fluxen::DialogosQt dialogos;
    fluxen::PantallaInicio inicio(*datos, dialogos);
    inicio.ejecutar();
    return 0;
}
