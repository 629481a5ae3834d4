#pragma once

// The core's user-facing messages: the main window's, the checks', the schedule editor's and
// import's, the project file's. Sources are UTF-8.

namespace fluxen::textos {

// Calculate command.
inline constexpr const char* kRellene = "Rellene los valores necesarios para la simulación";
inline constexpr const char* kTransmisividadNoNumerica
    = " El Valor de Transmisividad no es numérico";
inline constexpr const char* kCoeficienteNoNumerico
    = " El Valor del Coeficiente de Almacenamiento no es numérico";
inline constexpr const char* kDistanciaNoNumerica
    = " La Distancia del Pozo al Río no es un valor numérico";
inline constexpr const char* kTiempoNoNumerico = " El Tiempo de Estudio no es un valor numérico";
inline constexpr const char* kNumTiemposNoNumerico
    = " El número de tiempos a considerar no es un valor numérico";
inline constexpr const char* kTransmisividadNoValida = " El Valor de Transmisividad no es válido";
inline constexpr const char* kCoeficienteNoValido
    = " El Valor del Coeficiente de Almacenamiento no es válido";
inline constexpr const char* kDistanciaNoValida
    = " La Distancia del Pozo al Rio no es un valor válido";
inline constexpr const char* kTiempoNoValido = " El Tiempo de Estudio no es un valor válido";
inline constexpr const char* kNumTiemposNoValido
    = " El número de tiempos a considerar no es un valor válido";
inline constexpr const char* kSinBombeos = " No se han definido Bombeos ";
inline constexpr const char* kSinFicheroSalida = " No se ha especificado un fichero de salida ";
inline constexpr const char* kSobreescribirAntes = "Se dispone a sobreescribir el fichero ";
inline constexpr const char* kSobreescribirDespues = " . Esta seguro?";
inline constexpr const char* kErrorAbrir = " Se ha producido un error al abrir el fichero: ";
inline constexpr const char* kErrorEscribir = " Se ha producido un error al escribir el fichero: ";
inline constexpr const char* kSalidaEsProyecto
    = "No se puede escribir sobre el fichero del proyecto: ";
inline constexpr const char* kSalidaEsBombeos
    = "No se puede escribir sobre el fichero de bombeos: ";
inline constexpr const char* kSalidasIguales
    = "El informe y el CSV no pueden ser el mismo fichero: ";
inline constexpr const char* kBandasIguales
    = "Las bandas no pueden escribirse en el mismo fichero que el informe o el CSV: ";
// A bands output (the command line's --bands) asked of a study without ranges.
inline constexpr const char* kBandasSinRangos
    = "El proyecto no tiene rangos de incertidumbre ([Incertidumbre]): --bands no tiene bandas "
      "que escribir";
// A bands output (the command line's --bands) asked of a project whose ranges are switched off.
inline constexpr const char* kBandasDesactivadas
    = "La incertidumbre del proyecto está desactivada (Activa=No, sección [Incertidumbre]): "
      "--bands no tiene bandas que escribir";
inline constexpr const char* kSolucionNoValida
    = "La solución del modelo tiene que ser Glover o Hunt";
inline constexpr const char* kConductanciaNoValida
    = "La conductancia del lecho del río tiene que ser un número mayor que 0";
inline constexpr const char* kLimiteNoValido
    = "La distancia del río al límite del valle tiene que "
      "ser un número mayor que la distancia del pozo al río";
inline constexpr const char* kHuntConLimite
    = "La solución de Hunt no admite un límite del valle: quite la conductancia o el límite";
// The models of a leaky streambed or aquifer (Hantush, Hunt2003, WardLough in [Modelo]).
inline constexpr const char* kLimiteSoloGlover
    = "Solo la solución de Glover admite un límite del valle: quite el límite o elija Glover";
inline constexpr const char* kFiltracionNoValida
    = "La longitud de filtración del lecho tiene que ser un número mayor que 0";
inline constexpr const char* kConductividadAcuitardoNoValida
    = "La conductividad vertical del acuitardo tiene que ser un número mayor o igual que 0";
inline constexpr const char* kEspesorAcuitardoNoValido
    = "El espesor del acuitardo tiene que ser un número mayor que 0";
inline constexpr const char* kPorosidadAcuitardoNoValida
    = "La porosidad eficaz del acuitardo tiene que ser un número mayor que 0 y no mayor que 1";
inline constexpr const char* kFaltaAcuiferoSuperior
    = "La solución de Ward y Lough necesita los datos del acuífero superior: su transmisividad, "
      "su coeficiente de almacenamiento y el goteo entre los dos acuíferos";
inline constexpr const char* kAcuiferoSuperiorNoValido
    = "La transmisividad y el coeficiente de almacenamiento del acuífero superior y el goteo "
      "entre los dos acuíferos tienen que ser números mayores que 0";

// Drawdown at observation points ([Descensos]): the checks of the points, in the project
// file's words. A point's messages are the text before, its number (from 1) and the text after.
inline constexpr const char* kPuntosNoValido
    = "El número de puntos de observación (Puntos, sección [Descensos]) no es un número entero";
inline constexpr const char* kDemasiadosPuntos
    = "Hay más de 50 puntos de observación (sección [Descensos]): el máximo es 50";
inline constexpr const char* kPuntoAntes = "El punto de observación ";
inline constexpr const char* kPuntoNoValido
    = " no son dos números separados por punto y coma (x;y, en metros)";
inline constexpr const char* kPuntoEnElPozo = " está en el pozo";
inline constexpr const char* kPuntoTrasElLimite = " está al otro lado del límite del valle";
// A drawdown output (the command line's --drawdown) asked of a study without points.
inline constexpr const char* kDescensosSinPuntos
    = "El proyecto no tiene puntos de observación ([Descensos]): --drawdown no tiene descensos "
      "que escribir";
inline constexpr const char* kDescensosMismoFichero
    = "Los descensos no pueden escribirse en el mismo fichero que otra salida: ";
// A drawdown that is not a finite number: the run writes nothing.
inline constexpr const char* kDescensosDetenidos
    = "El cálculo de los descensos se ha detenido por un desbordamiento numérico en el punto de "
      "observación ";
inline constexpr const char* kDescensosDetenidosPaso = ", paso ";
// The drawdown chart's legend: "Punto 2 (x −20,5; y 30)".
inline constexpr const char* kLeyendaPunto = "Punto ";
inline constexpr const char* kLeyendaPuntoX = " (x ";
inline constexpr const char* kLeyendaPuntoY = "; y ";
inline constexpr const char* kLeyendaPuntoFin = ")";
// The solutions whose drawdown is not worked out: Hunt (2003) and Ward and Lough (2011).
inline constexpr const char* kDescensosSinSolucion
    = "Los descensos en puntos de observación no se calculan con las soluciones de Hunt (2003) "
      "ni de Ward y Lough (2011): quite la sección [Descensos] o elija otra solución";

// Uncertainty: the checks of the ranges, the count and the seed.
inline constexpr const char* kRangoTransmisividadNoValido
    = "El rango de Transmisividad tiene que "
      "ser mínimo;máximo, dos números mayores que 0";
inline constexpr const char* kRangoTransmisividadInvertido
    = "El mínimo del rango de Transmisividad es mayor que el máximo";
inline constexpr const char* kRangoCoeficienteNoValido
    = "El rango del Coeficiente de Almacenamiento tiene que ser mínimo;máximo, dos números "
      "mayores que 0";
inline constexpr const char* kRangoCoeficienteInvertido
    = "El mínimo del rango del Coeficiente de Almacenamiento es mayor que el máximo";
inline constexpr const char* kRangoDistanciaNoValido = "El rango de la Distancia del Pozo al Río "
                                                       "tiene que ser mínimo;máximo, dos números "
                                                       "mayores que 0";
inline constexpr const char* kRangoDistanciaInvertido
    = "El mínimo del rango de la Distancia del Pozo al Río es mayor que el máximo";
inline constexpr const char* kRangoConductanciaNoValido
    = "El rango de la Conductancia del lecho tiene que ser mínimo;máximo, dos números mayores "
      "que 0";
inline constexpr const char* kRangoConductanciaInvertido
    = "El mínimo del rango de la Conductancia del lecho es mayor que el máximo";
inline constexpr const char* kRangoFiltracionNoValido
    = "El rango de la Longitud de filtración tiene que ser mínimo;máximo, dos números mayores "
      "que 0";
inline constexpr const char* kRangoFiltracionInvertido
    = "El mínimo del rango de la Longitud de filtración es mayor que el máximo";
inline constexpr const char* kRangoConductividadAcuitardoNoValido
    = "El rango de la Conductividad del acuitardo tiene que ser mínimo;máximo, dos números "
      "mayores que 0";
inline constexpr const char* kRangoConductividadAcuitardoInvertido
    = "El mínimo del rango de la Conductividad del acuitardo es mayor que el máximo";
inline constexpr const char* kRangoDistanciaMuro
    = "El máximo del rango de la Distancia del Pozo al Río tiene que ser menor que la distancia "
      "al límite del valle";
// Uncertainty, as the dialog's two boxes tell a range's fault (the project file's form keeps the
// messages above): "Falta el máximo del rango de Transmisividad", "El mínimo del rango de
// Transmisividad no es un número", "… es 0: tiene que ser mayor que 0", "… es negativo: …".
inline constexpr const char* kCajaFalta = "Falta el ";
inline constexpr const char* kCajaEl = "El ";
inline constexpr const char* kCajaMinimo = "mínimo";
inline constexpr const char* kCajaMaximo = "máximo";
inline constexpr const char* kDelRangoTransmisividad = " del rango de Transmisividad";
inline constexpr const char* kDelRangoCoeficiente = " del rango del Coeficiente de Almacenamiento";
inline constexpr const char* kDelRangoDistancia = " del rango de la Distancia del Pozo al Río";
inline constexpr const char* kDelRangoConductancia = " del rango de la Conductancia del lecho";
inline constexpr const char* kDelRangoFiltracion = " del rango de la Longitud de filtración";
inline constexpr const char* kDelRangoConductividadAcuitardo
    = " del rango de la Conductividad del acuitardo";
inline constexpr const char* kCajaNoNumero = " no es un número";
inline constexpr const char* kCajaCero = " es 0: tiene que ser mayor que 0";
inline constexpr const char* kCajaNegativo = " es negativo: tiene que ser mayor que 0";
inline constexpr const char* kRangoConductanciaSinHunt
    = "Un rango de la Conductancia del lecho necesita la solución de Hunt";
inline constexpr const char* kRangoFiltracionSinHantush
    = "Un rango de la Longitud de filtración necesita la solución de Hantush";
inline constexpr const char* kRangoConductividadAcuitardoSinHunt2003
    = "Un rango de la Conductividad del acuitardo necesita la solución de Hunt (2003)";
inline constexpr const char* kRealizacionesNoValidas
    = "El número de realizaciones tiene que ser un número entero de 1 a 100000";
inline constexpr const char* kSemillaNoValida
    = "La semilla tiene que ser un número entero de 0 a 18446744073709551615";
inline constexpr const char* kCalculoDetenido
    = "El cálculo se ha detenido por un desbordamiento numérico en el paso ";
inline constexpr const char* kSinMemoria
    = "No hay memoria suficiente para el cálculo: no se ha escrito ningún fichero";
// An uncertainty realization that overflowed: "El cálculo de la realización 3 (Transmisividad
// = 1000, Coeficiente de Almacenamiento = 0,1, Distancia del Pozo al Río = 1,2E+200) se ha
// detenido por un desbordamiento numérico en el paso 1", the conductance too under Hunt.
inline constexpr const char* kRealizacionDetenida = "El cálculo de la realización ";
inline constexpr const char* kRealizacionTransmisividad = " (Transmisividad = ";
inline constexpr const char* kRealizacionCoeficiente = ", Coeficiente de Almacenamiento = ";
inline constexpr const char* kRealizacionDistancia = ", Distancia del Pozo al Río = ";
inline constexpr const char* kRealizacionConductancia = ", Conductancia del lecho = ";
inline constexpr const char* kRealizacionFiltracion = ", Longitud de filtración = ";
inline constexpr const char* kRealizacionConductividadAcuitardo
    = ", Conductividad del acuitardo = ";
inline constexpr const char* kRealizacionDetenidaPaso
    = ") se ha detenido por un desbordamiento numérico en el paso ";

// Pumping schedule editor.
inline constexpr const char* kSinTiempoEstudio = "No se ha definido el tiempo de estudio";
inline constexpr const char* kTiempoEstudioNoValido
    = "El Valor de Tiempo de Estudio es un valor no válido";
inline constexpr const char* kValoresNoValidos = "Valores no válidos";
inline constexpr const char* kFueraTiempoEstudio = "Valor fuera del Tiempo de estudio";
inline constexpr const char* kDemasiadosBombeos = "No se pueden añadir más de 500 bombeos";
inline constexpr const char* kLineaBombeo = "Bombeo ";
inline constexpr const char* kLineaSeparador = " : ";
inline constexpr const char* kLineaUnidad = " m^3/dia  Instante Final ";

// Pumping schedule imported from a CSV file: "Línea N: " and the reason, or a message about
// the whole file; the question before the list is replaced.
inline constexpr const char* kImportarLinea = "Línea ";
inline constexpr const char* kImportarTrasLinea = ": ";
inline constexpr const char* kImportarSinBombeos = "El fichero no tiene ningún bombeo";
inline constexpr const char* kImportarNulo = "tiene un carácter nulo: no es un fichero de texto";
inline constexpr const char* kImportarSinSeparador
    = "no tiene dos columnas separadas por «;» o por «,»";
inline constexpr const char* kImportarColumnas
    = "se esperan 2 columnas (bombeo e instante final) y hay ";
inline constexpr const char* kImportarComillasAbiertas = "unas comillas no se cierran";
inline constexpr const char* kImportarTrasComillas = "hay texto detrás de unas comillas de cierre";
inline constexpr const char* kImportarCampoCaudal = "el bombeo (1.ª columna)";
inline constexpr const char* kImportarCampoInstante = "el instante final (2.ª columna)";
inline constexpr const char* kImportarFalta = "falta ";
inline constexpr const char* kImportarNoNumero = " no es un número";
inline constexpr const char* kImportarPunto
    = " lleva un punto: con «;» como separador la coma es la decimal y no se admiten "
      "separadores de miles";
inline constexpr const char* kImportarComa
    = " lleva una coma: con «,» como separador el punto es el decimal y no se admiten "
      "separadores de miles";
inline constexpr const char* kImportarDesorden
    = "el instante final es anterior al de la fila de antes: las filas van en orden de "
      "instante final";
// Basin projects: the checks of the [Cuenca] section and of the model for a basin.
inline constexpr const char* kCuencaConLimite
    = "Una cuenca no admite un límite del valle (Limite, sección [Modelo])";
inline constexpr const char* kCuencaConIncertidumbre
    = "Una cuenca no admite todavía rangos de incertidumbre (sección [Incertidumbre])";
inline constexpr const char* kCuencaFaltaRios
    = "Falta el fichero de la red de ríos (Rios, sección [Cuenca])";
inline constexpr const char* kCuencaFaltaPozos
    = "Falta el fichero de los pozos (Pozos, sección [Cuenca])";
inline constexpr const char* kCuencaFaltaBombeos
    = "Falta el fichero de los bombeos (Bombeos, sección [Cuenca])";
inline constexpr const char* kRepartoDesconocido
    = "El reparto tiene que ser web2, web1, inverso2 o inverso1, no: ";
inline constexpr const char* kProximidadDesconocida
    = "La proximidad tiene que ser adyacente+expansivo, expansivo, adyacente, radio o todo, no: ";
inline constexpr const char* kRadioNoValido
    = "Con la proximidad radio, el radio (Radio, en metros) tiene que ser un número mayor que 0";
inline constexpr const char* kUmbralNoValido
    = "El umbral (Umbral) tiene que ser un número mayor que 0 y menor que 1";
inline constexpr const char* kFraccionMinimaNoValida
    = "La fracción mínima (FraccionMinima) tiene que ser un número de 0 a menos de 1";
inline constexpr const char* kEpsgNoValido
    = "El EPSG tiene que ser un número entero mayor que 0, no: ";
inline constexpr const char* kCuencaNoEsCuenca
    = "El proyecto no es de una cuenca: le falta la sección [Cuenca]: ";
inline constexpr const char* kTramoSinConductanciaAntes = "Con la solución de Hunt, el tramo ";
inline constexpr const char* kTramoSinConductanciaDespues
    = " no tiene conductancia: ni en su campo ni en la sección [Modelo] (Conductancia)";
/// A file that cannot be read (the command line's run and the basin say it alike).
inline constexpr const char* kNoLegible = "No se puede leer el fichero: ";
/// An input file (a project, a schedule, a basin's CSV) larger than allowed, or with a line
/// longer than allowed, and its name (limits in proyecto/ficheros.h).
inline constexpr const char* kEntradaGrande = "El fichero es demasiado grande (más de 64 MiB): ";
inline constexpr const char* kEntradaLineaLarga
    = "El fichero tiene una línea demasiado larga (más de 1 MiB): ";
inline constexpr const char* kCuencaEntradaSalida
    = "No se puede escribir sobre un fichero de datos de la cuenca: ";
inline constexpr const char* kCuencaSalidasIguales
    = "Dos salidas de la cuenca no pueden ser el mismo fichero: ";
inline constexpr const char* kCuencaCancelada = "El cálculo de la cuenca se ha cancelado";
inline constexpr const char* kCuencaDetenida
    = "El cálculo de la cuenca se ha detenido por un desbordamiento numérico en el paso ";
// Basin: the CSV of wells and the CSV of the wells' schedules ("Línea N: " and the reason).
inline constexpr const char* kComillaAbre = "«";
inline constexpr const char* kComillaCierra = "»";
inline constexpr const char* kPozosColumnas = "se esperan 3 columnas (pozo, x e y) y hay ";
inline constexpr const char* kPozosCampoNombre = "el nombre del pozo (1.ª columna)";
inline constexpr const char* kPozosCampoX = "la x (2.ª columna)";
inline constexpr const char* kPozosCampoY = "la y (3.ª columna)";
inline constexpr const char* kPozoRepetidoAntes = "el pozo ";
inline constexpr const char* kPozoRepetidoDespues = " ya está en la línea ";
inline constexpr const char* kPozosSinPozos = "El fichero no tiene ningún pozo";
// The map's proposed well saved into the project's wells.
inline constexpr const char* kPozoNuevoSinNombre = "El pozo nuevo necesita un nombre";
inline constexpr const char* kPozoNuevoUsadoAntes = "Ya hay un pozo ";
inline constexpr const char* kPozoNuevoUsadoDespues = " en ";
inline constexpr const char* kPozoNuevoPreguntaAntes = "Se añadirá el pozo ";
inline constexpr const char* kPozoNuevoPreguntaA = " a ";
inline constexpr const char* kPozoNuevoPreguntaY = " y ";
inline constexpr const char* kPozoNuevoPreguntaDespues
    = ", que se reescribirán enteros. ¿Desea seguir?";
inline constexpr const char* kPozoNuevoCapaIgual
    = "Los pozos no pueden escribirse sobre un fichero de la cuenca: ";
inline constexpr const char* kPozoNuevoNoEscrito
    = "No se ha podido escribir el fichero, y los de la cuenca quedan como estaban: ";
inline constexpr const char* kPozoNuevoAMediasAntes = "Se ha escrito el pozo nuevo en ";
inline constexpr const char* kPozoNuevoAMediasDespues
    = ", pero no se ha podido escribir su bombeo, ni deshacer lo escrito: ";
inline constexpr const char* kBombeosCuencaColumnas
    = "se esperan 3 columnas (pozo, bombeo e instante final) y hay ";
inline constexpr const char* kBombeosCuencaCampoCaudal = "el bombeo (2.ª columna)";
inline constexpr const char* kBombeosCuencaCampoInstante = "el instante final (3.ª columna)";
inline constexpr const char* kPozoDesconocidoAntes = "el pozo ";
inline constexpr const char* kPozoDesconocidoDespues = " no está entre los pozos de la cuenca";
inline constexpr const char* kImportarSustituirAntes = "¿Sustituir los bombeos de la lista (";
inline constexpr const char* kImportarSustituirMedio = ") por los del fichero (";
inline constexpr const char* kImportarSustituirDespues = ")?";
// The window's import into a list that has periods: replace them, or append the file's.
inline constexpr const char* kImportarAnadirDespues
    = "), o añadir los del fichero al final de la lista?";
// A rate below 0 ("Línea N: el bombeo (1.ª columna) es negativo: …").
inline constexpr const char* kImportarNegativo = " es negativo: un bombeo es 0 o mayor";
// Appending: the file's first row ends before the list's last period.
inline constexpr const char* kImportarAntesDeLaLista
    = "el instante final es anterior al del último bombeo de la lista: los bombeos del fichero "
      "se añaden al final, en orden de instante final";
// The window's import of rows past the study time: the study time may be extended to them.
inline constexpr const char* kAmpliarTiempoAntes = "Los bombeos del fichero llegan hasta el día ";
inline constexpr const char* kAmpliarTiempoMedio = ", después del tiempo de estudio (";
inline constexpr const char* kAmpliarTiempoPregunta = " días). ¿Ampliar el tiempo de estudio a ";
inline constexpr const char* kAmpliarTiempoDespues = " días?";

// The basin's map: its legend, the time shown, the scale bar and the panels' series.
inline constexpr const char* kMapaSinDetraccion = "Sin detracción";
inline constexpr const char* kMapaGuionClases = " – ";
inline constexpr const char* kMapaMasDe = "más de ";
inline constexpr const char* kMapaDia = "Día ";
inline constexpr const char* kMapaPasoAntes = " (paso ";
inline constexpr const char* kMapaPasoMedio = " de ";
inline constexpr const char* kMapaPasoDespues = ")";
inline constexpr const char* kMapaMaximo = "Caudal más alto del estudio";
inline constexpr const char* kMapaMetros = " m";
inline constexpr const char* kMapaKilometros = " km";
inline constexpr const char* kMapaOtrosPozosAntes = "Otros pozos (";
inline constexpr const char* kMapaOtrosPozosDespues = ")";
inline constexpr const char* kMapaPozoPropuesto = "Pozo propuesto";
inline constexpr const char* kMapaPozo = "Pozo ";
inline constexpr const char* kMapaTramo = "Tramo ";
inline constexpr const char* kTablaTiempo = "Tiempo (días)";
inline constexpr const char* kTablaTotal = "Total (m³/día)";
inline constexpr const char* kTablaTramo = "Tramo";
inline constexpr const char* kTablaDistancia = "Distancia (m)";
inline constexpr const char* kTablaFraccion = "Fracción al final";
inline constexpr const char* kTablaVolumen = "Volumen (m³)";
inline constexpr const char* kTablaCaudalPozo = "Caudal del pozo (m³/día)";
inline constexpr const char* kTablaAntes = "Tramo sin el propuesto (m³/día)";
inline constexpr const char* kTablaDespues = "Tramo con el propuesto (m³/día)";

// The basin's map: the proposed well's dialog.
inline constexpr const char* kPropuestoCaudal
    = "El bombeo del pozo propuesto tiene que ser un número mayor que 0 (m³/día)";
inline constexpr const char* kPropuestoDesde
    = "El día en que empieza el bombeo tiene que ser un número de 0 en adelante";
inline constexpr const char* kPropuestoHasta
    = "El día en que termina el bombeo tiene que ser un número mayor que el día en que empieza";

// Main window: the line that names the model.
inline constexpr const char* kLineaModeloGlover = "Modelo: Glover (1954), lecho sin resistencia";
inline constexpr const char* kLineaModeloHunt = "Modelo: Hunt (1999), conductancia del lecho ";
inline constexpr const char* kLineaModeloUnidadConductancia = " m/día";
inline constexpr const char* kLineaModeloHantush
    = "Modelo: Hantush (1965), longitud de filtración del lecho ";
inline constexpr const char* kLineaModeloUnidadFiltracion = " m";
inline constexpr const char* kLineaModeloHunt2003
    = "Modelo: Hunt (2003), acuitardo con goteo; conductancia del lecho ";
inline constexpr const char* kLineaModeloWardLough
    = "Modelo: Ward y Lough (2011), dos acuíferos; conductancia del lecho ";
inline constexpr const char* kLineaModeloLimite = ", límite del valle a ";
inline constexpr const char* kLineaModeloUnidadLimite = " m";
inline constexpr const char* kLineaModeloNoValido
    = "Modelo: datos no válidos (menú Simulación, Modelo…)";

// Main window: the line that tells whether the uncertainty study is on ("Incertidumbre: 1.000
// realizaciones, T, S"); none without ranges.
inline constexpr const char* kLineaIncertidumbre = "Incertidumbre: ";
inline constexpr const char* kLineaIncertidumbreRealizacion = " realización";
inline constexpr const char* kLineaIncertidumbreRealizaciones = " realizaciones";
inline constexpr const char* kLineaIncertidumbreSeparador = ", ";
inline constexpr const char* kLineaIncertidumbreT = "T";
inline constexpr const char* kLineaIncertidumbreS = "S";
inline constexpr const char* kLineaIncertidumbreD = "d";
inline constexpr const char* kLineaIncertidumbreLambda = "λ";
inline constexpr const char* kLineaIncertidumbreFiltracion = "L";
inline constexpr const char* kLineaIncertidumbreAcuitardo = "K′";
inline constexpr const char* kLineaIncertidumbreDesactivada
    = "Incertidumbre: desactivada (Simulación, Incertidumbre…)";
inline constexpr const char* kLineaIncertidumbreNoValida
    = "Incertidumbre: no válida (Simulación, Incertidumbre…)";

// Main window: the project's name and unsaved changes, the recent projects.
inline constexpr const char* kTituloPrograma = "Fluxen";
inline constexpr const char* kTituloSeparador = " — ";
inline constexpr const char* kMarcaCambios = "*";
inline constexpr const char* kCambiosSinGuardar
    = "Los datos de simulación tienen cambios sin guardar. ¿Desea guardarlos?";
inline constexpr const char* kProyectoNoEncontrado = "No se encuentra el proyecto: ";
// Where a report named without a folder went, when the documents folder was not there.
inline constexpr const char* kInformeEnDocumentosCreada
    = "La carpeta de documentos no existía y se ha creado; el informe se ha guardado en ";
inline constexpr const char* kInformeEnCarpetaPersonal
    = "La carpeta de documentos no existe y no se puede crear; el informe se ha guardado en la "
      "carpeta personal: ";
inline constexpr const char* kExtensionProyecto = ".ini";

/// The extension of a pumping schedule's CSV file, without its dot.
inline constexpr const char* kExtensionBombeos = "csv";

// Project file.
inline constexpr const char* kNoEsProyecto = "No es un fichero de Proyecto Fluxen";
inline constexpr const char* kBombeosFicheroNoValido
    = "El número de bombeos del fichero no es válido";
inline constexpr const char* kErrorGuardar = " Se ha producido un error al guardar el fichero: ";

// Study time used when the box holds nothing usable and the schedule is empty.
inline constexpr const char* kTiempoEstudioPorDefecto = "50";

} // namespace fluxen::textos
