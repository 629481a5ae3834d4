/*
 * Loads Qt's own qtbase texts for Spanish of Spain from the Qt installation's translations folder
 * and installs them on the application, which owns the translator.
 */
#include "gui/traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace fluxen {

// The program speaks Spanish whatever the desktop's language is.
bool instalar_traducciones_qt(QCoreApplication& aplicacion) {
    auto* traductor = new QTranslator(&aplicacion);
    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    if (!traductor->load(espanol, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(traductor)) {
        // Freed here when loading or installing fails, so nothing half-installed remains.
        delete traductor;
        return false;
    }
    return true;
}

} // namespace fluxen
