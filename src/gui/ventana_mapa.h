#pragma once

#include "core/casos/exportar.h"
#include "core/casos/fuente_gis.h"
#include "core/formatos/informe_cuenca.h"
#include "core/formulario/pozo_propuesto.h"
#include "core/ventana/edicion_cuenca.h"
#include "core/vistas/mapa.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;
class QStackedWidget;
class QTableWidget;

namespace fluxen {

class Dialogos;
class Grafico;
class GraficoApilado;
class LienzoMapa;
class VentanaAyuda;

/// The proposed well's dialog: its rate and the days it pumps between (core
/// formulario/pozo_propuesto.h checks them).
class DialogoPozoPropuesto : public QDialog {
    Q_OBJECT

public:
    DialogoPozoPropuesto(const TextosPozoPropuesto& textos, QWidget* padre = nullptr);
    TextosPozoPropuesto textos() const;

private:
    QLineEdit* caudal_;
    QLineEdit* desde_;
    QLineEdit* hasta_;
};

/// The basin's map window: a basin project read and run (behind the progress dialog), its
/// reaches coloured by depletion on a map with a time slider, and a panel with the data, chart
/// and table of the reach or well clicked, or of a proposed well placed by a click. It paints
/// the map's view-model (ModeloMapa) and forwards the user's moves to it; the help page
/// "mapa.html" describes it.
class VentanaMapa : public QMainWindow {
    Q_OBJECT

public:
    explicit VentanaMapa(Dialogos& dialogos, QWidget* padre = nullptr);
    ~VentanaMapa() override;

    /// Reads and runs the basin project `proyecto` off this thread, with progress and Cancelar,
    /// and shows it; a refusal is told and leaves the basin shown before. The question about
    /// unsaved changes of the basin shown comes first. True when opened.
    bool abrir(const QString& proyecto);
    /// "Calcular": the basin as edited (saved or not), read and run again.
    bool calcular();
    /// "Datos de la cuenca…": the basin dialog over the texts as edited.
    void editar();
    /// "Guardar": the texts as edited into the project file.
    void guardar();
    const EdicionCuenca& edicion() const { return edicion_; }
    /// "Abrir cuenca…": the open dialog, then abrir().
    void abrir_con_dialogo();

    ModeloMapa* modelo() const { return modelo_.get(); }
    LienzoMapa* lienzo() const { return lienzo_; }
    QSlider* deslizador() const { return deslizador_; }
    /// The proposed well's schedule for the clicks of the placing tool, when it is on.
    bool colocando() const { return programa_propuesto_.has_value(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    /// A basin project dropped on the window opens in it, once the drop has ended.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    /// The run behind the progress dialog, over the file or over the texts as edited; then the
    /// basin shown. False, with the message told, when it did not open.
    bool calcular_y_mostrar(const QString& proyecto, const TextosProyectoCuenca* textos);
    /// The question about unsaved changes: true when what would lose them may go on.
    bool seguir_con_cambios();
    void mostrar_titulo();
    void crear_menus();
    void crear_controles();
    /// A click on the map: places the proposed well while the tool is on, else selects.
    void pulsar(Punto punto, double tolerancia);
    /// The slider or the highest-rate box moved: the map and the panel follow.
    void cambiar_tiempo();
    void mostrar_panel();
    void mostrar_tabla(const TablaMapa& tabla);
    /// The placing tool: its dialog, then each click places the well.
    void empezar_a_colocar();
    /// The placing tool with a schedule imported from a CSV file (the main window's rule).
    void importar_propuesto();
    /// Starts placing with this schedule; a well already placed takes it where it stands.
    void colocar_con(Programa programa);
    void quitar_propuesto();
    /// The proposed well into the project's wells (guardar_pozo_nuevo), under a name asked for;
    /// then the basin is calculated again with it.
    void guardar_propuesto();
    void actualizar_acciones();
    void abrir_ayuda();
    /// The export's file name, after its dialog and the replacement question; "" for none.
    QString elegir_exportacion(const char* filtro, const char* extension);
    void exportar_png(TamanoPng tamano);
    void exportar_svg();
    void exportar_tramos_csv();
    void exportar_panel_csv();
    void exportar_geopackage();
    void imprimir();

    Dialogos& dialogos_;
    std::shared_ptr<FuenteGis> gis_;
    std::unique_ptr<ModeloMapa> modelo_;
    FuentesCuenca fuentes_;
    EdicionCuenca edicion_;
    std::optional<Programa> programa_propuesto_;
    TextosPozoPropuesto textos_propuesto_;
    QPointer<VentanaAyuda> ayuda_;

    LienzoMapa* lienzo_ = nullptr;
    QSlider* deslizador_ = nullptr;
    QLabel* etiqueta_tiempo_ = nullptr;
    QCheckBox* casilla_maximo_ = nullptr;
    QCheckBox* casilla_diferencia_ = nullptr;
    QLabel* datos_panel_ = nullptr;
    QStackedWidget* graficos_ = nullptr;
    GraficoApilado* grafico_tramo_ = nullptr;
    Grafico* grafico_bombeos_ = nullptr;
    Grafico* grafico_detraccion_ = nullptr;
    QTableWidget* tabla_ = nullptr;
    TablaMapa tabla_mostrada_;
    QAction* accion_proponer_ = nullptr;
    QAction* accion_quitar_ = nullptr;
    QAction* accion_guardar_propuesto_ = nullptr;
    QAction* accion_maximo_ = nullptr;
    QList<QAction*> acciones_cuenca_;
};

} // namespace fluxen
