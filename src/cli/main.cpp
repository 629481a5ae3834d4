// fluxen-cli: the headless run of a Fluxen project.

#include "cli/opciones.h"
#include "cli/textos_cli.h"
#include "core/calculo/simulacion.h"
#include "core/casos/cargar_guardar.h"
#include "core/casos/importar_bombeos.h"
#include "core/casos/salidas.h"
#include "core/formatos/formato.h"
#include "core/formulario/comprobar.h"
#include "core/mensajes.h"
#include "core/proyecto/ficheros.h"

#include <csignal>
#include <iostream>
#include <optional>

using namespace fluxen;

namespace {

enum EstadoSalida { kHecho = 0, kRechazado = 1, kUso = 2, kErrorFichero = 3 };

void mensaje(const std::string& texto) {
    std::cerr << texto << '\n';
}

// --schedule: the file's periods, checked against the project's study time, in place of the
// project's; false, with the exit status, when the file cannot be read or a row is refused.
bool sustituir_bombeos(const std::string& fichero, Proyecto& proyecto, int& salida) {
    const auto bytes = leer_fichero(fichero);
    if (!bytes) {
        mensaje(textos::kCliNoLegible + fichero);
        salida = kErrorFichero;
        return false;
    }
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
    const auto bytes = leer_fichero(o.proyecto);
    if (!bytes) {
        mensaje(textos::kCliNoLegible + o.proyecto);
        salida = kErrorFichero;
        return std::nullopt;
    }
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

// The calculate command's checks; the message of the first that fails.
std::optional<EstudioComprobado> comprobar(Proyecto& p) {
    EstudioComprobado c = comprobar_estudio(p.textos, p.programa);
    if (!c.estudio) {
        mensaje(c.mensaje);
        return std::nullopt;
    }
    return c;
}

// The outputs made ready before the run. An existing file is replaced only with --force;
// without it the overwrite question is told and answered No.
std::optional<SalidasPreparadas> preparar(
    const std::vector<Salida>& salidas, const cli::Opciones& o, int& salida) {
    const std::vector<Entrada> entradas {
        {TipoEntrada::Proyecto, o.proyecto}, {TipoEntrada::Bombeos, o.bombeos.value_or("")}};
    SalidasPreparadas s = preparar_salidas(salidas, entradas, o.forzar, [](const std::string& p) {
        mensaje(p);
        mensaje(textos::kCliForzar);
        return false;
    });
    switch (s.estado) {
    case Destino::Preparado:
        return s;
    case Destino::NoConfirmado:
        salida = kRechazado;
        break;
    case Destino::Coincide:
        mensaje(s.mensaje);
        salida = kRechazado;
        break;
    case Destino::Inaccesible:
        mensaje(s.mensaje);
        salida = kErrorFichero;
        break;
    }
    return std::nullopt;
}

void resumen(const ResultadoSimulacion& resultado, int num_tiempos) {
    double bombeado = 0;
    for (const Paso& p : resultado.pasos)
        bombeado += p.bombeado;
    const Paso ultimo = resultado.pasos.empty() ? Paso {} : resultado.pasos.back();
    std::cout << textos::kCliPasos << resultado.pasos.size() << textos::kCliDePasos << num_tiempos
              << '\n'
              << textos::kCliBombeado << formatear(bombeado, textos::kCliPatronVolumen) << '\n'
              << textos::kCliDetraido << formatear(ultimo.acumulado, textos::kCliPatronVolumen)
              << '\n'
              << textos::kCliRelacion << formatear(ultimo.relacion, textos::kCliPatronRelacion)
              << '\n';
}

int ejecutar(const cli::Opciones& o) {
    int salida = kHecho;
    std::optional<Proyecto> proyecto = cargar(o, salida);
    if (!proyecto)
        return salida;
    const std::optional<EstudioComprobado> comprobado = comprobar(*proyecto);
    if (!comprobado)
        return kRechazado;
    const Estudio& estudio = *comprobado->estudio;
    const Incertidumbre& incertidumbre = comprobado->incertidumbre;
    if (o.bandas && !incertidumbre.hay_rangos()) {
        mensaje(textos::kCliSinRangos);
        return kRechazado;
    }
    std::vector<Salida> nombres {{TipoSalida::Informe, proyecto->textos.fichero_informe}};
    if (o.csv)
        nombres.push_back({TipoSalida::Csv, *o.csv});
    if (o.bandas)
        nombres.push_back({TipoSalida::Bandas, *o.bandas});
    std::optional<SalidasPreparadas> salidas = preparar(nombres, o, salida);
    if (!salidas)
        return salida;

    const ResultadoSimulacion resultado = simular(estudio);
    if (resultado.fin == FinSimulacion::ErrorAritmetico) {
        mensaje(textos::kCalculoDetenido + std::to_string(resultado.paso_fallido()));
        resumen(resultado, estudio.num_tiempos);
        return kRechazado;
    }
    std::optional<ResultadoBandas> bandas;
    if (incertidumbre.hay_rangos())
        bandas = calcular_bandas(estudio, incertidumbre);
    // Each output goes to the disk while the next one is being made.
    const auto escribir = [&](std::size_t i, const std::string& contenido) {
        if (escribir_salida(*salidas, i, contenido))
            return true;
        mensaje(textos::kErrorEscribir + nombres[i].ruta);
        return false;
    };
    if (!escribir(0,
            bandas ? texto_informe(estudio, resultado, incertidumbre, *bandas)
                   : texto_informe(estudio, resultado)))
        return kErrorFichero;
    std::size_t siguiente = 1;
    if (o.csv && !escribir(siguiente++, texto_csv(resultado)))
        return kErrorFichero;
    // Refused above without ranges.
    if (o.bandas && !escribir(siguiente++, texto_csv_bandas(*bandas)))
        return kErrorFichero;
    if (const auto fallida = publicar_salidas(*salidas)) {
        mensaje(textos::kErrorEscribir + nombres[*fallida].ruta);
        return kErrorFichero;
    }
    resumen(resultado, estudio.num_tiempos);
    return kHecho;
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
        std::cerr << textos::kCliPrefijoError << error << "\n\n" << cli::texto_ayuda();
        return kUso;
    }
    switch (opciones->orden) {
    case cli::Opciones::Orden::Ayuda:
        std::cout << cli::texto_ayuda();
        return kHecho;
    case cli::Opciones::Orden::Version:
        std::cout << "fluxen-cli " << FLUXEN_VERSION << '\n';
        return kHecho;
    case cli::Opciones::Orden::Ejecutar:
        break;
    }
    return ejecutar(*opciones);
}

} // namespace

int main(int argc, char** argv) {
    // Past a file-size limit, a write fails and is told instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    return terminar(orden(std::vector<std::string>(argv + 1, argv + argc)));
}
