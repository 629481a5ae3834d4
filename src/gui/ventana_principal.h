#pragma once

#include "core/ventana/controlador.h"
#include "core/ventana/puerto.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QMimeData;
class QPushButton;

namespace fluxen {

class Dialogos;
class Grafico;
class VentanaAyuda;

/// The main window "Fluxen": the data of a study, the pumping schedule and the commands that
/// save, load and run it. Its rules live in its own `ControladorPrincipal`; each command copies
/// the boxes' texts into the controller, calls it, and shows what it hands back. Its menus
/// open from the keyboard too: Alt and the letter underlined, or F10.
class VentanaPrincipal : public QDialog, private Puerto {
    Q_OBJECT

public:
    /// What exec() returns when "Salir del Programa" closed the window: the whole program is to
    /// end, not only this window. The close box gives QDialog::Rejected.
    static constexpr int kSalirDelPrograma = 2;

    explicit VentanaPrincipal(Dialogos& dialogos, QWidget* padre = nullptr);
    ~VentanaPrincipal() override;

    /// The pumping schedule as it now stands.
    const Programa& programa() const { return controlador_.programa(); }

    /// The project to open, or the schedule's CSV to import, as soon as the window has opened
    /// (the program's command line).
    void abrir_al_iniciar(const QString& proyecto) { proyecto_al_iniciar_ = proyecto; }

    /// Closes the window unless the user keeps it open when asked about unsaved changes.
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void crear_menus(QMenuBar* barra);
    void crear_controles(QWidget* cliente);
    void poner_orden_tabulacion();

    /// A freshly opened window: centred, the chart's titles, the controller's defaults.
    void iniciar();
    /// Line of the schedule list selected (from 0), −1 for none.
    int periodo_elegido() const;
    void salir_del_programa();
    void abrir_ayuda();
    /// Opens a project named outside the open dialog.
    void abrir_proyecto(const QString& ruta);
    /// The controls' places for a client area `extra` pixels larger than designed: the chart
    /// and the period list take the extra room, what lies below them or to their right moves
    /// along.
    void recolocar(QSize extra);
    /// The one local file of a drag, or "" when it carries something else.
    static QString fichero_arrastrado(const QMimeData* datos);

    /// One command of the controller: the boxes' texts go in before it, and what it changed in
    /// them is shown afterwards.
    template <class Orden> void ejecutar(Orden orden) {
        leer_cajas();
        orden();
        mostrar_cajas();
    }
    /// The boxes' texts into the controller, and back (only the boxes that changed).
    std::array<std::pair<QLineEdit*, std::string*>, 8> cajas_y_textos();
    void leer_cajas();
    void mostrar_cajas();

    // Puerto: what the controller asks of this window.
    void mostrar_mensaje(const std::string& texto) override;
    bool preguntar(const std::string& texto) override;
    std::string elegir_fichero_guardar(const std::string& inicial) override;
    std::string elegir_fichero_bombeos(const std::string& inicial) override;
    RespuestaCambios preguntar_guardar_cambios(const std::string& texto) override;
    RespuestaImportar preguntar_importar(const std::string& texto) override;
    std::string elegir_proyecto_guardar(const std::string& inicial) override;
    std::string elegir_proyecto_abrir(const std::string& inicial) override;
    void mostrar_titulo(const std::string& titulo) override;
    void mostrar_recientes(const std::vector<std::string>& rutas) override;
    std::string carpeta_documentos() override;
    std::string carpeta_personal() override;
    void mostrar_lista(const std::vector<std::string>& lineas) override;
    void mostrar_grafico_bombeos(const RejillaGrafico& rejilla) override;
    std::optional<TextosModelo> elegir_modelo(
        const TextosModelo& actual, const MotivoModelo& motivo) override;
    void mostrar_modelo(const std::string& linea) override;
    std::optional<TextosIncertidumbre> elegir_incertidumbre(
        const TextosIncertidumbre& actual, const MotivoIncertidumbre& motivo) override;
    std::optional<std::string> elegir_puntos(const std::string& actual,
        const std::function<std::string(const std::string&)>& motivo) override;
    void mostrar_incertidumbre(const std::string& linea) override;
    void calcular_con_progreso(const std::function<void(const Progreso&)>& trabajo) override;
    bool abrir_cuenca(const std::string& ruta) override;
    void mostrar_resultados(const Estudio& estudio, const ResultadoSimulacion& resultado,
        const std::string& fichero_informe, const ResultadoBandas* bandas,
        const ResultadoDescensos* descensos) override;

    Dialogos& dialogos_;
    ControladorPrincipal controlador_;
    QPointer<VentanaAyuda> ayuda_;
    QString proyecto_al_iniciar_;

    QWidget* cliente_ = nullptr;
    QGroupBox* marco_periodos_ = nullptr;
    QGroupBox* marco_bombeo_ = nullptr;
    QGroupBox* marco_simulacion_ = nullptr;
    QGroupBox* marco_acuifero_ = nullptr;
    QGroupBox* marco_modelo_ = nullptr;
    QMenu* menu_recientes_ = nullptr;

    QLineEdit* transmisividad_ = nullptr;
    QLineEdit* coeficiente_ = nullptr;
    QLineEdit* distancia_ = nullptr;
    QLineEdit* tiempo_estudio_ = nullptr;
    QLineEdit* fichero_informe_ = nullptr;
    QLineEdit* caudal_ = nullptr;
    QLineEdit* instante_ = nullptr;
    QLineEdit* num_tiempos_ = nullptr;
    QPushButton* boton_elegir_fichero_ = nullptr;
    QPushButton* boton_anadir_ = nullptr;
    QPushButton* boton_calcular_ = nullptr;
    QPushButton* boton_borrar_ = nullptr;
    QPushButton* boton_importar_ = nullptr;
    QListWidget* lista_periodos_ = nullptr;
    Grafico* grafico_bombeos_ = nullptr;
    QLabel* etiqueta_modelo_ = nullptr;
    QLabel* etiqueta_incertidumbre_ = nullptr;
};

} // namespace fluxen
