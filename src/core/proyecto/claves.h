#pragma once

// The project file's sections, keys and fixed values.

namespace fluxen::textos {

inline constexpr const char* kSeccionCabecera = "Cabecera";
inline constexpr const char* kSeccionDatos = "Datos";
inline constexpr const char* kClaveTipo = "Tipo";
inline constexpr const char* kTipoFluxen = "FLUXEN";
inline constexpr const char* kClaveTransmisividad = "Transmisividad";
inline constexpr const char* kClaveCoeficiente = "Coeficiente";
inline constexpr const char* kClaveDistancia = "Distancia";
inline constexpr const char* kClaveTiempo = "Tiempo";
inline constexpr const char* kClaveNumero = "Numero";
inline constexpr const char* kClaveFichero = "Fichero";
inline constexpr const char* kClaveBombeos = "Bombeos";
inline constexpr const char* kClaveBombeo = "Bombeo";
inline constexpr const char* kClaveValor = "valor";
inline constexpr const char* kClaveInstante = "instante";

// Project file: the depletion model (an optional section).
inline constexpr const char* kSeccionModelo = "Modelo";
inline constexpr const char* kClaveSolucion = "Solucion";
inline constexpr const char* kClaveConductancia = "Conductancia";
inline constexpr const char* kClaveLimite = "Limite";
// Written only when given or when the file holds them: a Glover or Hunt project saves as before.
inline constexpr const char* kClaveFiltracion = "Filtracion";
inline constexpr const char* kClaveConductividadAcuitardo = "ConductividadAcuitardo";
inline constexpr const char* kClaveEspesorAcuitardo = "EspesorAcuitardo";
inline constexpr const char* kClavePorosidadAcuitardo = "PorosidadAcuitardo";
inline constexpr const char* kClaveTransmisividadSuperior = "TransmisividadSuperior";
inline constexpr const char* kClaveCoeficienteSuperior = "CoeficienteSuperior";
inline constexpr const char* kClaveGoteo = "Goteo";

// Project file: the parameter ranges (an optional section).
inline constexpr const char* kSeccionIncertidumbre = "Incertidumbre";
inline constexpr const char* kClaveRealizaciones = "Realizaciones";
inline constexpr const char* kClaveSemilla = "Semilla";
inline constexpr const char* kClaveRangoTransmisividad = "Transmisividad";
inline constexpr const char* kClaveRangoCoeficiente = "Coeficiente";
inline constexpr const char* kClaveRangoDistancia = "Distancia";
inline constexpr const char* kClaveRangoConductancia = "Conductancia";
inline constexpr const char* kClaveRangoFiltracion = "Filtracion";
inline constexpr const char* kClaveRangoConductividadAcuitardo = "ConductividadAcuitardo";
// The switch: "Activa=No" keeps the ranges but does not use them; written only when off (and
// as "Si" over a "No" the file holds once it is on again), so that a project without it runs
// its ranges as it always did.
inline constexpr const char* kClaveActiva = "Activa";
inline constexpr const char* kValorDesactivada = "No";
inline constexpr const char* kValorActivada = "Si";

// Project file: the drawdown's observation points (an optional section): "Puntos=N" and
// "Punto1=x;y" ... "PuntoN=x;y", metres, the separator that of the ranges.
inline constexpr const char* kSeccionDescensos = "Descensos";
inline constexpr const char* kClavePuntos = "Puntos";
inline constexpr const char* kClavePunto = "Punto";

// Project file: a basin (an optional section; a project with it is a basin project).
inline constexpr const char* kSeccionCuenca = "Cuenca";
inline constexpr const char* kClaveRios = "Rios";
inline constexpr const char* kClaveCapaRios = "CapaRios";
inline constexpr const char* kClaveCampoTramo = "CampoTramo";
inline constexpr const char* kClaveCampoRio = "CampoRio";
inline constexpr const char* kClaveCampoConductancia = "CampoConductancia";
inline constexpr const char* kClavePozos = "Pozos";
inline constexpr const char* kClaveCampoPozo = "CampoPozo";
inline constexpr const char* kClaveEpsg = "EPSG";
inline constexpr const char* kClaveBombeosCuenca = "Bombeos";
inline constexpr const char* kClaveReparto = "Reparto";
inline constexpr const char* kClaveProximidad = "Proximidad";
inline constexpr const char* kClaveRadio = "Radio";
inline constexpr const char* kClaveUmbral = "Umbral";
inline constexpr const char* kClaveFraccionMinima = "FraccionMinima";

} // namespace fluxen::textos
