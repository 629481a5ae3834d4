#include "cli/opciones.h"

namespace fluxen::cli {

std::optional<Opciones> leer_opciones(const std::vector<std::string>& args, std::string& error) {
    Opciones o;
    if (args.empty()) {
        error = "missing command";
        return std::nullopt;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        o.orden = Opciones::Orden::Ayuda;
        return o;
    }
    if (args[0] == "--version") {
        o.orden = Opciones::Orden::Version;
        return o;
    }
    if (args[0] != "run") {
        error = "unknown command: " + args[0];
        return std::nullopt;
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto valor = [&](std::optional<std::string>& destino) {
            if (i + 1 >= args.size()) {
                error = a + " needs a file name";
                return false;
            }
            destino = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            o.orden = Opciones::Orden::Ayuda;
            return o;
        } else if (a == "--report") {
            if (!valor(o.informe))
                return std::nullopt;
        } else if (a == "--csv") {
            if (!valor(o.csv))
                return std::nullopt;
        } else if (a == "--force") {
            o.forzar = true;
        } else if (a.size() > 1 && a[0] == '-') {
            error = "unknown option: " + a;
            return std::nullopt;
        } else if (o.proyecto.empty()) {
            o.proyecto = a;
        } else {
            error = "more than one project: " + a;
            return std::nullopt;
        }
    }
    if (o.proyecto.empty()) {
        error = "missing PROJECT";
        return std::nullopt;
    }
    return o;
}

std::string texto_ayuda() {
    return "Usage: fluxen-cli run PROJECT [--report FILE] [--csv FILE] [--force]\n"
           "       fluxen-cli --help | --version\n"
           "\n"
           "Loads a Fluxen project file, checks it as the \"Calcular\" button does, computes the\n"
           "stream depletion and writes the report (Windows-1252, CR LF).\n"
           "\n"
           "  --report FILE  write the report to FILE instead of the project's \"Fichero\"\n"
           "  --csv FILE     also write the result table as CSV (dot decimals)\n"
           "  --force        replace an existing report without asking\n"
           "\n"
           "Exit status: 0 done, 1 input refused, 2 usage error, 3 a file could not be read or\n"
           "written.\n";
}

} // namespace fluxen::cli
