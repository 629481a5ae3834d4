#include "gui/ventana_principal.h"

#include "gui/dialogos.h"
#include "gui/disposicion.h"
#include "gui/grafico.h"
#include "gui/ventana_ayuda.h"
#include "gui/textos_gui.h"
#include "gui/ventana_resultados.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace fluxen {

using namespace textos;

namespace {

// Client area below the menu bar, in twips.
constexpr int kAnchoCliente = 12075;
constexpr int kAltoCliente = 7110;

// Labels: bold, dark red.
const QColor kColorEtiquetas(128, 0, 0);
constexpr int kPixelesEtiquetas = 11;
constexpr int kPixelesControles = 11;

} // namespace

VentanaPrincipal::VentanaPrincipal(DatosSimulacion& datos, Dialogos& dialogos, QWidget* parent)
    : QDialog(parent)
    , datos_(datos)
    , dialogos_(dialogos)
    , controlador_(datos, *this) {
    setObjectName(QStringLiteral("Fluxen"));
    setWindowTitle(qtexto(kTituloAplicacion));
    setFont(fuenteControles(kPixelesControles));

    auto* bar = new QMenuBar(this);
    auto* client = new QWidget(this);
    client->setFixedSize(pixeles(kAnchoCliente), pixeles(kAltoCliente));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    layout->addWidget(client);
    layout->setSizeConstraint(QLayout::SetFixedSize); // fixed layout: no resizing, no maximise

    buildMenus(bar);
    buildControls(client);
    applyTabOrder();
    Text4->installEventFilter(this);

    connect(Command1, &QPushButton::clicked, this, &VentanaPrincipal::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &VentanaPrincipal::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &VentanaPrincipal::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &VentanaPrincipal::Command4_Click);
}

VentanaPrincipal::~VentanaPrincipal() = default;

void VentanaPrincipal::buildMenus(QMenuBar* bar) {
    bar->setObjectName(QStringLiteral("menuBar"));
    auto menu = [&](const char* name, const char* caption) {
        QMenu* m = bar->addMenu(qtexto(caption));
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    auto item = [&](QMenu* m, const char* name, const char* caption, QKeySequence shortcut,
                    void (VentanaPrincipal::*handler)()) {
        QAction* a = m->addAction(qtexto(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(shortcut);
        addAction(a); // the shortcut works anywhere in the window
        connect(a, &QAction::triggered, this, handler);
    };

    QMenu* menu_ar = menu("menu_ar", kMenuArchivo);
    item(menu_ar, "menu_salir", kMenuSalir, QKeySequence(Qt::CTRL | Qt::Key_Q),
        &VentanaPrincipal::menu_salir_Click);
    QMenu* menu_s = menu("menu_s", kMenuSimulacion);
    item(menu_s, "menu_cargar", kMenuCargar, QKeySequence(Qt::CTRL | Qt::Key_O),
        &VentanaPrincipal::menu_cargar_Click);
    item(menu_s, "menu_guardar", kMenuGuardar, QKeySequence(Qt::CTRL | Qt::Key_S),
        &VentanaPrincipal::menu_guardar_Click);
    QMenu* menu_a = menu("menu_a", kMenuAyuda);
    item(menu_a, "menu_ayuda", kMenuAyudaPrograma, QKeySequence(Qt::Key_F1),
        &VentanaPrincipal::menu_ayuda_Click);
}

void VentanaPrincipal::buildControls(QWidget* client) {
    const QFont fuente_etiquetas = fuenteEstrecha(kPixelesEtiquetas, true);
    auto frame = [](QWidget* parent, const char* name, const char* caption, QRect r) {
        auto* f = new QGroupBox(qtexto(caption), parent);
        f->setObjectName(QString::fromLatin1(name));
        f->setGeometry(r);
        return f;
    };
    auto label = [&](QWidget* parent, const char* name, const char* caption, QRect r) {
        auto* l = new QLabel(qtexto(caption), parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(r);
        l->setFont(fuente_etiquetas);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, kColorEtiquetas);
        l->setPalette(p);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    auto box = [](QWidget* parent, const char* name, QRect r) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(r);
        return e;
    };
    auto button = [](QWidget* parent, const char* name, const char* caption, QRect r) {
        auto* b = new QPushButton(qtexto(caption), parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(r);
        b->setAutoDefault(false); // Enter in a box presses nothing
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };

    QGroupBox* Frame3 = frame(client, "Frame3", kMarcoPeriodos, rectTwips(120, 120, 6732, 6852));
    MSChart1 = new Grafico(Frame3);
    MSChart1->setObjectName(QStringLiteral("MSChart1"));
    MSChart1->setGeometry(rectTwips(120, 480, 6372, 2892));
    List1 = new QListWidget(Frame3);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(rectTwips(120, 3720, 4455, 1425));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    Command4 = button(Frame3, "Command4", kBotonEliminar, rectTwips(4680, 3720, 1812, 375));
    QGroupBox* Frame4 = frame(Frame3, "Frame4", kMarcoBombeo, rectTwips(120, 5280, 6132, 1455));
    label(Frame4, "Label5", kEtiquetaCaudal, rectTwips(360, 480, 2415, 375));
    Text6 = box(Frame4, "Text6", rectTwips(3240, 480, 735, 285));
    label(Frame4, "Label6", kEtiquetaInstante, rectTwips(360, 960, 2655, 375));
    Text7 = box(Frame4, "Text7", rectTwips(3240, 960, 735, 285));
    Command2 = button(Frame4, "Command2", kBotonAnadir, rectTwips(4200, 600, 1692, 375));

    QGroupBox* Frame2 = frame(client, "Frame2", kMarcoSimulacion, rectTwips(6960, 240, 5052, 3135));
    label(Frame2, "Label3", kEtiquetaDistancia, rectTwips(480, 480, 3375, 255));
    Text3 = box(Frame2, "Text3", rectTwips(3840, 480, 855, 285));
    label(Frame2, "Label4", kEtiquetaTiempo, rectTwips(480, 960, 3375, 255));
    Text4 = box(Frame2, "Text4", rectTwips(3840, 960, 855, 285));
    label(Frame2, "Label8", kEtiquetaNumTiempos, rectTwips(480, 1440, 3375, 255));
    Text8 = box(Frame2, "Text8", rectTwips(3840, 1440, 855, 285));
    label(Frame2, "Label7", kEtiquetaFichero, rectTwips(480, 2160, 2895, 255));
    Text5 = box(Frame2, "Text5", rectTwips(240, 2520, 3732, 285));
    Command1 = button(Frame2, "Command1", kBotonElegirFichero, rectTwips(4080, 2520, 855, 255));

    QGroupBox* Frame1 = frame(client, "Frame1", kMarcoAcuifero, rectTwips(6960, 3480, 5052, 1695));
    label(Frame1, "Label1", kEtiquetaTransmisividad, rectTwips(600, 600, 2895, 255));
    Text1 = box(Frame1, "Text1", rectTwips(3960, 600, 855, 285));
    label(Frame1, "Label2", kEtiquetaCoeficiente, rectTwips(600, 1080, 3375, 255));
    Text2 = box(Frame1, "Text2", rectTwips(3960, 1080, 855, 285));

    Command3 = button(client, "Command3", kBotonCalcular, rectTwips(9720, 6600, 2175, 375));
}

// The order of the designed tab indexes; frames, labels and the chart take no focus.
void VentanaPrincipal::applyTabOrder() {
    QWidget* const orden[] = {Text1, Text2, Text3, Text4, List1, Text5, Command1, Text6, Text7,
        Command2, Command3, Text8, Command4};
    for (std::size_t i = 1; i < std::size(orden); ++i)
        QWidget::setTabOrder(orden[i - 1], orden[i]);
}

void VentanaPrincipal::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Form_Load();
}

void VentanaPrincipal::keyPressEvent(QKeyEvent* event) {
    // Esc does not close this window; only its close box and the menu do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The study-time check runs when the user moves the focus from Text4 to another control of this
// window, by mouse or keyboard, before that control handles its click. Menus, popups and other
// windows take the focus for a while only, and text put in by the program is not checked.
bool VentanaPrincipal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text4 && event->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool pasajero = reason == Qt::PopupFocusReason
            || reason == Qt::ActiveWindowFocusReason || reason == Qt::MenuBarFocusReason;
        QWidget* destino = QApplication::focusWidget();
        if (!pasajero && destino && destino != Text4 && isAncestorOf(destino))
            Text4_Validate();
    }
    return QDialog::eventFilter(watched, event);
}

void VentanaPrincipal::Form_Load() {
    centrarEnPantalla(*this);
    MSChart1->setHorizontalTitle(qtexto(kEjeTiempo));
    MSChart1->setVerticalTitle(qtexto(kEjeBombeo));
    controlador_.Form_Load();
    mostrarCajas();
    Text1->setFocus();
}

void VentanaPrincipal::leerCajas() {
    auto& t = controlador_.textos();
    const std::pair<const QLineEdit*, std::string*> cajas[]
        = {{Text1, &t.Text1}, {Text2, &t.Text2}, {Text3, &t.Text3}, {Text4, &t.Text4},
            {Text5, &t.Text5}, {Text6, &t.Text6}, {Text7, &t.Text7}, {Text8, &t.Text8}};
    for (const auto& [caja, texto] : cajas)
        *texto = caja->text().toStdString();
}

void VentanaPrincipal::mostrarCajas() {
    const auto& t = controlador_.textos();
    const std::pair<QLineEdit*, const std::string*> cajas[]
        = {{Text1, &t.Text1}, {Text2, &t.Text2}, {Text3, &t.Text3}, {Text4, &t.Text4},
            {Text5, &t.Text5}, {Text6, &t.Text6}, {Text7, &t.Text7}, {Text8, &t.Text8}};
    for (const auto& [caja, texto] : cajas) {
        const QString nuevo = QString::fromStdString(*texto);
        if (caja->text() != nuevo) {
            const QSignalBlocker bloqueo(caja);
            caja->setText(nuevo);
        }
    }
}

void VentanaPrincipal::Command1_Click() {
    leerCajas();
    controlador_.Command1_Click();
    mostrarCajas();
}

void VentanaPrincipal::Command2_Click() {
    leerCajas();
    controlador_.Command2_Click();
    mostrarCajas();
}

void VentanaPrincipal::Command3_Click() {
    leerCajas();
    controlador_.Command3_Click();
    mostrarCajas();
}

void VentanaPrincipal::Command4_Click() {
    const QList<QListWidgetItem*> elegidas = List1->selectedItems();
    const int seleccion = elegidas.isEmpty() ? -1 : List1->row(elegidas.first());
    leerCajas();
    controlador_.Command4_Click(seleccion);
    mostrarCajas();
}

void VentanaPrincipal::Text4_Validate() {
    leerCajas();
    controlador_.Text4_Validate();
    mostrarCajas();
}

void VentanaPrincipal::menu_salir_Click() {
    done(kSalirDelPrograma);
}

void VentanaPrincipal::menu_cargar_Click() {
    leerCajas();
    controlador_.menu_cargar_Click();
    mostrarCajas();
}

void VentanaPrincipal::menu_guardar_Click() {
    leerCajas();
    controlador_.menu_guardar_Click();
    mostrarCajas();
}

void VentanaPrincipal::menu_ayuda_Click() {
    if (!ayuda_) {
        ayuda_ = new VentanaAyuda(this);
        ayuda_->setAttribute(Qt::WA_DeleteOnClose);
    }
    ayuda_->show();
    ayuda_->raise();
    ayuda_->activateWindow();
}

// The boxes show what the controller has changed so far before anything modal opens over them.
void VentanaPrincipal::showMessage(const std::string& texto) {
    mostrarCajas();
    dialogos_.showMessage(QString::fromStdString(texto));
}

bool VentanaPrincipal::askYesNo(const std::string& texto) {
    mostrarCajas();
    return dialogos_.askYesNo(QString::fromStdString(texto));
}

std::string VentanaPrincipal::saveFileName() {
    mostrarCajas();
    return dialogos_.saveFileName().toStdString();
}

std::string VentanaPrincipal::openFileName() {
    mostrarCajas();
    return dialogos_.openFileName().toStdString();
}

void VentanaPrincipal::refreshList(const std::vector<std::string>& lineas) {
    List1->clear();
    for (const std::string& linea : lineas)
        List1->addItem(QString::fromStdString(linea));
    List1->clearSelection();
    List1->setCurrentItem(nullptr);
}

void VentanaPrincipal::refreshScheduleChart(const RejillaGrafico& rejilla) {
    MSChart1->setGrid(rejilla);
}

void VentanaPrincipal::showResults(const std::string& fichero_salida) {
    mostrarCajas();
    VentanaResultados salida(datos_, Text4->text(), dialogos_, this);
    salida.fichero_salida = QString::fromStdString(fichero_salida);
    salida.exec();
}

} // namespace fluxen
