// Qt's own texts in Spanish: the standard buttons of the message boxes (and with them the file
// and print dialogs, from the same translations). Where the system has no Qt translations
// (Debian package qt6-translations-l10n, which scripts/dependencias.sh installs), the program
// goes on in Qt's English, and this test is skipped.

#include "apoyo.h"
#include "gui/traducciones.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

class TestTraducciones : public QObject {
    Q_OBJECT

private slots:
    void standardButtonsSpeakSpanish();
};

void TestTraducciones::standardButtonsSpeakSpanish() {
    const QString fichero
        = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_es.qm");
    const bool instaladas = fluxen::instalar_traducciones_qt(*qApp);
    QCOMPARE(instaladas, QFileInfo::exists(fichero));
    if (!instaladas)
        QSKIP("Qt's Spanish translations are not installed");

    QMessageBox caja(QMessageBox::NoIcon, QStringLiteral("Fluxen"), QStringLiteral("?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(caja.button(QMessageBox::Yes)->text().remove(u'&'), QString::fromUtf8("Sí"));
    QCOMPARE(caja.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("No"));
    QCOMPARE(caja.button(QMessageBox::Ok)->text().remove(u'&'), QStringLiteral("Aceptar"));
    QCOMPARE(caja.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancelar"));
}

int main(int argc, char* argv[]) {
    iniciar_recursos();
    QApplication app(argc, argv);
    TestTraducciones test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_traducciones.moc"
