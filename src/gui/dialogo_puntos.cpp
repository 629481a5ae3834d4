#include "gui/dialogo_puntos.h"

#include "gui/disposicion.h"
#include "gui/textos_gui.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

#include <utility>

namespace fluxen {

namespace {

constexpr int kAnchoCliente = 6000;
constexpr int kAltoCliente = 6390;

// The reason the text cannot be accepted: dark red, as the other dialogs'.
const QColor kColorMotivo(128, 0, 0);

// The designed layout, in twips.
namespace diseno {

constexpr Diseno kNota {"NotaPuntos", textos::kNotaPuntos, 120, 120, 5760, 1380};
constexpr Diseno kPuntos {"Puntos", nullptr, 120, 1560, 5760, 3660};
constexpr Diseno kMotivo {"Motivo", nullptr, 120, 5280, 5760, 450};
constexpr Diseno kBotonAceptar {"BotonAceptar", textos::kBotonAceptar, 3240, 5850, 1200, 375};
constexpr Diseno kBotonCancelar {"BotonCancelar", textos::kBotonCancelar, 4680, 5850, 1200, 375};

} // namespace diseno

} // namespace

DialogoPuntos::DialogoPuntos(const std::string& actual,
    std::function<std::string(const std::string&)> motivo, QWidget* padre)
    : QDialog(padre)
    , motivo_(std::move(motivo)) {
    setObjectName(QStringLiteral("DialogoPuntos"));
    setWindowTitle(qtexto(textos::kTituloPuntos));
    setModal(true);
    setFont(fuente_controles());
    setFixedSize(pixeles(kAnchoCliente), pixeles(kAltoCliente));

    QLabel* nota = crear_etiqueta(this, diseno::kNota);
    nota->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    nota->setWordWrap(true);

    puntos_ = colocar(new QPlainTextEdit(this), diseno::kPuntos);
    puntos_->setTabChangesFocus(true);
    puntos_->setPlainText(QString::fromStdString(actual));

    motivo_texto_ = crear_etiqueta(this, diseno::kMotivo);
    motivo_texto_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    motivo_texto_->setWordWrap(true);
    poner_color_texto(*motivo_texto_, kColorMotivo);

    aceptar_ = crear_boton(this, diseno::kBotonAceptar);
    aceptar_->setAutoDefault(false); // Enter starts a new line in the list
    QPushButton* cancelar = crear_boton(this, diseno::kBotonCancelar);
    cancelar->setAutoDefault(false);
    QWidget::setTabOrder(puntos_, aceptar_);
    QWidget::setTabOrder(aceptar_, cancelar);

    actualizar_controles();
    connect(puntos_, &QPlainTextEdit::textChanged, this, &DialogoPuntos::actualizar_controles);
    connect(aceptar_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

std::string DialogoPuntos::texto() const {
    return puntos_->toPlainText().toStdString();
}

void DialogoPuntos::actualizar_controles() {
    const std::string motivo = motivo_ ? motivo_(texto()) : std::string();
    motivo_texto_->setText(QString::fromStdString(motivo));
    aceptar_->setEnabled(motivo.empty());
}

void DialogoPuntos::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        centrar_en_pantalla(*this);
        puntos_->setFocus();
    }
}

} // namespace fluxen
