// A pumping schedule CSV of arbitrary bytes, imported as "Importar bombeos…" and
// `fluxen-cli --schedule` import it, against a study time of 1000 days.
//
// Whatever the bytes, the import either gives a schedule that keeps the editor's invariants
// (1 to 500 periods, rates finite and not negative, end instants finite, above 0, within the
// study time and in order) and no message, or no schedule and a message; a row's message
// names a line the file has. A schedule read is written back in both dialects, with every
// number in its shortest exact form, and must read back as the same schedule.

#include "core/casos/importar_bombeos.h"
#include "core/formatos/numeros.h"
#include "mensaje_csv.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace fluxen;

namespace {

constexpr std::string_view kTiempoEstudio = "1000";

[[noreturn]] void fallo(const char* que) {
    std::fprintf(stderr, "fuzz_importar: %s\n", que);
    std::abort();
}

void exigir(bool condicion, const char* que) {
    if (!condicion)
        fallo(que);
}

std::string escribir(const Programa& programa, char separador) {
    std::string t = separador == ';' ? "Bombeo;Instante\r\n" : "";
    for (const Periodo& p : programa.periodos()) {
        std::string caudal = forma_general(p.caudal);
        std::string fin = forma_general(p.fin);
        if (separador == ',') {
            for (std::string* s : {&caudal, &fin})
                for (char& c : *s)
                    if (c == ',')
                        c = '.';
        }
        t += caudal + separador + fin + "\n";
    }
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const std::string_view csv(reinterpret_cast<const char*>(datos), tamano);
    const BombeosImportados r = importar_bombeos(csv, kTiempoEstudio);
    if (!r.programa) {
        if (const char* que = fuzz::fallo_del_mensaje(r.mensaje, csv))
            fallo(que);
        return 0;
    }
    exigir(r.mensaje.empty(), "a message with an imported schedule");
    const Programa& programa = *r.programa;
    exigir(programa.size() >= 1 && programa.size() <= kMaxPeriodos, "period count out of 1..500");
    for (std::size_t i = 0; i < programa.size(); ++i) {
        const Periodo& p = programa[i];
        exigir(std::isfinite(p.caudal) && p.caudal >= 0, "a rate below 0 or not finite");
        exigir(std::isfinite(p.fin) && p.fin > 0 && p.fin <= 1000, "an end out of (0, 1000]");
        if (i > 0)
            exigir(programa[i - 1].fin <= p.fin, "the schedule is not sorted by end instant");
    }
    for (char separador : {';', ','}) {
        const BombeosImportados otra
            = importar_bombeos(escribir(programa, separador), kTiempoEstudio);
        exigir(otra.programa && *otra.programa == programa,
            "the schedule written back does not read back the same");
    }
    return 0;
}
