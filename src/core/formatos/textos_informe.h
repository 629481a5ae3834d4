/*
 * Holds the Spanish texts of the pumping report and the basin report as compile-time constants,
 * with the number patterns and one column width used with them. Labels end in a colon and blanks
 * so a value can follow directly. Tables come as one or two header lines and a dash rule. Some
 * pieces fit together around numbers, as kInformePunto, kInformePuntoX, kInformePuntoY and
 * kInformePuntoFin read "Punto N :  x = X m   y = Y m".
 */
#pragma once

// The report's texts and number patterns. Sources are UTF-8; the report writer converts to
// Windows-1252 on output.

namespace fluxen::textos {

// Report.
inline constexpr const char* kInformeSangria = "                 "; // 17 blanks
// The trailing blanks differ between labels (two here, one in kInformeDistancia), so the values
// after them do not start in one column; keep each label's blanks when editing.
inline constexpr const char* kInformeTransmisividad = "Transmisividad (m^2/día) :  ";
inline constexpr const char* kInformeCoeficiente = "Coeficiente de Almacenamiento :  ";
inline constexpr const char* kInformeDistancia = "Distancia del Pozo al Río (m) : ";
inline constexpr const char* kInformeTiempo = "Tiempo de Estudio (días) : ";
inline constexpr const char* kInformeNumTiempos
    = "Número de Tiempos a considerar para el estudio : ";
// Followed in the text set by the model names kInformeGlover to kInformeWardLough, each a whole
// phrase with no colon, unlike the parameter labels.
inline constexpr const char* kInformeSolucion = "Solución analítica : ";
inline constexpr const char* kInformeGlover = "Glover (1954)";
inline constexpr const char* kInformeHunt = "Hunt (1999), lecho del río con conductancia";
// The parameter labels from here to kInformeGoteo each belong to one model: bed conductance,
// valley limit, leakage length, aquitard data and upper-aquifer data.
inline constexpr const char* kInformeConductancia = "Conductancia del Lecho del Río (m/día) : ";
inline constexpr const char* kInformeLimite = "Distancia del Río al Límite del Valle (m) : ";
inline constexpr const char* kInformeHantush
    = "Hantush (1965), lecho del río con longitud de filtración";
inline constexpr const char* kInformeFiltracion = "Longitud de Filtración del Lecho (m) : ";
inline constexpr const char* kInformeHunt2003
    = "Hunt (2003), acuífero semiconfinado bajo un acuitardo con goteo";
inline constexpr const char* kInformeConductividadAcuitardo
    = "Conductividad Vertical del Acuitardo (m/día) : ";
inline constexpr const char* kInformeEspesorAcuitardo = "Espesor del Acuitardo (m) : ";
inline constexpr const char* kInformePorosidadAcuitardo = "Porosidad Eficaz del Acuitardo : ";
inline constexpr const char* kInformeWardLough
    = "Ward y Lough (2011), dos acuíferos con goteo, el río en el superior";
inline constexpr const char* kInformeTransmisividadSuperior
    = "Transmisividad del Acuífero Superior (m^2/día) : ";
inline constexpr const char* kInformeCoeficienteSuperior
    = "Coeficiente de Almacenamiento del Acuífero Superior : ";
inline constexpr const char* kInformeGoteo = "Goteo entre los Acuíferos (1/día) : ";
// The uncertainty block opens with an indented title and a dash rule whose text matches
// kInformeRayaBombeos and kInformeRayaDescensos.
inline constexpr const char* kInformeCabeceraIncertidumbre
    = "               INCERTIDUMBRE: RANGOS DE LOS PARÁMETROS";
inline constexpr const char* kInformeRayaIncertidumbre
    = "             -----------------------------------------------------------";
// The range labels repeat the parameter labels word for word, trailing blanks included, so both
// blocks line up the same way.
inline constexpr const char* kInformeRangoTransmisividad = "Transmisividad (m^2/día) :  ";
inline constexpr const char* kInformeRangoCoeficiente = "Coeficiente de Almacenamiento :  ";
inline constexpr const char* kInformeRangoDistancia = "Distancia del Pozo al Río (m) : ";
inline constexpr const char* kInformeRangoConductancia
    = "Conductancia del Lecho del Río (m/día) : ";
inline constexpr const char* kInformeRangoFiltracion = "Longitud de Filtración del Lecho (m) : ";
inline constexpr const char* kInformeRangoConductividadAcuitardo
    = "Conductividad Vertical del Acuitardo (m/día) : ";
// Put between the two ends of a range.
inline constexpr const char* kInformeRangoSeparador = " a ";
inline constexpr const char* kInformeRealizaciones = "Realizaciones (hipercubo latino) : ";
inline constexpr const char* kInformeSemilla = "Semilla : ";
// The band table header spans two lines: the second names P5, P50 and P95, first for the
// accumulated depleted volume and then for the ratio of depleted to pumped water.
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
// Each of the three ratio columns under kInformeCabeceraBandas2 is this many characters wide.
inline constexpr int kAnchoRelacionBanda = 11; // characters of each ratio column
// The pumping table lists a flow in cubic metres per day and the instant, in days, at which that
// pumping ends.
inline constexpr const char* kInformeCabeceraBombeos
    = "               BOMBEO (m^3/día)       INSTANTE FINAL DEL BOMBEO (días)  ";
inline constexpr const char* kInformeRayaBombeos
    = "             -----------------------------------------------------------";
// The results header has four columns: the period in days, the pumped volume, the depleted volume
// and the accumulated depleted volume, all in cubic metres.
inline constexpr const char* kInformeCabeceraResultados1
    = "             PERIODO         VOLUMEN BOMBEADO   VOLUMEN DETRAIDO  VOLUMEN DETRAIDO ACUM. ";
inline constexpr const char* kInformeCabeceraResultados2
    = "              (días)              (m^3)                (m^3)               (m^3)          ";
inline constexpr const char* kInformeRayaResultados
    = "            ------------------------------------------------------------------------------";
// Eight blanks, against the seventeen of kInformeSangria.
inline constexpr const char* kInformeSangriaFila = "        "; // 8 blanks
// The drawdown block names each observation point with its coordinates, then gives a two-column
// table of period and drawdown in metres.
inline constexpr const char* kInformeCabeceraDescensos
    = "               DESCENSOS EN LOS PUNTOS DE OBSERVACIÓN";
inline constexpr const char* kInformeRayaDescensos
    = "             -----------------------------------------------------------";
inline constexpr const char* kInformePunto = "Punto ";
inline constexpr const char* kInformePuntoX = " :  x = ";
inline constexpr const char* kInformePuntoY = " m   y = ";
inline constexpr const char* kInformePuntoFin = " m";
inline constexpr const char* kInformeCabeceraTablaDescensos1
    = "             PERIODO            DESCENSO (m)";
inline constexpr const char* kInformeCabeceraTablaDescensos2 = "              (días)";
inline constexpr const char* kInformeRayaTablaDescensos
    = "            ---------------------------------";
// The leading blanks of kPatronDescenso and kPatronVolumen are part of the pattern text itself.
inline constexpr const char* kPatronDescenso = "          #0.000000";
inline constexpr const char* kPatronCoordenada = "0.00";

// Report format patterns.
inline constexpr const char* kPatronParametro = "#.00000";
// These are pattern strings for the report's number formatter, not literal text; edit them with
// that formatter's syntax in mind.
inline constexpr const char* kPatronDosDecimales = "#.00";
inline constexpr const char* kPatronCaudal = "#####.0000";
inline constexpr const char* kPatronInstante = "###.0000";
inline constexpr const char* kPatronPeriodo = "#000.00";
inline constexpr const char* kPatronVolumen = "          #00000.0000";

// The basin's report (UTF-8).
inline constexpr const char* kCuencaTitulo = "FLUXEN: DETRACCIÓN DE CAUDAL EN UNA CUENCA";
inline constexpr const char* kCuencaRaya
    = "==========================================================================";
// Unlike the pumping report, these labels stay in UTF-8 and use superscript characters for units
// (m², m³), which take more than one byte each.
inline constexpr const char* kCuencaProyecto = "Proyecto: ";
inline constexpr const char* kCuencaRed = "Red de ríos: ";
// kCuencaCapa, kCuencaTramosRios, kCuencaRios and kCuencaNumPozos start with a comma or blank
// because they sit between values on one line rather than opening one.
inline constexpr const char* kCuencaCapa = ", capa ";
inline constexpr const char* kCuencaTramosRios = " tramos en ";
inline constexpr const char* kCuencaRios = " ríos";
inline constexpr const char* kCuencaSistema = "Sistema de referencia: ";
inline constexpr const char* kCuencaPozos = "Pozos: ";
inline constexpr const char* kCuencaBombeos = "Bombeos: ";
inline constexpr const char* kCuencaNumPozos = " pozos";
inline constexpr const char* kCuencaTransmisividad = "Transmisividad (m²/día): ";
inline constexpr const char* kCuencaCoeficiente = "Coeficiente de almacenamiento: ";
inline constexpr const char* kCuencaTiempo = "Tiempo de estudio (días): ";
// kCuencaPasos, kCuencaPasosDe and kCuencaDias join the study time, the number of steps and the
// step length on one line.
inline constexpr const char* kCuencaPasos = " en ";
inline constexpr const char* kCuencaPasosDe = " pasos de ";
inline constexpr const char* kCuencaDias = " días";
// The basin report names two models, a bed without resistance and a bed with conductance.
// kCuencaLambdaGlobal and kCuencaLambdaCampo say where each reach's conductance comes from.
inline constexpr const char* kCuencaModeloGlover = "Modelo: Glover (1954), lecho sin resistencia";
inline constexpr const char* kCuencaModeloHunt = "Modelo: Hunt (1999), lecho con conductancia";
inline constexpr const char* kCuencaLambdaGlobal
    = "Conductancia de los tramos sin la suya (m/día): ";
inline constexpr const char* kCuencaLambdaCampo = "Conductancia de cada tramo: campo ";
inline constexpr const char* kCuencaMetodo
    = "Método: funciones analíticas de detracción (Zipper et al. 2018, 2019)";
inline constexpr const char* kCuencaReparto = "Reparto: ";
inline constexpr const char* kCuencaProximidad = "Proximidad: ";
inline constexpr const char* kCuencaRadio = "Radio (m): ";
inline constexpr const char* kCuencaUmbral = "Umbral del radio expansivo: ";
inline constexpr const char* kCuencaFraccionMinima = "Fracción mínima: ";
// kCuencaAlFinal and kCuencaPeorPaso open a parenthesis that kCuencaCierreT closes after the time
// in days; kCuencaPeorPasoT separates the step number from the time.
inline constexpr const char* kCuencaAlFinal = "AL FINAL DEL ESTUDIO (t = ";
inline constexpr const char* kCuencaPeorPaso = "EN EL PASO DE MAYOR DETRACCIÓN TOTAL (paso ";
inline constexpr const char* kCuencaPeorPasoT = ", t = ";
inline constexpr const char* kCuencaCierreT = " días)";
// The river and reach tables share kCuencaRayaTabla; each header's second line carries the units
// under the flow and volume columns.
inline constexpr const char* kCuencaCabeceraRios
    = "  Río                                   Caudal detraído   Volumen detraído";
inline constexpr const char* kCuencaCabeceraRios2
    = "                                              (m³/día)   acumulado (m³)";
inline constexpr const char* kCuencaCabeceraTramos
    = "  Tramo                 Río                Caudal detraído   Volumen detraído";
inline constexpr const char* kCuencaCabeceraTramos2
    = "                                                  (m³/día)   acumulado (m³)";
inline constexpr const char* kCuencaRayaTabla
    = "  ------------------------------------------------------------------------";
inline constexpr const char* kCuencaSinRio = "(sin río)";
inline constexpr const char* kCuencaTotal = "Total";
// Leaves a parenthesis open for the count, which kCuencaTramosPrimerosFin closes.
inline constexpr const char* kCuencaTramosPrimeros = "  Los tramos que más pierden (hasta ";
inline constexpr const char* kCuencaTramosPrimerosFin = "):";
inline constexpr const char* kCuencaBalance = "BALANCE DE LOS POZOS";
inline constexpr const char* kCuencaBombeado = "Volumen bombeado (m³): ";
inline constexpr const char* kCuencaDetraido = "Volumen detraído de los ríos (m³): ";
// Followed by the wells' names, or by kCuencaNinguno when there are none.
inline constexpr const char* kCuencaSinTramo
    = "POZOS SIN NINGÚN TRAMO AL ALCANCE AL FINAL (no detraen nada): ";
inline constexpr const char* kCuencaNinguno = "ninguno";
// Descriptions of the distribution options; the first two use superscripts and the integral sign,
// each several bytes in UTF-8.
inline constexpr const char* kRepartoWeb2 = "web², ∫ r⁻² ds a lo largo del tramo";
inline constexpr const char* kRepartoWeb1 = "web, ∫ r⁻¹ ds a lo largo del tramo";
inline constexpr const char* kRepartoInverso2 = "inverso del cuadrado de la distancia";
inline constexpr const char* kRepartoInverso1 = "inverso de la distancia";
// Descriptions of the proximity options, which choose the reaches a well may draw water from.
inline constexpr const char* kProximidadAdyacenteExpansivo
    = "tramos adyacentes y los que alcanza el radio expansivo";
inline constexpr const char* kProximidadExpansivo = "radio expansivo";
inline constexpr const char* kProximidadAdyacente = "tramos adyacentes (vecinos de Delaunay)";
inline constexpr const char* kProximidadRadio = "radio fijo";
inline constexpr const char* kProximidadTodo = "todos los tramos";

} // namespace fluxen::textos
