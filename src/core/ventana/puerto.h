#pragma once

#include "core/calculo/incertidumbre.h"
#include "core/calculo/simulacion.h"
#include "core/casos/ejecutar.h"
#include "core/dominio/estudio.h"
#include "core/formulario/textos_estudio.h"
#include "core/vistas/graficos.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fluxen {

/// The answer to the question about unsaved changes.
enum class RespuestaCambios { Guardar, NoGuardar, Cancelar };

/// The answer to the question of an import into a list that has periods.
enum class RespuestaImportar {
    Sustituir, ///< the file's periods take the list's place
    Anadir, ///< the file's periods go after the list's
    Cancelar,
};

/// Why a dialog's texts cannot be accepted yet: the message its OK button is disabled with, or
/// "" when they pass. The dialog asks as the user types.
using MotivoModelo = std::function<std::string(const TextosModelo&)>;
using MotivoIncertidumbre = std::function<std::string(const TextosIncertidumbre&)>;
using MotivoPuntos = std::function<std::string(const TextosDescensos&)>;

/// How the main window's rules reach the user. The desktop program answers with message boxes,
/// dialogs and its widgets; the tests answer from a script. Its Yes/No questions and its long
/// work are a run's (PuertoEjecucion).
class Puerto : public PuertoEjecucion {
public:
    /// A message box with a single OK button and the application title.
    virtual void mostrar_mensaje(const std::string& texto) = 0;
    // Each file dialog opens on `inicial`: a folder, or a file name suggested in its folder
    // (inicio_dialogos.h).

    /// The save dialog: the chosen full path, or "" when cancelled.
    virtual std::string elegir_fichero_guardar(const std::string& inicial) = 0;
    /// The open dialog for a pumping schedule (CSV files): the chosen full path, or "" when
    /// cancelled.
    virtual std::string elegir_fichero_bombeos(const std::string& inicial) = 0;
    /// The Guardar / No guardar / Cancelar question about unsaved changes.
    virtual RespuestaCambios preguntar_guardar_cambios(const std::string& texto) = 0;
    /// The Sustituir / Añadir / Cancelar question of an import into a list with periods.
    virtual RespuestaImportar preguntar_importar(const std::string& texto) = 0;
    /// The save dialog for a project, listing project files ("*.ini"): the chosen full path,
    /// or "" when cancelled. It does not ask before replacing a file; the caller does.
    virtual std::string elegir_proyecto_guardar(const std::string& inicial) = 0;
    /// The open dialog for a project, listing project files: the chosen full path, or "".
    virtual std::string elegir_proyecto_abrir(const std::string& inicial) = 0;
    /// The window's title.
    virtual void mostrar_titulo(const std::string& titulo) = 0;
    /// The recent projects, most recent first: listed in the menu and kept for the next start.
    virtual void mostrar_recientes(const std::vector<std::string>& rutas) = 0;
    /// The user's documents folder, where a report named without a folder goes while no
    /// project has been loaded or saved. It may not exist yet.
    virtual std::string carpeta_documentos() = 0;
    /// The user's home folder, where such a report goes when the documents folder neither
    /// exists nor can be made.
    virtual std::string carpeta_personal() = 0;
    /// The schedule list rebuilt with these lines; no line selected afterwards.
    virtual void mostrar_lista(const std::vector<std::string>& lineas) = 0;
    /// The schedule chart rebuilt from this grid and redrawn.
    virtual void mostrar_grafico_bombeos(const RejillaGrafico& rejilla) = 0;
    /// The model dialog, opened on the model's texts: the texts accepted, or nothing when
    /// cancelled. While `motivo` gives a reason for the texts typed, the dialog shows it and
    /// cannot be accepted.
    virtual std::optional<TextosModelo> elegir_modelo(
        const TextosModelo& actual, const MotivoModelo& motivo)
        = 0;
    /// The main window's short line naming the active model.
    virtual void mostrar_modelo(const std::string& linea) = 0;
    /// The uncertainty dialog, opened on the ranges' texts: the texts accepted, or nothing when
    /// cancelled. While `motivo` gives a reason for the texts typed, the dialog shows it and
    /// cannot be accepted.
    virtual std::optional<TextosIncertidumbre> elegir_incertidumbre(
        const TextosIncertidumbre& actual, const MotivoIncertidumbre& motivo)
        = 0;
    /// A basin project opened in a map window of its own, beside this one (it reads and runs the
    /// basin, and tells what refused it): true when it opened.
    virtual bool abrir_cuenca(const std::string& ruta) = 0;
    /// The main window's short line telling whether the uncertainty study is on; empty for
    /// none.
    virtual void mostrar_incertidumbre(const std::string& linea) = 0;
    /// The points dialog, opened on the observation points' text (texto_de_puntos): the text
    /// accepted, or nothing when cancelled. While `motivo` gives a reason for the text typed
    /// (read with puntos_del_dialogo), the dialog shows it and cannot be accepted.
    virtual std::optional<std::string> elegir_puntos(
        const std::string& actual, const std::function<std::string(const std::string&)>& motivo)
        = 0;
    /// The results window over a run of the study, modal, for the report `fichero_informe`;
    /// `bandas` holds the uncertainty study, or is null when the study has none; `descensos` the
    /// drawdown at the observation points, or is null when the study has none.
    virtual void mostrar_resultados(const Estudio& estudio, const ResultadoSimulacion& resultado,
        const std::string& fichero_informe, const ResultadoBandas* bandas,
        const ResultadoDescensos* descensos)
        = 0;
};

} // namespace fluxen
