/*
 * Builds the uncertainty dialog from fixed twip layouts, fills its boxes from the texts it opens
 * with, and rebuilds those texts from the boxes on demand. Each box edit and each toggle of the
 * switch runs actualizar_controles. That method reads the texts back through textos() and asks
 * motivo_ for a reason. It shows the reason and enables Aceptar only when the reason is empty.
 * Every widget must exist before the first actualizar_controles call, and the signals are
 * connected only after the boxes are filled.
 */
#include "gui/dialogo_incertidumbre.h"

#include "core/calculo/incertidumbre.h"
#include "core/dominio/limites.h"
#include "core/formulario/comprobar.h"
#include "gui/disposicion.h"
#include "gui/textos_gui.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <iterator>
#include <utility>

namespace fluxen {

namespace {

// The client size is in the layout's units. 7200 is the frames' 120 left margin, plus their 6960
// width, plus 120 on the right. 6390 leaves 165 below the buttons, which end at 5850 + 375 = 6225.
constexpr int kAnchoCliente = 7200;
constexpr int kAltoCliente = 6390;

// The reason the texts cannot be accepted: dark red, as the main window's labels.
const QColor kColorMotivo(128, 0, 0);

// The designed layout, in twips.
namespace diseno {

constexpr Diseno kActiva {"Activa", textos::kOpcionIncertidumbreActiva, 120, 120, 6960, 255};

constexpr Diseno kMarcoRangos {"MarcoRangos", textos::kMarcoRangos, 120, 450, 6960, 2880};
constexpr Diseno kColumnaMinimo {"ColumnaMinimo", textos::kColumnaMinimo, 4200, 300, 1200, 255};
constexpr Diseno kColumnaMaximo {"ColumnaMaximo", textos::kColumnaMaximo, 5520, 300, 1200, 255};

// One row per parameter: its label and its two boxes, 420 twips apart.
struct FilaRango {
    Diseno etiqueta;
    Diseno minimo;
    Diseno maximo;
};
// Rows start at 600 and step 420 down the frame, with the label 30 below its boxes. For n = 2 the
// boxes sit at 1440 and the label at 1470. The last row, n = 3, has boxes ending at 1860 + 285 =
// 2145, clear of the note at 2280. Only the label carries text; the boxes get nullptr.
constexpr FilaRango fila(const char* nombre_etiqueta, const char* texto, const char* nombre_minimo,
    const char* nombre_maximo, int n) {
    const int arriba = 600 + n * 420;
    return {{nombre_etiqueta, texto, 240, arriba + 30, 3840, 255},
        {nombre_minimo, nullptr, 4200, arriba, 1200, 285},
        {nombre_maximo, nullptr, 5520, arriba, 1200, 285}};
}
constexpr FilaRango kTransmisividad = fila("EtiquetaRangoTransmisividad",
    textos::kRangoTransmisividad, "TransmisividadMinimo", "TransmisividadMaximo", 0);
constexpr FilaRango kCoeficiente = fila("EtiquetaRangoCoeficiente", textos::kRangoCoeficiente,
    "CoeficienteMinimo", "CoeficienteMaximo", 1);
constexpr FilaRango kDistancia = fila(
    "EtiquetaRangoDistancia", textos::kRangoDistancia, "DistanciaMinimo", "DistanciaMaximo", 2);
constexpr FilaRango kConductancia = fila("EtiquetaRangoConductancia", textos::kRangoConductancia,
    "ConductanciaMinimo", "ConductanciaMaximo", 3);
constexpr Diseno kNotaRangos {"NotaRangos", textos::kNotaRangos, 240, 2280, 6600, 450};

constexpr Diseno kMarcoMuestreo {"MarcoMuestreo", textos::kMarcoMuestreo, 120, 3450, 6960, 1830};
constexpr Diseno kEtiquetaRealizaciones {
    "EtiquetaRealizaciones", textos::kEtiquetaRealizaciones, 240, 420, 3840, 255};
constexpr Diseno kRealizaciones {"Realizaciones", nullptr, 4200, 390, 1200, 285};
constexpr Diseno kEtiquetaSemilla {
    "EtiquetaSemilla", textos::kEtiquetaSemilla, 240, 840, 3840, 255};
constexpr Diseno kSemilla {"Semilla", nullptr, 4200, 810, 1200, 285};
constexpr Diseno kNotaMuestreo {"NotaMuestreo", textos::kNotaMuestreo, 240, 1260, 6600, 450};

// Two lines for the reason, between the frames and the buttons.
constexpr Diseno kMotivo {"Motivo", nullptr, 120, 5340, 6960, 450};

constexpr Diseno kBotonAceptar {"BotonAceptar", textos::kBotonAceptar, 4440, 5850, 1200, 375};
constexpr Diseno kBotonCancelar {"BotonCancelar", textos::kBotonCancelar, 5880, 5850, 1200, 375};

} // namespace diseno

QString q(const std::string& texto) {
    return QString::fromStdString(texto);
}

// The label states the limits of the number of realizations.
static_assert(menciona_limite(textos::kEtiquetaRealizaciones, kMinRealizaciones));
static_assert(menciona_limite(textos::kEtiquetaRealizaciones, kMaxRealizaciones));

// A range into its two boxes; a range without a maximum leaves that box empty.
void repartir(const TextosRango& rango, QLineEdit* minimo, QLineEdit* maximo) {
    minimo->setText(q(rango.minimo));
    // value_or turns a missing maximum into an empty string, which juntar later hands back to
    // rango_tecleado as typed.
    maximo->setText(q(rango.maximo.value_or(std::string())));
}

TextosRango juntar(const QLineEdit* minimo, const QLineEdit* maximo) {
    // The boxes are read exactly as typed, without trimming; building the range is left to
    // rango_tecleado.
    return rango_tecleado(minimo->text().toStdString(), maximo->text().toStdString());
}

} // namespace

DialogoIncertidumbre::DialogoIncertidumbre(
    const TextosIncertidumbre& actual, MotivoIncertidumbre motivo, QWidget* padre)
    : QDialog(padre)
    , motivo_(std::move(motivo)) {
    setObjectName(QStringLiteral("DialogoIncertidumbre"));
    setWindowTitle(qtexto(textos::kTituloIncertidumbre));
    setModal(true);
    setFont(fuente_controles());
    setFixedSize(pixeles(kAnchoCliente), pixeles(kAltoCliente));

    // Top-left alignment makes a multi-line note start at its top edge; nota also wraps the text
    // within its designed width.
    auto etiqueta = [](QWidget* marco, const Diseno& d) {
        QLabel* l = crear_etiqueta(marco, d);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    auto nota = [&](QWidget* marco, const Diseno& d) { etiqueta(marco, d)->setWordWrap(true); };

    activa_
        = colocar(new QCheckBox(qtexto(textos::kOpcionIncertidumbreActiva), this), diseno::kActiva);

    // The frames are kept as members so actualizar_controles can enable or disable all their
    // children at once.
    QGroupBox* rangos = marco_rangos_ = crear_marco(this, diseno::kMarcoRangos);
    for (const Diseno& d : {diseno::kColumnaMinimo, diseno::kColumnaMaximo})
        crear_etiqueta(rangos, d)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto rango = [&](const diseno::FilaRango& f) {
        etiqueta(rangos, f.etiqueta);
        return Rango {crear_caja(rangos, f.minimo), crear_caja(rangos, f.maximo)};
    };
    transmisividad_ = rango(diseno::kTransmisividad);
    coeficiente_ = rango(diseno::kCoeficiente);
    distancia_ = rango(diseno::kDistancia);
    conductancia_ = rango(diseno::kConductancia);
    nota(rangos, diseno::kNotaRangos);

    QGroupBox* muestreo = marco_muestreo_ = crear_marco(this, diseno::kMarcoMuestreo);
    etiqueta(muestreo, diseno::kEtiquetaRealizaciones);
    realizaciones_ = crear_caja(muestreo, diseno::kRealizaciones);
    etiqueta(muestreo, diseno::kEtiquetaSemilla);
    semilla_ = crear_caja(muestreo, diseno::kSemilla);
    nota(muestreo, diseno::kNotaMuestreo);
    // An empty box takes the study's default, shown in grey.
    const Incertidumbre por_defecto;
    // The placeholder is not text, so textos() still returns an empty string for an untouched box.
    realizaciones_->setPlaceholderText(QString::number(por_defecto.realizaciones));
    semilla_->setPlaceholderText(QString::number(por_defecto.semilla));

    motivo_texto_ = crear_etiqueta(this, diseno::kMotivo);
    motivo_texto_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    motivo_texto_->setWordWrap(true);
    poner_color_texto(*motivo_texto_, kColorMotivo);

    QPushButton* aceptar = aceptar_ = crear_boton(this, diseno::kBotonAceptar);
    aceptar->setDefault(true); // Enter accepts; Esc cancels
    QPushButton* cancelar = crear_boton(this, diseno::kBotonCancelar);
    cancelar->setAutoDefault(false);
    intro_pulsa_el_boton_enfocado(*this); // Enter on Cancelar cancels

    // Tab follows the visual order: the switch, each minimum before its maximum, the sampling
    // boxes, then the buttons. The loop links each widget to the next, so a new control has to be
    // inserted here at its place.
    QWidget* const orden[] = {activa_, transmisividad_.minimo, transmisividad_.maximo,
        coeficiente_.minimo, coeficiente_.maximo, distancia_.minimo, distancia_.maximo,
        conductancia_.minimo, conductancia_.maximo, realizaciones_, semilla_, aceptar, cancelar};
    for (std::size_t i = 1; i < std::size(orden); ++i)
        QWidget::setTabOrder(orden[i - 1], orden[i]);

    // The texts are loaded before any signal is connected, so these setText calls do not each run
    // the check.
    repartir(actual.transmisividad, transmisividad_.minimo, transmisividad_.maximo);
    repartir(actual.coeficiente, coeficiente_.minimo, coeficiente_.maximo);
    repartir(actual.distancia, distancia_.minimo, distancia_.maximo);
    repartir(actual.conductancia, conductancia_.minimo, conductancia_.maximo);
    realizaciones_->setText(q(actual.realizaciones));
    semilla_->setText(q(actual.semilla));
    activa_->setChecked(actual.activa);
    // This is called once by hand, because no signal has fired yet, to set the frames' state and
    // show the first reason.
    actualizar_controles();

    connect(activa_, &QCheckBox::toggled, this, &DialogoIncertidumbre::actualizar_controles);
    // findChildren searches recursively, so it also reaches the boxes inside both frames; every
    // box rechecks the texts on each keystroke.
    for (QLineEdit* caja : findChildren<QLineEdit*>())
        connect(caja, &QLineEdit::textChanged, this, &DialogoIncertidumbre::actualizar_controles);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TextosIncertidumbre DialogoIncertidumbre::textos() const {
    TextosIncertidumbre t;
    t.realizaciones = realizaciones_->text().toStdString();
    t.semilla = semilla_->text().toStdString();
    t.transmisividad = juntar(transmisividad_.minimo, transmisividad_.maximo);
    t.coeficiente = juntar(coeficiente_.minimo, coeficiente_.maximo);
    t.distancia = juntar(distancia_.minimo, distancia_.maximo);
    t.conductancia = juntar(conductancia_.minimo, conductancia_.maximo);
    t.activa = activa_->isChecked();
    return t;
}

void DialogoIncertidumbre::actualizar_controles() {
    // The frames are only disabled, not cleared, so typed ranges survive switching off and back
    // on.
    for (QGroupBox* marco : {marco_rangos_, marco_muestreo_})
        marco->setEnabled(activa_->isChecked());
    // The reason is computed from the full texts even with the switch off. Without a motivo_
    // callback there is never a reason, and Aceptar stays enabled.
    const std::string motivo = motivo_ ? motivo_(textos()) : std::string();
    motivo_texto_->setText(q(motivo));
    aceptar_->setEnabled(motivo.empty());
}

void DialogoIncertidumbre::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimized window.
    // Only a show requested by the program centres the dialog and picks the focus.
    if (!event->spontaneous()) {
        centrar_en_pantalla(*this);
        // With the switch off both frames are disabled, so the switch is the only box-side control
        // that can take the focus.
        if (activa_->isChecked())
            transmisividad_.minimo->setFocus();
        else
            activa_->setFocus();
    }
}

} // namespace fluxen
