#include "core/formulario/comprobar.h"
#include "core/formulario/sintaxis.h"

#include "core/formatos/codificacion.h"
#include "core/formatos/numeros.h"
#include "core/mensajes.h"

#include <charconv>
#include <cmath>
#include <cstdint>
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

namespace {

std::optional<double> numero_positivo(const std::string& texto) {
    const auto v = a_double(con_coma_decimal(texto));
    if (!v || !std::isfinite(*v) || !(*v > 0))
        return std::nullopt;
    return v;
}

} // namespace

ModeloComprobado comprobar_modelo(const TextosModelo& t, double distancia) {
    Modelo m;
    if (t.solucion.empty() || iguales_sin_mayusculas(t.solucion, kSolucionGlover))
        m.solucion = Solucion::Glover;
    else if (iguales_sin_mayusculas(t.solucion, kSolucionHunt))
        m.solucion = Solucion::Hunt;
    else
        return {std::nullopt, kSolucionNoValida};
    if (m.solucion == Solucion::Hunt) {
        const auto lambda = numero_positivo(t.conductancia);
        if (!lambda)
            return {std::nullopt, kConductanciaNoValida};
        m.conductancia = *lambda;
    }
    if (!t.limite.empty()) {
        const auto limite = numero_positivo(t.limite);
        if (!limite || !(*limite > distancia))
            return {std::nullopt, kLimiteNoValido};
        m.limite = *limite;
    }
    if (m.solucion == Solucion::Hunt && m.limite)
        return {std::nullopt, kHuntConLimite};
    return {m, nullptr};
}

namespace {

// "min;max" as two numbers > 0, or nothing.
std::optional<Rango> leer_rango(const std::string& texto) {
    const auto separador = texto.find(kSeparadorRango);
    if (separador == std::string::npos)
        return std::nullopt;
    const auto minimo = numero_positivo(texto.substr(0, separador));
    const auto maximo = numero_positivo(texto.substr(separador + 1));
    if (!minimo || !maximo)
        return std::nullopt;
    return Rango {*minimo, *maximo};
}

// A whole number written with digits only (blanks around it allowed), or nothing.
std::optional<std::uint64_t> leer_entero(std::string_view texto) {
    while (!texto.empty() && texto.front() == ' ')
        texto.remove_prefix(1);
    while (!texto.empty() && texto.back() == ' ')
        texto.remove_suffix(1);
    std::uint64_t v = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), v);
    if (texto.empty() || error != std::errc {} || fin != texto.data() + texto.size())
        return std::nullopt;
    return v;
}

} // namespace

IncertidumbreComprobada comprobar_incertidumbre(
    const TextosIncertidumbre& t, const Modelo& modelo) {
    Incertidumbre inc;
    const struct {
        const std::string& texto;
        std::optional<Rango>& destino;
        const char* no_valido;
        const char* invertido;
    } rangos[] = {
        {t.transmisividad, inc.transmisividad, kRangoTransmisividadNoValido,
            kRangoTransmisividadInvertido},
        {t.coeficiente, inc.coeficiente, kRangoCoeficienteNoValido, kRangoCoeficienteInvertido},
        {t.distancia, inc.distancia, kRangoDistanciaNoValido, kRangoDistanciaInvertido},
        {t.conductancia, inc.conductancia, kRangoConductanciaNoValido, kRangoConductanciaInvertido},
    };
    for (const auto& r : rangos) {
        if (r.texto.empty())
            continue;
        const auto rango = leer_rango(r.texto);
        if (!rango)
            return {std::nullopt, r.no_valido};
        if (rango->minimo > rango->maximo)
            return {std::nullopt, r.invertido};
        r.destino = rango;
    }
    if (inc.distancia && modelo.limite && !(inc.distancia->maximo < *modelo.limite))
        return {std::nullopt, kRangoDistanciaMuro};
    if (inc.conductancia && modelo.solucion != Solucion::Hunt)
        return {std::nullopt, kRangoConductanciaSinHunt};
    if (!t.realizaciones.empty()) {
        const auto n = leer_entero(t.realizaciones);
        if (!n || *n < 1 || *n > 100000)
            return {std::nullopt, kRealizacionesNoValidas};
        inc.realizaciones = static_cast<int>(*n);
    }
    if (!t.semilla.empty()) {
        const auto semilla = leer_entero(t.semilla);
        if (!semilla)
            return {std::nullopt, kSemillaNoValida};
        inc.semilla = *semilla;
    }
    return {inc, nullptr};
}

EstudioComprobado comprobar_estudio(TextosEstudio& t, const Programa& programa) {
    auto rechazo = [](const char* mensaje) {
        return EstudioComprobado {std::nullopt, mensaje, {}};
    };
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
    const ModeloComprobado modelo = comprobar_modelo(t.modelo, *cajas[2].valor);
    if (!modelo.modelo)
        return rechazo(modelo.mensaje);

    Estudio e;
    e.acuifero.transmisividad = *cajas[0].valor;
    e.acuifero.coeficiente = *cajas[1].valor;
    e.distancia = *cajas[2].valor;
    e.tiempo_estudio = *cajas[3].valor;
    e.num_tiempos = *num_tiempos;
    e.programa = programa;
    e.modelo = *modelo.modelo;
    const IncertidumbreComprobada rangos = comprobar_incertidumbre(t.incertidumbre, e.modelo);
    if (!rangos.incertidumbre)
        return rechazo(rangos.mensaje);
    return {std::move(e), nullptr, *rangos.incertidumbre};
}

} // namespace fluxen
