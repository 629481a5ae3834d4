#pragma once

#include "core/dominio/estudio.h"
#include "core/formulario/textos_estudio.h"
#include "core/ventana/puerto.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fluxen {

/// The uncertainty dialog "Incertidumbre de los Parámetros" (Simulación, Incertidumbre…): the
/// switch that turns the study on and off, a minimum and a maximum box for each parameter that
/// may be given a range (T, S, d and Hunt's λ), the number of realizations and the seed. It
/// opens on the ranges' texts, each range's minimum and maximum in their boxes, and gives them
/// back as typed; with the switch off the boxes are disabled and kept. As the user types,
/// `motivo` (from the main window's controller) says why the texts cannot be accepted: the
/// reason is shown above the buttons and "Aceptar" is disabled meanwhile.
class DialogoIncertidumbre : public QDialog {
    Q_OBJECT

public:
    explicit DialogoIncertidumbre(const TextosIncertidumbre& actual,
        MotivoIncertidumbre motivo = {}, QWidget* padre = nullptr);

    /// The texts as the dialog now holds them: the switch, each range's two boxes as typed, no
    /// range when both are blank; the number of realizations and the seed as typed.
    TextosIncertidumbre textos() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// The boxes only with the switch on; the reason, and "Aceptar" only without one.
    void actualizar_controles();

    /// A parameter's two boxes.
    struct Rango {
        QLineEdit* minimo = nullptr;
        QLineEdit* maximo = nullptr;
    };

    MotivoIncertidumbre motivo_;
    QCheckBox* activa_ = nullptr;
    QGroupBox* marco_rangos_ = nullptr;
    QGroupBox* marco_muestreo_ = nullptr;
    QLabel* motivo_texto_ = nullptr;
    QPushButton* aceptar_ = nullptr;
    Rango transmisividad_;
    Rango coeficiente_;
    Rango distancia_;
    Rango conductancia_;
    QLineEdit* realizaciones_ = nullptr;
    QLineEdit* semilla_ = nullptr;
};

} // namespace fluxen
