#pragma once

#include <QLabel>
#include <QString>

namespace fluxen {

/// A one-line label of a caption and a file's path: the whole path when it fits, otherwise the
/// path shortened in the middle with "…", so that its start and its file name still show. It
/// takes the width its window gives it and never asks for more.
class EtiquetaRuta : public QLabel {
    Q_OBJECT

public:
    EtiquetaRuta(const QString& rotulo, const QString& ruta, QWidget* padre = nullptr);

    /// The caption and the whole path, as given.
    QString texto_completo() const { return rotulo_ + ruta_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void abreviar();

    QString rotulo_;
    QString ruta_;
};

} // namespace fluxen
