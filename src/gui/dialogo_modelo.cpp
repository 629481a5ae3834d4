/*
 * Builds the model dialog from fixed twip layouts, opens it on the model's texts, and keeps its
 * controls consistent with the chosen solution. Each option toggle and box edit runs
 * actualizar_controles. That method enables the streambed frame only under Hunt and the wall frame
 * otherwise, and enables Calcular λ from the three streambed boxes. It also asks motivo_ for a
 * reason over textos(). The streambed boxes open empty and feed only calcular_conductancia, which
 * writes λ into its box. textos() reads the option, λ and the wall distance, passing actual_ along
 * to modelo_del_dialogo.
 */
#include "gui/dialogo_modelo.h"

#include "core/formulario/comprobar.h"
#include "gui/boton_opcion.h"
#include "gui/disposicion.h"
#include "gui/textos_gui.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <iterator>
#include <utility>

namespace fluxen {

namespace {

// 7200 is the frames' 120 + 6960 + 120. 6090 leaves 105 below the buttons, which end at 5610 + 375
// = 5985.
constexpr int kAnchoCliente = 7200;
constexpr int kAltoCliente = 6090;

// The reason the texts cannot be accepted: dark red, as the main window's labels.
const QColor kColorMotivo(128, 0, 0);

// The designed layout, in twips.
namespace diseno {

constexpr Diseno kMarcoSolucion {"MarcoSolucion", textos::kMarcoSolucion, 120, 120, 6960, 1020};
constexpr Diseno kOpcionGlover {"OpcionGlover", textos::kOpcionGlover, 240, 330, 6600, 255};
constexpr Diseno kOpcionHunt {"OpcionHunt", textos::kOpcionHunt, 240, 660, 6600, 255};

constexpr Diseno kMarcoLecho {"MarcoLecho", textos::kMarcoLecho, 120, 1260, 6960, 2520};
constexpr Diseno kEtiquetaConductancia {
    "EtiquetaConductancia", textos::kEtiquetaConductancia, 240, 390, 3960, 255};
constexpr Diseno kConductancia {"Conductancia", nullptr, 4320, 360, 1200, 285};
constexpr Diseno kNotaLecho {"NotaLecho", textos::kNotaLecho, 240, 840, 6600, 255};
constexpr Diseno kEtiquetaPermeabilidad {
    "EtiquetaPermeabilidad", textos::kEtiquetaPermeabilidadLecho, 240, 1230, 3960, 255};
constexpr Diseno kPermeabilidad {"Permeabilidad", nullptr, 4320, 1200, 1200, 285};
constexpr Diseno kEtiquetaAnchura {
    "EtiquetaAnchura", textos::kEtiquetaAnchuraRio, 240, 1650, 3960, 255};
constexpr Diseno kAnchura {"Anchura", nullptr, 4320, 1620, 1200, 285};
constexpr Diseno kEtiquetaEspesor {
    "EtiquetaEspesor", textos::kEtiquetaEspesorLecho, 240, 2070, 3960, 255};
constexpr Diseno kEspesor {"Espesor", nullptr, 4320, 2040, 1200, 285};
// The button stands right of the boxes' column, which ends at 4320 + 1200 = 5520, and is level
// with the width row.
constexpr Diseno kBotonCalcular {
    "BotonCalcularConductancia", textos::kBotonCalcularConductancia, 5640, 1575, 1200, 375};

constexpr Diseno kMarcoLimite {"MarcoLimite", textos::kMarcoLimite, 120, 3900, 6960, 1080};
constexpr Diseno kEtiquetaLimite {"EtiquetaLimite", textos::kEtiquetaLimite, 240, 390, 3960, 255};
constexpr Diseno kLimite {"Limite", nullptr, 4320, 360, 1200, 285};
constexpr Diseno kNotaLimite {"NotaLimite", textos::kNotaLimite, 240, 750, 6600, 255};

// Two lines for the reason, between the frames and the buttons.
constexpr Diseno kMotivo {"Motivo", nullptr, 120, 5070, 6960, 450};

constexpr Diseno kBotonAceptar {"BotonAceptar", textos::kBotonAceptar, 4440, 5610, 1200, 375};
constexpr Diseno kBotonCancelar {"BotonCancelar", textos::kBotonCancelar, 5880, 5610, 1200, 375};

} // namespace diseno

} // namespace

DialogoModelo::DialogoModelo(const TextosModelo& actual, MotivoModelo motivo, QWidget* padre)
    : QDialog(padre)
    , actual_(actual)
    , motivo_(std::move(motivo)) {
    setObjectName(QStringLiteral("DialogoModelo"));
    setWindowTitle(qtexto(textos::kTituloModelo));
    setModal(true);
    setFont(fuente_controles());
    setFixedSize(pixeles(kAnchoCliente), pixeles(kAltoCliente));

    auto etiqueta = [](QWidget* marco, const Diseno& d) {
        crear_etiqueta(marco, d)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    };

    // Both options are children of the same frame, so as radio buttons they exclude each other.
    QGroupBox* solucion = crear_marco(this, diseno::kMarcoSolucion);
    opcion_glover_
        = colocar(new BotonOpcion(qtexto(textos::kOpcionGlover), solucion), diseno::kOpcionGlover);
    opcion_hunt_
        = colocar(new BotonOpcion(qtexto(textos::kOpcionHunt), solucion), diseno::kOpcionHunt);

    marco_lecho_ = crear_marco(this, diseno::kMarcoLecho);
    etiqueta(marco_lecho_, diseno::kEtiquetaConductancia);
    conductancia_ = crear_caja(marco_lecho_, diseno::kConductancia);
    etiqueta(marco_lecho_, diseno::kNotaLecho);
    etiqueta(marco_lecho_, diseno::kEtiquetaPermeabilidad);
    permeabilidad_ = crear_caja(marco_lecho_, diseno::kPermeabilidad);
    etiqueta(marco_lecho_, diseno::kEtiquetaAnchura);
    anchura_ = crear_caja(marco_lecho_, diseno::kAnchura);
    etiqueta(marco_lecho_, diseno::kEtiquetaEspesor);
    espesor_ = crear_caja(marco_lecho_, diseno::kEspesor);
    boton_calcular_ = crear_boton(marco_lecho_, diseno::kBotonCalcular);
    // Without auto-default, the button does not take the default role from Aceptar when it gains
    // the focus.
    boton_calcular_->setAutoDefault(false);

    marco_limite_ = crear_marco(this, diseno::kMarcoLimite);
    etiqueta(marco_limite_, diseno::kEtiquetaLimite);
    limite_ = crear_caja(marco_limite_, diseno::kLimite);
    etiqueta(marco_limite_, diseno::kNotaLimite);

    motivo_texto_ = crear_etiqueta(this, diseno::kMotivo);
    motivo_texto_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    motivo_texto_->setWordWrap(true);
    poner_color_texto(*motivo_texto_, kColorMotivo);

    QPushButton* aceptar = aceptar_ = crear_boton(this, diseno::kBotonAceptar);
    aceptar->setDefault(true); // Enter accepts; Esc cancels
    QPushButton* cancelar = crear_boton(this, diseno::kBotonCancelar);
    cancelar->setAutoDefault(false);
    intro_pulsa_el_boton_enfocado(*this); // Enter on Cancelar cancels

    QWidget* const orden[] = {opcion_glover_, opcion_hunt_, conductancia_, permeabilidad_, anchura_,
        espesor_, boton_calcular_, limite_, aceptar, cancelar};
    for (std::size_t i = 1; i < std::size(orden); ++i)
        QWidget::setTabOrder(orden[i - 1], orden[i]);

    // The model's texts: an unknown solution leaves both options clear until one is chosen.
    const std::optional<Solucion> al_abrir = leer_solucion(actual.solucion);
    // An empty optional compares unequal to both values, so a failed leer_solucion leaves both
    // options unchecked.
    opcion_hunt_->setChecked(al_abrir == Solucion::Hunt);
    opcion_glover_->setChecked(al_abrir == Solucion::Glover);
    // Only λ and the wall distance come from the texts; the streambed boxes open empty.
    conductancia_->setText(QString::fromStdString(actual.conductancia));
    limite_->setText(QString::fromStdString(actual.limite));
    // This runs once, before the signals are connected, to set the frames, the button and the
    // first reason.
    actualizar_controles();

    for (QRadioButton* opcion : {opcion_glover_, opcion_hunt_})
        connect(opcion, &QRadioButton::toggled, this, &DialogoModelo::actualizar_controles);
    // The streambed boxes are connected too, because lecho_completo reads them to enable Calcular
    // λ.
    for (QLineEdit* caja : {conductancia_, permeabilidad_, anchura_, espesor_, limite_})
        connect(caja, &QLineEdit::textChanged, this, &DialogoModelo::actualizar_controles);
    connect(boton_calcular_, &QPushButton::clicked, this, &DialogoModelo::calcular_conductancia);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TextosModelo DialogoModelo::textos() const {
    // Hunt is tested first; with neither option checked the solution passed on is empty.
    const std::optional<Solucion> elegida = opcion_hunt_->isChecked() ? Solucion::Hunt
        : opcion_glover_->isChecked()                                 ? Solucion::Glover
                                                                      : std::optional<Solucion> {};
    return modelo_del_dialogo(
        actual_, elegida, conductancia_->text().toStdString(), limite_->text().toStdString());
}

void DialogoModelo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        centrar_en_pantalla(*this);
        (opcion_hunt_->isChecked() ? opcion_hunt_ : opcion_glover_)->setFocus();
    }
}

TextosLecho DialogoModelo::lecho() const {
    return {permeabilidad_->text().toStdString(), anchura_->text().toStdString(),
        espesor_->text().toStdString()};
}

void DialogoModelo::calcular_conductancia() {
    // When conductancia_de_lecho gives no value, the box keeps what was typed. Otherwise setText
    // fires textChanged, so the reason and Aceptar are refreshed at once.
    if (const auto lambda = conductancia_de_lecho(lecho()))
        conductancia_->setText(QString::fromStdString(*lambda));
}

void DialogoModelo::actualizar_controles() {
    marco_lecho_->setEnabled(opcion_hunt_->isChecked());
    // With no option chosen Hunt is unchecked, so the wall frame is enabled and the streambed
    // frame is disabled.
    marco_limite_->setEnabled(!opcion_hunt_->isChecked());
    // A disabled frame disables its children, so under Glover the button stays off even when
    // lecho_completo holds.
    boton_calcular_->setEnabled(lecho_completo(lecho()));
    // Without a motivo_ callback the reason is empty and Aceptar stays enabled.
    const std::string motivo = motivo_ ? motivo_(textos()) : std::string();
    motivo_texto_->setText(QString::fromStdString(motivo));
    aceptar_->setEnabled(motivo.empty());
}

} // namespace fluxen
