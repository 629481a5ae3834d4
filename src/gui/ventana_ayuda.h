#pragma once

#include <QDialog>

class QPushButton;
class QTextBrowser;

namespace fluxen {

/// The help window: the program's own HTML pages in a browser with back, forward and
/// index buttons. It is not modal by itself; the caller chooses show() or exec().
class VentanaAyuda : public QDialog {
    Q_OBJECT

public:
    explicit VentanaAyuda(QWidget* padre = nullptr);

    /// The browser that shows the pages (object name "navegador").
    QTextBrowser* navegador() const { return navegador_; }

private:
    QTextBrowser* navegador_;
    QPushButton* atras_;
    QPushButton* adelante_;
    QPushButton* indice_;
    QPushButton* cerrar_;
};

} // namespace fluxen
