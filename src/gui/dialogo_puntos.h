#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace fluxen {

/// The points dialog "Puntos de Observación" (Simulación, Puntos de observación…): one point
/// "x;y" per line in metres, x the distance from the river on the well's side (negative across
/// it), y along the river from the well's foot, with a sketch of the axes as a note. It opens on
/// the points' text and gives it back as typed. As the user types, `motivo` (from the main
/// window's controller) says why the text cannot be accepted: the reason is shown above the
/// buttons and "Aceptar" is disabled meanwhile.
class DialogoPuntos : public QDialog {
    Q_OBJECT

public:
    explicit DialogoPuntos(const std::string& actual,
        std::function<std::string(const std::string&)> motivo = {}, QWidget* padre = nullptr);

    /// The text as the dialog now holds it.
    std::string texto() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void actualizar_controles();

    std::function<std::string(const std::string&)> motivo_;
    QPlainTextEdit* puntos_ = nullptr;
    QLabel* motivo_texto_ = nullptr;
    QPushButton* aceptar_ = nullptr;
};

} // namespace fluxen
