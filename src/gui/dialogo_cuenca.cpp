/*
 * Builds the basin dialog from four group boxes of text boxes and editable lists, each paired with
 * an accessor that names one string of a TextosProyectoCuenca. The widgets start from textos_ and
 * are read back only by textos(), so nothing is written while the dialog is open. The layer and
 * field lists are refilled from the files in the river and well boxes through the capas_ and
 * campos_ callbacks. This happens when a file is chosen, when a file box's edit is finished, and
 * when the layer changes.
 */
#include "gui/dialogo_cuenca.h"

#include "gui/dialogos.h"
#include "gui/disposicion.h"
#include "gui/textos_gui.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace fluxen {

DialogoCuenca::DialogoCuenca(const TextosProyectoCuenca& textos, const std::string& proyecto,
    Dialogos& dialogos, Campos campos, Capas capas, QWidget* padre)
    : QDialog(padre)
    , textos_(textos)
    , proyecto_(proyecto)
    , dialogos_(dialogos)
    , campos_(std::move(campos))
    , capas_(std::move(capas)) {
    setObjectName(QStringLiteral("DialogoCuenca"));
    setWindowTitle(qtexto(textos::kTituloDialogoCuenca));
    setFont(fuente_controles());
    // The texts each box edits.
#define FLUXEN_ACCESO(campo) [](TextosProyectoCuenca& t) -> std::string& { return t.campo; }

    // marco returns the group box together with its form layout, so rows can be added before the
    // box is placed in the grid.
    const auto marco = [](const char* titulo) {
        auto* m = new QGroupBox(qtexto(titulo));
        auto* f = new QFormLayout(m);
        return std::make_pair(m, f);
    };
    const auto fila = [](QFormLayout* f, const char* etiqueta, QWidget* campo) {
        auto* l = new QLabel(qtexto(etiqueta));
        l->setBuddy(campo);
        f->addRow(l, campo);
    };
    // A file's box with its "…" button beside it.
    const auto fichero = [&](QFormLayout* f, const char* etiqueta, const char* nombre,
                             const Acceso& acceso, const char* filtro) {
        // caja records the box with its accessor, so textos() reads the file's path back like any
        // other value.
        QLineEdit* e = caja(nombre, acceso);
        auto* boton = new QPushButton(qtexto(textos::kBotonElegirDatos));
        boton->setObjectName(QString::fromLatin1(nombre) + QStringLiteral("Elegir"));
        boton->setFixedWidth(36);
        connect(boton, &QPushButton::clicked, this, [this, e, filtro] { elegir(e, filtro); });
        // A path typed by hand refills the lists just as one chosen with the "…" button does.
        connect(e, &QLineEdit::editingFinished, this, [this] {
            llenar_capas();
            llenar_campos();
        });
        auto* junto = new QWidget;
        auto* h = new QHBoxLayout(junto);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(e, 1);
        h->addWidget(boton);
        auto* l = new QLabel(qtexto(etiqueta));
        l->setBuddy(e);
        f->addRow(l, junto);
    };

    auto [estudio, fe] = marco(textos::kMarcoCuencaEstudio);
    fila(fe, textos::kCuencaTransmisividad,
        caja("Transmisividad", FLUXEN_ACCESO(estudio.transmisividad)));
    fila(fe, textos::kCuencaCoeficiente, caja("Coeficiente", FLUXEN_ACCESO(estudio.coeficiente)));
    fila(fe, textos::kCuencaTiempo, caja("Tiempo", FLUXEN_ACCESO(estudio.tiempo_estudio)));
    fila(fe, textos::kCuencaNumero, caja("Numero", FLUXEN_ACCESO(estudio.num_tiempos)));
    fila(fe, textos::kCuencaInforme, caja("Fichero", FLUXEN_ACCESO(estudio.fichero_informe)));
    fila(fe, textos::kCuencaSolucion,
        lista("Solucion", FLUXEN_ACCESO(estudio.modelo.solucion),
            {QStringLiteral("Glover"), QStringLiteral("Hunt")}));
    fila(fe, textos::kCuencaConductancia,
        caja("Conductancia", FLUXEN_ACCESO(estudio.modelo.conductancia)));

    auto [red, fr] = marco(textos::kMarcoCuencaRed);
    fichero(fr, textos::kCuencaRios, "Rios", FLUXEN_ACCESO(cuenca.rios), textos::kFiltroDatosRed);
    // Kept as members because llenar_capas and llenar_campos read them; campos_red_ holds the
    // reach, river and λ lists, in that order.
    capa_ = lista("CapaRios", FLUXEN_ACCESO(cuenca.capa_rios), {});
    fila(fr, textos::kCuencaCapa, capa_);
    // A change of layer only refills the fields; the layer list itself is refilled from the river
    // file.
    connect(capa_, &QComboBox::currentTextChanged, this, [this] { llenar_campos(); });
    campos_red_ = {lista("CampoTramo", FLUXEN_ACCESO(cuenca.campo_tramo), {}),
        lista("CampoRio", FLUXEN_ACCESO(cuenca.campo_rio), {}),
        lista("CampoConductancia", FLUXEN_ACCESO(cuenca.campo_conductancia), {})};
    fila(fr, textos::kCuencaCampoTramo, campos_red_[0]);
    fila(fr, textos::kCuencaCampoRio, campos_red_[1]);
    fila(fr, textos::kCuencaCampoConductancia, campos_red_[2]);

    auto [pozos, fp] = marco(textos::kMarcoCuencaPozos);
    fichero(
        fp, textos::kCuencaPozos, "Pozos", FLUXEN_ACCESO(cuenca.pozos), textos::kFiltroDatosPozos);
    campo_pozo_ = lista("CampoPozo", FLUXEN_ACCESO(cuenca.campo_pozo), {});
    fila(fp, textos::kCuencaCampoPozo, campo_pozo_);
    fila(fp, textos::kCuencaEpsg, caja("EPSG", FLUXEN_ACCESO(cuenca.epsg)));
    fichero(fp, textos::kCuencaBombeos, "Bombeos", FLUXEN_ACCESO(cuenca.bombeos),
        textos::kFiltroBombeos);

    auto [metodo, fm] = marco(textos::kMarcoCuencaMetodo);
    fila(fm, textos::kCuencaReparto,
        lista("Reparto", FLUXEN_ACCESO(cuenca.reparto),
            {QStringLiteral("web2"), QStringLiteral("web1"), QStringLiteral("inverso2"),
                QStringLiteral("inverso1")}));
    fila(fm, textos::kCuencaProximidad,
        lista("Proximidad", FLUXEN_ACCESO(cuenca.proximidad),
            {QStringLiteral("adyacente+expansivo"), QStringLiteral("expansivo"),
                QStringLiteral("adyacente"), QStringLiteral("radio"), QStringLiteral("todo")}));
    fila(fm, textos::kCuencaRadio, caja("Radio", FLUXEN_ACCESO(cuenca.radio)));
    fila(fm, textos::kCuencaUmbral, caja("Umbral", FLUXEN_ACCESO(cuenca.umbral)));
    fila(fm, textos::kCuencaFraccionMinima,
        caja("FraccionMinima", FLUXEN_ACCESO(cuenca.fraccion_minima)));

#undef FLUXEN_ACCESO
    auto* rejilla = new QGridLayout;
    rejilla->addWidget(estudio, 0, 0);
    rejilla->addWidget(red, 0, 1);
    rejilla->addWidget(metodo, 1, 0);
    rejilla->addWidget(pozos, 1, 1);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    botones->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BotonAceptar"));
    botones->button(QDialogButtonBox::Ok)->setText(qtexto(textos::kBotonAceptar));
    botones->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BotonCancelar"));
    botones->button(QDialogButtonBox::Cancel)->setText(qtexto(textos::kBotonCancelar));
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(rejilla);
    disposicion->addWidget(botones);
    // The file boxes are found by the object names given above, because fichero does not return
    // its box. This must come before llenar_capas and llenar_campos, which read rios_ and pozos_.
    rios_ = findChild<QLineEdit*>(QStringLiteral("Rios"));
    pozos_ = findChild<QLineEdit*>(QStringLiteral("Pozos"));
    llenar_capas();
    llenar_campos();
}

// The list offers the file's layers of lines, and keeps the text typed.
void DialogoCuenca::llenar_capas() {
    // Blocking signals keeps clear() and addItem from firing currentTextChanged, which would
    // refill the fields for each change. The text saved before clear() is put back, so a layer
    // that is not in the file stays as typed.
    const QSignalBlocker bloqueo(capa_);
    const QString texto = capa_->currentText();
    capa_->clear();
    // With no capas_ callback, the list holds only the kept text.
    if (capas_)
        for (const std::string& c : capas_(rios_->text().toStdString()))
            capa_->addItem(QString::fromStdString(c));
    capa_->setCurrentText(texto);
}

// Each list offers the layer's fields, and keeps the text typed.
void DialogoCuenca::llenar_campos() {
    const auto llenar = [](QComboBox* lista, const std::vector<std::string>& campos) {
        const QString texto = lista->currentText();
        lista->clear();
        for (const std::string& c : campos)
            lista->addItem(QString::fromStdString(c));
        lista->setCurrentText(texto);
    };
    // The network's fields come from the river file and the layer text, with lines true. The well
    // fields are asked for with an empty layer name and lines false.
    const std::vector<std::string> red = campos_
        ? campos_(rios_->text().toStdString(), capa_->currentText().toStdString(), true)
        : std::vector<std::string> {};
    for (QComboBox* lista : campos_red_)
        llenar(lista, red);
    llenar(campo_pozo_,
        campos_ ? campos_(pozos_->text().toStdString(), {}, false) : std::vector<std::string> {});
}

// Shows the accessor's current value and records the pair, so the box is read back by textos().
QLineEdit* DialogoCuenca::caja(const char* nombre, const Acceso& acceso) {
    auto* e = new QLineEdit(QString::fromStdString(acceso(textos_)));
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMinimumWidth(160);
    cajas_.emplace_back(e, acceso);
    return e;
}

// Editable, so values outside opciones can be typed; setCurrentText after addItems selects a
// matching option or else just sets the edit text.
QComboBox* DialogoCuenca::lista(
    const char* nombre, const Acceso& acceso, const QStringList& opciones) {
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(nombre));
    c->setEditable(true);
    c->addItems(opciones);
    c->setCurrentText(QString::fromStdString(acceso(textos_)));
    listas_.emplace_back(c, acceso);
    return c;
}

void DialogoCuenca::elegir(QLineEdit* caja, const char* filtro) {
    const QFileInfo proyecto(QString::fromStdString(proyecto_));
    // The file dialog opens in the project file's folder; an empty answer means it was cancelled
    // and nothing changes.
    const QString elegido = dialogos_.elegir_fichero_datos(qtexto(filtro), proyecto.absolutePath());
    if (elegido.isEmpty())
        return;
    // The path goes through ruta_en_proyecto before entering the box. setText does not emit
    // editingFinished, so the lists are refilled here directly.
    caja->setText(QString::fromStdString(ruta_en_proyecto(proyecto_, elegido.toStdString())));
    llenar_capas();
    llenar_campos();
}

// Starts from the copy made at construction, so strings that no widget edits keep their values.
TextosProyectoCuenca DialogoCuenca::textos() const {
    TextosProyectoCuenca t = textos_;
    for (const auto& [caja, acceso] : cajas_)
        acceso(t) = caja->text().toStdString();
    for (const auto& [lista, acceso] : listas_)
        acceso(t) = lista->currentText().toStdString();
    return t;
}

} // namespace fluxen
