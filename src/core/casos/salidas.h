#pragma once

#include "core/calculo/descensos.h"
#include "core/calculo/incertidumbre.h"
#include "core/calculo/simulacion.h"
#include "core/dominio/estudio.h"
#include "core/proyecto/ficheros.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fluxen {

/// The files a run writes (the report, and the CSV of the command line), made ready before
/// the run and written after it, each whole or not at all.
enum class Destino {
    Preparado, ///< every output can be written; nothing has been touched yet
    NoConfirmado, ///< a file stands there and its replacement was not confirmed
    Inaccesible, ///< a name that cannot be written: not a regular file, a missing or
                 ///< closed folder, a read-only file
    Coincide, ///< two outputs, or an output and an input, are the same file
};

/// What an input of a run is: the project, or a pumping schedule's CSV that replaces its
/// periods.
enum class TipoEntrada {
    Proyecto,
    Bombeos,
    DatosCuenca, ///< a basin's network, wells or schedules
};

/// An input of a run and its file; an output may never be written over it.
struct Entrada {
    TipoEntrada tipo = TipoEntrada::Proyecto;
    std::string ruta; ///< empty: there is none
};

/// What an output of a run is.
enum class TipoSalida {
    Informe,
    Csv,
    Bandas,
    Descensos, ///< the drawdown at the observation points
    Fracciones, ///< a basin's fractions CSV
    GeoPackage, ///< a basin's GeoPackage
};

/// An output of a run and its file.
struct Salida {
    TipoSalida tipo = TipoSalida::Informe;
    std::string ruta;
};

/// What making the outputs ready gave: the new files in the order of the names, or the state
/// and the message to tell (none when the overwrite question was answered No).
struct SalidasPreparadas {
    Destino estado = Destino::Preparado;
    std::string mensaje;
    std::vector<FicheroNuevo> ficheros;
    std::vector<bool> reemplazar; ///< per output: whether it may take the place of a file
};

/// Makes the outputs' places ready before a run, in this order: every name must be one that
/// can be written (a regular file, a new one, or /dev/null); no two of them, and none of them
/// and an input, may be the same file under any spelling; an existing file
/// is replaced only when `confirmar` answers yes to the overwrite question, or without asking
/// when `forzar`; finally the new file is made ready in the target's folder. Nothing is
/// written, removed or created in sight.
[[nodiscard]] SalidasPreparadas preparar_salidas(const std::vector<Salida>& salidas,
    const std::vector<Entrada>& entradas, bool forzar,
    const std::function<bool(const std::string& pregunta)>& confirmar);

/// Writes each content into its prepared file, then puts every file in place; without
/// `forzar` or a confirmation, an output is not put over a file that appeared since it was
/// prepared. Gives the index of the first output that could not be written or put in place
/// (when the writing fails, none is put in place), or nothing when all were.
[[nodiscard]] std::optional<std::size_t> publicar_salidas(
    SalidasPreparadas& salidas, const std::vector<std::string>& contenidos);

/// The same in steps, so that a file goes to the disk while the next is being made: writes
/// output `i`'s content into its prepared file, in sight of nobody; false when it could not.
[[nodiscard]] bool escribir_salida(
    SalidasPreparadas& salidas, std::size_t i, std::string_view contenido);
/// Once every output is written: waits for them to be on the disk, then puts every file in
/// place, as above.
[[nodiscard]] std::optional<std::size_t> publicar_salidas(SalidasPreparadas& salidas);

/// The report of a run, as the bytes of its file.
[[nodiscard]] std::string texto_informe(const Estudio& estudio, const ResultadoSimulacion& r);

/// The report of a run with its uncertainty section, as the bytes of its file.
[[nodiscard]] std::string texto_informe(const Estudio& estudio, const ResultadoSimulacion& r,
    const Incertidumbre& incertidumbre, const ResultadoBandas& bandas);

/// The report of a run, with its uncertainty section when `bandas` is given, ended by the
/// drawdown table when `descensos` is.
[[nodiscard]] std::string texto_informe(const Estudio& estudio, const ResultadoSimulacion& r,
    const Incertidumbre* incertidumbre, const ResultadoBandas* bandas,
    const ResultadoDescensos* descensos);

/// The drawdown at the observation points as CSV, as the bytes of its file.
[[nodiscard]] std::string texto_csv_descensos(const ResultadoDescensos& descensos);

/// The steps of a run as CSV, as the bytes of its file.
[[nodiscard]] std::string texto_csv(const ResultadoSimulacion& resultado);

/// The bands of an uncertainty study as CSV, as the bytes of its file.
[[nodiscard]] std::string texto_csv_bandas(const ResultadoBandas& bandas);

} // namespace fluxen
