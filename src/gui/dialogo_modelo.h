#pragma once

#include "core/dominio/estudio.h"
#include "core/formulario/comprobar.h"
#include "core/formulario/textos_estudio.h"
#include "core/ventana/puerto.h"

#include <QDialog>

#include <array>
#include <optional>
#include <utility>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fluxen {

/// The model dialog "Modelo de Detracción" (Simulación, Modelo…): the analytical solution,
/// the streambed conductance λ for Hunt's (1999 and 2003) and Ward and Lough's, typed or worked
/// out from the streambed's K′, w and b′; Hantush's leakance length L, typed or worked out from
/// K, b′ and K′; Hunt (2003)'s aquitard; Ward and Lough's upper aquifer; and the optional distance
/// to the valley wall, Glover's only. Each frame is enabled only for its solutions (marcos_modelo).
/// It opens on the model's texts and gives them back as typed (modelo_del_dialogo). As the user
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
    /// The options with the solution each stands for.
    std::array<std::pair<QRadioButton*, Solucion>, 5> opciones() const;
    /// The solution chosen, if any.
    std::optional<Solucion> elegida() const;
    /// The streambed's three boxes.
    TextosLecho lecho() const;
    /// Hantush's streambed's three boxes.
    TextosFiltracion lecho_filtracion() const;
    /// L worked out from K, b′ and K′ (filtracion_de_lecho) into its box, when there is one.
    void calcular_filtracion();
    /// λ worked out from the streambed (conductancia_de_lecho) into its box, when there is one.
    void calcular_conductancia();
    /// Each frame enabled as marcos_modelo says; "Calcular λ" only with K′, w and b′ usable,
    /// "Calcular L" only with K, b′ and K′ usable; the reason, and "Aceptar" only without one.
    void actualizar_controles();

    TextosModelo actual_;
    MotivoModelo motivo_;

    QRadioButton* opcion_glover_ = nullptr;
    QRadioButton* opcion_hunt_ = nullptr;
    QRadioButton* opcion_hantush_ = nullptr;
    QRadioButton* opcion_hunt2003_ = nullptr;
    QRadioButton* opcion_ward_lough_ = nullptr;
    QGroupBox* marco_lecho_ = nullptr;
    QLineEdit* conductancia_ = nullptr;
    QLineEdit* permeabilidad_ = nullptr;
    QLineEdit* anchura_ = nullptr;
    QLineEdit* espesor_ = nullptr;
    QPushButton* boton_calcular_ = nullptr;
    QGroupBox* marco_limite_ = nullptr;
    QLineEdit* limite_ = nullptr;
    QGroupBox* marco_filtracion_ = nullptr;
    QLineEdit* filtracion_ = nullptr;
    QLineEdit* conductividad_acuifero_ = nullptr;
    QLineEdit* espesor_filtracion_ = nullptr;
    QLineEdit* permeabilidad_filtracion_ = nullptr;
    QPushButton* boton_calcular_filtracion_ = nullptr;
    QGroupBox* marco_acuitardo_ = nullptr;
    QLineEdit* conductividad_acuitardo_ = nullptr;
    QLineEdit* espesor_acuitardo_ = nullptr;
    QLineEdit* porosidad_acuitardo_ = nullptr;
    QGroupBox* marco_superior_ = nullptr;
    QLineEdit* transmisividad_superior_ = nullptr;
    QLineEdit* coeficiente_superior_ = nullptr;
    QLineEdit* goteo_ = nullptr;
    QLabel* motivo_texto_ = nullptr;
    QPushButton* aceptar_ = nullptr;
};

} // namespace fluxen
