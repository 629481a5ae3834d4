/*
 * Runs the basin map window: it computes a basin project through the GIS module with a progress
 * dialog, hands the resulting ModeloMapa to the LienzoMapa canvas, and shows in a side panel the
 * text, chart and table of the selected reach, well or proposed well. The slider and the maximum
 * box set the model's time step before each redraw; a click on the canvas selects a feature or,
 * while a schedule is held in programa_propuesto_, places the proposed well with it. Edits of the
 * project's texts go through edicion_, which tracks unsaved changes and the title, and recomputing
 * uses those texts. Exports share one path, elegir_exportacion then exportar_con, which builds the
 * file's bytes only when asked.
 */
#include "gui/ventana_mapa.h"

#include "core/casos/cuenca.h"
#include "core/casos/exportar.h"
#include "core/casos/importar_bombeos.h"
#include "core/formatos/csv.h"
#include "core/mensajes.h"
#include "core/proyecto/ficheros.h"
#include "gui/dialogo_cuenca.h"
#include "gui/dialogos.h"
#include "gui/disposicion.h"
#include "gui/grafico.h"
#include "gui/lienzo_mapa.h"
#include "gui/menu_png.h"
#include "gui/modulo_gis.h"
#include "gui/progreso.h"
#include "gui/textos_gui.h"
#include "gui/ventana_ayuda.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QSvgGenerator>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <sstream>

namespace fluxen {

namespace {

// Formats a number as the map's panel and tables do, through cifra_mapa.
QString numero(double v) {
    return QString::fromStdString(cifra_mapa(v));
}

// Converts the core's colour triple into a Qt colour for the stacked chart.
QColor qcolor(ColorRgb c) {
    return QColor(c.r, c.g, c.b);
}

} // namespace

// The boxes start with the texts last entered, so reopening the dialog shows the previous
// schedule; textos() returns them as typed, unchecked.
DialogoPozoPropuesto::DialogoPozoPropuesto(const TextosPozoPropuesto& textos, QWidget* padre)
    : QDialog(padre)
    , caudal_(new QLineEdit(QString::fromStdString(textos.caudal)))
    , desde_(new QLineEdit(QString::fromStdString(textos.desde)))
    , hasta_(new QLineEdit(QString::fromStdString(textos.hasta))) {
    setObjectName(QStringLiteral("DialogoPozoPropuesto"));
    setWindowTitle(qtexto(textos::kTituloPozoPropuesto));
    caudal_->setObjectName(QStringLiteral("CaudalPropuesto"));
    desde_->setObjectName(QStringLiteral("DesdePropuesto"));
    hasta_->setObjectName(QStringLiteral("HastaPropuesto"));
    auto* formulario = new QFormLayout;
    // Each label is its box's buddy, so the key marked in the label's text moves the focus into
    // the box.
    const auto fila = [&](const char* texto, QLineEdit* caja) {
        auto* etiqueta = new QLabel(qtexto(texto));
        etiqueta->setBuddy(caja);
        formulario->addRow(etiqueta, caja);
    };
    fila(textos::kEtiquetaPropuestoCaudal, caudal_);
    fila(textos::kEtiquetaPropuestoDesde, desde_);
    fila(textos::kEtiquetaPropuestoHasta, hasta_);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    botones->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BotonAceptar"));
    botones->button(QDialogButtonBox::Ok)->setText(qtexto(textos::kBotonAceptar));
    botones->button(QDialogButtonBox::Cancel)->setText(qtexto(textos::kBotonCancelar));
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(formulario);
    disposicion->addWidget(botones);
}

TextosPozoPropuesto DialogoPozoPropuesto::textos() const {
    return {
        caudal_->text().toStdString(), desde_->text().toStdString(), hasta_->text().toStdString()};
}

VentanaMapa::VentanaMapa(Dialogos& dialogos, QWidget* padre)
    : QMainWindow(padre)
    , dialogos_(dialogos) {
    setObjectName(QStringLiteral("VentanaMapa"));
    setWindowTitle(qtexto(textos::kTituloMapa));
    setFont(fuente_controles());
    setAcceptDrops(true);
    // The order matters: crear_menus connects to casilla_diferencia_ and uses controls built here,
    // and actualizar_acciones then disables everything that needs a basin, since none is loaded
    // yet.
    crear_controles();
    crear_menus();
    actualizar_acciones();
    mostrar_panel();
    resize(1200, 760);
}

VentanaMapa::~VentanaMapa() {
    // The map and the panel read the model: they go first.
    lienzo_->poner_modelo(nullptr);
}

void VentanaMapa::crear_menus() {
    QMenuBar* barra = menuBar();
    barra->setObjectName(QStringLiteral("menuBar"));
    const auto menu = [&](const char* nombre, const char* titulo) {
        QMenu* m = barra->addMenu(qtexto(titulo));
        m->setObjectName(QString::fromLatin1(nombre));
        return m;
    };
    // Wraps addAction: names the action, sets its shortcut and, when de_cuenca is true, records it
    // in acciones_cuenca_ so it is enabled only while a basin is loaded.
    const auto opcion = [&](QMenu* m, const char* nombre, const char* titulo, QKeySequence atajo,
                            auto orden, bool de_cuenca) {
        QAction* a = m->addAction(qtexto(titulo));
        a->setObjectName(QString::fromLatin1(nombre));
        a->setShortcut(atajo);
        connect(a, &QAction::triggered, this, orden);
        if (de_cuenca)
            acciones_cuenca_.append(a);
        return a;
    };
    QMenu* archivo = menu("menu_mapa_archivo", textos::kMenuMapaArchivo);
    opcion(
        archivo, "AbrirCuenca", textos::kMenuMapaAbrir, QKeySequence::Open,
        [this] { abrir_con_dialogo(); }, false);
    opcion(
        archivo, "Calcular", textos::kMenuMapaCalcular, QKeySequence(Qt::Key_F5),
        [this] { calcular(); }, true);
    opcion(
        archivo, "DatosCuenca", textos::kMenuMapaDatos, QKeySequence(), [this] { editar(); }, true);
    opcion(
        archivo, "Guardar", textos::kMenuMapaGuardar, QKeySequence::Save, [this] { guardar(); },
        true);
    archivo->addSeparator();
    QMenu* menu_png = archivo->addMenu(qtexto(textos::kMenuMapaPng));
    menu_png->setObjectName(QStringLiteral("MenuMapaPng"));
    // The submenu reads the canvas's size through the first lambda, and each of its entries calls
    // exportar_png with the size chosen.
    llenar_menu_png(
        menu_png, [this] { return lienzo_->size(); },
        [this](TamanoPng tamano) { exportar_png(tamano); });
    // The submenu's own action joins the basin list, so the whole submenu greys out when no basin
    // is loaded.
    acciones_cuenca_.append(menu_png->menuAction());
    opcion(
        archivo, "ExportarSvg", textos::kMenuMapaSvg, QKeySequence(), [this] { exportar_svg(); },
        true);
    opcion(
        archivo, "ExportarTramos", textos::kMenuMapaTramosCsv, QKeySequence(),
        [this] { exportar_tramos_csv(); }, true);
    opcion(
        archivo, "ExportarPanel", textos::kMenuMapaPanelCsv, QKeySequence(),
        [this] { exportar_panel_csv(); }, true);
    opcion(
        archivo, "ExportarGpkg", textos::kMenuMapaGpkg, QKeySequence(),
        [this] { exportar_geopackage(); }, true);
    opcion(
        archivo, "Imprimir", textos::kMenuMapaImprimir, QKeySequence::Print, [this] { imprimir(); },
        true);
    archivo->addSeparator();
    opcion(
        archivo, "Cerrar", textos::kMenuMapaCerrar, QKeySequence(Qt::CTRL | Qt::Key_W),
        [this] { close(); }, false);

    QMenu* ver = menu("menu_mapa_ver", textos::kMenuMapaVer);
    opcion(
        ver, "VerTodo", textos::kMenuMapaVerTodo, QKeySequence(Qt::CTRL | Qt::Key_0),
        [this] { lienzo_->ver_todo(); }, true);
    // Zooming in by 1.25 and out by its inverse 0.8 brings one step in and one out back to the
    // same scale.
    opcion(
        ver, "Acercar", textos::kMenuMapaAcercar, QKeySequence::ZoomIn,
        [this] { lienzo_->ampliar(1.25); }, true);
    opcion(
        ver, "Alejar", textos::kMenuMapaAlejar, QKeySequence::ZoomOut,
        [this] { lienzo_->ampliar(1 / 1.25); }, true);
    ver->addSeparator();
    // The item and casilla_maximo_ mirror each other: this action sets the box, and the box's
    // toggled handler sets the item back; setChecked with an unchanged state emits nothing, so the
    // pair does not loop.
    accion_maximo_ = opcion(
        ver, "VerMaximo", textos::kMenuMapaMaximo, QKeySequence(),
        [this] { casilla_maximo_->setChecked(accion_maximo_->isChecked()); }, true);
    accion_maximo_->setCheckable(true);

    QMenu* pozo = menu("menu_mapa_pozo", textos::kMenuMapaPozo);
    accion_proponer_ = opcion(
        pozo, "Proponer", textos::kMenuMapaProponer, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
        [this] { empezar_a_colocar(); }, true);
    opcion(
        pozo, "ImportarPropuesto", textos::kMenuMapaImportarPropuesto, QKeySequence(),
        [this] { importar_propuesto(); }, true);
    accion_quitar_ = opcion(
        pozo, "QuitarPropuesto", textos::kMenuMapaQuitar, QKeySequence(),
        [this] { quitar_propuesto(); }, true);
    accion_guardar_propuesto_ = opcion(
        pozo, "GuardarPropuesto", textos::kMenuMapaGuardarPropuesto, QKeySequence(),
        [this] { guardar_propuesto(); }, true);
    // Clicking the checkable item flips it and toggles the box; the box's toggled signal then sets
    // the item to the box's state, so both agree.
    QAction* diferencia = opcion(
        pozo, "SoloDiferencia", textos::kMenuMapaDiferencia, QKeySequence(),
        [this] { casilla_diferencia_->toggle(); }, true);
    diferencia->setCheckable(true);
    connect(casilla_diferencia_, &QCheckBox::toggled, diferencia, &QAction::setChecked);

    QMenu* ayuda = menu("menu_mapa_ayuda", textos::kMenuMapaAyuda);
    opcion(
        ayuda, "AyudaMapa", textos::kMenuMapaAyudaMapa, QKeySequence(Qt::Key_F1),
        [this] { abrir_ayuda(); }, false);
}

void VentanaMapa::crear_controles() {
    auto* divisor = new QSplitter(Qt::Horizontal);
    divisor->setObjectName(QStringLiteral("DivisorMapa"));
    setCentralWidget(divisor);

    // Left: the map, and under it the time slider and the colouring's options.
    auto* izquierda = new QWidget;
    auto* columna = new QVBoxLayout(izquierda);
    columna->setContentsMargins(4, 4, 4, 4);
    lienzo_ = new LienzoMapa;
    columna->addWidget(lienzo_, 1);
    auto* fila = new QHBoxLayout;
    auto* etiqueta = new QLabel(qtexto(textos::kEtiquetaTiempoMapa));
    deslizador_ = new QSlider(Qt::Horizontal);
    deslizador_->setObjectName(QStringLiteral("DeslizadorTiempo"));
    // Page Up, Page Down and clicks on the groove move one time step, as the arrow keys do.
    deslizador_->setPageStep(1);
    etiqueta->setBuddy(deslizador_);
    etiqueta_tiempo_ = new QLabel;
    etiqueta_tiempo_->setObjectName(QStringLiteral("EtiquetaTiempo"));
    // The minimum width keeps the slider's length steady while time texts of different lengths
    // replace one another.
    etiqueta_tiempo_->setMinimumWidth(200);
    casilla_maximo_ = new QCheckBox(qtexto(textos::kCasillaMaximo));
    casilla_maximo_->setObjectName(QStringLiteral("CasillaMaximo"));
    casilla_diferencia_ = new QCheckBox(qtexto(textos::kMenuMapaDiferencia));
    casilla_diferencia_->setObjectName(QStringLiteral("CasillaDiferencia"));
    auto* ver_todo = new QPushButton(qtexto(textos::kBotonVerTodo));
    ver_todo->setObjectName(QStringLiteral("BotonVerTodo"));
    auto* proponer = new QPushButton(qtexto(textos::kBotonProponer));
    proponer->setObjectName(QStringLiteral("BotonProponer"));
    auto* quitar = new QPushButton(qtexto(textos::kBotonQuitarPropuesto));
    quitar->setObjectName(QStringLiteral("BotonQuitarPropuesto"));
    fila->addWidget(etiqueta);
    fila->addWidget(deslizador_, 1);
    fila->addWidget(etiqueta_tiempo_);
    fila->addWidget(casilla_maximo_);
    columna->addLayout(fila);
    auto* fila2 = new QHBoxLayout;
    fila2->addWidget(ver_todo);
    fila2->addWidget(proponer);
    fila2->addWidget(quitar);
    fila2->addWidget(casilla_diferencia_);
    fila2->addStretch(1);
    columna->addLayout(fila2);
    divisor->addWidget(izquierda);

    // Right: the panel of what was clicked.
    auto* derecha = new QWidget;
    auto* panel = new QVBoxLayout(derecha);
    panel->setContentsMargins(4, 4, 4, 4);
    datos_panel_ = new QLabel;
    datos_panel_->setObjectName(QStringLiteral("DatosPanel"));
    datos_panel_->setWordWrap(true);
    datos_panel_->setTextFormat(Qt::RichText);
    datos_panel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    graficos_ = new QStackedWidget;
    graficos_->setObjectName(QStringLiteral("GraficosPanel"));
    // Page 0 is an empty widget for no selection, page 1 the stacked areas of a reach, page 2 the
    // two charts of a well; mostrar_panel picks them by these numbers.
    graficos_->addWidget(new QWidget);
    grafico_tramo_ = new GraficoApilado;
    grafico_tramo_->setObjectName(QStringLiteral("GraficoTramo"));
    graficos_->addWidget(grafico_tramo_);
    auto* pozo = new QWidget;
    auto* columna_pozo = new QVBoxLayout(pozo);
    columna_pozo->setContentsMargins(0, 0, 0, 0);
    grafico_bombeos_ = new Grafico;
    grafico_bombeos_->setObjectName(QStringLiteral("GraficoBombeosPozo"));
    grafico_bombeos_->poner_titulo_horizontal(qtexto(textos::kEjeTiempo));
    grafico_bombeos_->poner_titulo_vertical(qtexto(textos::kEjeBombeo));
    grafico_detraccion_ = new Grafico;
    grafico_detraccion_->setObjectName(QStringLiteral("GraficoDetraccionPozo"));
    grafico_detraccion_->poner_titulo_horizontal(qtexto(textos::kEjeTiempo));
    grafico_detraccion_->poner_titulo_vertical(qtexto(textos::kEjeDetraccion));
    columna_pozo->addWidget(grafico_bombeos_);
    columna_pozo->addWidget(grafico_detraccion_);
    graficos_->addWidget(pozo);
    graficos_->setMinimumHeight(300);
    tabla_ = new QTableWidget;
    tabla_->setObjectName(QStringLiteral("TablaPanel"));
    tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla_->verticalHeader()->hide();
    panel->addWidget(datos_panel_);
    panel->addWidget(graficos_, 3);
    panel->addWidget(tabla_, 2);
    divisor->addWidget(derecha);
    // With stretch factors 3 and 2, the map gets three fifths of any extra width and the panel two
    // fifths.
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 2);

    connect(lienzo_, &LienzoMapa::pulsado, this,
        [this](Punto p, double tolerancia) { pulsar(p, tolerancia); });
    // A feature chosen on the canvas is selected directly, unless a schedule is held: then the
    // point places the proposed well there instead, with zero tolerance.
    connect(lienzo_, &LienzoMapa::elegido, this, [this](Tocado t, Punto p) {
        if (!modelo_)
            return;
        if (programa_propuesto_) {
            pulsar(p, 0);
            return;
        }
        modelo_->seleccionar(t);
        lienzo_->redibujar();
        actualizar_acciones();
        mostrar_panel();
    });
    connect(deslizador_, &QSlider::valueChanged, this, [this] { cambiar_tiempo(); });
    // The slider means nothing while the colouring shows the highest flow of the study, so it is
    // disabled; modelo_ counts as false while no basin is loaded.
    connect(casilla_maximo_, &QCheckBox::toggled, this, [this](bool marcado) {
        accion_maximo_->setChecked(marcado);
        deslizador_->setEnabled(!marcado && modelo_);
        cambiar_tiempo();
    });
    // The model is told only when it exists, but the canvas redraws either way.
    connect(casilla_diferencia_, &QCheckBox::toggled, this, [this](bool marcado) {
        if (modelo_)
            modelo_->poner_solo_diferencia(marcado);
        lienzo_->redibujar();
    });
    connect(ver_todo, &QPushButton::clicked, lienzo_, &LienzoMapa::ver_todo);
    connect(proponer, &QPushButton::clicked, this, [this] { empezar_a_colocar(); });
    connect(quitar, &QPushButton::clicked, this, [this] { quitar_propuesto(); });
    // The de_cuenca property tags the widgets that actualizar_acciones finds among the window's
    // children and enables only with a basin.
    for (QWidget* w : std::initializer_list<QWidget*> {
             deslizador_, casilla_maximo_, casilla_diferencia_, ver_todo, proponer, quitar})
        w->setProperty("de_cuenca", true);
}

void VentanaMapa::actualizar_acciones() {
    const bool hay = modelo_ != nullptr;
    for (QAction* a : acciones_cuenca_)
        a->setEnabled(hay);
    for (QWidget* w : findChildren<QWidget*>())
        if (w->property("de_cuenca").toBool())
            w->setEnabled(hay);
    // After the general pass, the proposed-well items are narrowed further: they need a placed
    // well, not only a basin. The Quitar button is found by its object name, as no member points
    // to it.
    const bool propuesto = hay && modelo_->propuesto();
    accion_quitar_->setEnabled(propuesto);
    accion_guardar_propuesto_->setEnabled(propuesto);
    casilla_diferencia_->setEnabled(propuesto);
    if (auto* quitar = findChild<QPushButton*>(QStringLiteral("BotonQuitarPropuesto")))
        quitar->setEnabled(propuesto);
    // The slider also stays off while the maximum box is checked, overriding the general pass
    // above.
    deslizador_->setEnabled(hay && !casilla_maximo_->isChecked());
}

// Asks about unsaved changes first, then computes; the editor loads the project's texts only after
// a successful computation, so a failed open leaves the previous basin and its texts loaded.
bool VentanaMapa::abrir(const QString& proyecto) {
    if (!seguir_con_cambios())
        return false;
    if (!calcular_y_mostrar(proyecto, nullptr))
        return false;
    edicion_.cargar(proyecto.toStdString());
    mostrar_titulo();
    return true;
}

// Recomputes from the edited texts rather than the file, so unsaved edits take effect; with no
// basin loaded it does nothing and returns false.
bool VentanaMapa::calcular() {
    if (!modelo_)
        return false;
    const TextosProyectoCuenca textos = edicion_.textos();
    const bool calculada = calcular_y_mostrar(QString::fromStdString(edicion_.ruta()), &textos);
    // The title keeps the mark of unsaved changes.
    mostrar_titulo();
    return calculada;
}

bool VentanaMapa::seguir_con_cambios() {
    // edicion_ decides whether to go on, calling back into the dialogs to ask about saving and to
    // report a failed save.
    return edicion_.seguir(
        [this](const std::string& texto) {
            return dialogos_.preguntar_guardar_cambios(QString::fromStdString(texto));
        },
        [this](const std::string& mensaje) {
            dialogos_.mostrar_mensaje(QString::fromStdString(mensaje));
        });
}

void VentanaMapa::mostrar_titulo() {
    setWindowTitle(QString::fromStdString(edicion_.titulo(textos::kTituloMapa)));
}

void VentanaMapa::editar() {
    if (!modelo_)
        return;
    // The field lists come from the files the dialog names, through the GIS module.
    const auto campos = [this](const std::string& fichero, const std::string& capa, bool lineas) {
        if (fichero.empty())
            return std::vector<std::string> {};
        // A failed read gives no value, and the dialog then gets an empty list instead of an
        // error.
        LecturaGis<std::vector<std::string>> c
            = campos_de_datos(edicion_.ruta(), fichero, capa, lineas, *gis_);
        return c.valor.value_or(std::vector<std::string> {});
    };
    const auto capas = [this](const std::string& fichero) {
        if (fichero.empty())
            return std::vector<std::string> {};
        LecturaGis<std::vector<std::string>> c
            = capas_de_datos(edicion_.ruta(), fichero, true, *gis_);
        return c.valor.value_or(std::vector<std::string> {});
    };
    // The dialog works on a copy of the texts; only on acceptance are they handed to edicion_, and
    // nothing is recomputed until calcular.
    DialogoCuenca dialogo(edicion_.textos(), edicion_.ruta(), dialogos_, campos, capas, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    edicion_.poner(dialogo.textos());
    mostrar_titulo();
}

void VentanaMapa::guardar() {
    if (!modelo_)
        return;
    // An empty message means the save went through; the title is refreshed in both cases.
    if (const std::string mensaje = edicion_.guardar(); !mensaje.empty())
        dialogos_.mostrar_mensaje(QString::fromStdString(mensaje));
    mostrar_titulo();
}

namespace {

// The one local file of a drag, or "" when it carries something else.
QString fichero_arrastrado(const QMimeData* datos) {
    // Only a drag of exactly one URL counts; two files or a link that is not a local file give the
    // empty string.
    if (!datos || !datos->hasUrls() || datos->urls().size() != 1)
        return {};
    const QUrl url = datos->urls().first();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

void VentanaMapa::dragEnterEvent(QDragEnterEvent* event) {
    if (!fichero_arrastrado(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void VentanaMapa::dropEvent(QDropEvent* event) {
    const QString ruta = fichero_arrastrado(event->mimeData());
    if (ruta.isEmpty())
        return;
    event->acceptProposedAction();
    // The open is queued with a zero timer, so the drop event returns before abrir shows its
    // questions and progress dialog.
    QTimer::singleShot(0, this, [this, ruta] { abrir(ruta); });
}

void VentanaMapa::closeEvent(QCloseEvent* event) {
    // The user's cancel leaves the window open with its changes.
    if (!seguir_con_cambios()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool VentanaMapa::calcular_y_mostrar(
    const QString& proyecto, const TextosProyectoCuenca* editados) {
    QString error;
    // The GIS module is loaded for each computation; on failure error holds the reason and the
    // message shows it.
    std::shared_ptr<FuenteGis> gis = crear_fuente_gis(error);
    if (!gis) {
        dialogos_.mostrar_mensaje(qtexto(textos::kSinModuloGis) + error);
        return false;
    }
    CuencaCalculada calculada;
    std::unique_ptr<ModeloMapa> modelo;
    const std::string ruta = proyecto.toStdString();
    // calcular_con_progreso runs the work off this thread; its Progreso forwards the core's counts
    // to the dialog, narrowed from size_t to int, and relays the cancel button.
    calcular_con_progreso(this,
        [&](const Progreso& progreso) {
            ControlCuenca control;
            control.progreso = [&progreso](std::size_t hechos, std::size_t total) {
                if (progreso.avance)
                    progreso.avance(static_cast<int>(hechos), static_cast<int>(total));
            };
            control.cancelar = [&progreso] { return progreso.cancelado(); };
            // With edited texts the basin is computed from them; without, from the file at ruta.
            calculada = editados ? calcular_proyecto_cuenca(ruta, *editados, *gis, control)
                                 : calcular_proyecto_cuenca(ruta, *gis, control);
            // The model is built only when both the basin and its result came back; a cancel or
            // error leaves modelo null, and calculada.mensaje explains why.
            if (calculada.cuenca && calculada.resultado)
                modelo = std::make_unique<ModeloMapa>(
                    std::move(*calculada.cuenca), std::move(*calculada.resultado));
        },
        kEsperaProgreso,
        {textos::kProgresoCuenca, textos::kProgresoCuencaCalculando, textos::kProgresoCuencaPozos});
    if (!modelo) {
        dialogos_.mostrar_mensaje(QString::fromStdString(calculada.mensaje));
        return false;
    }
    // The canvas lets go of the old model before modelo_ replaces it, so it never keeps a pointer
    // to a destroyed model.
    lienzo_->poner_modelo(nullptr);
    modelo_ = std::move(modelo);
    gis_ = std::move(gis);
    fuentes_ = calculada.fuentes;
    // A new basin drops any schedule being placed and resets the proposed well's texts to defaults
    // for this study's length.
    programa_propuesto_.reset();
    textos_propuesto_ = textos_pozo_propuesto(modelo_->cuenca().tiempo_estudio);
    setWindowTitle(
        QFileInfo(proyecto).fileName() + QString::fromUtf8(" — ") + qtexto(textos::kTituloMapa));
    {
        // The blocker keeps these changes from calling cambiar_tiempo before the model is set; the
        // slider starts at the last step, so 25 steps give 0 to 24, and none gives 0 to 0.
        const QSignalBlocker bloqueo(deslizador_);
        deslizador_->setRange(0, std::max(modelo_->num_pasos() - 1, 0));
        deslizador_->setValue(deslizador_->maximum());
    }
    modelo_->poner_paso(deslizador_->value());
    modelo_->poner_maximo(casilla_maximo_->isChecked());
    lienzo_->poner_modelo(modelo_.get());
    casilla_diferencia_->setChecked(false);
    actualizar_acciones();
    cambiar_tiempo();
    return true;
}

void VentanaMapa::abrir_con_dialogo() {
    // The dialog opens in the current project's folder, or at the dialogs' own default when no
    // project has been computed yet.
    const QString ruta = dialogos_.elegir_proyecto_abrir(fuentes_.proyecto.empty()
            ? QString()
            : QFileInfo(QString::fromStdString(fuentes_.proyecto)).absolutePath());
    if (!ruta.isEmpty())
        abrir(ruta);
}

void VentanaMapa::cambiar_tiempo() {
    if (!modelo_) {
        etiqueta_tiempo_->clear();
        return;
    }
    // The model takes the step and the maximum choice before the time text and the redraw read
    // them.
    modelo_->poner_paso(deslizador_->value());
    modelo_->poner_maximo(casilla_maximo_->isChecked());
    etiqueta_tiempo_->setText(QString::fromStdString(modelo_->texto_tiempo()));
    lienzo_->redibujar();
    mostrar_panel();
}

void VentanaMapa::pulsar(Punto punto, double tolerancia) {
    if (!modelo_)
        return;
    // While a schedule is held, a click moves the single proposed well there, with an empty name,
    // and selects it; otherwise the feature within tolerancia of the click is selected.
    if (programa_propuesto_) {
        modelo_->proponer({std::string(), punto, *programa_propuesto_});
        modelo_->seleccionar({Tocado::Tipo::Propuesto, 0});
    } else {
        modelo_->seleccionar(modelo_->tocar(punto, tolerancia));
    }
    lienzo_->redibujar();
    actualizar_acciones();
    mostrar_panel();
}

void VentanaMapa::mostrar_panel() {
    // With no model the selection is Nada, so the empty panel shows, as it does when the
    // constructor calls this.
    const Tocado s = modelo_ ? modelo_->seleccion() : Tocado {};
    switch (s.tipo) {
    case Tocado::Tipo::Nada:
        datos_panel_->setText(qtexto(textos::kPanelVacio));
        graficos_->setCurrentIndex(0);
        mostrar_tabla({});
        return;
    case Tocado::Tipo::Tramo: {
        // Off this thread: a reach that thousands of wells deplete takes seconds.
        std::optional<PanelTramo> calculado;
        calcular_con_progreso(this,
            [&](const Progreso& progreso) {
                ControlCuenca control;
                control.progreso = [&progreso](std::size_t hechos, std::size_t total) {
                    if (progreso.avance)
                        progreso.avance(static_cast<int>(hechos), static_cast<int>(total));
                };
                control.cancelar = [&progreso] { return progreso.cancelado(); };
                calculado = modelo_->panel_tramo(s.indice, control);
            },
            kEsperaProgreso,
            {textos::kProgresoTramo, textos::kProgresoTramoCalculando,
                textos::kProgresoCuencaPozos});
        // A cancelled or failed computation clears the selection and calls mostrar_panel again,
        // which then takes the Nada case, so the recursion goes one level deep.
        if (!calculado) {
            modelo_->seleccionar({});
            lienzo_->redibujar();
            mostrar_panel();
            return;
        }
        const PanelTramo& p = *calculado;
        datos_panel_->setText(
            qtexto(textos::kPanelTramo)
                .arg(QString::fromStdString(p.nombre).toHtmlEscaped(),
                    QString::fromStdString(p.rio).toHtmlEscaped(), numero(p.longitud),
                    p.conductancia ? numero(*p.conductancia) + QStringLiteral(" m/día")
                                   : qtexto(textos::kPanelSinLambda),
                    numero(p.volumen)));
        QStringList nombres;
        QList<QColor> colores;
        // Names and colours are built in the order of the series, so each area of the chart gets
        // its own name and colour.
        for (const SerieApilada& serie : p.series) {
            nombres << QString::fromStdString(serie.nombre);
            colores << qcolor(serie.color);
        }
        grafico_tramo_->poner_areas(p.tiempos, p.techos, nombres, colores);
        graficos_->setCurrentIndex(1);
        mostrar_tabla(tabla_tramo(p));
        return;
    }
    case Tocado::Tipo::Pozo:
    case Tocado::Tipo::Propuesto: {
        // A well of the project and the proposed well share one panel layout; only the source of
        // the data differs.
        const PanelPozo p = s.tipo == Tocado::Tipo::Pozo ? modelo_->panel_pozo(s.indice)
                                                         : modelo_->panel_propuesto();
        datos_panel_->setText(
            qtexto(textos::kPanelPozo)
                .arg(QString::fromStdString(p.titulo).toHtmlEscaped(), numero(p.posicion.x),
                    numero(p.posicion.y), numero(p.bombeado), numero(p.detraido)));
        grafico_bombeos_->poner_rejilla(p.programa);
        grafico_detraccion_->poner_rejilla(rejilla_serie(p.tiempos, p.caudal));
        graficos_->setCurrentIndex(2);
        mostrar_tabla(tabla_pozo(p));
        return;
    }
    }
}

void VentanaMapa::mostrar_tabla(const TablaMapa& tabla) {
    // The table shown is kept so the panel's CSV export writes exactly what is on screen; column 0
    // stays left-aligned and the others are right-aligned.
    tabla_mostrada_ = tabla;
    // clear removes the old cells and headers before the new size is set; a row shorter than the
    // columns leaves its last cells empty.
    tabla_->clear();
    tabla_->setColumnCount(static_cast<int>(tabla.columnas.size()));
    tabla_->setRowCount(static_cast<int>(tabla.filas.size()));
    QStringList cabeceras;
    for (const std::string& c : tabla.columnas)
        cabeceras << QString::fromStdString(c);
    tabla_->setHorizontalHeaderLabels(cabeceras);
    for (std::size_t f = 0; f < tabla.filas.size(); ++f)
        for (std::size_t c = 0; c < tabla.filas[f].size(); ++c) {
            auto* celda = new QTableWidgetItem(QString::fromStdString(tabla.filas[f][c]));
            if (c > 0)
                celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tabla_->setItem(static_cast<int>(f), static_cast<int>(c), celda);
        }
    tabla_->resizeColumnsToContents();
}

void VentanaMapa::empezar_a_colocar() {
    if (!modelo_)
        return;
    DialogoPozoPropuesto dialogo(textos_propuesto_, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // The texts are kept even when they fail the check, so the next dialog reopens with what was
    // typed.
    textos_propuesto_ = dialogo.textos();
    const PozoPropuestoComprobado c = comprobar_pozo_propuesto(textos_propuesto_);
    if (!c.programa) {
        dialogos_.mostrar_mensaje(QString::fromStdString(c.mensaje));
        return;
    }
    colocar_con(std::move(*c.programa));
}

void VentanaMapa::colocar_con(Programa programa) {
    programa_propuesto_ = std::move(programa);
    // The cross cursor marks the placing mode, which lasts until Esc, quitar_propuesto or a new
    // basin.
    lienzo_->setCursor(Qt::CrossCursor);
    // A well already placed takes the new schedule where it stands.
    if (const auto& p = modelo_->propuesto())
        pulsar(p->posicion, 0);
}

void VentanaMapa::importar_propuesto() {
    if (!modelo_)
        return;
    // The file dialog starts in the project's folder.
    const QString ruta = dialogos_.elegir_fichero_bombeos(
        QFileInfo(QString::fromStdString(fuentes_.proyecto)).absolutePath());
    if (ruta.isEmpty())
        return;
    const auto bytes = leer_fichero(ruta.toStdString());
    if (!bytes) {
        dialogos_.mostrar_mensaje(qtexto(textos::kErrorAbrir) + ruta);
        return;
    }
    BombeosImportados importados
        = importar_bombeos(*bytes, texto_dias(modelo_->cuenca().tiempo_estudio));
    if (!importados.programa) {
        dialogos_.mostrar_mensaje(QString::fromStdString(importados.mensaje));
        return;
    }
    colocar_con(std::move(*importados.programa));
}

void VentanaMapa::quitar_propuesto() {
    if (!modelo_)
        return;
    // Ends the placing mode and removes the well in one step.
    programa_propuesto_.reset();
    lienzo_->unsetCursor();
    modelo_->quitar_propuesto();
    lienzo_->redibujar();
    actualizar_acciones();
    mostrar_panel();
}

void VentanaMapa::guardar_propuesto() {
    // Saving needs a placed well and the GIS module that writes the layer.
    if (!modelo_ || !modelo_->propuesto() || !gis_)
        return;
    QInputDialog nombre(this);
    nombre.setObjectName(QStringLiteral("DialogoNombrePozo"));
    nombre.setWindowTitle(qtexto(textos::kTituloNombrePozo));
    nombre.setLabelText(qtexto(textos::kEtiquetaNombrePozo));
    nombre.setOkButtonText(qtexto(textos::kBotonAceptar));
    nombre.setCancelButtonText(qtexto(textos::kBotonCancelar));
    if (nombre.exec() != QDialog::Accepted)
        return;
    PozoCuenca pozo = *modelo_->propuesto();
    pozo.nombre = nombre.textValue().toStdString();
    const std::string proyecto = edicion_.ruta();
    // Two callbacks go to guardar_pozo_nuevo: a yes or no question, and a chooser for a new
    // GeoPackage whose default sits beside the project, so rio.ini suggests rio_pozos.gpkg.
    const PozoNuevoGuardado g = guardar_pozo_nuevo(
        proyecto, edicion_.textos(), pozo, *gis_,
        [this](const std::string& pregunta) {
            return dialogos_.preguntar(QString::fromStdString(pregunta));
        },
        [&]() -> std::string {
            const QFileInfo f(QString::fromStdString(proyecto));
            return dialogos_
                .elegir_fichero_exportar(qtexto(textos::kFiltroGpkg), QStringLiteral("gpkg"),
                    f.absoluteDir().filePath(f.completeBaseName() + QStringLiteral("_pozos.gpkg")))
                .toStdString();
        });
    // NoConfirmado is the user's no and needs no message; any other state but Guardado shows
    // g.mensaje.
    if (g.estado == EstadoPozoNuevo::NoConfirmado)
        return;
    if (g.estado != EstadoPozoNuevo::Guardado) {
        dialogos_.mostrar_mensaje(QString::fromStdString(g.mensaje));
        return;
    }
    // A new layer of wells is named in [Cuenca]: the project has unsaved changes.
    if (!g.pozos.empty()) {
        TextosProyectoCuenca textos = edicion_.textos();
        textos.cuenca.pozos = g.pozos;
        edicion_.poner(textos);
        mostrar_titulo();
    }
    // The basin is recomputed from the project's texts once the well is saved.
    calcular();
}

// Esc ends the placing tool; the well placed stays.
void VentanaMapa::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && programa_propuesto_) {
        programa_propuesto_.reset();
        lienzo_->unsetCursor();
        // The key is accepted so that Esc goes no further once it has ended the placing.
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void VentanaMapa::abrir_ayuda() {
    if (!ayuda_) {
        ayuda_ = new VentanaAyuda(this);
        ayuda_->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Each call turns to the map's help page, even if the window was left on another page.
    ayuda_->navegador()->setSource(QUrl(qtexto(textos::kAyudaPaginaMapa)));
    ayuda_->show();
    ayuda_->raise();
    ayuda_->activateWindow();
}

// Proposes the project's base name with the new extension in its folder: rio.ini and "png" give
// rio.png beside it.
QString VentanaMapa::elegir_exportacion(const char* filtro, const char* extension) {
    const QFileInfo proyecto(QString::fromStdString(fuentes_.proyecto));
    const QString inicial = proyecto.absoluteDir().filePath(
        proyecto.completeBaseName() + QLatin1Char('.') + QString::fromLatin1(extension));
    const QString elegido = dialogos_.elegir_fichero_exportar(
        qtexto(filtro), QString::fromLatin1(extension), inicial);
    return elegido;
}

namespace {

// Exports through the core's rule (exportar.h): the name, the replacement question, whole or
// nothing.
void exportar_con(Dialogos& dialogos, const QString& elegido, const char* extension,
    const std::function<std::optional<std::string>()>& contenido) {
    // The core's exportar asks before replacing a file and writes it whole or not at all; only the
    // Error state shows a message here.
    const Exportacion e = exportar(
        elegido.toStdString(), extension, contenido, [&dialogos](const std::string& ruta) {
            return dialogos.preguntar(
                qtexto(textos::kPreguntaReemplazar).arg(QString::fromStdString(ruta)));
        });
    if (e.estado == Exportado::Error)
        dialogos.mostrar_mensaje(qtexto(textos::kErrorExportar) + QString::fromStdString(e.ruta));
}

// An empty buffer counts as a failure, so an empty file is never written.
std::optional<std::string> bytes_de(const QByteArray& b) {
    if (b.isEmpty())
        return std::nullopt;
    return b.toStdString();
}

} // namespace

// The map as on screen, with its legend, scale bar and time; at a larger size the same picture,
// sharper, recording the resolution that prints it as large as on screen (or across an A4 page).
void VentanaMapa::exportar_png(TamanoPng tamano) {
    const QString elegido = elegir_exportacion(textos::kFiltroPng, "png");
    exportar_con(dialogos_, elegido, "png", [this, tamano]() -> std::optional<std::string> {
        const QSize pantalla = lienzo_->size();
        // pixeles_png gives the picture's size for the choice, and the painter is scaled by its
        // ratio to the screen, so an 800×600 canvas painted into 1600×1200 pixels gets scale 2 on
        // both axes.
        const PixelesImagen p = pixeles_png(tamano, pantalla.width(), pantalla.height());
        QImage imagen(p.ancho, p.alto, QImage::Format_ARGB32_Premultiplied);
        // A null image or an empty canvas returns nothing before the scale below would divide by
        // zero.
        if (imagen.isNull() || pantalla.isEmpty())
            return std::nullopt;
        // Only the enlarged pictures record a resolution, so they print at the size the map has on
        // screen.
        if (tamano != TamanoPng::Pantalla) {
            imagen.setDotsPerMeterX(puntos_por_metro(p));
            imagen.setDotsPerMeterY(puntos_por_metro(p));
        }
        QPainter pintor(&imagen);
        pintor.scale(static_cast<double>(p.ancho) / pantalla.width(),
            static_cast<double>(p.alto) / pantalla.height());
        lienzo_->pintar(pintor, pantalla);
        pintor.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !imagen.save(&buffer, "PNG"))
            return std::nullopt;
        return bytes_de(bytes);
    });
}

void VentanaMapa::exportar_svg() {
    const QString elegido = elegir_exportacion(textos::kFiltroSvg, "svg");
    exportar_con(dialogos_, elegido, "svg", [this]() -> std::optional<std::string> {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly))
            return std::nullopt;
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        // Size and view box both equal the canvas, so one SVG unit is one screen pixel.
        svg.setSize(lienzo_->size());
        svg.setViewBox(QRect(QPoint(), lienzo_->size()));
        svg.setTitle(windowTitle());
        QPainter pintor;
        if (!pintor.begin(&svg))
            return std::nullopt;
        lienzo_->pintar(pintor, lienzo_->size());
        if (!pintor.end())
            return std::nullopt;
        return bytes_de(bytes);
    });
}

// The same bytes as the command line's --csv.
void VentanaMapa::exportar_tramos_csv() {
    const QString elegido = elegir_exportacion(textos::kFiltroCsvMapa, "csv");
    exportar_con(dialogos_, elegido, "csv", [this]() -> std::optional<std::string> {
        std::ostringstream s;
        // The reaches' table is written from the model's basin and result, not from what the panel
        // shows.
        escribir_csv_cuenca(s, modelo_->cuenca(), modelo_->resultado());
        return s.str();
    });
}

void VentanaMapa::exportar_panel_csv() {
    const QString elegido = elegir_exportacion(textos::kFiltroCsvMapa, "csv");
    exportar_con(dialogos_, elegido, "csv",
        [this]() -> std::optional<std::string> { return csv_tabla(tabla_mostrada_); });
}

// The same file as the command line's --gpkg.
void VentanaMapa::exportar_geopackage() {
    const QString elegido = elegir_exportacion(textos::kFiltroGpkg, "gpkg");
    exportar_con(dialogos_, elegido, "gpkg", [this]() -> std::optional<std::string> {
        // No value from the GIS module means the GeoPackage could not be built, and exportar_con
        // then reports the failure.
        LecturaGis<std::string> g
            = gis_->geopackage(resultados_gis(modelo_->cuenca(), modelo_->resultado()));
        if (!g.valor)
            return std::nullopt;
        return std::move(*g.valor);
    });
}

void VentanaMapa::imprimir() {
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageOrientation(QPageLayout::Landscape);
    if (!dialogos_.elegir_impresora(impresora))
        return;
    QPainter pintor;
    if (!pintor.begin(&impresora)) {
        dialogos_.mostrar_mensaje(qtexto(textos::kErrorImprimir));
        return;
    }
    // The picture as on screen, scaled to the page.
    const QRectF pagina = impresora.pageLayout().paintRectPixels(impresora.resolution());
    const QSizeF tamano = lienzo_->size();
    // The smaller ratio fits the whole map on the page: a 9000×6000 page and a 1200×600 canvas
    // give ratios 7.5 and 10, so 7.5, and the height keeps a margin.
    const double factor
        = std::min(pagina.width() / tamano.width(), pagina.height() / tamano.height());
    // One factor for both axes keeps the map's proportions on paper.
    pintor.scale(factor, factor);
    lienzo_->pintar(pintor, tamano);
    pintor.end();
}

} // namespace fluxen
