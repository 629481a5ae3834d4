#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace fluxen {

/// What the windows ask of the user through the desktop: message boxes, the file and print
/// dialogs, and the desktop's viewer for a file. The windows hold a reference to one of these,
/// so the tests can answer in place of the user.
class Dialogos {
public:
    virtual ~Dialogos() = default;

    /// A message box with the application title, no icon and a single OK button.
    virtual void showMessage(const QString& text) = 0;
    /// A Yes/No question with the application title and no icon; true for Yes.
    virtual bool askYesNo(const QString& text) = 0;
    /// The save dialog, opened with an empty name: the chosen full path, or "" when cancelled.
    virtual QString saveFileName() = 0;
    /// The open dialog, opened with an empty name: the chosen full path, or "" when cancelled.
    virtual QString openFileName() = 0;
    /// The print dialog over `printer`, which it sets up; false when the user cancelled.
    virtual bool choosePrinter(QPrinter& printer) = 0;
    /// Opens the file with the desktop's default application; false when that failed.
    virtual bool openDocument(const QString& path) = 0;
};

/// The real boxes and dialogs, parented to the window that is active when they open.
class DialogosQt final : public Dialogos {
public:
    void showMessage(const QString& text) override;
    bool askYesNo(const QString& text) override;
    QString saveFileName() override;
    QString openFileName() override;
    bool choosePrinter(QPrinter& printer) override;
    bool openDocument(const QString& path) override;

private:
    static QWidget* owner();
};

} // namespace fluxen
