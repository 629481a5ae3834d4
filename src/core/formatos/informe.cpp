/*
 * Writes the plain-text results report of a run to a stream: the study's parameters and pumping
 * schedule, one row per computed step, and, through the other entry points, an uncertainty section
 * or a drawdown table. Every line goes through EscritorInforme, which ends it with CR LF and turns
 * non-ASCII text into Windows-1252 bytes. Step rows are built in the writer's reused buffer with
 * anadir_formateado, while single lines concatenate the results of formatear and forma_general.
 * The uncertainty overload first writes the whole basic report and then appends its section to the
 * same stream with a second writer.
 */
#include "core/formatos/informe.h"

#include "core/formatos/codificacion.h"
#include "core/formatos/formato.h"
#include "core/formatos/numeros.h"
#include "core/formatos/textos_informe.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace fluxen {
namespace {

using namespace textos;

// Writes report lines to a stream it does not own; the stream must outlive the writer. Its only
// state besides the stream is a scratch string handed out for building rows.
class EscritorInforme {
public:
    explicit EscritorInforme(std::ostream& salida)
        : salida_(salida) { }

    // With no argument it writes just CR LF, which is how blank lines are made.
    void linea(std::string_view texto_utf8 = {}) {
        // Every text of the report is built from our own Spanish texts and digits, all of
        // which Windows-1252 holds. Lines of digits and blanks are the same in both.
        if (es_ascii(texto_utf8)) {
            salida_.write(texto_utf8.data(), static_cast<std::streamsize>(texto_utf8.size()));
            salida_.write("\r\n", 2);
            return;
        }
        // When the conversion yields no value, the line's original UTF-8 bytes are written rather
        // than losing the line.
        const auto bytes = utf8_a_cp1252(texto_utf8);
        salida_ << bytes.value_or(std::string(texto_utf8)) << "\r\n";
    }
    /// A line's buffer, reused from one line to the next.
    std::string& borrador() {
        // The same string is returned on every call, so a row must be passed to linea before the
        // next call to borrador clears it.
        borrador_.clear();
        return borrador_;
    }
    void lineas_en_blanco(int n) {
        for (int i = 0; i < n; ++i)
            linea();
    }

private:
    std::ostream& salida_;
    std::string borrador_;
};

// Writes the parameter lines, the model block for non-legacy models, the pumping table and the
// result column headers, each group separated by three blank lines; rows from fila must follow it.
void cabecera(EscritorInforme& w, const Estudio& e) {
    const std::string sangria = kInformeSangria;
    w.lineas_en_blanco(3);
    w.linea(
        sangria + kInformeTransmisividad + formatear(e.acuifero.transmisividad, kPatronParametro));
    w.linea(sangria + kInformeCoeficiente + formatear(e.acuifero.coeficiente, kPatronParametro));
    w.linea(sangria + kInformeDistancia + formatear(e.distancia, kPatronDosDecimales));
    w.linea(sangria + kInformeTiempo + formatear(e.tiempo_estudio, kPatronDosDecimales));
    // The step count goes through the same decimal pattern as the other values because formatear
    // only takes doubles.
    w.linea(sangria + kInformeNumTiempos
        + formatear(static_cast<double>(e.num_tiempos), kPatronDosDecimales));
    // A model other than the legacy one is named with its parameters; a legacy study's report
    // keeps its lines.
    const Modelo& m = e.modelo;
    if (!m.es_legado()) {
        // Indexed by the numeric value of Solucion, so these names must stay in the enumerators'
        // order, and any new solution needs its name added here.
        const char* nombres[]
            = {kInformeGlover, kInformeHunt, kInformeHantush, kInformeHunt2003, kInformeWardLough};
        w.linea(sangria + kInformeSolucion + nombres[static_cast<std::size_t>(m.solucion)]);
        // Model parameters use forma_general, the shortest text from 15 significant digits: 0,0001
        // stays positional, while 0,00001 has e = -5, below -4, and is written "1E-05".
        const auto valor
            = [&](const char* texto, double v) { w.linea(sangria + texto + forma_general(v)); };
        if (usa_conductancia(m.solucion))
            valor(kInformeConductancia, m.conductancia);
        if (m.solucion == Solucion::Hantush)
            valor(kInformeFiltracion, m.filtracion);
        if (m.solucion == Solucion::Hunt2003) {
            valor(kInformeConductividadAcuitardo, m.conductividad_acuitardo);
            valor(kInformeEspesorAcuitardo, m.espesor_acuitardo);
            valor(kInformePorosidadAcuitardo, m.porosidad_acuitardo);
        }
        if (m.solucion == Solucion::WardLough) {
            valor(kInformeTransmisividadSuperior, m.transmisividad_superior);
            valor(kInformeCoeficienteSuperior, m.coeficiente_superior);
            valor(kInformeGoteo, m.goteo);
        }
        // The boundary line appears only when a limit is set.
        if (m.limite)
            w.linea(sangria + kInformeLimite + formatear(*m.limite, kPatronDosDecimales));
    }
    w.lineas_en_blanco(3);
    w.linea(kInformeCabeceraBombeos);
    w.linea(kInformeRayaBombeos);
    w.lineas_en_blanco(2);
    // One line per schedule period: indent, rate, indent, period end.
    for (const Periodo& p : e.programa.periodos()) {
        std::string& l = w.borrador();
        l += sangria;
        anadir_formateado(l, p.caudal, kPatronCaudal);
        l += sangria;
        anadir_formateado(l, p.fin, kPatronInstante);
        w.linea(l);
    }
    w.lineas_en_blanco(3);
    w.linea(kInformeCabeceraResultados1);
    w.linea(kInformeCabeceraResultados2);
    w.linea(kInformeRayaResultados);
}

// The step's first day is shown as tᵢ₋₁ + 1, as in "001,00-010,00".
void fila(EscritorInforme& w, const Paso& p) {
    // Nothing is added between the volume columns, so any spacing between them has to come from
    // the patterns' literal prefixes.
    std::string& l = w.borrador();
    l += kInformeSangriaFila;
    anadir_formateado(l, p.inicio + 1, kPatronPeriodo);
    l += '-';
    anadir_formateado(l, p.fin, kPatronPeriodo);
    anadir_formateado(l, p.bombeado, kPatronVolumen);
    anadir_formateado(l, p.detraido, kPatronVolumen);
    anadir_formateado(l, p.acumulado, kPatronVolumen);
    w.linea(l);
}

// Both ends of a range share one pattern and are joined by the range separator.
std::string rango(const Rango& r, const char* patron) {
    return formatear(r.minimo, patron) + kInformeRangoSeparador + formatear(r.maximo, patron);
}

// Right-aligns the ratio to kAnchoRelacionBanda characters. With a width of 10, "0,95" gets six
// leading blanks; a text as wide as the column or wider gets a single blank so adjacent columns
// still stay apart.
std::string relacion_banda(double v) {
    const std::string texto = formatear(v, kPatronRelacionBanda);
    const auto ancho = static_cast<std::size_t>(kAnchoRelacionBanda);
    return texto.size() < ancho ? std::string(ancho - texto.size(), ' ') + texto : " " + texto;
}

// Lists only the parameter ranges that were sampled, then the realization count and seed, then one
// percentile row per step.
void seccion_incertidumbre(EscritorInforme& w, const ResultadoSimulacion& resultado,
    const Incertidumbre& inc, const ResultadoBandas& bandas) {
    const std::string sangria = kInformeSangria;
    w.lineas_en_blanco(3);
    w.linea(kInformeCabeceraIncertidumbre);
    w.linea(kInformeRayaIncertidumbre);
    w.lineas_en_blanco(2);
    if (inc.transmisividad)
        w.linea(
            sangria + kInformeRangoTransmisividad + rango(*inc.transmisividad, kPatronParametro));
    if (inc.coeficiente)
        w.linea(sangria + kInformeRangoCoeficiente + rango(*inc.coeficiente, kPatronParametro));
    if (inc.distancia)
        w.linea(sangria + kInformeRangoDistancia + rango(*inc.distancia, kPatronDosDecimales));
    if (inc.conductancia)
        w.linea(sangria + kInformeRangoConductancia + forma_general(inc.conductancia->minimo)
            + kInformeRangoSeparador + forma_general(inc.conductancia->maximo));
    if (inc.filtracion)
        w.linea(sangria + kInformeRangoFiltracion + forma_general(inc.filtracion->minimo)
            + kInformeRangoSeparador + forma_general(inc.filtracion->maximo));
    if (inc.conductividad_acuitardo)
        w.linea(sangria + kInformeRangoConductividadAcuitardo
            + forma_general(inc.conductividad_acuitardo->minimo) + kInformeRangoSeparador
            + forma_general(inc.conductividad_acuitardo->maximo));
    w.linea(sangria + kInformeRealizaciones + std::to_string(inc.realizaciones));
    w.linea(sangria + kInformeSemilla + std::to_string(inc.semilla));
    w.lineas_en_blanco(3);
    w.linea(kInformeCabeceraBandas1);
    w.linea(kInformeCabeceraBandas2);
    w.linea(kInformeRayaBandas);
    // Only the steps present in both results are written, so both vectors are indexed within
    // range.
    const std::size_t n = std::min(bandas.pasos.size(), resultado.pasos.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Paso& p = resultado.pasos[i];
        const PasoBandas& b = bandas.pasos[i];
        w.linea(std::string(kInformeSangriaFila) + formatear(p.inicio + 1, kPatronPeriodo) + "-"
            + formatear(p.fin, kPatronPeriodo) + formatear(b.acumulado.p05, kPatronVolumen)
            + formatear(b.acumulado.p50, kPatronVolumen)
            + formatear(b.acumulado.p95, kPatronVolumen) + relacion_banda(b.relacion.p05)
            + relacion_banda(b.relacion.p50) + relacion_banda(b.relacion.p95));
    }
}

} // namespace

void escribir_informe(std::ostream& salida, const Estudio& estudio,
    const ResultadoSimulacion& resultado, const Incertidumbre& incertidumbre,
    const ResultadoBandas& bandas) {
    // The basic report is written by its own writer; the second one below continues on the same
    // stream after it.
    escribir_informe(salida, estudio, resultado);
    EscritorInforme w(salida);
    seccion_incertidumbre(w, resultado, incertidumbre, bandas);
}

// Writes one block per observation point: its one-based number and coordinates, then a row per
// step with the drawdown at the step's end.
void escribir_informe_descensos(std::ostream& salida, const ResultadoSimulacion& resultado,
    const ResultadoDescensos& descensos) {
    EscritorInforme w(salida);
    const std::string sangria = kInformeSangria;
    w.lineas_en_blanco(3);
    w.linea(kInformeCabeceraDescensos);
    w.linea(kInformeRayaDescensos);
    // Points with no value list, and value lists with no point, are skipped.
    for (std::size_t k = 0; k < descensos.puntos.size() && k < descensos.valores.size(); ++k) {
        const PuntoDescenso& p = descensos.puntos[k];
        w.lineas_en_blanco(2);
        w.linea(sangria + kInformePunto + std::to_string(k + 1) + kInformePuntoX
            + formatear(p.x, kPatronCoordenada) + kInformePuntoY + formatear(p.y, kPatronCoordenada)
            + kInformePuntoFin);
        w.linea();
        w.linea(kInformeCabeceraTablaDescensos1);
        w.linea(kInformeCabeceraTablaDescensos2);
        w.linea(kInformeRayaTablaDescensos);
        const std::vector<double>& valores = descensos.valores[k];
        // A point's rows stop at whichever is shorter, its values or the run's steps.
        const std::size_t n = std::min(valores.size(), resultado.pasos.size());
        for (std::size_t i = 0; i < n; ++i) {
            const Paso& paso = resultado.pasos[i];
            std::string& l = w.borrador();
            l += kInformeSangriaFila;
            anadir_formateado(l, paso.inicio + 1, kPatronPeriodo);
            l += '-';
            anadir_formateado(l, paso.fin, kPatronPeriodo);
            anadir_formateado(l, valores[i], kPatronDescenso);
            w.linea(l);
        }
    }
}

// The basic report is the header followed by one row per step, in the order of resultado.pasos.
void escribir_informe(
    std::ostream& salida, const Estudio& estudio, const ResultadoSimulacion& resultado) {
    EscritorInforme w(salida);
    cabecera(w, estudio);
    for (const Paso& p : resultado.pasos)
        fila(w, p);
}

} // namespace fluxen
