// What ficheros.h does the same on every platform; the platform's own calls are in
// ficheros_posix.cpp.

#include "core/proyecto/ficheros.h"

#include <utility>

namespace fluxen {

// Two names of files not yet made match only when both lie in the same folder under the same name;
// a first name that cannot be looked at gives false, even when the second cannot either.
bool mismo_fichero(const std::string& a, const std::string& b) {
    const auto ia = identidad_fichero(a);
    return ia && ia == identidad_fichero(b);
}

// The source is left with no descriptor and no temporary name, so its destructor closes and
// unlinks nothing.
FicheroNuevo::FicheroNuevo(FicheroNuevo&& otro) noexcept
    : ruta_(std::move(otro.ruta_))
    , temporal_(std::exchange(otro.temporal_, {}))
    , fd_(std::exchange(otro.fd_, -1))
    , descartar_(otro.descartar_)
    , enviado_(otro.enviado_)
    , roto_(otro.roto_)
    , escrito_(otro.escrito_) { }

FicheroNuevo& FicheroNuevo::operator=(FicheroNuevo&& otro) noexcept {
    if (this != &otro) {
        // Releases this object's own descriptor and hidden temporary file before taking over the
        // other's.
        soltar();
        ruta_ = std::move(otro.ruta_);
        temporal_ = std::exchange(otro.temporal_, {});
        fd_ = std::exchange(otro.fd_, -1);
        descartar_ = otro.descartar_;
        enviado_ = otro.enviado_;
        roto_ = otro.roto_;
        escrito_ = otro.escrito_;
    }
    return *this;
}

FicheroNuevo::~FicheroNuevo() {
    soltar();
}

bool FicheroNuevo::escribir(std::string_view bytes) {
    return escribir_sin_esperar(bytes) && esperar_al_disco();
}

bool escribir_atomico(const std::string& ruta, std::string_view bytes) {
    auto fichero = FicheroNuevo::abrir(ruta);
    // The content is synced before publishing; the folder sync after only makes the rename
    // durable, so its failure is not reported.
    if (!fichero || !fichero->escribir(bytes) || !fichero->publicar(true))
        return false;
    fichero->sincronizar();
    return true;
}

} // namespace fluxen
