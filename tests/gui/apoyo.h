#pragma once

// What the window tests share: the program's resources, a watchdog against modal windows
// left open, running code inside a modal window's event loop, and the user's hands (typing
// into a box, clicking a list line, choosing a menu item).

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QLineEdit;
class QListWidget;
class QWidget;

/// Registers the images and help pages built into the program's library.
void iniciar_recursos();

/// Closes every modal window still open when it fires, and records each as a failure, so
/// that an unexpected modal window fails the test instead of hanging it.
class VigilanteModales : public QObject {
public:
    explicit VigilanteModales(int segundos = 30);
    void armar();
    void desarmar();
    const QStringList& fallos() const { return fallos_; }

private:
    void disparar();

    QTimer temporizador_;
    QStringList fallos_;
};

#define VERIFICAR_SIN_MODALES(watchdog)                                                            \
    QVERIFY2((watchdog).fallos().isEmpty(), qPrintable((watchdog).fallos().join('\n')))

/// Runs `accion` inside the event loop of the next modal window to open, with that
/// window; then closes the window when the action left it open. Call it just before the click that
/// opens the window. Fails the test when no new modal window has opened.
void al_abrirse_modal(std::function<void(QWidget*)> accion);

/// Runs `accion` inside the event loop of the modal window named `nombre` once it has
/// opened and taken the keyboard, however much happens before (a calculation that shows its
/// progress, say); then closes the window when the action left it open. The watch ends when the
/// window has been seen.
void al_abrirse_modal_llamado(const QString& nombre, std::function<void(QWidget*)> accion);

/// Clicks into the box, selects what it holds and types `texto` over it, as a user would.
void escribir_en(QLineEdit* caja, const QString& texto);

/// Clicks line `fila` of the list.
void pulsar_fila(QListWidget* lista, int fila);

/// Opens the menu `menu` of the window's menu bar with the mouse (through the menus that hold
/// it, when it is a submenu) and clicks its item `elemento`.
void elegir_menu(QWidget* ventana, const char* menu, const char* elemento);

/// Walks every menu of the window's menu bar, submenus included, and gives what is wrong with
/// their keys: a menu title or an item without one ("&" before a character), or with the same
/// key as another in its menu (or on the bar).
QStringList faltas_de_teclas(const QWidget* ventana);
/// The Alt+letter keys that two things of a window or dialog share: the labels of its boxes,
/// its buttons, its frames' titles and its menu bar's menus; empty when none repeats.
QStringList mnemonicos_repetidos(const QWidget* ventana);

/// Shows the window and waits until it takes the keyboard; false when it did not.
bool mostrar_activa(QWidget* ventana);

/// The texts of the window's labels, buttons and frames that do not fit their control.
QStringList textos_recortados(const QWidget* ventana);

/// A file of the test data folder.
QString dato_prueba(const QString& nombre);
/// The whole content of a file, empty when it cannot be read.
QByteArray bytes_fichero(const QString& ruta);
/// Writes a file; false on failure.
bool escribir_fichero(const QString& ruta, const QByteArray& bytes);
