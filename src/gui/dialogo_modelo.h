#pragma once

#include "core/dominio/estudio.h"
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
    /// λ = K′·w/b′ into its box, when the three boxes hold numbers greater than 0.
    void calcular_conductancia();
    /// The streambed's boxes only for Hunt; "Calcular λ" only with K′, w and b′ usable.
    void actualizar_controles();

    TextosModelo actual_;
    bool hunt_al_abrir_ = false;
    bool glover_al_abrir_ = false;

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
