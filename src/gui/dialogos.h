#pragma once

#include "core/ventana/puerto.h"

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace fluxen {

/// A file chosen in the save dialog of an export offered in several forms.
struct EleccionExportar {
    QString ruta; ///< the chosen full path, or "" when cancelled
    int filtro = 0; ///< the form chosen: the index of its filter
};

/// What the windows ask of the user through the desktop: message boxes, the file and print
/// dialogs, and the desktop's viewer for a file. The windows hold a reference to one of these,
/// so the tests can answer in place of the user.
class Dialogos {
public:
    virtual ~Dialogos() = default;

    /// A message box with the application title, no icon and a single OK button.
    virtual void mostrar_mensaje(const QString& texto) = 0;
    /// A Yes/No question with the application title and no icon; true for Yes. "No" is the
    /// default button: Enter answers no (the questions ask before replacing something).
    virtual bool preguntar(const QString& texto) = 0;

    // The file dialogs open on `inicial`: a folder, or a suggested file in its folder.

    /// The save dialog: the chosen full path, or "" when cancelled.
    virtual QString elegir_fichero_guardar(const QString& inicial) = 0;
    /// The open dialog for a pumping schedule, filtered to CSV files: the chosen full path, or
    /// "" when cancelled.
    virtual QString elegir_fichero_bombeos(const QString& inicial) = 0;
    /// The Guardar / No guardar / Cancelar question about unsaved changes.
    virtual RespuestaCambios preguntar_guardar_cambios(const QString& texto) = 0;
    /// The Sustituir / Añadir al final / Cancelar question of an import into a list with
    /// periods; Cancelar is the default button and Esc's.
    virtual RespuestaImportar preguntar_importar(const QString& texto) = 0;
    /// The save dialog for a project: it lists project files ("*.ini") and does not ask
    /// before replacing one. The chosen full path, or "" when cancelled.
    virtual QString elegir_proyecto_guardar(const QString& inicial) = 0;
    /// The open dialog for a project, listing project files: the chosen full path, or "".
    virtual QString elegir_proyecto_abrir(const QString& inicial) = 0;
    /// The open dialog for a data file of a basin, showing the files that match `filtro`: the
    /// chosen full path, or "".
    virtual QString elegir_fichero_datos(const QString& filtro, const QString& inicial) = 0;
    /// The print dialog over `impresora`, which it sets up; false when the user cancelled.
    virtual bool elegir_impresora(QPrinter& impresora) = 0;
    /// Opens the file with the desktop's default application; false when that failed.
    virtual bool abrir_documento(const QString& ruta) = 0;
    /// The save dialog of an export, showing only the files that match `filtro` ("Tabla CSV
    /// (*.csv)") and adding `extension` ("csv") to a name typed without one: the chosen full
    /// path, or "" when cancelled. The caller confirms the replacement of an existing file.
    virtual QString elegir_fichero_exportar(
        const QString& filtro, const QString& extension, const QString& inicial)
        = 0;
    /// The same with a filter per form the file may be written in, the first one chosen when it
    /// opens: the chosen full path and the form's index.
    virtual EleccionExportar elegir_fichero_exportar_como(
        const QStringList& filtros, const QString& extension, const QString& inicial)
        = 0;
};

/// The real boxes and dialogs, parented to the window that is active when they open.
class DialogosQt final : public Dialogos {
public:
    void mostrar_mensaje(const QString& texto) override;
    bool preguntar(const QString& texto) override;
    QString elegir_fichero_guardar(const QString& inicial) override;
    QString elegir_fichero_bombeos(const QString& inicial) override;
    RespuestaCambios preguntar_guardar_cambios(const QString& texto) override;
    RespuestaImportar preguntar_importar(const QString& texto) override;
    QString elegir_proyecto_guardar(const QString& inicial) override;
    QString elegir_proyecto_abrir(const QString& inicial) override;
    QString elegir_fichero_datos(const QString& filtro, const QString& inicial) override;
    bool elegir_impresora(QPrinter& impresora) override;
    bool abrir_documento(const QString& ruta) override;
    QString elegir_fichero_exportar(
        const QString& filtro, const QString& extension, const QString& inicial) override;
    EleccionExportar elegir_fichero_exportar_como(
        const QStringList& filtros, const QString& extension, const QString& inicial) override;

private:
    static QWidget* propietario();
};

} // namespace fluxen
