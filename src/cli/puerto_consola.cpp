/*
 * Writes messages to the error stream; the yes/no question is answered yes under --force,
 * otherwise printed and answered no.
 */
#include "cli/puerto_consola.h"

namespace fluxen::cli {

void PuertoConsola::showMessage(const std::string& texto) {
    errores_ << texto << '\n';
}

bool PuertoConsola::askYesNo(const std::string& texto) {
    if (forzar_)
        return true;
    errores_ << texto << '\n';
    return false;
}

} // namespace fluxen::cli
