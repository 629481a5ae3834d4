#include "core/ventana/recientes.h"

#include <algorithm>

namespace fluxen {

std::vector<std::string> con_reciente(std::vector<std::string> lista, const std::string& ruta) {
    lista = sin_reciente(std::move(lista), ruta);
    lista.insert(lista.begin(), ruta);
    if (lista.size() > kMaxRecientes)
        lista.resize(kMaxRecientes);
    return lista;
}

std::vector<std::string> sin_reciente(std::vector<std::string> lista, const std::string& ruta) {
    std::erase(lista, ruta);
    return lista;
}

} // namespace fluxen
