#pragma once

#include "input/puerto.h"

#include <ostream>
#include <string>

namespace fluxen::cli {

/// The port of the command line: messages go to stderr, the project comes from the
/// arguments, the overwrite question is answered by --force.
class PuertoConsola final : public Puerto {
public:
    PuertoConsola(std::ostream& errores, std::string proyecto, bool forzar)
        : errores_(errores)
        , proyecto_(std::move(proyecto))
        , forzar_(forzar) { }

    void showMessage(const std::string& texto) override;
    bool askYesNo(const std::string& texto) override;
    std::string saveFileName() override { return {}; }
    std::string openFileName() override { return proyecto_; }
    void refreshList(const std::vector<std::string>&) override { }
    void refreshScheduleChart(const RejillaGrafico&) override { }
    void showResults(const std::string&) override { resultados_ = true; }

    /// Whether the calculate command got as far as running and showing the results.
    bool hubo_resultados() const { return resultados_; }

private:
    std::ostream& errores_;
    std::string proyecto_;
    bool forzar_;
    bool resultados_ = false;
};

} // namespace fluxen::cli
