#pragma once

#include <QRadioButton>

namespace fluxen {

/// An option button whose caption wraps onto further lines when it is wider than the button,
/// as designed layouts with long captions in narrow buttons expect.
class BotonOpcion : public QRadioButton {
    Q_OBJECT

public:
    BotonOpcion(const QString& texto, QWidget* padre = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fluxen
