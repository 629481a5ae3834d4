#pragma once

// The user as the tests play it: every message box and dialog that a window opens is answered
// from a script of expected calls, in order. A call that the script does not expect at that
// point, or with another text, is recorded as a failure and answered with "cancel".

#include "gui/dialogos.h"

#include <QString>
#include <QStringList>

#include <deque>

class ScriptedDialogs final : public fluxen::Dialogos {
public:
    void expectMessage(const QString& text);
    void expectQuestion(const QString& text, bool yes);
    void expectSaveFileName(const QString& answer);
    void expectOpenFileName(const QString& answer);
    void expectScheduleFileName(const QString& answer);
    /// The question about unsaved changes, answered.
    void expectSaveChanges(fluxen::RespuestaCambios answer);
    /// The print dialog: it points the printer at the PDF file `pdf` and answers `accepted`.
    void expectPrinter(const QString& pdf, bool accepted);
    void expectOpenDocument(const QString& path, bool opened);
    /// An export's save dialog, which must show `filter`; it answers `answer` ("" cancels).
    void expectExportFileName(const QString& filter, const QString& answer);

    /// Calls that did not match the script.
    const QStringList& failures() const { return failures_; }
    /// Expected calls not made yet.
    QStringList pending() const;
    /// How many of the file dialogs opened were the project ones (they play the same script
    /// entries as the plain save and open dialogs).
    int projectDialogs() const { return project_dialogs_; }
    /// Forgets the script and the failures.
    void reset();

    void mostrar_mensaje(const QString& text) override;
    bool preguntar(const QString& text) override;
    QString elegir_fichero_guardar() override;
    QString elegir_fichero_bombeos() override;
    fluxen::RespuestaCambios preguntar_guardar_cambios(const QString& text) override;
    QString elegir_proyecto_guardar() override;
    QString elegir_proyecto_abrir() override;
    bool elegir_impresora(QPrinter& printer) override;
    bool abrir_documento(const QString& path) override;
    QString elegir_fichero_exportar(const QString& filter, const QString& extension) override;

private:
    enum class Kind {
        Message,
        Question,
        SaveFileName,
        OpenFileName,
        Printer,
        OpenDocument,
        ScheduleFileName,
        SaveChanges,
        ExportFileName
    };
    struct Call {
        Kind kind;
        QString text; // message, question, path opened; answer of a file dialog; PDF file;
                      // the filter of an export's dialog
        bool answer = false;
        fluxen::RespuestaCambios changes = fluxen::RespuestaCambios::Cancelar;
        QString reply {}; // the answer of an export's dialog
    };
    static QString describe(Kind kind, const QString& text);
    /// The next expected call when it is this one; otherwise records a failure.
    const Call* take(Kind kind, const QString& text, bool compare_text);

    std::deque<Call> script_;
    Call taken_ {};
    QStringList failures_;
    int project_dialogs_ = 0;
};

/// In a test's cleanup: the script was played whole and nothing else was asked.
#define VERIFY_SCRIPT(dialogs)                                                                     \
    do {                                                                                           \
        QVERIFY2((dialogs).failures().isEmpty(), qPrintable((dialogs).failures().join('\n')));     \
        QVERIFY2((dialogs).pending().isEmpty(),                                                    \
            qPrintable("expected but not asked: " + (dialogs).pending().join(", ")));              \
    } while (false)
