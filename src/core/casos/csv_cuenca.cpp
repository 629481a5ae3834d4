/*
 * Parses the two CSV files of a basin: the list of wells with their coordinates, and the pumping
 * rows that give each well its periods. Both walk the rows with recorrer_csv, and what it returns
 * becomes the result's message; any message clears the collected data, so a caller gets either
 * everything or nothing. Wells are keyed by their exact name in a hash map. leer_bombeos_cuenca
 * first makes one empty schedule per given well, then appends each row's period to its well
 * through anadir_fila_bombeo.
 */
#include "core/casos/csv_cuenca.h"

#include "core/casos/importar_bombeos.h"
#include "core/formatos/numeros.h"
#include "core/formatos/tabla_csv.h"
#include "core/mensajes.h"

#include <unordered_map>

namespace fluxen {

using namespace textos;

namespace {

std::string entre_comillas(const std::string& nombre) {
    return std::string(kComillaAbre) + nombre + kComillaCierra;
}

} // namespace

PozosCsv leer_pozos_csv(std::string_view csv) {
    PozosCsv r;
    // Maps each name to the line it first appeared on, so that a repeated name can say where the
    // first one was.
    std::unordered_map<std::string, std::size_t> linea_de;
    r.mensaje = recorrer_csv(
        csv, [&](std::size_t numero, char separador, const std::vector<std::string>& columnas) {
            if (columnas.size() != 3)
                return en_linea(numero, kPozosColumnas + std::to_string(columnas.size()));
            if (columnas[0].empty())
                return en_linea(numero, std::string(kImportarFalta) + kPozosCampoNombre);
            const NumeroCsv x = leer_numero_csv(columnas[1], separador, kPozosCampoX);
            if (!x.error.empty())
                return en_linea(numero, x.error);
            const NumeroCsv y = leer_numero_csv(columnas[2], separador, kPozosCampoY);
            if (!y.error.empty())
                return en_linea(numero, y.error);
            const auto [antes, nuevo] = linea_de.emplace(columnas[0], numero);
            if (!nuevo)
                return en_linea(numero,
                    kPozoRepetidoAntes + entre_comillas(columnas[0]) + kPozoRepetidoDespues
                        + std::to_string(antes->second));
            // Once leer_numero_csv reports no error, its texto is taken as a number that a_double
            // reads.
            r.pozos.push_back({columnas[0], *a_double(x.texto), *a_double(y.texto)});
            return std::string();
        });
    // A file with no rows to read, for example an empty one, is refused as having no wells.
    if (r.mensaje.empty() && r.pozos.empty())
        r.mensaje = kPozosSinPozos;
    // Any message, whether from a row or the one above, drops every well already read.
    if (!r.mensaje.empty())
        r.pozos.clear();
    return r;
}

BombeosCuenca leer_bombeos_cuenca(
    std::string_view csv, std::string_view tiempo_estudio, const std::vector<std::string>& pozos) {
    BombeosCuenca r;
    std::unordered_map<std::string, std::size_t> indice;
    // If a name appears twice in `pozos`, emplace keeps the first index, so that name's rows all
    // go to the first entry and the later one keeps an empty schedule.
    for (const std::string& p : pozos) {
        indice.emplace(p, r.bombeos.size());
        r.bombeos.push_back({p, Programa {}});
    }
    bool alguno = false;
    r.mensaje = recorrer_csv(
        csv, [&](std::size_t numero, char separador, const std::vector<std::string>& columnas) {
            if (columnas.size() != 3)
                return en_linea(numero, kBombeosCuencaColumnas + std::to_string(columnas.size()));
            if (columnas[0].empty())
                return en_linea(numero, std::string(kImportarFalta) + kPozosCampoNombre);
            const auto donde = indice.find(columnas[0]);
            if (donde == indice.end())
                return en_linea(numero,
                    kPozoDesconocidoAntes + entre_comillas(columnas[0]) + kPozoDesconocidoDespues);
            // The row's line number is passed in, so its message is returned as it comes back
            // rather than wrapped in en_linea.
            std::string mensaje = anadir_fila_bombeo(numero, separador, columnas[1], columnas[2],
                kBombeosCuencaCampoCaudal, kBombeosCuencaCampoInstante, tiempo_estudio,
                r.bombeos[donde->second].programa);
            if (!mensaje.empty())
                return mensaje;
            alguno = true;
            return std::string();
        });
    // Wells with no rows are allowed, but a file that adds no period to any well is refused.
    if (r.mensaje.empty() && !alguno)
        r.mensaje = kImportarSinBombeos;
    if (!r.mensaje.empty())
        r.bombeos.clear();
    return r;
}

} // namespace fluxen
