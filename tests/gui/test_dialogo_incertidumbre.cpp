// The uncertainty dialog through its widgets: each range's minimum and maximum in their boxes
// when it opens, given back as typed when accepted, the defaults shown in the empty boxes of
// the number of realizations and the seed, the switch, the reason it cannot be accepted, and
// its cancelling. How a project stores a range,
// when two boxes make no range, and whether the texts make valid ranges are the core's rules
// (tests/core/test_rangos.cpp); the main window's tests follow them from the menu to the
// controller.

#include "apoyo.h"
#include "core/mensajes.h"
#include "gui/dialogo_incertidumbre.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using fluxen::DialogoIncertidumbre;
using fluxen::TextosIncertidumbre;
using fluxen::TextosRango;

// Lets QTest data columns (addColumn, QFETCH) carry TextosIncertidumbre.
Q_DECLARE_METATYPE(fluxen::TextosIncertidumbre)

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// A range as "minimum|maximum", "minimum|(none)" without a maximum.
QString q(const TextosRango& r) {
    // {"300", nullopt} gives "300|(none)" and {"7", ""} gives "7|", so a missing maximum and an
    // empty one compare as different.
    return q(r.minimo) + '|' + (r.maximo ? q(*r.maximo) : QStringLiteral("(none)"));
}

// The boxes of the four ranges, minimum then maximum.
const char* const kCajasRangos[]
    = {"TransmisividadMinimo", "TransmisividadMaximo", "CoeficienteMinimo", "CoeficienteMaximo",
        "DistanciaMinimo", "DistanciaMaximo", "ConductanciaMinimo", "ConductanciaMaximo"};

} // namespace

// Each test opens its own dialog through open, and the watchdog, armed in init and disarmed in
// cleanup, closes and reports any modal window still open.
class TestDialogoIncertidumbre : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnTheTexts_data();
    void opensOnTheTexts();
    void showsTheDefaultsInEmptyBoxes();
    void givesBackTheTextsAsTyped_data();
    void givesBackTheTextsAsTyped();
    void tabFollowsTheRows();
    void cancels_data();
    void cancels();
    void everyTextFitsItsControl();
    void enterOnCancelarCancels();
    void switchAndReason();

private:
    void open(const TextosIncertidumbre& actual) {
        // Assigning the unique_ptr destroys any dialog an earlier open left, as switchAndReason
        // relies on.
        dialog = std::make_unique<DialogoIncertidumbre>(actual);
        QVERIFY(mostrar_activa(dialog.get()));
    }
    QLineEdit* box(const char* name) const {
        auto* w = dialog->findChild<QLineEdit*>(QLatin1String(name));
        // A missing box stops the whole run with qFatal instead of giving back a null pointer for
        // the caller to dereference.
        if (!w)
            qFatal("no %s", name);
        return w;
    }
    // What the eight range boxes hold, in kCajasRangos's order.
    QStringList cajas_rangos() const {
        QStringList texts;
        for (const char* name : kCajasRangos)
            texts << box(name)->text();
        return texts;
    }
    void click(const char* name) const {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }

    VigilanteModales watchdog;
    std::unique_ptr<DialogoIncertidumbre> dialog;
};

void TestDialogoIncertidumbre::init() {
    // Armed before each test, so a modal window left open is closed and recorded rather than
    // hanging the run.
    watchdog.armar();
}

void TestDialogoIncertidumbre::cleanup() {
    // Disarmed and the dialog destroyed before the failures are checked, so the next test starts
    // with neither.
    watchdog.desarmar();
    dialog.reset();
    VERIFICAR_SIN_MODALES(watchdog);
}

void TestDialogoIncertidumbre::opensOnTheTexts_data() {
    QTest::addColumn<TextosIncertidumbre>("actual");
    QTest::addColumn<QStringList>("boxes"); // the range boxes, in kCajasRangos's order

    // Eight empty texts, one for each range box.
    QTest::newRow("no ranges") << TextosIncertidumbre {} << QStringList(8, QString());
    // The aggregate's order is realizaciones, semilla, then the transmisividad, coeficiente,
    // distancia and conductancia ranges, as the "every box" row of givesBackTheTextsAsTyped shows.
    QTest::newRow("every range") << TextosIncertidumbre {"500", "7", {"300", "2500"},
        {"0,05", "0,2"}, {"80", "150"},
        {"0,1", "10"}} << QStringList {"300", "2500", "0,05", "0,2", "80", "150", "0,1", "10"};
    // A range whose maximum is std::nullopt shows an empty maximum box.
    QTest::newRow("no maximum: its box empty") << TextosIncertidumbre {"", "",
        {"300", std::nullopt}, {}, {}, {}} << QStringList {"300", "", "", "", "", "", "", ""};
}

void TestDialogoIncertidumbre::opensOnTheTexts() {
    QFETCH(TextosIncertidumbre, actual);
    QFETCH(QStringList, boxes);

    open(actual);
    QCOMPARE(dialog->objectName(), QStringLiteral("DialogoIncertidumbre"));
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QString::fromUtf8("Incertidumbre de los Parámetros"));
    QCOMPARE(cajas_rangos(), boxes);
    QCOMPARE(box("Realizaciones")->text(), q(actual.realizaciones));
    QCOMPARE(box("Semilla")->text(), q(actual.semilla));
    // The keyboard starts on the first range box when the switch is on.
    QCOMPARE(QApplication::focusWidget(), box("TransmisividadMinimo"));
}

void TestDialogoIncertidumbre::showsTheDefaultsInEmptyBoxes() {
    open({});
    QCOMPARE(box("Realizaciones")->placeholderText(), QStringLiteral("1000"));
    QCOMPARE(box("Semilla")->placeholderText(), QStringLiteral("1"));
    // Shown, not typed: accepted untouched, the texts stay empty.
    click("BotonAceptar");
    // result() gives an int, hence the cast of the enum.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(dialog->textos() == TextosIncertidumbre {});
}

void TestDialogoIncertidumbre::givesBackTheTextsAsTyped_data() {
    QTest::addColumn<TextosIncertidumbre>("actual");
    QTest::addColumn<QStringList>("typed"); // box, text, box, text, …
    QTest::addColumn<TextosIncertidumbre>("expected");

    // Three ranges set and conductancia left without one.
    const TextosIncertidumbre tres {"", "", {"300", "2500"}, {"0,05", "0,2"}, {"80", "150"}, {}};
    QTest::newRow("untouched") << tres << QStringList {} << tres;
    // "0.05" is typed with a dot and expected back with it: the dialog gives back what was typed,
    // without converting the separator.
    QTest::newRow("every box") << TextosIncertidumbre {}
                               << QStringList {"TransmisividadMinimo", "300",
                                      "TransmisividadMaximo", "2500", "CoeficienteMinimo", "0.05",
                                      "CoeficienteMaximo", "0,2", "DistanciaMinimo", "80",
                                      "DistanciaMaximo", "150", "ConductanciaMinimo", "0,1",
                                      "ConductanciaMaximo", "10", "Realizaciones", "100000",
                                      "Semilla", "42"}
                               << TextosIncertidumbre {"100000", "42", {"300", "2500"},
                                      {"0.05", "0,2"}, {"80", "150"}, {"0,1", "10"}};
    // Emptying both sides removes the range ({}), while emptying one side, in the next row, keeps
    // it with "" for the check to refuse.
    QTest::newRow("both sides emptied: no range")
        << tres << QStringList {"CoeficienteMinimo", "", "CoeficienteMaximo", ""}
        << TextosIncertidumbre {"", "", {"300", "2500"}, {}, {"80", "150"}, {}};
    QTest::newRow("a side emptied is kept for the check")
        << tres << QStringList {"TransmisividadMaximo", ""}
        << TextosIncertidumbre {"", "", {"300", ""}, {"0,05", "0,2"}, {"80", "150"}, {}};
    QTest::newRow("count and seed emptied")
        << TextosIncertidumbre {"500", "3", {"1", "2"}, {}, {}, {}}
        << QStringList {"Realizaciones", "", "Semilla", ""}
        << TextosIncertidumbre {"", "", {"1", "2"}, {}, {}, {}};
    // The std::nullopt maximum comes back as an empty text, which q shows as "7|" against the
    // "7|(none)" it opened with.
    QTest::newRow("a range without a maximum comes back with an empty one")
        << TextosIncertidumbre {"", "", {}, {}, {}, {"7", std::nullopt}} << QStringList {}
        << TextosIncertidumbre {"", "", {}, {}, {}, {"7", ""}};
}

void TestDialogoIncertidumbre::givesBackTheTextsAsTyped() {
    QFETCH(TextosIncertidumbre, actual);
    QFETCH(QStringList, typed);
    QFETCH(TextosIncertidumbre, expected);

    open(actual);
    // The list is read in pairs of box name and text; i + 1 < size drops an odd last name, and an
    // empty list types nothing.
    for (qsizetype i = 0; i + 1 < typed.size(); i += 2)
        escribir_en(box(qPrintable(typed[i])), typed[i + 1]);
    click("BotonAceptar");

    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    const TextosIncertidumbre t = dialog->textos();
    QCOMPARE(q(t.transmisividad), q(expected.transmisividad));
    QCOMPARE(q(t.coeficiente), q(expected.coeficiente));
    QCOMPARE(q(t.distancia), q(expected.distancia));
    QCOMPARE(q(t.conductancia), q(expected.conductancia));
    QCOMPARE(q(t.realizaciones), q(expected.realizaciones));
    QCOMPARE(q(t.semilla), q(expected.semilla));
}

void TestDialogoIncertidumbre::tabFollowsTheRows() {
    open({});
    QStringList visited;
    // Twelve stops: eight range boxes, the count and the seed, and the two buttons; the focus is
    // recorded before each Tab, so the Tab from BotonCancelar is not checked.
    for (int i = 0; i < 12; ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QStringList expected;
    for (const char* name : kCajasRangos)
        expected << QLatin1String(name);
    expected << "Realizaciones"
             << "Semilla"
             << "BotonAceptar"
             << "BotonCancelar";
    QCOMPARE(visited, expected);
}

void TestDialogoIncertidumbre::cancels_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Cancelar") << false;
    QTest::newRow("Esc") << true;
}

void TestDialogoIncertidumbre::cancels() {
    QFETCH(bool, byKey);
    open({});
    escribir_en(box("TransmisividadMinimo"), QStringLiteral("300"));
    if (byKey)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        click("BotonCancelar");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

void TestDialogoIncertidumbre::everyTextFitsItsControl() {
    // The seed is the largest unsigned 64-bit value, twenty digits, to check that the seed box is
    // wide enough for it.
    open({"100000", "18446744073709551615", {"300", "2500"}, {"0,05", "0,2"}, {"80", "150"},
        {"0,1", "10"}});
    // A fixed size: the dialog's minimum and maximum size are equal.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    const QStringList clipped = textos_recortados(dialog.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
    // The longest reasons the checks give fit the room under the frames.
    const std::string largas[] = {fluxen::textos::kRangoDistanciaMuro,
        std::string(fluxen::textos::kCajaEl) + fluxen::textos::kCajaMinimo
            + fluxen::textos::kDelRangoCoeficiente + fluxen::textos::kCajaNegativo,
        fluxen::textos::kSemillaNoValida};
    for (const std::string& motivo : largas) {
        auto con_motivo = std::make_unique<DialogoIncertidumbre>(
            TextosIncertidumbre {}, [motivo](const TextosIncertidumbre&) { return motivo; });
        QVERIFY(mostrar_activa(con_motivo.get()));
        const QStringList cortados = textos_recortados(con_motivo.get());
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join('\n')));
    }
    // Every control inside its parent and clear of its neighbours.
    QList<QWidget*> parents = dialog->findChildren<QWidget*>();
    parents << dialog.get();
    for (const QWidget* parent : parents) {
        const auto children = parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (const QWidget* w : children) {
            // Windows and unnamed widgets are left out of both checks.
            if (w->isWindow() || w->objectName().isEmpty())
                continue;
            // geometry() is in the parent's coordinates, which is why it is compared with the
            // parent's rect().
            QVERIFY2(parent->rect().contains(w->geometry()), qPrintable(w->objectName()));
            for (const QWidget* other : children)
                if (other != w && !other->objectName().isEmpty())
                    QVERIFY2(!w->geometry().intersects(other->geometry()),
                        qPrintable(w->objectName() + " / " + other->objectName()));
        }
    }
}

// The switch: off, the frames are disabled and the boxes keep what they hold; it is given back
// with the texts. The reason the controller's check gives is shown as the user types, and
// "Aceptar" does nothing meanwhile.
void TestDialogoIncertidumbre::switchAndReason() {
    // Each set of texts handed to the check is recorded, so the test can see that the switch's
    // state reached it.
    QList<TextosIncertidumbre> checked;
    dialog = std::make_unique<DialogoIncertidumbre>(
        TextosIncertidumbre {"", "", {"300", "2500"}, {}, {}, {}},
        [&](const TextosIncertidumbre& t) {
            checked << t;
            // Only a switched-on dialog with the seed "x" is refused, so switching off has to
            // clear the reason.
            return t.activa && t.semilla == "x" ? std::string("semilla mala") : std::string();
        });
    QVERIFY(mostrar_activa(dialog.get()));
    auto* activa = dialog->findChild<QCheckBox*>(QStringLiteral("Activa"));
    auto* reason = dialog->findChild<QLabel*>(QStringLiteral("Motivo"));
    auto* accept = dialog->findChild<QPushButton*>(QStringLiteral("BotonAceptar"));
    QVERIFY(activa && reason && accept);
    QVERIFY(activa->isChecked());
    QVERIFY(reason->text().isEmpty());

    escribir_en(box("Semilla"), QStringLiteral("x"));
    QCOMPARE(reason->text(), QStringLiteral("semilla mala"));
    QVERIFY(!accept->isEnabled());
    // The click on the disabled button does nothing; the dialog stays open.
    click("BotonAceptar");
    QVERIFY(dialog->isVisible());

    QTest::mouseClick(activa, Qt::LeftButton);
    QVERIFY(!activa->isChecked());
    QVERIFY(reason->text().isEmpty());
    QVERIFY(accept->isEnabled());
    for (const char* name : {"MarcoRangos", "MarcoMuestreo"})
        QVERIFY2(!dialog->findChild<QGroupBox*>(QLatin1String(name))->isEnabled(), name);
    // The last call of the check came after the switch was turned off.
    QVERIFY(!checked.last().activa);
    click("BotonAceptar");
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    const TextosIncertidumbre t = dialog->textos();
    QVERIFY(!t.activa);
    QCOMPARE(q(t.transmisividad), QStringLiteral("300|2500"));
    // The invalid seed comes back as typed, and the range kept what the boxes held while disabled.
    QCOMPARE(q(t.semilla), QStringLiteral("x"));

    // Opened switched off: the boxes disabled, the switch has the keyboard.
    open([] {
        TextosIncertidumbre apagada {"", "", {"1", "2"}, {}, {}, {}};
        apagada.activa = false;
        return apagada;
    }());
    QVERIFY(!dialog->findChild<QCheckBox*>(QStringLiteral("Activa"))->isChecked());
    QVERIFY(!box("TransmisividadMinimo")->isEnabled());
    // With the boxes disabled, the keyboard starts on the switch instead.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Activa"));
}

// Enter on the focused "Cancelar" cancels; it used to accept, through the default button.
void TestDialogoIncertidumbre::enterOnCancelarCancels() {
    open({});
    escribir_en(box("TransmisividadMinimo"), QStringLiteral("300"));
    auto* cancelar = dialog->findChild<QPushButton*>(QStringLiteral("BotonCancelar"));
    // TabFocusReason gives the button the focus as the keyboard would.
    cancelar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cancelar, Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

int main(int argc, char* argv[]) {
    // The resources are registered before the QApplication is built.
    iniciar_recursos();
    QApplication app(argc, argv);
    TestDialogoIncertidumbre test;
    // argc and argv go to qExec too, so the command line can pick tests and output.
    return QTest::qExec(&test, argc, argv);
}

#include "test_dialogo_incertidumbre.moc"
