#pragma once

#include "core/calculo/descensos.h"
#include "core/calculo/incertidumbre.h"
#include "core/calculo/simulacion.h"
#include "core/casos/exportar.h"
#include "core/dominio/estudio.h"
#include "core/ventana/inicio_dialogos.h"
#include "core/vistas/graficos.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QChartView;
class QGroupBox;
class QMenu;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace fluxen {

class Dialogos;
class EtiquetaRuta;
class Grafico;
class GraficoDescensos;
class GraficoTornado;
class ZonaDisenada;

/// The results window "Resultados del Proceso" over one run of a study: the chosen result
/// quantity against time, the pumping schedule that the run used, printing of both charts and
/// the report in the desktop's viewer, whose full path it shows under the charts. With an
/// uncertainty study the charts of the cumulative depletion, the ratio and the rate also draw
/// its bands, and a fifth option shows the tornado chart of its sensitivities in the results
/// chart's place. Its menu "Archivo" exports the result table as CSV (with the bands'
/// percentiles when there are bands, in the dialect chosen in its dialog) and the chart shown as
/// PNG (at the screen's size or larger) or SVG, and copies that chart (Ctrl+C); F10 opens it.
/// It opens at its designed size and can be enlarged, the charts growing with it. Enter presses
/// the button that has the keyboard, and no other; Esc closes the window. With observation
/// points an option "Descensos" shows the drawdown chart (one line per point) in the results
/// chart's place.
class VentanaResultados : public QDialog {
    Q_OBJECT

public:
    /// `fichero_informe` is the run's report, opened by "Resultados"; `bandas` the uncertainty
    /// study, null for none.
    VentanaResultados(const Estudio& estudio, const ResultadoSimulacion& resultado,
        const QString& fichero_informe, Dialogos& dialogos, QWidget* padre = nullptr,
        const ResultadoBandas* bandas = nullptr, const ResultadoDescensos* descensos = nullptr);

    /// Charts the magnitud against time, with its title and, when there are bands, its band;
    /// a value outside the enumeration keeps the chart as it is.
    void actualizar(Magnitud magnitud);
    /// Shows the tornado chart in the results chart's place (only with bands).
    void mostrar_tornado();
    /// Shows the drawdown chart in the results chart's place (only with observation points).
    void mostrar_descensos();

    /// Where the exports' save dialogs open, and the name they suggest; until it is set, the
    /// report's folder and name. Each export moves the folder to its own.
    void poner_destino_exportacion(const DestinoExportacion& destino) { destino_ = destino; }
    /// The file last exported, "" before any.
    const QString& ultima_exportacion() const { return ultima_exportacion_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void iniciar();
    void crear_menu();
    void imprimir();
    void ver_informe();
    /// The two charts as they now stand in the window, scaled to the page and drawn as vectors;
    /// false when nothing could be printed.
    bool imprimir_ventana(QPrinter& impresora);
    /// The chart that is shown in the results chart's place: the results chart or the tornado.
    QChartView* grafico_visible() const;
    /// Asks for a file through the export dialog of `filtro` and `extension`, asks before
    /// replacing an existing one, and writes it whole or not at all with `contenido`.
    void exportar(
        const char* filtro, const char* extension, const std::function<QByteArray()>& contenido);
    /// The same for the file `elegido` in the export dialog ("" when cancelled).
    void exportar_a(const QString& elegido, const char* extension,
        const std::function<QByteArray()>& contenido);
    void exportar_tabla();
    void exportar_png(TamanoPng tamano);
    void exportar_svg();
    void copiar_grafico();

    Estudio estudio_;
    ResultadoSimulacion resultado_;
    std::optional<ResultadoBandas> bandas_;
    std::optional<ResultadoDescensos> resultado_descensos_;
    QString fichero_informe_;
    Dialogos& dialogos_;
    DestinoExportacion destino_;
    QString ultima_exportacion_;

    Grafico* grafico_resultados_ = nullptr;
    Grafico* grafico_bombeos_ = nullptr;
    GraficoTornado* tornado_ = nullptr; // only with bands
    GraficoDescensos* descensos_ = nullptr; // only with observation points
    QGroupBox* marco_grafico_ = nullptr;
    QRadioButton* opcion_detraido_ = nullptr;
    QRadioButton* opcion_acumulado_ = nullptr;
    QRadioButton* opcion_relacion_ = nullptr;
    QRadioButton* opcion_caudal_ = nullptr;
    QRadioButton* opcion_tornado_ = nullptr; // only with bands
    QRadioButton* opcion_descensos_ = nullptr; // only with observation points
    QPushButton* boton_aceptar_ = nullptr;
    QPushButton* boton_imprimir_ = nullptr;
    QPushButton* boton_resultados_ = nullptr;
    ZonaDisenada* zona_ = nullptr; // the designed layout, under the menu bar
    QMenu* menu_png_ = nullptr;
    EtiquetaRuta* ruta_informe_ = nullptr;
};

} // namespace fluxen
