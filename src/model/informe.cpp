/*
 * Writes the results report as Windows-1252 text: cabecera lays out three blank lines, the five
 * run parameters, the pumping table and the two-line results heading, and fila adds one row per
 * time step. Both go through linea, which converts each text and ends the line.
 */
#include "model/informe.h"

#include "model/codificacion.h"
#include "model/formato.h"
#include "model/textos.h"

#include <string>

namespace fluxen {

using namespace textos;

void EscritorInforme::linea(std::string_view texto_utf8) {
    // Every text of the report is built from our own Spanish texts and digits, all of which
    // Windows-1252 holds.
    const auto bytes = utf8_a_cp1252(texto_utf8);
    // A text the conversion refuses is written as its UTF-8 bytes. CR LF is written explicitly, so
    // on a binary stream the line ends do not depend on the platform.
    salida_ << bytes.value_or(std::string(texto_utf8)) << "\r\n";
}

void EscritorInforme::cabecera(const DatosSimulacion& d) {
    const std::string sangria = kInformeSangria;
    for (int i = 0; i < 3; ++i)
        linea();
    linea(sangria + kInformeTransmisividad + formatear(d.transmisividad, kPatronParametro));
    linea(sangria + kInformeCoeficiente + formatear(d.coef_almacenamiento, kPatronParametro));
    linea(sangria + kInformeDistancia + formatear(d.distancia, kPatronDosDecimales));
    linea(sangria + kInformeTiempo + formatear(d.tiempo_estudio, kPatronDosDecimales));
    linea(sangria + kInformeNumTiempos + formatear(d.num_tiempos, kPatronDosDecimales));
    for (int i = 0; i < 3; ++i)
        linea();
    linea(kInformeCabeceraBombeos);
    linea(kInformeRayaBombeos);
    linea();
    linea();
    for (int i = 1; i <= d.num_bombeos; ++i) {
        const auto& fila_bombeo = d.tabla_bombeos[static_cast<std::size_t>(i)];
        linea(sangria + formatear(fila_bombeo[1], kPatronCaudal) + sangria
            + formatear(fila_bombeo[2], kPatronInstante));
    }
    for (int i = 0; i < 3; ++i)
        linea();
    linea(kInformeCabeceraResultados1);
    linea(kInformeCabeceraResultados2);
    linea(kInformeRayaResultados);
}

void EscritorInforme::fila(
    double t_anterior, double t, double bombeado, double detraido, double acumulado) {
    // A step shows as its first day t_anterior + 1 and its last day t: the step from 10 to 20 days
    // reads 11-20, each bound formatted with kPatronPeriodo.
    linea(std::string(kInformeSangriaFila) + formatear(t_anterior + 1, kPatronPeriodo) + "-"
        + formatear(t, kPatronPeriodo) + formatear(bombeado, kPatronVolumen)
        + formatear(detraido, kPatronVolumen) + formatear(acumulado, kPatronVolumen));
}

} // namespace fluxen
