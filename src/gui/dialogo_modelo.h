#pragma once

#include "core/dominio/estudio.h"
#include "core/formulario/comprobar.h"
#include "core/formulario/textos_estudio.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fluxen {

/// The model dialog "Modelo de Detracción" (Simulación, Modelo…): the analytical solution,
/// the streambed conductance λ for Hunt's, typed or worked out from the streambed's K′, w and
/// b′, and the optional distance to the valley wall. It opens on the model's texts and gives
/// them back as typed; the main window's controller checks them.
class DialogoModelo : public QDialog {
    Q_OBJECT

public:
    explicit DialogoModelo(const TextosModelo& actual, QWidget* padre = nullptr);

    /// The texts as the dialog now holds them. The solution's text is the one it opened with
    /// while the option chosen is still the one it opened on.
    TextosModelo textos() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// The streambed's three boxes.
    TextosLecho lecho() const;
    /// λ worked out from the streambed (conductancia_de_lecho) into its box, when there is one.
    void calcular_conductancia();
    /// The streambed's boxes only for Hunt; "Calcular λ" only with K′, w and b′ usable.
    void actualizar_controles();

    TextosModelo actual_;

    QRadioButton* opcion_glover_ = nullptr;
    QRadioButton* opcion_hunt_ = nullptr;
    QGroupBox* marco_lecho_ = nullptr;
    QLineEdit* conductancia_ = nullptr;
    QLineEdit* permeabilidad_ = nullptr;
    QLineEdit* anchura_ = nullptr;
    QLineEdit* espesor_ = nullptr;
    QPushButton* boton_calcular_ = nullptr;
    QLineEdit* limite_ = nullptr;
};

} // namespace fluxen
