#include "core/estudio/salidas.h"

#include "core/modelo/csv.h"
#include "core/modelo/informe.h"
#include "core/textos.h"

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

Destino preparar_destino(
    const std::string& ruta, const std::function<bool(const std::string& pregunta)>& confirmar) {
    std::error_code ec;
    const auto estado = fs::status(ruta, ec);
    if (ec && estado.type() != fs::file_type::not_found)
        return Destino::Inaccesible;
    if (fs::is_regular_file(estado)) {
        if (!confirmar(textos::kSobreescribirAntes + ruta + textos::kSobreescribirDespues))
            return Destino::NoConfirmado;
        if (!fs::remove(ruta, ec) || ec)
            return Destino::Inaccesible;
    }
    return std::ofstream(ruta, std::ios::binary | std::ios::trunc) ? Destino::Preparado
                                                                   : Destino::Inaccesible;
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
