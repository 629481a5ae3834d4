// The basin's map window over the example basin (examples/cuenca): the GIS module loaded only
// when a basin is opened, the map recoloured by the time slider, a click on a reach and on a
// well and their panels, a proposed well placed with its dialog and a click, the exports (the
// PNG compared with the screen, the reaches' CSV with the command line's, the GeoPackage), a
// project that is not a basin, and the menus' keys. The numbers themselves are the core's
// (tests/core/test_mapa.cpp).

#include "apoyo.h"
#include "dialogos_guion.h"
#include "gui/dialogo_cuenca.h"
#include "gui/grafico.h"
#include "gui/lienzo_mapa.h"
#include "gui/modulo_gis.h"
#include "gui/ventana_mapa.h"
#include "gui/ventana_principal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>

using fluxen::LienzoMapa;
using fluxen::Tocado;
using fluxen::VentanaMapa;

namespace {

const QString kEjemplo = QStringLiteral(FLUXEN_EXAMPLES "/cuenca/cuenca.ini");

// Whether this process has mapped a GDAL library.
bool gdal_cargado() {
    return bytes_fichero(QStringLiteral("/proc/self/maps")).contains("libgdal");
}

} // namespace

class TestVentanaMapa : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensTheBasinAndLoadsGisOnlyThen();
    void theSliderRecoloursTheMap();
    void aDragPansAndTheMapIsDrawnAgainOnceItRests();
    void crowdedWellsAreDrawnAsDots();
    void aClickOnAReachShowsItsStackedChart();
    void aClickOnAWellShowsItsReaches();
    void aProposedWellShowsItsEffectAtOnce();
    void aBadProposedWellIsTold();
    void aProposedWellIsSavedIntoTheProjectsWells();
    void aWellSavedFromAGisLayerGoesToANewGeoPackage();
    void aProposedWellsScheduleIsImported();
    void printsTheMapAndCalculatesAgain();
    void aLongCalculationIsCancelledAndChangesNothing();
    void exportsTheMapAndTheTables();
    void aProjectThatIsNoBasinIsTold();
    void keysReachTheMenu();
    void noAltKeyRepeatsInTheMapOrItsDialogs();
    void theMapIsWalkedFromTheKeyboard();
    void theMainWindowOpensABasinBesideIt();
    void theBasinIsEditedCalculatedAndSaved();
    void aBasinDroppedOnTheMapOpens();

private:
    void abrir() {
        window = std::make_unique<VentanaMapa>(dialogs);
        window->resize(1200, 760);
        QVERIFY(mostrar_activa(window.get()));
        QVERIFY(window->abrir(kEjemplo));
        QVERIFY(window->modelo());
    }
    // Replaces `de`, which must be there, by `a` in the file `fichero`.
    static void sustituir(const QString& fichero, const QByteArray& de, const QByteArray& a) {
        QFile f(fichero);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray texto = f.readAll();
        f.close();
        QVERIFY2(texto.contains(de), de.constData());
        texto.replace(de, a);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(texto), texto.size());
    }
    // Clicks the map at a point of the map, in metres.
    void pulsar_mapa(fluxen::Punto p) {
        LienzoMapa* lienzo = window->lienzo();
        const fluxen::PuntoPantalla s = lienzo->vista().a_pantalla(p);
        QTest::mouseClick(lienzo, Qt::LeftButton, {}, QPoint(qRound(s.x), qRound(s.y)));
    }
    // A point of reach i, at least `lejos` pixels from every well at the scale shown: the
    // midpoint of one of its segments.
    std::optional<fluxen::Punto> punto_de_tramo(std::size_t i, double lejos) const {
        const fluxen::ModeloMapa& m = *window->modelo();
        const double escala = window->lienzo()->vista().escala;
        for (const auto& linea : m.cuenca().tramos[i].lineas)
            for (std::size_t k = 1; k < linea.size(); ++k) {
                const fluxen::Punto p {
                    (linea[k - 1].x + linea[k].x) / 2, (linea[k - 1].y + linea[k].y) / 2};
                const fluxen::Tocado t = m.tocar(p, LienzoMapa::kTolerancia * escala);
                bool libre = t == fluxen::Tocado {Tocado::Tipo::Tramo, i};
                for (const auto& w : m.cuenca().pozos)
                    libre = libre
                        && std::hypot(w.posicion.x - p.x, w.posicion.y - p.y) > lejos * escala;
                if (libre)
                    return p;
            }
        return std::nullopt;
    }
    QTableWidget* tabla() const {
        return window->findChild<QTableWidget*>(QStringLiteral("TablaPanel"));
    }
    QString datos() const {
        return window->findChild<QLabel*>(QStringLiteral("DatosPanel"))->text();
    }

    QTemporaryDir dir;
    DialogosGuion dialogs;
    VigilanteModales watchdog;
    std::unique_ptr<VentanaMapa> window;
};

void TestVentanaMapa::init() {
    QVERIFY(dir.isValid());
    dialogs.reiniciar();
    watchdog.armar();
}

void TestVentanaMapa::cleanup() {
    window.reset();
    watchdog.desarmar();
    VERIFICAR_SIN_MODALES(watchdog);
    QVERIFY2(dialogs.fallos().isEmpty(), qPrintable(dialogs.fallos().join('\n')));
    QVERIFY2(dialogs.pendientes().isEmpty(), qPrintable(dialogs.pendientes().join('\n')));
}

// The first test of the run: nothing has loaded GDAL until the basin is opened.
void TestVentanaMapa::opensTheBasinAndLoadsGisOnlyThen() {
    QVERIFY(!fluxen::modulo_gis_cargado());
    QVERIFY(!gdal_cargado());
    abrir();
    QVERIFY(fluxen::modulo_gis_cargado());
    QVERIFY(gdal_cargado());
    const fluxen::ModeloMapa& m = *window->modelo();
    QCOMPARE(m.cuenca().tramos.size(), std::size_t {40});
    QCOMPARE(m.cuenca().pozos.size(), std::size_t {12});
    QCOMPARE(window->deslizador()->maximum(), 23);
    QCOMPARE(window->deslizador()->value(), 23);
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("EtiquetaTiempo"))->text(),
        QStringLiteral("Día 365 (paso 24 de 24)"));
    QVERIFY(window->windowTitle().startsWith(QStringLiteral("cuenca.ini")));
    // The whole basin in view.
    const fluxen::CajaMapa visible = window->lienzo()->vista().visible();
    const fluxen::CajaMapa& todo = m.extension();
    QVERIFY(visible.x1 <= todo.x1 && visible.y1 <= todo.y1);
    QVERIFY(visible.x2 >= todo.x2 && visible.y2 >= todo.y2);
}

void TestVentanaMapa::theSliderRecoloursTheMap() {
    abrir();
    const QImage al_final = window->lienzo()->grab().toImage();
    const auto clases_final = window->modelo()->dibujo().tramos_por_clase;
    window->deslizador()->setValue(0);
    QCOMPARE(window->modelo()->paso(), 0);
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("EtiquetaTiempo"))->text(),
        QStringLiteral("Día 15,2083 (paso 1 de 24)"));
    QVERIFY(window->modelo()->dibujo().tramos_por_clase != clases_final);
    QVERIFY(window->lienzo()->grab().toImage() != al_final);
    // The highest rate over the study: the slider waits.
    window->findChild<QCheckBox*>(QStringLiteral("CasillaMaximo"))->click();
    QVERIFY(window->modelo()->maximo());
    QVERIFY(!window->deslizador()->isEnabled());
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("EtiquetaTiempo"))->text(),
        QStringLiteral("Caudal más alto del estudio"));
}

// While the view moves the kept picture is shown moved; once the view rests the map is drawn
// again at it. A drag is no click: nothing is selected.
void TestVentanaMapa::aDragPansAndTheMapIsDrawnAgainOnceItRests() {
    abrir();
    LienzoMapa* lienzo = window->lienzo();
    lienzo->grab();
    QVERIFY(lienzo->al_dia());
    const fluxen::Punto centro = lienzo->vista().centro;
    const double escala = lienzo->vista().escala;
    const QPoint desde = lienzo->rect().center();
    QTest::mousePress(lienzo, Qt::LeftButton, {}, desde);
    for (int k = 1; k <= 10; ++k)
        QTest::mouseMove(lienzo, desde + QPoint(8 * k, 3 * k));
    QTest::mouseRelease(lienzo, Qt::LeftButton, {}, desde + QPoint(80, 30));
    QCOMPARE(window->modelo()->seleccion().tipo, Tocado::Tipo::Nada);
    // The map moved with the pointer: the point under it stays under it.
    QVERIFY(std::abs(lienzo->vista().centro.x - (centro.x - 80 * escala)) < 1e-6);
    QVERIFY(std::abs(lienzo->vista().centro.y - (centro.y + 30 * escala)) < 1e-6);
    lienzo->grab();
    QVERIFY(!lienzo->al_dia());
    QTRY_VERIFY(lienzo->al_dia());
    // Once moved, the view keeps its scale as the window grows; after Ver todo it follows.
    window->resize(window->size() + QSize(200, 100));
    QTRY_COMPARE(lienzo->vista().ancho, static_cast<double>(lienzo->width()));
    QCOMPARE(lienzo->vista().escala, escala);
    // The wheel zooms about the pointer, and + and Inicio from the keyboard.
    QWheelEvent rueda(QPointF(100, 100), lienzo->mapToGlobal(QPointF(100, 100)), QPoint(),
        QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    const fluxen::Punto bajo = lienzo->vista().a_mapa({100, 100});
    QApplication::sendEvent(lienzo, &rueda);
    QCOMPARE(lienzo->vista().escala, escala / 1.25);
    QVERIFY(std::abs(lienzo->vista().a_mapa({100, 100}).x - bajo.x) < 1e-6);
    lienzo->setFocus();
    QTest::keyClick(lienzo, Qt::Key_Plus);
    QCOMPARE(lienzo->vista().escala, escala / 1.25 / 1.25);
    QTest::keyClick(lienzo, Qt::Key_Home);
    window->resize(window->size() - QSize(200, 100));
    QTRY_COMPARE(lienzo->vista().ancho, static_cast<double>(lienzo->width()));
    QCOMPARE(lienzo->vista().escala, escala);
    window->resize(window->size() + QSize(400, 400));
    QTRY_COMPARE(lienzo->vista().ancho, static_cast<double>(lienzo->width()));
    QVERIFY(lienzo->vista().escala < escala); // the whole basin, larger
}

void TestVentanaMapa::crowdedWellsAreDrawnAsDots() {
    abrir();
    LienzoMapa* lienzo = window->lienzo();
    const fluxen::ModeloMapa& m = *window->modelo();
    // The map as drawn now, and the pixel under each well's centre; the wells' box, in pixels.
    const auto centros = [&] {
        QImage imagen(lienzo->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&imagen);
        lienzo->pintar(p, QSizeF(lienzo->size()));
        p.end();
        std::vector<QColor> colores;
        for (const auto& w : m.cuenca().pozos) {
            const fluxen::PuntoPantalla c = lienzo->vista().a_pantalla(w.posicion);
            colores.push_back(imagen.pixelColor(
                static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y))));
        }
        return colores;
    };
    const auto lado = [&] {
        double x1 = 1e300, x2 = -1e300, y1 = 1e300, y2 = -1e300;
        for (const auto& w : m.cuenca().pozos) {
            const fluxen::PuntoPantalla c = lienzo->vista().a_pantalla(w.posicion);
            x1 = std::min(x1, c.x);
            x2 = std::max(x2, c.x);
            y1 = std::min(y1, c.y);
            y2 = std::max(y2, c.y);
        }
        return std::max(x2 - x1, y2 - y1);
    };
    // The whole basin in view: its 12 wells stand apart, white dots ringed in black.
    for (const QColor& c : centros())
        QCOMPARE(c, QColor(Qt::white));
    // Zoomed out until they fill a few pixels: small dark dots, under which the reaches show.
    lienzo->setFocus();
    for (int k = 0; k < 40 && lado() > 30; ++k)
        QTest::keyClick(lienzo, Qt::Key_Minus);
    QVERIFY(lado() <= 30);
    for (const QColor& c : centros())
        QVERIFY2(c.lightness() < 100, qPrintable(c.name()));
}

void TestVentanaMapa::aClickOnAReachShowsItsStackedChart() {
    abrir();
    const fluxen::ModeloMapa& m = *window->modelo();
    // The reach that loses most at the end, clicked away from the wells.
    std::size_t mayor = 0;
    for (std::size_t i = 0; i < m.cuenca().tramos.size(); ++i)
        if (m.valor_tramo(i) > m.valor_tramo(mayor))
            mayor = i;
    const auto punto = punto_de_tramo(mayor, 10);
    QVERIFY(punto);
    pulsar_mapa(*punto);
    QCOMPARE(m.seleccion(), (Tocado {Tocado::Tipo::Tramo, mayor}));
    QVERIFY(datos().contains(QString::fromStdString(m.cuenca().tramos[mayor].nombre)));
    auto* apilado = window->findChild<fluxen::GraficoApilado*>(QStringLiteral("GraficoTramo"));
    QVERIFY(apilado->isVisible());
    const QStringList nombres = apilado->nombres();
    QVERIFY(!nombres.isEmpty());
    // The stack's top is the reach's rate at each step.
    const fluxen::PanelTramo panel = window->modelo()->panel_tramo(mayor);
    const QList<QPointF> techo = apilado->techo(static_cast<int>(nombres.size() - 1));
    QCOMPARE(techo.size(), 24);
    for (int k = 0; k < 24; ++k)
        QVERIFY(std::abs(techo[k].y() - panel.total[static_cast<std::size_t>(k)])
            <= 1e-9 * (1 + panel.total[static_cast<std::size_t>(k)]));
    QCOMPARE(tabla()->rowCount(), 24);
    QCOMPARE(tabla()->columnCount(), static_cast<int>(2 + nombres.size()));
    QCOMPARE(tabla()->horizontalHeaderItem(0)->text(), QStringLiteral("Tiempo (días)"));
    QCOMPARE(window->modelo()->dibujo().resaltados,
        std::vector<std::uint32_t> {static_cast<std::uint32_t>(mayor)});
    // A click on nothing empties the panel.
    const fluxen::CajaMapa todo = m.extension();
    pulsar_mapa({todo.x1 - 10 * window->lienzo()->vista().escala,
        todo.y1 - 10 * window->lienzo()->vista().escala});
    QCOMPARE(m.seleccion().tipo, Tocado::Tipo::Nada);
    QCOMPARE(tabla()->rowCount(), 0);
}

void TestVentanaMapa::aClickOnAWellShowsItsReaches() {
    abrir();
    const fluxen::ModeloMapa& m = *window->modelo();
    pulsar_mapa(m.cuenca().pozos[3].posicion);
    QCOMPARE(m.seleccion(), (Tocado {Tocado::Tipo::Pozo, 3}));
    QVERIFY(datos().contains(QString::fromStdString(m.cuenca().pozos[3].nombre)));
    const fluxen::PanelPozo panel = window->modelo()->panel_pozo(3);
    QCOMPARE(tabla()->rowCount(), static_cast<int>(panel.tramos.size()));
    QVERIFY(tabla()->rowCount() > 0);
    QCOMPARE(tabla()->item(0, 0)->text(), QString::fromStdString(panel.tramos[0].nombre));
    auto* bombeos = window->findChild<fluxen::Grafico*>(QStringLiteral("GraficoBombeosPozo"));
    auto* detraccion = window->findChild<fluxen::Grafico*>(QStringLiteral("GraficoDetraccionPozo"));
    QVERIFY(bombeos->isVisible() && detraccion->isVisible());
    QVERIFY(bombeos->num_puntos() > 0);
    QCOMPARE(detraccion->num_puntos(), 24);
    // Its reaches are highlighted.
    QCOMPARE(window->modelo()->dibujo().resaltados.size(), panel.tramos.size());
}

void TestVentanaMapa::aProposedWellShowsItsEffectAtOnce() {
    abrir();
    fluxen::ModeloMapa& m = *window->modelo();
    const auto antes = m.dibujo().tramos_por_clase;
    al_abrirse_modal([](QWidget* dialogo) {
        escribir_en(dialogo->findChild<QLineEdit*>(QStringLiteral("CaudalPropuesto")),
            QStringLiteral("5000"));
        escribir_en(
            dialogo->findChild<QLineEdit*>(QStringLiteral("DesdePropuesto")), QStringLiteral("30"));
        QTest::mouseClick(
            dialogo->findChild<QPushButton*>(QStringLiteral("BotonAceptar")), Qt::LeftButton);
    });
    QTest::mouseClick(
        window->findChild<QPushButton*>(QStringLiteral("BotonProponer")), Qt::LeftButton);
    QVERIFY(window->colocando());
    // Placed in the middle of the basin, between the wells.
    const fluxen::CajaMapa c = m.extension();
    const fluxen::Punto centro {(c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2};
    pulsar_mapa(centro);
    QVERIFY(m.propuesto());
    QVERIFY(std::hypot(m.propuesto()->posicion.x - centro.x, m.propuesto()->posicion.y - centro.y)
        <= window->lienzo()->vista().escala);
    QCOMPARE(
        m.propuesto()->programa.periodos(), (std::vector<fluxen::Periodo> {{0, 30}, {5000, 365}}));
    QCOMPARE(m.seleccion().tipo, Tocado::Tipo::Propuesto);
    QVERIFY(!m.aportes_propuesto().empty());
    QVERIFY(m.dibujo().tramos_por_clase != antes);
    QVERIFY(datos().contains(QStringLiteral("Pozo propuesto")));
    QCOMPARE(tabla()->rowCount(), static_cast<int>(m.aportes_propuesto().size()));
    QCOMPARE(tabla()->horizontalHeaderItem(6)->text(),
        QStringLiteral("Tramo con el propuesto (m³/día)"));
    // Another click moves it; Esc ends the tool and the well stays.
    pulsar_mapa({centro.x + 200, centro.y});
    QVERIFY(m.propuesto()->posicion.x > centro.x + 100);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(!window->colocando());
    QVERIFY(m.propuesto());
    // Only its difference.
    window->findChild<QCheckBox*>(QStringLiteral("CasillaDiferencia"))->click();
    QVERIFY(m.solo_diferencia());
    for (const auto& a : m.aportes_propuesto())
        QCOMPARE(m.valor_tramo(a.tramo), a.caudal[23]);
    QTest::mouseClick(
        window->findChild<QPushButton*>(QStringLiteral("BotonQuitarPropuesto")), Qt::LeftButton);
    QVERIFY(!m.propuesto());
    QCOMPARE(m.dibujo().tramos_por_clase, antes);
}

// Pozo propuesto → Guardar en los pozos del proyecto: a name already used is told; a new one,
// after the question, joins the wells' and the schedules' CSVs, and the basin calculated again
// gives what the map showed with the well proposed.
void TestVentanaMapa::aProposedWellIsSavedIntoTheProjectsWells() {
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("guardar")));
    const QDir carpeta(dir.filePath(QStringLiteral("guardar")));
    for (const char* f : {"cuenca.ini", "rios.gpkg", "pozos.csv", "bombeos.csv"})
        QVERIFY(QFile::copy(QStringLiteral(FLUXEN_EXAMPLES "/cuenca/") + QLatin1String(f),
            carpeta.filePath(QLatin1String(f))));
    const QString proyecto = carpeta.filePath(QStringLiteral("cuenca.ini"));
    window = std::make_unique<VentanaMapa>(dialogs);
    window->resize(1200, 760);
    QVERIFY(mostrar_activa(window.get()));
    QVERIFY(window->abrir(proyecto));
    QAction* guardar = window->findChild<QAction*>(QStringLiteral("GuardarPropuesto"));
    QVERIFY(guardar && !guardar->isEnabled());
    al_abrirse_modal([](QWidget* dialogo) {
        escribir_en(dialogo->findChild<QLineEdit*>(QStringLiteral("CaudalPropuesto")),
            QStringLiteral("5000"));
        escribir_en(
            dialogo->findChild<QLineEdit*>(QStringLiteral("DesdePropuesto")), QStringLiteral("30"));
        QTest::mouseClick(
            dialogo->findChild<QPushButton*>(QStringLiteral("BotonAceptar")), Qt::LeftButton);
    });
    elegir_menu(window.get(), "menu_mapa_pozo", "Proponer");
    const fluxen::CajaMapa c = window->modelo()->extension();
    pulsar_mapa({(c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2});
    QVERIFY(window->modelo()->propuesto());
    QVERIFY(guardar->isEnabled());
    const fluxen::PozoCuenca propuesto = *window->modelo()->propuesto();
    const auto con_propuesto = window->modelo()->tramos_con_propuesto();
    const QByteArray pozos_antes = bytes_fichero(carpeta.filePath(QStringLiteral("pozos.csv")));
    const QByteArray bombeos_antes = bytes_fichero(carpeta.filePath(QStringLiteral("bombeos.csv")));

    const auto nombrar = [](const QString& nombre) {
        al_abrirse_modal([nombre](QWidget* dialogo) {
            QCOMPARE(dialogo->objectName(), QStringLiteral("DialogoNombrePozo"));
            escribir_en(dialogo->findChild<QLineEdit*>(), nombre);
            for (QPushButton* b : dialogo->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Aceptar"))
                    QTest::mouseClick(b, Qt::LeftButton);
        });
    };
    nombrar(QStringLiteral("P01"));
    dialogs.esperar_mensaje(
        QStringLiteral("Ya hay un pozo «P01» en ") + carpeta.filePath(QStringLiteral("pozos.csv")));
    elegir_menu(window.get(), "menu_mapa_pozo", "GuardarPropuesto");
    QCOMPARE(bytes_fichero(carpeta.filePath(QStringLiteral("pozos.csv"))), pozos_antes);

    nombrar(QStringLiteral("Nuevo"));
    dialogs.esperar_pregunta(QStringLiteral("Se añadirá el pozo «Nuevo» a pozos.csv y "
                                            "bombeos.csv, que se reescribirán enteros. ¿Desea "
                                            "seguir?"),
        true);
    elegir_menu(window.get(), "menu_mapa_pozo", "GuardarPropuesto");
    QVERIFY(bytes_fichero(carpeta.filePath(QStringLiteral("pozos.csv"))).startsWith(pozos_antes));
    QVERIFY(bytes_fichero(carpeta.filePath(QStringLiteral("bombeos.csv")))
                .startsWith(bombeos_antes + "Nuevo;0;30\r\nNuevo;5000;365\r\n"));
    // Calculated again: the well is one of the project's, where it was proposed.
    const fluxen::ModeloMapa& m = *window->modelo();
    QVERIFY(!m.propuesto());
    QCOMPARE(m.cuenca().pozos.size(), std::size_t {13});
    QCOMPARE(m.cuenca().pozos.back().nombre, std::string("Nuevo"));
    QCOMPARE(m.cuenca().pozos.back().posicion.x, propuesto.posicion.x);
    QCOMPARE(m.cuenca().pozos.back().posicion.y, propuesto.posicion.y);
    QCOMPARE(m.cuenca().pozos.back().programa, propuesto.programa);
    QCOMPARE(m.resultado().tramos.size(), con_propuesto.size());
    for (std::size_t i = 0; i < con_propuesto.size(); ++i)
        for (std::size_t k = 0; k < con_propuesto[i].size(); ++k)
            QCOMPARE(m.resultado().tramos[i][k].caudal, con_propuesto[i][k].caudal);
    QVERIFY(!window->edicion().hay_cambios());
}

// Wells in a GIS layer: the layer is left alone, the wells and the new one go to a new
// GeoPackage chosen in the save dialog, which [Cuenca] Pozos then names (unsaved until Guardar).
void TestVentanaMapa::aWellSavedFromAGisLayerGoesToANewGeoPackage() {
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("capa")));
    const QDir carpeta(dir.filePath(QStringLiteral("capa")));
    for (const char* f : {"cuenca.ini", "rios.gpkg", "pozos.csv", "bombeos.csv"})
        QVERIFY(QFile::copy(QStringLiteral(FLUXEN_EXAMPLES "/cuenca/") + QLatin1String(f),
            carpeta.filePath(QLatin1String(f))));
    // The example's wells as a layer of points, named in the field "nombre", made by the GIS
    // module from the wells the map read.
    window = std::make_unique<VentanaMapa>(dialogs);
    window->resize(1200, 760);
    QVERIFY(mostrar_activa(window.get()));
    QVERIFY(window->abrir(carpeta.filePath(QStringLiteral("cuenca.ini"))));
    {
        QString error;
        const std::shared_ptr<fluxen::FuenteGis> gis = fluxen::crear_fuente_gis(error);
        QVERIFY2(gis, qPrintable(error));
        QVERIFY(gis->leer_red({carpeta.filePath(QStringLiteral("rios.gpkg")).toStdString(), "rios",
                                  "tramo", "rio", "lambda", 0})
                    .valor);
        std::vector<fluxen::PozoGis> pozos;
        for (const auto& p : window->modelo()->cuenca().pozos)
            pozos.push_back({p.nombre, p.posicion});
        const auto capa = gis->capa_pozos(pozos, "nombre");
        QVERIFY2(capa.valor, capa.mensaje.c_str());
        QFile f(carpeta.filePath(QStringLiteral("pozos.gpkg")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(capa.valor->data(), static_cast<qint64>(capa.valor->size())),
            static_cast<qint64>(capa.valor->size()));
    }
    sustituir(carpeta.filePath(QStringLiteral("cuenca.ini")), "Pozos=pozos.csv",
        "Pozos=pozos.gpkg\r\nCampoPozo=nombre");
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(window->abrir(carpeta.filePath(QStringLiteral("cuenca.ini"))));
    QCOMPARE(window->modelo()->cuenca().pozos.size(), std::size_t {12});
    const QByteArray capa_antes = bytes_fichero(carpeta.filePath(QStringLiteral("pozos.gpkg")));

    al_abrirse_modal([](QWidget* dialogo) {
        QTest::mouseClick(
            dialogo->findChild<QPushButton*>(QStringLiteral("BotonAceptar")), Qt::LeftButton);
    });
    elegir_menu(window.get(), "menu_mapa_pozo", "Proponer");
    const fluxen::CajaMapa c = window->modelo()->extension();
    pulsar_mapa({(c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2});
    QVERIFY(window->modelo()->propuesto());
    const fluxen::PozoCuenca propuesto = *window->modelo()->propuesto();

    al_abrirse_modal([](QWidget* dialogo) {
        escribir_en(dialogo->findChild<QLineEdit*>(), QStringLiteral("Nuevo"));
        for (QPushButton* b : dialogo->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Aceptar"))
                QTest::mouseClick(b, Qt::LeftButton);
    });
    const QString nueva = carpeta.filePath(QStringLiteral("cuenca_pozos.gpkg"));
    dialogs.esperar_fichero_exportar(QStringLiteral("GeoPackage (*.gpkg)"), nueva);
    dialogs.esperar_pregunta(QStringLiteral("Se añadirá el pozo «Nuevo» a cuenca_pozos.gpkg y "
                                            "bombeos.csv, que se reescribirán enteros. ¿Desea "
                                            "seguir?"),
        true);
    elegir_menu(window.get(), "menu_mapa_pozo", "GuardarPropuesto");
    QCOMPARE(bytes_fichero(carpeta.filePath(QStringLiteral("pozos.gpkg"))), capa_antes);
    QVERIFY(QFile::exists(nueva));
    QCOMPARE(window->edicion().textos().cuenca.pozos, std::string("cuenca_pozos.gpkg"));
    QVERIFY(window->edicion().hay_cambios());
    QVERIFY(window->windowTitle().contains(QLatin1Char('*')));
    // Calculated again from the new layer: the well is the project's 13th, where it was.
    const fluxen::ModeloMapa& m = *window->modelo();
    QCOMPARE(m.cuenca().pozos.size(), std::size_t {13});
    QCOMPARE(m.cuenca().pozos.back().nombre, std::string("Nuevo"));
    QVERIFY(std::abs(m.cuenca().pozos.back().posicion.x - propuesto.posicion.x) < 1e-6);
    QVERIFY(std::abs(m.cuenca().pozos.back().posicion.y - propuesto.posicion.y) < 1e-6);
    QCOMPARE(m.cuenca().pozos.back().programa, propuesto.programa);
    // Closing asks about the unsaved change.
    dialogs.esperar_guardar_cambios(fluxen::RespuestaCambios::NoGuardar);
    window->close();
}

void TestVentanaMapa::aBadProposedWellIsTold() {
    abrir();
    dialogs.esperar_mensaje(QStringLiteral(
        "El bombeo del pozo propuesto tiene que ser un número mayor que 0 (m³/día)"));
    al_abrirse_modal([](QWidget* dialogo) {
        escribir_en(
            dialogo->findChild<QLineEdit*>(QStringLiteral("CaudalPropuesto")), QStringLiteral("0"));
        QTest::mouseClick(
            dialogo->findChild<QPushButton*>(QStringLiteral("BotonAceptar")), Qt::LeftButton);
    });
    QTest::mouseClick(
        window->findChild<QPushButton*>(QStringLiteral("BotonProponer")), Qt::LeftButton);
    QVERIFY(!window->colocando());
    QVERIFY(!window->modelo()->propuesto());
}

// A schedule's CSV, checked by the main window's import rule against the study time.
void TestVentanaMapa::aProposedWellsScheduleIsImported() {
    abrir();
    const QString malo = dir.filePath(QStringLiteral("malo.csv"));
    QVERIFY(escribir_fichero(malo, "caudal;instante\n500;100\n300;400\n"));
    dialogs.esperar_fichero_bombeos(malo);
    dialogs.esperar_mensaje(QStringLiteral("Línea 3: Valor fuera del Tiempo de estudio"));
    elegir_menu(window.get(), "menu_mapa_pozo", "ImportarPropuesto");
    QVERIFY(!window->colocando());
    const QString bueno = dir.filePath(QStringLiteral("bueno.csv"));
    QVERIFY(escribir_fichero(bueno, "caudal;instante\n0;100\n800,5;250\n"));
    dialogs.esperar_fichero_bombeos(bueno);
    elegir_menu(window.get(), "menu_mapa_pozo", "ImportarPropuesto");
    QVERIFY(window->colocando());
    pulsar_mapa(window->modelo()->cuenca().pozos[5].posicion);
    QVERIFY(window->modelo()->propuesto());
    QCOMPARE(window->modelo()->propuesto()->programa.periodos(),
        (std::vector<fluxen::Periodo> {{0, 100}, {800.5, 250}}));
}

void TestVentanaMapa::printsTheMapAndCalculatesAgain() {
    abrir();
    const QString pdf = dir.filePath(QStringLiteral("mapa.pdf"));
    dialogs.esperar_impresora(pdf, true);
    elegir_menu(window.get(), "menu_mapa_archivo", "Imprimir");
    QVERIFY(bytes_fichero(pdf).startsWith("%PDF"));
    // Calcular de nuevo reads the project again: the proposed well goes, the map stays.
    window->modelo()->proponer({"", {0, 0}, fluxen::Programa {}});
    const fluxen::ModeloMapa* antes = window->modelo();
    elegir_menu(window.get(), "menu_mapa_archivo", "Calcular");
    QVERIFY(window->modelo() != antes);
    QVERIFY(!window->modelo()->propuesto());
    QCOMPARE(window->modelo()->cuenca().tramos.size(), std::size_t {40});
}

// Calcular over a basin long enough for the progress dialog, cancelled there: the run works off
// the window's thread (a timer ticks all along), the map keeps the basin it showed, and nothing
// is written into the project's folder.
void TestVentanaMapa::aLongCalculationIsCancelledAndChangesNothing() {
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("cancelar")));
    const QDir carpeta(dir.filePath(QStringLiteral("cancelar")));
    for (const char* f : {"cuenca.ini", "rios.gpkg", "pozos.csv", "bombeos.csv"})
        QVERIFY(QFile::copy(QStringLiteral(FLUXEN_EXAMPLES "/cuenca/") + QLatin1String(f),
            carpeta.filePath(QLatin1String(f))));
    // 500 steps: a run that takes seconds of CPU with the wells below, milliseconds with the
    // example's 12.
    sustituir(carpeta.filePath(QStringLiteral("cuenca.ini")), "Numero=24", "Numero=500");
    QVERIFY(!QTest::currentTestFailed());
    window = std::make_unique<VentanaMapa>(dialogs);
    QVERIFY(mostrar_activa(window.get()));
    QVERIFY(window->abrir(carpeta.filePath(QStringLiteral("cuenca.ini"))));
    const fluxen::ModeloMapa* antes = window->modelo();

    // 8,100 wells over the example's network, each pumping the whole study.
    QByteArray pozos = "pozo;x;y\n";
    QByteArray bombeos = "pozo;caudal;instante_final\n";
    for (int i = 0; i < 90; ++i)
        for (int j = 0; j < 90; ++j) {
            const QByteArray nombre = "W" + QByteArray::number(i * 90 + j);
            pozos += nombre + ";" + QByteArray::number(399000 + 90 * i) + ";"
                + QByteArray::number(4399000 + 90 * j) + "\n";
            bombeos += nombre + ";500;365\n";
        }
    for (const auto& [nombre, bytes] :
        {std::pair {"pozos.csv", pozos}, std::pair {"bombeos.csv", bombeos}}) {
        QFile f(carpeta.filePath(QLatin1String(nombre)));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    const auto contenido = [&carpeta] {
        QStringList l;
        for (const QString& f : carpeta.entryList(QDir::Files | QDir::Hidden, QDir::Name))
            l << f + QLatin1Char(' ')
                    + QString::fromLatin1(bytes_fichero(carpeta.filePath(f)).toHex().left(64))
                    + QLatin1Char(' ') + QString::number(QFileInfo(carpeta.filePath(f)).size());
        return l;
    };
    const QStringList ficheros = contenido();

    bool cancelado = false;
    int tics = 0;
    int tics_al_abrirse = -1;
    QTimer tic;
    tic.setInterval(10);
    connect(&tic, &QTimer::timeout, [&] { ++tics; });
    al_abrirse_modal_llamado(QStringLiteral("DialogoProgreso"), [&](QWidget* progreso) {
        tics_al_abrirse = tics;
        QTest::mouseClick(
            progreso->findChild<QPushButton*>(QStringLiteral("BotonCancelar")), Qt::LeftButton);
        cancelado = true;
    });
    dialogs.esperar_mensaje(QStringLiteral("El cálculo de la cuenca se ha cancelado"));
    tic.start();
    elegir_menu(window.get(), "menu_mapa_archivo", "Calcular");
    QVERIFY(cancelado);
    // The dialog opens after 300 ms of work: some 30 tics.
    QVERIFY2(tics_al_abrirse >= 10, qPrintable(QString::number(tics_al_abrirse)));
    QCOMPARE(window->modelo(), antes);
    QCOMPARE(window->modelo()->cuenca().pozos.size(), std::size_t {12});
    QCOMPARE(contenido(), ficheros);
    QVERIFY(!window->edicion().hay_cambios());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestVentanaMapa::exportsTheMapAndTheTables() {
    abrir();
    window->deslizador()->setValue(5);
    // The PNG is the map as on screen.
    const QString png = dir.filePath(QStringLiteral("mapa.png"));
    dialogs.esperar_fichero_exportar(QStringLiteral("Imagen PNG (*.png)"), png);
    elegir_menu(window.get(), "MenuMapaPng", "ExportarPng");
    const QImage exportada = QImage::fromData(bytes_fichero(png), "PNG");
    QVERIFY(!exportada.isNull());
    // The map without the keyboard's frame, which only the screen shows.
    window->deslizador()->setFocus();
    QVERIFY(!window->lienzo()->hasFocus());
    const QImage pantalla = window->lienzo()->grab().toImage();
    QCOMPARE(exportada.convertToFormat(QImage::Format_RGB32),
        pantalla.convertToFormat(QImage::Format_RGB32));
    // Twice as large: the same picture, each pixel of the screen's four, at 192 ppp; the menu
    // names the sizes.
    const QSize lado = window->lienzo()->size();
    auto* doble = window->findChild<QAction*>(QStringLiteral("ExportarPngDoble"));
    QVERIFY(doble);
    QCOMPARE(doble->text(),
        QStringLiteral("&Doble (%1 × %2)…").arg(2 * lado.width()).arg(2 * lado.height()));
    const QString png2 = dir.filePath(QStringLiteral("mapa2.png"));
    dialogs.esperar_fichero_exportar(QStringLiteral("Imagen PNG (*.png)"), png2);
    elegir_menu(window.get(), "MenuMapaPng", "ExportarPngDoble");
    const QImage grande = QImage::fromData(bytes_fichero(png2), "PNG");
    QCOMPARE(grande.size(), 2 * lado);
    QCOMPARE(grande.dotsPerMeterX(), 7559); // 192 per inch
    const QImage reducida = grande.scaled(lado, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    const QImage original = pantalla.convertToFormat(QImage::Format_RGB32);
    // Where the screen shows anything but the white ground, most pixels within a few levels of
    // the screen's: the same map, not a wider view of it.
    int dibujados = 0;
    int parecidos = 0;
    for (int y = 0; y < lado.height(); ++y)
        for (int x = 0; x < lado.width(); ++x) {
            const QColor a = reducida.pixelColor(x, y);
            const QColor b = original.pixelColor(x, y);
            if (b.lightness() > 240)
                continue;
            ++dibujados;
            parecidos += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
                    + std::abs(a.blue() - b.blue())
                < 90;
        }
    QVERIFY(dibujados > 1000);
    QVERIFY2(parecidos > 0.8 * dibujados,
        qPrintable(QStringLiteral("%1 de %2").arg(parecidos).arg(dibujados)));

    // The SVG draws the same legend.
    const QString svg = dir.filePath(QStringLiteral("mapa.svg"));
    dialogs.esperar_fichero_exportar(QStringLiteral("Imagen SVG (*.svg)"), svg);
    elegir_menu(window.get(), "menu_mapa_archivo", "ExportarSvg");
    const QByteArray texto_svg = bytes_fichero(svg);
    QVERIFY(texto_svg.contains("<svg"));
    QVERIFY(
        texto_svg.contains(QStringLiteral("Día 91,25 (paso 6 de 24)").toHtmlEscaped().toUtf8()));
    // At the view's size, with the legend's title and the scale bar's length.
    const QSize tamano = window->lienzo()->size();
    QVERIFY2(texto_svg.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"")
                                    .arg(tamano.width())
                                    .arg(tamano.height())
                                    .toUtf8()),
        texto_svg.left(600).constData());
    QVERIFY(texto_svg.contains(QStringLiteral("Caudal detraído (m³/día)").toUtf8()));
    const QString barra
        = QString::fromStdString(fluxen::barra_escala(window->lienzo()->vista().escala, 160).texto);
    QVERIFY2(texto_svg.contains(barra.toUtf8()), qPrintable(barra));

    // The reaches' CSV is the command line's.
    const QString csv = dir.filePath(QStringLiteral("tramos.csv"));
    dialogs.esperar_fichero_exportar(QStringLiteral("Tabla CSV (*.csv)"), csv);
    elegir_menu(window.get(), "menu_mapa_archivo", "ExportarTramos");
    const QString cli_csv = dir.filePath(QStringLiteral("cli.csv"));
    QProcess cli;
    cli.setWorkingDirectory(QStringLiteral(FLUXEN_EXAMPLES "/cuenca"));
    cli.start(QStringLiteral(FLUXEN_CLI),
        {QStringLiteral("cuenca"), QStringLiteral("cuenca.ini"), QStringLiteral("--report"),
            dir.filePath(QStringLiteral("informe.txt")), QStringLiteral("--csv"), cli_csv});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(bytes_fichero(csv), bytes_fichero(cli_csv));

    // The panel's table, and the GeoPackage.
    pulsar_mapa(window->modelo()->cuenca().pozos[0].posicion);
    const QString panel = dir.filePath(QStringLiteral("panel.csv"));
    dialogs.esperar_fichero_exportar(QStringLiteral("Tabla CSV (*.csv)"), panel);
    elegir_menu(window.get(), "menu_mapa_archivo", "ExportarPanel");
    const QList<QByteArray> lineas = bytes_fichero(panel).split('\n');
    QCOMPARE(lineas.first(),
        QByteArray("Tramo;Distancia (m);Fracción al final;Volumen (m³);"
                   "Caudal del pozo (m³/día);Tramo sin el propuesto (m³/día);"
                   "Tramo con el propuesto (m³/día)"));
    QCOMPARE(lineas.size(), tabla()->rowCount() + 2);
    const QString gpkg = dir.filePath(QStringLiteral("cuenca.gpkg"));
    dialogs.esperar_fichero_exportar(QStringLiteral("GeoPackage (*.gpkg)"), gpkg);
    elegir_menu(window.get(), "menu_mapa_archivo", "ExportarGpkg");
    QVERIFY(bytes_fichero(gpkg).startsWith("SQLite format 3"));
}

void TestVentanaMapa::aProjectThatIsNoBasinIsTold() {
    window = std::make_unique<VentanaMapa>(dialogs);
    QVERIFY(mostrar_activa(window.get()));
    const QString proyecto = dato_prueba(QStringLiteral("proyecto_ejemplo.ini"));
    dialogs.esperar_mensaje(
        QStringLiteral("El proyecto no es de una cuenca: le falta la sección [Cuenca]: ")
        + proyecto);
    QVERIFY(!window->abrir(proyecto));
    QVERIFY(!window->modelo());
    QVERIFY(!window->deslizador()->isEnabled());
}

void TestVentanaMapa::keysReachTheMenu() {
    abrir();
    const QStringList faltas = faltas_de_teclas(window.get());
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join('\n')));
}

// Each Alt+letter of the map window (its boxes, buttons and menus) and of its dialogs is one
// thing's.
void TestVentanaMapa::noAltKeyRepeatsInTheMapOrItsDialogs() {
    abrir();
    QStringList repetidos = mnemonicos_repetidos(window.get());
    fluxen::DialogoCuenca cuenca(*fluxen::leer_textos_proyecto_cuenca(kEjemplo.toStdString()),
        kEjemplo.toStdString(), dialogs, nullptr, nullptr, window.get());
    repetidos << mnemonicos_repetidos(&cuenca);
    fluxen::DialogoPozoPropuesto propuesto(fluxen::textos_pozo_propuesto(365), window.get());
    repetidos << mnemonicos_repetidos(&propuesto);
    QVERIFY2(repetidos.isEmpty(), qPrintable(repetidos.join('\n')));
}

// Tab reaches the map; Av Pág and Re Pág walk what it shows from its centre, nearest first,
// and Intro chooses it; the arrows pan and + and − zoom.
void TestVentanaMapa::theMapIsWalkedFromTheKeyboard() {
    abrir();
    LienzoMapa* lienzo = window->lienzo();
    window->deslizador()->setFocus();
    for (int k = 0; k < 40 && QApplication::focusWidget() != lienzo; ++k)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), lienzo);

    const fluxen::ModeloMapa& m = *window->modelo();
    const auto camino = m.por_cercania(lienzo->vista().centro, lienzo->vista().visible());
    QVERIFY(camino.size() > 2);
    QCOMPARE(lienzo->en_recorrido().tipo, Tocado::Tipo::Nada);
    QTest::keyClick(lienzo, Qt::Key_PageDown);
    QCOMPARE(lienzo->en_recorrido(), camino[0].tocado);
    QTest::keyClick(lienzo, Qt::Key_PageDown);
    QCOMPARE(lienzo->en_recorrido(), camino[1].tocado);
    QTest::keyClick(lienzo, Qt::Key_PageDown);
    QTest::keyClick(lienzo, Qt::Key_PageUp);
    QCOMPARE(lienzo->en_recorrido(), camino[1].tocado);
    QTest::keyClick(lienzo, Qt::Key_Return);
    QCOMPARE(m.seleccion(), camino[1].tocado);
    QVERIFY2(datos().contains(QString::fromStdString(camino[1].tocado.tipo == Tocado::Tipo::Tramo
                     ? m.cuenca().tramos[camino[1].tocado.indice].nombre
                     : m.cuenca().pozos[camino[1].tocado.indice].nombre)),
        qPrintable(datos()));

    // The view moves: the walk starts again from its new centre.
    const fluxen::VistaMapa antes = lienzo->vista();
    QTest::keyClick(lienzo, Qt::Key_Right);
    QVERIFY(lienzo->vista().centro.x > antes.centro.x);
    QCOMPARE(lienzo->en_recorrido().tipo, Tocado::Tipo::Nada);
    QTest::keyClick(lienzo, Qt::Key_Plus);
    QVERIFY(lienzo->vista().escala < antes.escala);
    QTest::keyClick(lienzo, Qt::Key_Minus);
    QTest::keyClick(lienzo, Qt::Key_Minus);
    QVERIFY(lienzo->vista().escala > antes.escala);
}

// Archivo → Abrir cuenca…, and a basin project named on the command line, open the map beside
// the main window, which keeps its study.
void TestVentanaMapa::theMainWindowOpensABasinBesideIt() {
    const auto mapas = [] {
        QList<VentanaMapa*> l;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<VentanaMapa*>(w); m && m->isVisible())
                l << m;
        return l;
    };
    fluxen::VentanaPrincipal principal(dialogs);
    QVERIFY(mostrar_activa(&principal));
    dialogs.esperar_fichero_abrir(kEjemplo);
    elegir_menu(&principal, "menu_ar", "menu_abrir_cuenca");
    QCOMPARE(mapas().size(), 1);
    QVERIFY(mapas().first()->modelo());
    QCOMPARE(mapas().first()->modelo()->cuenca().tramos.size(), std::size_t {40});
    QCOMPARE(principal.windowTitle(), QStringLiteral("Fluxen"));
    mapas().first()->close();
    QTRY_COMPARE(mapas().size(), 0);

    fluxen::VentanaPrincipal otra(dialogs);
    otra.abrir_al_iniciar(kEjemplo);
    QVERIFY(mostrar_activa(&otra));
    QTRY_COMPARE(mapas().size(), 1);

    // Closing the main window closes its maps, each asking first about its unsaved changes.
    VentanaMapa* mapa = mapas().first();
    al_abrirse_modal([](QWidget* d) {
        escribir_en(d->findChild<QLineEdit*>(QStringLiteral("Radio")), QStringLiteral("100"));
        QTest::mouseClick(
            d->findChild<QPushButton*>(QStringLiteral("BotonAceptar")), Qt::LeftButton);
    });
    mapa->editar();
    QVERIFY(mapa->edicion().hay_cambios());
    dialogs.esperar_guardar_cambios(fluxen::RespuestaCambios::Cancelar);
    otra.close();
    QVERIFY(otra.isVisible());
    QCOMPARE(mapas().size(), 1);
    dialogs.esperar_guardar_cambios(fluxen::RespuestaCambios::NoGuardar);
    otra.close();
    QTRY_COMPARE(mapas().size(), 0);
    QVERIFY(!otra.isVisible());
}

// The basin dialog sets the keys (a file through the open dialog, named from the project's
// folder), Calcular runs the texts as edited, and the project is saved whole after the question
// that closing asks.
void TestVentanaMapa::theBasinIsEditedCalculatedAndSaved() {
    for (const char* f : {"cuenca.ini", "rios.gpkg", "pozos.csv", "bombeos.csv"})
        QVERIFY(QFile::copy(QStringLiteral(FLUXEN_EXAMPLES "/cuenca/") + QLatin1String(f),
            dir.filePath(QLatin1String(f))));
    const QString proyecto = dir.filePath(QStringLiteral("cuenca.ini"));
    window = std::make_unique<VentanaMapa>(dialogs);
    QVERIFY(mostrar_activa(window.get()));
    QVERIFY(window->abrir(proyecto));
    QCOMPARE(window->windowTitle(), QStringLiteral("cuenca.ini — Mapa de la cuenca"));
    QCOMPARE(window->modelo()->cuenca().metodo.reparto, fluxen::Reparto::Web2);

    dialogs.esperar_fichero_abrir(dir.filePath(QStringLiteral("pozos.csv")));
    al_abrirse_modal([](QWidget* d) {
        QCOMPARE(d->findChild<QLineEdit*>(QStringLiteral("Transmisividad"))->text(),
            QStringLiteral("800"));
        // The layer list offers the network file's layers of lines.
        auto* capa = d->findChild<QComboBox*>(QStringLiteral("CapaRios"));
        QCOMPARE(capa->count(), 1);
        QCOMPARE(capa->itemText(0), QStringLiteral("rios"));
        QCOMPARE(capa->currentText(), QStringLiteral("rios"));
        // The field lists offer the network's fields, and keep the project's.
        auto* campo = d->findChild<QComboBox*>(QStringLiteral("CampoTramo"));
        QCOMPARE(campo->currentText(), QStringLiteral("tramo"));
        QStringList campos;
        for (int i = 0; i < campo->count(); ++i)
            campos << campo->itemText(i);
        QVERIFY2(campos.contains(QStringLiteral("tramo")) && campos.contains(QStringLiteral("rio"))
                && campos.contains(QStringLiteral("lambda")),
            qPrintable(campos.join(' ')));
        auto* reparto = d->findChild<QComboBox*>(QStringLiteral("Reparto"));
        QCOMPARE(reparto->currentText(), QStringLiteral("web2"));
        reparto->setCurrentText(QStringLiteral("inverso1"));
        escribir_en(
            d->findChild<QLineEdit*>(QStringLiteral("Transmisividad")), QStringLiteral("1200"));
        auto* pozos = d->findChild<QLineEdit*>(QStringLiteral("Pozos"));
        pozos->clear();
        QTest::mouseClick(
            d->findChild<QPushButton*>(QStringLiteral("PozosElegir")), Qt::LeftButton);
        QCOMPARE(pozos->text(), QStringLiteral("pozos.csv"));
        QTest::mouseClick(
            d->findChild<QPushButton*>(QStringLiteral("BotonAceptar")), Qt::LeftButton);
    });
    elegir_menu(window.get(), "menu_mapa_archivo", "DatosCuenca");
    QCOMPARE(window->windowTitle(), QStringLiteral("cuenca.ini* — Mapa de la cuenca"));
    QVERIFY(window->edicion().hay_cambios());
    elegir_menu(window.get(), "menu_mapa_archivo", "Calcular");
    QCOMPARE(window->modelo()->cuenca().metodo.reparto, fluxen::Reparto::Inverso1);
    QCOMPARE(window->modelo()->cuenca().acuifero.transmisividad, 1200.0);
    QVERIFY(!bytes_fichero(proyecto).contains("inverso1")); // not saved yet

    // Closing asks; Cancelar keeps the window, Guardar saves and closes.
    dialogs.esperar_guardar_cambios(fluxen::RespuestaCambios::Cancelar);
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    dialogs.esperar_guardar_cambios(fluxen::RespuestaCambios::Guardar);
    QVERIFY(window->close());
    QVERIFY(bytes_fichero(proyecto).contains("Reparto=inverso1\r\n"));
    QVERIFY(bytes_fichero(proyecto).contains("Transmisividad=1200\r\n"));
    QVERIFY(!window->edicion().hay_cambios());

    // Edited texts the core refuses: told, and the basin shown stays.
    QVERIFY(window->abrir(proyecto));
    al_abrirse_modal([](QWidget* d) {
        escribir_en(d->findChild<QLineEdit*>(QStringLiteral("Umbral")), QStringLiteral("2"));
        QTest::mouseClick(
            d->findChild<QPushButton*>(QStringLiteral("BotonAceptar")), Qt::LeftButton);
    });
    elegir_menu(window.get(), "menu_mapa_archivo", "DatosCuenca");
    const fluxen::ModeloMapa* antes = window->modelo();
    dialogs.esperar_mensaje(
        QStringLiteral("El umbral (Umbral) tiene que ser un número mayor que 0 y menor que 1"));
    elegir_menu(window.get(), "menu_mapa_archivo", "Calcular");
    QCOMPARE(window->modelo(), antes);
    // Guardar from the menu.
    elegir_menu(window.get(), "menu_mapa_archivo", "Guardar");
    QVERIFY(bytes_fichero(proyecto).contains("Umbral=2\r\n"));
    QCOMPARE(window->windowTitle(), QStringLiteral("cuenca.ini — Mapa de la cuenca"));
}

void TestVentanaMapa::aBasinDroppedOnTheMapOpens() {
    window = std::make_unique<VentanaMapa>(dialogs);
    QVERIFY(mostrar_activa(window.get()));
    QMimeData datos;
    datos.setUrls({QUrl::fromLocalFile(kEjemplo)});
    QDragEnterEvent entra(QPoint(50, 50), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &entra);
    QVERIFY(entra.isAccepted());
    QDropEvent suelta(QPointF(50, 50), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &suelta);
    QTRY_VERIFY(window->modelo());
    QCOMPARE(window->modelo()->cuenca().pozos.size(), std::size_t {12});
}

int main(int argc, char* argv[]) {
    iniciar_recursos();
    QApplication app(argc, argv);
    qputenv("FLUXEN_MODULO_GIS", FLUXEN_MODULO_GIS);
    TestVentanaMapa test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_ventana_mapa.moc"
