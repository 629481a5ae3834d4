#pragma once

#include "core/casos/ejecutar.h"
#include "core/dominio/estudio.h"
#include "core/formulario/comprobar.h"
#include "core/formulario/textos_estudio.h"
#include "core/proyecto/contenido.h"
#include "core/ventana/inicio_dialogos.h"
#include "core/ventana/puerto.h"

#include <string>
#include <vector>

namespace fluxen {

/// The texts of the main window's boxes, as the user sees them: the six data boxes and the two
/// boxes of the period to add.
struct CajasVentana : TextosEstudio {
    std::string caudal; ///< rate of the period to add, m³/day
    std::string instante; ///< end instant of the period to add, days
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
    /// "   ...   ": the save dialog chooses the report file name. It opens on the report's
    /// path when the box names one, or suggests the project's name with ".txt".
    void elegir_fichero_informe();
    /// "Añadir Bombeo": checks and adds the period typed in the rate and end-instant boxes.
    Desenlace anadir_periodo();
    /// "Eliminar Bombeo" with line `seleccion` of the list selected (from 0; −1 for none).
    void borrar_periodo(int seleccion);
    /// The focus leaves the study-time box: puts a usable study time in it, redraws the chart.
    void comprobar_tiempo_estudio();
    /// "Calcular": the run (ejecutar) of the study in the boxes into the report file, after
    /// the overwrite question, its work behind the port's progress; then the results, or the
    /// message. A run that stops on an overflow, or is cancelled, writes nothing.
    Desenlace calcular();
    /// "Modelo…": the model dialog, which cannot be accepted while the model's checks refuse
    /// what it holds (for the well's distance in its box, 0 while that is not a number); a
    /// model that does not pass its checks all the same is kept, as typed, and its message
    /// shown (the calculate command refuses it again).
    Desenlace elegir_modelo();
    /// "Incertidumbre…": the ranges' dialog, which cannot be accepted while the checks of the
    /// ranges (in the dialog's words, for the model in the boxes) refuse what it holds; ranges
    /// that do not pass their checks all the same are kept, as typed, and their message shown
    /// (the calculate command refuses them again).
    Desenlace elegir_incertidumbre();
    /// "Puntos de observación…": the points' dialog, one point "x;y" per line, which cannot be
    /// accepted while the points' checks refuse what it holds (for the well's distance and the
    /// model in the boxes); the points accepted are kept as typed (puntos_del_dialogo).
    Desenlace elegir_puntos();
    /// "Guardar Datos de Simulación": the save dialog for projects, opened on the project's
    /// file (or a name from the report's); a name without the ".ini" extension gets it, and an
    /// existing file is replaced only when the user says so.
    Desenlace guardar_proyecto();
    /// "Cargar Datos de Simulación": after the question about unsaved changes, the open dialog;
    /// the project's periods are added to the schedule.
    Desenlace cargar_proyecto();
    /// "Importar Bombeos…": the periods of a CSV file, each checked with the add-period rule,
    /// replace the schedule or go after its periods (the user chooses, when it has any). When
    /// they end after the study time in its box, the user is asked to extend the study time
    /// to their end; No changes nothing. A file with a bad row changes nothing.
    Desenlace importar_bombeos();
    /// A project named outside the open dialog (the command line, a file dropped on the
    /// window, "Proyectos recientes"): the same as loading it, after the question about unsaved
    /// changes. A file that is not there is told and leaves the recent projects' list.
    Desenlace abrir_proyecto(const std::string& ruta);
    /// "Abrir cuenca…": the open dialog, then the basin in a map window of its own (the port's
    /// abrir_cuenca); a basin opened joins the recent projects. A basin project named in any
    /// other way (the open dialog, the command line, a drop, "Proyectos recientes") opens so
    /// too, without the question about unsaved changes when it needs none.
    Desenlace abrir_cuenca();
    /// A file dropped on the window or named on the program's command line: a pumping
    /// schedule's CSV (named ".csv", in any case) is imported as by "Importar Bombeos…"; any
    /// other file is opened as a project.
    Desenlace abrir_arrastrado(const std::string& ruta);
    /// The window is about to close: true when it may, after the question about unsaved
    /// changes (false when the user cancelled, or the save asked for failed or was cancelled).
    bool confirmar_cierre();
    /// The boxes may have been edited: the title shows whether there are unsaved changes.
    void comprobar_cambios();
    /// Whether the study's texts or the schedule differ from the project last loaded or saved
    /// (or from a fresh window's defaults). The period boxes are not part of a project.
    bool hay_cambios() const;
    /// The recent projects kept from an earlier session, most recent first.
    void poner_recientes(std::vector<std::string> rutas);
    const std::vector<std::string>& recientes() const { return recientes_; }
    /// The folder of a file the user chose in a dialog of another window (an export of the
    /// results window) is where this window's dialogs open next; "" changes nothing.
    void recordar_carpeta(const std::string& fichero);
    /// Where the results window's exports start: the folder the dialogs open in, and the
    /// project's name (or the report's).
    DestinoExportacion destino_exportacion() const;

private:
    Desenlace importar_bombeos_de(const std::string& nombre);
    Desenlace rechazar(const std::string& mensaje);
    void mostrar_lista();
    void mostrar_grafico();
    void mostrar_modelo();
    void mostrar_incertidumbre();
    ModeloComprobado comprobar_modelo_de_las_cajas() const;
    /// The question about unsaved changes, when there are any: true when the command that
    /// asked may go on.
    bool seguir_con_cambios();
    Desenlace guardar_en(const std::string& nombre);
    Desenlace cargar_de(const std::string& nombre);
    Desenlace abrir_cuenca_de(const std::string& nombre);
    void recordar_guardado();
    void mostrar_titulo();
    void mostrar_recientes();
    /// The report's full path: a relative name goes beside the project, or into the
    /// documents folder while there is none (made when missing, else the home folder); and
    /// what to tell once the report is there (empty: nothing).
    struct DestinoInforme {
        std::string ruta;
        std::string aviso;
    };
    DestinoInforme destino_informe() const;
    /// The same path, without making any folder: where the report's file dialog starts.
    std::string ruta_informe() const;
    /// The folder the file dialogs open in (carpeta_dialogos).
    std::string carpeta_dialogos() const;
    /// A name chosen in a dialog: its folder is remembered, and the name handed back.
    std::string elegido(const std::string& nombre);

    Puerto& puerto_;
    CajasVentana cajas_;
    Programa programa_;
    std::string fichero_proyecto_; ///< the project last loaded or saved; a report never goes there
    Proyecto guardado_; ///< what the project file holds, to tell unsaved changes
    std::vector<std::string> recientes_;
    std::string titulo_; ///< the title last shown
    std::string ultima_carpeta_; ///< of the file last chosen in a dialog, loaded or saved
};

/// The main window's line naming the model as typed: the solution and its parameters in the
/// general number form (forma_general), or the texts as they are when they do not pass the
/// model's checks.
std::string linea_modelo(const TextosModelo& modelo);

/// The main window's line telling the uncertainty study of the texts, for the model as typed:
/// none without ranges; the number of realizations and the parameters with a range ("T, S, d,
/// λ") when they pass their checks; else that it is switched off, or not valid.
std::string linea_incertidumbre(
    const TextosIncertidumbre& incertidumbre, const TextosModelo& modelo);

/// Line of the schedule list for period `n` (from 1).
std::string linea_periodo(int n, const Periodo& periodo);

/// The window's title: the project's file name (none before a project is loaded or saved),
/// with a mark while there are unsaved changes, and the program's name.
std::string titulo_ventana(const std::string& fichero_proyecto, bool cambios);

/// A project's name as saved: with the ".ini" extension (in any case) as typed, or with it
/// added.
std::string con_extension_proyecto(const std::string& nombre);

} // namespace fluxen
