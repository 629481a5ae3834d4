#include "apoyo.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

void initFluxenResources() {
    Q_INIT_RESOURCE(fluxen);
    // Settings the windows keep (the recent projects) go to a test folder, not the user's.
    QStandardPaths::setTestModeEnabled(true);
}

ModalWatchdog::ModalWatchdog(int seconds) {
    timer_.setSingleShot(true);
    timer_.setInterval(seconds * 1000);
    connect(&timer_, &QTimer::timeout, this, &ModalWatchdog::fire);
}

void ModalWatchdog::arm() {
    failures_.clear();
    timer_.start();
}

void ModalWatchdog::disarm() {
    timer_.stop();
}

void ModalWatchdog::fire() {
    while (QWidget* modal = QApplication::activeModalWidget()) {
        failures_ << QStringLiteral("modal window \"%1\" (%2) was left open")
                         .arg(modal->objectName(), modal->windowTitle());
        modal->close();
        if (modal->isVisible())
            modal->hide();
    }
    timer_.start(); // a window that opens after these ones is caught too
}

void whenModal(std::function<void(QWidget*)> action) {
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    QTimer::singleShot(0, [before, action] {
        const QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || modal == before) {
            QFAIL("no modal window opened");
            return;
        }
        // A dialog counts as active while its parent window still has the keyboard: wait for
        // the keyboard itself.
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == modal; }))
            QTest::qFail("the modal window did not take the keyboard", __FILE__, __LINE__);
        else
            action(modal);
        if (modal && modal->isVisible())
            modal->close();
    });
}

void whenModalNamed(const QString& name, std::function<void(QWidget*)> action) {
    auto* watch = new QTimer(QCoreApplication::instance());
    watch->setInterval(5);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, name, action] {
        const QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != name || QApplication::activeWindow() != modal)
            return;
        watch->stop();
        watch->deleteLater();
        action(modal);
        if (modal && modal->isVisible())
            modal->close();
    });
    watch->start();
}

void typeInto(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

void clickRow(QListWidget* list, int row) {
    const QRect line = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
}

void chooseMenuItem(QWidget* window, const char* menu, const char* item) {
    auto* bar = window->findChild<QMenuBar*>();
    auto* popup = window->findChild<QMenu*>(QString::fromLatin1(menu));
    auto* action = window->findChild<QAction*>(QString::fromLatin1(item));
    QVERIFY2(bar && popup && action, item);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(popup->menuAction()).center());
    QVERIFY2(popup->isVisible(), menu);
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
}

bool showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

namespace {

// Room for a push button's caption: the button less the style's frame and margins.
int buttonTextRoom(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
    return button->width() - margin - 2 * frame;
}

} // namespace

QStringList clippedTexts(const QWidget* window) {
    QStringList clipped;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        const QRect room = label->contentsRect();
        const bool fits = label->wordWrap()
            ? label->heightForWidth(room.width()) <= room.height()
            : label->fontMetrics().horizontalAdvance(label->text()) <= room.width()
                && label->fontMetrics().height() <= room.height();
        if (!fits)
            clipped << label->objectName() + QStringLiteral(": ") + label->text();
    }
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->fontMetrics().horizontalAdvance(button->text()) > buttonTextRoom(button))
            clipped << button->objectName() + QStringLiteral(": ") + button->text();
    }
    for (const QRadioButton* option : window->findChildren<QRadioButton*>()) {
        QStyleOptionButton style_option;
        style_option.initFrom(option);
        const QRect room = option->style()->subElementRect(
            QStyle::SE_RadioButtonContents, &style_option, option);
        const QRect needed = option->fontMetrics().boundingRect(
            room, Qt::AlignLeft | Qt::TextWordWrap, option->text());
        if (needed.width() > room.width() || needed.height() > room.height())
            clipped << option->objectName() + QStringLiteral(": ") + option->text();
    }
    // A list's lines, read whole without scrolling sideways.
    for (const QListWidget* list : window->findChildren<QListWidget*>()) {
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem* item = list->item(i);
            const QRect room = list->visualItemRect(item);
            if (list->fontMetrics().horizontalAdvance(item->text()) + 4 > room.width()
                || room.right() >= list->viewport()->width())
                clipped << list->objectName() + QStringLiteral(": ") + item->text();
        }
    }
    for (const QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        if (frame->fontMetrics().horizontalAdvance(frame->title()) > frame->width() - 16)
            clipped << frame->objectName() + QStringLiteral(": ") + frame->title();
    }
    return clipped;
}

QString testData(const QString& name) {
    return QStringLiteral(FLUXEN_TEST_DATA "/") + name;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}
