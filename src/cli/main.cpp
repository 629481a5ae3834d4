// fluxen-cli: the headless run of a Fluxen project.

#include "cli/opciones.h"
#include "cli/pasar_a_cuenca.h"
#include "cli/textos_cli.h"
#include "core/calculo/simulacion.h"
#include "core/casos/cargar_guardar.h"
#include "core/casos/ejecutar.h"
#include "core/casos/importar_bombeos.h"
#include "core/casos/salidas.h"
#include "core/formatos/formato.h"
#include "core/mensajes.h"
#include "core/proyecto/ficheros.h"

#include <csignal>
#include <functional>
#include <iostream>
#include <new>
#include <optional>

using namespace fluxen;

namespace {

enum EstadoSalida { kHecho = 0, kRechazado = 1, kUso = 2, kErrorFichero = 3 };

void mensaje(const std::string& texto) {
    std::cerr << texto << '\n';
}

// An input file's bytes, or nothing, told, with the exit status: 3 when it cannot be read, 1
// when it is larger, or has a line longer, than an input file may.
std::optional<std::string> leer(const std::string& fichero, int& salida) {
    LecturaEntrada lectura = leer_entrada(fichero);
    if (lectura.bytes)
        return std::move(lectura.bytes);
    if (const std::string m = mensaje_entrada(lectura.fallo, fichero); !m.empty()) {
        mensaje(m);
        salida = kRechazado;
    } else {
        mensaje(textos::kNoLegible + fichero);
        salida = kErrorFichero;
    }
    return std::nullopt;
}

// --schedule: the file's periods, checked against the project's study time, in place of the
// project's; false, with the exit status, when the file cannot be read or a row is refused.
bool sustituir_bombeos(const std::string& fichero, Proyecto& proyecto, int& salida) {
    const auto bytes = leer(fichero, salida);
    if (!bytes)
        return false;
    BombeosImportados importados = importar_bombeos(*bytes, proyecto.textos.tiempo_estudio);
    if (!importados.programa) {
        mensaje(importados.mensaje);
        salida = kRechazado;
        return false;
    }
    proyecto.programa = std::move(*importados.programa);
    return true;
}

// The project's study texts and schedule exactly as stored, or the exit status when it could
// not be loaded or any of it was refused: a run on part of a schedule would look like success.
// With --schedule the project's periods are not used, so what they hold stops nothing.
std::optional<Proyecto> cargar(const cli::Opciones& o, int& salida) {
    const auto bytes = leer(o.proyecto, salida);
    if (!bytes)
        return std::nullopt;
    CargaProyecto carga = cargar_proyecto(Perfil::desde_bytes(*bytes), Programa {});
    const bool rechazado = o.bombeos
        ? carga.estado == EstadoCarga::NoEsProyecto
        : carga.estado != EstadoCarga::Cargado || !carga.mensajes.empty();
    if (rechazado) {
        for (const std::string& m : carga.mensajes)
            mensaje(m);
        salida = kRechazado;
        return std::nullopt;
    }
    if (o.bombeos && !sustituir_bombeos(*o.bombeos, carga.proyecto, salida))
        return std::nullopt;
    if (o.informe)
        carga.proyecto.textos.fichero_informe = *o.informe;
    return std::move(carga.proyecto);
}

// The command line's side of a run: the overwrite question is told and answered No (--force
// replaces without asking); the work runs at once on this thread.
class PuertoCli final : public PuertoEjecucion {
public:
    bool preguntar(const std::string& pregunta) override {
        mensaje(pregunta);
        mensaje(textos::kCliForzar);
        return false;
    }
    void calcular_con_progreso(const std::function<void(const Progreso&)>& trabajo) override {
        trabajo(Progreso {});
    }
};

void resumen(const ResultadoSimulacion& resultado, int num_tiempos) {
    double bombeado = 0;
    for (const Paso& p : resultado.pasos)
        bombeado += p.bombeado;
    const Paso ultimo = resultado.pasos.empty() ? Paso {} : resultado.pasos.back();
    std::cout << textos::kCliPasos << resultado.pasos.size() << textos::kCliDePasos << num_tiempos
              << '\n'
              << textos::kCliBombeado << formatear(bombeado, textos::kCliPatronVolumen) << '\n'
              << textos::kCliDetraido
              << formatear(sin_negativo(ultimo.acumulado), textos::kCliPatronVolumen) << '\n'
              << textos::kCliRelacion
              << formatear(sin_negativo(ultimo.relacion), textos::kCliPatronRelacion) << '\n';
}

int ejecutar(const cli::Opciones& o) {
    int salida = kHecho;
    std::optional<Proyecto> proyecto = cargar(o, salida);
    if (!proyecto)
        return salida;
    PeticionEjecucion peticion;
    peticion.informe = proyecto->textos.fichero_informe;
    peticion.csv = o.csv;
    peticion.bandas = o.bandas;
    peticion.descensos = o.descensos;
    peticion.entradas
        = {{TipoEntrada::Proyecto, o.proyecto}, {TipoEntrada::Bombeos, o.bombeos.value_or("")}};
    peticion.forzar = o.forzar;
    PuertoCli puerto;
    const ResultadoEjecucion e
        = fluxen::ejecutar(proyecto->textos, proyecto->programa, peticion, puerto);
    if (!e.mensaje.empty())
        mensaje(e.mensaje);
    // A run that stopped on an overflow tells the steps it did complete.
    if (e.desenlace == Desenlace::Hecho
        || (e.simulacion && e.simulacion->fin == FinSimulacion::ErrorAritmetico))
        resumen(*e.simulacion, e.estudio->num_tiempos);
    switch (e.desenlace) {
    case Desenlace::Hecho:
        return kHecho;
    case Desenlace::Cancelado: // the overwrite question, answered No
    case Desenlace::Rechazado:
        return kRechazado;
    case Desenlace::ErrorFichero:
    case Desenlace::SinMemoria:
        break;
    }
    return kErrorFichero;
}

// What was printed must have reached stdout: a full disk or a closed pipe is a failure.
int terminar(int salida) {
    if (!std::cout.flush()) {
        mensaje(textos::kCliSalidaEstandar);
        return salida == kHecho ? kErrorFichero : salida;
    }
    return salida;
}

int orden(const std::vector<std::string>& args) {
    std::string error;
    const auto opciones = cli::leer_opciones(args, error);
    if (!opciones) {
        std::cerr << textos::kCliPrefijoError << error << "\n\n"
                  << (!args.empty() && args[0] == "cuenca" ? cli::texto_ayuda_cuenca()
                                                           : cli::texto_ayuda());
        return kUso;
    }
    switch (opciones->orden) {
    case cli::Opciones::Orden::Ayuda:
        std::cout << cli::texto_ayuda();
        return kHecho;
    case cli::Opciones::Orden::Version:
        std::cout << "fluxen-cli " << FLUXEN_VERSION << '\n';
        return kHecho;
    case cli::Opciones::Orden::AyudaCuenca:
        std::cout << cli::texto_ayuda_cuenca();
        return kHecho;
    case cli::Opciones::Orden::Cuenca:
        return cli::pasar_a_cuenca(args);
    case cli::Opciones::Orden::Ejecutar:
        break;
    }
    return ejecutar(*opciones);
}

} // namespace

int main(int argc, char** argv) {
    // Past a file-size limit, a write fails and is told instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    int salida = kHecho;
    try {
        salida = orden(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::bad_alloc&) {
        // The run tells it itself (Desenlace::SinMemoria); this is for anything before it.
        mensaje(textos::kSinMemoria);
        salida = kErrorFichero;
    }
    return terminar(salida);
}
