/*
 * Builds the main study window from fixed layouts and routes every user command through ejecutar:
 * the eight boxes' texts are copied into ControladorPrincipal, the command runs, and any texts the
 * controller changed are written back. As the controller's Puerto, the window answers its requests
 * by refreshing the boxes and then opening a Dialogos prompt or one of its own modal dialogs.
 * Event filters re-place the anchored controls when the client area grows and run the study-time
 * check when focus leaves that box. Recent projects persist through QSettings, and closing asks
 * each open map window and then the controller.
 */
#include "gui/ventana_principal.h"

#include "gui/delegado_foco.h"
#include "gui/dialogo_incertidumbre.h"
#include "gui/dialogo_modelo.h"
#include "gui/dialogo_puntos.h"
#include "gui/dialogos.h"
#include "gui/disposicion.h"
#include "gui/grafico.h"
#include "gui/progreso.h"
#include "gui/textos_gui.h"
#include "gui/ventana_ayuda.h"
#include "gui/ventana_mapa.h"
#include "gui/ventana_resultados.h"

#include <QApplication>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <utility>

namespace fluxen {

namespace {

// Client area below the menu bar, in twips.
constexpr int kAnchoCliente = 12075;
// Together with the width above, the constructor turns this into the client area's minimum size
// through pixeles(), and recolocar measures the extra room from that minimum.
constexpr int kAltoCliente = 7110;

// Labels: bold, dark red, narrow.
const QColor kColorEtiquetas(128, 0, 0);

// Where the recent projects are kept between sessions.
QSettings ajustes() {
    // Each call builds a fresh QSettings on the same organization and application names, so the
    // constructor's read and mostrar_recientes' write reach the same store.
    return QSettings(QStringLiteral("Fluxen"), QStringLiteral("Fluxen"));
}
// mostrar_recientes rewrites the whole list under this key on each call.
const QString kClaveRecientes = QStringLiteral("proyectos_recientes");

} // namespace

namespace {

// The designed layout: each control in its frame, the frames in the client area.
namespace diseno {

// The periods frame grows by all the extra width and height in recolocar (kCrece), so whatever
// inside it is anchored to its bottom or right edge can move with it.
constexpr Diseno kMarcoPeriodos {"Frame3", textos::kMarcoPeriodos, 120, 120, 6732, 6852};
// The chart ends at 480 + 2892 = 3372, above the list's top at 3720.
constexpr Diseno kGraficoBombeos {"MSChart1", nullptr, 120, 480, 6372, 2892};
// In recolocar the list's top moves down by two thirds of the extra height and it grows by the
// remaining third, so it always ends where the chart's share ends.
constexpr Diseno kListaPeriodos {"List1", nullptr, 120, 3720, 4455, 1425};
// The list's right edge is 120 + 4455 = 4575, so the button starts just beyond it at 4680; with
// kJuntoALista it moves by all the extra width and two thirds of the extra height.
constexpr Diseno kBotonBorrar {"Command4", textos::kBotonEliminar, 4680, 3720, 1812, 375};
// Below "Eliminar Bombeo", beside the list.
constexpr Diseno kBotonImportar {
    "BotonImportar", textos::kBotonImportarBombeos, 4680, 4200, 1812, 375};

// Positions are relative to the parent frame: this frame sits inside the periods frame and ends at
// 5280 + 1455 = 6735, within that frame's height of 6852; recolocar moves it down by all the extra
// height but never widens it.
constexpr Diseno kMarcoBombeo {"Frame4", textos::kMarcoBombeo, 120, 5280, 6132, 1455};
// The Bombeo frame's own controls are not in recolocar's list, so they keep their designed places
// inside it.
constexpr Diseno kEtiquetaCaudal {"Label5", textos::kEtiquetaCaudal, 360, 480, 2415, 375};
constexpr Diseno kCaudal {"Text6", nullptr, 3240, 480, 735, 285};
constexpr Diseno kEtiquetaInstante {"Label6", textos::kEtiquetaInstante, 360, 960, 2655, 375};
constexpr Diseno kInstante {"Text7", nullptr, 3240, 960, 735, 285};
constexpr Diseno kBotonAnadir {"Command2", textos::kBotonAnadir, 4200, 600, 1692, 375};

// The periods frame ends at 120 + 6732 = 6852, so the right-hand column starts at 6960; kDerecha
// slides it right by all the extra width without growing.
constexpr Diseno kMarcoSimulacion {"Frame2", textos::kMarcoSimulacion, 6960, 240, 5052, 3135};
constexpr Diseno kEtiquetaDistancia {"Label3", textos::kEtiquetaDistancia, 480, 480, 3375, 255};
constexpr Diseno kDistancia {"Text3", nullptr, 3840, 480, 855, 285};
constexpr Diseno kEtiquetaTiempo {"Label4", textos::kEtiquetaTiempo, 480, 960, 3375, 255};
constexpr Diseno kTiempoEstudio {"Text4", nullptr, 3840, 960, 855, 285};
constexpr Diseno kEtiquetaNumTiempos {"Label8", textos::kEtiquetaNumTiempos, 480, 1440, 3375, 255};
constexpr Diseno kNumTiempos {"Text8", nullptr, 3840, 1440, 855, 285};
constexpr Diseno kEtiquetaFichero {"Label7", textos::kEtiquetaFichero, 480, 2160, 2895, 255};
// Unlike the other boxes, which sit on their label's row, the report file box sits on a row of its
// own below its label and is wider to show long paths.
constexpr Diseno kFicheroInforme {"Text5", nullptr, 240, 2520, 3732, 285};
constexpr Diseno kBotonElegirFichero {
    "Command1", textos::kBotonElegirFichero, 4080, 2520, 855, 255};

// It begins at 3480, just under the simulation frame's bottom at 240 + 3135 = 3375.
constexpr Diseno kMarcoAcuifero {"Frame1", textos::kMarcoAcuifero, 6960, 3480, 5052, 1695};
constexpr Diseno kEtiquetaTransmisividad {
    "Label1", textos::kEtiquetaTransmisividad, 600, 600, 2895, 255};
constexpr Diseno kTransmisividad {"Text1", nullptr, 3960, 600, 855, 285};
constexpr Diseno kEtiquetaCoeficiente {
    "Label2", textos::kEtiquetaCoeficiente, 600, 1080, 3375, 255};
constexpr Diseno kCoeficiente {"Text2", nullptr, 3960, 1080, 855, 285};

// The active model, between the aquifer's frame and "Calcular"; its line wraps onto a second
// one when it is long. Under it, whether the uncertainty study is on.
constexpr Diseno kMarcoModelo {"MarcoModelo", textos::kMarcoModelo, 6960, 5280, 5052, 1215};
// Its height of 480 leaves room for the wrapped second line; the uncertainty label starts at 855,
// just below 360 + 480.
constexpr Diseno kEtiquetaModelo {"EtiquetaModelo", nullptr, 240, 360, 4692, 480};
constexpr Diseno kEtiquetaIncertidumbre {"EtiquetaIncertidumbre", nullptr, 240, 855, 4692, 240};

// It ends at 9720 + 2175 = 11895 across and 6600 + 375 = 6975 down, inside the 12075 by 7110
// client area; kEsquina moves it by both extras.
constexpr Diseno kBotonCalcular {"Command3", textos::kBotonCalcular, 9720, 6600, 2175, 375};

} // namespace diseno

} // namespace

// controlador_ receives the window as its Puerto while every widget pointer is still null; the
// pointers are set only by crear_controles below.
VentanaPrincipal::VentanaPrincipal(Dialogos& dialogos, QWidget* padre)
    : QDialog(padre)
    , dialogos_(dialogos)
    , controlador_(*this) {
    setObjectName(QStringLiteral("Fluxen"));
    // mostrar_titulo later replaces this title with the one the controller builds.
    setWindowTitle(qtexto(textos::kTituloAplicacion));
    setFont(fuente_controles());

    // The menu bar goes to the layout through setMenuBar, so it sits above the client area and the
    // designed coordinates start below it.
    auto* barra = new QMenuBar(this);
    cliente_ = new QWidget(this);
    // The designed size is the smallest; the window opens at it and can be enlarged.
    cliente_->setMinimumSize(pixeles(kAnchoCliente), pixeles(kAltoCliente));
    auto* disposicion = new QVBoxLayout(this);
    // No margins or spacing, so the client area's origin is exactly the origin of the designed
    // coordinates.
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->setSpacing(0);
    disposicion->setMenuBar(barra);
    disposicion->addWidget(cliente_);

    // Menus and controls must exist before the tab order, the event filters and the connections
    // below, since those all use the member pointers.
    crear_menus(barra);
    crear_controles(cliente_);
    poner_orden_tabulacion();
    intro_pulsa_el_boton_enfocado(*this);
    // Watched for FocusOut, which runs the study-time check in eventFilter.
    tiempo_estudio_->installEventFilter(this);
    // Watched for Resize, which calls recolocar with the room beyond the minimum size.
    cliente_->installEventFilter(this);
    setAcceptDrops(true);

    // A key that was never saved yields an empty QVariant, whose toStringList is empty, so a first
    // start passes no recent projects.
    std::vector<std::string> recientes;
    for (const QString& ruta : ajustes().value(kClaveRecientes).toStringList())
        recientes.push_back(ruta.toStdString());
    controlador_.poner_recientes(std::move(recientes));
    // Typing shows at once in the title whether the project has unsaved changes.
    for (const auto& [caja, texto] : cajas_y_textos())
        connect(caja, &QLineEdit::textEdited, this,
            [this] { ejecutar([this] { controlador_.comprobar_cambios(); }); });

    // Each button goes through ejecutar, so the controller sees the boxes as currently typed and
    // its changes come back to them.
    connect(boton_elegir_fichero_, &QPushButton::clicked, this,
        [this] { ejecutar([this] { controlador_.elegir_fichero_informe(); }); });
    connect(boton_anadir_, &QPushButton::clicked, this,
        [this] { ejecutar([this] { controlador_.anadir_periodo(); }); });
    connect(boton_calcular_, &QPushButton::clicked, this,
        [this] { ejecutar([this] { controlador_.calcular(); }); });
    // The selected row is read before ejecutar and captured by value; it is −1 when nothing is
    // selected, and borrar_periodo receives that as it is.
    connect(boton_borrar_, &QPushButton::clicked, this, [this] {
        const int seleccion = periodo_elegido();
        ejecutar([this, seleccion] { controlador_.borrar_periodo(seleccion); });
    });
    connect(boton_importar_, &QPushButton::clicked, this,
        [this] { ejecutar([this] { controlador_.importar_bombeos(); }); });
}

VentanaPrincipal::~VentanaPrincipal() = default;

void VentanaPrincipal::crear_menus(QMenuBar* barra) {
    barra->setObjectName(QStringLiteral("menuBar"));
    // Adds a titled menu to the bar and names the object.
    auto menu = [&](const char* nombre, const char* titulo) {
        QMenu* m = barra->addMenu(qtexto(titulo));
        m->setObjectName(QString::fromLatin1(nombre));
        return m;
    };
    // An empty QKeySequence gives no shortcut; addAction on the window keeps a shortcut active
    // while the menus are closed.
    auto opcion
        = [&](QMenu* m, const char* nombre, const char* titulo, QKeySequence atajo, auto orden) {
              QAction* a = m->addAction(qtexto(titulo));
              a->setObjectName(QString::fromLatin1(nombre));
              a->setShortcut(atajo);
              addAction(a); // the shortcut works anywhere in the window
              connect(a, &QAction::triggered, this, orden);
          };

    QMenu* archivo = menu("menu_ar", textos::kMenuArchivo);
    opcion(archivo, "menu_importar", textos::kMenuImportarBombeos, QKeySequence(),
        [this] { ejecutar([this] { controlador_.importar_bombeos(); }); });
    opcion(archivo, "menu_abrir_cuenca", textos::kMenuAbrirCuenca, QKeySequence(),
        [this] { ejecutar([this] { controlador_.abrir_cuenca(); }); });
    // Left empty here; mostrar_recientes fills it and enables or disables it.
    menu_recientes_ = archivo->addMenu(qtexto(textos::kMenuRecientes));
    menu_recientes_->setObjectName(QStringLiteral("menu_recientes"));
    archivo->addSeparator();
    // Quitting goes through done, so the map windows and the unsaved-changes question are handled
    // as for the close box.
    opcion(archivo, "menu_salir", textos::kMenuSalir, QKeySequence(Qt::CTRL | Qt::Key_Q),
        [this] { salir_del_programa(); });
    QMenu* simulacion = menu("menu_s", textos::kMenuSimulacion);
    opcion(simulacion, "menu_cargar", textos::kMenuCargar, QKeySequence(Qt::CTRL | Qt::Key_O),
        [this] { ejecutar([this] { controlador_.cargar_proyecto(); }); });
    opcion(simulacion, "menu_guardar", textos::kMenuGuardar, QKeySequence(Qt::CTRL | Qt::Key_S),
        [this] { ejecutar([this] { controlador_.guardar_proyecto(); }); });
    opcion(simulacion, "menu_modelo", textos::kMenuModelo, QKeySequence(),
        [this] { ejecutar([this] { controlador_.elegir_modelo(); }); });
    opcion(simulacion, "menu_incertidumbre", textos::kMenuIncertidumbre, QKeySequence(),
        [this] { ejecutar([this] { controlador_.elegir_incertidumbre(); }); });
    opcion(simulacion, "menu_puntos", textos::kMenuPuntos, QKeySequence(),
        [this] { ejecutar([this] { controlador_.elegir_puntos(); }); });
    QMenu* ayuda = menu("menu_a", textos::kMenuAyuda);
    // Help does not touch the controller, so it skips ejecutar.
    opcion(ayuda, "menu_ayuda", textos::kMenuAyudaPrograma, QKeySequence(Qt::Key_F1),
        [this] { abrir_ayuda(); });
    f10_abre_los_menus(*this, *barra);
}

void VentanaPrincipal::crear_controles(QWidget* cliente) {
    // Used for every label made by the lambda below; the model and uncertainty labels get the
    // plain narrow font instead.
    const QFont fuente_etiquetas = fuente_estrecha(kPixelesControles, true);
    // The labels made here are not kept, since nothing changes them after creation.
    auto etiqueta = [&](QWidget* padre, const Diseno& diseno) {
        QLabel* l = crear_etiqueta(padre, diseno);
        l->setFont(fuente_etiquetas);
        poner_color_texto(*l, kColorEtiquetas);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    };
    auto boton = [](QWidget* padre, const Diseno& diseno) { return crear_boton(padre, diseno); };

    QGroupBox* periodos = marco_periodos_ = crear_marco(cliente, diseno::kMarcoPeriodos);
    grafico_bombeos_ = colocar(new Grafico(periodos), diseno::kGraficoBombeos);
    lista_periodos_ = colocar(new QListWidget(periodos), diseno::kListaPeriodos);
    lista_periodos_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Narrow, so that a whole line fits the designed width.
    lista_periodos_->setFont(fuente_estrecha());
    lista_periodos_->setItemDelegate(new DelegadoFoco(lista_periodos_));
    boton_borrar_ = boton(periodos, diseno::kBotonBorrar);
    boton_importar_ = boton(periodos, diseno::kBotonImportar);
    // The Bombeo frame is a child of the periods frame, so its designed place is relative to that
    // frame, not to the client area.
    QGroupBox* bombeo = marco_bombeo_ = crear_marco(periodos, diseno::kMarcoBombeo);
    etiqueta(bombeo, diseno::kEtiquetaCaudal);
    caudal_ = crear_caja(bombeo, diseno::kCaudal);
    etiqueta(bombeo, diseno::kEtiquetaInstante);
    instante_ = crear_caja(bombeo, diseno::kInstante);
    boton_anadir_ = boton(bombeo, diseno::kBotonAnadir);

    QGroupBox* simulacion = marco_simulacion_ = crear_marco(cliente, diseno::kMarcoSimulacion);
    etiqueta(simulacion, diseno::kEtiquetaDistancia);
    distancia_ = crear_caja(simulacion, diseno::kDistancia);
    etiqueta(simulacion, diseno::kEtiquetaTiempo);
    tiempo_estudio_ = crear_caja(simulacion, diseno::kTiempoEstudio);
    etiqueta(simulacion, diseno::kEtiquetaNumTiempos);
    num_tiempos_ = crear_caja(simulacion, diseno::kNumTiempos);
    etiqueta(simulacion, diseno::kEtiquetaFichero);
    fichero_informe_ = crear_caja(simulacion, diseno::kFicheroInforme);
    boton_elegir_fichero_ = boton(simulacion, diseno::kBotonElegirFichero);

    QGroupBox* acuifero = marco_acuifero_ = crear_marco(cliente, diseno::kMarcoAcuifero);
    etiqueta(acuifero, diseno::kEtiquetaTransmisividad);
    transmisividad_ = crear_caja(acuifero, diseno::kTransmisividad);
    etiqueta(acuifero, diseno::kEtiquetaCoeficiente);
    coeficiente_ = crear_caja(acuifero, diseno::kCoeficiente);

    // These two labels are kept because mostrar_modelo and mostrar_incertidumbre rewrite their
    // text.
    QGroupBox* modelo = marco_modelo_ = crear_marco(cliente, diseno::kMarcoModelo);
    etiqueta_modelo_ = crear_etiqueta(modelo, diseno::kEtiquetaModelo);
    etiqueta_modelo_->setFont(fuente_estrecha());
    etiqueta_modelo_->setWordWrap(true);
    etiqueta_modelo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    etiqueta_incertidumbre_ = crear_etiqueta(modelo, diseno::kEtiquetaIncertidumbre);
    etiqueta_incertidumbre_->setFont(fuente_estrecha());
    etiqueta_incertidumbre_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Placed directly on the client area, so its coordinates are client coordinates.
    boton_calcular_ = boton(cliente, diseno::kBotonCalcular);
}

// The order of the designed tab indexes; frames, labels and the chart take no focus.
void VentanaPrincipal::poner_orden_tabulacion() {
    // Focus starts on transmisividad_, which iniciar focuses.
    QWidget* const orden[] = {transmisividad_, coeficiente_, distancia_, tiempo_estudio_,
        lista_periodos_, fichero_informe_, boton_elegir_fichero_, caudal_, instante_, boton_anadir_,
        boton_calcular_, num_tiempos_, boton_borrar_, boton_importar_};
    // Each pass chains one pair, so the 14 widgets need 13 calls, from (transmisividad_,
    // coeficiente_) to (boton_borrar_, boton_importar_).
    for (std::size_t i = 1; i < std::size(orden); ++i)
        QWidget::setTabOrder(orden[i - 1], orden[i]);
}

// The schedule's frame takes all the extra room: its chart two thirds of the extra height and
// the period list, under it, the rest, both the extra width; the buttons beside the list move
// with its top and right edge, and the "Bombeo" frame keeps to the bottom. The frames on the
// right move right, and "Calcular" keeps to the bottom right corner.
void VentanaPrincipal::recolocar(QSize extra) {
    // Each Anclaje gives fractions of the extra room in the order x shift, y shift, width growth,
    // height growth. With 300 extra pixels of width and 600 of height, the chart grows 300 wide
    // and 400 high, the list moves down 400 and grows 300 wide and 200 high, and the buttons
    // beside it move 300 right and 400 down.
    constexpr double kParteGrafico = 2.0 / 3.0;
    constexpr Anclaje kCrece {0, 0, 1, 1};
    constexpr Anclaje kGrafico {0, 0, 1, kParteGrafico};
    constexpr Anclaje kLista {0, kParteGrafico, 1, 1 - kParteGrafico};
    constexpr Anclaje kJuntoALista {1, kParteGrafico, 0, 0};
    constexpr Anclaje kBaja {0, 1, 0, 0};
    constexpr Anclaje kDerecha {1, 0, 0, 0};
    constexpr Anclaje kEsquina {1, 1, 0, 0};
    const struct {
        QWidget* widget;
        // A reference to a diseno constant, which lives for the whole program.
        const Diseno& diseno;
        Anclaje anclaje;
    } anclados[] = {
        {marco_periodos_, diseno::kMarcoPeriodos, kCrece},
        {grafico_bombeos_, diseno::kGraficoBombeos, kGrafico},
        {lista_periodos_, diseno::kListaPeriodos, kLista},
        {boton_borrar_, diseno::kBotonBorrar, kJuntoALista},
        {boton_importar_, diseno::kBotonImportar, kJuntoALista},
        {marco_bombeo_, diseno::kMarcoBombeo, kBaja},
        {marco_simulacion_, diseno::kMarcoSimulacion, kDerecha},
        {marco_acuifero_, diseno::kMarcoAcuifero, kDerecha},
        {marco_modelo_, diseno::kMarcoModelo, kDerecha},
        {boton_calcular_, diseno::kBotonCalcular, kEsquina},
    };
    // expandedTo takes the larger of each component, so an extra of (−5, 40) becomes (0, 40) and
    // no control shrinks below its design.
    const QSize sobra = extra.expandedTo(QSize(0, 0));
    for (const auto& a : anclados)
        a.widget->setGeometry(rectangulo_anclado(a.diseno, a.anclaje, sobra));
}

// The basins' map windows opened from this one close with it, each asking about its own unsaved
// changes first; one kept open keeps this one open too.
void VentanaPrincipal::done(int resultado) {
    // close() returns false when a map window declines to close, and then the main window stays
    // open and the controller is not asked; hidden maps are skipped.
    for (VentanaMapa* mapa : findChildren<VentanaMapa*>(Qt::FindDirectChildrenOnly))
        if (mapa->isVisible() && !mapa->close())
            return;
    bool cerrar = false;
    // Run through ejecutar so the question sees the latest typed texts.
    ejecutar([&] { cerrar = controlador_.confirmar_cierre(); });
    if (cerrar)
        QDialog::done(resultado);
}

// Null data, no URLs, or more than one URL give an empty string, and so does a single URL that is
// not a local file.
QString VentanaPrincipal::fichero_arrastrado(const QMimeData* datos) {
    if (!datos || !datos->hasUrls() || datos->urls().size() != 1)
        return {};
    const QUrl url = datos->urls().first();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

void VentanaPrincipal::dragEnterEvent(QDragEnterEvent* event) {
    // Without acceptProposedAction the drag is refused, so dropEvent only sees drops with one
    // local file.
    if (!fichero_arrastrado(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// The project opens (or the schedule is imported) once the drop has ended, so that no question
// waits inside the drag.
void VentanaPrincipal::dropEvent(QDropEvent* event) {
    const QString ruta = fichero_arrastrado(event->mimeData());
    if (ruta.isEmpty())
        return;
    event->acceptProposedAction();
    // A zero-delay timer runs the open after the drop returns to the event loop; ruta is captured
    // by value, so the copy outlives this event.
    QTimer::singleShot(0, this,
        [this, ruta] { ejecutar([&] { controlador_.abrir_arrastrado(ruta.toStdString()); }); });
}

// Used by the recent-projects actions, each passing its own path.
void VentanaPrincipal::abrir_proyecto(const QString& ruta) {
    ejecutar([&] { controlador_.abrir_proyecto(ruta.toStdString()); });
}

void VentanaPrincipal::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimising, and do
    // not re-run the start-up steps.
    if (!event->spontaneous())
        iniciar();
}

void VentanaPrincipal::keyPressEvent(QKeyEvent* event) {
    // Esc does not close this window; only its close box and the menu do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The study-time check runs when the user moves the focus from the study-time box to another
// control of this window, by mouse or keyboard, before that control handles its click. Menus,
// popups and other windows take the focus for a while only, and text put in by the program is
// not checked.
bool VentanaPrincipal::eventFilter(QObject* watched, QEvent* event) {
    // Focus lost while the window is hidden, as during closing, runs no check.
    if (watched == tiempo_estudio_ && event->type() == QEvent::FocusOut && isVisible()) {
        // The cast matches the FocusOut type checked just above.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
        const bool pasajero = motivo == Qt::PopupFocusReason
            || motivo == Qt::ActiveWindowFocusReason || motivo == Qt::MenuBarFocusReason;
        // By the time FocusOut is delivered, focusWidget already names the control receiving
        // focus.
        QWidget* destino = QApplication::focusWidget();
        // isAncestorOf limits the check to this window's controls, so focus moving to a map window
        // or a dialog leaves the box unchecked.
        if (!pasajero && destino && destino != tiempo_estudio_ && isAncestorOf(destino))
            ejecutar([this] { controlador_.comprobar_tiempo_estudio(); });
    }
    // Example: a client of 900 by 560 with a minimum of 805 by 474 gives an extra of 95 by 86.
    if (watched == cliente_ && event->type() == QEvent::Resize)
        recolocar(cliente_->size() - cliente_->minimumSize());
    // The event is never consumed here, so focus changes and resizing proceed as normal.
    return QDialog::eventFilter(watched, event);
}

void VentanaPrincipal::iniciar() {
    centrar_en_pantalla(*this);
    grafico_bombeos_->poner_titulo_horizontal(qtexto(textos::kEjeTiempo));
    grafico_bombeos_->poner_titulo_vertical(qtexto(textos::kEjeBombeo));
    // The controller sets its defaults first, and mostrar_cajas then copies them into the boxes.
    controlador_.iniciar();
    mostrar_cajas();
    transmisividad_->setFocus();
    if (!proyecto_al_iniciar_.isEmpty()) {
        // std::exchange empties the member, so showing the window again does not open the file a
        // second time.
        const QString ruta = std::exchange(proyecto_al_iniciar_, QString());
        // Deferred so the window is already on screen when the open asks questions;
        // abrir_arrastrado handles either a project or a schedule CSV.
        QTimer::singleShot(0, this,
            [this, ruta] { ejecutar([&] { controlador_.abrir_arrastrado(ruta.toStdString()); }); });
    }
}

int VentanaPrincipal::periodo_elegido() const {
    const QList<QListWidgetItem*> elegidas = lista_periodos_->selectedItems();
    // The list allows one selection only, so the first selected item is the only one.
    return elegidas.isEmpty() ? -1 : lista_periodos_->row(elegidas.first());
}

// Each box with the controller's text that it shows.
std::array<std::pair<QLineEdit*, std::string*>, 8> VentanaPrincipal::cajas_y_textos() {
    // The pointers point into the controller's CajasVentana and stay valid as long as controlador_
    // does; leer_cajas and mostrar_cajas both walk this same pairing.
    CajasVentana& t = controlador_.cajas();
    return {{{transmisividad_, &t.transmisividad}, {coeficiente_, &t.coeficiente},
        {distancia_, &t.distancia}, {tiempo_estudio_, &t.tiempo_estudio},
        {fichero_informe_, &t.fichero_informe}, {caudal_, &t.caudal}, {instante_, &t.instante},
        {num_tiempos_, &t.num_tiempos}}};
}

void VentanaPrincipal::leer_cajas() {
    // All eight texts are overwritten, whether or not the user changed them.
    for (const auto& [caja, texto] : cajas_y_textos())
        *texto = caja->text().toStdString();
}

void VentanaPrincipal::mostrar_cajas() {
    for (const auto& [caja, texto] : cajas_y_textos()) {
        const QString nuevo = QString::fromStdString(*texto);
        // Only boxes whose text differs are rewritten, so the cursor and selection in the others
        // stay; the blocker silences the box's signals during the program's write.
        if (caja->text() != nuevo) {
            const QSignalBlocker bloqueo(caja);
            caja->setText(nuevo);
        }
    }
}

void VentanaPrincipal::salir_del_programa() {
    // kSalirDelPrograma tells the caller of exec() that the whole program ends.
    done(kSalirDelPrograma);
}

void VentanaPrincipal::abrir_ayuda() {
    // The QPointer becomes null once the help window deletes itself on closing, so the next
    // request builds a new one; otherwise the existing window is shown and raised.
    if (!ayuda_) {
        ayuda_ = new VentanaAyuda(this);
        ayuda_->setAttribute(Qt::WA_DeleteOnClose);
    }
    ayuda_->show();
    ayuda_->raise();
    ayuda_->activateWindow();
}

// The boxes show what the controller has changed so far before anything modal opens over them.
void VentanaPrincipal::mostrar_mensaje(const std::string& texto) {
    mostrar_cajas();
    dialogos_.mostrar_mensaje(QString::fromStdString(texto));
}

bool VentanaPrincipal::preguntar(const std::string& texto) {
    mostrar_cajas();
    return dialogos_.preguntar(QString::fromStdString(texto));
}

std::string VentanaPrincipal::elegir_fichero_guardar(const std::string& inicial) {
    mostrar_cajas();
    return dialogos_.elegir_fichero_guardar(QString::fromStdString(inicial)).toStdString();
}

std::string VentanaPrincipal::elegir_fichero_bombeos(const std::string& inicial) {
    mostrar_cajas();
    return dialogos_.elegir_fichero_bombeos(QString::fromStdString(inicial)).toStdString();
}

RespuestaCambios VentanaPrincipal::preguntar_guardar_cambios(const std::string& texto) {
    mostrar_cajas();
    return dialogos_.preguntar_guardar_cambios(QString::fromStdString(texto));
}

RespuestaImportar VentanaPrincipal::preguntar_importar(const std::string& texto) {
    mostrar_cajas();
    return dialogos_.preguntar_importar(QString::fromStdString(texto));
}

std::string VentanaPrincipal::elegir_proyecto_guardar(const std::string& inicial) {
    mostrar_cajas();
    return dialogos_.elegir_proyecto_guardar(QString::fromStdString(inicial)).toStdString();
}

std::string VentanaPrincipal::elegir_proyecto_abrir(const std::string& inicial) {
    mostrar_cajas();
    return dialogos_.elegir_proyecto_abrir(QString::fromStdString(inicial)).toStdString();
}

void VentanaPrincipal::mostrar_titulo(const std::string& titulo) {
    setWindowTitle(QString::fromStdString(titulo));
}

// The menu lists the projects by their full path, each with its number as its key, and the
// list is kept for the next start.
void VentanaPrincipal::mostrar_recientes(const std::vector<std::string>& rutas) {
    // The submenu is rebuilt from scratch on each call, in the controller's order.
    menu_recientes_->clear();
    QStringList guardar;
    int n = 0;
    for (const std::string& ruta : rutas) {
        const QString q = QString::fromStdString(ruta);
        guardar << q;
        QAction* a
            = menu_recientes_->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sin_teclas(q)));
        a->setObjectName(QStringLiteral("reciente_%1").arg(n));
        // The path is captured by value, so the action keeps it after the rebuilt loop ends.
        connect(a, &QAction::triggered, this, [this, q] { abrir_proyecto(q); });
    }
    // With no paths the submenu is disabled rather than shown empty.
    menu_recientes_->setEnabled(!rutas.empty());
    // Written on every call, so the list survives even if the program ends without a normal close.
    ajustes().setValue(kClaveRecientes, guardar);
}

std::string VentanaPrincipal::carpeta_documentos() {
    // writableLocation returns an empty string when the location cannot be determined.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

std::string VentanaPrincipal::carpeta_personal() {
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation).toStdString();
}

void VentanaPrincipal::mostrar_lista(const std::vector<std::string>& lineas) {
    // After the refill nothing is selected or current, so periodo_elegido returns −1 until the
    // user picks a line.
    lista_periodos_->clear();
    for (const std::string& linea : lineas)
        lista_periodos_->addItem(QString::fromStdString(linea));
    lista_periodos_->clearSelection();
    lista_periodos_->setCurrentItem(nullptr);
}

void VentanaPrincipal::mostrar_grafico_bombeos(const RejillaGrafico& rejilla) {
    grafico_bombeos_->poner_rejilla(rejilla);
}

std::optional<TextosModelo> VentanaPrincipal::elegir_modelo(
    const TextosModelo& actual, const MotivoModelo& motivo) {
    mostrar_cajas();
    DialogoModelo dialogo(actual, motivo, this);
    // Cancelling yields nullopt, which leaves the choice to the controller's current values.
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogo.textos();
}

void VentanaPrincipal::mostrar_modelo(const std::string& linea) {
    etiqueta_modelo_->setText(QString::fromStdString(linea));
}

std::optional<TextosIncertidumbre> VentanaPrincipal::elegir_incertidumbre(
    const TextosIncertidumbre& actual, const MotivoIncertidumbre& motivo) {
    mostrar_cajas();
    DialogoIncertidumbre dialogo(actual, motivo, this);
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogo.textos();
}

std::optional<std::string> VentanaPrincipal::elegir_puntos(
    const std::string& actual, const std::function<std::string(const std::string&)>& motivo) {
    mostrar_cajas();
    // Cancelling yields nullopt; on acceptance the dialog's single text is returned.
    DialogoPuntos dialogo(actual, motivo, this);
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogo.texto();
}

void VentanaPrincipal::mostrar_incertidumbre(const std::string& linea) {
    etiqueta_incertidumbre_->setText(QString::fromStdString(linea));
}

void VentanaPrincipal::calcular_con_progreso(const std::function<void(const Progreso&)>& trabajo) {
    mostrar_cajas();
    // The qualified name reaches the free function; unqualified, lookup would find this member and
    // call it again.
    fluxen::calcular_con_progreso(this, trabajo);
}

// The basin opens in a map window of its own, beside this one; a basin that was not opened
// leaves no window.
bool VentanaPrincipal::abrir_cuenca(const std::string& ruta) {
    mostrar_cajas();
    // Parented to this window so done() finds it among the direct children; Qt::Window makes it a
    // separate top-level window.
    auto* mapa = new VentanaMapa(dialogos_, this);
    mapa->setWindowFlag(Qt::Window);
    mapa->setAttribute(Qt::WA_DeleteOnClose);
    // A map that fails to open is deleted at once and never shown.
    if (!mapa->abrir(QString::fromStdString(ruta))) {
        delete mapa;
        return false;
    }
    mapa->show();
    return true;
}

void VentanaPrincipal::mostrar_resultados(const Estudio& estudio,
    const ResultadoSimulacion& resultado, const std::string& fichero_informe,
    const ResultadoBandas* bandas, const ResultadoDescensos* descensos) {
    mostrar_cajas();
    // The results window is modal and lives on the stack until exec returns.
    VentanaResultados resultados(estudio, resultado, QString::fromStdString(fichero_informe),
        dialogos_, this, bandas, descensos);
    resultados.poner_destino_exportacion(controlador_.destino_exportacion());
    resultados.exec();
    // Read only after exec returns, so the folder of the last export made in the results window is
    // remembered for the next one.
    controlador_.recordar_carpeta(resultados.ultima_exportacion().toStdString());
}

} // namespace fluxen
