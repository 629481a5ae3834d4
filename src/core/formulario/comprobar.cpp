/*
 * Checks the texts typed in the study dialog or read from the project file, and turns them into an
 * Estudio or into the first message that refuses them. comprobar_estudio drives the whole check:
 * it normalises the main boxes to a decimal comma, checks aquifer and time values, then calls
 * comprobar_modelo, comprobar_incertidumbre and comprobar_puntos in that order. Each step returns
 * either a value or a message. Smaller helpers read a positive number, a solution keyword, a range
 * or a point, and a few map the dialog's choices back to texts, such as the bed conductance
 * computed from its three parameters.
 */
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

// The messages that state a limit keep it in their text.
static_assert(menciona_limite(kDemasiadosBombeos, kMaxPeriodos));
static_assert(menciona_limite(kDemasiadosPuntos, kMaxPuntos));
// A limit constant changed without its message text fails the build; kRealizacionesNoValidas must
// name both ends.
static_assert(menciona_limite(kRealizacionesNoValidas, kMinRealizaciones));
static_assert(menciona_limite(kRealizacionesNoValidas, kMaxRealizaciones));

// Accepts '.' or ',' as the decimal mark, since every point becomes a comma first.
std::optional<double> valor_tiempo_estudio(std::string_view texto) {
    return a_double(con_coma_decimal(texto));
}

// The first failing check wins: study time missing, then study time not a number > 0, then flow
// and end instant. Flow and instant go straight to a_double, so they must already carry a decimal
// comma. A flow of 0 passes and an end of 0 does not. With dentro_del_tiempo, an end equal to the
// study time passes. num_periodos counts the periods already held, so with kMaxPeriodos of them a
// new one is refused.
PeriodoComprobado comprobar_periodo(std::string_view tiempo_estudio, std::string_view caudal,
    std::string_view instante, std::size_t num_periodos, bool dentro_del_tiempo) {
    if (tiempo_estudio.empty())
        return {std::nullopt, kSinTiempoEstudio};
    const auto tiempo = valor_tiempo_estudio(tiempo_estudio);
    if (!tiempo || *tiempo <= 0)
        return {std::nullopt, kTiempoEstudioNoValido};
    const auto q = a_double(caudal);
    const auto fin = a_double(instante);
    if (!q || !fin || *fin <= 0 || *q < 0)
        return {std::nullopt, kValoresNoValidos};
    if (dentro_del_tiempo && *tiempo < *fin)
        return {std::nullopt, kFueraTiempoEstudio};
    if (num_periodos >= static_cast<std::size_t>(kMaxPeriodos))
        return {std::nullopt, kDemasiadosBombeos};
    return {Periodo {*q, *fin}, nullptr};
}

// Zero, negatives and texts a_double refuses all give nothing; '.' or ',' may be typed.
std::optional<double> numero_positivo(std::string_view texto) {
    const auto v = a_double(con_coma_decimal(texto));
    if (!v || !std::isfinite(*v) || !(*v > 0))
        return std::nullopt;
    return v;
}

namespace {

// Each solution's keyword, as the project file and the dialog write it.
constexpr struct {
    Solucion solucion;
    const char* palabra;
} kPalabras[] = {
    {Solucion::Glover, kSolucionGlover},
    {Solucion::Hunt, kSolucionHunt},
    {Solucion::Hantush, kSolucionHantush},
    {Solucion::Hunt2003, kSolucionHunt2003},
    {Solucion::WardLough, kSolucionWardLough},
};

} // namespace

// An empty keyword means Solucion::Glover. Otherwise the text must match a keyword of kPalabras,
// ignoring case, and anything else gives nothing.
std::optional<Solucion> leer_solucion(std::string_view texto) {
    if (texto.empty())
        return Solucion::Glover;
    for (const auto& p : kPalabras)
        if (iguales_sin_mayusculas(texto, p.palabra))
            return p.solucion;
    return std::nullopt;
}

// The reverse lookup; a value missing from kPalabras falls back to kSolucionGlover.
const char* palabra_solucion(Solucion solucion) {
    for (const auto& p : kPalabras)
        if (p.solucion == solucion)
            return p.palabra;
    return kSolucionGlover;
}

// Keeps the text as opened when nothing was chosen or the choice reads back the same, so an empty
// or lowercase keyword survives a save: al_abrir "" with Solucion::Glover chosen stays "".
// Otherwise the choice's keyword is written.
std::string texto_solucion(const std::string& al_abrir, std::optional<Solucion> elegida) {
    if (!elegida || leer_solucion(al_abrir) == elegida)
        return al_abrir;
    return palabra_solucion(*elegida);
}

bool lecho_completo(const TextosLecho& lecho) {
    return numero_positivo(lecho.permeabilidad) && numero_positivo(lecho.anchura)
        && numero_positivo(lecho.espesor);
}

// Reads the three bed texts as numbers > 0, computes the conductance with conductancia_lecho and
// rounds it, so 0,1234567 becomes 0,123457 before forma_general writes it.
std::optional<std::string> conductancia_de_lecho(const TextosLecho& lecho) {
    // Six significant digits: more than K′, w and b′ are ever known to, and a text that fits
    // the box.
    constexpr int kCifras = 6;
    const auto k = numero_positivo(lecho.permeabilidad);
    const auto w = numero_positivo(lecho.anchura);
    const auto b = numero_positivo(lecho.espesor);
    if (!k || !w || !b)
        return std::nullopt;
    const double lambda = redondear_cifras(conductancia_lecho(*k, *w, *b), kCifras);
    // Checked after rounding, so a result that overflows or comes out as 0 gives nothing.
    if (!std::isfinite(lambda) || !(lambda > 0))
        return std::nullopt;
    return forma_general(lambda);
}

// Same steps as conductancia_de_lecho, with the aquifer conductivity, bed thickness and bed
// permeability passed to filtracion_lecho.
std::optional<std::string> filtracion_de_lecho(const TextosFiltracion& lecho) {
    constexpr int kCifras = 6; // as conductancia_de_lecho
    const auto k = numero_positivo(lecho.conductividad_acuifero);
    const auto b = numero_positivo(lecho.espesor);
    const auto kp = numero_positivo(lecho.permeabilidad);
    if (!k || !b || !kp)
        return std::nullopt;
    const double l = redondear_cifras(filtracion_lecho(*k, *b, *kp), kCifras);
    if (!std::isfinite(l) || !(l > 0))
        return std::nullopt;
    return forma_general(l);
}

// Which groups of the dialog apply to the chosen solution; with nothing chosen, only the limit
// group is on, as for Solucion::Glover.
MarcosModelo marcos_modelo(std::optional<Solucion> elegida) {
    MarcosModelo m;
    m.lecho = elegida && usa_conductancia(*elegida);
    m.filtracion = elegida == Solucion::Hantush;
    m.acuitardo = elegida == Solucion::Hunt2003;
    m.superior = elegida == Solucion::WardLough;
    m.limite = !elegida || elegida == Solucion::Glover;
    return m;
}

// Takes every text as opened except the conductance and the limit, which come from the dialog's
// boxes.
TextosModelo modelo_del_dialogo(const TextosModelo& al_abrir, std::optional<Solucion> elegida,
    std::string conductancia, std::string limite) {
    TextosModelo tecleado = al_abrir;
    tecleado.conductancia = std::move(conductancia);
    tecleado.limite = std::move(limite);
    return modelo_del_dialogo(al_abrir, elegida, std::move(tecleado));
}

// Any chosen solution other than Solucion::Glover drops the limit text, since comprobar_modelo
// accepts a limit only there; with nothing chosen, the limit stays as typed.
TextosModelo modelo_del_dialogo(
    const TextosModelo& al_abrir, std::optional<Solucion> elegida, TextosModelo tecleado) {
    TextosModelo t = std::move(tecleado);
    t.solucion = texto_solucion(al_abrir.solucion, elegida);
    if (elegida && elegida != Solucion::Glover)
        t.limite.clear();
    return t;
}

namespace {

// A number >= 0 typed in a box (decimal comma or point), or nothing.
std::optional<double> numero_no_negativo(std::string_view texto) {
    // Unlike numero_positivo, 0 is accepted.
    const auto v = a_double(con_coma_decimal(texto));
    if (!v || !std::isfinite(*v) || !(*v >= 0))
        return std::nullopt;
    return v;
}

// The parameters of the leaky models, into `m`: the message of the first that fails, or
// nullptr.
const char* comprobar_semiconfinado(const TextosModelo& t, Modelo& m) {
    // Each case checks its boxes in order and writes into m only after all of them have passed, so
    // a refused model leaves m's leaky fields as they were.
    switch (m.solucion) {
    case Solucion::Hantush: {
        const auto l = numero_positivo(t.filtracion);
        if (!l)
            return kFiltracionNoValida;
        m.filtracion = *l;
        return nullptr;
    }
    case Solucion::Hunt2003: {
        // The aquitard conductivity may be 0, its thickness must be > 0 and its porosity must lie
        // in (0, 1]; a porosity of 1,2 is refused.
        const auto kp = numero_no_negativo(t.conductividad_acuitardo);
        if (!kp)
            return kConductividadAcuitardoNoValida;
        const auto b = numero_positivo(t.espesor_acuitardo);
        if (!b)
            return kEspesorAcuitardoNoValido;
        const auto sigma = numero_positivo(t.porosidad_acuitardo);
        if (!sigma || !(*sigma <= 1))
            return kPorosidadAcuitardoNoValida;
        m.conductividad_acuitardo = *kp;
        m.espesor_acuitardo = *b;
        m.porosidad_acuitardo = *sigma;
        return nullptr;
    }
    case Solucion::WardLough: {
        // Blank boxes get their own message, apart from boxes that hold a bad number.
        if (en_blanco(t.transmisividad_superior) || en_blanco(t.coeficiente_superior)
            || en_blanco(t.goteo))
            return kFaltaAcuiferoSuperior;
        const auto t1 = numero_positivo(t.transmisividad_superior);
        const auto s1 = numero_positivo(t.coeficiente_superior);
        const auto goteo = numero_positivo(t.goteo);
        if (!t1 || !s1 || !goteo)
            return kAcuiferoSuperiorNoValido;
        m.transmisividad_superior = *t1;
        m.coeficiente_superior = *s1;
        m.goteo = *goteo;
        return nullptr;
    }
    // Nothing extra here; the conductance of Solucion::Hunt is read in comprobar_modelo.
    case Solucion::Glover:
    case Solucion::Hunt:
        break;
    }
    return nullptr;
}

} // namespace

// Order: keyword, conductance for the solutions that use it, leaky parameters, then the optional
// limit. distancia comes from the distance box, and the limit must exceed it: with distancia 100,
// a limit of 100 is refused and 150 is accepted.
ModeloComprobado comprobar_modelo(const TextosModelo& t, double distancia) {
    Modelo m;
    const auto solucion = leer_solucion(t.solucion);
    if (!solucion)
        return {std::nullopt, kSolucionNoValida};
    m.solucion = *solucion;
    if (usa_conductancia(m.solucion)) {
        const auto lambda = numero_positivo(t.conductancia);
        if (!lambda)
            return {std::nullopt, kConductanciaNoValida};
        m.conductancia = *lambda;
    }
    if (const char* mensaje = comprobar_semiconfinado(t, m))
        return {std::nullopt, mensaje};
    // Only an empty text means no limit; a text of blanks alone holds no digits and is refused as
    // an invalid limit.
    if (!t.limite.empty()) {
        const auto limite = numero_positivo(t.limite);
        if (!limite || !(*limite > distancia))
            return {std::nullopt, kLimiteNoValido};
        m.limite = *limite;
    }
    // Solucion::Hunt gets its own message first, although the next check would refuse it too.
    if (m.solucion == Solucion::Hunt && m.limite)
        return {std::nullopt, kHuntConLimite};
    if (m.solucion != Solucion::Glover && m.limite)
        return {std::nullopt, kLimiteSoloGlover};
    return {m, nullptr};
}

namespace {

// A range's two texts as numbers > 0, or nothing.
std::optional<Rango> leer_rango(const TextosRango& texto) {
    // A range whose maximum is absent gives nothing; the order of the two ends is left to the
    // caller.
    if (!texto.maximo)
        return std::nullopt;
    const auto minimo = numero_positivo(texto.minimo);
    const auto maximo = numero_positivo(*texto.maximo);
    if (!minimo || !maximo)
        return std::nullopt;
    return Rango {*minimo, *maximo};
}

// A whole number written with digits only (blanks around it allowed), or nothing.
std::optional<std::uint64_t> leer_entero(std::string_view texto) {
    // Only spaces are trimmed. from_chars into an unsigned type takes no sign, so "-1" and "+1"
    // fail, as do values past 2^64 − 1 and texts like "12a".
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

// What is wrong with one of a range's boxes, in the dialog's words ("" when it holds a number
// > 0): `extremo` names the box, `rango` the parameter.
std::string fallo_de_caja(
    const std::optional<std::string>& texto, const char* extremo, const char* rango) {
    // Checks in this order: absent or blank, not a number, zero, negative. "-3" in the minimum box
    // gives kCajaEl, kCajaMinimo, the range name and kCajaNegativo.
    const std::string caja = std::string(extremo) + rango;
    if (!texto || en_blanco(*texto))
        return kCajaFalta + caja;
    const auto v = a_double(con_coma_decimal(*texto));
    if (!v)
        return kCajaEl + caja + kCajaNoNumero;
    if (*v == 0)
        return kCajaEl + caja + kCajaCero;
    if (*v < 0)
        return kCajaEl + caja + kCajaNegativo;
    return {};
}

} // namespace

// Two blank boxes mean no range was typed and give an empty TextosRango; one filled box keeps both
// texts for the check.
TextosRango rango_tecleado(std::string minimo, std::string maximo) {
    if (en_blanco(minimo) && en_blanco(maximo))
        return {};
    return {std::move(minimo), std::move(maximo)};
}

IncertidumbreComprobada comprobar_incertidumbre(
    const TextosIncertidumbre& t, const Modelo& modelo, FormaRangos forma) {
    Incertidumbre inc;
    // With the block off, the default Incertidumbre is accepted and no text is read.
    if (!t.activa)
        return {inc, {}};
    // Each entry binds a text to its destination in inc by reference, so the loop below fills inc
    // directly.
    const struct {
        const TextosRango& texto;
        std::optional<Rango>& destino;
        const char* no_valido;
        const char* invertido;
        const char* nombre; // in the dialog's words
    } rangos[] = {
        {t.transmisividad, inc.transmisividad, kRangoTransmisividadNoValido,
            kRangoTransmisividadInvertido, kDelRangoTransmisividad},
        {t.coeficiente, inc.coeficiente, kRangoCoeficienteNoValido, kRangoCoeficienteInvertido,
            kDelRangoCoeficiente},
        {t.distancia, inc.distancia, kRangoDistanciaNoValido, kRangoDistanciaInvertido,
            kDelRangoDistancia},
        {t.conductancia, inc.conductancia, kRangoConductanciaNoValido, kRangoConductanciaInvertido,
            kDelRangoConductancia},
        {t.filtracion, inc.filtracion, kRangoFiltracionNoValido, kRangoFiltracionInvertido,
            kDelRangoFiltracion},
        {t.conductividad_acuitardo, inc.conductividad_acuitardo,
            kRangoConductividadAcuitardoNoValido, kRangoConductividadAcuitardoInvertido,
            kDelRangoConductividadAcuitardo},
    };
    for (const auto& r : rangos) {
        // An empty range is skipped, and that parameter keeps no range.
        if (r.texto.vacio())
            continue;
        const auto rango = leer_rango(r.texto);
        // In the boxes form, the message names the faulty box, minimum first; if neither box
        // reports a fault, the range's general message is used.
        if (!rango && forma == FormaRangos::Cajas) {
            std::string fallo = fallo_de_caja(r.texto.minimo, kCajaMinimo, r.nombre);
            if (fallo.empty())
                fallo = fallo_de_caja(r.texto.maximo, kCajaMaximo, r.nombre);
            return {std::nullopt, fallo.empty() ? std::string(r.no_valido) : std::move(fallo)};
        }
        if (!rango)
            return {std::nullopt, r.no_valido};
        // Equal ends are accepted; only a minimum above the maximum is refused.
        if (rango->minimo > rango->maximo)
            return {std::nullopt, r.invertido};
        r.destino = rango;
    }
    // When the model has a limit, the largest distance must stay strictly below it.
    if (inc.distancia && modelo.limite && !(inc.distancia->maximo < *modelo.limite))
        return {std::nullopt, kRangoDistanciaMuro};
    // Ranges are refused for parameters that the chosen solution does not use.
    if (inc.conductancia && !usa_conductancia(modelo.solucion))
        return {std::nullopt, kRangoConductanciaSinHunt};
    if (inc.filtracion && modelo.solucion != Solucion::Hantush)
        return {std::nullopt, kRangoFiltracionSinHantush};
    if (inc.conductividad_acuitardo && modelo.solucion != Solucion::Hunt2003)
        return {std::nullopt, kRangoConductividadAcuitardoSinHunt2003};
    // A blank count leaves inc.realizaciones as Incertidumbre sets it; otherwise it must be digits
    // only, from kMinRealizaciones to kMaxRealizaciones.
    if (!t.realizaciones.empty()) {
        const auto n = leer_entero(t.realizaciones);
        if (!n || *n < static_cast<std::uint64_t>(kMinRealizaciones)
            || *n > static_cast<std::uint64_t>(kMaxRealizaciones))
            return {std::nullopt, kRealizacionesNoValidas};
        inc.realizaciones = static_cast<int>(*n);
    }
    // The seed may be any value up to 2^64 − 1; a blank seed leaves inc.semilla as Incertidumbre
    // sets it.
    if (!t.semilla.empty()) {
        const auto semilla = leer_entero(t.semilla);
        if (!semilla)
            return {std::nullopt, kSemillaNoValida};
        inc.semilla = *semilla;
    }
    return {inc, {}};
}

std::optional<PuntoDescenso> leer_punto(std::string_view texto) {
    // Splits at the first kSeparadorRango and reads each side with '.' or ',' as decimal mark. A
    // text without the separator, or with a side that is not a number, gives nothing.
    const auto separador = texto.find(kSeparadorRango);
    if (separador == std::string_view::npos)
        return std::nullopt;
    const auto x = a_double(con_coma_decimal(texto.substr(0, separador)));
    const auto y = a_double(con_coma_decimal(
        texto.substr(separador + std::char_traits<char>::length(kSeparadorRango))));
    if (!x || !y)
        return std::nullopt;
    return PuntoDescenso {*x, *y};
}

PuntosComprobados comprobar_puntos(const TextosDescensos& textos, const Estudio& estudio) {
    const auto rechazo = [](std::string mensaje) {
        return PuntosComprobados {{}, std::move(mensaje)};
    };
    if (!textos.seccion)
        return {std::vector<PuntoDescenso> {}, {}};
    // The count goes through a_entero16, which rounds halves to even: "2,5" gives 2 points and
    // "3.5" gives 4.
    const auto n = a_entero16(con_coma_decimal(textos.cuantos));
    if (!n || *n < 0)
        return rechazo(kPuntosNoValido);
    if (*n > kMaxPuntos)
        return rechazo(kDemasiadosPuntos);
    const Solucion solucion = estudio.modelo.solucion;
    // Solucion::Hunt2003 and Solucion::WardLough accept only a count of 0.
    if (*n > 0 && (solucion == Solucion::Hunt2003 || solucion == Solucion::WardLough))
        return rechazo(kDescensosSinSolucion);
    std::vector<PuntoDescenso> puntos;
    for (int i = 0; i < *n; ++i) {
        // When the count exceeds the listed points, the first missing one is refused as invalid;
        // listed points beyond the count are never read.
        const auto punto = static_cast<std::size_t>(i) < textos.puntos.size()
            ? leer_punto(textos.puntos[static_cast<std::size_t>(i)])
            : std::nullopt;
        const std::string nombre = kPuntoAntes + std::to_string(i + 1);
        if (!punto)
            return rechazo(nombre + kPuntoNoValido);
        // Exact comparison: only a point lying exactly at (distancia, 0) is refused.
        if (punto->x == estudio.distancia && punto->y == 0)
            return rechazo(nombre + kPuntoEnElPozo);
        // A point with x equal to the limit is accepted.
        if (estudio.modelo.limite && punto->x > *estudio.modelo.limite)
            return rechazo(nombre + kPuntoTrasElLimite);
        puntos.push_back(*punto);
    }
    return {std::move(puntos), {}};
}

// Joins the point texts with '\n' and no final line end, in the form puntos_del_dialogo reads
// back.
std::string texto_de_puntos(const TextosDescensos& textos) {
    std::string texto;
    for (const std::string& p : textos.puntos) {
        if (!texto.empty())
            texto += '\n';
        texto += p;
    }
    return texto;
}

// Lines are split at '\n' and trimmed of spaces, tabs and CR, and blank ones are dropped: "A\n\n B
// \r\n" gives the points A and B and cuantos "2". The section stays on if it was on when opened.
TextosDescensos puntos_del_dialogo(const TextosDescensos& al_abrir, std::string_view texto) {
    TextosDescensos t;
    std::size_t inicio = 0;
    // Uses <= so the text after the last '\n' is read too, even when it is empty.
    while (inicio <= texto.size()) {
        const auto fin = std::min(texto.find('\n', inicio), texto.size());
        std::string_view linea = texto.substr(inicio, fin - inicio);
        const auto primero = linea.find_first_not_of(" \t\r");
        if (primero != std::string_view::npos) {
            linea = linea.substr(primero, linea.find_last_not_of(" \t\r") - primero + 1);
            t.puntos.emplace_back(linea);
        }
        inicio = fin + 1;
    }
    t.seccion = al_abrir.seccion || !t.puntos.empty();
    t.cuantos = t.seccion ? std::to_string(t.puntos.size()) : std::string();
    return t;
}

// t is changed in place: the five main boxes are rewritten with a decimal comma, and the step
// count with its rounded value, even when a later check refuses the study.
EstudioComprobado comprobar_estudio(TextosEstudio& t, const Programa& programa, FormaRangos forma) {
    auto rechazo = [](std::string mensaje) {
        return EstudioComprobado {std::nullopt, std::move(mensaje), {}, {}};
    };
    for (std::string* caja :
        {&t.transmisividad, &t.coeficiente, &t.distancia, &t.tiempo_estudio, &t.num_tiempos})
        *caja = con_coma_decimal(*caja);
    // Any of the five boxes left empty gives the single kRellene message before any box is read.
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
    // Every box is checked for being a number before any is checked for range, so a non-numeric
    // later box is reported before a 0 in an earlier one.
    for (const Caja& c : cajas)
        if (!c.valor)
            return rechazo(c.no_numerico);
    // The step count has no_valido nullptr and is skipped here.
    for (const Caja& c : cajas)
        if (c.no_valido && !(*c.valor > 0))
            return rechazo(c.no_valido);

    // A count beyond 16 bits cannot be written back as a whole number: the box keeps its text.
    const auto num_tiempos = redondear_entero16(*cajas[4].valor);
    if (!num_tiempos)
        return rechazo(kNumTiemposNoValido);
    // "12,6" rounds to 13 and the box becomes "13"; "0,4" becomes "0" and is then refused below.
    t.num_tiempos = std::to_string(*num_tiempos);
    if (*num_tiempos <= 0 || *num_tiempos > kMaxPasos)
        return rechazo(kNumTiemposNoValido);

    if (programa.empty())
        return rechazo(kSinBombeos);
    if (t.fichero_informe.empty())
        return rechazo(kSinFicheroSalida);
    // The distance is passed so the limit can be checked against it.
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
    const IncertidumbreComprobada rangos
        = comprobar_incertidumbre(t.incertidumbre, e.modelo, forma);
    if (!rangos.incertidumbre)
        return rechazo(rangos.mensaje);
    // Points are checked against the assembled study, whose model and distance they need.
    PuntosComprobados puntos = comprobar_puntos(t.descensos, e);
    if (!puntos.puntos)
        return rechazo(puntos.mensaje);
    return {std::move(e), {}, *rangos.incertidumbre, std::move(*puntos.puntos)};
}

} // namespace fluxen
