/*
 * Builds the start screen's title page from fixed layout tables (buttons, a title picture, texts
 * and pictures), each placed through the layout helpers. ejecutar fits the dialog to the screen,
 * maximizes it and runs it modally. When given a project, it also queues entry into it. entrar
 * runs a fresh main window modally each time and closes the start screen when that window returns
 * kSalirDelPrograma.
 */
#include "gui/pantalla_inicio.h"

#include "gui/acerca_de.h"
#include "gui/disposicion.h"
#include "gui/textos_gui.h"
#include "gui/ventana_principal.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace fluxen {

namespace {

// kGrisTitulo fills the title's background; the other two colour texts in kTextos, which point at
// them.
const QColor kGrisTitulo(224, 224, 224);
const QColor kMorado(64, 0, 64);
const QColor kGranate(128, 0, 0);

// The title page's own sizes, in pixels: the window's font, the buttons' and small texts',
// and the large texts'.
constexpr int kPixelesVentana = 24;
constexpr int kPixelesBotones = 13;
constexpr int kPixelesGrandes = 16;

// The designed layout.
namespace diseno {

constexpr Diseno kBotonAcercaDe {"Command3", textos::kBotonAcercaDe, 6480, 7920, 1335, 375};
constexpr Diseno kTitulo {"Picture1", nullptr, 2160, 2640, 8055, 2415};
constexpr Diseno kBotonSalir {"Command2", textos::kBotonSalir, 7920, 7920, 1575, 375};
constexpr Diseno kBotonEntrar {"Command1", textos::kBotonEntrar, 9600, 7920, 1575, 375};

// The texts, with their font, colour (none: the window's) and alignment.
struct Texto {
    Diseno diseno;
    bool estrecha;
    int pixeles;
    bool negrita;
    // Null skips poner_color_texto in the constructor, so the label keeps the window's colour.
    const QColor* color;
    Qt::Alignment alineacion;
};
constexpr Qt::Alignment kCentrado = Qt::AlignHCenter | Qt::AlignTop;
const Texto kTextos[] = {
    {{"Label2", textos::kInicioVersion, 6240, 5160, 3972, 372}, true, kPixelesGrandes, true,
        &kMorado, kCentrado},
    {{"Label4", textos::kInicioGrupo, 9480, 1800, 2652, 732}, false, kPixelesBotones, true,
        &kGranate, kCentrado},
    {{"Label1", textos::kInicioEquipo, 360, 2040, 1932, 1092}, false, kPixelesBotones, true,
        nullptr, kCentrado},
    {{"Label3", textos::kInicioDescripcion, 480, 5400, 4812, 1452}, true, kPixelesGrandes, true,
        &kMorado, kCentrado},
    {{"Label5", textos::kInicioTaller, 2520, 7320, 5652, 492}, false, kPixelesBotones, false,
        nullptr, Qt::AlignLeft | Qt::AlignTop},
};

// The pictures, each from the program's resources.
struct Imagen {
    Diseno diseno;
    const char* recurso;
};
// Unlike the title, these pictures are set as they are, unscaled.
constexpr Imagen kImagenes[] = {
    {{"Image1", nullptr, 600, 720, 1515, 1380}, ":/imagenes/emblema.png"},
    {{"Image2", nullptr, 10440, 360, 1620, 1380}, ":/imagenes/logo_instituto.png"},
    {{"Image3", nullptr, 840, 7080, 1320, 810}, ":/imagenes/logo_departamento.png"},
};

} // namespace diseno

} // namespace

// Qt::Window makes the dialog a top-level window of its own.
PantallaInicio::PantallaInicio(Dialogos& dialogos, QWidget* padre)
    : QDialog(padre, Qt::Window)
    , dialogos_(dialogos)
    , fondo_(QStringLiteral(":/imagenes/fondo.png")) {
    setObjectName(QStringLiteral("frmPrincipio"));
    setWindowTitle(qtexto(textos::kTituloAplicacion));
    setFont(fuente_controles(kPixelesVentana, true));
    // Only the initial size: ejecutar later sets the geometry to the screen's available area.
    resize(pixeles(12240), pixeles(8670));

    // Every button gets the bold button font after crear_boton has placed it.
    auto boton = [this](const Diseno& d) {
        QPushButton* b = crear_boton(this, d);
        b->setFont(fuente_controles(kPixelesBotones, true));
        return b;
    };
    QPushButton* boton_acerca_de = boton(diseno::kBotonAcercaDe);

    auto* titulo = colocar(new QLabel(this), diseno::kTitulo);
    // A QLabel paints its palette's Window colour only with autofill on, so the grey needs both
    // settings.
    titulo->setAutoFillBackground(true);
    QPalette gris = titulo->palette();
    gris.setColor(QPalette::Window, kGrisTitulo);
    titulo->setPalette(gris);
    titulo->setAlignment(Qt::AlignCenter);
    // The title picture is larger than its box: it is shown whole, scaled down to fit.
    titulo->setPixmap(QPixmap(QStringLiteral(":/imagenes/titulo.png"))
                          .scaled(titulo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    QPushButton* boton_salir = boton(diseno::kBotonSalir);
    QPushButton* boton_entrar = boton(diseno::kBotonEntrar);

    for (const diseno::Texto& t : diseno::kTextos) {
        QLabel* etiqueta = crear_etiqueta(this, t.diseno);
        // `estrecha` chooses the narrow font over the controls' font, at the text's own size and
        // weight.
        etiqueta->setFont(t.estrecha ? fuente_estrecha(t.pixeles, t.negrita)
                                     : fuente_controles(t.pixeles, t.negrita));
        etiqueta->setWordWrap(true);
        etiqueta->setAlignment(t.alineacion);
        if (t.color)
            poner_color_texto(*etiqueta, *t.color);
    }
    for (const diseno::Imagen& imagen : diseno::kImagenes)
        colocar(new QLabel(this), imagen.diseno)
            ->setPixmap(QPixmap(QString::fromLatin1(imagen.recurso)));

    // Tab goes About, Exit, Enter, and focus starts on About.
    QWidget::setTabOrder(boton_acerca_de, boton_salir);
    QWidget::setTabOrder(boton_salir, boton_entrar);
    boton_acerca_de->setFocus();

    intro_pulsa_el_boton_enfocado(*this);

    // A lambda, because clicked's bool argument cannot go to entrar's QString parameter, and a
    // member pointer cannot use entrar's default argument.
    connect(boton_entrar, &QPushButton::clicked, this, [this] { entrar(); });
    connect(boton_salir, &QPushButton::clicked, this, &PantallaInicio::salir);
    connect(boton_acerca_de, &QPushButton::clicked, this, &PantallaInicio::acerca_de);
}

void PantallaInicio::ejecutar(const QString& proyecto) {
    // With no screen known, the geometry stays as the constructor set it.
    if (const QScreen* pantalla = screen())
        setGeometry(pantalla->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    if (!proyecto.isEmpty())
        QTimer::singleShot(0, this, [this, proyecto] { entrar(proyecto); });
    exec();
}

// The background picture is repeated, unscaled, from the top-left corner over the whole
// window, whatever the screen's size.
void PantallaInicio::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.drawTiledPixmap(rect(), fondo_);
}

// Each visit gets a new main window with its defaults. "Salir del Programa" there ends the
// program here too, once that window has closed.
void PantallaInicio::entrar(const QString& proyecto) {
    // Any result other than kSalirDelPrograma returns to the start screen.
    int resultado = QDialog::Rejected;
    {
        // The inner scope destroys the main window before its result is acted on.
        VentanaPrincipal ventana(dialogos_, this);
        ventana.abrir_al_iniciar(proyecto);
        resultado = ventana.exec();
    }
    if (resultado == VentanaPrincipal::kSalirDelPrograma)
        salir();
}

void PantallaInicio::salir() {
    // Rejecting ends exec in ejecutar, which then returns.
    reject();
}

void PantallaInicio::acerca_de() {
    AcercaDe acerca(this);
    acerca.exec();
}

} // namespace fluxen
