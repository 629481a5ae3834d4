// Pictures of the windows: the main window with the example project loaded, the model dialog
// over it with Hunt's solution chosen and λ worked out from the streambed, and the results
// window of the example's run (kept under docs/); the results window with the depletion rate
// charted, the start screen and the about box; with a PDF file name, the results window printed
// into it with the depletion rate charted. Then the uncertainty study of the seasonal irrigation
// example: its dialog with ranges for T, S and d, the progress dialog of a run of 100000
// realizations (cancelled), and the results window of a run of 2000 with the bands of the
// cumulative depletion and the tornado chart, and that window enlarged. On a display (not off
// screen) the whole screen is also taken at those points, as pantalla_*.png.
// Then the example basin's map window (when the GIS module was built): as opened, at an early
// step, with a reach clicked, and with a proposed well.
// Usage: fluxen_capturas OUTPUT_FOLDER [PDF]

#include "apoyo.h"
#include "dialogos_guion.h"
#include "gui/acerca_de.h"
#include "gui/lienzo_mapa.h"
#include "gui/pantalla_inicio.h"
#include "gui/ventana_mapa.h"
#include "gui/ventana_principal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

int main(int argc, char* argv[]) {
    iniciar_recursos();
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [PDF]\n", argv[0]);
        return 2;
    }
    const QDir salida(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    const QString pdf
        = argc == 3 ? QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[2])) : QString();
    // The examples are copied into a scratch folder, where their reports, named without a
    // folder, are written beside them.
    QTemporaryDir carpeta;
    QDir::setCurrent(carpeta.path());
    const auto copia = [&](const char* nombre) {
        const QString destino = carpeta.filePath(QString::fromLatin1(nombre));
        QFile::copy(QStringLiteral(FLUXEN_EXAMPLES "/") + QString::fromLatin1(nombre), destino);
        return destino;
    };
    const QString ejemplo = copia("ejemplo_basico.ini");
    const QString riego_ini = copia("riego_estacional.ini");
    DialogosGuion dialogos;

    fluxen::VentanaPrincipal ventana(dialogos);
    mostrar_activa(&ventana);
    dialogos.esperar_fichero_abrir(ejemplo);
    elegir_menu(&ventana, "menu_s", "menu_cargar");
    QCoreApplication::sendPostedEvents(); // the charts lay themselves out
    ventana.grab().save(salida.filePath(QStringLiteral("ventana_principal.png")));

    // The model dialog, filled in and then cancelled: the run below is the example's.
    al_abrirse_modal([&](QWidget* dialogo) {
        auto caja = [dialogo](const char* nombre) {
            return dialogo->findChild<QLineEdit*>(QLatin1String(nombre));
        };
        QTest::mouseClick(
            dialogo->findChild<QRadioButton*>(QStringLiteral("OpcionHunt")), Qt::LeftButton);
        escribir_en(caja("Permeabilidad"), QStringLiteral("0,5"));
        escribir_en(caja("Anchura"), QStringLiteral("8"));
        escribir_en(caja("Espesor"), QStringLiteral("1"));
        QTest::mouseClick(
            dialogo->findChild<QPushButton*>(QStringLiteral("BotonCalcularConductancia")),
            Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        dialogo->grab().save(salida.filePath(QStringLiteral("dialogo_modelo.png")));
        QTest::mouseClick(
            dialogo->findChild<QPushButton*>(QStringLiteral("BotonCancelar")), Qt::LeftButton);
    });
    elegir_menu(&ventana, "menu_s", "menu_modelo");

    al_abrirse_modal_llamado(QStringLiteral("Salida"), [&](QWidget* resultados) {
        QCoreApplication::sendPostedEvents();
        resultados->grab().save(salida.filePath(QStringLiteral("ventana_resultados.png")));
        QTest::mouseClick(
            resultados->findChild<QRadioButton*>(QStringLiteral("Option4")), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        resultados->grab().save(salida.filePath(QStringLiteral("ventana_resultados_caudal.png")));
        if (!pdf.isEmpty()) {
            dialogos.esperar_impresora(pdf, true);
            QTest::mouseClick(
                resultados->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        }
    });
    QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
    ventana.close();

    // The whole screen, on a display.
    auto pantalla = [&](const char* nombre) {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            return;
        QCoreApplication::sendPostedEvents();
        if (QScreen* s = QGuiApplication::primaryScreen())
            s->grabWindow(0).save(salida.filePath(QString::fromLatin1(nombre)));
    };
    {
        fluxen::VentanaPrincipal riego(dialogos);
        mostrar_activa(&riego);
        dialogos.esperar_fichero_abrir(riego_ini);
        elegir_menu(&riego, "menu_s", "menu_cargar");
        // The ranges, typed into the uncertainty dialog and accepted.
        auto rangos = [&](const QString& realizaciones, bool foto) {
            al_abrirse_modal([&](QWidget* dialogo) {
                const char* const cajas[][2]
                    = {{"TransmisividadMinimo", "750"}, {"TransmisividadMaximo", "3000"},
                        {"CoeficienteMinimo", "0,05"}, {"CoeficienteMaximo", "0,25"},
                        {"DistanciaMinimo", "150"}, {"DistanciaMaximo", "400"}};
                for (const auto& [nombre, texto] : cajas)
                    escribir_en(dialogo->findChild<QLineEdit*>(QLatin1String(nombre)),
                        QString::fromUtf8(texto));
                escribir_en(
                    dialogo->findChild<QLineEdit*>(QStringLiteral("Realizaciones")), realizaciones);
                if (foto) {
                    QCoreApplication::sendPostedEvents();
                    dialogo->grab().save(
                        salida.filePath(QStringLiteral("dialogo_incertidumbre.png")));
                    pantalla("pantalla_dialogo_incertidumbre.png");
                }
                QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("BotonAceptar")),
                    Qt::LeftButton);
            });
            elegir_menu(&riego, "menu_s", "menu_incertidumbre");
        };
        QPushButton* calcular = riego.findChild<QPushButton*>(QStringLiteral("Command3"));

        // A long run: its progress, then cancelled (nothing is written).
        rangos(QStringLiteral("100000"), true);
        al_abrirse_modal_llamado(QStringLiteral("DialogoProgreso"), [&](QWidget* progreso) {
            QTest::qWait(400); // the bar moves on
            progreso->grab().save(salida.filePath(QStringLiteral("dialogo_progreso.png")));
            pantalla("pantalla_progreso.png");
            QTest::mouseClick(
                progreso->findChild<QPushButton*>(QStringLiteral("BotonCancelar")), Qt::LeftButton);
        });
        QTest::mouseClick(calcular, Qt::LeftButton);

        // A shorter one, to the results window.
        rangos(QStringLiteral("2000"), false);
        al_abrirse_modal_llamado(QStringLiteral("Salida"), [&](QWidget* resultados) {
            auto opcion = [&](const char* nombre) {
                QTest::mouseClick(
                    resultados->findChild<QRadioButton*>(QLatin1String(nombre)), Qt::LeftButton);
                QCoreApplication::sendPostedEvents();
            };
            opcion("Option2");
            resultados->grab().save(
                salida.filePath(QStringLiteral("ventana_resultados_bandas.png")));
            pantalla("pantalla_resultados_bandas.png");
            opcion("Option4");
            resultados->grab().save(
                salida.filePath(QStringLiteral("ventana_resultados_bandas_caudal.png")));
            opcion("Option5");
            resultados->grab().save(
                salida.filePath(QStringLiteral("ventana_resultados_tornado.png")));
            pantalla("pantalla_resultados_tornado.png");
            // Enlarged: the charts grow with the window.
            opcion("Option2");
            resultados->resize(resultados->size() + QSize(360, 240));
            QCoreApplication::sendPostedEvents();
            resultados->grab().save(
                salida.filePath(QStringLiteral("ventana_resultados_ampliada.png")));
            pantalla("pantalla_resultados_ampliada.png");
            QTest::mouseClick(
                resultados->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        });
        QTest::mouseClick(calcular, Qt::LeftButton);
        // The ranges typed are not kept.
        dialogos.esperar_guardar_cambios(fluxen::RespuestaCambios::NoGuardar);
        riego.close();
    }

#ifdef FLUXEN_MODULO_GIS
    // The example basin's map: as it opens (the study's end), early in the year, a reach
    // clicked with its stacked chart, and a proposed well placed in the middle of the basin.
    {
        qputenv("FLUXEN_MODULO_GIS", FLUXEN_MODULO_GIS);
        fluxen::VentanaMapa mapa(dialogos);
        mapa.resize(1280, 800);
        mostrar_activa(&mapa);
        if (mapa.abrir(QStringLiteral(FLUXEN_EXAMPLES "/cuenca/cuenca.ini"))) {
            const auto guardar = [&](const char* nombre) {
                QCoreApplication::sendPostedEvents();
                mapa.grab().save(salida.filePath(QString::fromLatin1(nombre)));
            };
            const auto pulsar = [&](fluxen::Punto p) {
                const fluxen::PuntoPantalla s = mapa.lienzo()->vista().a_pantalla(p);
                QTest::mouseClick(
                    mapa.lienzo(), Qt::LeftButton, {}, QPoint(qRound(s.x), qRound(s.y)));
            };
            guardar("mapa_cuenca.png");
            mapa.deslizador()->setValue(5);
            guardar("mapa_cuenca_paso.png");
            // The reach that loses most at the study's end, at the middle of its middle segment.
            mapa.deslizador()->setValue(mapa.deslizador()->maximum());
            const fluxen::ModeloMapa& m = *mapa.modelo();
            std::size_t mayor = 0;
            for (std::size_t i = 0; i < m.cuenca().tramos.size(); ++i)
                if (m.valor_tramo(i) > m.valor_tramo(mayor))
                    mayor = i;
            const auto& linea = m.cuenca().tramos[mayor].lineas.front();
            const std::size_t k = linea.size() / 2;
            pulsar({(linea[k - 1].x + linea[k].x) / 2, (linea[k - 1].y + linea[k].y) / 2});
            guardar("mapa_tramo.png");
            al_abrirse_modal([&](QWidget* dialogo) {
                escribir_en(dialogo->findChild<QLineEdit*>(QStringLiteral("CaudalPropuesto")),
                    QStringLiteral("3000"));
                dialogo->grab().save(salida.filePath(QStringLiteral("dialogo_pozo_propuesto.png")));
                QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("BotonAceptar")),
                    Qt::LeftButton);
            });
            QTest::mouseClick(
                mapa.findChild<QPushButton*>(QStringLiteral("BotonProponer")), Qt::LeftButton);
            const fluxen::CajaMapa c = m.extension();
            pulsar({(c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2});
            guardar("mapa_propuesto.png");
            pantalla("pantalla_mapa_propuesto.png");
            al_abrirse_modal([&](QWidget* dialogo) {
                QCoreApplication::sendPostedEvents();
                dialogo->grab().save(salida.filePath(QStringLiteral("dialogo_cuenca.png")));
                QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("BotonCancelar")),
                    Qt::LeftButton);
            });
            mapa.editar();
        }
    }
#endif

    fluxen::PantallaInicio inicio(dialogos);
    inicio.resize(1440, 900); // wider and taller than the pattern: it is tiled
    inicio.show();
    QCoreApplication::sendPostedEvents();
    inicio.grab().save(salida.filePath(QStringLiteral("pantalla_inicio.png")));
    fluxen::AcercaDe acerca;
    acerca.show();
    QCoreApplication::sendPostedEvents();
    acerca.grab().save(salida.filePath(QStringLiteral("acerca_de.png")));

    for (const QString& fallo : dialogos.fallos() + dialogos.pendientes())
        std::fprintf(stderr, "%s\n", qPrintable(fallo));
    return dialogos.fallos().isEmpty() && dialogos.pendientes().isEmpty() ? 0 : 1;
}
