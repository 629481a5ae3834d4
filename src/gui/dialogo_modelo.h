#pragma once

#include "core/dominio/estudio.h"
#include "core/formulario/comprobar.h"
#include "core/formulario/textos_estudio.h"
#include "core/ventana/puerto.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fluxen {

/// The model dialog "Modelo de Detracción" (Simulación, Modelo…): the analytical solution,
/// the streambed conductance λ for Hunt's, typed or worked out from the streambed's K′, w and
/// b′, and the optional distance to the valley wall, whose frame Hunt's solution disables. It
/// opens on the model's texts and gives them back as typed (modelo_del_dialogo). As the user
/// types, `motivo` (from the main window's controller) says why the texts cannot be accepted:
/// the reason is shown above the buttons and "Aceptar" is disabled meanwhile.
class DialogoModelo : public QDialog {
    Q_OBJECT

public:
    explicit DialogoModelo(
        const TextosModelo& actual, MotivoModelo motivo = {}, QWidget* padre = nullptr);

    /// The texts as the dialog now holds them. The solution's text is the one it opened with
    /// while the option chosen is still the one it opened on; under Hunt there is no wall.
    TextosModelo textos() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// The streambed's three boxes.
    TextosLecho lecho() const;
    /// λ worked out from the streambed (conductancia_de_lecho) into its box, when there is one.
    void calcular_conductancia();
    /// The streambed's boxes only for Hunt, the wall's only for the other; "Calcular λ" only
    /// with K′, w and b′ usable; the reason, and "Aceptar" only without one.
    void actualizar_controles();

    TextosModelo actual_;
    MotivoModelo motivo_;

    QRadioButton* opcion_glover_ = nullptr;
    QRadioButton* opcion_hunt_ = nullptr;
    QGroupBox* marco_lecho_ = nullptr;
    QLineEdit* conductancia_ = nullptr;
    QLineEdit* permeabilidad_ = nullptr;
    QLineEdit* anchura_ = nullptr;
    QLineEdit* espesor_ = nullptr;
    QPushButton* boton_calcular_ = nullptr;
    QGroupBox* marco_limite_ = nullptr;
    QLineEdit* limite_ = nullptr;
    QLabel* motivo_texto_ = nullptr;
    QPushButton* aceptar_ = nullptr;
};

} // namespace fluxen
