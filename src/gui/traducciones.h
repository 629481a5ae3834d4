#pragma once

class QCoreApplication;

namespace fluxen {

/// Installs Qt's own Spanish texts (the standard buttons "Sí", "No", "Aceptar", the file and
/// print dialogs) from the system's Qt translations; false, and nothing installed, when they
/// are not there (Debian package qt6-translations-l10n), and Qt's English texts stay.
bool instalar_traducciones_qt(QCoreApplication& aplicacion);

} // namespace fluxen
