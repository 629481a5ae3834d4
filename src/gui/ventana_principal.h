#pragma once

#include "core/ventana/controlador.h"
#include "core/ventana/puerto.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;

namespace fluxen {

class Dialogos;
class Grafico;
class VentanaAyuda;

/// The main window `Fluxen`: the data of a simulation, the pumping schedule and the commands
/// that save, load and run it. Its rules live in `ControladorEntrada`; each handler copies the
/// boxes' texts into the controller, calls it, and shows what it hands back.
class VentanaPrincipal : public QDialog, private Puerto {
    Q_OBJECT

public:
    /// What exec() returns when "Salir del Programa" closed the window: the whole program is to
    /// end, not only this window. The close box gives QDialog::Rejected.
    static constexpr int kSalirDelPrograma = 2;

    VentanaPrincipal(DatosSimulacion& datos, Dialogos& dialogos, QWidget* parent = nullptr);
    ~VentanaPrincipal() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus(QMenuBar* bar);
    void buildControls(QWidget* client);
    void applyTabOrder();

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Text4_Validate();
    void menu_salir_Click();
    void menu_cargar_Click();
    void menu_guardar_Click();
    void menu_ayuda_Click();

    /// The boxes' texts into the controller, and back (only the boxes that changed).
    void leerCajas();
    void mostrarCajas();

    // Puerto: what the controller asks of this window.
    void showMessage(const std::string& texto) override;
    bool askYesNo(const std::string& texto) override;
    std::string saveFileName() override;
    std::string openFileName() override;
    void refreshList(const std::vector<std::string>& lineas) override;
    void refreshScheduleChart(const RejillaGrafico& rejilla) override;
    void showResults(const std::string& fichero_salida) override;

    DatosSimulacion& datos_;
    Dialogos& dialogos_;
    ControladorEntrada controlador_;
    QPointer<VentanaAyuda> ayuda_;

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLineEdit* Text8 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QListWidget* List1 = nullptr;
    Grafico* MSChart1 = nullptr;
};

} // namespace fluxen
