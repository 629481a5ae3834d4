#pragma once

#include "core/estudio/comprobar.h"
#include "core/modelo/estudio.h"
#include "core/ventana/puerto.h"

#include <string>

namespace fluxen {

/// The texts of the main window's boxes, as the user sees them: the six data boxes and the two
/// boxes of the period to add.
struct CajasVentana : TextosEstudio {
    std::string caudal; ///< rate of the period to add, m³/day
    std::string instante; ///< end instant of the period to add, days
};

/// What a command came to, for callers that need more than the messages.
enum class Resultado {
    Hecho,
    Cancelado, ///< the user cancelled a dialog or answered No
    Rechazado, ///< an input was refused with a message
    ErrorFichero, ///< a file could not be read or written; the user was told
};

/// The rules of the main window: the schedule editor, the study-time check, the calculate
/// command and the project file, over the boxes' texts and the schedule. The window copies its
/// boxes in before a command and shows them afterwards; everything else reaches the user
/// through the port. The rules are described in the help page "uso.html".
class ControladorPrincipal {
public:
    explicit ControladorPrincipal(Puerto& puerto);

    CajasVentana& cajas() { return cajas_; }
    const CajasVentana& cajas() const { return cajas_; }
    const Programa& programa() const { return programa_; }

    /// A freshly opened window: study time "50", every other box empty, no periods.
    void iniciar();
    /// "   ...   ": the save dialog chooses the report file name.
    void elegir_fichero_informe();
    /// "Añadir Bombeo": checks and adds the period typed in the rate and end-instant boxes.
    Resultado anadir_periodo();
    /// "Eliminar Bombeo" with line `seleccion` of the list selected (from 0; −1 for none).
    void borrar_periodo(int seleccion);
    /// The focus leaves the study-time box: puts a usable study time in it, redraws the chart.
    void comprobar_tiempo_estudio();
    /// "Calcular": checks every input, confirms the report file, runs (and, with ranges, the
    /// uncertainty study, which the user may cancel), writes the report whole and shows the
    /// results. A run that stops on an overflow, or is cancelled, writes nothing.
    Resultado calcular();
    /// "Modelo…": the model dialog; a model that does not pass its checks is kept, as typed,
    /// and its message shown (the calculate command refuses it again).
    Resultado elegir_modelo();
    /// "Incertidumbre…": the ranges' dialog; ranges that do not pass their checks are kept, as
    /// typed, and their message shown (the calculate command refuses them again).
    Resultado elegir_incertidumbre();
    /// "Guardar Datos de Simulación".
    Resultado guardar_proyecto();
    /// "Cargar Datos de Simulación": the project's periods are added to the schedule.
    Resultado cargar_proyecto();
    /// "Importar Bombeos…": the periods of a CSV file, each checked with the add-period rule
    /// against the study time in its box, replace the schedule (after asking, when it has
    /// periods). A file with a bad row changes nothing.
    Resultado importar_bombeos();

private:
    Resultado rechazar(const std::string& mensaje);
    void mostrar_lista();
    void mostrar_grafico();
    void mostrar_modelo();
    ModeloComprobado comprobar_modelo_de_las_cajas() const;

    Puerto& puerto_;
    CajasVentana cajas_;
    Programa programa_;
    std::string fichero_proyecto_; ///< the project last loaded or saved; a report never goes there
};

/// The main window's line naming the model as typed: the solution and its parameters, or the
/// texts as they are when they do not pass the model's checks.
std::string linea_modelo(const TextosModelo& modelo);

/// Line of the schedule list for period `n` (from 1).
std::string linea_periodo(int n, const Periodo& periodo);

} // namespace fluxen
