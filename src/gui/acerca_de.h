#pragma once

#include <QDialog>

namespace fluxen {

/// The about box "Sobre FLUXEN": the program's name, makers and authors. It opens in the middle
/// of the screen; "Aceptar", Enter and Esc close it.
class AcercaDe : public QDialog {
    Q_OBJECT

public:
    explicit AcercaDe(QWidget* padre = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fluxen
