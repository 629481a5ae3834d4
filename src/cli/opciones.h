#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fluxen::cli {

/// What the command line asked for.
struct Opciones {
    enum class Orden { Ejecutar, Cuenca, Ayuda, AyudaCuenca, Version } orden = Orden::Ejecutar;
    std::string proyecto;
    std::optional<std::string> informe; ///< --report: replaces the project's "Fichero"
    std::optional<std::string> csv; ///< --csv: the result table as CSV
    std::optional<std::string> bandas; ///< --bands: the uncertainty bands as CSV
    std::optional<std::string> descensos; ///< --drawdown: the observation points' drawdown as CSV
    std::optional<std::string> bombeos; ///< --schedule: a CSV file whose periods replace the
                                        ///< project's
    std::optional<std::string> fracciones; ///< cuenca --fractions: the wells' fractions as CSV
    std::optional<std::string> geopackage; ///< cuenca --gpkg: the results as a GeoPackage
    bool forzar = false; ///< --force: replace an existing report
};

/// Parses the arguments after the program name; on a usage error gives nothing and puts the
/// reason into `error`.
std::optional<Opciones> leer_opciones(const std::vector<std::string>& args, std::string& error);

/// The usage text of --help.
std::string texto_ayuda();

/// The usage text of cuenca --help.
std::string texto_ayuda_cuenca();

} // namespace fluxen::cli
