// fluxen-cuenca: the basin command of fluxen-cli (fluxen-cli cuenca …), in a program of its
// own because it reads GIS files through GDAL, whose loading the single-well run must not pay.

#include "core/casos/cuenca.h"
#include "cli/opciones.h"
#include "cli/textos_cli.h"
#include "core/formatos/formato.h"
#include "gis/fuente_gdal.h"

#include <csignal>
#include <iostream>
#include <new>

using namespace fluxen;

namespace {

// Process exit codes: 0 for a finished run, 1 for a refused or unconfirmed one, 2 for bad usage,
// and 3 for a file error, lack of memory or a failed standard output.
enum EstadoSalida { kHecho = 0, kRechazado = 1, kUso = 2, kErrorFichero = 3 };

// A stretch counts as depleted when its step series is not empty; the pumped and depleted volumes
// are summed over every well's balance.
void resumen(const Cuenca& cuenca, const ResultadoCuenca& r) {
    std::size_t detraidos = 0;
    for (const auto& pasos : r.tramos)
        if (!pasos.empty())
            ++detraidos;
    double bombeado = 0;
    double detraido = 0;
    for (const BalancePozo& b : r.pozos) {
        bombeado += b.bombeado;
        detraido += b.detraido;
    }
    std::cout << textos::kCliTramosDetraidos << detraidos << textos::kCliDe << cuenca.tramos.size()
              << '\n'
              << textos::kCliBombeado << formatear(bombeado, textos::kCliPatronVolumen) << '\n'
              << textos::kCliDetraido << formatear(detraido, textos::kCliPatronVolumen) << '\n'
              << textos::kCliPozosSinTramo << r.sin_tramo.size() << '\n';
}

int cuenca(const cli::Opciones& o) {
    OrdenCuenca orden;
    orden.proyecto = o.proyecto;
    orden.informe = o.informe;
    orden.csv = o.csv;
    orden.fracciones = o.fracciones;
    orden.geopackage = o.geopackage;
    orden.forzar = o.forzar;
    gis::FuenteGdal fuente;
    // The question callback prints the question and the forcing hint on standard error and always
    // returns false; forcing reaches the run only through orden.forzar.
    const SalidaCuenca s = ejecutar_cuenca(orden, fuente, [](const std::string& pregunta) {
        std::cerr << pregunta << '\n' << textos::kCliForzar << '\n';
        return false;
    });
    if (!s.mensaje.empty())
        std::cerr << s.mensaje << '\n';
    // ErrorFichero leaves the switch and falls through to the final return, as any other value
    // would.
    switch (s.estado) {
    case EstadoCuenca::Hecho:
        resumen(*s.cuenca, *s.resultado);
        return kHecho;
    case EstadoCuenca::Rechazado:
    case EstadoCuenca::NoConfirmado:
        return kRechazado;
    case EstadoCuenca::ErrorFichero:
        break;
    }
    return kErrorFichero;
}

} // namespace

int main(int argc, char** argv) {
    // With SIGXFSZ ignored, a write past the file size limit fails with an error instead of
    // killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    const auto opciones
        = cli::leer_opciones(std::vector<std::string>(argv + 1, argv + argc), error);
    // Options that do not parse, or that name another command, give the error followed by the
    // basin help.
    if (!opciones || opciones->orden != cli::Opciones::Orden::Cuenca) {
        std::cerr << textos::kCliPrefijoError << error << "\n\n" << cli::texto_ayuda_cuenca();
        return kUso;
    }
    int salida = kHecho;
    try {
        salida = cuenca(*opciones);
    } catch (const std::bad_alloc&) {
        std::cerr << textos::kCliSinMemoria << '\n';
        salida = kErrorFichero;
    }
    // Output that cannot be flushed turns a finished run into a file error, but keeps any other
    // exit code.
    if (!std::cout.flush()) {
        std::cerr << textos::kCliSalidaEstandar << '\n';
        return salida == kHecho ? kErrorFichero : salida;
    }
    return salida;
}
