/*
 * Checks a basin project's study boxes and its [Cuenca] texts and turns them into DatosCuenca, or
 * stops at the first check that fails with that check's message. positivo and numero read the
 * numeric boxes, and palabra maps the method's keywords through the kRepartos and kProximidades
 * tables, with an empty text taking the default. The checks run in a fixed order: aquifer, study
 * time, steps, model, uncertainty, files, method, then EPSG. When several boxes are wrong, that
 * order decides which message the user sees.
 */
#include "core/formulario/comprobar_cuenca.h"

#include "core/dominio/limites.h"
#include "core/formatos/codificacion.h"
#include "core/formatos/numeros.h"
#include "core/formulario/sintaxis.h"
#include "core/mensajes.h"

#include <cmath>

namespace fluxen {

using namespace textos;

namespace {

// An unparsable text and a non-finite value (infinity or NaN) both give nothing, so every later
// comparison such as > 0 sees only finite numbers.
std::optional<double> numero(const std::string& texto) {
    const auto v = a_double(con_coma_decimal(texto));
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

// A box of the study: empty, not a number, or not above 0 each have their message.
struct Dato {
    std::optional<double> valor;
    std::string mensaje;
};

// An empty text gets kRellene before any parse is tried; !(*v > 0) refuses both 0 and negatives
// with the same no_valido message.
Dato positivo(const std::string& texto, const char* no_numerico, const char* no_valido) {
    if (texto.empty())
        return {std::nullopt, kRellene};
    const auto v = numero(texto);
    if (!v)
        return {std::nullopt, no_numerico};
    if (!(*v > 0))
        return {std::nullopt, no_valido};
    return {v, {}};
}

template <typename E> struct Palabra {
    const char* texto;
    E valor;
};

// An empty text gives defecto; otherwise the value of the table entry that matches ignoring case,
// and nothing when no entry matches.
template <typename E, std::size_t N>
std::optional<E> palabra(const std::string& texto, const Palabra<E> (&palabras)[N], E defecto) {
    if (texto.empty())
        return defecto;
    for (const auto& p : palabras)
        if (iguales_sin_mayusculas(texto, p.texto))
            return p.valor;
    return std::nullopt;
}

constexpr Palabra<Reparto> kRepartos[] = {{"web2", Reparto::Web2}, {"web1", Reparto::Web1},
    {"inverso2", Reparto::Inverso2}, {"inverso1", Reparto::Inverso1}};
constexpr Palabra<Proximidad> kProximidades[] = {
    {"adyacente+expansivo", Proximidad::AdyacenteExpansivo}, {"expansivo", Proximidad::Expansivo},
    {"adyacente", Proximidad::Adyacente}, {"radio", Proximidad::Radio}, {"todo", Proximidad::Todo}};

} // namespace

CuencaComprobada comprobar_cuenca(const TextosEstudio& e, const TextosCuenca& c) {
    CuencaComprobada r;
    // Returns a copy of r with only the message set; r.datos stays empty on every refusal because
    // it is assigned only once all checks pass.
    const auto rechazo = [&r](std::string mensaje) {
        r.mensaje = std::move(mensaje);
        return r;
    };
    DatosCuenca d;
    const Dato t = positivo(e.transmisividad, kTransmisividadNoNumerica, kTransmisividadNoValida);
    if (!t.valor)
        return rechazo(t.mensaje);
    const Dato s = positivo(e.coeficiente, kCoeficienteNoNumerico, kCoeficienteNoValido);
    if (!s.valor)
        return rechazo(s.mensaje);
    const Dato tiempo = positivo(e.tiempo_estudio, kTiempoNoNumerico, kTiempoNoValido);
    if (!tiempo.valor)
        return rechazo(tiempo.mensaje);
    const Dato pasos = positivo(e.num_tiempos, kNumTiemposNoNumerico, kNumTiemposNoValido);
    if (!pasos.valor)
        return rechazo(pasos.mensaje);
    // The steps must be whole and at most kMaxPasos, for example "12,5" reads as 12.5, which
    // differs from floor 12 and is refused with kNumTiemposNoValido; this bound keeps the int cast
    // below in range.
    if (*pasos.valor != std::floor(*pasos.valor) || *pasos.valor > kMaxPasos)
        return rechazo(kNumTiemposNoValido);
    d.acuifero = {*t.valor, *s.valor};
    d.tiempo_estudio = *tiempo.valor;
    d.num_tiempos = static_cast<int>(*pasos.valor);

    const TextosModelo& m = e.modelo;
    // An empty solution counts as Glover, and only Glover and Hunt pass; Hantush, Hunt2003 and
    // WardLough get kSolucionNoValida here.
    if (m.solucion.empty() || iguales_sin_mayusculas(m.solucion, kSolucionGlover))
        d.solucion = Solucion::Glover;
    else if (iguales_sin_mayusculas(m.solucion, kSolucionHunt))
        d.solucion = Solucion::Hunt;
    else
        return rechazo(kSolucionNoValida);
    // The conductance is optional, but once given it must be a number > 0 under either solution.
    if (!m.conductancia.empty()) {
        const auto lambda = numero(m.conductancia);
        if (!lambda || !(*lambda > 0))
            return rechazo(kConductanciaNoValida);
        d.conductancia = lambda;
    }
    // Any text in the wall's box is refused, whether or not it is a number.
    if (!m.limite.empty())
        return rechazo(kCuencaConLimite);
    // Ranges that are typed but switched off (activa false) pass, since en_uso needs both.
    if (e.incertidumbre.en_uso())
        return rechazo(kCuencaConIncertidumbre);

    if (c.rios.empty())
        return rechazo(kCuencaFaltaRios);
    if (c.pozos.empty())
        return rechazo(kCuencaFaltaPozos);
    if (c.bombeos.empty())
        return rechazo(kCuencaFaltaBombeos);
    // The refusal message ends with the keyword as it was typed.
    const auto reparto = palabra(c.reparto, kRepartos, Reparto::Web2);
    if (!reparto)
        return rechazo(kRepartoDesconocido + c.reparto);
    const auto proximidad = palabra(c.proximidad, kProximidades, Proximidad::AdyacenteExpansivo);
    if (!proximidad)
        return rechazo(kProximidadDesconocida + c.proximidad);
    d.metodo.reparto = *reparto;
    d.metodo.proximidad = *proximidad;
    // The radius is read only with radio; with any other proximity c.radio is ignored even when it
    // is not a number.
    if (*proximidad == Proximidad::Radio) {
        const auto radio = numero(c.radio);
        if (!radio || !(*radio > 0))
            return rechazo(kRadioNoValido);
        d.metodo.radio = *radio;
    }
    if (!c.umbral.empty()) {
        const auto umbral = numero(c.umbral);
        // The threshold must lie strictly between 0 and 1; an empty box keeps MetodoCuenca's own
        // value.
        if (!umbral || !(*umbral > 0 && *umbral < 1))
            return rechazo(kUmbralNoValido);
        d.metodo.umbral = *umbral;
    }
    if (!c.fraccion_minima.empty()) {
        const auto minima = numero(c.fraccion_minima);
        if (!minima || !(*minima >= 0 && *minima < 1))
            return rechazo(kFraccionMinimaNoValida);
        d.metodo.fraccion_minima = *minima;
    }
    if (!c.epsg.empty()) {
        const auto epsg = numero(c.epsg);
        // The EPSG must be a whole number from 1 to 999999, so "4326,5" is refused; the upper
        // bound keeps the int cast in range.
        if (!epsg || *epsg != std::floor(*epsg) || !(*epsg > 0) || *epsg > 999999)
            return rechazo(kEpsgNoValido + c.epsg);
        d.epsg = static_cast<int>(*epsg);
    }
    r.datos = d;
    return r;
}

} // namespace fluxen
