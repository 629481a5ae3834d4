#pragma once

#include "core/modelo/datos.h"

#include <QDialog>
#include <QPixmap>

namespace fluxen {

class Dialogos;

/// The start screen `frmPrincipio`: the program's title page, covering the screen. "Entrar"
/// opens a new main window each time, "Acerca de" the about box, "Salir" ends the program.
class PantallaInicio : public QDialog {
    Q_OBJECT

public:
    PantallaInicio(DatosSimulacion& datos, Dialogos& dialogos, QWidget* parent = nullptr);

    /// Shows the start screen over the whole screen and waits until it has closed.
    void ejecutar();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    DatosSimulacion& datos_;
    Dialogos& dialogos_;
    QPixmap fondo_;
};

} // namespace fluxen
