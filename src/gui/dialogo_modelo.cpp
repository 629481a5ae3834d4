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

#include <array>
#include <iterator>
#include <utility>

namespace fluxen {

namespace {

constexpr int kAnchoCliente = 14400;
constexpr int kAltoCliente = 8190;

// The reason the texts cannot be accepted: dark red, as the main window's labels.
const QColor kColorMotivo(128, 0, 0);

// The designed layout, in twips: the solutions across the top, then two columns of frames.
namespace diseno {

constexpr Diseno kMarcoSolucion {"MarcoSolucion", textos::kMarcoSolucion, 120, 120, 14160, 1350};
constexpr Diseno kOpcionGlover {"OpcionGlover", textos::kOpcionGlover, 240, 330, 6600, 255};
constexpr Diseno kOpcionHunt {"OpcionHunt", textos::kOpcionHunt, 240, 660, 6600, 255};
constexpr Diseno kOpcionHantush {"OpcionHantush", textos::kOpcionHantush, 240, 990, 6600, 255};
constexpr Diseno kOpcionHunt2003 {"OpcionHunt2003", textos::kOpcionHunt2003, 7440, 330, 6600, 255};
constexpr Diseno kOpcionWardLough {
    "OpcionWardLough", textos::kOpcionWardLough, 7440, 660, 6600, 255};

constexpr Diseno kMarcoLecho {"MarcoLecho", textos::kMarcoLecho, 120, 1590, 6960, 2520};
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
constexpr Diseno kBotonCalcular {
    "BotonCalcularConductancia", textos::kBotonCalcularConductancia, 5640, 1575, 1200, 375};

constexpr Diseno kMarcoLimite {"MarcoLimite", textos::kMarcoLimite, 120, 4230, 6960, 1080};
constexpr Diseno kEtiquetaLimite {"EtiquetaLimite", textos::kEtiquetaLimite, 240, 390, 3960, 255};
constexpr Diseno kLimite {"Limite", nullptr, 4320, 360, 1200, 285};
constexpr Diseno kNotaLimite {"NotaLimite", textos::kNotaLimite, 240, 750, 6600, 255};

constexpr Diseno kMarcoAcuitardo {"MarcoAcuitardo", textos::kMarcoAcuitardo, 120, 5430, 6960, 1650};
constexpr Diseno kEtiquetaConductividadAcuitardo {
    "EtiquetaConductividadAcuitardo", textos::kEtiquetaConductividadAcuitardo, 240, 390, 3960, 255};
constexpr Diseno kConductividadAcuitardo {"ConductividadAcuitardo", nullptr, 4320, 360, 1200, 285};
constexpr Diseno kEtiquetaEspesorAcuitardo {
    "EtiquetaEspesorAcuitardo", textos::kEtiquetaEspesorAcuitardo, 240, 810, 3960, 255};
constexpr Diseno kEspesorAcuitardo {"EspesorAcuitardo", nullptr, 4320, 780, 1200, 285};
constexpr Diseno kEtiquetaPorosidadAcuitardo {
    "EtiquetaPorosidadAcuitardo", textos::kEtiquetaPorosidadAcuitardo, 240, 1230, 3960, 255};
constexpr Diseno kPorosidadAcuitardo {"PorosidadAcuitardo", nullptr, 4320, 1200, 1200, 285};

constexpr Diseno kMarcoFiltracion {
    "MarcoFiltracion", textos::kMarcoFiltracion, 7320, 1590, 6960, 2520};
constexpr Diseno kEtiquetaFiltracion {
    "EtiquetaFiltracion", textos::kEtiquetaFiltracion, 240, 390, 3960, 255};
constexpr Diseno kFiltracion {"Filtracion", nullptr, 4320, 360, 1200, 285};
constexpr Diseno kNotaFiltracion {"NotaFiltracion", textos::kNotaFiltracion, 240, 840, 6600, 255};
constexpr Diseno kEtiquetaConductividadAcuifero {
    "EtiquetaConductividadAcuifero", textos::kEtiquetaConductividadAcuifero, 240, 1230, 3960, 255};
constexpr Diseno kConductividadAcuifero {"ConductividadAcuifero", nullptr, 4320, 1200, 1200, 285};
constexpr Diseno kEtiquetaEspesorFiltracion {
    "EtiquetaEspesorFiltracion", textos::kEtiquetaEspesorLecho, 240, 1650, 3960, 255};
constexpr Diseno kEspesorFiltracion {"EspesorFiltracion", nullptr, 4320, 1620, 1200, 285};
constexpr Diseno kEtiquetaPermeabilidadFiltracion {
    "EtiquetaPermeabilidadFiltracion", textos::kEtiquetaPermeabilidadLecho, 240, 2070, 3960, 255};
constexpr Diseno kPermeabilidadFiltracion {
    "PermeabilidadFiltracion", nullptr, 4320, 2040, 1200, 285};
constexpr Diseno kBotonCalcularFiltracion {
    "BotonCalcularFiltracion", textos::kBotonCalcularFiltracion, 5640, 1575, 1200, 375};

constexpr Diseno kMarcoSuperior {"MarcoSuperior", textos::kMarcoSuperior, 7320, 4230, 6960, 1650};
constexpr Diseno kEtiquetaTransmisividadSuperior {
    "EtiquetaTransmisividadSuperior", textos::kEtiquetaTransmisividadSuperior, 240, 390, 3960, 255};
constexpr Diseno kTransmisividadSuperior {"TransmisividadSuperior", nullptr, 4320, 360, 1200, 285};
constexpr Diseno kEtiquetaCoeficienteSuperior {
    "EtiquetaCoeficienteSuperior", textos::kEtiquetaCoeficienteSuperior, 240, 810, 3960, 255};
constexpr Diseno kCoeficienteSuperior {"CoeficienteSuperior", nullptr, 4320, 780, 1200, 285};
constexpr Diseno kEtiquetaGoteo {"EtiquetaGoteo", textos::kEtiquetaGoteo, 240, 1230, 3960, 255};
constexpr Diseno kGoteo {"Goteo", nullptr, 4320, 1200, 1200, 285};

// Two lines for the reason, between the frames and the buttons.
constexpr Diseno kMotivo {"Motivo", nullptr, 120, 7170, 14160, 450};

constexpr Diseno kBotonAceptar {"BotonAceptar", textos::kBotonAceptar, 11640, 7710, 1200, 375};
constexpr Diseno kBotonCancelar {"BotonCancelar", textos::kBotonCancelar, 13080, 7710, 1200, 375};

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

    QGroupBox* marco_solucion = crear_marco(this, diseno::kMarcoSolucion);
    const auto opcion = [marco_solucion](const Diseno& d) {
        return colocar(new BotonOpcion(qtexto(d.texto), marco_solucion), d);
    };
    opcion_glover_ = opcion(diseno::kOpcionGlover);
    opcion_hunt_ = opcion(diseno::kOpcionHunt);
    opcion_hantush_ = opcion(diseno::kOpcionHantush);
    opcion_hunt2003_ = opcion(diseno::kOpcionHunt2003);
    opcion_ward_lough_ = opcion(diseno::kOpcionWardLough);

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
    boton_calcular_->setAutoDefault(false);

    marco_limite_ = crear_marco(this, diseno::kMarcoLimite);
    etiqueta(marco_limite_, diseno::kEtiquetaLimite);
    limite_ = crear_caja(marco_limite_, diseno::kLimite);
    etiqueta(marco_limite_, diseno::kNotaLimite);

    marco_acuitardo_ = crear_marco(this, diseno::kMarcoAcuitardo);
    etiqueta(marco_acuitardo_, diseno::kEtiquetaConductividadAcuitardo);
    conductividad_acuitardo_ = crear_caja(marco_acuitardo_, diseno::kConductividadAcuitardo);
    etiqueta(marco_acuitardo_, diseno::kEtiquetaEspesorAcuitardo);
    espesor_acuitardo_ = crear_caja(marco_acuitardo_, diseno::kEspesorAcuitardo);
    etiqueta(marco_acuitardo_, diseno::kEtiquetaPorosidadAcuitardo);
    porosidad_acuitardo_ = crear_caja(marco_acuitardo_, diseno::kPorosidadAcuitardo);

    marco_filtracion_ = crear_marco(this, diseno::kMarcoFiltracion);
    etiqueta(marco_filtracion_, diseno::kEtiquetaFiltracion);
    filtracion_ = crear_caja(marco_filtracion_, diseno::kFiltracion);
    etiqueta(marco_filtracion_, diseno::kNotaFiltracion);
    etiqueta(marco_filtracion_, diseno::kEtiquetaConductividadAcuifero);
    conductividad_acuifero_ = crear_caja(marco_filtracion_, diseno::kConductividadAcuifero);
    etiqueta(marco_filtracion_, diseno::kEtiquetaEspesorFiltracion);
    espesor_filtracion_ = crear_caja(marco_filtracion_, diseno::kEspesorFiltracion);
    etiqueta(marco_filtracion_, diseno::kEtiquetaPermeabilidadFiltracion);
    permeabilidad_filtracion_ = crear_caja(marco_filtracion_, diseno::kPermeabilidadFiltracion);
    boton_calcular_filtracion_ = crear_boton(marco_filtracion_, diseno::kBotonCalcularFiltracion);
    boton_calcular_filtracion_->setAutoDefault(false);

    marco_superior_ = crear_marco(this, diseno::kMarcoSuperior);
    etiqueta(marco_superior_, diseno::kEtiquetaTransmisividadSuperior);
    transmisividad_superior_ = crear_caja(marco_superior_, diseno::kTransmisividadSuperior);
    etiqueta(marco_superior_, diseno::kEtiquetaCoeficienteSuperior);
    coeficiente_superior_ = crear_caja(marco_superior_, diseno::kCoeficienteSuperior);
    etiqueta(marco_superior_, diseno::kEtiquetaGoteo);
    goteo_ = crear_caja(marco_superior_, diseno::kGoteo);

    motivo_texto_ = crear_etiqueta(this, diseno::kMotivo);
    motivo_texto_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    motivo_texto_->setWordWrap(true);
    poner_color_texto(*motivo_texto_, kColorMotivo);

    QPushButton* aceptar = aceptar_ = crear_boton(this, diseno::kBotonAceptar);
    aceptar->setDefault(true); // Enter accepts; Esc cancels
    QPushButton* cancelar = crear_boton(this, diseno::kBotonCancelar);
    cancelar->setAutoDefault(false);
    intro_pulsa_el_boton_enfocado(*this); // Enter on Cancelar cancels

    QWidget* const orden[] = {opcion_glover_, opcion_hunt_, opcion_hantush_, opcion_hunt2003_,
        opcion_ward_lough_, conductancia_, permeabilidad_, anchura_, espesor_, boton_calcular_,
        limite_, conductividad_acuitardo_, espesor_acuitardo_, porosidad_acuitardo_, filtracion_,
        conductividad_acuifero_, espesor_filtracion_, permeabilidad_filtracion_,
        boton_calcular_filtracion_, transmisividad_superior_, coeficiente_superior_, goteo_,
        aceptar, cancelar};
    for (std::size_t i = 1; i < std::size(orden); ++i)
        QWidget::setTabOrder(orden[i - 1], orden[i]);

    // The model's texts: an unknown solution leaves every option clear until one is chosen.
    const std::optional<Solucion> al_abrir = leer_solucion(actual.solucion);
    for (const auto& [boton, solucion] : opciones())
        boton->setChecked(al_abrir == solucion);
    const std::pair<QLineEdit*, const std::string*> cajas[]
        = {{conductancia_, &actual.conductancia}, {limite_, &actual.limite},
            {filtracion_, &actual.filtracion},
            {conductividad_acuitardo_, &actual.conductividad_acuitardo},
            {espesor_acuitardo_, &actual.espesor_acuitardo},
            {porosidad_acuitardo_, &actual.porosidad_acuitardo},
            {transmisividad_superior_, &actual.transmisividad_superior},
            {coeficiente_superior_, &actual.coeficiente_superior}, {goteo_, &actual.goteo}};
    for (const auto& [caja, texto] : cajas)
        caja->setText(QString::fromStdString(*texto));
    actualizar_controles();

    for (const auto& [boton, solucion] : opciones())
        connect(boton, &QRadioButton::toggled, this, &DialogoModelo::actualizar_controles);
    for (QLineEdit* caja : findChildren<QLineEdit*>())
        connect(caja, &QLineEdit::textChanged, this, &DialogoModelo::actualizar_controles);
    connect(boton_calcular_, &QPushButton::clicked, this, &DialogoModelo::calcular_conductancia);
    connect(boton_calcular_filtracion_, &QPushButton::clicked, this,
        &DialogoModelo::calcular_filtracion);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

std::array<std::pair<QRadioButton*, Solucion>, 5> DialogoModelo::opciones() const {
    return {{{opcion_glover_, Solucion::Glover}, {opcion_hunt_, Solucion::Hunt},
        {opcion_hantush_, Solucion::Hantush}, {opcion_hunt2003_, Solucion::Hunt2003},
        {opcion_ward_lough_, Solucion::WardLough}}};
}

std::optional<Solucion> DialogoModelo::elegida() const {
    for (const auto& [boton, solucion] : opciones())
        if (boton->isChecked())
            return solucion;
    return std::nullopt;
}

TextosModelo DialogoModelo::textos() const {
    const auto texto = [](const QLineEdit* caja) { return caja->text().toStdString(); };
    TextosModelo t;
    t.conductancia = texto(conductancia_);
    t.limite = texto(limite_);
    t.filtracion = texto(filtracion_);
    t.conductividad_acuitardo = texto(conductividad_acuitardo_);
    t.espesor_acuitardo = texto(espesor_acuitardo_);
    t.porosidad_acuitardo = texto(porosidad_acuitardo_);
    t.transmisividad_superior = texto(transmisividad_superior_);
    t.coeficiente_superior = texto(coeficiente_superior_);
    t.goteo = texto(goteo_);
    return modelo_del_dialogo(actual_, elegida(), std::move(t));
}

void DialogoModelo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        centrar_en_pantalla(*this);
        QRadioButton* foco = opcion_glover_;
        for (const auto& [boton, solucion] : opciones())
            if (boton->isChecked())
                foco = boton;
        foco->setFocus();
    }
}

TextosLecho DialogoModelo::lecho() const {
    return {permeabilidad_->text().toStdString(), anchura_->text().toStdString(),
        espesor_->text().toStdString()};
}

void DialogoModelo::calcular_conductancia() {
    if (const auto lambda = conductancia_de_lecho(lecho()))
        conductancia_->setText(QString::fromStdString(*lambda));
}

TextosFiltracion DialogoModelo::lecho_filtracion() const {
    return {conductividad_acuifero_->text().toStdString(),
        espesor_filtracion_->text().toStdString(), permeabilidad_filtracion_->text().toStdString()};
}

void DialogoModelo::calcular_filtracion() {
    if (const auto l = filtracion_de_lecho(lecho_filtracion()))
        filtracion_->setText(QString::fromStdString(*l));
}

void DialogoModelo::actualizar_controles() {
    const MarcosModelo marcos = marcos_modelo(elegida());
    marco_lecho_->setEnabled(marcos.lecho);
    marco_limite_->setEnabled(marcos.limite);
    marco_filtracion_->setEnabled(marcos.filtracion);
    marco_acuitardo_->setEnabled(marcos.acuitardo);
    marco_superior_->setEnabled(marcos.superior);
    boton_calcular_->setEnabled(lecho_completo(lecho()));
    boton_calcular_filtracion_->setEnabled(filtracion_de_lecho(lecho_filtracion()).has_value());
    const std::string motivo = motivo_ ? motivo_(textos()) : std::string();
    motivo_texto_->setText(QString::fromStdString(motivo));
    aceptar_->setEnabled(motivo.empty());
}

} // namespace fluxen
