#include "core/casos/importar_bombeos.h"

#include "core/formatos/tabla_csv.h"
#include "core/formulario/comprobar.h"
#include "core/mensajes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace fluxen {

using namespace textos;

std::string anadir_fila_bombeo(std::size_t numero, char separador, const std::string& caudal,
    const std::string& instante, const char* nombre_caudal, const char* nombre_instante,
    std::string_view tiempo_estudio, Programa& programa) {
    const NumeroCsv q = leer_numero_csv(caudal, separador, nombre_caudal);
    if (!q.error.empty())
        return en_linea(numero, q.error);
    const NumeroCsv fin = leer_numero_csv(instante, separador, nombre_instante);
    if (!fin.error.empty())
        return en_linea(numero, fin.error);
    const PeriodoComprobado p
        = comprobar_periodo(tiempo_estudio, q.texto, fin.texto, programa.size());
    if (!p.periodo) {
        const std::string_view motivo = p.mensaje;
        if (motivo == kSinTiempoEstudio || motivo == kTiempoEstudioNoValido)
            return std::string(motivo);
        return en_linea(numero, motivo);
    }
    if (!programa.empty() && p.periodo->fin < programa.periodos().back().fin)
        return en_linea(numero, kImportarDesorden);
    programa.anadir(*p.periodo);
    return {};
}

BombeosImportados importar_bombeos(std::string_view csv, std::string_view tiempo_estudio) {
    Programa programa;
    std::string mensaje = recorrer_csv(
        csv, [&](std::size_t numero, char separador, const std::vector<std::string>& columnas) {
            if (columnas.size() != 2)
                return en_linea(numero, kImportarColumnas + std::to_string(columnas.size()));
            return anadir_fila_bombeo(numero, separador, columnas[0], columnas[1],
                kImportarCampoCaudal, kImportarCampoInstante, tiempo_estudio, programa);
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
