#include "core/casos/importar_bombeos.h"

#include "core/formatos/tabla_csv.h"
#include "core/formulario/comprobar.h"
#include "core/mensajes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace fluxen {

using namespace textos;

BombeosImportados importar_bombeos(std::string_view csv, std::string_view tiempo_estudio) {
    Programa programa;
    double fin_anterior = 0;
    std::string mensaje = recorrer_csv(
        csv, [&](std::size_t numero, char separador, const std::vector<std::string>& columnas) {
            if (columnas.size() != 2)
                return en_linea(numero, kImportarColumnas + std::to_string(columnas.size()));
            const NumeroCsv caudal = leer_numero_csv(columnas[0], separador, kImportarCampoCaudal);
            if (!caudal.error.empty())
                return en_linea(numero, caudal.error);
            const NumeroCsv fin = leer_numero_csv(columnas[1], separador, kImportarCampoInstante);
            if (!fin.error.empty())
                return en_linea(numero, fin.error);
            const PeriodoComprobado p
                = comprobar_periodo(tiempo_estudio, caudal.texto, fin.texto, programa.size());
            if (!p.periodo) {
                // The study time is not the row's fault: its messages go without a line.
                const std::string_view motivo = p.mensaje;
                if (motivo == kSinTiempoEstudio || motivo == kTiempoEstudioNoValido)
                    return std::string(motivo);
                return en_linea(numero, motivo);
            }
            if (p.periodo->fin < fin_anterior)
                return en_linea(numero, kImportarDesorden);
            fin_anterior = p.periodo->fin;
            programa.anadir(*p.periodo);
            return std::string();
        });
    BombeosImportados r;
    if (mensaje.empty() && programa.empty())
        mensaje = kImportarSinBombeos;
    if (mensaje.empty())
        r.programa = std::move(programa);
    else
        r.mensaje = std::move(mensaje);
    return r;
}

} // namespace fluxen
