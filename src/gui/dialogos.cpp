#include "gui/dialogos.h"

#include "gui/disposicion.h"
#include "gui/textos_gui.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace fluxen {

QWidget* DialogosQt::propietario() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void DialogosQt::mostrar_mensaje(const QString& texto) {
    QMessageBox caja(QMessageBox::NoIcon, qtexto(textos::kTituloAplicacion), texto, QMessageBox::Ok,
        propietario());
    caja.exec();
}

bool DialogosQt::preguntar(const QString& texto) {
    QMessageBox caja(QMessageBox::NoIcon, qtexto(textos::kTituloAplicacion), texto,
        QMessageBox::Yes | QMessageBox::No, propietario());
    caja.setDefaultButton(QMessageBox::No);
    return caja.exec() == QMessageBox::Yes;
}

// The file dialogs open on the path they are given: a folder, or a file in it, whose name is
// then proposed.

// No filter, no default extension and no title of their own; the caller confirms the
// replacement of an existing file when it matters.
QString DialogosQt::elegir_fichero_guardar(const QString& inicial) {
    return QFileDialog::getSaveFileName(
        propietario(), QString(), inicial, QString(), nullptr, QFileDialog::DontConfirmOverwrite);
}

QString DialogosQt::elegir_fichero_bombeos(const QString& inicial) {
    return QFileDialog::getOpenFileName(propietario(), qtexto(textos::kTituloImportarBombeos),
        inicial, qtexto(textos::kFiltroBombeos));
}

RespuestaCambios DialogosQt::preguntar_guardar_cambios(const QString& texto) {
    QMessageBox caja(QMessageBox::NoIcon, qtexto(textos::kTituloAplicacion), texto,
        QMessageBox::NoButton, propietario());
    QPushButton* guardar = caja.addButton(qtexto(textos::kBotonGuardar), QMessageBox::AcceptRole);
    QPushButton* no_guardar
        = caja.addButton(qtexto(textos::kBotonNoGuardar), QMessageBox::DestructiveRole);
    QPushButton* cancelar = caja.addButton(qtexto(textos::kBotonCancelar), QMessageBox::RejectRole);
    caja.setDefaultButton(guardar);
    caja.setEscapeButton(cancelar);
    caja.exec();
    if (caja.clickedButton() == guardar)
        return RespuestaCambios::Guardar;
    if (caja.clickedButton() == no_guardar)
        return RespuestaCambios::NoGuardar;
    return RespuestaCambios::Cancelar;
}

RespuestaImportar DialogosQt::preguntar_importar(const QString& texto) {
    QMessageBox caja(QMessageBox::NoIcon, qtexto(textos::kTituloAplicacion), texto,
        QMessageBox::NoButton, propietario());
    QPushButton* sustituir
        = caja.addButton(qtexto(textos::kBotonSustituir), QMessageBox::DestructiveRole);
    QPushButton* anadir
        = caja.addButton(qtexto(textos::kBotonAnadirAlFinal), QMessageBox::AcceptRole);
    QPushButton* cancelar = caja.addButton(qtexto(textos::kBotonCancelar), QMessageBox::RejectRole);
    caja.setDefaultButton(cancelar);
    caja.setEscapeButton(cancelar);
    caja.exec();
    if (caja.clickedButton() == sustituir)
        return RespuestaImportar::Sustituir;
    if (caja.clickedButton() == anadir)
        return RespuestaImportar::Anadir;
    return RespuestaImportar::Cancelar;
}

// The extension is added, and a replacement confirmed, by the caller, which knows the name
// that will be written.
QString DialogosQt::elegir_proyecto_guardar(const QString& inicial) {
    return QFileDialog::getSaveFileName(propietario(), QString(), inicial,
        qtexto(textos::kFiltroProyectos), nullptr, QFileDialog::DontConfirmOverwrite);
}

QString DialogosQt::elegir_proyecto_abrir(const QString& inicial) {
    return QFileDialog::getOpenFileName(
        propietario(), QString(), inicial, qtexto(textos::kFiltroProyectos));
}

QString DialogosQt::elegir_fichero_datos(const QString& filtro, const QString& inicial) {
    return QFileDialog::getOpenFileName(propietario(), QString(), inicial, filtro);
}

bool DialogosQt::elegir_impresora(QPrinter& impresora) {
    QPrintDialog dialogo(&impresora, propietario());
    return dialogo.exec() == QDialog::Accepted;
}

// The path goes to the desktop as one URL: no shell sees it, blanks and all.
bool DialogosQt::abrir_documento(const QString& ruta) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath()));
}

QString DialogosQt::elegir_fichero_exportar(
    const QString& filtro, const QString& extension, const QString& inicial) {
    return elegir_fichero_exportar_como(QStringList {filtro}, extension, inicial).ruta;
}

EleccionExportar DialogosQt::elegir_fichero_exportar_como(
    const QStringList& filtros, const QString& extension, const QString& inicial) {
    QFileDialog dialogo(propietario());
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setNameFilters(filtros);
    dialogo.setDefaultSuffix(extension);
    dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    const QFileInfo inicio(inicial);
    if (inicio.isDir()) {
        dialogo.setDirectory(inicial);
    } else if (!inicial.isEmpty()) {
        dialogo.setDirectory(inicio.absolutePath());
        dialogo.selectFile(inicio.fileName());
    }
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return {dialogo.selectedFiles().constFirst(),
        static_cast<int>(std::max<qsizetype>(0, filtros.indexOf(dialogo.selectedNameFilter())))};
}

} // namespace fluxen
