#include "core/formatos/csv.h"

#include <charconv>
#include <string>

namespace fluxen {
namespace {

std::string numero(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

} // namespace

void escribir_csv(std::ostream& salida, const std::vector<Paso>& pasos) {
    salida << "step,t_start,t_end,pumped,depleted,depleted_cumulative,ratio,depletion_rate\r\n";
    int i = 0;
    for (const Paso& p : pasos) {
        salida << ++i << ',' << numero(p.inicio) << ',' << numero(p.fin) << ','
               << numero(p.bombeado) << ',' << numero(p.detraido) << ',' << numero(p.acumulado)
               << ',' << numero(p.relacion) << ',' << numero(p.caudal_detraido) << "\r\n";
    }
}

void escribir_csv_bandas(std::ostream& salida, const ResultadoBandas& bandas) {
    salida << "step,t_end,depleted_cumulative_p05,depleted_cumulative_p50,"
              "depleted_cumulative_p95,ratio_p05,ratio_p50,ratio_p95,depletion_rate_p05,"
              "depletion_rate_p50,depletion_rate_p95\r\n";
    int i = 0;
    for (const PasoBandas& p : bandas.pasos) {
        salida << ++i << ',' << numero(p.fin);
        for (const Banda& b : {p.acumulado, p.relacion, p.caudal})
            salida << ',' << numero(b.p05) << ',' << numero(b.p50) << ',' << numero(b.p95);
        salida << "\r\n";
    }
}

} // namespace fluxen
