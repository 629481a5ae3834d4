#pragma once

// The user as the tests play it: every message box and dialog that a window opens is answered
// from a script of expected calls, in order. A call that the script does not expect at that
// point, or with another text, is recorded as a failure and answered with "cancel".

#include "gui/dialogos.h"

#include <QString>
#include <QStringList>

#include <deque>

class DialogosGuion final : public fluxen::Dialogos {
public:
    void esperar_mensaje(const QString& texto);
    void esperar_pregunta(const QString& texto, bool si);
    void esperar_fichero_guardar(const QString& respuesta);
    void esperar_fichero_abrir(const QString& respuesta);
    void esperar_fichero_bombeos(const QString& respuesta);
    /// The question about unsaved changes, answered.
    void esperar_guardar_cambios(fluxen::RespuestaCambios respuesta);
    /// The print dialog: it points the printer at the PDF file `pdf` and answers `aceptado`.
    void esperar_impresora(const QString& pdf, bool aceptado);
    void esperar_abrir_documento(const QString& ruta, bool abierto);
    /// An export's save dialog, which must show `filtro`; it answers `respuesta` ("" cancels).
    void esperar_fichero_exportar(const QString& filtro, const QString& respuesta);
    /// An export's save dialog offering several forms, which must show `filtros` in this
    /// order; it answers `respuesta` ("" cancels) with the form `elegido` chosen.
    void esperar_fichero_exportar_como(
        const QStringList& filtros, const QString& respuesta, int elegido);
    /// The question of an import into a list with periods, answered.
    void esperar_importar(const QString& texto, fluxen::RespuestaImportar respuesta);

    /// Calls that did not match the script.
    const QStringList& fallos() const { return fallos_; }
    /// Expected calls not made yet.
    QStringList pendientes() const;
    /// How many of the file dialogs opened were the project ones (they play the same script
    /// entries as the plain save and open dialogs).
    int dialogos_proyecto() const { return dialogos_proyecto_; }
    /// What each file dialog opened on, in order: a folder, or a file suggested in it.
    const QStringList& iniciales() const { return iniciales_; }
    /// Forgets the script and the failures.
    void reiniciar();

    void mostrar_mensaje(const QString& texto) override;
    bool preguntar(const QString& texto) override;
    QString elegir_fichero_guardar(const QString& inicial) override;
    QString elegir_fichero_bombeos(const QString& inicial) override;
    fluxen::RespuestaCambios preguntar_guardar_cambios(const QString& texto) override;
    QString elegir_proyecto_guardar(const QString& inicial) override;
    QString elegir_proyecto_abrir(const QString& inicial) override;
    /// Plays the open dialog's script entries (esperar_fichero_abrir), as the project's does.
    QString elegir_fichero_datos(const QString& filtro, const QString& inicial) override;
    bool elegir_impresora(QPrinter& impresora) override;
    bool abrir_documento(const QString& ruta) override;
    QString elegir_fichero_exportar(
        const QString& filtro, const QString& extension, const QString& inicial) override;
    fluxen::EleccionExportar elegir_fichero_exportar_como(
        const QStringList& filtros, const QString& extension, const QString& inicial) override;
    fluxen::RespuestaImportar preguntar_importar(const QString& texto) override;

private:
    enum class Clase {
        Mensaje,
        Pregunta,
        FicheroGuardar,
        FicheroAbrir,
        Impresora,
        AbrirDocumento,
        FicheroBombeos,
        GuardarCambios,
        FicheroExportar,
        Importar
    };
    struct Llamada {
        Clase clase;
        QString texto; // message, question, path opened; answer of a file dialog; PDF
                       // file; the filter of an export's dialog
        bool respuesta = false;
        fluxen::RespuestaCambios cambios = fluxen::RespuestaCambios::Cancelar;
        QString contestacion {}; // the answer of an export's dialog
        int elegido = 0; // the form chosen in an export's dialog of several
        fluxen::RespuestaImportar importar = fluxen::RespuestaImportar::Cancelar;
    };
    static QString describir(Clase clase, const QString& texto);
    /// The next expected call when it is this one; otherwise records a failure.
    const Llamada* tomar(Clase clase, const QString& texto, bool comparar_texto);

    std::deque<Llamada> guion_;
    Llamada tomada_ {};
    QStringList fallos_;
    int dialogos_proyecto_ = 0;
    QStringList iniciales_;
};

/// In a test's cleanup: the script was played whole and nothing else was asked.
#define VERIFICAR_GUION(dialogs)                                                                   \
    do {                                                                                           \
        QVERIFY2((dialogs).fallos().isEmpty(), qPrintable((dialogs).fallos().join('\n')));         \
        QVERIFY2((dialogs).pendientes().isEmpty(),                                                 \
            qPrintable("expected but not asked: " + (dialogs).pendientes().join(", ")));           \
    } while (false)
