#pragma once

#include "core/dominio/estudio.h"
#include "core/formulario/textos_estudio.h"

#include <QDialog>

class QLineEdit;

namespace fluxen {

/// The uncertainty dialog "Incertidumbre de los Parámetros" (Simulación, Incertidumbre…): a
/// minimum and a maximum box for each parameter that may be given a range (T, S, d and Hunt's
/// λ), the number of realizations and the seed. It opens on the ranges' texts, each range's
/// minimum and maximum in their boxes, and gives them back as typed; the main window's
/// controller checks them.
class DialogoIncertidumbre : public QDialog {
    Q_OBJECT

public:
    explicit DialogoIncertidumbre(const TextosIncertidumbre& actual, QWidget* padre = nullptr);

    /// The texts as the dialog now holds them: each range's two boxes as typed, no range when
    /// both are blank; the number of realizations and the seed as typed.
    TextosIncertidumbre textos() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// A parameter's two boxes.
    struct Rango {
        QLineEdit* minimo = nullptr;
        QLineEdit* maximo = nullptr;
    };

    Rango transmisividad_;
    Rango coeficiente_;
    Rango distancia_;
    Rango conductancia_;
    QLineEdit* realizaciones_ = nullptr;
    QLineEdit* semilla_ = nullptr;
};

} // namespace fluxen
