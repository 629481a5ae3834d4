/*
 * Shows one run's results as a chart of the chosen quantity over time above a chart of the pumping
 * schedule, with optional tornado and drawdown charts that take the upper chart's place. The
 * constructor lays out the widgets from the designed rectangles inside a ZonaDisenada, fixes the
 * tab order, and calls iniciar to fill the charts before it connects the option buttons.
 * actualizar, mostrar_tornado and mostrar_descensos keep the upper charts' visibility in step with
 * the checked option. grafico_visible reads that visibility, and printing, PNG, SVG and copying
 * all draw the chart it returns. File exports pass through exportar and exportar_a, which share
 * destino_ and move its folder after each successful export.
 */
#include "gui/ventana_resultados.h"

#include "core/casos/exportar.h"
#include "core/casos/salidas.h"
#include "core/vistas/bandas.h"
#include "core/vistas/graficos.h"

#include "gui/boton_opcion.h"
#include "gui/dialogos.h"
#include "gui/disposicion.h"
#include "gui/etiqueta_ruta.h"
#include "gui/grafico.h"
#include "gui/menu_png.h"
#include "gui/textos_gui.h"

#include <QAction>
#include <QBuffer>
#include <QChartView>
#include <QClipboard>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace fluxen {

namespace {

// Designed client area, in the same units as the rectangles below; ZonaDisenada is built at this
// size and lays the widgets out from it.
constexpr int kAnchoCliente = 11115;
constexpr int kAltoCliente = 8325;

// The result quantities and their vertical titles.
struct Cantidad {
    // actualizar looks a magnitude up here; a magnitude missing from this table leaves the results
    // chart's data and titles untouched.
    Magnitud magnitud;
    const char* titulo;
};
constexpr Cantidad kCantidades[]
    = {{Magnitud::Detraido, textos::kEjeDetraido}, {Magnitud::Acumulado, textos::kEjeAcumulado},
        {Magnitud::Relacion, textos::kEjeRelacion}, {Magnitud::Caudal, textos::kEjeCaudal}};

} // namespace

namespace {

// The designed layout.
namespace diseno {

// The last two numbers are width and height: the frame's comment says it spans the schedule
// chart's height, and both end in 2655.
constexpr Diseno kGraficoResultados {"MSChart1", nullptr, 120, 120, 10815, 5175};
constexpr Diseno kGraficoBombeos {"MSChart2", nullptr, 120, 5520, 5175, 2655};
// The frame spans the schedule chart's height, so that the fourth option fits under the others.
constexpr Diseno kMarcoGrafico {"Frame1", textos::kMarcoGrafico, 5520, 5520, 3495, 2655};
constexpr Diseno kOpcionDetraido {"Option1", textos::kOpcionDetraido, 120, 360, 2295, 255};
constexpr Diseno kOpcionAcumulado {"Option2", textos::kOpcionAcumulado, 120, 840, 2895, 255};
// Two lines of the controls' font need one pixel more than the designed 375 twips.
constexpr Diseno kOpcionRelacion {"Option3", textos::kOpcionRelacion, 120, 1320, 3255, 390};
constexpr Diseno kOpcionCaudal {"Option4", textos::kOpcionCaudal, 120, 1920, 2295, 255};
// With an uncertainty study only; the tornado chart takes the results chart's place.
constexpr Diseno kOpcionTornado {"Option5", textos::kOpcionTornado, 120, 2280, 2895, 255};
constexpr Diseno kGraficoTornado {"GraficoTornado", nullptr, 120, 120, 10815, 5175};
// With observation points; under the fourth option, or with a tornado too, the six options
// closer together so that they fit in the frame.
constexpr Diseno kOpcionDescensos {"Option6", textos::kOpcionDescensos, 120, 2280, 2895, 255};
constexpr Diseno kGraficoDescensos {"GraficoDescensos", nullptr, 120, 120, 10815, 5175};
// Used only when both the tornado and the drawdown options exist. Steps of 360 instead of 480 let
// six options fit: the last one ends at 2220 + 255 = 2475, inside the frame's height of 2655.
constexpr Diseno kCompactas[] = {
    {"Option1", textos::kOpcionDetraido, 120, 300, 2295, 255},
    {"Option2", textos::kOpcionAcumulado, 120, 660, 2895, 255},
    {"Option3", textos::kOpcionRelacion, 120, 1020, 3255, 390},
    {"Option4", textos::kOpcionCaudal, 120, 1500, 2295, 255},
    {"Option5", textos::kOpcionTornado, 120, 1860, 2895, 255},
    {"Option6", textos::kOpcionDescensos, 120, 2220, 2895, 255},
};
constexpr Diseno kBotonResultados {"Command3", textos::kBotonResultados, 9240, 6360, 1695, 375};
constexpr Diseno kBotonImprimir {"Command2", textos::kBotonImprimir, 9240, 7080, 1695, 375};
constexpr Diseno kBotonAceptar {"Command1", textos::kBotonAceptar, 9240, 7800, 1695, 375};

// In a window larger than designed the results chart takes two thirds of the extra height and
// the schedule chart the rest; both take the extra width, and the frame and the buttons keep to
// the right, the buttons at the bottom.
constexpr double kParteArriba = 2.0 / 3.0;
constexpr Anclaje kArriba {0, 0, 1, kParteArriba};
// Worked case: with 300 units of extra height the results chart grows by 200, while the schedule
// chart moves down 200 and grows by 100. The frame moves down by the same 200, so it stays level
// with the schedule chart.
constexpr Anclaje kAbajo {0, kParteArriba, 1, 1 - kParteArriba};
constexpr Anclaje kMarco {1, kParteArriba, 0, 0};
constexpr Anclaje kBotones {1, 1, 0, 0};

} // namespace diseno

} // namespace

// The bands and drawdown results are copied into optionals, so the caller's objects need not
// outlive the window. Exports start in the report's folder, with a name suggested from the report.
VentanaResultados::VentanaResultados(const Estudio& estudio, const ResultadoSimulacion& resultado,
    const QString& fichero_informe, Dialogos& dialogos, QWidget* padre,
    const ResultadoBandas* bandas, const ResultadoDescensos* descensos)
    : QDialog(padre)
    , estudio_(estudio)
    , resultado_(resultado)
    , bandas_(bandas ? std::optional<ResultadoBandas>(*bandas) : std::nullopt)
    , resultado_descensos_(descensos ? std::optional<ResultadoDescensos>(*descensos) : std::nullopt)
    , fichero_informe_(fichero_informe)
    , dialogos_(dialogos)
    , destino_ {carpeta_de(fichero_informe.toStdString()),
          raiz_sugerida("", fichero_informe.toStdString())} {
    setObjectName(QStringLiteral("Salida"));
    setWindowTitle(qtexto(textos::kTituloResultados));
    setFont(fuente_controles());
    // Every chart, the frame and the buttons are children of this zone and are placed by
    // colocar_anclado from their Diseno and Anclaje.
    zona_ = new ZonaDisenada(kAnchoCliente, kAltoCliente, this);
    zona_->setObjectName(QStringLiteral("ZonaResultados"));

    grafico_resultados_
        = zona_->colocar_anclado(new Grafico(zona_), diseno::kGraficoResultados, diseno::kArriba);
    grafico_bombeos_
        = zona_->colocar_anclado(new Grafico(zona_), diseno::kGraficoBombeos, diseno::kAbajo);

    marco_grafico_ = zona_->colocar_anclado(
        crear_marco(zona_, diseno::kMarcoGrafico), diseno::kMarcoGrafico, diseno::kMarco);
    auto opcion = [&](const Diseno& d) {
        return colocar(new BotonOpcion(qtexto(d.texto), marco_grafico_), d);
    };
    // The compact spacing is needed only when six options must fit in the frame.
    const bool compactas = bandas_ && resultado_descensos_;
    const auto* const c = diseno::kCompactas;
    opcion_detraido_ = opcion(compactas ? c[0] : diseno::kOpcionDetraido);
    opcion_acumulado_ = opcion(compactas ? c[1] : diseno::kOpcionAcumulado);
    opcion_relacion_ = opcion(compactas ? c[2] : diseno::kOpcionRelacion);
    opcion_caudal_ = opcion(compactas ? c[3] : diseno::kOpcionCaudal);
    // The first option is checked before the toggled handlers are connected, so it emits nothing
    // here; iniciar draws that quantity instead.
    opcion_detraido_->setChecked(true);
    if (bandas_) {
        opcion_tornado_ = opcion(compactas ? c[4] : diseno::kOpcionTornado);
        // The tornado uses the results chart's rectangle and anchor, so the two swap in place; it
        // stays hidden until its option is chosen.
        tornado_ = zona_->colocar_anclado(
            new GraficoTornado(zona_), diseno::kGraficoTornado, diseno::kArriba);
        tornado_->hide();
    }
    if (resultado_descensos_) {
        opcion_descensos_ = opcion(compactas ? c[5] : diseno::kOpcionDescensos);
        descensos_ = zona_->colocar_anclado(
            new GraficoDescensos(zona_), diseno::kGraficoDescensos, diseno::kArriba);
        descensos_->hide();
    }

    // No button is the default one: Enter presses only the button that has the keyboard.
    auto nuevo_boton = [&](const Diseno& d) {
        QPushButton* b = zona_->colocar_anclado(crear_boton(zona_, d), d, diseno::kBotones);
        b->setAutoDefault(false);
        return b;
    };
    boton_resultados_ = nuevo_boton(diseno::kBotonResultados);
    boton_imprimir_ = nuevo_boton(diseno::kBotonImprimir);
    boton_aceptar_ = nuevo_boton(diseno::kBotonAceptar);

    // The report's path label sits below the zone in the outer layout, not in the designed area.
    // The zone's stretch of 1 gives all extra height to the charts, and the label keeps its own
    // height.
    ruta_informe_ = new EtiquetaRuta(qtexto(textos::kEtiquetaRutaInforme), fichero_informe, this);
    ruta_informe_->setObjectName(QStringLiteral("RutaInforme"));
    ruta_informe_->setContentsMargins(pixeles(120), 0, pixeles(120), pixeles(60));
    auto* capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    capas->addWidget(zona_, 1);
    capas->addWidget(ruta_informe_);
    // This must run after the layout exists, because crear_menu installs the menu bar with
    // layout()->setMenuBar.
    crear_menu();

    // Tab runs through the buttons first and then the options; the tornado and drawdown options
    // are chained after the rate option only when they exist.
    QWidget* const orden[] = {boton_aceptar_, boton_imprimir_, boton_resultados_, opcion_detraido_,
        opcion_acumulado_, opcion_relacion_, opcion_caudal_};
    for (std::size_t i = 1; i < std::size(orden); ++i)
        QWidget::setTabOrder(orden[i - 1], orden[i]);
    if (opcion_tornado_)
        QWidget::setTabOrder(opcion_caudal_, opcion_tornado_);
    if (opcion_descensos_)
        QWidget::setTabOrder(opcion_tornado_ ? opcion_tornado_ : opcion_caudal_, opcion_descensos_);
    // With no default button, Enter reaches keyPressEvent, which clicks Aceptar while it has the
    // focus.
    boton_aceptar_->setFocus();

    iniciar();

    const std::pair<QRadioButton*, Magnitud> opciones[]
        = {{opcion_detraido_, Magnitud::Detraido}, {opcion_acumulado_, Magnitud::Acumulado},
            {opcion_relacion_, Magnitud::Relacion}, {opcion_caudal_, Magnitud::Caudal}};
    for (const auto& [boton, magnitud] : opciones)
        connect(boton, &QRadioButton::toggled, this, [this, magnitud = magnitud](bool marcada) {
            if (marcada)
                actualizar(magnitud);
        });
    if (opcion_tornado_)
        connect(opcion_tornado_, &QRadioButton::toggled, this, [this](bool marcada) {
            if (marcada)
                mostrar_tornado();
        });
    if (opcion_descensos_)
        connect(opcion_descensos_, &QRadioButton::toggled, this, [this](bool marcada) {
            if (marcada)
                mostrar_descensos();
        });
    connect(boton_aceptar_, &QPushButton::clicked, this, &QDialog::accept);
    connect(boton_imprimir_, &QPushButton::clicked, this, &VentanaResultados::imprimir);
    connect(boton_resultados_, &QPushButton::clicked, this, &VentanaResultados::ver_informe);
}

void VentanaResultados::iniciar() {
    // The schedule chart does not depend on the chosen option, so it is drawn once here.
    grafico_bombeos_->poner_titulo_horizontal(qtexto(textos::kEjeTiempo));
    grafico_bombeos_->poner_titulo_vertical(qtexto(textos::kEjeBombeo));
    grafico_bombeos_->poner_rejilla(rejilla_bombeos(estudio_.tiempo_estudio, estudio_.programa));
    if (tornado_) {
        // Around the deterministic run's final cumulative depletion.
        const double final = resultado_.pasos.empty() ? std::numeric_limits<double>::quiet_NaN()
                                                      : resultado_.pasos.back().acumulado;
        tornado_->poner_sensibilidad(bandas_->sensibilidad, final);
    }
    if (descensos_) {
        QStringList nombres;
        // Each name is built from the point's index and its data, in the order of the results'
        // points.
        for (std::size_t i = 0; i < resultado_descensos_->puntos.size(); ++i)
            nombres.append(
                QString::fromStdString(nombre_punto(i, resultado_descensos_->puntos[i])));
        descensos_->poner_descensos(rejillas_descensos(*resultado_descensos_), nombres);
    }
    actualizar(Magnitud::Detraido);
}

void VentanaResultados::actualizar(Magnitud magnitud) {
    // A linear search over the four entries of kCantidades.
    const auto* cantidad = std::find_if(std::begin(kCantidades), std::end(kCantidades),
        [magnitud](const Cantidad& c) { return c.magnitud == magnitud; });
    if (cantidad == std::end(kCantidades)) {
        grafico_resultados_->redibujar();
        return;
    }
    grafico_resultados_->poner_titulo_horizontal(qtexto(textos::kEjeTiempoDias));
    grafico_resultados_->poner_titulo_vertical(qtexto(cantidad->titulo));
    // Without bands no band is set, and the chart shows only the run's grid.
    if (bandas_)
        grafico_resultados_->poner_banda(banda_resultados(*bandas_, cantidad->magnitud));
    grafico_resultados_->poner_rejilla(
        rejilla_resultados(resultado_, estudio_.num_tiempos, cantidad->magnitud));
    // Coming back from the tornado or drawdown view, those charts are hidden and the results chart
    // is shown again.
    if (tornado_ || descensos_) {
        if (tornado_)
            tornado_->hide();
        if (descensos_)
            descensos_->hide();
        grafico_resultados_->show();
    }
}

void VentanaResultados::mostrar_tornado() {
    // The tornado chart exists only with bands; without them the call does nothing.
    if (!tornado_)
        return;
    grafico_resultados_->hide();
    if (descensos_)
        descensos_->hide();
    tornado_->show();
}

void VentanaResultados::mostrar_descensos() {
    // The drawdown chart exists only with observation points; without them the call does nothing.
    if (!descensos_)
        return;
    grafico_resultados_->hide();
    if (tornado_)
        tornado_->hide();
    descensos_->show();
}

void VentanaResultados::crear_menu() {
    auto* barra = new QMenuBar(this);
    barra->setObjectName(QStringLiteral("BarraMenu"));
    QMenu* archivo = barra->addMenu(qtexto(textos::kMenuArchivo));
    archivo->setObjectName(QStringLiteral("MenuArchivo"));
    // Adds an action, names it so it can be found by object name, and connects its trigger to the
    // given callable.
    auto accion = [&](QMenu* menu, const char* texto, const char* nombre, auto hacer) {
        QAction* a = menu->addAction(qtexto(texto));
        a->setObjectName(QString::fromLatin1(nombre));
        connect(a, &QAction::triggered, this, hacer);
        return a;
    };
    accion(archivo, textos::kMenuExportarCsv, "ExportarCsv", [this] { exportar_tabla(); });
    menu_png_ = archivo->addMenu(qtexto(textos::kMenuExportarPng));
    menu_png_->setObjectName(QStringLiteral("MenuPng"));
    // The size comes from a function, so it is taken from whichever chart grafico_visible returns
    // when that function is called.
    llenar_menu_png(
        menu_png_, [this] { return grafico_visible()->size(); },
        [this](TamanoPng tamano) { exportar_png(tamano); });
    accion(archivo, textos::kMenuExportarSvg, "ExportarSvg", [this] { exportar_svg(); });
    archivo->addSeparator();
    QAction* copiar = accion(
        archivo, textos::kMenuCopiarGrafico, "CopiarGrafico", [this] { copiar_grafico(); });
    copiar->setShortcut(QKeySequence::Copy);
    addAction(copiar); // Ctrl+C works with the menu closed
    layout()->setMenuBar(barra);
    f10_abre_los_menus(*this, *barra);
}

// Enter presses the button that has the keyboard (an option is chosen), and nothing else;
// Esc closes the window, as the dialog's own handling does.
void VentanaResultados::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The focused widget must be a button inside this window. Clicking a radio option checks
        // it, which emits toggled and switches the chart.
        if (auto* boton = qobject_cast<QAbstractButton*>(focusWidget());
            boton && isAncestorOf(boton))
            boton->click();
        // Enter is consumed even when no button has the focus, so QDialog's own Enter handling
        // never runs.
        event->accept();
        return;
    }
    // Every other key, Esc included, goes to QDialog.
    QDialog::keyPressEvent(event);
}

// Nothing is printed when the print dialog is cancelled. For the page the schedule chart
// spans the window under the results chart, without the buttons and the options; the window
// gets its own look back afterwards, also when printing failed.
void VentanaResultados::imprimir() {
    // The schedule chart's width is saved so it can be restored after it is widened for the page.
    const int ancho = grafico_bombeos_->width();
    QPrinter impresora(QPrinter::HighResolution);
    // A cancelled printer dialog returns before anything in the window changes.
    if (!dialogos_.elegir_impresora(impresora))
        return;

    QWidget* const ocultos[] = {boton_aceptar_, boton_imprimir_, boton_resultados_};
    for (QWidget* w : ocultos)
        w->hide();
    grafico_bombeos_->resize(grafico_resultados_->width(), grafico_bombeos_->height());
    marco_grafico_->hide();
    // Posted events are delivered so the widened chart has laid itself out before it is rendered.
    QCoreApplication::sendPostedEvents(); // the widened chart lays itself out again
    const bool impreso = imprimir_ventana(impresora);
    // The window is restored before the outcome is checked, so a failed print also gets its look
    // back.
    for (QWidget* w : ocultos)
        w->show();
    marco_grafico_->show();
    grafico_bombeos_->resize(ancho, grafico_bombeos_->height());

    if (!impreso)
        dialogos_.mostrar_mensaje(qtexto(textos::kErrorImprimir));
}

// Each chart draws its scene on the page, in the place it has in the window: lines, areas and
// texts go to the printer as such, not as a picture of the screen.
bool VentanaResultados::imprimir_ventana(QPrinter& impresora) {
    QPainter pintor;
    if (!pintor.begin(&impresora))
        return false;
    pintor.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // One uniform factor keeps the window's proportions. For example, a 9000×6000 page and a
    // 1000×800 zone give min(9, 7.5) = 7.5.
    const QRect pagina = impresora.pageLayout().paintRectPixels(impresora.resolution());
    const double escala = std::min(static_cast<double>(pagina.width()) / zona_->width(),
        static_cast<double>(pagina.height()) / zona_->height());
    pintor.scale(escala, escala);
    // Each chart's geometry is relative to the zone, so the scaled zone's top-left corner sits at
    // the page origin.
    for (QChartView* grafico : {grafico_visible(), static_cast<QChartView*>(grafico_bombeos_)})
        grafico->render(&pintor, QRectF(grafico->geometry()), grafico->viewport()->rect(),
            Qt::IgnoreAspectRatio);
    // The result of end() is the result of the whole print.
    return pintor.end();
}

void VentanaResultados::ver_informe() {
    // A failure shows the message followed by the report's full path.
    if (!dialogos_.abrir_documento(fichero_informe_))
        dialogos_.mostrar_mensaje(qtexto(textos::kErrorVerInforme) + fichero_informe_);
}

QChartView* VentanaResultados::grafico_visible() const {
    // The tornado is checked before the drawdown chart, and the results chart is the fallback.
    // Because each view hides the others, at most one of the first two is ever shown.
    if (tornado_ && !tornado_->isHidden())
        return tornado_;
    if (descensos_ && !descensos_->isHidden())
        return descensos_;
    return grafico_resultados_;
}

void VentanaResultados::exportar(
    const char* filtro, const char* extension, const std::function<QByteArray()>& contenido) {
    // The save dialog opens at the path built from destino_ for this extension.
    exportar_a(dialogos_.elegir_fichero_exportar(qtexto(filtro), QString::fromLatin1(extension),
                   QString::fromStdString(ruta_exportacion(destino_, extension))),
        extension, contenido);
}

void VentanaResultados::exportar_a(
    const QString& elegido, const char* extension, const std::function<QByteArray()>& contenido) {
    const Exportacion e = fluxen::exportar(
        elegido.toStdString(), extension,
        [&]() -> std::optional<std::string> {
            // Empty bytes mean the content could not be produced, and they are passed on as
            // "nothing to write".
            const QByteArray bytes = contenido();
            if (bytes.isEmpty())
                return std::nullopt;
            return bytes.toStdString();
        },
        [this](const std::string& ruta) {
            // Called with the path that already exists; the answer decides whether it is replaced.
            return dialogos_.preguntar(
                qtexto(textos::kPreguntaReemplazar).arg(QString::fromStdString(ruta)));
        });
    // Any state other than Error or Hecho shows nothing and leaves the destination unchanged.
    if (e.estado == Exportado::Error)
        dialogos_.mostrar_mensaje(qtexto(textos::kErrorExportar) + QString::fromStdString(e.ruta));
    if (e.estado == Exportado::Hecho) {
        // After a successful export, later dialogs open in the folder just used.
        destino_.carpeta = carpeta_de(e.ruta);
        ultima_exportacion_ = QString::fromStdString(e.ruta);
    }
}

// A filter per dialect, the window's default first; the comma dialect without bands gives the
// same bytes as the command line's CSV file of the run.
void VentanaResultados::exportar_tabla() {
    QStringList filtros;
    // The filters are built in the order of kDialectosTabla, so the chosen filter's index selects
    // the dialect.
    for (const DialectoCsv dialecto : kDialectosTabla)
        filtros << qtexto(dialecto == DialectoCsv::PuntoYComa ? textos::kFiltroCsvPuntoYComa
                                                              : textos::kFiltroCsvComa);
    const EleccionExportar eleccion = dialogos_.elegir_fichero_exportar_como(
        filtros, QStringLiteral("csv"), QString::fromStdString(ruta_exportacion(destino_, "csv")));
    // The index is clamped, so an index of −1 or one past the end still picks the first or last
    // dialect.
    const DialectoCsv dialecto = kDialectosTabla.at(static_cast<std::size_t>(
        std::clamp(eleccion.filtro, 0, static_cast<int>(kDialectosTabla.size()) - 1)));
    exportar_a(eleccion.ruta, "csv", [this, dialecto] {
        return QByteArray::fromStdString(
            texto_tabla(resultado_, bandas_ ? &*bandas_ : nullptr, dialecto));
    });
}

// At the screen's size, the chart as it is on screen; larger, the chart draws its scene again
// at that size, sharp, and the picture records the resolution that prints it as large as on
// screen (or across an A4 page).
void VentanaResultados::exportar_png(TamanoPng tamano) {
    exportar(textos::kFiltroPng, "png", [this, tamano] {
        QChartView* grafico = grafico_visible();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // Any failure returns empty bytes, which exportar_a treats as nothing to write.
        if (!buffer.open(QIODevice::WriteOnly))
            return QByteArray();
        if (tamano == TamanoPng::Pantalla)
            return grafico->grab().save(&buffer, "PNG") ? bytes : QByteArray();
        const PixelesImagen p = pixeles_png(tamano, grafico->width(), grafico->height());
        QImage imagen(p.ancho, p.alto, QImage::Format_ARGB32_Premultiplied);
        // A null image means the requested size could not be allocated.
        if (imagen.isNull())
            return QByteArray();
        // The image starts uninitialised, so it is filled with the viewport's background before
        // the chart is drawn on it.
        imagen.fill(grafico->viewport()->palette().color(grafico->viewport()->backgroundRole()));
        imagen.setDotsPerMeterX(puntos_por_metro(p));
        imagen.setDotsPerMeterY(puntos_por_metro(p));
        QPainter pintor(&imagen);
        pintor.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        // The chart's viewport is stretched onto the whole image, so the scene is drawn again at
        // the larger size.
        grafico->render(
            &pintor, QRectF(imagen.rect()), grafico->viewport()->rect(), Qt::IgnoreAspectRatio);
        pintor.end();
        return imagen.save(&buffer, "PNG") ? bytes : QByteArray();
    });
}

// Drawn as it is on screen, in vectors where the chart draws them.
void VentanaResultados::exportar_svg() {
    exportar(textos::kFiltroSvg, "svg", [this] {
        QWidget* grafico = grafico_visible();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly))
            return QByteArray();
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        // The SVG's size and view box match the widget in pixels, so coordinates map one to one.
        svg.setSize(grafico->size());
        svg.setViewBox(QRect(QPoint(), grafico->size()));
        svg.setTitle(windowTitle());
        QPainter pintor;
        if (!pintor.begin(&svg))
            return QByteArray();
        // An empty region renders the whole widget, and DrawChildren includes its child widgets.
        grafico->render(&pintor, QPoint(), QRegion(), QWidget::DrawChildren);
        if (!pintor.end())
            return QByteArray();
        return bytes;
    });
}

void VentanaResultados::copiar_grafico() {
    // The clipboard receives a raster copy at screen size, not the vector scene.
    QGuiApplication::clipboard()->setImage(grafico_visible()->grab().toImage());
}

} // namespace fluxen
