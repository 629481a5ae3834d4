#include "core/estudio/comprobar.h"

#include "core/modelo/numeros.h"
#include "core/textos.h"

#include <string>
#include <utility>

namespace fluxen {

using namespace textos;

std::optional<double> valor_tiempo_estudio(std::string_view texto) {
    return a_double(con_coma_decimal(texto));
}

PeriodoComprobado comprobar_periodo(std::string_view tiempo_estudio, std::string_view caudal,
    std::string_view instante, std::size_t num_periodos) {
    if (tiempo_estudio.empty())
        return {std::nullopt, kSinTiempoEstudio};
    const auto tiempo = valor_tiempo_estudio(tiempo_estudio);
    if (!tiempo || *tiempo <= 0)
        return {std::nullopt, kTiempoEstudioNoValido};
    const auto q = a_double(caudal);
    const auto fin = a_double(instante);
    if (!q || !fin || *fin <= 0 || *q < 0)
        return {std::nullopt, kValoresNoValidos};
    if (*tiempo < *fin)
        return {std::nullopt, kFueraTiempoEstudio};
    if (num_periodos >= kMaxPeriodos)
        return {std::nullopt, kDemasiadosBombeos};
    return {Periodo {*q, *fin}, nullptr};
}

EstudioComprobado comprobar_estudio(TextosEstudio& t, const Programa& programa) {
    auto rechazo = [](const char* mensaje) { return EstudioComprobado {std::nullopt, mensaje}; };
    for (std::string* caja :
        {&t.transmisividad, &t.coeficiente, &t.distancia, &t.tiempo_estudio, &t.num_tiempos})
        *caja = con_coma_decimal(*caja);
    if (t.transmisividad.empty() || t.coeficiente.empty() || t.distancia.empty()
        || t.tiempo_estudio.empty() || t.num_tiempos.empty())
        return rechazo(kRellene);

    // Each box is read once; the checks then go over the values in their order.
    struct Caja {
        std::optional<double> valor;
        const char* no_numerico;
        const char* no_valido; // nullptr: the number of steps, checked apart
    };
    const Caja cajas[] = {
        {a_double(t.transmisividad), kTransmisividadNoNumerica, kTransmisividadNoValida},
        {a_double(t.coeficiente), kCoeficienteNoNumerico, kCoeficienteNoValido},
        {a_double(t.distancia), kDistanciaNoNumerica, kDistanciaNoValida},
        {a_double(t.tiempo_estudio), kTiempoNoNumerico, kTiempoNoValido},
        {a_double(t.num_tiempos), kNumTiemposNoNumerico, nullptr},
    };
    for (const Caja& c : cajas)
        if (!c.valor)
            return rechazo(c.no_numerico);
    for (const Caja& c : cajas)
        if (c.no_valido && !(*c.valor > 0))
            return rechazo(c.no_valido);

    // A count beyond 16 bits cannot be written back as a whole number: the box keeps its text.
    const auto num_tiempos = redondear_entero16(*cajas[4].valor);
    if (!num_tiempos)
        return rechazo(kNumTiemposNoValido);
    t.num_tiempos = std::to_string(*num_tiempos);
    if (*num_tiempos <= 0 || *num_tiempos > kMaxPasos)
        return rechazo(kNumTiemposNoValido);

    if (programa.empty())
        return rechazo(kSinBombeos);
    if (t.fichero_informe.empty())
        return rechazo(kSinFicheroSalida);

    Estudio e;
    e.acuifero.transmisividad = *cajas[0].valor;
    e.acuifero.coeficiente = *cajas[1].valor;
    e.distancia = *cajas[2].valor;
    e.tiempo_estudio = *cajas[3].valor;
    e.num_tiempos = *num_tiempos;
    e.programa = programa;
    return {std::move(e), nullptr};
}

} // namespace fluxen
