#include "project/proyecto.h"

#include "model/numeros.h"
#include "model/textos.h"
#include "project/ficheros.h"
#include "project/perfil.h"

#include <cerrno>

#include <sys/stat.h>

namespace fluxen {

namespace tx = textos;

// The file is read first so that what the project does not own survives the save: other
// sections, other keys, comments, and the keys of periods beyond the current count left by an
// older save. A file that is there but cannot be read is not replaced, since its other lines
// would be lost.
bool guardar_proyecto(const std::string& ruta, const DatosProyecto& datos) {
    Perfil perfil;
    if (auto bytes = leer_fichero(ruta)) {
        perfil = Perfil::desde_bytes(*bytes);
    } else {
        struct stat st { };
        if (::stat(ruta.c_str(), &st) == 0 || errno != ENOENT)
            return false;
    }

    perfil.escribir(tx::kSeccionCabecera, tx::kClaveTipo, tx::kTipoFluxen);
    perfil.escribir(tx::kSeccionDatos, tx::kClaveTransmisividad, datos.transmisividad);
    perfil.escribir(tx::kSeccionDatos, tx::kClaveCoeficiente, datos.coeficiente);
    perfil.escribir(tx::kSeccionDatos, tx::kClaveDistancia, datos.distancia);
    perfil.escribir(tx::kSeccionDatos, tx::kClaveTiempo, datos.tiempo);
    perfil.escribir(tx::kSeccionDatos, tx::kClaveNumero, datos.numero);
    perfil.escribir(tx::kSeccionDatos, tx::kClaveFichero, datos.fichero);
    perfil.escribir(tx::kSeccionDatos, tx::kClaveBombeos, std::to_string(datos.bombeos.size()));
    for (std::size_t i = 0; i < datos.bombeos.size(); ++i) {
        const std::string clave = tx::kClaveBombeo + std::to_string(i + 1);
        perfil.escribir(
            tx::kSeccionDatos, clave + tx::kClaveValor, forma_general(datos.bombeos[i].first));
        perfil.escribir(
            tx::kSeccionDatos, clave + tx::kClaveInstante, forma_general(datos.bombeos[i].second));
    }
    return escribir_atomico(ruta, perfil.a_bytes());
}

} // namespace fluxen
