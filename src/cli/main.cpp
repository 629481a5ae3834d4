// fluxen-cli: the headless run of a Fluxen project.

#include "cli/opciones.h"
#include "cli/textos_cli.h"
#include "core/estudio/comprobar.h"
#include "core/estudio/proyecto.h"
#include "core/estudio/salidas.h"
#include "core/modelo/formato.h"
#include "core/modelo/simulacion.h"
#include "core/proyecto/ficheros.h"
#include "core/textos.h"

#include <iostream>
#include <optional>

using namespace fluxen;

namespace {

enum Salida { kHecho = 0, kRechazado = 1, kUso = 2, kErrorFichero = 3 };

void mensaje(const std::string& texto) {
    std::cerr << texto << '\n';
}

// The project's study texts and schedule, or the exit status when it could not be loaded.
std::optional<Proyecto> cargar(const cli::Opciones& o, int& salida) {
    const auto bytes = leer_fichero(o.proyecto);
    if (!bytes) {
        mensaje(textos::kCliNoLegible + o.proyecto);
        salida = kErrorFichero;
        return std::nullopt;
    }
    CargaProyecto carga = cargar_proyecto(Perfil::desde_bytes(*bytes), Programa {});
    for (const std::string& m : carga.mensajes)
        mensaje(m);
    if (carga.estado != EstadoCarga::Cargado) {
        salida = kRechazado;
        return std::nullopt;
    }
    if (o.informe)
        carga.proyecto.textos.fichero_informe = *o.informe;
    return std::move(carga.proyecto);
}

// The calculate command's checks; the message of the first that fails.
std::optional<Estudio> comprobar(Proyecto& p) {
    EstudioComprobado c = comprobar_estudio(p.textos, p.programa);
    if (!c.estudio)
        mensaje(c.mensaje);
    return std::move(c.estudio);
}

// The report's file may be replaced only with --force; without it the overwrite question is
// told and answered No. The report is emptied before the run.
int confirmar_destino(const std::string& informe, bool forzar) {
    const auto confirmar = [forzar](const std::string& pregunta) {
        if (!forzar)
            mensaje(pregunta);
        return forzar;
    };
    switch (preparar_destino(informe, confirmar)) {
    case Destino::Preparado:
        return kHecho;
    case Destino::NoConfirmado:
        return kRechazado;
    case Destino::Inaccesible:
        break;
    }
    mensaje(textos::kErrorAbrir + informe);
    return kErrorFichero;
}

int escribir(const cli::Opciones& o, const Estudio& estudio, const std::string& informe,
    const ResultadoSimulacion& resultado) {
    int salida = kHecho;
    if (guardar_informe(informe, estudio, resultado) != Escritura::Hecha) {
        mensaje(textos::kErrorEscribir + informe);
        salida = kErrorFichero;
    }
    if (resultado.fin == FinSimulacion::ErrorAritmetico) {
        mensaje(textos::kCliErrorCalculo + std::to_string(resultado.pasos.size() + 1));
        salida = kRechazado;
    }
    if (o.csv && guardar_csv(*o.csv, resultado) != Escritura::Hecha) {
        mensaje(textos::kCliNoEscribible + *o.csv);
        salida = kErrorFichero;
    }
    return salida;
}

void resumen(std::ostream& out, const ResultadoSimulacion& resultado, int num_tiempos) {
    double bombeado = 0;
    for (const Paso& p : resultado.pasos)
        bombeado += p.bombeado;
    const Paso ultimo = resultado.pasos.empty() ? Paso {} : resultado.pasos.back();
    out << textos::kCliPasos << resultado.pasos.size() << " / " << num_tiempos << '\n'
        << textos::kCliBombeado << formatear(bombeado, "0.0000") << '\n'
        << textos::kCliDetraido << formatear(ultimo.acumulado, "0.0000") << '\n'
        << textos::kCliRelacion << formatear(ultimo.relacion, "0.000000") << '\n';
}

int ejecutar(const cli::Opciones& o) {
    int salida = kHecho;
    std::optional<Proyecto> proyecto = cargar(o, salida);
    if (!proyecto)
        return salida;
    const std::optional<Estudio> estudio = comprobar(*proyecto);
    if (!estudio)
        return kRechazado;
    const std::string& informe = proyecto->textos.fichero_informe;
    if (const int s = confirmar_destino(informe, o.forzar); s != kHecho)
        return s;
    const ResultadoSimulacion resultado = simular(*estudio);
    salida = escribir(o, *estudio, informe, resultado);
    resumen(std::cout, resultado, estudio->num_tiempos);
    return salida;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto opciones = cli::leer_opciones(args, error);
    if (!opciones) {
        std::cerr << "fluxen-cli: " << error << "\n\n" << cli::texto_ayuda();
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
