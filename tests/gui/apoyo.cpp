/*
 * Helpers for Qt GUI tests. They set up resources and a settings folder for the process, watch for
 * modal dialogs to act on or close, simulate typing, row clicks and menu navigation, and check
 * windows for missing or repeated keyboard mnemonics and for captions that do not fit their
 * widgets. Actions on a dialog are scheduled on the event loop before the call that opens it,
 * because that call blocks until the dialog closes. VigilanteModales is armed before such a call
 * and disarmed after it, and its failure list holds whatever it had to close. Each check returns
 * one string per problem found.
 */
#include "apoyo.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

void iniciar_recursos() {
    Q_INIT_RESOURCE(fluxen);
    // Settings the windows keep (the recent projects) go to a test folder, not the user's: one
    // of this process's own, so that test programs run side by side (ctest -j) do not see each
    // other's recent projects.
    QStandardPaths::setTestModeEnabled(true);
    // Static, so the folder lives until the process ends and stays valid for every window that
    // writes settings; a second call reuses the same folder.
    static const QTemporaryDir ajustes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
}

// Single shot: it fires once after `segundos` seconds, for example 10 gives 10 000 ms, and
// disparar starts it again.
VigilanteModales::VigilanteModales(int segundos) {
    temporizador_.setSingleShot(true);
    temporizador_.setInterval(segundos * 1000);
    connect(&temporizador_, &QTimer::timeout, this, &VigilanteModales::disparar);
}

void VigilanteModales::armar() {
    // Failures from an earlier arming are dropped, so each armed period reports only its own.
    fallos_.clear();
    temporizador_.start();
}

void VigilanteModales::desarmar() {
    temporizador_.stop();
}

void VigilanteModales::disparar() {
    // activeModalWidget gives the topmost modal, so nested dialogs are closed from the innermost
    // outwards, and each one is recorded.
    while (QWidget* ventana_modal = QApplication::activeModalWidget()) {
        fallos_ << QStringLiteral("modal window \"%1\" (%2) was left open")
                       .arg(ventana_modal->objectName(), ventana_modal->windowTitle());
        ventana_modal->close();
        // If the dialog refuses to close it is hidden anyway; otherwise it would stay the active
        // modal and this loop would never end.
        if (ventana_modal->isVisible())
            ventana_modal->hide();
    }
    temporizador_.start(); // a window that opens after these ones is caught too
}

void al_abrirse_modal(std::function<void(QWidget*)> accion) {
    // The modal already open now, if any, is remembered so that only a dialog opened after this
    // call counts.
    const QPointer<QWidget> antes = QApplication::activeModalWidget();
    // A zero-delay shot runs on the next pass of the event loop, which is the dialog's own loop
    // once it opens. This function must therefore be called before the call that opens the dialog.
    QTimer::singleShot(0, [antes, accion] {
        const QPointer<QWidget> ventana_modal = QApplication::activeModalWidget();
        if (!ventana_modal || ventana_modal == antes) {
            QFAIL("no modal window opened");
            return;
        }
        // A dialog counts as active while its parent window still has the keyboard: wait for
        // the keyboard itself.
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == ventana_modal; }))
            QTest::qFail("the modal window did not take the keyboard", __FILE__, __LINE__);
        else
            accion(ventana_modal);
        // The pointer clears itself if the action deleted the dialog. A dialog still shown is
        // closed so that the blocked call returns and the test does not hang.
        if (ventana_modal && ventana_modal->isVisible())
            ventana_modal->close();
    });
}

void al_abrirse_modal_llamado(const QString& nombre, std::function<void(QWidget*)> accion) {
    // Parented to the application so it outlives the calling scope. It polls every 5 ms until a
    // modal with this object name holds the keyboard, which suits dialogs that open after others.
    auto* watch = new QTimer(QCoreApplication::instance());
    watch->setInterval(5);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, nombre, accion] {
        const QPointer<QWidget> ventana_modal = QApplication::activeModalWidget();
        if (!ventana_modal || ventana_modal->objectName() != nombre
            || QApplication::activeWindow() != ventana_modal)
            return;
        // Stopped and scheduled for deletion before the action, since the action may run a nested
        // event loop in which the timer would fire again and repeat it.
        watch->stop();
        watch->deleteLater();
        accion(ventana_modal);
        if (ventana_modal && ventana_modal->isVisible())
            ventana_modal->close();
    });
    watch->start();
}

void escribir_en(QLineEdit* caja, const QString& texto) {
    // The click gives focus, and Ctrl+A selects the whole text so that typing replaces it. Empty
    // text needs Delete, because typing nothing would leave the old text selected.
    QTest::mouseClick(caja, Qt::LeftButton);
    QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
    if (texto.isEmpty())
        QTest::keyClick(caja, Qt::Key_Delete);
    else
        QTest::keyClicks(caja, texto);
}

void pulsar_fila(QListWidget* lista, int fila) {
    const QRect linea = lista->visualItemRect(lista->item(fila));
    // The row's rectangle is in viewport coordinates, so the click goes to the viewport at its
    // centre.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, linea.center());
}

void elegir_menu(QWidget* ventana, const char* menu, const char* elemento) {
    // The bar, the menu and the action are found among the window's descendants by object name.
    auto* barra = ventana->findChild<QMenuBar*>();
    auto* desplegable = ventana->findChild<QMenu*>(QString::fromLatin1(menu));
    auto* accion = ventana->findChild<QAction*>(QString::fromLatin1(elemento));
    QVERIFY2(barra && desplegable && accion, elemento);
    // The menus from the bar down to this one.
    QList<QMenu*> cadena {desplegable};
    // Climbs from the target menu through parent menus until the parent is no longer a QMenu,
    // leaving the chain ordered from the bar downwards.
    while (auto* padre = qobject_cast<QMenu*>(cadena.first()->parentWidget()))
        cadena.prepend(padre);
    // Opens the top menu by clicking its title in the bar. Each submenu is then opened by clicking
    // its entry in the menu above it, waiting until it is shown.
    QTest::mouseClick(
        barra, Qt::LeftButton, {}, barra->actionGeometry(cadena.first()->menuAction()).center());
    for (qsizetype i = 1; i < cadena.size(); ++i) {
        QVERIFY2(cadena[i - 1]->isVisible(), qPrintable(cadena[i - 1]->objectName()));
        QTest::mouseClick(cadena[i - 1], Qt::LeftButton, {},
            cadena[i - 1]->actionGeometry(cadena[i]->menuAction()).center());
        QVERIFY(QTest::qWaitFor([&] { return cadena[i]->isVisible(); }));
    }
    QVERIFY2(desplegable->isVisible(), menu);
    QTest::mouseClick(
        desplegable, Qt::LeftButton, {}, desplegable->actionGeometry(accion).center());
}

namespace {

// The keys of the captions, which must be there and differ; each submenu is walked too.
void faltas_en(const QList<QAction*>& acciones, const QString& donde, QStringList& faltas) {
    // Keys are compared only within one menu level; each submenu gets its own list through the
    // recursion, so a key may repeat at different levels.
    QList<QKeySequence> vistas;
    for (const QAction* accion : acciones) {
        if (accion->isSeparator())
            continue;
        const QString texto = accion->text();
        const QKeySequence tecla = QKeySequence::mnemonic(texto);
        // An empty key is only reported as missing; it never reaches the "taken" check.
        if (tecla.isEmpty())
            faltas << donde + QStringLiteral(": no key in \"%1\"").arg(texto);
        else if (vistas.contains(tecla))
            faltas << donde + QStringLiteral(": the key of \"%1\" is taken").arg(texto);
        vistas << tecla;
        if (const QMenu* submenu = accion->menu())
            faltas_en(submenu->actions(), donde + QStringLiteral(" > ") + texto, faltas);
    }
}

} // namespace

QStringList faltas_de_teclas(const QWidget* ventana) {
    QStringList faltas;
    const auto* barra = ventana->findChild<QMenuBar*>();
    // A window with no bar, or an empty one, gives the single entry "no menu bar".
    if (!barra || barra->actions().isEmpty())
        return {QStringLiteral("no menu bar")};
    faltas_en(barra->actions(), QStringLiteral("menu bar"), faltas);
    return faltas;
}

QStringList mnemonicos_repetidos(const QWidget* ventana) {
    // Gathers, across all descendants, the captions of labels with a buddy, buttons, group boxes
    // and the bar's top menus, so a clash between any two of them is caught.
    QStringList textos;
    for (const QLabel* etiqueta : ventana->findChildren<QLabel*>())
        if (etiqueta->buddy())
            textos << etiqueta->text();
    for (const QAbstractButton* boton : ventana->findChildren<QAbstractButton*>())
        textos << boton->text();
    for (const QGroupBox* marco : ventana->findChildren<QGroupBox*>())
        textos << marco->title();
    if (const auto* barra = ventana->findChild<QMenuBar*>())
        for (const QAction* accion : barra->actions())
            textos << accion->text();
    QStringList repetidos;
    QMap<QKeySequence, QString> vistas;
    for (const QString& texto : textos) {
        const QKeySequence tecla = QKeySequence::mnemonic(texto);
        if (tecla.isEmpty())
            continue;
        if (vistas.contains(tecla))
            repetidos << QStringLiteral("%1: \"%2\" and \"%3\"")
                             .arg(tecla.toString(), vistas.value(tecla), texto);
        else
            vistas.insert(tecla, texto);
    }
    return repetidos;
}

bool mostrar_activa(QWidget* ventana) {
    ventana->show();
    ventana->activateWindow();
    // Returns false if the window has not become active before qWaitFor's timeout.
    return QTest::qWaitFor([ventana] { return QApplication::activeWindow() == ventana; });
}

namespace {

// Room for a push button's caption: the button less the style's frame and margins.
int sitio_texto_boton(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
    // A button 100 px wide with a margin of 6 and a frame of 2 leaves 90 px for its caption.
    return button->width() - margin - 2 * frame;
}

} // namespace

QStringList textos_recortados(const QWidget* ventana) {
    QStringList recortados;
    for (const QLabel* label : ventana->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        const QRect room = label->contentsRect();
        // A word-wrapped label fits if its height for the available width fits; any other label
        // must fit on one line in both width and height.
        const bool fits = label->wordWrap()
            ? label->heightForWidth(room.width()) <= room.height()
            : label->fontMetrics().horizontalAdvance(label->text()) <= room.width()
                && label->fontMetrics().height() <= room.height();
        if (!fits)
            recortados << label->objectName() + QStringLiteral(": ") + label->text();
    }
    for (const QPushButton* button : ventana->findChildren<QPushButton*>()) {
        if (button->fontMetrics().horizontalAdvance(button->text()) > sitio_texto_boton(button))
            recortados << button->objectName() + QStringLiteral(": ") + button->text();
    }
    for (const QRadioButton* option : ventana->findChildren<QRadioButton*>()) {
        QStyleOptionButton style_option;
        style_option.initFrom(option);
        const QRect room = option->style()->subElementRect(
            QStyle::SE_RadioButtonContents, &style_option, option);
        // The text is laid out with wrapping inside the contents rectangle, so a caption that
        // spills past it in either direction counts as cut.
        const QRect needed = option->fontMetrics().boundingRect(
            room, Qt::AlignLeft | Qt::TextWordWrap, option->text());
        if (needed.width() > room.width() || needed.height() > room.height())
            recortados << option->objectName() + QStringLiteral(": ") + option->text();
    }
    for (const QCheckBox* option : ventana->findChildren<QCheckBox*>()) {
        QStyleOptionButton style_option;
        style_option.initFrom(option);
        const QRect room
            = option->style()->subElementRect(QStyle::SE_CheckBoxContents, &style_option, option);
        if (option->fontMetrics().horizontalAdvance(option->text()) > room.width())
            recortados << option->objectName() + QStringLiteral(": ") + option->text();
    }
    // A list's lines, read whole without scrolling sideways.
    for (const QListWidget* lista : ventana->findChildren<QListWidget*>()) {
        for (int i = 0; i < lista->count(); ++i) {
            const QListWidgetItem* elemento = lista->item(i);
            const QRect room = lista->visualItemRect(elemento);
            // Allows 4 px of slack. A row that reaches the viewport's right edge also counts,
            // since it would need sideways scrolling.
            if (lista->fontMetrics().horizontalAdvance(elemento->text()) + 4 > room.width()
                || room.right() >= lista->viewport()->width())
                recortados << lista->objectName() + QStringLiteral(": ") + elemento->text();
        }
    }
    for (const QGroupBox* frame : ventana->findChildren<QGroupBox*>()) {
        // The title must fit in the box's width less 16 px.
        if (frame->fontMetrics().horizontalAdvance(frame->title()) > frame->width() - 16)
            recortados << frame->objectName() + QStringLiteral(": ") + frame->title();
    }
    return recortados;
}

QString dato_prueba(const QString& nombre) {
    // The macro is a string literal, joined to "/" at compile time.
    return QStringLiteral(FLUXEN_TEST_DATA "/") + nombre;
}

QByteArray bytes_fichero(const QString& ruta) {
    QFile fichero(ruta);
    // A file that cannot be opened gives an empty array, the same as an empty file.
    return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray();
}

bool escribir_fichero(const QString& ruta, const QByteArray& bytes) {
    QFile fichero(ruta);
    // True only if the file opened and every byte was written; Truncate drops any earlier
    // contents.
    return fichero.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && fichero.write(bytes) == bytes.size();
}
