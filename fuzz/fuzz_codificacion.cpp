// Arbitrary bytes through the UTF-8 decoder and the Windows-1252 conversions.
//
// Whatever the bytes: the decoder never reads past them; what it accepts as UTF-8 and converts
// to Windows-1252 comes back as the same UTF-8; every Windows-1252 text becomes valid UTF-8 that
// converts back to the same bytes.

#include "core/formatos/codificacion.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace fluxen;

namespace {

void exigir(bool condicion, const char* que) {
    if (!condicion) {
        std::fprintf(stderr, "fuzz_codificacion: %s\n", que);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    // A copy of exactly the input's size, so that a read past its end is caught.
    const std::string bytes(reinterpret_cast<const char*>(datos), tamano);
    const std::string_view texto(bytes);

    const bool valido = es_utf8_valido(texto);
    const auto cp1252 = utf8_a_cp1252(texto);
    exigir(valido || !cp1252, "malformed UTF-8 converted to Windows-1252");
    if (cp1252)
        exigir(cp1252_a_utf8(*cp1252) == bytes, "a Windows-1252 conversion does not read back");

    const std::string utf8 = cp1252_a_utf8(texto);
    exigir(es_utf8_valido(utf8), "Windows-1252 bytes gave malformed UTF-8");
    exigir(utf8_a_cp1252(utf8) == bytes, "Windows-1252 bytes do not come back");
    return 0;
}
