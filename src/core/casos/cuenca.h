#pragma once

#include "core/calculo/cuenca.h"
#include "core/casos/fuente_gis.h"
#include "core/formatos/informe_cuenca.h"
#include "core/formulario/textos_cuenca.h"
#include "core/formulario/textos_estudio.h"

#include <functional>
#include <optional>
#include <string>

namespace fluxen {

/// A basin run as asked: the project and the outputs (a missing report takes the project's
/// `Fichero`); `forzar` replaces existing files without asking.
struct OrdenCuenca {
    std::string proyecto;
    std::optional<std::string> informe;
    std::optional<std::string> csv;
    std::optional<std::string> fracciones;
    std::optional<std::string> geopackage;
    bool forzar = false;
};

/// How a basin run ended, as the command line's exit status.
enum class EstadoCuenca {
    Hecho = 0,
    Rechazado = 1, ///< an input was refused, or the run stopped: the message says why
    NoConfirmado = 2, ///< a file stands at an output and its replacement was not confirmed
    ErrorFichero = 3, ///< a file could not be read or written
};

/// What the run gave: its state and the message to tell (empty when done), and the run's
/// result when it was done.
struct SalidaCuenca {
    EstadoCuenca estado = EstadoCuenca::Hecho;
    std::string mensaje;
    std::optional<Cuenca> cuenca;
    std::optional<ResultadoCuenca> resultado;
};

/// A basin project read with its GIS data: the basin ready to run and what the report says of
/// its sources, or the state and message that refused it (as ejecutar_cuenca's).
struct CuencaLeida {
    EstadoCuenca estado = EstadoCuenca::Hecho;
    std::string mensaje;
    std::optional<Cuenca> cuenca;
    FuentesCuenca fuentes;
};

/// Whether the file is a basin project: a project with a [Cuenca] section (false when it cannot
/// be read).
[[nodiscard]] bool es_proyecto_cuenca(const std::string& ruta);

/// The reading half of ejecutar_cuenca, without outputs: loads and checks the project, and
/// reads the network, the wells and the schedules through `gis`, with the same messages.
[[nodiscard]] CuencaLeida leer_cuenca(const std::string& proyecto, FuenteGis& gis);

/// A basin project's texts as stored: its study's (with the model) and its [Cuenca] keys'.
struct TextosProyectoCuenca {
    TextosEstudio estudio;
    TextosCuenca cuenca;
    bool operator==(const TextosProyectoCuenca&) const = default;
};

/// The texts of a basin project file, or nothing when it cannot be read or is no basin project.
[[nodiscard]] std::optional<TextosProyectoCuenca> leer_textos_proyecto_cuenca(
    const std::string& ruta);

/// The fields of a layer of the basin's data file `fichero` (a path as the project names it,
/// from its folder), for the basin dialog: the network's layer `capa` (lines), or the wells'
/// (points, the only layer).
[[nodiscard]] LecturaGis<std::vector<std::string>> campos_de_datos(const std::string& proyecto,
    const std::string& fichero, const std::string& capa, bool lineas, FuenteGis& gis);

/// The layers of lines (`lineas`) or of points of the basin's data file `fichero` (a path as
/// the project names it, from its folder), for the basin dialog's list of layers.
[[nodiscard]] LecturaGis<std::vector<std::string>> capas_de_datos(
    const std::string& proyecto, const std::string& fichero, bool lineas, FuenteGis& gis);

/// How the project names a data file chosen in a dialog: by its path from the project's folder
/// when it lies in that folder or below it, else by its full path.
[[nodiscard]] std::string ruta_en_proyecto(const std::string& proyecto, const std::string& fichero);

/// Writes the texts into the basin project file (escribir_proyecto_cuenca), keeping the lines
/// they do not own, whole or not at all: false when the file was not replaced, and the old one
/// is then intact.
[[nodiscard]] bool guardar_proyecto_cuenca(
    const std::string& ruta, const TextosProyectoCuenca& textos);

/// A basin project read and run, for the map: the basin and its completed run, or the state
/// and message that refused it.
struct CuencaCalculada {
    EstadoCuenca estado = EstadoCuenca::Hecho;
    std::string mensaje;
    std::optional<Cuenca> cuenca;
    std::optional<ResultadoCuenca> resultado;
    FuentesCuenca fuentes;
};

/// Reads a basin project (leer_cuenca) and runs it with `control`'s progress and cancel. A run
/// cancelled, or stopped by an overflow, is refused with ejecutar_cuenca's message. Nothing is
/// written.
[[nodiscard]] CuencaCalculada calcular_proyecto_cuenca(
    const std::string& proyecto, FuenteGis& gis, const ControlCuenca& control = {});

/// The same over the texts as edited instead of the file's (the file `proyecto` only gives the
/// folder its paths are taken from, and names the project in the report's sources).
[[nodiscard]] CuencaCalculada calcular_proyecto_cuenca(const std::string& proyecto,
    const TextosProyectoCuenca& textos, FuenteGis& gis, const ControlCuenca& control = {});

/// How saving a well ended.
enum class EstadoPozoNuevo {
    Guardado,
    Rechazado, ///< told with the message; nothing written
    NoConfirmado, ///< the question or the choice of a file was answered no; nothing written
    ErrorFichero, ///< a file could not be read or written; the files are as they were
};

struct PozoNuevoGuardado {
    EstadoPozoNuevo estado = EstadoPozoNuevo::Rechazado;
    std::string mensaje;
    /// When the wells went to a new layer: the value [Cuenca] Pozos now takes (from the
    /// project's folder, ruta_en_proyecto); empty when the project's own file took the well.
    std::string pozos;
};

/// Adds a well (its place in the network's working metres, as the map has it) to a basin
/// project's wells and its schedule to the schedules' CSV, as the texts
/// (`textos`, as edited) name them from the project's folder. The name must be new among the
/// wells the file holds now. A CSV of wells gets one more row (its dialect, the place brought
/// into the file's CRS, EPSG or the network's, through `gis`, which has read the network); a
/// layer of a GIS file is left alone: the wells it holds and the new one are written into a new
/// GeoPackage (its name from `elegir_capa`, "" for none) that [Cuenca] Pozos is to name. The
/// schedules' CSV gets one row per period, in its dialect. Each file is checked to read back
/// with the new well before anything is written, `confirmar` is asked once, naming the files,
/// and each is written whole or not at all; when the second cannot be, the first is put back.
/// Numbers are written with the fewest digits that read back as the same double.
[[nodiscard]] PozoNuevoGuardado guardar_pozo_nuevo(const std::string& proyecto,
    const TextosProyectoCuenca& textos, const PozoCuenca& pozo, FuenteGis& gis,
    const std::function<bool(const std::string& pregunta)>& confirmar,
    const std::function<std::string()>& elegir_capa);

/// The results the GeoPackage of a run gets (the command line's --gpkg).
ResultadosGis resultados_gis(const Cuenca& cuenca, const ResultadoCuenca& resultado);

/// Runs a basin project and writes its outputs, whole or not at all: loads the project (the
/// [Cuenca] section's paths are relative to its folder), checks it, reads the network, the
/// wells and the schedules through `gis`, makes the outputs ready (never over an input or
/// each other; an existing file is replaced when `forzar`, or when `confirmar` says yes),
/// runs the basin with `control`'s progress and cancel, and writes the report, the CSVs and
/// the GeoPackage asked for. The help page "cuenca.html" describes it.
[[nodiscard]] SalidaCuenca ejecutar_cuenca(const OrdenCuenca& orden, FuenteGis& gis,
    const std::function<bool(const std::string& pregunta)>& confirmar,
    const ControlCuenca& control = {});

} // namespace fluxen
