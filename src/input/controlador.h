#pragma once

#include "input/puerto.h"
#include "model/datos.h"
#include "model/simulacion.h"

#include <string>
#include <vector>

namespace fluxen {

/// The texts of the main window's boxes, as the user sees them.
struct TextosVentana {
    std::string Text1; ///< transmissivity, m²/day
    std::string Text2; ///< storage coefficient
    std::string Text3; ///< distance from the well to the river, m
    std::string Text4; ///< study time, days
    std::string Text5; ///< results file name
    std::string Text6; ///< rate of the period to add, m³/day
    std::string Text7; ///< end instant of the period to add, days
    std::string Text8; ///< number of time steps
};

/// What a command came to, for callers that need more than the messages (the command line).
enum class Resultado {
    Hecho,
    Cancelado, ///< the user cancelled a dialog or answered No
    Rechazado, ///< an input was refused with a message
    ErrorFichero, ///< a file could not be read or written; the user was told
};

/// The rules of the main window over its texts: the schedule editor, the study-time check, the
/// calculate command and the project file. Widgets forward their events here.
class ControladorEntrada {
public:
    ControladorEntrada(DatosSimulacion& datos, Puerto& puerto);

    TextosVentana& textos() { return textos_; }
    const TextosVentana& textos() const { return textos_; }
    const DatosSimulacion& datos() const { return datos_; }
    /// The steps of the last run started by `Command3_Click`.
    const ResultadoRun& ultimo_run() const { return ultimo_run_; }

    /// Defaults of a freshly opened window: study time "50", everything else empty.
    void Form_Load();
    /// "   ...   ": the save dialog chooses the results file name.
    void Command1_Click();
    /// "Añadir Bombeo": checks and adds the period typed in Text6 (rate) and Text7 (end).
    Resultado Command2_Click();
    /// "Calcular": checks every input, confirms the report file, runs, shows the results.
    Resultado Command3_Click();
    /// "Eliminar Bombeo" with line `seleccion` of the list selected (from 0; −1 for none).
    void Command4_Click(int seleccion);
    /// The focus leaves the study-time box: puts a usable study time in it, redraws the chart.
    void Text4_Validate();
    /// "Guardar Datos de Simulación".
    Resultado menu_guardar_Click();
    /// "Cargar Datos de Simulación".
    Resultado menu_cargar_Click();

    /// Sorts the schedule by end instant (stable) and rebuilds the list.
    void ordenar();
    /// Rebuilds the schedule chart for the study time in Text4 (left as it is when that is not
    /// a positive number).
    void graficar_bombeos();

private:
    Resultado rechazar(const char* mensaje);
    Resultado cargar_desde(const std::string& fichero);

    DatosSimulacion& datos_;
    Puerto& puerto_;
    TextosVentana textos_;
    ResultadoRun ultimo_run_;
    // While a project loads, the list and the chart are rebuilt once at the end rather than
    // after every period: what the user sees afterwards is the same, without the wait.
    bool cargando_ = false;
};

/// Line of the schedule list for period `n` (from 1).
std::string linea_bombeo(int n, double caudal, double instante);

} // namespace fluxen
