#include "gui/dialogos.h"

#include "gui/textos_gui.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace fluxen {

QWidget* DialogosQt::owner() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void DialogosQt::showMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(textos::kTituloAplicacion), text,
        QMessageBox::Ok, owner());
    box.exec();
}

bool DialogosQt::askYesNo(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(textos::kTituloAplicacion), text,
        QMessageBox::Yes | QMessageBox::No, owner());
    return box.exec() == QMessageBox::Yes;
}

// No filter, no default extension, no title and no folder of their own; the caller confirms
// the replacement of an existing file when it matters.
QString DialogosQt::saveFileName() {
    return QFileDialog::getSaveFileName(
        owner(), QString(), QString(), QString(), nullptr, QFileDialog::DontConfirmOverwrite);
}

QString DialogosQt::openFileName() {
    return QFileDialog::getOpenFileName(owner(), QString(), QString(), QString());
}

bool DialogosQt::choosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, owner());
    return dialog.exec() == QDialog::Accepted;
}

// The path goes to the desktop as one URL: no shell sees it, blanks and all.
bool DialogosQt::openDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

} // namespace fluxen
