// The model dialog through its widgets: the options and boxes it opens on, the streambed's boxes
// only for Hunt and the wall's only for the other, λ worked out from K′, w and b′, the reason it
// cannot be accepted, the texts it gives back as typed, and its cancelling. Which solution a
// text names, the solution's text given back, λ and its rounding, and whether the texts make a
// valid model are the core's rules (tests/core/test_eleccion_modelo.cpp); the main window's
// tests follow them from the menu to the controller.

#include "apoyo.h"
#include "core/mensajes.h"
#include "gui/dialogo_modelo.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using fluxen::DialogoModelo;
using fluxen::TextosModelo;

// Registers TextosModelo as a metatype so QTest data columns can hold it and QFETCH can read it
// back; the addColumn<TextosModelo> calls need this.
Q_DECLARE_METATYPE(fluxen::TextosModelo)

namespace {

// Turns the core's std::string texts into QString, reading their bytes as UTF-8, so QCOMPARE can
// set them against widget texts and print both sides when they differ.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// Each test opens its own dialog, finds its widgets by object name, and drives them with clicks,
// typed text and key presses. QTest runs init before and cleanup after every slot, so the watchdog
// is armed around each test by itself.
class TestDialogoModelo : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnTheTexts_data();
    void opensOnTheTexts();
    void onlyHuntEnablesTheStreambed();
    void showsWhyItCannotBeAccepted();
    void computesTheConductance_data();
    void computesTheConductance();
    void givesBackTheTextsAsTyped_data();
    void givesBackTheTextsAsTyped();
    void cancels_data();
    void cancels();
    void everyTextFitsItsControl();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();

private:
    // Replaces any dialog left from an earlier step, so each data row starts only from the texts
    // it passes in.
    void open(const TextosModelo& actual) {
        dialog = std::make_unique<DialogoModelo>(actual);
        QVERIFY(mostrar_activa(dialog.get()));
    }
    // Searches all of the dialog's descendants by object name. A missing name stops the whole run
    // through qFatal, so a renamed widget shows up at once rather than as a null pointer later in
    // a test.
    template <class T> T* child(const char* name) const {
        T* w = dialog->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no %s", name);
        return w;
    }
    QLineEdit* box(const char* name) const { return child<QLineEdit>(name); }
    QRadioButton* option(const char* name) const { return child<QRadioButton>(name); }
    void click(const char* name) const {
        // Looks the widget up as a QAbstractButton, so one helper clicks both the radio options
        // and the push buttons. A disabled widget ignores the click, and
        // showsWhyItCannotBeAccepted relies on that.
        QTest::mouseClick(dialog->findChild<QAbstractButton*>(QLatin1String(name)), Qt::LeftButton);
    }

    // Armed in init and disarmed in cleanup before VERIFICAR_SIN_MODALES reads it, so it covers
    // exactly one test slot.
    VigilanteModales watchdog;
    // Held here so that cleanup can destroy it between tests; several tests replace it partway
    // through.
    std::unique_ptr<DialogoModelo> dialog;
};

void TestDialogoModelo::init() {
    watchdog.armar();
}

void TestDialogoModelo::cleanup() {
    watchdog.desarmar();
    // The dialog is destroyed after the watchdog is disarmed and before the check, so no test
    // dialog is still open when the check runs.
    dialog.reset();
    VERIFICAR_SIN_MODALES(watchdog);
}

void TestDialogoModelo::opensOnTheTexts_data() {
    QTest::addColumn<TextosModelo>("actual");
    QTest::addColumn<bool>("glover");
    QTest::addColumn<bool>("hunt");

    QTest::newRow("the default: Glover") << TextosModelo {} << true << false;
    QTest::newRow("Hunt with its conductance") << TextosModelo {"Hunt", "0,5", ""} << false << true;
    QTest::newRow("a conductance kept under Glover")
        << TextosModelo {"Glover", "3", "450,5"} << true << false;
    // A solution text that matches neither option leaves both radio buttons unchecked. Because
    // hunt is false in this row, the wall's frame is the one left enabled.
    QTest::newRow("an unknown solution: no option")
        << TextosModelo {"Theis", "1", ""} << false << false;
}

void TestDialogoModelo::opensOnTheTexts() {
    QFETCH(TextosModelo, actual);
    QFETCH(bool, glover);
    QFETCH(bool, hunt);

    open(actual);
    QCOMPARE(dialog->objectName(), QStringLiteral("DialogoModelo"));
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QString::fromUtf8("Modelo de Detracción"));
    QCOMPARE(option("OpcionGlover")->isChecked(), glover);
    QCOMPARE(option("OpcionHunt")->isChecked(), hunt);
    // The conductance and wall boxes show the given texts untouched, for example "450,5" kept
    // under Glover. The three boxes λ is worked out from always open empty.
    QCOMPARE(box("Conductancia")->text(), q(actual.conductancia));
    QCOMPARE(box("Limite")->text(), q(actual.limite));
    for (const char* name : {"Permeabilidad", "Anchura", "Espesor"})
        QVERIFY2(box(name)->text().isEmpty(), name);
    QCOMPARE(child<QGroupBox>("MarcoLecho")->isEnabled(), hunt);
    QCOMPARE(child<QGroupBox>("MarcoLimite")->isEnabled(), !hunt);
    QCOMPARE(box("Limite")->isEnabled(), !hunt);
}

void TestDialogoModelo::onlyHuntEnablesTheStreambed() {
    open({});
    const char* lecho[] = {"Conductancia", "Permeabilidad", "Anchura", "Espesor"};
    for (const char* name : lecho)
        QVERIFY2(!box(name)->isEnabled(), name);

    // Clicking the options switches the enabled state both ways. This shows it follows the checked
    // option live, not only when the dialog opens.
    click("OpcionHunt");
    for (const char* name : lecho)
        QVERIFY2(box(name)->isEnabled(), name);
    QVERIFY(!box("Limite")->isEnabled()); // Hunt's solution has no wall

    click("OpcionGlover");
    for (const char* name : lecho)
        QVERIFY2(!box(name)->isEnabled(), name);
    QVERIFY(box("Limite")->isEnabled());
}

// The reason the controller's check gives is shown under the frames as the user types, and
// "Aceptar" (with Enter) does nothing meanwhile; without a reason the dialog is accepted.
void TestDialogoModelo::showsWhyItCannotBeAccepted() {
    QList<TextosModelo> checked;
    // The second constructor argument is the check. Whatever non-empty string it returns becomes
    // the reason shown. This one gives a reason only for a wall of exactly "50", and records every
    // set of texts it receives.
    dialog = std::make_unique<DialogoModelo>(TextosModelo {}, [&](const TextosModelo& t) {
        checked << t;
        return t.limite == "50" ? std::string("demasiado cerca") : std::string();
    });
    QVERIFY(mostrar_activa(dialog.get()));
    auto* reason = child<QLabel>("Motivo");
    auto* accept = child<QPushButton>("BotonAceptar");
    QVERIFY(reason->text().isEmpty());
    QVERIFY(accept->isEnabled());

    escribir_en(box("Limite"), QStringLiteral("50"));
    QCOMPARE(reason->text(), QStringLiteral("demasiado cerca"));
    QVERIFY(!accept->isEnabled());
    // Neither Enter in a box nor a click on the disabled Aceptar may close the dialog while a
    // reason is shown.
    QTest::keyClick(box("Limite"), Qt::Key_Return);
    click("BotonAceptar");
    QVERIFY(dialog->isVisible());
    // The last texts the check received carry the wall as typed, so the reason comes from the
    // current edit.
    QCOMPARE(q(checked.last().limite), QStringLiteral("50"));
    // The reason label must lie wholly above the accept button.
    QCOMPARE(reason->geometry().bottom() < accept->geometry().top(), true);

    // "500" is not "50", so the check returns an empty string, the label clears and Aceptar
    // becomes usable again.
    escribir_en(box("Limite"), QStringLiteral("500"));
    QVERIFY(reason->text().isEmpty());
    QVERIFY(accept->isEnabled());
    click("BotonAceptar");
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

void TestDialogoModelo::computesTheConductance_data() {
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("w");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("enabled"); // "Calcular λ"
    QTest::addColumn<QString>("lambda"); // the box after the click; it held "7"

    // Worked value: K′ 2 × w 10 / b′ 0,5 = 40. The comma is read as the decimal separator.
    QTest::newRow("whole numbers") << "2"
                                   << "10"
                                   << "0,5" << true << "40";
    // With b′ empty the button is disabled, so the click changes nothing and the box keeps the 7
    // it opened with.
    QTest::newRow("thickness empty") << "1"
                                     << "10"
                                     << "" << false << "7";
    // 1e300 × 1e300 overflows a double. The button stays enabled, but after the click the box
    // still holds 7, not an infinite λ.
    QTest::newRow("overflowing product") << "1e300"
                                         << "1e300"
                                         << "1" << true << "7";
}

void TestDialogoModelo::computesTheConductance() {
    QFETCH(QString, k);
    QFETCH(QString, w);
    QFETCH(QString, b);
    QFETCH(bool, enabled);
    QFETCH(QString, lambda);

    // Opens under Hunt so that the streambed's boxes are enabled and take the typed text.
    open({"Hunt", "7", ""});
    escribir_en(box("Permeabilidad"), k);
    escribir_en(box("Anchura"), w);
    escribir_en(box("Espesor"), b);
    auto* button = child<QPushButton>("BotonCalcularConductancia");
    QCOMPARE(button->isEnabled(), enabled);
    QCOMPARE(box("Conductancia")->text(), QStringLiteral("7")); // nothing until the click
    click("BotonCalcularConductancia");
    QCOMPARE(box("Conductancia")->text(), lambda);
    QVERIFY(dialog->isVisible());
}

void TestDialogoModelo::givesBackTheTextsAsTyped_data() {
    QTest::addColumn<TextosModelo>("actual");
    QTest::addColumn<QStringList>("options"); // clicked in order
    QTest::addColumn<QString>("lambda"); // typed; "-" leaves the box alone
    QTest::addColumn<QString>("limit");
    QTest::addColumn<TextosModelo>("expected");

    const QString igual = QStringLiteral("-");
    QTest::newRow("the default untouched")
        << TextosModelo {} << QStringList {} << igual << igual << TextosModelo {};
    QTest::newRow("Hunt chosen, λ with a point")
        << TextosModelo {} << QStringList {"OpcionHunt"} << "0.5" << igual
        << TextosModelo {"Hunt", "0.5", ""};
    // Clicking Hunt and then Glover from the default gives back the empty solution text it opened
    // with, not "Glover". The λ box, never typed into, also comes back empty.
    QTest::newRow("Hunt and back: the solution's text kept")
        << TextosModelo {} << QStringList {"OpcionHunt", "OpcionGlover"} << igual << "1500"
        << TextosModelo {"", "", "1500"};
    // Moving from Hunt to Glover gives back λ "3" unchanged, even though its box is now disabled.
    QTest::newRow("Glover keeps λ as it is")
        << TextosModelo {"Hunt", "3", ""} << QStringList {"OpcionGlover"} << igual << "1500"
        << TextosModelo {"Glover", "3", "1500"};
    QTest::newRow("the wall emptied") << TextosModelo {"Glover", "", "800"} << QStringList {}
                                      << igual << "" << TextosModelo {"Glover", "", ""};
    // With the one-argument constructor that open uses, texts such as "-2" or "abc" do not stop
    // the dialog from being accepted, and they come back verbatim.
    QTest::newRow("unchecked texts go back as they are") << TextosModelo {"Hunt", "",
        ""} << QStringList {} << "-2" << igual << TextosModelo {"Hunt", "-2", ""};
    QTest::newRow("an unchecked wall goes back as it is") << TextosModelo {"Glover", "",
        ""} << QStringList {} << igual << "abc" << TextosModelo {"Glover", "", "abc"};
    // Under Hunt the wall text comes back empty, although its box still held "1500" when Aceptar
    // was clicked.
    QTest::newRow("Hunt: the wall's box is no part of the model") << TextosModelo {"Glover", "",
        "1500"} << QStringList {"OpcionHunt"} << "1" << igual << TextosModelo {"Hunt", "1", ""};
    QTest::newRow("unknown solution kept") << TextosModelo {"Theis", "1", ""} << QStringList {}
                                           << igual << igual << TextosModelo {"Theis", "1", ""};
}

void TestDialogoModelo::givesBackTheTextsAsTyped() {
    QFETCH(TextosModelo, actual);
    QFETCH(QStringList, options);
    QFETCH(QString, lambda);
    QFETCH(QString, limit);
    QFETCH(TextosModelo, expected);

    open(actual);
    // Options are clicked in the order listed. qPrintable's buffer lives until the end of the full
    // expression, which is long enough for click.
    for (const QString& name : options)
        click(qPrintable(name));
    if (lambda != QLatin1String("-"))
        escribir_en(box("Conductancia"), lambda);
    if (limit != QLatin1String("-"))
        escribir_en(box("Limite"), limit);
    click("BotonAceptar");

    // Accepting hides the dialog but does not destroy it, so textos can still be read afterwards.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    const TextosModelo t = dialog->textos();
    QCOMPARE(q(t.solucion), q(expected.solucion));
    QCOMPARE(q(t.conductancia), q(expected.conductancia));
    QCOMPARE(q(t.limite), q(expected.limite));
}

void TestDialogoModelo::cancels_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Cancelar") << false;
    QTest::newRow("Esc") << true;
}

void TestDialogoModelo::cancels() {
    QFETCH(bool, byKey);
    open({});
    click("OpcionHunt");
    escribir_en(box("Conductancia"), QStringLiteral("5"));
    // Escape goes to whichever widget has the focus, which is the box just typed into, rather than
    // to the dialog itself.
    if (byKey)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        click("BotonCancelar");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

// Equal minimum and maximum sizes mean the dialog cannot be resized, so every text must fit the
// single fixed layout.
void TestDialogoModelo::everyTextFitsItsControl() {
    open({"Hunt", "0,5", ""});
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    const QStringList clipped = textos_recortados(dialog.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
    // Each reason the model's checks give fits the room under the frames.
    for (const char* motivo : {fluxen::textos::kLimiteNoValido, fluxen::textos::kHuntConLimite,
             fluxen::textos::kConductanciaNoValida, fluxen::textos::kSolucionNoValida}) {
        // Each reason constant is shown in a fresh dialog whose check always returns it. The label
        // is therefore filled as soon as the dialog shows, with nothing typed.
        dialog = std::make_unique<DialogoModelo>(
            TextosModelo {}, [motivo](const TextosModelo&) { return std::string(motivo); });
        QVERIFY(mostrar_activa(dialog.get()));
        QCOMPARE(child<QLabel>("Motivo")->text(), QString::fromUtf8(motivo));
        const QStringList cortados = textos_recortados(dialog.get());
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join('\n')));
    }
}

void TestDialogoModelo::enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("focus"); // a box, or a button
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("lambda");
    // Enter on "Cancelar" used to accept the dialog, through "Aceptar", its default button.
    QTest::newRow("Cancelar") << "BotonCancelar" << false << int(QDialog::Rejected) << "7";
    // Enter on Calcular λ writes 2 × 10 / 0,5 = 40 into the box and leaves the dialog open.
    // Nothing has ended the dialog, so result() keeps QDialog's initial Rejected.
    QTest::newRow("Calcular λ") << "BotonCalcularConductancia" << true << int(QDialog::Rejected)
                                << "40";
    QTest::newRow("Aceptar") << "BotonAceptar" << false << int(QDialog::Accepted) << "7";
    // When a box has the focus, Enter goes to the default button, Aceptar, which accepts and
    // leaves λ at 7.
    QTest::newRow("a box: the default, Aceptar")
        << "Limite" << false << int(QDialog::Accepted) << "7";
}

void TestDialogoModelo::enterPressesTheFocusedButton() {
    QFETCH(QString, focus);
    QFETCH(bool, visible);
    QFETCH(int, result);
    QFETCH(QString, lambda);
    open({"Hunt", "7", ""});
    escribir_en(box("Permeabilidad"), QStringLiteral("2"));
    escribir_en(box("Anchura"), QStringLiteral("10"));
    escribir_en(box("Espesor"), QStringLiteral("0,5"));
    QWidget* target = dialog->findChild<QWidget*>(focus);
    // The focus is set as keyboard navigation would set it. The last loop then checks that
    // focusing another button does not make it the default.
    target->setFocus(Qt::TabFocusReason);
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(dialog->isVisible(), visible);
    QCOMPARE(dialog->result(), result);
    QCOMPARE(box("Conductancia")->text(), lambda);
    // Only "Aceptar" is the default, whichever button had the focus.
    for (const QPushButton* b : dialog->findChildren<QPushButton*>())
        QCOMPARE(b->isDefault(), b->objectName() == QLatin1String("BotonAceptar"));
}

int main(int argc, char* argv[]) {
    iniciar_recursos();
    // A QApplication is required because the tests show real widgets. qExec runs the slots in
    // their declared order, with init and cleanup around each one.
    QApplication app(argc, argv);
    TestDialogoModelo test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_dialogo_modelo.moc"
