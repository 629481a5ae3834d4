#pragma once

#include "core/dominio/estudio.h"
#include "core/dominio/limites.h"
#include "core/proyecto/contenido.h"
#include "core/proyecto/ficheros.h"
#include "core/proyecto/perfil.h"

#include <string>
#include <vector>

namespace fluxen {

/// How loading a project ended.
enum class EstadoCarga {
    Cargado, ///< the texts were read and every stored period went through the add-period rule
    NoEsProyecto, ///< not a Fluxen project (or not readable): nothing was taken from it
    NumPeriodosNoValido, ///< the texts were read, the stored period count is not a number
};

/// What loading a project gives: the study's texts, the schedule with the project's periods
/// added, and the messages to show, in order.
struct CargaProyecto {
    EstadoCarga estado = EstadoCarga::NoEsProyecto;
    Proyecto proyecto;
    std::vector<std::string> mensajes;
    bool periodos_anadidos = false; ///< whether any stored period was added
};

/// Loads a project on top of the schedule `actual`: each stored period is checked with the
/// add-period rule against the project's study time, in file order; a refused period gives its
/// message and is skipped. Reaching kMaxPeriodos stops the load with one message.
CargaProyecto cargar_proyecto(const Perfil& perfil, const Programa& actual);

/// The same, from the file; a file that cannot be read is not a project, and one larger than
/// an input file may be (leer_entrada) is not one either, with the message that says so.
CargaProyecto cargar_proyecto(const std::string& ruta, const Programa& actual);

/// The message for an input file that leer_entrada refused for its size or for a line's,
/// naming the file; empty for any other fault, which each caller tells in its own words.
std::string mensaje_entrada(FalloLectura fallo, const std::string& ruta);

/// Writes the project into the file, keeping the lines it does not own (other sections, other
/// keys, comments, the keys of periods beyond the current count left by an older save); false
/// when the file was not replaced, and the old one is then intact.
[[nodiscard]] bool guardar_proyecto(const std::string& ruta, const Proyecto& proyecto);

} // namespace fluxen
