/*
 * Loads a project's study texts and stored periods onto a schedule the caller already has, and
 * saves a project into a file while keeping what else that file holds. The path overload reads the
 * file under the input size limits, turns a size refusal into its message, and passes a Perfil to
 * the profile overload; an unreadable file is passed on as an empty Perfil. Saving reads the
 * existing file first so that lines the project does not own are carried into the new bytes.
 */
#include "core/casos/cargar_guardar.h"

#include "core/formatos/numeros.h"
#include "core/formulario/comprobar.h"
#include "core/mensajes.h"
#include "core/proyecto/ficheros.h"

namespace fluxen {

using namespace textos;

// The messages state the limits in MiB.
static_assert(kMaxBytesEntrada % (1 << 20) == 0 && kMaxBytesLinea % (1 << 20) == 0);
// kMaxBytesEntrada >> 20 is the limit in whole MiB, exact because of the divisibility check above,
// and each message must mention that same number.
static_assert(menciona_limite(kEntradaGrande, static_cast<int>(kMaxBytesEntrada >> 20)));
static_assert(menciona_limite(kEntradaLineaLarga, static_cast<int>(kMaxBytesLinea >> 20)));

CargaProyecto cargar_proyecto(const Perfil& perfil, const Programa& actual) {
    CargaProyecto c;
    // Every return carries the caller's schedule, so a refused file leaves `actual` as it was,
    // with estado still at its default NoEsProyecto.
    c.proyecto.programa = actual;
    if (!es_proyecto(perfil)) {
        c.mensajes.emplace_back(kNoEsProyecto);
        return c;
    }
    c.proyecto.textos = leer_textos(perfil);
    // An empty result means the stored count is not a number; the texts read above stay in the
    // result, but no period is read.
    const auto n = a_entero16(leer_num_periodos(perfil));
    if (!n) {
        c.estado = EstadoCarga::NumPeriodosNoValido;
        c.mensajes.emplace_back(kBombeosFicheroNoValido);
        return c;
    }
    c.estado = EstadoCarga::Cargado;
    Programa& programa = c.proyecto.programa;
    // Periods are numbered from 1; a count of zero or less reads none and still ends as Cargado,
    // with periodos_anadidos false.
    for (int i = 1; i <= *n; ++i) {
        // The limit counts the periods already in `actual` as well, and is checked before each
        // read, so a schedule that is already full gives the message on the first pass and nothing
        // is added; the break keeps it to one message.
        if (programa.size() >= static_cast<std::size_t>(kMaxPeriodos)) {
            c.mensajes.emplace_back(kDemasiadosBombeos);
            break;
        }
        const TextosPeriodo t = leer_periodo(perfil, i);
        // Each period is checked against the schedule as built so far, so a refused period does
        // not count toward the size passed for the ones after it.
        const PeriodoComprobado p = comprobar_periodo(c.proyecto.textos.tiempo_estudio,
            con_coma_decimal(t.caudal), con_coma_decimal(t.instante), programa.size());
        if (p.periodo) {
            programa.anadir(*p.periodo);
            c.periodos_anadidos = true;
        } else {
            c.mensajes.emplace_back(p.mensaje);
        }
    }
    return c;
}

CargaProyecto cargar_proyecto(const std::string& ruta, const Programa& actual) {
    const LecturaEntrada lectura = leer_entrada(ruta);
    // An empty message means the fault was Ninguno or NoLegible; both fall through to the profile
    // overload.
    if (std::string mensaje = mensaje_entrada(lectura.fallo, ruta); !mensaje.empty()) {
        CargaProyecto c;
        c.proyecto.programa = actual;
        c.mensajes.push_back(std::move(mensaje));
        return c;
    }
    // With no bytes, an empty Perfil is loaded rather than a message being given here.
    return cargar_proyecto(lectura.bytes ? Perfil::desde_bytes(*lectura.bytes) : Perfil {}, actual);
}

std::string mensaje_entrada(FalloLectura fallo, const std::string& ruta) {
    switch (fallo) {
    case FalloLectura::Grande:
        return kEntradaGrande + ruta;
    case FalloLectura::LineaLarga:
        return kEntradaLineaLarga + ruta;
    case FalloLectura::Ninguno:
    case FalloLectura::NoLegible:
        break;
    }
    // Ninguno and NoLegible give the empty string, which callers test to choose their own wording.
    return {};
}

// A file that is there but cannot be read is not replaced, since its other lines would be
// lost; nor is /dev/null, which keeps none.
bool guardar_proyecto(const std::string& ruta, const Proyecto& proyecto) {
    Perfil perfil;
    // An existing file is parsed so that its lines survive the rewrite; when it cannot be read and
    // clase_destino reports something other than Ninguno, nothing is written.
    if (auto bytes = leer_fichero(ruta))
        perfil = Perfil::desde_bytes(*bytes);
    else if (clase_destino(ruta) != ClaseDestino::Ninguno)
        return false;
    escribir_proyecto(perfil, proyecto);
    // The result is whatever escribir_atomico reports for the whole new contents.
    return escribir_atomico(ruta, perfil.a_bytes());
}

} // namespace fluxen
