// The basin's CSV of wells and CSV of schedules, of arbitrary bytes: the same bytes are read as
// both (the schedules against the wells "A", "B" and "1", and a study time of 1000 days).
//
// Whatever the bytes, each read gives either its data and no message, or no data and a
// message; a row's message names a line the file has. Wells read have names that are not
// empty and not repeated, and finite coordinates; each well's schedule keeps the editor's
// invariants (at most 500 periods, rates finite and not negative, ends finite, above 0, within
// the study time and in order). Both, written back in either dialect, read back the same.

#include "core/casos/csv_cuenca.h"
#include "core/dominio/limites.h"
#include "core/formatos/numeros.h"
#include "mensaje_csv.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace fluxen;

namespace {

constexpr std::string_view kTiempoEstudio = "1000";
const std::vector<std::string> kPozos = {"A", "B", "1"};

void exigir(bool condicion, const char* que) {
    if (!condicion) {
        std::fprintf(stderr, "fuzz_csv_cuenca: %s\n", que);
        std::abort();
    }
}

void mensaje_valido(const std::string& mensaje, std::string_view csv) {
    const char* que = fuzz::fallo_del_mensaje(mensaje, csv);
    exigir(que == nullptr, que);
}

// A number in the dialect of the separator.
std::string numero(double v, char separador) {
    std::string t = forma_general(v);
    if (separador == ',')
        for (char& c : t)
            if (c == ',')
                c = '.';
    return t;
}

// A column in quotes, so that any name survives (a quote inside is doubled).
std::string citado(const std::string& texto) {
    std::string t = "\"";
    for (char c : texto) {
        t += c;
        if (c == '"')
            t += '"';
    }
    return t + "\"";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const std::string_view csv(reinterpret_cast<const char*>(datos), tamano);

    const PozosCsv pozos = leer_pozos_csv(csv);
    if (pozos.pozos.empty()) {
        mensaje_valido(pozos.mensaje, csv);
    } else {
        exigir(pozos.mensaje.empty(), "a message with wells read");
        std::set<std::string> nombres;
        for (const PozoCsv& p : pozos.pozos) {
            exigir(!p.nombre.empty(), "a well without a name");
            exigir(nombres.insert(p.nombre).second, "a repeated well");
            exigir(std::isfinite(p.x) && std::isfinite(p.y), "a coordinate not finite");
        }
        for (char s : {';', ','}) {
            std::string t = "pozo" + std::string(1, s) + "x" + s + "y\n";
            for (const PozoCsv& p : pozos.pozos)
                t += citado(p.nombre) + s + numero(p.x, s) + s + numero(p.y, s) + "\n";
            const PozosCsv otra = leer_pozos_csv(t);
            exigir(otra.mensaje.empty() && otra.pozos.size() == pozos.pozos.size(),
                "the wells written back do not read back");
            for (std::size_t i = 0; i < otra.pozos.size(); ++i)
                exigir(otra.pozos[i].nombre == pozos.pozos[i].nombre
                        && otra.pozos[i].x == pozos.pozos[i].x
                        && otra.pozos[i].y == pozos.pozos[i].y,
                    "a well written back reads back otherwise");
        }
    }

    const BombeosCuenca bombeos = leer_bombeos_cuenca(csv, kTiempoEstudio, kPozos);
    if (bombeos.bombeos.empty()) {
        mensaje_valido(bombeos.mensaje, csv);
        return 0;
    }
    exigir(bombeos.mensaje.empty(), "a message with schedules read");
    exigir(bombeos.bombeos.size() == kPozos.size(), "not one schedule per well");
    for (const BombeosPozo& b : bombeos.bombeos) {
        const Programa& programa = b.programa;
        exigir(programa.size() <= kMaxPeriodos, "more than 500 periods in a well");
        for (std::size_t i = 0; i < programa.size(); ++i) {
            const Periodo& p = programa[i];
            exigir(std::isfinite(p.caudal) && p.caudal >= 0, "a rate below 0 or not finite");
            exigir(std::isfinite(p.fin) && p.fin > 0 && p.fin <= 1000, "an end out of (0, 1000]");
            if (i > 0)
                exigir(programa[i - 1].fin <= p.fin, "a schedule not sorted by end instant");
        }
    }
    for (char s : {';', ','}) {
        std::string t;
        for (const BombeosPozo& b : bombeos.bombeos)
            for (const Periodo& p : b.programa.periodos())
                t += b.pozo + s + numero(p.caudal, s) + s + numero(p.fin, s) + "\n";
        const BombeosCuenca otra = leer_bombeos_cuenca(t, kTiempoEstudio, kPozos);
        exigir(otra.mensaje.empty() && otra.bombeos.size() == bombeos.bombeos.size(),
            "the schedules written back do not read back");
        for (std::size_t i = 0; i < otra.bombeos.size(); ++i)
            exigir(otra.bombeos[i].programa == bombeos.bombeos[i].programa,
                "a schedule written back reads back otherwise");
    }
    return 0;
}
