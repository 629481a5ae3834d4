#include "core/casos/importar_bombeos.h"

#include "core/formatos/numeros.h"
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
    std::string_view tiempo_estudio, Programa& programa, bool dentro_del_tiempo) {
    const NumeroCsv q = leer_numero_csv(caudal, separador, nombre_caudal);
    if (!q.error.empty())
        return en_linea(numero, q.error);
    const NumeroCsv fin = leer_numero_csv(instante, separador, nombre_instante);
    if (!fin.error.empty())
        return en_linea(numero, fin.error);
    const PeriodoComprobado p
        = comprobar_periodo(tiempo_estudio, q.texto, fin.texto, programa.size(), dentro_del_tiempo);
    if (!p.periodo) {
        const std::string_view motivo = p.mensaje;
        if (motivo == kSinTiempoEstudio || motivo == kTiempoEstudioNoValido)
            return std::string(motivo);
        if (const auto valor = a_double(q.texto);
            motivo == kValoresNoValidos && valor && *valor < 0)
            return en_linea(numero, std::string(nombre_caudal) + kImportarNegativo);
        return en_linea(numero, motivo);
    }
    if (!programa.empty() && p.periodo->fin < programa.periodos().back().fin)
        return en_linea(numero, kImportarDesorden);
    programa.anadir(*p.periodo);
    return {};
}

BombeosImportados importar_bombeos(
    std::string_view csv, std::string_view tiempo_estudio, const ModoImportacion& modo) {
    Programa programa = modo.anteriores ? *modo.anteriores : Programa {};
    const std::size_t anteriores = programa.size();
    std::string mensaje = recorrer_csv(
        csv, [&](std::size_t numero, char separador, const std::vector<std::string>& columnas) {
            if (columnas.size() != 2)
                return en_linea(numero, kImportarColumnas + std::to_string(columnas.size()));
            std::string motivo = anadir_fila_bombeo(numero, separador, columnas[0], columnas[1],
                kImportarCampoCaudal, kImportarCampoInstante, tiempo_estudio, programa,
                modo.dentro_del_tiempo);
            // The file's first row, out of order: the row before it is the list's.
            if (anteriores > 0 && programa.size() == anteriores
                && motivo == en_linea(numero, kImportarDesorden))
                return en_linea(numero, kImportarAntesDeLaLista);
            return motivo;
        });
    BombeosImportados r;
    if (mensaje.empty() && programa.size() == anteriores)
        mensaje = kImportarSinBombeos;
    if (mensaje.empty())
        r.programa = std::move(programa);
    else
        r.mensaje = std::move(mensaje);
    return r;
}

} // namespace fluxen
