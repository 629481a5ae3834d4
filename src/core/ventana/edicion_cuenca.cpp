#include "core/ventana/edicion_cuenca.h"

#include "core/mensajes.h"

#include <filesystem>

namespace fluxen {

using namespace textos;

bool EdicionCuenca::cargar(const std::string& ruta) {
    std::optional<TextosProyectoCuenca> leidos = leer_textos_proyecto_cuenca(ruta);
    if (!leidos)
        return false;
    ruta_ = ruta;
    textos_ = guardado_ = std::move(*leidos);
    return true;
}

std::string EdicionCuenca::guardar() {
    if (!guardar_proyecto_cuenca(ruta_, textos_))
        return kErrorEscribir + ruta_;
    guardado_ = textos_;
    return {};
}

bool EdicionCuenca::seguir(const std::function<RespuestaCambios(const std::string&)>& preguntar,
    const std::function<void(const std::string&)>& avisar) {
    if (!hay_cambios())
        return true;
    switch (preguntar(kCambiosSinGuardar)) {
    case RespuestaCambios::Guardar:
        if (const std::string mensaje = guardar(); !mensaje.empty()) {
            avisar(mensaje);
            return false;
        }
        return true;
    case RespuestaCambios::NoGuardar:
        return true;
    case RespuestaCambios::Cancelar:
        break;
    }
    return false;
}

std::string EdicionCuenca::titulo(const std::string& programa) const {
    std::string t = std::filesystem::path(ruta_).filename().string();
    if (hay_cambios())
        t += kMarcaCambios;
    return t + kTituloSeparador + programa;
}

} // namespace fluxen
