/*
 * Holds the desktop program's texts and the Qt resource paths of its help pages and icons as UTF-8
 * constants. The windows turn them into QString through QString::fromUtf8 or qtexto, so accents
 * and symbols such as ³, λ and ′ must stay UTF-8. Several follow Qt conventions rather than plain
 * text: "&" marks a key, "%1" and "%2" are filled by QString::arg, ";;" separates the filters of a
 * file dialog, and some are HTML shown as rich text. A change here reaches every control that uses
 * the constant, and some constants serve two controls.
 */
#pragma once

// The desktop program's texts: captions, labels, menus, axis titles, help, and the resource
// paths of its pictures and pages.

namespace fluxen::textos {

// Title of the windows and of every message box.
inline constexpr const char* kTituloAplicacion = "Fluxen";

// Main window.
inline constexpr const char* kMarcoPeriodos = "Periodos de Bombeo";
inline constexpr const char* kMarcoBombeo = "Bombeo";
// Captions of the main window's group boxes; the labels after them name each field with its unit
// in brackets, metres and days throughout.
inline constexpr const char* kMarcoSimulacion = "Datos de Simulación";
inline constexpr const char* kMarcoAcuifero = "Datos del Acuífero";
// The units the user is asked for: T in square metres per day, the distance in metres, the times
// in days.
inline constexpr const char* kEtiquetaTransmisividad = "Transmisividad (m^2/día)";
inline constexpr const char* kEtiquetaCoeficiente = "Coeficiente de Almacenamiento";
inline constexpr const char* kEtiquetaDistancia = "Distancia del Pozo al Río (m)";
inline constexpr const char* kEtiquetaTiempo = "Tiempo de Estudio (días)";
inline constexpr const char* kEtiquetaNumTiempos = "Número de Tiempos a Considerar";
inline constexpr const char* kEtiquetaFichero = "Fichero de Salida de Resultados";
inline constexpr const char* kEtiquetaCaudal = "Bombeo (m^3/día)";
inline constexpr const char* kEtiquetaInstante = "Instante Final del Bombeo";
// The blanks around the dots are part of the caption and widen the small button that opens the
// file chooser.
inline constexpr const char* kBotonElegirFichero = "   ...   ";
inline constexpr const char* kBotonAnadir = "Añadir Bombeo";
inline constexpr const char* kBotonEliminar = "Eliminar Bombeo";
// The caption of the button that starts the calculation with the data typed in the window.
inline constexpr const char* kBotonCalcular = "Calcular";
// The menus' captions: "&" marks each one's key (Alt+key on the menu bar, the key alone in an
// open menu), unique within its menu.
inline constexpr const char* kMenuArchivo = "&Archivo";
// Salir's key S inside the Archivo menu does not clash with Simulación's S, because Simulación
// sits on the menu bar, not in Archivo.
inline constexpr const char* kMenuSalir = "&Salir del Programa";
// On the menu bar, Archivo takes A and Simulación takes S; each key is needed only once there.
inline constexpr const char* kMenuSimulacion = "&Simulación";
inline constexpr const char* kMenuCargar = "&Cargar Datos de Simulación";
inline constexpr const char* kMenuGuardar = "&Guardar Datos de Simulación";
// The ellipsis, a single Unicode character, marks items that open a dialog before anything is
// done.
inline constexpr const char* kMenuModelo = "&Modelo…";
inline constexpr const char* kMenuIncertidumbre = "&Incertidumbre…";
inline constexpr const char* kMenuPuntos = "&Puntos de observación…";
// The points dialog.
inline constexpr const char* kTituloPuntos = "Puntos de Observación";
// The note's frame, traced: with the well 200 m from the river, the well is at (200; 0), a point
// at (-10; 50) lies 10 m beyond the river and 50 m along it.
inline constexpr const char* kNotaPuntos
    = "Un punto por línea, «x;y» en metros (coma o punto decimal). El río sigue el eje y "
      "(x = 0) y el pozo está en (d; 0): x es la distancia al río del lado del pozo (negativa "
      "al otro lado del río), y la distancia a lo largo del río desde el pie del pozo. "
      "Hasta 50 puntos; el informe y el gráfico «Descensos» dan el descenso en cada uno.";
// A&yuda takes y because A already opens Archivo on the same menu bar.
inline constexpr const char* kMenuAyuda = "A&yuda";
inline constexpr const char* kMenuAyudaPrograma = "&Ayuda del Programa";
// The schedule chart's axes, in the main window and in the results window.
inline constexpr const char* kEjeTiempo = "Tiempo (días)";
// With kEjeTiempo, it also titles the axes of a well's pumping chart in the map window's panel.
inline constexpr const char* kEjeBombeo = "Caudal (m³/día)";
inline constexpr const char* kMarcoModelo = "Modelo de Detracción";
// Main window: a pumping schedule imported from a CSV file.
inline constexpr const char* kMenuImportarBombeos = "&Importar bombeos…";
// The button's caption ends in the ellipsis because it opens a file dialog, like the menu item
// above it.
inline constexpr const char* kBotonImportarBombeos = "Importar Bombeos…";
inline constexpr const char* kTituloImportarBombeos = "Importar bombeos";
// Qt's filter syntax: a caption with its patterns in brackets, filters separated by ";;". Both
// cases of each extension are listed, so files named in capitals match too; the last filter lets
// any file be chosen.
inline constexpr const char* kFiltroBombeos
    = "Bombeos en CSV (*.csv *.CSV *.txt *.TXT);;Todos los ficheros (*)";
// The key may be any letter of the caption: here the lowercase r of recientes.
inline constexpr const char* kMenuRecientes = "Proyectos &recientes";
// The question about unsaved changes, and the project dialogs' filter.
inline constexpr const char* kBotonGuardar = "Guardar";
// The answers offered when the user leaves a project with changes that are not yet saved.
inline constexpr const char* kBotonNoGuardar = "No guardar";
// The question of an import into a list that has periods.
inline constexpr const char* kBotonSustituir = "Sustituir";
// The two answers when a schedule is imported into a list that already has periods: replace the
// list, or append after it.
inline constexpr const char* kBotonAnadirAlFinal = "Añadir al final";
// Projects are .ini files; the second filter lets the user pick a file with any name.
inline constexpr const char* kFiltroProyectos = "Proyectos Fluxen (*.ini);;Todos los ficheros (*)";

// Model dialog (Simulación, Modelo…).
inline constexpr const char* kTituloModelo = "Modelo de Detracción";
inline constexpr const char* kMarcoSolucion = "Solución Analítica";
// The captions of the two analytic solutions to choose from; each names its author and year.
inline constexpr const char* kOpcionGlover = "Glover (1954): río sin resistencia del lecho";
inline constexpr const char* kOpcionHunt = "Hunt (1999): lecho del río con conductancia";
// The frame lists the three models that read the bed's conductance λ, as kNotaRangos does for its
// range.
inline constexpr const char* kMarcoLecho = "Lecho del Río (Hunt, Hunt 2003, Ward y Lough)";
inline constexpr const char* kEtiquetaConductancia = "Conductancia del lecho λ (m/día)";
// The formula the note shows: with K′ = 0.5 m/day, w = 20 m and b′ = 2 m it gives λ = 0.5·20/2 = 5
// m/day.
inline constexpr const char* kNotaLecho = "o bien, a partir del lecho, λ = K′·w/b′:";
inline constexpr const char* kEtiquetaPermeabilidadLecho = "Permeabilidad del lecho K′ (m/día)";
inline constexpr const char* kEtiquetaAnchuraRio = "Anchura del río w (m)";
inline constexpr const char* kEtiquetaEspesorLecho = "Espesor del lecho b′ (m)";
inline constexpr const char* kBotonCalcularConductancia = "Calcular λ";
inline constexpr const char* kMarcoLimite = "Límite del Valle";
// The options of the valley's boundary, each with the model it stands for.
inline constexpr const char* kOpcionHantush = "Hantush (1965): lecho con longitud de filtración";
inline constexpr const char* kOpcionHunt2003 = "Hunt (2003): bajo un acuitardo con goteo";
inline constexpr const char* kOpcionWardLough = "Ward y Lough (2011): dos acuíferos con goteo";
inline constexpr const char* kMarcoFiltracion = "Lecho como Longitud de Filtración (Hantush)";
inline constexpr const char* kEtiquetaFiltracion = "Longitud de filtración L (m)";
inline constexpr const char* kNotaFiltracion = "o bien, a partir del lecho, L = K·b′/K′:";
inline constexpr const char* kEtiquetaConductividadAcuifero
    = "Permeabilidad del acuífero K (m/día)";
inline constexpr const char* kBotonCalcularFiltracion = "Calcular L";
inline constexpr const char* kMarcoAcuitardo = "Acuitardo (Hunt 2003)";
inline constexpr const char* kEtiquetaConductividadAcuitardo = "Permeabilidad vertical K′ (m/día)";
inline constexpr const char* kEtiquetaEspesorAcuitardo = "Espesor del acuitardo B′ (m)";
// The label tells the user that the porosity is a fraction, not a percentage.
inline constexpr const char* kEtiquetaPorosidadAcuitardo = "Porosidad eficaz σ (0 a 1)";
inline constexpr const char* kMarcoSuperior = "Acuífero Superior, con el Río (Ward y Lough)";
inline constexpr const char* kEtiquetaTransmisividadSuperior = "Transmisividad T₁ (m²/día)";
inline constexpr const char* kEtiquetaCoeficienteSuperior = "Coeficiente de almacenamiento S₁";
inline constexpr const char* kEtiquetaGoteo = "Goteo entre acuíferos K′/B′ (1/día)";
inline constexpr const char* kEtiquetaLimite = "Distancia del río al límite L (m)";
// The note tells the user that an empty distance means an aquifer with no boundary behind the
// well.
inline constexpr const char* kNotaLimite = "Vacía: sin límite (acuífero sin fin detrás del pozo)";
// Shared by the model dialog and the map window's proposed-well, well-name and similar dialogs.
inline constexpr const char* kBotonCancelar = "Cancelar";

// Uncertainty dialog (Simulación, Incertidumbre…).
inline constexpr const char* kTituloIncertidumbre = "Incertidumbre de los Parámetros";
// The switch that keeps the ranges without using them.
inline constexpr const char* kOpcionIncertidumbreActiva
    = "Calcular con incertidumbre (sin marcar: los rangos se guardan sin usarlos)";
// The ranges frame holds one row per parameter, under the two column headers that follow.
inline constexpr const char* kMarcoRangos = "Rangos de los Parámetros";
inline constexpr const char* kColumnaMinimo = "Mínimo";
inline constexpr const char* kColumnaMaximo = "Máximo";
inline constexpr const char* kRangoTransmisividad = "Transmisividad T (m²/día)";
inline constexpr const char* kRangoCoeficiente = "Coeficiente de Almacenamiento S";
inline constexpr const char* kRangoDistancia = "Distancia del Pozo al Río d (m)";
inline constexpr const char* kRangoConductancia = "Conductancia del lecho λ (m/día)";
inline constexpr const char* kRangoFiltracion = "Longitud de filtración L (m)";
inline constexpr const char* kRangoConductividadAcuitardo
    = "Permeabilidad del acuitardo K′ (m/día)";
// An empty minimum and maximum leave the parameter at its study value; the note also names the
// model each range needs.
inline constexpr const char* kNotaRangos
    = "Mínimo y máximo vacíos: sin rango, vale el dato del estudio. λ necesita Hunt, Hunt 2003 "
      "o Ward y Lough; L, Hantush; K′, Hunt 2003 (Simulación, Modelo…).";
inline constexpr const char* kMarcoMuestreo = "Muestreo";
// The label states the accepted count of realizations, from 1 to 100000.
inline constexpr const char* kEtiquetaRealizaciones = "Número de realizaciones (1 a 100000)";
inline constexpr const char* kEtiquetaSemilla = "Semilla";
// Log-uniform means even in the logarithm: for T from 100 to 1000, as many samples fall between
// 100 and 316 as between 316 and 1000.
inline constexpr const char* kNotaMuestreo
    = "Hipercubo latino: T, S, λ, L y K′ se muestrean con distribución log-uniforme y d con "
      "distribución uniforme. La misma semilla da el mismo resultado.";

// Progress of a long calculation.
inline constexpr const char* kTituloProgreso = "Bandas de Incertidumbre";
// The progress dialog's texts while the realizations are calculated; the cancel text replaces them
// while the work stops.
inline constexpr const char* kProgresoCalculando = "Calculando las realizaciones…";
// %1 and %2 are places for QString::arg: with 250 of 1000 done it reads "Calculadas 250 de 1000
// realizaciones".
inline constexpr const char* kProgresoRealizaciones = "Calculadas %1 de %2 realizaciones";
inline constexpr const char* kProgresoCancelando = "Cancelando…";

// Results window.
inline constexpr const char* kTituloResultados = "Resultados del Proceso";
inline constexpr const char* kMarcoGrafico = "Gráfico";
// The results window's choices of chart, one per quantity of the report.
inline constexpr const char* kOpcionDetraido = "Volumen Detraído";
inline constexpr const char* kOpcionAcumulado = "Volumen Detraído Acumulado";
inline constexpr const char* kOpcionRelacion
    = "Relación Volumen Detraído Acumulado - Volumen Bombeado";
inline constexpr const char* kOpcionCaudal = "Caudal Detraído";
inline constexpr const char* kOpcionTornado = "Sensibilidad (tornado)";
inline constexpr const char* kOpcionDescensos = "Descensos";
inline constexpr const char* kBotonAceptar = "Aceptar";
inline constexpr const char* kBotonImprimir = "Imprimir";
inline constexpr const char* kBotonResultados = "Resultados";
// The axis titles of the results charts, each with its unit in brackets.
inline constexpr const char* kEjeTiempoDias = "Tiempo ( dias )";
inline constexpr const char* kEjeDetraido = "Volumen Detraido (m^3)";
inline constexpr const char* kEjeAcumulado = "Volumen Detraido Acumulado (m^3)";
inline constexpr const char* kEjeRelacion = " Relación Detraido - Bombeado ";
inline constexpr const char* kEjeCaudal = "Caudal Detraido (m^3/dia)";
// The axis title of the drawdowns chart, in metres.
inline constexpr const char* kEjeDescenso = "Descenso (m)";
// The uncertainty bands and the tornado chart of the results window.
inline constexpr const char* kLeyendaBanda = "P5–P95";
// P50 is the median of the realizations, and the P5–P95 band spans their middle 90 per cent.
inline constexpr const char* kLeyendaMediana = "P50";
inline constexpr const char* kLeyendaDeterminista = "Determinista";
// Legends of the tornado chart's results with each parameter at the minimum of its range and at
// its maximum.
inline constexpr const char* kLeyendaEnMinimo = "Parámetro en su mínimo";
inline constexpr const char* kLeyendaEnMaximo = "Parámetro en su máximo";
// The tornado compares the cumulative depleted volume at the end of the study, in cubic metres.
inline constexpr const char* kEjeTornado = "Volumen Detraido Acumulado al final (m^3)";
// Short names of the parameters for the tornado's rows, in the same order as the ranges of the
// uncertainty dialog.
inline constexpr const char* kTornadoTransmisividad = "Transmisividad T";
inline constexpr const char* kTornadoCoeficiente = "Coeficiente S";
inline constexpr const char* kTornadoDistancia = "Distancia d";
inline constexpr const char* kTornadoConductancia = "Conductancia λ";
inline constexpr const char* kTornadoFiltracion = "Filtración L";
inline constexpr const char* kTornadoConductividadAcuitardo = "Acuitardo K′";
inline constexpr const char* kErrorImprimir = "No se ha podido imprimir el gráfico";
// Ends in a colon and a blank so the path that follows reads as part of the message.
inline constexpr const char* kErrorVerInforme = "No se ha podido abrir el fichero de resultados: ";
// The results window's report path and its exports (menu Archivo).
inline constexpr const char* kEtiquetaRutaInforme = "Fichero de resultados: ";
// The results window's export items, each with its own key in the Archivo menu.
inline constexpr const char* kMenuExportarCsv = "Exportar &tabla CSV…";
inline constexpr const char* kMenuExportarPng = "Exportar gráfico &PNG";
inline constexpr const char* kMenuExportarSvg = "Exportar gráfico &SVG…";
inline constexpr const char* kMenuCopiarGrafico = "&Copiar gráfico";
// The sizes of the PNG picture (menu Exportar gráfico PNG): %1 × %2 are its pixels.
inline constexpr const char* kTamanoPantalla = "&Tamaño de pantalla (%1 × %2)…";
// As in kTamanoPantalla, %1 and %2 are filled with the picture's width and height in pixels.
inline constexpr const char* kTamanoDoble = "&Doble (%1 × %2)…";
inline constexpr const char* kTamanoCuadruple = "&Cuádruple (%1 × %2)…";
// 300 ppp is 300 dots per inch, the resolution that makes the picture span the width of an A4
// page.
inline constexpr const char* kTamanoA4 = "&300 ppp, ancho de A4 (%1 × %2)…";
// The result table's two dialects, offered in its export dialog.
inline constexpr const char* kFiltroCsvPuntoYComa
    = "Tabla CSV para hoja de cálculo en español: «;» y coma decimal (*.csv)";
// The comma dialect matches the command line's --csv output; the semicolon one with a decimal
// comma suits spreadsheets set to Spanish, where the comma already separates decimals.
inline constexpr const char* kFiltroCsvComa
    = "Tabla CSV con «,» y punto decimal, como fluxen-cli --csv (*.csv)";
inline constexpr const char* kFiltroPng = "Imagen PNG (*.png)";
inline constexpr const char* kFiltroSvg = "Imagen SVG (*.svg)";
// %1 is filled in exportar_con with the path of the file that already exists, through
// QString::arg.
inline constexpr const char* kPreguntaReemplazar = "El fichero %1 ya existe. ¿Desea reemplazarlo?";
// The path that failed is appended after the colon and blank.
inline constexpr const char* kErrorExportar = "No se ha podido escribir el fichero: ";

// The basin's map window (menu Archivo, Abrir cuenca…, of the main window).
inline constexpr const char* kMenuAbrirCuenca = "Abrir &cuenca…";
// Also handed to the project editor, which builds the map's title from it and the project's name.
inline constexpr const char* kTituloMapa = "Mapa de la cuenca";
// Basin projects are .ini files too, like the projects of the main window.
inline constexpr const char* kFiltroCuencas = "Proyectos de cuenca (*.ini);;Todos los ficheros (*)";
inline constexpr const char* kMenuMapaArchivo = "&Archivo";
// Abrir shares A with the Archivo menu's own key; that is allowed, since the two are in different
// menus.
inline constexpr const char* kMenuMapaAbrir = "&Abrir cuenca…";
inline constexpr const char* kMenuMapaPng = "Exportar mapa &PNG";
inline constexpr const char* kMenuMapaSvg = "Exportar mapa &SVG…";
inline constexpr const char* kMenuMapaTramosCsv = "Exportar &tramos CSV…";
inline constexpr const char* kMenuMapaPanelCsv = "Exportar tabla del pa&nel CSV…";
inline constexpr const char* kMenuMapaGpkg = "Exportar &GeoPackage…";
inline constexpr const char* kMenuMapaImprimir = "&Imprimir mapa…";
inline constexpr const char* kMenuMapaCerrar = "&Cerrar";
inline constexpr const char* kMenuMapaVer = "&Ver";
inline constexpr const char* kMenuMapaVerTodo = "Ver &todo";
inline constexpr const char* kMenuMapaAcercar = "&Acercar";
inline constexpr const char* kMenuMapaAlejar = "A&lejar";
// The key is the lowercase e of estudio, as C and others are taken.
inline constexpr const char* kMenuMapaMaximo = "Caudal más alto del &estudio";
inline constexpr const char* kMenuMapaPozo = "&Pozo propuesto";
inline constexpr const char* kMenuMapaProponer = "&Colocar un pozo propuesto";
inline constexpr const char* kMenuMapaQuitar = "&Quitar el pozo propuesto";
inline constexpr const char* kMenuMapaImportarPropuesto = "&Importar los bombeos del propuesto…";
// Calc&ular takes u and Gua&rdar takes r because A (Abrir), C (Cerrar) and G (GeoPackage) already
// belong to other items of the same Archivo menu.
inline constexpr const char* kMenuMapaCalcular = "Calc&ular";
inline constexpr const char* kMenuMapaGuardarPropuesto = "&Guardar en los pozos del proyecto…";
inline constexpr const char* kTituloNombrePozo = "Guardar el pozo propuesto";
inline constexpr const char* kEtiquetaNombrePozo = "&Nombre del pozo nuevo:";
inline constexpr const char* kTituloCapaPozos = "Los pozos, con el nuevo, en una capa nueva";
// Serves both the Pozo menu's checkable item and the checkbox under the map, so the two read the
// same.
inline constexpr const char* kMenuMapaDiferencia = "Colorear solo su &diferencia";
inline constexpr const char* kMenuMapaAyuda = "A&yuda";
inline constexpr const char* kMenuMapaAyudaMapa = "&Ayuda del mapa";
// The label is the slider's buddy, so Alt+T moves the focus to the time slider.
inline constexpr const char* kEtiquetaTiempoMapa = "&Tiempo:";
inline constexpr const char* kCasillaMaximo = "Caudal &más alto";
// Ver t&odo takes o because Alt+T belongs to &Tiempo, and Po&zo takes z because Alt+P opens the
// menu bar's &Pozo menu.
inline constexpr const char* kBotonVerTodo = "Ver t&odo";
inline constexpr const char* kBotonProponer = "Po&zo propuesto";
inline constexpr const char* kBotonQuitarPropuesto = "&Quitar pozo propuesto";
inline constexpr const char* kLeyendaMapa = "Caudal detraído (m³/día)";
inline constexpr const char* kNorte = "N";
// Shown in the side panel while nothing is selected.
inline constexpr const char* kPanelVacio
    = "Pulse sobre un tramo o un pozo para ver sus datos, o coloque un pozo propuesto.";
// Rich text filled by QString::arg in mostrar_panel: %1 reach, %2 river, %3 length, %4 λ with its
// unit or kPanelSinLambda, %5 depleted volume; names are HTML-escaped first.
inline constexpr const char* kPanelTramo
    = "<b>Tramo %1</b><br>Río: %2<br>Longitud: %3 m<br>λ: %4<br>Volumen detraído: %5 m³";
// Shown in place of λ for a reach that has no conductance.
inline constexpr const char* kPanelSinLambda = "—";
// Rich text filled in mostrar_panel: %1 well's title (HTML-escaped), %2 and %3 its coordinates, %4
// pumped volume, %5 depleted volume.
inline constexpr const char* kPanelPozo
    = "<b>%1</b><br>X: %2 m, Y: %3 m<br>Volumen bombeado: %4 m³<br>Volumen detraído: %5 m³";
// Titles the vertical axis of a well's depletion chart in the map's panel.
inline constexpr const char* kEjeDetraccion = "Caudal detraído (m³/día)";
inline constexpr const char* kTituloGraficoBombeos = "Bombeos";
inline constexpr const char* kTituloGraficoDetraccion = "Detracción";
inline constexpr const char* kTituloPozoPropuesto = "Pozo propuesto";
// Labels of the proposed-well dialog; each is the buddy of its box, so its &-key moves the focus
// there.
inline constexpr const char* kEtiquetaPropuestoCaudal = "&Bombeo (m³/día):";
inline constexpr const char* kEtiquetaPropuestoDesde = "&Desde el día:";
inline constexpr const char* kEtiquetaPropuestoHasta = "&Hasta el día:";
inline constexpr const char* kProgresoCuenca = "Cálculo de la cuenca";
inline constexpr const char* kProgresoCuencaCalculando = "Leyendo la cuenca y calculando…";
// Also serves the progress of a single reach, whose count is the wells it takes water from.
inline constexpr const char* kProgresoCuencaPozos = "Calculados %1 de %2 pozos";
inline constexpr const char* kProgresoTramo = "Detracción del tramo";
inline constexpr const char* kProgresoTramoCalculando = "Calculando lo que detrae cada pozo…";
// Also offered when the proposed well is saved into a new layer of wells.
inline constexpr const char* kFiltroGpkg = "GeoPackage (*.gpkg)";
// The map's tables, exported as the command line writes them.
inline constexpr const char* kFiltroCsvMapa = "Tabla CSV (*.csv)";
// The error text returned while loading the GIS module is appended after the colon.
inline constexpr const char* kSinModuloGis
    = "No se puede cargar la biblioteca GIS (fluxen-gis.so), que lee las cuencas: ";
// A qrc: URL, the form QTextBrowser::setSource takes; the map window opens its help on this page.
inline constexpr const char* kAyudaPaginaMapa = "qrc:/ayuda/mapa.html";
// The basin dialog (the map's Archivo, Datos de la cuenca…) and the project's save.
inline constexpr const char* kMenuMapaDatos = "&Datos de la cuenca…";
// The basin's items in the map's Archivo menu: its dialog of data and the save of the project.
inline constexpr const char* kMenuMapaGuardar = "Gua&rdar";
inline constexpr const char* kTituloDialogoCuenca = "Datos de la cuenca";
inline constexpr const char* kMarcoCuencaEstudio = "Acuífero, estudio y modelo";
inline constexpr const char* kMarcoCuencaRed = "Red de ríos";
inline constexpr const char* kMarcoCuencaPozos = "Pozos";
inline constexpr const char* kMarcoCuencaMetodo = "Método";
// The basin dialog's 21 labels use 21 different keys, so labels starting with Fichero or Campo
// take a later letter, such as Fic&hero (h), F&ichero (i) and Campo del p&ozo (o).
inline constexpr const char* kCuencaTransmisividad = "&Transmisividad (m²/día):";
inline constexpr const char* kCuencaCoeficiente = "&Coeficiente de almacenamiento:";
inline constexpr const char* kCuencaTiempo = "Tiempo de &estudio (días):";
inline constexpr const char* kCuencaNumero = "&Número de tiempos:";
inline constexpr const char* kCuencaInforme = "Fic&hero del informe:";
inline constexpr const char* kCuencaSolucion = "&Solución:";
inline constexpr const char* kCuencaConductancia = "Con&ductancia λ (m/día):";
inline constexpr const char* kCuencaRios = "F&ichero de la red:";
inline constexpr const char* kCuencaCapa = "Ca&pa:";
inline constexpr const char* kCuencaCampoTramo = "Campo del tra&mo:";
inline constexpr const char* kCuencaCampoRio = "Campo del &río:";
inline constexpr const char* kCuencaCampoConductancia = "Campo de &la conductancia:";
inline constexpr const char* kCuencaPozos = "Fichero de los po&zos:";
inline constexpr const char* kCuencaCampoPozo = "Campo del p&ozo:";
inline constexpr const char* kCuencaEpsg = "EPS&G:";
inline constexpr const char* kCuencaBombeos = "Fichero de los &bombeos:";
inline constexpr const char* kCuencaReparto = "Rep&arto:";
inline constexpr const char* kCuencaProximidad = "Pro&ximidad:";
inline constexpr const char* kCuencaRadio = "Radio fi&jo (m):";
inline constexpr const char* kCuencaUmbral = "&Umbral:";
inline constexpr const char* kCuencaFraccionMinima = "&Fracción mínima:";
// The caption of the small buttons that open a file chooser next to a file box.
inline constexpr const char* kBotonElegirDatos = "…";
// The formats offered for a river network, with a last filter for any file.
inline constexpr const char* kFiltroDatosRed
    = "Redes de ríos (*.gpkg *.shp *.geojson *.json);;Todos los ficheros (*)";
// Wells may also come from a CSV table, unlike the river network.
inline constexpr const char* kFiltroDatosPozos
    = "Pozos (*.csv *.gpkg *.shp *.geojson *.json);;Todos los ficheros (*)";

// Start screen.
inline constexpr const char* kBotonAcercaDe = "Acerca de";
inline constexpr const char* kBotonSalir = "Salir";
inline constexpr const char* kBotonEntrar = "Entrar";
inline constexpr const char* kInicioVersion = "Versión 2.0";
inline constexpr const char* kInicioEquipo = "Equipo de Desarrollo Fluxen";
inline constexpr const char* kInicioGrupo = "Grupo de Hidrogeología Numérica Fluxen";
inline constexpr const char* kInicioDescripcion
    = "Simulación de la detracción de la descarga natural de un acuífero a un río producida por "
      "los bombeos en ese acuífero";
inline constexpr const char* kInicioTaller = "Taller Fluxen de Métodos Numéricos en Hidrogeología";

// About box. The title is laid out with blanks around the name and the makers.
inline constexpr const char* kTituloAcercaDe = "Sobre FLUXEN";
inline constexpr const char* kAcercaDeNombre = "FLUXEN";
inline constexpr const char* kAcercaDePunto = ".";
// The makers are kept on one line of the title: their blanks do not break.
inline constexpr const char* kAcercaDeCreadores
    = "Equipo\u00A0y\u00A0Grupo\u00A0de\u00A0Hidrogeología\u00A0Fluxen";
inline constexpr const char* kAcercaDeVersion = "Versión  ";
inline constexpr const char* kAcercaDeDescripcion
    = "Programa desarrollado en la colaboración entre el Equipo de Desarrollo Fluxen y el Grupo "
      "de Hidrogeología Numérica Fluxen sobre cálculo y métodos numéricos aplicados a la "
      "hidrogeología.";
// The line breaks put the heading and each author on a line of their own.
inline constexpr const char* kAcercaDeAutores
    = "Autores:\nEquipo de Desarrollo Fluxen\nGrupo de Hidrogeología Numérica Fluxen";

} // namespace fluxen::textos

namespace fluxen::textos {

// Help window.

inline constexpr const char* kAyudaTitulo = "Ayuda de Fluxen";
inline constexpr const char* kAyudaAtras = "Atrás";
inline constexpr const char* kAyudaAdelante = "Adelante";
inline constexpr const char* kAyudaIndice = "Índice";
inline constexpr const char* kAyudaCerrar = "Cerrar";
// The tooltips name the platform's Back and Forward keys that the help window sets, Alt+Left and
// Alt+Right on Windows and Linux desktops.
inline constexpr const char* kAyudaAtrasPista = "Volver a la página anterior (Alt+Izquierda)";
inline constexpr const char* kAyudaAdelantePista = "Ir a la página siguiente (Alt+Derecha)";
inline constexpr const char* kAyudaIndicePista = "Volver al índice de la ayuda";

// Where the help pages live, inside the program's resources.
inline constexpr const char* kAyudaCarpeta = ":/ayuda";
// The same page twice: as a resource file name for QFile::exists, and as a qrc: URL for
// QTextBrowser::setSource; both must change together.
inline constexpr const char* kAyudaFicheroIndice = ":/ayuda/index.html";
inline constexpr const char* kAyudaPaginaIndice = "qrc:/ayuda/index.html";

// Shown instead of the index when the pages were not built into the program.
inline constexpr const char* kAyudaNoDisponible
    = "<h2>Ayuda no disponible</h2><p>Las páginas de ayuda no se han incluido en el "
      "programa.</p>";

// Both pictures go into one QIcon, which picks the closer size for each place the icon is drawn.
inline constexpr const char* kIconoPrograma = ":/imagenes/fluxen.png";
inline constexpr const char* kIconoPrograma256 = ":/imagenes/fluxen-256.png";

} // namespace fluxen::textos
