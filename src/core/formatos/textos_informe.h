#pragma once

// The report's texts and number patterns. Sources are UTF-8; the report writer converts to
// Windows-1252 on output.

namespace fluxen::textos {

// Report.
inline constexpr const char* kInformeSangria = "                 "; // 17 blanks
inline constexpr const char* kInformeTransmisividad = "Transmisividad (m^2/día) :  ";
inline constexpr const char* kInformeCoeficiente = "Coeficiente de Almacenamiento :  ";
inline constexpr const char* kInformeDistancia = "Distancia del Pozo al Río (m) : ";
inline constexpr const char* kInformeTiempo = "Tiempo de Estudio (días) : ";
inline constexpr const char* kInformeNumTiempos
    = "Número de Tiempos a considerar para el estudio : ";
inline constexpr const char* kInformeSolucion = "Solución analítica : ";
inline constexpr const char* kInformeGlover = "Glover (1954)";
inline constexpr const char* kInformeHunt = "Hunt (1999), lecho del río con conductancia";
inline constexpr const char* kInformeConductancia = "Conductancia del Lecho del Río (m/día) : ";
inline constexpr const char* kInformeLimite = "Distancia del Río al Límite del Valle (m) : ";
inline constexpr const char* kInformeCabeceraIncertidumbre
    = "               INCERTIDUMBRE: RANGOS DE LOS PARÁMETROS";
inline constexpr const char* kInformeRayaIncertidumbre
    = "             -----------------------------------------------------------";
inline constexpr const char* kInformeRangoTransmisividad = "Transmisividad (m^2/día) :  ";
inline constexpr const char* kInformeRangoCoeficiente = "Coeficiente de Almacenamiento :  ";
inline constexpr const char* kInformeRangoDistancia = "Distancia del Pozo al Río (m) : ";
inline constexpr const char* kInformeRangoConductancia
    = "Conductancia del Lecho del Río (m/día) : ";
inline constexpr const char* kInformeRangoSeparador = " a ";
inline constexpr const char* kInformeRealizaciones = "Realizaciones (hipercubo latino) : ";
inline constexpr const char* kInformeSemilla = "Semilla : ";
inline constexpr const char* kInformeCabeceraBandas1
    = "             PERIODO            VOLUMEN DETRAIDO ACUM. (m^3)                         "
      "RELACION DETRAIDO - BOMBEADO";
inline constexpr const char* kInformeCabeceraBandas2
    = "              (días)                   P5                 P50                 P95       "
      "  P5        P50        P95";
inline constexpr const char* kInformeRayaBandas
    = "            ---------------------------------------------------------------------------"
      "---------------------------";
inline constexpr const char* kPatronRelacionBanda = "0.000000";
inline constexpr int kAnchoRelacionBanda = 11; // characters of each ratio column
inline constexpr const char* kInformeCabeceraBombeos
    = "               BOMBEO (m^3/día)       INSTANTE FINAL DEL BOMBEO (días)  ";
inline constexpr const char* kInformeRayaBombeos
    = "             -----------------------------------------------------------";
inline constexpr const char* kInformeCabeceraResultados1
    = "             PERIODO         VOLUMEN BOMBEADO   VOLUMEN DETRAIDO  VOLUMEN DETRAIDO ACUM. ";
inline constexpr const char* kInformeCabeceraResultados2
    = "              (días)              (m^3)                (m^3)               (m^3)          ";
inline constexpr const char* kInformeRayaResultados
    = "            ------------------------------------------------------------------------------";
inline constexpr const char* kInformeSangriaFila = "        "; // 8 blanks

// Report format patterns.
inline constexpr const char* kPatronParametro = "#.00000";
inline constexpr const char* kPatronDosDecimales = "#.00";
inline constexpr const char* kPatronCaudal = "#####.0000";
inline constexpr const char* kPatronInstante = "###.0000";
inline constexpr const char* kPatronPeriodo = "#000.00";
inline constexpr const char* kPatronVolumen = "          #00000.0000";

} // namespace fluxen::textos
