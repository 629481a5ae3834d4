/*
 * Builds the help dialog: a QTextBrowser over the pages in the program's resources, with back,
 * forward and index buttons above it and a close button below. The browser's backwardAvailable and
 * forwardAvailable signals switch the arrows on only while there is history to move through, and
 * the buttons drive the browser in turn. When the index page was not built into the resources, the
 * dialog shows a short HTML notice and disables the index button.
 */
#include "gui/ventana_ayuda.h"

#include "gui/textos_gui.h"

#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace fluxen {

namespace {

// Makes a navigation button with the style's standard icon; auto-default is off, so Enter in the
// dialog does not press it.
QPushButton* boton_navegacion(const char* texto, const char* pista, const char* nombre,
    QStyle::StandardPixmap icono, QWidget* padre) {
    auto* boton = new QPushButton(QString::fromUtf8(texto), padre);
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setToolTip(QString::fromUtf8(pista));
    boton->setIcon(padre->style()->standardIcon(icono));
    boton->setAutoDefault(false);
    return boton;
}

} // namespace

VentanaAyuda::VentanaAyuda(QWidget* padre)
    : QDialog(padre)
    , navegador_(new QTextBrowser(this))
    , atras_(boton_navegacion(
          textos::kAyudaAtras, textos::kAyudaAtrasPista, "botonAtras", QStyle::SP_ArrowBack, this))
    , adelante_(boton_navegacion(textos::kAyudaAdelante, textos::kAyudaAdelantePista,
          "botonAdelante", QStyle::SP_ArrowForward, this))
    , indice_(boton_navegacion(textos::kAyudaIndice, textos::kAyudaIndicePista, "botonIndice",
          QStyle::SP_DirHomeIcon, this))
    , cerrar_(new QPushButton(QString::fromUtf8(textos::kAyudaCerrar), this)) {
    setObjectName(QStringLiteral("VentanaAyuda"));
    setWindowTitle(QString::fromUtf8(textos::kAyudaTitulo));
    QIcon icono(QString::fromUtf8(textos::kIconoPrograma));
    icono.addFile(QString::fromUtf8(textos::kIconoPrograma256));
    setWindowIcon(icono);
    setSizeGripEnabled(true);
    resize(760, 560);

    navegador_->setObjectName(QStringLiteral("navegador"));
    navegador_->setOpenExternalLinks(true);
    // Relative links and pictures in the pages are found in the resource folder.
    navegador_->setSearchPaths({QString::fromUtf8(textos::kAyudaCarpeta)});

    atras_->setShortcut(QKeySequence::Back);
    adelante_->setShortcut(QKeySequence::Forward);
    // Both start off: a new browser has no history, and the connections below switch them on once
    // it has.
    atras_->setEnabled(false);
    adelante_->setEnabled(false);
    cerrar_->setObjectName(QStringLiteral("botonCerrar"));
    cerrar_->setAutoDefault(false);

    auto* barra = new QHBoxLayout;
    barra->addWidget(atras_);
    barra->addWidget(adelante_);
    barra->addWidget(indice_);
    barra->addStretch(1);

    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(cerrar_);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(barra);
    principal->addWidget(navegador_, 1);
    principal->addLayout(pie);

    connect(navegador_, &QTextBrowser::backwardAvailable, atras_, &QPushButton::setEnabled);
    connect(navegador_, &QTextBrowser::forwardAvailable, adelante_, &QPushButton::setEnabled);
    connect(atras_, &QPushButton::clicked, navegador_, &QTextBrowser::backward);
    connect(adelante_, &QPushButton::clicked, navegador_, &QTextBrowser::forward);
    connect(indice_, &QPushButton::clicked, this,
        [this] { navegador_->setSource(QUrl(QString::fromUtf8(textos::kAyudaPaginaIndice))); });
    // Closing rejects the dialog, as Esc does.
    connect(cerrar_, &QPushButton::clicked, this, &QDialog::reject);

    // Checked with the resource file name, while setSource takes the qrc: URL of the same page.
    if (QFile::exists(QString::fromUtf8(textos::kAyudaFicheroIndice))) {
        navegador_->setSource(QUrl(QString::fromUtf8(textos::kAyudaPaginaIndice)));
    } else {
        navegador_->setHtml(QString::fromUtf8(textos::kAyudaNoDisponible));
        indice_->setEnabled(false);
    }
    navegador_->setFocus();
}

} // namespace fluxen
