/*
 * Builds the texts of the proposed well's dialog and turns them into a single-well Programa,
 * checking the rate, then desde, then hasta, and stopping at the first one that fails. The dialog
 * opens with hasta set to the study time through texto_dias.
 */
#include "core/formulario/pozo_propuesto.h"

#include "core/formatos/numeros.h"
#include "core/formulario/comprobar.h"
#include "core/mensajes.h"

namespace fluxen {

using namespace textos;

std::string texto_dias(double dias) {
    return con_coma_decimal(forma_general(dias));
}

TextosPozoPropuesto textos_pozo_propuesto(double tiempo_estudio) {
    return {"1000", "0", texto_dias(tiempo_estudio)};
}

PozoPropuestoComprobado comprobar_pozo_propuesto(const TextosPozoPropuesto& textos) {
    PozoPropuestoComprobado r;
    const std::optional<double> caudal = numero_positivo(textos.caudal);
    if (!caudal) {
        r.mensaje = kPropuestoCaudal;
        return r;
    }
    const std::optional<double> desde = a_double(con_coma_decimal(textos.desde));
    // 0 is accepted as a start, and only a negative start is refused.
    if (!desde || *desde < 0) {
        r.mensaje = kPropuestoDesde;
        return r;
    }
    const std::optional<double> hasta = a_double(con_coma_decimal(textos.hasta));
    // The end must be strictly after the start, so desde 10 with hasta 10 is refused.
    if (!hasta || !(*hasta > *desde)) {
        r.mensaje = kPropuestoHasta;
        return r;
    }
    // Each period ends at its instant: rate 1000, desde 10 and hasta 50 give {0 until 10} then
    // {1000 until 50}; with desde 0 only the pumping period is added.
    Programa p;
    if (*desde > 0)
        p.anadir({0, *desde});
    p.anadir({*caudal, *hasta});
    r.programa = std::move(p);
    return r;
}

} // namespace fluxen
