#include "gui/pantalla_inicio.h"

#include "gui/disposicion.h"
#include "gui/ventana_principal.h"
#include "gui/textos_gui.h"
#include "gui/acerca_de.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace fluxen {

using namespace textos;

namespace {

const QColor kGrisTitulo(224, 224, 224);
const QColor kMorado(64, 0, 64);
const QColor kGranate(128, 0, 0);

QLabel* etiqueta(QWidget* parent, const char* name, const char* caption, QRect r, QFont font,
    const QColor* color, Qt::Alignment alignment) {
    auto* l = new QLabel(qtexto(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(r);
    l->setFont(font);
    l->setWordWrap(true);
    l->setAlignment(alignment);
    if (color) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, *color);
        l->setPalette(p);
    }
    return l;
}

QLabel* imagen(QWidget* parent, const char* name, const char* resource, QRect r) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(r);
    l->setPixmap(QPixmap(QString::fromLatin1(resource)));
    return l;
}

} // namespace

PantallaInicio::PantallaInicio(DatosSimulacion& datos, Dialogos& dialogos, QWidget* parent)
    : QDialog(parent, Qt::Window)
    , datos_(datos)
    , dialogos_(dialogos)
    , fondo_(QStringLiteral(":/imagenes/fondo.png")) {
    setObjectName(QStringLiteral("frmPrincipio"));
    setWindowTitle(qtexto(kTituloAplicacion));
    setFont(fuenteControles(24, true));
    resize(pixeles(12240), pixeles(8670));

    auto button = [&](const char* name, const char* caption, QRect r) {
        auto* b = new QPushButton(qtexto(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(r);
        b->setFont(fuenteControles(13, true));
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    QPushButton* Command3 = button("Command3", kBotonAcercaDe, rectTwips(6480, 7920, 1335, 375));

    auto* Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(rectTwips(2160, 2640, 8055, 2415));
    Picture1->setAutoFillBackground(true);
    QPalette gris = Picture1->palette();
    gris.setColor(QPalette::Window, kGrisTitulo);
    Picture1->setPalette(gris);
    Picture1->setAlignment(Qt::AlignCenter);
    // The title picture is larger than its box: it is shown whole, scaled down to fit.
    Picture1->setPixmap(
        QPixmap(QStringLiteral(":/imagenes/titulo.png"))
            .scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    QPushButton* Command2 = button("Command2", kBotonSalir, rectTwips(7920, 7920, 1575, 375));
    QPushButton* Command1 = button("Command1", kBotonEntrar, rectTwips(9600, 7920, 1575, 375));

    const Qt::Alignment centrado = Qt::AlignHCenter | Qt::AlignTop;
    etiqueta(this, "Label2", kInicioVersion, rectTwips(6240, 5160, 3972, 372),
        fuenteEstrecha(16, true), &kMorado, centrado);
    etiqueta(this, "Label4", kInicioGrupo, rectTwips(9480, 1800, 2652, 732),
        fuenteControles(13, true), &kGranate, centrado);
    etiqueta(this, "Label1", kInicioEquipo, rectTwips(360, 2040, 1932, 1092),
        fuenteControles(13, true), nullptr, centrado);
    etiqueta(this, "Label3", kInicioDescripcion, rectTwips(480, 5400, 4812, 1452),
        fuenteEstrecha(16, true), &kMorado, centrado);
    etiqueta(this, "Label5", kInicioTaller, rectTwips(2520, 7320, 5652, 492), fuenteControles(13),
        nullptr, Qt::AlignLeft | Qt::AlignTop);
    imagen(this, "Image1", ":/imagenes/emblema.png", rectTwips(600, 720, 1515, 1380));
    imagen(this, "Image2", ":/imagenes/logo_instituto.png", rectTwips(10440, 360, 1620, 1380));
    imagen(this, "Image3", ":/imagenes/logo_departamento.png", rectTwips(840, 7080, 1320, 810));

    QWidget::setTabOrder(Command3, Command2);
    QWidget::setTabOrder(Command2, Command1);
    Command3->setFocus();

    connect(Command1, &QPushButton::clicked, this, &PantallaInicio::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &PantallaInicio::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &PantallaInicio::Command3_Click);
}

void PantallaInicio::ejecutar() {
    if (const QScreen* pantalla = screen())
        setGeometry(pantalla->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    exec();
}

// The background picture sits at the top-left corner, unscaled; past it the window's own
// background shows.
void PantallaInicio::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, fondo_);
}

// Each visit gets a new main window with its defaults. "Salir del Programa" there ends the
// program here too, once that window has closed.
void PantallaInicio::Command1_Click() {
    int resultado = QDialog::Rejected;
    {
        VentanaPrincipal ventana(datos_, dialogos_, this);
        resultado = ventana.exec();
    }
    if (resultado == VentanaPrincipal::kSalirDelPrograma)
        Command2_Click();
}

void PantallaInicio::Command2_Click() {
    reject();
}

void PantallaInicio::Command3_Click() {
    AcercaDe acerca(this);
    acerca.exec();
}

} // namespace fluxen
