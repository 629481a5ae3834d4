/*
 * Writes a run's steps as CSV: the fixed header row, then one CR LF row per step, numbered from 1,
 * with every double written by std::to_chars in its shortest round-trip form.
 */
#include "cli/csv.h"

#include <charconv>

namespace fluxen::cli {
namespace {

// Without a format argument, std::to_chars gives the fewest digits that read back as the same
// double, with a dot as the decimal point.
std::string numero(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

} // namespace

void escribir_csv(std::ostream& salida, const std::vector<PasoRun>& pasos) {
    salida << "step,t_start,t_end,pumped,depleted,depleted_cumulative,ratio\r\n";
    int i = 0;
    for (const PasoRun& p : pasos) {
        salida << ++i << ',' << numero(p.t_anterior) << ',' << numero(p.t) << ','
               << numero(p.bombeado) << ',' << numero(p.detraido) << ',' << numero(p.acumulado)
               << ',' << numero(p.relacion) << "\r\n";
    }
}

} // namespace fluxen::cli
