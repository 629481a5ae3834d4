#include "core/casos/salidas.h"

#include "core/formatos/csv.h"
#include "core/formatos/informe.h"
#include "core/mensajes.h"

#include <algorithm>
#include <sstream>

namespace fluxen {

using namespace textos;

namespace {

// Both names reach the same file; /dev/null may take any number of outputs.
bool coinciden(const std::string& a, const std::string& b) {
    return clase_destino(a) != ClaseDestino::Nulo && mismo_fichero(a, b);
}

SalidasPreparadas fallo(Destino estado, std::string mensaje) {
    SalidasPreparadas s;
    s.estado = estado;
    s.mensaje = std::move(mensaje);
    return s;
}

// The message for an output that is an input's file.
std::string mensaje_entrada(TipoEntrada tipo) {
    switch (tipo) {
    case TipoEntrada::Proyecto:
        return kSalidaEsProyecto;
    case TipoEntrada::Bombeos:
        return kSalidaEsBombeos;
    case TipoEntrada::DatosCuenca:
        return kCuencaEntradaSalida;
    }
    return kSalidaEsProyecto;
}

// The message for two outputs that are the same file.
std::string mensaje_iguales(TipoSalida a, TipoSalida b) {
    const auto de_cuenca
        = [](TipoSalida t) { return t == TipoSalida::Fracciones || t == TipoSalida::GeoPackage; };
    if (de_cuenca(a) || de_cuenca(b))
        return kCuencaSalidasIguales;
    if (a == TipoSalida::Descensos || b == TipoSalida::Descensos)
        return kDescensosMismoFichero;
    if (a == TipoSalida::Bandas || b == TipoSalida::Bandas)
        return kBandasIguales;
    return kSalidasIguales;
}

} // namespace

SalidasPreparadas preparar_salidas(const std::vector<Salida>& salidas,
    const std::vector<Entrada>& entradas, bool forzar,
    const std::function<bool(const std::string& pregunta)>& confirmar) {
    std::vector<ClaseDestino> clases;
    for (const Salida& salida : salidas) {
        clases.push_back(clase_destino(salida.ruta));
        if (!admite_fichero(clases.back()))
            return fallo(Destino::Inaccesible, kErrorAbrir + salida.ruta);
    }
    for (std::size_t i = 0; i < salidas.size(); ++i) {
        const std::string& ruta = salidas[i].ruta;
        for (const Entrada& entrada : entradas)
            if (!entrada.ruta.empty() && coinciden(ruta, entrada.ruta))
                return fallo(Destino::Coincide, mensaje_entrada(entrada.tipo) + ruta);
        for (std::size_t j = 0; j < i; ++j) {
            if (!coinciden(ruta, salidas[j].ruta))
                continue;
            return fallo(
                Destino::Coincide, mensaje_iguales(salidas[i].tipo, salidas[j].tipo) + ruta);
        }
    }

    SalidasPreparadas s;
    for (std::size_t i = 0; i < salidas.size(); ++i) {
        const bool existe = clases[i] == ClaseDestino::Regular;
        if (existe && !forzar
            && !confirmar(kSobreescribirAntes + salidas[i].ruta + kSobreescribirDespues))
            return fallo(Destino::NoConfirmado, {});
        s.reemplazar.push_back(forzar || existe);
    }
    for (const Salida& salida : salidas) {
        auto fichero = FicheroNuevo::abrir(salida.ruta);
        if (!fichero)
            return fallo(Destino::Inaccesible, kErrorAbrir + salida.ruta);
        s.ficheros.push_back(std::move(*fichero));
    }
    return s;
}

std::optional<std::size_t> publicar_salidas(
    SalidasPreparadas& salidas, const std::vector<std::string>& contenidos) {
    for (std::size_t i = 0; i < salidas.ficheros.size(); ++i)
        if (!escribir_salida(salidas, i, contenidos.at(i)))
            return i;
    return publicar_salidas(salidas);
}

bool escribir_salida(SalidasPreparadas& salidas, std::size_t i, std::string_view contenido) {
    return salidas.ficheros.at(i).escribir_sin_esperar(contenido);
}

std::optional<std::size_t> publicar_salidas(SalidasPreparadas& salidas) {
    for (std::size_t i = 0; i < salidas.ficheros.size(); ++i)
        if (!salidas.ficheros[i].esperar_al_disco())
            return i;
    {
        const SenalesAplazadas aplazadas;
        for (std::size_t i = 0; i < salidas.ficheros.size(); ++i)
            if (!salidas.ficheros[i].publicar(salidas.reemplazar[i]))
                return i;
    }
    // Each folder once: outputs side by side share it.
    std::vector<std::string> sincronizadas;
    for (const FicheroNuevo& f : salidas.ficheros) {
        const std::string carpeta = f.carpeta();
        if (carpeta.empty()
            || std::find(sincronizadas.begin(), sincronizadas.end(), carpeta)
                != sincronizadas.end())
            continue;
        f.sincronizar();
        sincronizadas.push_back(carpeta);
    }
    return std::nullopt;
}

std::string texto_informe(const Estudio& estudio, const ResultadoSimulacion& r) {
    std::ostringstream salida;
    escribir_informe(salida, estudio, r);
    return std::move(salida).str();
}

std::string texto_informe(const Estudio& estudio, const ResultadoSimulacion& r,
    const Incertidumbre& incertidumbre, const ResultadoBandas& bandas) {
    std::ostringstream salida;
    escribir_informe(salida, estudio, r, incertidumbre, bandas);
    return std::move(salida).str();
}

std::string texto_informe(const Estudio& estudio, const ResultadoSimulacion& r,
    const Incertidumbre* incertidumbre, const ResultadoBandas* bandas,
    const ResultadoDescensos* descensos) {
    std::ostringstream salida;
    if (incertidumbre && bandas)
        escribir_informe(salida, estudio, r, *incertidumbre, *bandas);
    else
        escribir_informe(salida, estudio, r);
    if (descensos)
        escribir_informe_descensos(salida, r, *descensos);
    return std::move(salida).str();
}

std::string texto_csv_descensos(const ResultadoDescensos& descensos) {
    std::ostringstream salida;
    escribir_csv_descensos(salida, descensos);
    return std::move(salida).str();
}

std::string texto_csv_bandas(const ResultadoBandas& bandas) {
    std::ostringstream salida;
    escribir_csv_bandas(salida, bandas);
    return std::move(salida).str();
}

std::string texto_csv(const ResultadoSimulacion& resultado) {
    std::ostringstream salida;
    escribir_csv(salida, resultado.pasos);
    return std::move(salida).str();
}

} // namespace fluxen
