#pragma once

#include "core/dominio/estudio.h"
#include "core/formulario/textos_cuenca.h"
#include "core/formulario/textos_estudio.h"
#include "core/proyecto/perfil.h"

#include <optional>
#include <string>

namespace fluxen {

/// What a project file keeps: the six data boxes as typed and the pumping schedule. The keys
/// and their forms are described in the help page "proyecto.html".
struct Proyecto {
    TextosEstudio textos;
    Programa programa;
};

/// Whether the profile is marked as a Fluxen project ("Tipo=FLUXEN" in "Cabecera", exactly).
bool es_proyecto(const Perfil& perfil);

/// The six data boxes' texts stored in the project; "" for a missing key.
TextosEstudio leer_textos(const Perfil& perfil);

/// The stored period count, as stored.
std::string leer_num_periodos(const Perfil& perfil);

/// The stored rate and end instant of period `n` (from 1), as stored.
struct TextosPeriodo {
    std::string caudal;
    std::string instante;
};
TextosPeriodo leer_periodo(const Perfil& perfil, int n);

/// Writes the project's keys into the profile: the type mark, the six texts as they are, the
/// period count and every period in the general number form. Other lines are left alone.
void escribir_proyecto(Perfil& perfil, const Proyecto& proyecto);

/// The [Cuenca] section's keys as stored ("" for a missing key), or nothing when the project
/// has no such section (it is then a single well's project).
std::optional<TextosCuenca> leer_textos_cuenca(const Perfil& perfil);

/// Writes a basin project's keys into the profile: the type mark, the study's texts of [Datos]
/// that a basin uses (T, S, study time, steps, report), its model as escribir_proyecto writes it,
/// and every [Cuenca] key that has a text or is already in the file. Other lines are left alone.
void escribir_proyecto_cuenca(
    Perfil& perfil, const TextosEstudio& textos, const TextosCuenca& cuenca);

} // namespace fluxen
