/*
 * Answers the program's dialogs from a script: the esperar_* methods queue expected calls with
 * their answers in guion_, and each overridden dialog method asks tomar for the front entry, which
 * must match in kind and, for messages, questions, documents, exports and imports, in text. A
 * match is popped and handed back as a copy kept in tomada_; a mismatch or an empty script adds a
 * described failure to fallos_, and the method answers as a cancel (an empty path, false or
 * Cancelar). Every file dialog also logs what it opened on in iniciales_, and the project dialogs
 * count themselves in dialogos_proyecto_.
 */
#include "dialogos_guion.h"

#include <QPrinter>

void DialogosGuion::esperar_mensaje(const QString& texto) {
    guion_.push_back({Clase::Mensaje, texto});
}

void DialogosGuion::esperar_pregunta(const QString& texto, bool si) {
    guion_.push_back({Clase::Pregunta, texto, si});
}

void DialogosGuion::esperar_fichero_guardar(const QString& respuesta) {
    guion_.push_back({Clase::FicheroGuardar, respuesta});
}

void DialogosGuion::esperar_fichero_abrir(const QString& respuesta) {
    guion_.push_back({Clase::FicheroAbrir, respuesta});
}

void DialogosGuion::esperar_fichero_bombeos(const QString& respuesta) {
    guion_.push_back({Clase::FicheroBombeos, respuesta});
}

void DialogosGuion::esperar_guardar_cambios(fluxen::RespuestaCambios respuesta) {
    // The text stays empty because preguntar_guardar_cambios does not compare it; only the kind
    // has to match, and the answer travels in cambios.
    Llamada llamada {Clase::GuardarCambios, {}};
    llamada.cambios = respuesta;
    guion_.push_back(llamada);
}

void DialogosGuion::esperar_impresora(const QString& pdf, bool aceptado) {
    guion_.push_back({Clase::Impresora, pdf, aceptado});
}

void DialogosGuion::esperar_abrir_documento(const QString& ruta, bool abierto) {
    guion_.push_back({Clase::AbrirDocumento, ruta, abierto});
}

void DialogosGuion::esperar_fichero_exportar(const QString& filtro, const QString& respuesta) {
    // The filter goes in texto because tomar compares texto; the path to answer therefore goes in
    // contestacion.
    Llamada llamada {Clase::FicheroExportar, filtro};
    llamada.contestacion = respuesta;
    guion_.push_back(llamada);
}

// The filters go in the call's text, one after the other as the dialog lists them.
void DialogosGuion::esperar_fichero_exportar_como(
    const QStringList& filtros, const QString& respuesta, int elegido) {
    // Joined with ";;" so the entry's text equals what elegir_fichero_exportar_como builds from
    // the list it is given: {"A (*.csv)", "B (*.txt)"} becomes "A (*.csv);;B (*.txt)", and the two
    // only match when the filters come in the same order.
    Llamada llamada {Clase::FicheroExportar, filtros.join(QStringLiteral(";;"))};
    llamada.contestacion = respuesta;
    llamada.elegido = elegido;
    guion_.push_back(llamada);
}

void DialogosGuion::esperar_importar(const QString& texto, fluxen::RespuestaImportar respuesta) {
    Llamada llamada {Clase::Importar, texto};
    llamada.importar = respuesta;
    guion_.push_back(llamada);
}

QStringList DialogosGuion::pendientes() const {
    QStringList llamadas;
    // describir prints no text for the file dialogs and the printer, so a pending save entry is
    // listed by its kind, without the path it would answer.
    for (const Llamada& llamada : guion_)
        llamadas << describir(llamada.clase, llamada.texto);
    return llamadas;
}

void DialogosGuion::reiniciar() {
    guion_.clear();
    fallos_.clear();
    // The project-dialog count and the logged starting points are cleared too, so the next test
    // starts from zero.
    dialogos_proyecto_ = 0;
    iniciales_.clear();
}

// The form of a call shown in failures and in pendientes; the kinds whose entry text is an answer
// (a path, a PDF) leave the text out.
QString DialogosGuion::describir(Clase clase, const QString& texto) {
    switch (clase) {
    case Clase::Mensaje:
        return QStringLiteral("mostrar_mensaje(\"%1\")").arg(texto);
    case Clase::Pregunta:
        return QStringLiteral("preguntar(\"%1\")").arg(texto);
    case Clase::FicheroGuardar:
        return QStringLiteral("elegir_fichero_guardar()");
    case Clase::FicheroAbrir:
        return QStringLiteral("elegir_proyecto_abrir()");
    case Clase::Impresora:
        return QStringLiteral("elegir_impresora()");
    case Clase::AbrirDocumento:
        return QStringLiteral("abrir_documento(\"%1\")").arg(texto);
    case Clase::FicheroBombeos:
        return QStringLiteral("elegir_fichero_bombeos()");
    case Clase::GuardarCambios:
        return QStringLiteral("preguntar_guardar_cambios(\"%1\")").arg(texto);
    case Clase::FicheroExportar:
        return QStringLiteral("elegir_fichero_exportar(\"%1\")").arg(texto);
    case Clase::Importar:
        return QStringLiteral("preguntar_importar(\"%1\")").arg(texto);
    }
    // Reached only by a value outside the enumerators.
    return {};
}

const DialogosGuion::Llamada* DialogosGuion::tomar(
    Clase clase, const QString& texto, bool comparar_texto) {
    // Built before any check so that both failure messages name the call that was made.
    const QString pedida = describir(clase, texto);
    if (guion_.empty()) {
        fallos_ << QStringLiteral("unexpected %1").arg(pedida);
        return nullptr;
    }
    const Llamada& siguiente = guion_.front();
    // comparar_texto is false where the entry's text is the answer to give rather than something
    // the program shows.
    if (siguiente.clase != clase || (comparar_texto && siguiente.texto != texto)) {
        // For instance "preguntar(\"B\") asked, mostrar_mensaje(\"A\") expected"; the entry is not
        // consumed, so the calls after it fail as well.
        fallos_ << QStringLiteral("%1 asked, %2 expected")
                       .arg(pedida, describir(siguiente.clase, siguiente.texto));
        return nullptr;
    }
    // Copied before pop_front, which ends the front entry's life; the pointer stays good until the
    // next successful tomar.
    tomada_ = siguiente;
    guion_.pop_front();
    return &tomada_;
}

void DialogosGuion::mostrar_mensaje(const QString& texto) {
    tomar(Clase::Mensaje, texto, true);
}

bool DialogosGuion::preguntar(const QString& texto) {
    const Llamada* llamada = tomar(Clase::Pregunta, texto, true);
    // An unexpected question is answered "no".
    return llamada && llamada->respuesta;
}

QString DialogosGuion::elegir_fichero_guardar(const QString& inicial) {
    // The starting point is logged before tomar, so it is kept even when the call fails.
    iniciales_ << inicial;
    const Llamada* llamada = tomar(Clase::FicheroGuardar, {}, false);
    return llamada ? llamada->texto : QString();
}

QString DialogosGuion::elegir_fichero_bombeos(const QString& inicial) {
    iniciales_ << inicial;
    const Llamada* llamada = tomar(Clase::FicheroBombeos, {}, false);
    return llamada ? llamada->texto : QString();
}

// The question's text is the controller's, checked word for word in tests/core.
fluxen::RespuestaCambios DialogosGuion::preguntar_guardar_cambios(const QString& texto) {
    const Llamada* llamada = tomar(Clase::GuardarCambios, texto, false);
    // A failed match answers Cancelar, the same value an entry has by default.
    return llamada ? llamada->cambios : fluxen::RespuestaCambios::Cancelar;
}

QString DialogosGuion::elegir_proyecto_guardar(const QString& inicial) {
    // Counted, then handed to the plain save dialog, so it plays a FicheroGuardar entry.
    ++dialogos_proyecto_;
    return elegir_fichero_guardar(inicial);
}

QString DialogosGuion::elegir_proyecto_abrir(const QString& inicial) {
    ++dialogos_proyecto_;
    iniciales_ << inicial;
    const Llamada* llamada = tomar(Clase::FicheroAbrir, {}, false);
    return llamada ? llamada->texto : QString();
}

QString DialogosGuion::elegir_fichero_datos(const QString&, const QString& inicial) {
    iniciales_ << inicial;
    // Plays FicheroAbrir entries like the project's open dialog, but is not counted as a project
    // dialog.
    const Llamada* llamada = tomar(Clase::FicheroAbrir, {}, false);
    return llamada ? llamada->texto : QString();
}

bool DialogosGuion::elegir_impresora(QPrinter& impresora) {
    const Llamada* llamada = tomar(Clase::Impresora, {}, false);
    if (!llamada)
        return false;
    // Only on a match: the printer is set to write a PDF at the scripted path, and the entry's
    // answer says whether printing was accepted.
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(llamada->texto);
    return llamada->respuesta;
}

bool DialogosGuion::abrir_documento(const QString& ruta) {
    const Llamada* llamada = tomar(Clase::AbrirDocumento, ruta, true);
    return llamada && llamada->respuesta;
}

QString DialogosGuion::elegir_fichero_exportar(
    const QString& filtro, const QString& extension, const QString& inicial) {
    iniciales_ << inicial;
    // The extension is the one the filter shows.
    const Llamada* llamada = tomar(Clase::FicheroExportar, filtro, true);
    // Checked only on a match: the extension "csv" needs "*.csv" somewhere in the filter text.
    if (llamada && !filtro.contains(QStringLiteral("*.") + extension))
        fallos_ << QStringLiteral("extension %1 for the filter %2").arg(extension, filtro);
    return llamada ? llamada->contestacion : QString();
}

fluxen::EleccionExportar DialogosGuion::elegir_fichero_exportar_como(
    const QStringList& filtros, const QString& extension, const QString& inicial) {
    iniciales_ << inicial;
    const Llamada* llamada
        = tomar(Clase::FicheroExportar, filtros.join(QStringLiteral(";;")), true);
    // This loop runs before the null check, so a wrong extension is reported even when the call
    // itself did not match.
    for (const QString& filtro : filtros)
        if (!filtro.contains(QStringLiteral("*.") + extension))
            fallos_ << QStringLiteral("extension %1 for the filter %2").arg(extension, filtro);
    if (!llamada)
        return {};
    return {llamada->contestacion, llamada->elegido};
}

fluxen::RespuestaImportar DialogosGuion::preguntar_importar(const QString& texto) {
    const Llamada* llamada = tomar(Clase::Importar, texto, true);
    // A failed match answers Cancelar.
    return llamada ? llamada->importar : fluxen::RespuestaImportar::Cancelar;
}
