#include "gui/acerca_de.h"

#include "gui/disposicion.h"
#include "gui/textos_gui.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace fluxen {

using namespace textos;

namespace {

constexpr int kAnchoCliente = 5670;
constexpr int kAltoCliente = 3690;

// The title's blanks put the name, the full stop and the makers on lines of their own.
QString tituloConBlancos() {
    return QString(35, u' ') + qtexto(kAcercaDeNombre) + QString(31, u' ') + qtexto(kAcercaDePunto)
        + QString(21, u' ') + qtexto(kAcercaDeCreadores);
}

} // namespace

AcercaDe::AcercaDe(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Acercade"));
    setWindowTitle(qtexto(kTituloAcercaDe));
    setFont(fuenteControles(11));
    setFixedSize(pixeles(kAnchoCliente), pixeles(kAltoCliente));

    auto* picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(rectTwips(15, 0, 540, 540));
    picIcon->setAutoFillBackground(true);
    QPalette gris = picIcon->palette();
    gris.setColor(QPalette::Window, QColor(192, 192, 192));
    picIcon->setPalette(gris);
    picIcon->setAlignment(Qt::AlignCenter);
    picIcon->setPixmap(QPixmap(QStringLiteral(":/imagenes/fluxen.png")));

    auto label = [&](const char* name, const QString& caption, QRect r) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(r);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    label("lblTitle", tituloConBlancos(), rectTwips(855, 120, 4095, 600));
    label("lblVersion", qtexto(kAcercaDeVersion), rectTwips(855, 780, 4092, 228));
    label("lblDescription", qtexto(kAcercaDeDescripcion), rectTwips(831, 1128, 4092, 1044));
    label("lblDisclaimer", qtexto(kAcercaDeAutores), rectTwips(27, 2388, 3876, 1188));

    auto* cmdOK = new QPushButton(qtexto(kBotonAceptar), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(rectTwips(4080, 3120, 1467, 345));
    cmdOK->setDefault(true); // Enter; Esc closes the box as well
    cmdOK->setFocus();
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

void AcercaDe::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Form_Load();
}

void AcercaDe::Form_Load() {
    centrarEnPantalla(*this);
}

// An etched rule above the authors: a grey line with a white one under it.
void AcercaDe::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.drawLine(QPoint(0, pixeles(2190)), QPoint(pixeles(5432), pixeles(2190)));
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(
        QPoint(pixeles(15), pixeles(2205) + 1), QPoint(pixeles(5432), pixeles(2205) + 1));
}

} // namespace fluxen
