// fluxen-cli: the headless run of a Fluxen project.

#include "cli/csv.h"
#include "cli/opciones.h"
#include "cli/puerto_consola.h"
#include "input/controlador.h"
#include "model/formato.h"
#include "model/textos.h"
#include "project/ficheros.h"

#include <fstream>
#include <iostream>
#include <memory>

using namespace fluxen;

namespace {

enum Salida { kHecho = 0, kRechazado = 1, kUso = 2, kErrorFichero = 3 };

int salida_de(Resultado r) {
    switch (r) {
    case Resultado::Hecho:
        return kHecho;
    case Resultado::ErrorFichero:
        return kErrorFichero;
    case Resultado::Cancelado:
    case Resultado::Rechazado:
        break;
    }
    return kRechazado;
}

void resumen(std::ostream& out, const ResultadoRun& run, int num_tiempos) {
    double bombeado = 0;
    for (const PasoRun& p : run.pasos)
        bombeado += p.bombeado;
    const double detraido = run.pasos.empty() ? 0 : run.pasos.back().acumulado;
    const double relacion = run.pasos.empty() ? 0 : run.pasos.back().relacion;
    out << textos::kCliPasos << run.pasos.size() << " / " << num_tiempos << '\n'
        << textos::kCliBombeado << formatear(bombeado, "0.0000") << '\n'
        << textos::kCliDetraido << formatear(detraido, "0.0000") << '\n'
        << textos::kCliRelacion << formatear(relacion, "0.000000") << '\n';
}

int ejecutar(const cli::Opciones& o) {
    if (!leer_fichero(o.proyecto)) {
        std::cerr << textos::kCliNoLegible << o.proyecto << '\n';
        return kErrorFichero;
    }
    auto datos = std::make_unique<DatosSimulacion>();
    cli::PuertoConsola puerto(std::cerr, o.proyecto, o.forzar);
    ControladorEntrada controlador(*datos, puerto);
    controlador.Form_Load();
    if (const Resultado r = controlador.menu_cargar_Click(); r != Resultado::Hecho)
        return salida_de(r);
    if (o.informe)
        controlador.textos().Text5 = *o.informe;

    const Resultado r = controlador.Command3_Click();
    if (!puerto.hubo_resultados())
        return salida_de(r); // refused before the run: nothing was computed or written

    const ResultadoRun& run = controlador.ultimo_run();
    int salida = salida_de(r);
    if (run.fin == FinRun::ErrorAritmetico) {
        std::cerr << textos::kCliErrorCalculo << run.pasos.size() + 1 << '\n';
        salida = kRechazado;
    }
    if (o.csv) {
        std::ofstream csv(*o.csv, std::ios::binary | std::ios::trunc);
        cli::escribir_csv(csv, run.pasos);
        csv.close();
        if (!csv) {
            std::cerr << textos::kCliNoEscribible << *o.csv << '\n';
            salida = kErrorFichero;
        }
    }
    resumen(std::cout, run, datos->num_tiempos);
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
