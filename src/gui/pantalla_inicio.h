#pragma once

#include <QDialog>
#include <QPixmap>

namespace fluxen {

class Dialogos;

/// The start screen: the program's title page, covering the screen. "Entrar" opens a new main
/// window each time, "Acerca de" the about box, "Salir" ends the program.
class PantallaInicio : public QDialog {
    Q_OBJECT

public:
    explicit PantallaInicio(Dialogos& dialogos, QWidget* padre = nullptr);

    /// Shows the start screen over the whole screen and waits until it has closed. With a
    /// project, a main window opens on it at once, as after "Entrar".
    void ejecutar(const QString& proyecto = QString());

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void entrar(const QString& proyecto = QString());
    void salir();
    void acerca_de();

    Dialogos& dialogos_;
    QPixmap fondo_;
};

} // namespace fluxen
