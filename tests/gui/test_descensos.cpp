// Drawdown at observation points in the windows: the points dialog reached from the main
// window's menu, its reason and its OK button as the user types, the points it gives back, and
// the results window's "Descensos" chart, one line per point, after "Calcular". The drawdown
// itself is the core's (tests/core/test_descensos.cpp).

#include "apoyo.h"
#include "dialogos_guion.h"
#include "gui/dialogo_puntos.h"
#include "gui/grafico.h"
#include "gui/ventana_principal.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

class TestDescensos : public QObject {
    Q_OBJECT

private slots:
    void theDialogRefusesWhatTheChecksRefuse();
    void everyTextOfTheDialogFits();
    void theRunChartsOneLinePerPoint();
};

// The reason shows under the list and "Aceptar" is disabled while the points are refused.
void TestDescensos::theDialogRefusesWhatTheChecksRefuse() {
    const auto motivo = [](const std::string& texto) {
        return texto.find("100;0") != std::string::npos ? std::string("en el pozo") : std::string();
    };
    fluxen::DialogoPuntos dialogo("50;0", motivo);
    auto* lista = dialogo.findChild<QPlainTextEdit*>(QStringLiteral("Puntos"));
    auto* aceptar = dialogo.findChild<QPushButton*>(QStringLiteral("BotonAceptar"));
    auto* razon = dialogo.findChild<QLabel*>(QStringLiteral("Motivo"));
    QVERIFY(lista && aceptar && razon);
    QCOMPARE(lista->toPlainText(), QStringLiteral("50;0"));
    QVERIFY(aceptar->isEnabled());
    QCOMPARE(razon->text(), QString());
    lista->setPlainText(QStringLiteral("50;0\n100;0"));
    QVERIFY(!aceptar->isEnabled());
    QCOMPARE(razon->text(), QStringLiteral("en el pozo"));
    lista->setPlainText(QStringLiteral("50;0\n-20;30"));
    QVERIFY(aceptar->isEnabled());
    QCOMPARE(dialogo.texto(), std::string("50;0\n-20;30"));
}

void TestDescensos::everyTextOfTheDialogFits() {
    fluxen::DialogoPuntos dialogo("50;0");
    QVERIFY(mostrar_activa(&dialogo));
    QCOMPARE(textos_recortados(&dialogo), QStringList());
}

// From the menu to the chart: the dialog opens on the project's points (none), takes two, and
// "Calcular" gives the results window a "Descensos" option whose chart has a line per point.
void TestDescensos::theRunChartsOneLinePerPoint() {
    QTemporaryDir carpeta;
    const QString proyecto = carpeta.filePath(QStringLiteral("p.ini"));
    QVERIFY(QFile::copy(QStringLiteral(FLUXEN_EXAMPLES "/ejemplo_basico.ini"), proyecto));
    QDir::setCurrent(carpeta.path());
    DialogosGuion dialogos;
    fluxen::VentanaPrincipal ventana(dialogos);
    mostrar_activa(&ventana);
    dialogos.esperar_fichero_abrir(proyecto);
    elegir_menu(&ventana, "menu_s", "menu_cargar");

    QString abierto;
    bool aceptado = false;
    al_abrirse_modal([&](QWidget* dialogo) {
        auto* lista = dialogo->findChild<QPlainTextEdit*>(QStringLiteral("Puntos"));
        auto* aceptar = dialogo->findChild<QPushButton*>(QStringLiteral("BotonAceptar"));
        auto* razon = dialogo->findChild<QLabel*>(QStringLiteral("Motivo"));
        if (!lista || !aceptar || !razon)
            return;
        abierto = lista->toPlainText();
        lista->setPlainText(QStringLiteral("100;0"));
        if (aceptar->isEnabled()
            || razon->text() != QStringLiteral("El punto de observación 1 está en el pozo"))
            return;
        lista->setPlainText(QStringLiteral("50;0\n-20;30"));
        aceptado = aceptar->isEnabled();
        QTest::mouseClick(aceptar, Qt::LeftButton);
    });
    elegir_menu(&ventana, "menu_s", "menu_puntos");
    QCOMPARE(abierto, QString());
    QVERIFY(aceptado);

    int lineas = -1;
    QStringList nombres;
    QList<QPointF> otro_lado;
    bool visible = false;
    al_abrirse_modal_llamado(QStringLiteral("Salida"), [&](QWidget* resultados) {
        auto* opcion = resultados->findChild<QRadioButton*>(QStringLiteral("Option6"));
        auto* grafico = resultados->findChild<fluxen::GraficoDescensos*>();
        if (!opcion || !grafico)
            return;
        opcion->click();
        visible = grafico->isVisible();
        lineas = grafico->num_lineas();
        for (int i = 0; i < lineas; ++i)
            nombres.append(grafico->nombre(i));
        otro_lado = grafico->puntos(1);
        resultados->close();
    });
    QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
    QVERIFY(visible);
    QCOMPARE(lineas, 2);
    QCOMPARE(nombres,
        QStringList(
            {QStringLiteral("Punto 1 (x 50; y 0)"), QStringLiteral("Punto 2 (x -20; y 30)")}));
    QCOMPARE(otro_lado.size(), 4);
    for (const QPointF& p : otro_lado)
        QCOMPARE(p.y(), 0.0); // across Glover's river
    ventana.close();
}

QTEST_MAIN(TestDescensos)
#include "test_descensos.moc"
