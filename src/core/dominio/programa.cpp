#include "core/dominio/programa.h"

#include <algorithm>

namespace fluxen {

void Programa::anadir(Periodo periodo) {
    const auto despues = std::upper_bound(periodos_.begin(), periodos_.end(), periodo.fin,
        [](double fin, const Periodo& p) { return fin < p.fin; });
    periodos_.insert(despues, periodo);
}

void Programa::borrar(std::size_t i) {
    if (i < periodos_.size())
        periodos_.erase(periodos_.begin() + static_cast<std::ptrdiff_t>(i));
}

} // namespace fluxen
