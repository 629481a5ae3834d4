#include "dialogos_guion.h"

#include <QPrinter>

void ScriptedDialogs::expectMessage(const QString& text) {
    script_.push_back({Kind::Message, text});
}

void ScriptedDialogs::expectQuestion(const QString& text, bool yes) {
    script_.push_back({Kind::Question, text, yes});
}

void ScriptedDialogs::expectSaveFileName(const QString& answer) {
    script_.push_back({Kind::SaveFileName, answer});
}

void ScriptedDialogs::expectOpenFileName(const QString& answer) {
    script_.push_back({Kind::OpenFileName, answer});
}

void ScriptedDialogs::expectScheduleFileName(const QString& answer) {
    script_.push_back({Kind::ScheduleFileName, answer});
}

void ScriptedDialogs::expectSaveChanges(fluxen::RespuestaCambios answer) {
    Call call {Kind::SaveChanges, {}};
    call.changes = answer;
    script_.push_back(call);
}

void ScriptedDialogs::expectPrinter(const QString& pdf, bool accepted) {
    script_.push_back({Kind::Printer, pdf, accepted});
}

void ScriptedDialogs::expectOpenDocument(const QString& path, bool opened) {
    script_.push_back({Kind::OpenDocument, path, opened});
}

void ScriptedDialogs::expectExportFileName(const QString& filter, const QString& answer) {
    Call call {Kind::ExportFileName, filter};
    call.reply = answer;
    script_.push_back(call);
}

QStringList ScriptedDialogs::pending() const {
    QStringList calls;
    for (const Call& call : script_)
        calls << describe(call.kind, call.text);
    return calls;
}

void ScriptedDialogs::reset() {
    script_.clear();
    failures_.clear();
    project_dialogs_ = 0;
}

QString ScriptedDialogs::describe(Kind kind, const QString& text) {
    switch (kind) {
    case Kind::Message:
        return QStringLiteral("mostrar_mensaje(\"%1\")").arg(text);
    case Kind::Question:
        return QStringLiteral("preguntar(\"%1\")").arg(text);
    case Kind::SaveFileName:
        return QStringLiteral("elegir_fichero_guardar()");
    case Kind::OpenFileName:
        return QStringLiteral("elegir_proyecto_abrir()");
    case Kind::Printer:
        return QStringLiteral("elegir_impresora()");
    case Kind::OpenDocument:
        return QStringLiteral("abrir_documento(\"%1\")").arg(text);
    case Kind::ScheduleFileName:
        return QStringLiteral("elegir_fichero_bombeos()");
    case Kind::SaveChanges:
        return QStringLiteral("preguntar_guardar_cambios(\"%1\")").arg(text);
    case Kind::ExportFileName:
        return QStringLiteral("elegir_fichero_exportar(\"%1\")").arg(text);
    }
    return {};
}

const ScriptedDialogs::Call* ScriptedDialogs::take(
    Kind kind, const QString& text, bool compare_text) {
    const QString asked = describe(kind, text);
    if (script_.empty()) {
        failures_ << QStringLiteral("unexpected %1").arg(asked);
        return nullptr;
    }
    const Call& next = script_.front();
    if (next.kind != kind || (compare_text && next.text != text)) {
        failures_
            << QStringLiteral("%1 asked, %2 expected").arg(asked, describe(next.kind, next.text));
        return nullptr;
    }
    taken_ = next;
    script_.pop_front();
    return &taken_;
}

void ScriptedDialogs::mostrar_mensaje(const QString& text) {
    take(Kind::Message, text, true);
}

bool ScriptedDialogs::preguntar(const QString& text) {
    const Call* call = take(Kind::Question, text, true);
    return call && call->answer;
}

QString ScriptedDialogs::elegir_fichero_guardar() {
    const Call* call = take(Kind::SaveFileName, {}, false);
    return call ? call->text : QString();
}

QString ScriptedDialogs::elegir_fichero_bombeos() {
    const Call* call = take(Kind::ScheduleFileName, {}, false);
    return call ? call->text : QString();
}

// The question's text is the controller's, checked word for word in tests/core.
fluxen::RespuestaCambios ScriptedDialogs::preguntar_guardar_cambios(const QString& text) {
    const Call* call = take(Kind::SaveChanges, text, false);
    return call ? call->changes : fluxen::RespuestaCambios::Cancelar;
}

QString ScriptedDialogs::elegir_proyecto_guardar() {
    ++project_dialogs_;
    return elegir_fichero_guardar();
}

QString ScriptedDialogs::elegir_proyecto_abrir() {
    ++project_dialogs_;
    const Call* call = take(Kind::OpenFileName, {}, false);
    return call ? call->text : QString();
}

bool ScriptedDialogs::elegir_impresora(QPrinter& printer) {
    const Call* call = take(Kind::Printer, {}, false);
    if (!call)
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(call->text);
    return call->answer;
}

bool ScriptedDialogs::abrir_documento(const QString& path) {
    const Call* call = take(Kind::OpenDocument, path, true);
    return call && call->answer;
}

QString ScriptedDialogs::elegir_fichero_exportar(const QString& filter, const QString& extension) {
    // The extension is the one the filter shows.
    const Call* call = take(Kind::ExportFileName, filter, true);
    if (call && !filter.contains(QStringLiteral("*.") + extension))
        failures_ << QStringLiteral("extension %1 for the filter %2").arg(extension, filter);
    return call ? call->reply : QString();
}
