#pragma once

#include "core/modelo/datos.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace fluxen {

class Dialogos;
class Grafico;

/// The results window `Salida` over the last run: the chosen result quantity against time, the
/// pumping schedule that the run used, printing of both charts and the report in the desktop's
/// viewer. It is made for one run and reads the run's data when it is made.
class VentanaResultados : public QDialog {
    Q_OBJECT

public:
    /// `tiempo_estudio` is the text of the main window's study-time box; the schedule chart
    /// spans its value rounded to whole days, which becomes `dias_estudio`.
    VentanaResultados(DatosSimulacion& datos, const QString& tiempo_estudio, Dialogos& dialogos,
        QWidget* parent = nullptr);

    /// The run's report file, opened by "Resultados".
    QString fichero_salida;

    /// Charts result column `cual` (2 depleted in the step, 3 cumulative, 4 ratio); any other
    /// value keeps the chart as it is.
    void actualizar(int cual);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load(const QString& tiempo_estudio);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    /// The window as it now looks, scaled to the page; false when nothing could be printed.
    bool imprimirVentana(QPrinter& printer);

    DatosSimulacion& datos_;
    Dialogos& dialogos_;

    Grafico* MSChart1 = nullptr;
    Grafico* MSChart2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
};

} // namespace fluxen
