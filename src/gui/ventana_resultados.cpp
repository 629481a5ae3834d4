#include "gui/ventana_resultados.h"

#include "gui/boton_opcion.h"
#include "gui/dialogos.h"
#include "gui/disposicion.h"
#include "gui/grafico.h"
#include "core/modelo/graficos.h"
#include "gui/textos_gui.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>

#include <algorithm>

namespace fluxen {

using namespace textos;

namespace {

constexpr int kAnchoCliente = 11115;
constexpr int kAltoCliente = 8325;
constexpr int kPixelesControles = 11;

// The result quantities: column of the result table and vertical title.
struct Cantidad {
    int cual;
    const char* titulo;
};
constexpr Cantidad kCantidades[] = {{2, kEjeDetraido}, {3, kEjeAcumulado}, {4, kEjeRelacion}};

} // namespace

VentanaResultados::VentanaResultados(
    DatosSimulacion& datos, const QString& tiempo_estudio, Dialogos& dialogos, QWidget* parent)
    : QDialog(parent)
    , datos_(datos)
    , dialogos_(dialogos) {
    setObjectName(QStringLiteral("Salida"));
    setWindowTitle(qtexto(kTituloResultados));
    setFont(fuenteControles(kPixelesControles));
    setFixedSize(pixeles(kAnchoCliente), pixeles(kAltoCliente));

    MSChart1 = new Grafico(this);
    MSChart1->setObjectName(QStringLiteral("MSChart1"));
    MSChart1->setGeometry(rectTwips(120, 120, 10815, 5175));
    MSChart2 = new Grafico(this);
    MSChart2->setObjectName(QStringLiteral("MSChart2"));
    MSChart2->setGeometry(rectTwips(120, 5520, 5175, 2655));

    Frame1 = new QGroupBox(qtexto(kMarcoGrafico), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(rectTwips(5520, 6240, 3495, 1935));
    auto option = [&](const char* name, const char* caption, QRect r) {
        auto* o = new BotonOpcion(qtexto(caption), Frame1);
        o->setObjectName(QString::fromLatin1(name));
        o->setGeometry(r);
        return o;
    };
    Option1 = option("Option1", kOpcionDetraido, rectTwips(120, 360, 2295, 255));
    Option2 = option("Option2", kOpcionAcumulado, rectTwips(120, 840, 2895, 255));
    // Two lines of the controls' font need one pixel more than the designed 375 twips.
    Option3 = option("Option3", kOpcionRelacion, rectTwips(120, 1320, 3255, 390));
    Option1->setChecked(true);

    auto button = [&](const char* name, const char* caption, QRect r) {
        auto* b = new QPushButton(qtexto(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(r);
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    Command3 = button("Command3", kBotonResultados, rectTwips(9240, 6360, 1695, 375));
    Command2 = button("Command2", kBotonImprimir, rectTwips(9240, 7080, 1695, 375));
    Command1 = button("Command1", kBotonAceptar, rectTwips(9240, 7800, 1695, 375));
    QWidget* const orden[] = {Command1, Command2, Command3, Option1, Option2, Option3};
    for (std::size_t i = 1; i < std::size(orden); ++i)
        QWidget::setTabOrder(orden[i - 1], orden[i]);
    Command1->setFocus();

    Form_Load(tiempo_estudio);

    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            actualizar(2);
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            actualizar(3);
    });
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            actualizar(4);
    });
    connect(Command1, &QPushButton::clicked, this, &VentanaResultados::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &VentanaResultados::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &VentanaResultados::Command3_Click);
}

void VentanaResultados::Form_Load(const QString& tiempo_estudio) {
    MSChart2->setHorizontalTitle(qtexto(kEjeTiempo));
    MSChart2->setVerticalTitle(qtexto(kEjeBombeo));
    MSChart2->setGrid(rejilla_bombeos_resultados(datos_, tiempo_estudio.toStdString()));

    MSChart1->setHorizontalTitle(qtexto(kEjeTiempoDias));
    MSChart1->setVerticalTitle(qtexto(kEjeDetraido));
    MSChart1->setGrid(rejilla_resultados(datos_, 2));
}

void VentanaResultados::actualizar(int cual) {
    const auto* cantidad = std::find_if(std::begin(kCantidades), std::end(kCantidades),
        [cual](const Cantidad& c) { return c.cual == cual; });
    if (cantidad == std::end(kCantidades)) {
        MSChart1->redraw();
        return;
    }
    MSChart1->setHorizontalTitle(qtexto(kEjeTiempoDias));
    MSChart1->setVerticalTitle(qtexto(cantidad->titulo));
    MSChart1->setGrid(rejilla_resultados(datos_, cual));
}

void VentanaResultados::keyPressEvent(QKeyEvent* event) {
    // Esc does not close the window: "Aceptar" and the close box do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void VentanaResultados::Command1_Click() {
    accept();
}

// The charts are printed whatever the print dialog's answer. For the page the schedule chart
// spans the window under the results chart, without the buttons and the options; the window
// gets its own look back afterwards, also when printing failed.
void VentanaResultados::Command2_Click() {
    const int ancho = MSChart2->width();
    QPrinter printer(QPrinter::HighResolution);
    dialogos_.choosePrinter(printer);

    Command1->hide();
    Command2->hide();
    Command3->hide();
    MSChart2->resize(MSChart1->width(), MSChart2->height());
    Frame1->hide();
    QCoreApplication::sendPostedEvents(); // the widened chart lays itself out again
    const bool impreso = imprimirVentana(printer);
    Command1->show();
    Command2->show();
    Command3->show();
    Frame1->show();
    MSChart2->resize(ancho, MSChart2->height());

    if (!impreso)
        dialogos_.showMessage(qtexto(kErrorImprimir));
}

bool VentanaResultados::imprimirVentana(QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect pagina = printer.pageLayout().paintRectPixels(printer.resolution());
    const double escala = std::min(static_cast<double>(pagina.width()) / width(),
        static_cast<double>(pagina.height()) / height());
    painter.scale(escala, escala);
    render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return painter.end();
}

void VentanaResultados::Command3_Click() {
    if (!dialogos_.openDocument(fichero_salida))
        dialogos_.showMessage(qtexto(kErrorVerInforme) + fichero_salida);
}

} // namespace fluxen
