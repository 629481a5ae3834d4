#pragma once

#include "core/calculo/incertidumbre.h"
#include "core/calculo/progreso.h"
#include "core/calculo/simulacion.h"
#include "core/casos/salidas.h"
#include "core/dominio/estudio.h"
#include "core/formulario/comprobar.h"
#include "core/formulario/textos_estudio.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fluxen {

/// What a command came to, for callers that need more than the messages.
enum class Desenlace {
    Hecho,
    Cancelado, ///< the user cancelled a dialog or answered No
    Rechazado, ///< an input was refused with a message
    ErrorFichero, ///< a file could not be read or written; the user was told
    SinMemoria, ///< the work needed more memory than there was; the user was told
};

/// How a run reaches the one who asked for it. The desktop window asks with a message box and
/// runs the work on a thread of its own behind its progress dialog; the command line answers
/// the question from --force and runs the work at once.
class PuertoEjecucion {
public:
    virtual ~PuertoEjecucion() = default;

    /// A Yes/No question (before a run: whether to replace an existing output); true for Yes.
    virtual bool preguntar(const std::string& texto) = 0;
    /// Runs `trabajo` and returns once it has ended, on this thread or on another while the
    /// windows keep running, with a progress bar and a Cancel button when it lasts. Cancelling
    /// sets the Progreso's flag; the work sees it and stops. An exception thrown by `trabajo`
    /// is thrown again here.
    virtual void calcular_con_progreso(const std::function<void(const Progreso&)>& trabajo) = 0;
};

/// The files of a run and what stands beside them.
struct PeticionEjecucion {
    std::string informe; ///< the report's file
    std::optional<std::string> csv; ///< the steps as CSV, when wanted
    std::optional<std::string> bandas; ///< the bands as CSV, when wanted; needs ranges
    std::optional<std::string> descensos; ///< the drawdown as CSV, when wanted; needs points
    std::vector<Entrada> entradas; ///< the run's inputs, which no output may be written over
    bool forzar = false; ///< replace existing outputs without asking
    /// How a bad range is told: the project file's words (the command line) or the uncertainty
    /// dialog's boxes (the window).
    FormaRangos forma_rangos = FormaRangos::Fichero;
};

/// What a run came to.
struct ResultadoEjecucion {
    Desenlace desenlace = Desenlace::Hecho;
    /// The message to tell: a refused input, a run or a realization stopped on an overflow, a
    /// file that could not be written. Empty when done, cancelled or answered No.
    std::string mensaje;
    std::optional<Estudio> estudio; ///< the study, once it passed its checks
    /// The run, once it ran: complete when done, stopped on an overflow otherwise.
    std::optional<ResultadoSimulacion> simulacion;
    std::optional<ResultadoBandas> bandas; ///< the uncertainty study, when done with ranges
    /// The drawdown at the study's observation points, when it has some.
    std::optional<ResultadoDescensos> descensos;
};

/// The calculate command, for the window and the command line alike: checks the study
/// (comprobar_estudio, which writes the boxes back as it reads them), refuses a bands output
/// without ranges in use (none, or switched off) and a drawdown output without points, makes the
/// outputs ready (asking `puerto` before replacing a file, unless `forzar`), and then, inside
/// puerto.calcular_con_progreso, runs the study, with ranges the uncertainty study (whose
/// realizations are the progress), with points their drawdown (which the report ends with), and
/// writes the report, the CSV, the bands and the drawdown, each whole, putting them in place
/// together. A run that stops on an overflow (or whose drawdown is not a finite number, told
/// with kDescensosDetenidos), an uncertainty study with a realization that does
/// (the message names it, its parameters and the step), one cancelled or one out of memory
/// (SinMemoria, with kSinMemoria: an allocation or a worker thread that could not be had) writes
/// nothing. The work reads nothing of `textos` or of `puerto` once started.
[[nodiscard]] ResultadoEjecucion ejecutar(TextosEstudio& textos, const Programa& programa,
    const PeticionEjecucion& peticion, PuertoEjecucion& puerto);

} // namespace fluxen
