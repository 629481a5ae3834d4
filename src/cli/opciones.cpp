/*
 * Turns the arguments after the program name into an Opciones value, or into a usage error. The
 * first argument picks the command: a help or version flag returns at once, "run" or "cuenca"
 * starts option parsing, and anything else is refused. The remaining arguments are read left to
 * right. A word not starting with '-', a lone "-", or any word after "--" is the single project
 * name. Options that take a file name all pass one shared check, and each command's own options
 * are unknown to the other. On any error, `error` gets the reason and nothing is returned.
 */
#include "cli/opciones.h"

#include "cli/textos_cli.h"

namespace fluxen::cli {

namespace tx = textos;

std::optional<Opciones> leer_opciones(const std::vector<std::string>& args, std::string& error) {
    Opciones o;
    if (args.empty()) {
        error = tx::kCliFaltaOrden;
        return std::nullopt;
    }
    // Help and version are recognised here only as the first argument; a later --help is handled
    // in the loop, and a later --version is an unknown option.
    if (args[0] == "--help" || args[0] == "-h") {
        o.orden = Opciones::Orden::Ayuda;
        return o;
    }
    if (args[0] == "--version") {
        o.orden = Opciones::Orden::Version;
        return o;
    }
    if (args[0] != "run" && args[0] != "cuenca") {
        error = tx::kCliOrdenDesconocida + args[0];
        return std::nullopt;
    }
    // For "run", orden stays at its default, Ejecutar.
    const bool cuenca = args[0] == "cuenca";
    if (cuenca)
        o.orden = Opciones::Orden::Cuenca;
    bool fin_opciones = false;
    bool hay_proyecto = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the file name of option `a` and moves i past it. It refuses
        // the option given twice, no argument left, an empty one, or one starting with "--". So
        // "--csv --force" is an error, while a single-dash value such as "-x" is accepted as a
        // name.
        const auto valor = [&](std::optional<std::string>& destino) {
            if (destino) {
                error = tx::kCliOpcionRepetida + a;
                return false;
            }
            if (i + 1 >= args.size()) {
                error = a + tx::kCliFaltaValor;
                return false;
            }
            const std::string& v = args[++i];
            if (v.empty()) {
                error = a + tx::kCliValorVacio;
                return false;
            }
            if (v.starts_with("--")) {
                error = a + tx::kCliValorOpcion + v;
                return false;
            }
            destino = v;
            return true;
        };
        // An empty word is refused even after "--", before the duplicate-project check.
        if (fin_opciones || a.empty() || a == "-" || a[0] != '-') {
            if (a.empty()) {
                error = tx::kCliProyectoVacio;
                return std::nullopt;
            }
            if (hay_proyecto) {
                error = tx::kCliSobraProyecto + a;
                return std::nullopt;
            }
            o.proyecto = a;
            hay_proyecto = true;
        } else if (a == "--") {
            fin_opciones = true;
        } else if (a == "--help" || a == "-h") {
            // --help stops parsing at once, so later arguments are not checked; under cuenca it
            // chooses the basin usage text.
            o.orden = cuenca ? Opciones::Orden::AyudaCuenca : Opciones::Orden::Ayuda;
            return o;
        } else if (a == "--report") {
            if (!valor(o.informe))
                return std::nullopt;
        } else if (a == "--csv") {
            if (!valor(o.csv))
                return std::nullopt;
        } else if (cuenca && a == "--fractions") {
            if (!valor(o.fracciones))
                return std::nullopt;
        } else if (cuenca && a == "--gpkg") {
            if (!valor(o.geopackage))
                return std::nullopt;
        } else if (!cuenca && a == "--bands") {
            if (!valor(o.bandas))
                return std::nullopt;
        } else if (!cuenca && a == "--drawdown") {
            if (!valor(o.descensos))
                return std::nullopt;
        } else if (!cuenca && a == "--schedule") {
            if (!valor(o.bombeos))
                return std::nullopt;
        } else if (a == "--force") {
            // --force takes no value but still may not be given twice.
            if (o.forzar) {
                error = tx::kCliOpcionRepetida + a;
                return std::nullopt;
            }
            o.forzar = true;
        } else {
            error = tx::kCliOpcionDesconocida + a;
            return std::nullopt;
        }
    }
    // Reached only for run or cuenca, since help and version have already returned.
    if (!hay_proyecto) {
        error = tx::kCliFaltaProyecto;
        return std::nullopt;
    }
    return o;
}

std::string texto_ayuda() {
    return tx::kCliAyuda;
}

std::string texto_ayuda_cuenca() {
    return tx::kCliAyudaCuenca;
}

} // namespace fluxen::cli
