/*
 * Loads the GIS shared library the first time a port is asked for, and turns its two exported
 * functions into a shared_ptr port. Candidate paths are tried in lugares' order and the first that
 * loads is kept in `modulo` for the rest of the run. If none loads, every path's error is joined,
 * one per line, into `error`.
 */
#include "gui/modulo_gis.h"

#include "gis/modulo.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

namespace fluxen {

namespace {

// Loaded once, never unloaded: the ports it made may live until the program ends.
QLibrary* modulo = nullptr;

QStringList lugares() {
    QStringList l;
    // An explicit path from the environment is tried before the program's own locations.
    const QString indicado = qEnvironmentVariable("FLUXEN_MODULO_GIS");
    if (!indicado.isEmpty())
        l << indicado;
    const QDir programa(QCoreApplication::applicationDirPath());
    l << programa.filePath(QStringLiteral("fluxen-gis.so"))
      << programa.filePath(QStringLiteral("../lib/fluxen/fluxen-gis.so"));
    return l;
}

} // namespace

std::shared_ptr<FuenteGis> crear_fuente_gis(QString& error) {
    if (!modulo) {
        QStringList fallos;
        for (const QString& ruta : lugares()) {
            auto* l = new QLibrary(ruta);
            if (l->load()) {
                modulo = l;
                break;
            }
            // The error is read before the failed QLibrary is deleted.
            fallos << l->errorString();
            delete l;
        }
        if (!modulo) {
            error = fallos.join(QLatin1Char('\n'));
            return nullptr;
        }
    }
    // Both functions are looked up on every call; a missing one yields null with the library's
    // error text.
    const auto crear = reinterpret_cast<CrearFuenteGis>(modulo->resolve(kCrearFuenteGis));
    const auto destruir = reinterpret_cast<DestruirFuenteGis>(modulo->resolve(kDestruirFuenteGis));
    if (!crear || !destruir) {
        error = modulo->errorString();
        return nullptr;
    }
    // The library's own destroy function is the deleter, so each port is freed by the code that
    // made it.
    return std::shared_ptr<FuenteGis>(crear(), destruir);
}

bool modulo_gis_cargado() {
    return modulo != nullptr;
}

} // namespace fluxen
