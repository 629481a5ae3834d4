/*
 * Carries out the calculate command. ejecutar checks the study and the outputs asked for, makes
 * them ready through preparar_salidas, and hands correr to the port's calcular_con_progreso, which
 * may run it on another thread. correr simulates, adds the uncertainty bands and the drawdown when
 * asked, writes each output into its prepared file in the order ejecutar listed them, and then
 * publishes them together. It reports through the shared ResultadoEjecucion and through its return
 * value, which is false only for a cancel, so a refusal or a file error still counts as finished
 * and keeps its message.
 */
#include "core/casos/ejecutar.h"

#include "core/formatos/numeros.h"
#include "core/formulario/comprobar.h"
#include "core/mensajes.h"

#include <new>
#include <system_error>

namespace fluxen {

using namespace textos;

namespace {

// Builds a result that carries only an outcome and its message, with no study or run, for the
// exits that come before or instead of a completed run.
ResultadoEjecucion con_mensaje(Desenlace desenlace, std::string mensaje) {
    ResultadoEjecucion e;
    e.desenlace = desenlace;
    e.mensaje = std::move(mensaje);
    return e;
}

// What stopped an uncertainty study: the realization, its parameters and the step.
std::string mensaje_desbordamiento(const Estudio& estudio, const Desbordamiento& d) {
    const Realizacion& r = d.parametros;
    std::string m = kRealizacionDetenida + std::to_string(d.realizacion)
        + kRealizacionTransmisividad + forma_general(r.transmisividad) + kRealizacionCoeficiente
        + forma_general(r.coeficiente) + kRealizacionDistancia + forma_general(r.distancia);
    // Conductance, leakage and the aquitard's conductivity are named only for the solutions that
    // use them, so the message lists just the parameters of this model.
    if (usa_conductancia(estudio.modelo.solucion))
        m += kRealizacionConductancia + forma_general(r.conductancia);
    if (estudio.modelo.solucion == Solucion::Hantush)
        m += kRealizacionFiltracion + forma_general(r.filtracion);
    if (estudio.modelo.solucion == Solucion::Hunt2003)
        m += kRealizacionConductividadAcuitardo + forma_general(r.conductividad_acuitardo);
    return m + kRealizacionDetenidaPaso + std::to_string(d.paso);
}

// The run after its outputs were made ready: false when it was cancelled before its outputs
// were put in place, which then are not.
bool correr(const Estudio& estudio, const Incertidumbre& incertidumbre,
    const std::vector<PuntoDescenso>& puntos, const std::vector<Salida>& nombres,
    SalidasPreparadas& salidas, const Progreso& progreso, ResultadoEjecucion& e) {
    // A cancel that came while the outputs were being made ready stops the work before any
    // simulation.
    if (progreso.cancelado())
        return false;
    e.simulacion = simular(estudio);
    const ResultadoSimulacion& resultado = *e.simulacion;
    // An arithmetic error ends the run as refused but returns true, so ejecutar tells the message
    // rather than a cancel; nothing is written or published.
    if (resultado.fin == FinSimulacion::ErrorAritmetico) {
        e.desenlace = Desenlace::Rechazado;
        e.mensaje = kCalculoDetenido + std::to_string(resultado.paso_fallido());
        return true;
    }
    if (incertidumbre.hay_rangos()) {
        e.bandas = calcular_bandas(estudio, incertidumbre, progreso);
        // A cancel among the realizations leaves the bands partial; returning false makes ejecutar
        // answer Cancelado and drop them.
        if (e.bandas->cancelado)
            return false;
        if (e.bandas->desbordamiento) {
            e.desenlace = Desenlace::Rechazado;
            e.mensaje = mensaje_desbordamiento(estudio, *e.bandas->desbordamiento);
            return true;
        }
    }
    if (!puntos.empty()) {
        e.descensos = calcular_descensos(estudio, acuifero_descenso(estudio), puntos);
        // Points and steps are counted from zero here and told from one: a first non-finite value
        // at point 0, step 4 is told as point 1, step 5.
        if (const auto fallo = primer_no_finito(*e.descensos)) {
            e.desenlace = Desenlace::Rechazado;
            e.mensaje = kDescensosDetenidos + std::to_string(fallo->punto + 1)
                + kDescensosDetenidosPaso + std::to_string(fallo->paso + 1);
            return true;
        }
    }
    if (progreso.cancelado())
        return false;
    // Each output goes to the disk while the next one is being made.
    std::size_t i = 0;
    // i advances only after a successful write, so on a failure nombres[i] names the output that
    // failed; this holds because every output in nombres is written in turn, in order.
    const auto escribir = [&](const std::string& contenido) {
        if (escribir_salida(salidas, i, contenido)) {
            ++i;
            return true;
        }
        e.desenlace = Desenlace::ErrorFichero;
        e.mensaje = kErrorEscribir + nombres[i].ruta;
        return false;
    };
    for (const Salida& salida : nombres) {
        bool escrito = false;
        switch (salida.tipo) {
        case TipoSalida::Informe:
            // With drawdown, a single overload takes the bands and the ranges as pointers that may
            // be null; without drawdown, the report is either the one with bands or the plain one.
            escrito = escribir(e.descensos
                    ? texto_informe(estudio, resultado, e.bandas ? &incertidumbre : nullptr,
                        e.bandas ? &*e.bandas : nullptr, &*e.descensos)
                    : e.bandas ? texto_informe(estudio, resultado, incertidumbre, *e.bandas)
                               : texto_informe(estudio, resultado));
            break;
        case TipoSalida::Descensos:
            escrito = escribir(texto_csv_descensos(*e.descensos));
            break;
        case TipoSalida::Csv:
            escrito = escribir(texto_csv(resultado));
            break;
        case TipoSalida::Bandas:
            escrito = escribir(texto_csv_bandas(*e.bandas));
            break;
        case TipoSalida::Fracciones: // a basin's outputs, never a single well's
        case TipoSalida::GeoPackage:
            break;
        }
        // The first output that fails to write ends the loop; returning true keeps the
        // ErrorFichero message instead of a cancel, and nothing is published.
        if (!escrito)
            return true;
    }
    // This is the last point where a cancel counts; after publicar_salidas the outputs are in
    // place.
    if (progreso.cancelado())
        return false;
    // publicar_salidas gives the position of the output it could not put in place, which is also
    // its position in nombres.
    if (const auto fallida = publicar_salidas(salidas)) {
        e.desenlace = Desenlace::ErrorFichero;
        e.mensaje = kErrorEscribir + nombres[*fallida].ruta;
    }
    return true;
}

} // namespace

ResultadoEjecucion ejecutar(TextosEstudio& textos, const Programa& programa,
    const PeticionEjecucion& peticion, PuertoEjecucion& puerto) {
    EstudioComprobado comprobado = comprobar_estudio(textos, programa, peticion.forma_rangos);
    if (!comprobado.estudio)
        return con_mensaje(Desenlace::Rechazado, comprobado.mensaje);
    const Incertidumbre& incertidumbre = comprobado.incertidumbre;
    // Bands need ranges in use; when the texts hold ranges that are switched off, the message says
    // so rather than saying there are none.
    if (peticion.bandas && !incertidumbre.hay_rangos())
        return con_mensaje(Desenlace::Rechazado,
            textos.incertidumbre.hay_rangos() && !textos.incertidumbre.activa ? kBandasDesactivadas
                                                                              : kBandasSinRangos);
    if (peticion.descensos && comprobado.puntos.empty())
        return con_mensaje(Desenlace::Rechazado, kDescensosSinPuntos);

    // The report is always the first output; the optional ones follow it in the order correr
    // writes them.
    std::vector<Salida> nombres {{TipoSalida::Informe, peticion.informe}};
    if (peticion.csv)
        nombres.push_back({TipoSalida::Csv, *peticion.csv});
    if (peticion.bandas)
        nombres.push_back({TipoSalida::Bandas, *peticion.bandas});
    if (peticion.descensos)
        nombres.push_back({TipoSalida::Descensos, *peticion.descensos});
    SalidasPreparadas salidas = preparar_salidas(nombres, peticion.entradas, peticion.forzar,
        [&puerto](const std::string& pregunta) { return puerto.preguntar(pregunta); });
    switch (salidas.estado) {
    case Destino::Preparado:
        break;
    case Destino::NoConfirmado:
        // A replacement answered No ends as Cancelado with an empty message, before anything is
        // run.
        return con_mensaje(Desenlace::Cancelado, {});
    case Destino::Coincide:
        return con_mensaje(Desenlace::Rechazado, salidas.mensaje);
    case Destino::Inaccesible:
        return con_mensaje(Desenlace::ErrorFichero, salidas.mensaje);
    }

    ResultadoEjecucion e;
    e.estudio = std::move(comprobado.estudio);
    // It stays false when correr returns false, so a cancel becomes Cancelado; refusals and file
    // errors set it true and return e with its message.
    bool terminado = false;
    try {
        puerto.calcular_con_progreso([&](const Progreso& progreso) {
            terminado = correr(
                *e.estudio, incertidumbre, comprobado.puntos, nombres, salidas, progreso, e);
        });
    } catch (const std::bad_alloc&) {
        // Nothing was put in place: the outputs not yet published go with `salidas`.
        return con_mensaje(Desenlace::SinMemoria, kSinMemoria);
    } catch (const std::system_error& error) {
        // A worker thread whose stack could not be had (pthread_create's EAGAIN).
        if (error.code() != std::errc::resource_unavailable_try_again)
            throw;
        // Only a worker thread that could not be started is told as lack of memory; any other
        // system error was thrown again above.
        return con_mensaje(Desenlace::SinMemoria, kSinMemoria);
    }
    if (!terminado)
        return con_mensaje(Desenlace::Cancelado, {});
    return e;
}

} // namespace fluxen
