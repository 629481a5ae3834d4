#include "core/proyecto/contenido.h"
#include "core/formulario/sintaxis.h"

#include "core/dominio/limites.h"
#include "core/formatos/codificacion.h"
#include "core/formatos/numeros.h"
#include "core/proyecto/claves.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

namespace fluxen {

namespace tx = textos;

namespace {

std::string clave_periodo(int n, const char* parte) {
    return tx::kClaveBombeo + std::to_string(n) + parte;
}

// Writes the keys into the section when it is `usada`, or when the file has the section already.
void escribir_seccion_opcional(Perfil& perfil, const char* seccion, bool usada,
    std::initializer_list<std::pair<const char*, std::string>> claves) {
    if (!usada && !perfil.tiene_seccion(seccion))
        return;
    for (const auto& [clave, valor] : claves)
        perfil.escribir(seccion, clave, valor);
}

// Writes the keys whose value is not empty, or that the file holds with a value already: keys
// that came after a section's first ones, which a project that does not use them never gets.
void escribir_si_usadas(Perfil& perfil, const char* seccion,
    std::initializer_list<std::pair<const char*, std::string>> claves) {
    for (const auto& [clave, valor] : claves)
        if (!valor.empty() || !perfil.leer(seccion, clave).empty())
            perfil.escribir(seccion, clave, valor);
}

// A stored range "min;max": the text before the first separator and the rest, which may hold
// more separators; a text without one is all minimum, with no maximum.
TextosRango rango_leido(const std::string& texto) {
    const auto separador = texto.find(tx::kSeparadorRango);
    if (separador == std::string::npos)
        return {texto, std::nullopt};
    return {texto.substr(0, separador),
        texto.substr(separador + std::char_traits<char>::length(tx::kSeparadorRango))};
}

// The range as rango_leido read it: "min;max", the minimum alone when there is no maximum.
std::string rango_escrito(const TextosRango& rango) {
    if (!rango.maximo)
        return rango.minimo;
    return rango.minimo + tx::kSeparadorRango + *rango.maximo;
}

} // namespace

bool es_proyecto(const Perfil& perfil) {
    return perfil.leer(tx::kSeccionCabecera, tx::kClaveTipo) == tx::kTipoFluxen;
}

TextosEstudio leer_textos(const Perfil& perfil) {
    auto leer = [&](const char* clave) { return perfil.leer(tx::kSeccionDatos, clave); };
    TextosEstudio t;
    t.transmisividad = leer(tx::kClaveTransmisividad);
    t.coeficiente = leer(tx::kClaveCoeficiente);
    t.distancia = leer(tx::kClaveDistancia);
    t.tiempo_estudio = leer(tx::kClaveTiempo);
    t.num_tiempos = leer(tx::kClaveNumero);
    t.fichero_informe = leer(tx::kClaveFichero);
    t.modelo.solucion = perfil.leer(tx::kSeccionModelo, tx::kClaveSolucion);
    t.modelo.conductancia = perfil.leer(tx::kSeccionModelo, tx::kClaveConductancia);
    t.modelo.limite = perfil.leer(tx::kSeccionModelo, tx::kClaveLimite);
    auto modelo = [&](const char* clave) { return perfil.leer(tx::kSeccionModelo, clave); };
    t.modelo.filtracion = modelo(tx::kClaveFiltracion);
    t.modelo.conductividad_acuitardo = modelo(tx::kClaveConductividadAcuitardo);
    t.modelo.espesor_acuitardo = modelo(tx::kClaveEspesorAcuitardo);
    t.modelo.porosidad_acuitardo = modelo(tx::kClavePorosidadAcuitardo);
    t.modelo.transmisividad_superior = modelo(tx::kClaveTransmisividadSuperior);
    t.modelo.coeficiente_superior = modelo(tx::kClaveCoeficienteSuperior);
    t.modelo.goteo = modelo(tx::kClaveGoteo);
    auto incertidumbre
        = [&](const char* clave) { return perfil.leer(tx::kSeccionIncertidumbre, clave); };
    auto rango = [&](const char* clave) { return rango_leido(incertidumbre(clave)); };
    TextosIncertidumbre& inc = t.incertidumbre;
    inc.realizaciones = incertidumbre(tx::kClaveRealizaciones);
    inc.semilla = incertidumbre(tx::kClaveSemilla);
    inc.transmisividad = rango(tx::kClaveRangoTransmisividad);
    inc.coeficiente = rango(tx::kClaveRangoCoeficiente);
    inc.distancia = rango(tx::kClaveRangoDistancia);
    inc.conductancia = rango(tx::kClaveRangoConductancia);
    inc.filtracion = rango(tx::kClaveRangoFiltracion);
    inc.conductividad_acuitardo = rango(tx::kClaveRangoConductividadAcuitardo);
    inc.activa = !iguales_sin_mayusculas(incertidumbre(tx::kClaveActiva), tx::kValorDesactivada);
    if (perfil.tiene_seccion(tx::kSeccionDescensos)) {
        TextosDescensos& d = t.descensos;
        d.seccion = true;
        d.cuantos = perfil.leer(tx::kSeccionDescensos, tx::kClavePuntos);
        // One point past the limit is enough for the checks to refuse the count.
        const auto n = a_entero16(con_coma_decimal(d.cuantos));
        for (int i = 1; n && i <= std::min<int>(*n, kMaxPuntos + 1); ++i)
            d.puntos.push_back(
                perfil.leer(tx::kSeccionDescensos, tx::kClavePunto + std::to_string(i)));
    }
    return t;
}

std::string leer_num_periodos(const Perfil& perfil) {
    return perfil.leer(tx::kSeccionDatos, tx::kClaveBombeos);
}

TextosPeriodo leer_periodo(const Perfil& perfil, int n) {
    return {perfil.leer(tx::kSeccionDatos, clave_periodo(n, tx::kClaveValor)),
        perfil.leer(tx::kSeccionDatos, clave_periodo(n, tx::kClaveInstante))};
}

void escribir_proyecto(Perfil& perfil, const Proyecto& proyecto) {
    const TextosEstudio& t = proyecto.textos;
    auto escribir = [&](const std::string& clave, const std::string& valor) {
        perfil.escribir(tx::kSeccionDatos, clave, valor);
    };
    perfil.escribir(tx::kSeccionCabecera, tx::kClaveTipo, tx::kTipoFluxen);
    escribir(tx::kClaveTransmisividad, t.transmisividad);
    escribir(tx::kClaveCoeficiente, t.coeficiente);
    escribir(tx::kClaveDistancia, t.distancia);
    escribir(tx::kClaveTiempo, t.tiempo_estudio);
    escribir(tx::kClaveNumero, t.num_tiempos);
    escribir(tx::kClaveFichero, t.fichero_informe);
    escribir(tx::kClaveBombeos, std::to_string(proyecto.programa.size()));
    int n = 0;
    for (const Periodo& p : proyecto.programa.periodos()) {
        ++n;
        escribir(clave_periodo(n, tx::kClaveValor), forma_general(p.caudal));
        escribir(clave_periodo(n, tx::kClaveInstante), forma_general(p.fin));
    }
    // The model's and the ranges' sections are written only when the study uses them, so that
    // a default project saves as it always did; a section the file already has is kept current.
    const TextosModelo& m = t.modelo;
    escribir_seccion_opcional(perfil, tx::kSeccionModelo, m != TextosModelo {},
        {{tx::kClaveSolucion, m.solucion.empty() ? std::string(tx::kSolucionGlover) : m.solucion},
            {tx::kClaveConductancia, m.conductancia}, {tx::kClaveLimite, m.limite}});
    escribir_si_usadas(perfil, tx::kSeccionModelo,
        {{tx::kClaveFiltracion, m.filtracion},
            {tx::kClaveConductividadAcuitardo, m.conductividad_acuitardo},
            {tx::kClaveEspesorAcuitardo, m.espesor_acuitardo},
            {tx::kClavePorosidadAcuitardo, m.porosidad_acuitardo},
            {tx::kClaveTransmisividadSuperior, m.transmisividad_superior},
            {tx::kClaveCoeficienteSuperior, m.coeficiente_superior}, {tx::kClaveGoteo, m.goteo}});
    const TextosIncertidumbre& inc = t.incertidumbre;
    escribir_seccion_opcional(perfil, tx::kSeccionIncertidumbre, inc.hay_rangos() || !inc.activa,
        {{tx::kClaveRealizaciones, inc.realizaciones}, {tx::kClaveSemilla, inc.semilla},
            {tx::kClaveRangoTransmisividad, rango_escrito(inc.transmisividad)},
            {tx::kClaveRangoCoeficiente, rango_escrito(inc.coeficiente)},
            {tx::kClaveRangoDistancia, rango_escrito(inc.distancia)},
            {tx::kClaveRangoConductancia, rango_escrito(inc.conductancia)}});
    escribir_si_usadas(perfil, tx::kSeccionIncertidumbre,
        {{tx::kClaveRangoFiltracion, rango_escrito(inc.filtracion)},
            {tx::kClaveRangoConductividadAcuitardo, rango_escrito(inc.conductividad_acuitardo)}});
    // The points only when the study has the section: the stored count as it is, and each point.
    const TextosDescensos& d = t.descensos;
    if (d.seccion) {
        perfil.escribir(tx::kSeccionDescensos, tx::kClavePuntos, d.cuantos);
        for (std::size_t i = 0; i < d.puntos.size(); ++i)
            perfil.escribir(
                tx::kSeccionDescensos, tx::kClavePunto + std::to_string(i + 1), d.puntos[i]);
    }
    // The switch only when the file does not say it already: "No" when off, "Si" over a "No"
    // once on again.
    const bool guardada_activa = !iguales_sin_mayusculas(
        perfil.leer(tx::kSeccionIncertidumbre, tx::kClaveActiva), tx::kValorDesactivada);
    if (inc.activa != guardada_activa)
        perfil.escribir(tx::kSeccionIncertidumbre, tx::kClaveActiva,
            inc.activa ? tx::kValorActivada : tx::kValorDesactivada);
}

void escribir_proyecto_cuenca(Perfil& perfil, const TextosEstudio& t, const TextosCuenca& c) {
    perfil.escribir(tx::kSeccionCabecera, tx::kClaveTipo, tx::kTipoFluxen);
    const auto datos = [&](const char* clave, const std::string& valor) {
        perfil.escribir(tx::kSeccionDatos, clave, valor);
    };
    datos(tx::kClaveTransmisividad, t.transmisividad);
    datos(tx::kClaveCoeficiente, t.coeficiente);
    datos(tx::kClaveTiempo, t.tiempo_estudio);
    datos(tx::kClaveNumero, t.num_tiempos);
    datos(tx::kClaveFichero, t.fichero_informe);
    const TextosModelo& m = t.modelo;
    escribir_seccion_opcional(perfil, tx::kSeccionModelo, m != TextosModelo {},
        {{tx::kClaveSolucion, m.solucion.empty() ? std::string(tx::kSolucionGlover) : m.solucion},
            {tx::kClaveConductancia, m.conductancia}, {tx::kClaveLimite, m.limite}});
    // The section is always written, so that the file stays a basin's; an empty key only when
    // the file has it with a text, which it then loses.
    const std::pair<const char*, const std::string*> claves[]
        = {{tx::kClaveRios, &c.rios}, {tx::kClaveCapaRios, &c.capa_rios},
            {tx::kClaveCampoTramo, &c.campo_tramo}, {tx::kClaveCampoRio, &c.campo_rio},
            {tx::kClaveCampoConductancia, &c.campo_conductancia}, {tx::kClavePozos, &c.pozos},
            {tx::kClaveCampoPozo, &c.campo_pozo}, {tx::kClaveEpsg, &c.epsg},
            {tx::kClaveBombeosCuenca, &c.bombeos}, {tx::kClaveReparto, &c.reparto},
            {tx::kClaveProximidad, &c.proximidad}, {tx::kClaveRadio, &c.radio},
            {tx::kClaveUmbral, &c.umbral}, {tx::kClaveFraccionMinima, &c.fraccion_minima}};
    for (const auto& [clave, valor] : claves)
        if (!valor->empty() || !perfil.leer(tx::kSeccionCuenca, clave).empty()
            || !perfil.tiene_seccion(tx::kSeccionCuenca))
            perfil.escribir(tx::kSeccionCuenca, clave, *valor);
}

std::optional<TextosCuenca> leer_textos_cuenca(const Perfil& perfil) {
    if (!perfil.tiene_seccion(tx::kSeccionCuenca))
        return std::nullopt;
    auto leer = [&](const char* clave) { return perfil.leer(tx::kSeccionCuenca, clave); };
    TextosCuenca t;
    t.rios = leer(tx::kClaveRios);
    t.capa_rios = leer(tx::kClaveCapaRios);
    t.campo_tramo = leer(tx::kClaveCampoTramo);
    t.campo_rio = leer(tx::kClaveCampoRio);
    t.campo_conductancia = leer(tx::kClaveCampoConductancia);
    t.pozos = leer(tx::kClavePozos);
    t.campo_pozo = leer(tx::kClaveCampoPozo);
    t.epsg = leer(tx::kClaveEpsg);
    t.bombeos = leer(tx::kClaveBombeosCuenca);
    t.reparto = leer(tx::kClaveReparto);
    t.proximidad = leer(tx::kClaveProximidad);
    t.radio = leer(tx::kClaveRadio);
    t.umbral = leer(tx::kClaveUmbral);
    t.fraccion_minima = leer(tx::kClaveFraccionMinima);
    return t;
}

} // namespace fluxen
