#include "core/estudio/salidas.h"

#include "core/modelo/csv.h"
#include "core/modelo/informe.h"

#include <filesystem>
#include <fstream>

namespace fluxen {
namespace {

namespace fs = std::filesystem;

template <class Escribir> Escritura escribir_fichero(const std::string& ruta, Escribir escribir) {
    std::ofstream fichero(ruta, std::ios::binary | std::ios::trunc);
    if (!fichero)
        return Escritura::ErrorApertura;
    escribir(fichero);
    fichero.close();
    return fichero ? Escritura::Hecha : Escritura::ErrorEscritura;
}

} // namespace

DestinoInforme examinar_destino(const std::string& ruta) {
    std::error_code ec;
    const auto estado = fs::status(ruta, ec);
    if (ec && estado.type() != fs::file_type::not_found)
        return DestinoInforme::Inaccesible;
    return fs::is_regular_file(estado) ? DestinoInforme::Ocupado : DestinoInforme::Libre;
}

bool preparar_destino(const std::string& ruta, bool reemplazar) {
    std::error_code ec;
    if (reemplazar && (!fs::remove(ruta, ec) || ec))
        return false;
    return static_cast<bool>(std::ofstream(ruta, std::ios::binary | std::ios::trunc));
}

Escritura guardar_informe(
    const std::string& ruta, const Estudio& estudio, const ResultadoSimulacion& resultado) {
    return escribir_fichero(
        ruta, [&](std::ostream& salida) { escribir_informe(salida, estudio, resultado); });
}

Escritura guardar_csv(const std::string& ruta, const ResultadoSimulacion& resultado) {
    return escribir_fichero(
        ruta, [&](std::ostream& salida) { escribir_csv(salida, resultado.pasos); });
}

} // namespace fluxen
