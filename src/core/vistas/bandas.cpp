#include "core/vistas/bandas.h"

namespace fluxen {

std::vector<PuntoBanda> banda_resultados(const ResultadoBandas& bandas, Magnitud magnitud) {
    std::vector<PuntoBanda> puntos;
    if (magnitud == Magnitud::Detraido)
        return puntos;
    puntos.reserve(bandas.pasos.size());
    for (const PasoBandas& paso : bandas.pasos) {
        const Banda& b = magnitud == Magnitud::Acumulado ? paso.acumulado
            : magnitud == Magnitud::Relacion             ? paso.relacion
                                                         : paso.caudal;
        if (magnitud == Magnitud::Caudal)
            puntos.push_back({paso.fin, b.p05, b.p50, b.p95});
        else
            puntos.push_back(
                {paso.fin, sin_negativo(b.p05), sin_negativo(b.p50), sin_negativo(b.p95)});
    }
    return puntos;
}

} // namespace fluxen
