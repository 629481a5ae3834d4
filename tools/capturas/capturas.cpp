// Pictures of the windows: the main window with the example project loaded and the results
// window of its run (kept under docs/), the start screen and the about box; with a PDF file
// name, the results window printed into it.
// Usage: fluxen_capturas OUTPUT_FOLDER [PDF]

#include "apoyo.h"
#include "dialogos_guion.h"
#include "gui/acerca_de.h"
#include "gui/pantalla_inicio.h"
#include "gui/ventana_principal.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

int main(int argc, char* argv[]) {
    initFluxenResources();
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [PDF]\n", argv[0]);
        return 2;
    }
    const QDir salida(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    const QString pdf
        = argc == 3 ? QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[2])) : QString();
    // The example's report, "ejemplo_basico.txt", is written into a scratch folder.
    QTemporaryDir carpeta;
    QDir::setCurrent(carpeta.path());
    ScriptedDialogs dialogos;

    fluxen::VentanaPrincipal ventana(dialogos);
    showActive(&ventana);
    dialogos.expectOpenFileName(QStringLiteral(FLUXEN_EXAMPLES "/ejemplo_basico.ini"));
    chooseMenuItem(&ventana, "menu_s", "menu_cargar");
    QCoreApplication::sendPostedEvents(); // the charts lay themselves out
    ventana.grab().save(salida.filePath(QStringLiteral("ventana_principal.png")));

    whenModal([&](QWidget* resultados) {
        QCoreApplication::sendPostedEvents();
        resultados->grab().save(salida.filePath(QStringLiteral("ventana_resultados.png")));
        if (!pdf.isEmpty()) {
            dialogos.expectPrinter(pdf, true);
            QTest::mouseClick(
                resultados->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        }
    });
    QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
    ventana.close();

    fluxen::PantallaInicio inicio(dialogos);
    inicio.resize(1024, 768);
    inicio.show();
    QCoreApplication::sendPostedEvents();
    inicio.grab().save(salida.filePath(QStringLiteral("pantalla_inicio.png")));
    fluxen::AcercaDe acerca;
    acerca.show();
    QCoreApplication::sendPostedEvents();
    acerca.grab().save(salida.filePath(QStringLiteral("acerca_de.png")));

    for (const QString& fallo : dialogos.failures() + dialogos.pending())
        std::fprintf(stderr, "%s\n", qPrintable(fallo));
    return dialogos.failures().isEmpty() && dialogos.pending().isEmpty() ? 0 : 1;
}
