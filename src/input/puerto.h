#pragma once

#include "model/graficos.h"

#include <string>
#include <vector>

namespace fluxen {

/// How the main window's rules reach the user. The desktop program answers with message boxes
/// and dialogs, the command-line tool from its arguments, the tests from a script.
class Puerto {
public:
    virtual ~Puerto() = default;

    /// A message box with a single OK button and the application title.
    virtual void showMessage(const std::string& texto) = 0;
    /// A Yes/No question; true for Yes.
    virtual bool askYesNo(const std::string& texto) = 0;
    /// The save dialog: the chosen full path, or "" when cancelled.
    virtual std::string saveFileName() = 0;
    /// The open dialog: the chosen full path, or "" when cancelled.
    virtual std::string openFileName() = 0;
    /// The schedule list `List1` rebuilt with these lines; no line selected afterwards.
    virtual void refreshList(const std::vector<std::string>& lineas) = 0;
    /// The schedule chart `MSChart1` rebuilt from this grid and redrawn.
    virtual void refreshScheduleChart(const RejillaGrafico& rejilla) = 0;
    /// The results window over the last run, modal, for the report `fichero_salida`.
    virtual void showResults(const std::string& fichero_salida) = 0;
};

} // namespace fluxen
