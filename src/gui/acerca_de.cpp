/*
 * Builds a fixed-size about dialog from a table of designed places, given in layout units that
 * pixeles turns into pixels. The labels wrap and align top-left, and the title's text and the
 * icon's picture are set in code. The only button accepts the dialog. The box is centred when the
 * program shows it, and an etched rule is painted between the description and the authors.
 */
#include "gui/acerca_de.h"

#include "gui/disposicion.h"
#include "gui/textos_gui.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace fluxen {

namespace {

// The client area in the same layout units as the designed places below, converted by pixeles.
constexpr int kAnchoCliente = 5670;
constexpr int kAltoCliente = 3690;

// The title's blanks put the name, the full stop and the makers on lines of their own.
QString titulo_con_blancos() {
    // With the title label's word wrap, these counts of blanks push each part onto its own line; a
    // change of width or font moves the breaks.
    return QString(35, u' ') + qtexto(textos::kAcercaDeNombre) + QString(31, u' ')
        + qtexto(textos::kAcercaDePunto) + QString(21, u' ') + qtexto(textos::kAcercaDeCreadores);
}

// The designed layout.
namespace diseno {

// The icon and the title have no text here: the icon gets a picture and the title gets
// titulo_con_blancos in the constructor.
constexpr Diseno kIcono {"picIcon", nullptr, 15, 0, 540, 540};
constexpr Diseno kTitulo {"lblTitle", nullptr, 855, 120, 4095, 600};
constexpr Diseno kVersion {"lblVersion", textos::kAcercaDeVersion, 855, 780, 4092, 228};
constexpr Diseno kDescripcion {
    "lblDescription", textos::kAcercaDeDescripcion, 831, 1128, 4092, 1044};
constexpr Diseno kAutores {"lblDisclaimer", textos::kAcercaDeAutores, 27, 2388, 3876, 1188};
constexpr Diseno kBotonAceptar {"cmdOK", textos::kBotonAceptar, 4080, 3120, 1467, 345};

} // namespace diseno

} // namespace

AcercaDe::AcercaDe(QWidget* padre)
    : QDialog(padre) {
    setObjectName(QStringLiteral("Acercade"));
    setWindowTitle(qtexto(textos::kTituloAcercaDe));
    setFont(fuente_controles());
    setFixedSize(pixeles(kAnchoCliente), pixeles(kAltoCliente));

    auto* icono = colocar(new QLabel(this), diseno::kIcono);
    icono->setAutoFillBackground(true);
    // Autofill paints the icon's area with the palette's Window colour, so the grey set here shows
    // around the picture.
    QPalette gris = icono->palette();
    gris.setColor(QPalette::Window, QColor(192, 192, 192));
    icono->setPalette(gris);
    icono->setAlignment(Qt::AlignCenter);
    icono->setPixmap(QPixmap(QString::fromUtf8(textos::kIconoPrograma)));

    auto etiqueta = [this](const Diseno& d) {
        QLabel* l = crear_etiqueta(this, d);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    etiqueta(diseno::kTitulo)->setText(titulo_con_blancos());
    etiqueta(diseno::kVersion);
    etiqueta(diseno::kDescripcion);
    etiqueta(diseno::kAutores);

    QPushButton* aceptar = crear_boton(this, diseno::kBotonAceptar);
    aceptar->setDefault(true); // Enter; Esc closes the box as well
    aceptar->setFocus();
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
}

void AcercaDe::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimising. Only a
    // show made by the program centres the box, so a box the user has moved stays where it is.
    if (!event->spontaneous())
        centrar_en_pantalla(*this);
}

// An etched rule above the authors: a grey line with a white one under it.
void AcercaDe::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.setPen(QPen(QColor(128, 128, 128), 1));
    // A grey 1 px line, then a white 2 px line just below it, starting 15 units further right,
    // together give the etched look.
    pintor.drawLine(QPoint(0, pixeles(2190)), QPoint(pixeles(5432), pixeles(2190)));
    pintor.setPen(QPen(Qt::white, 2));
    pintor.drawLine(
        QPoint(pixeles(15), pixeles(2205) + 1), QPoint(pixeles(5432), pixeles(2205) + 1));
}

} // namespace fluxen
