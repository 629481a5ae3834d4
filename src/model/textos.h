/*
 * Holds the program's fixed texts as compile-time C strings in fluxen::textos, grouped by the part
 * that uses them: the calculation's input checks, the schedule editor, the section and key names
 * of the project file, the report's labels, rules and number patterns, the command-line summary,
 * window captions, and the help and icon resources. The namespace is reopened several times, but
 * every block is the same namespace and only groups the declarations. Because each name is inline
 * constexpr, it is one object shared by every file that includes the header. Leading and trailing
 * blanks are part of the texts and show wherever they are joined to other text.
 */
#pragma once

// Every text that Fluxen shows to the user or writes into a report, in one place.
// Sources are UTF-8; the report writer converts to Windows-1252 on output.

namespace fluxen::textos {

// Title of every message box.
inline constexpr const char* kTituloAplicacion = "Fluxen";

// Calculate command.
inline constexpr const char* kRellene = "Rellene los valores necesarios para la simulación";
// The "not numeric" messages and the "not valid" messages further down cover the same five fields
// in the same order: transmissivity, storage coefficient, distance, study time and number of
// times.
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
// kSobreescribirAntes ends in a blank and kSobreescribirDespues begins with one, so whatever is
// placed between them stays apart from both.
inline constexpr const char* kSobreescribirAntes = "Se dispone a sobreescribir el fichero ";
inline constexpr const char* kSobreescribirDespues = " . Esta seguro?";
// The open and write error texts end in ": ", leaving room for the file name after them.
inline constexpr const char* kErrorAbrir = " Se ha producido un error al abrir el fichero: ";
inline constexpr const char* kErrorEscribir = " Se ha producido un error al escribir el fichero: ";

// Pumping schedule editor.
inline constexpr const char* kSinTiempoEstudio = "No se ha definido el tiempo de estudio";
// Unlike the calculation messages above, the schedule editor's messages start with no blank.
inline constexpr const char* kTiempoEstudioNoValido
    = "El Valor de Tiempo de Estudio es un valor no válido";
inline constexpr const char* kValoresNoValidos = "Valores no válidos";
inline constexpr const char* kFueraTiempoEstudio = "Valor fuera del Tiempo de estudio";
// The count 500 is written into the text itself, so it does not follow any limit constant in the
// code if that constant changes.
inline constexpr const char* kDemasiadosBombeos = "No se pueden añadir más de 500 bombeos";
// kLineaBombeo, kLineaSeparador and kLineaUnidad are pieces of one list line, not sentences, and
// their blanks separate the values joined between them.
inline constexpr const char* kLineaBombeo = "Bombeo ";
inline constexpr const char* kLineaSeparador = " : ";
inline constexpr const char* kLineaUnidad = " m^3/dia  Instante Final ";

// Project file.
inline constexpr const char* kNoEsProyecto = "No es un fichero de Proyecto Fluxen";
inline constexpr const char* kBombeosFicheroNoValido
    = "El número de bombeos del fichero no es válido";
// kErrorGuardar has the same shape as kErrorAbrir and kErrorEscribir: a leading blank and a
// closing ": ".
inline constexpr const char* kErrorGuardar = " Se ha producido un error al guardar el fichero: ";
// These names are the on-disk layout of a project file. guardar_proyecto writes Tipo = FLUXEN
// under Cabecera and every data key under Datos. It also keeps keys it does not own, so renaming
// one leaves the old line in saved files beside the new one.
inline constexpr const char* kSeccionCabecera = "Cabecera";
inline constexpr const char* kSeccionDatos = "Datos";
inline constexpr const char* kClaveTipo = "Tipo";
inline constexpr const char* kTipoFluxen = "FLUXEN";
inline constexpr const char* kClaveTransmisividad = "Transmisividad";
inline constexpr const char* kClaveCoeficiente = "Coeficiente";
inline constexpr const char* kClaveDistancia = "Distancia";
inline constexpr const char* kClaveTiempo = "Tiempo";
// kClaveNumero stores the number-of-times box, and kClaveBombeos stores how many periods follow.
inline constexpr const char* kClaveNumero = "Numero";
inline constexpr const char* kClaveFichero = "Fichero";
inline constexpr const char* kClaveBombeos = "Bombeos";
// Period keys join kClaveBombeo, the period's number counting from 1, and kClaveValor or
// kClaveInstante. The second period is saved as Bombeo2valor, its rate, and Bombeo2instante, its
// end instant, each written with forma_general.
inline constexpr const char* kClaveBombeo = "Bombeo";
inline constexpr const char* kClaveValor = "valor";
inline constexpr const char* kClaveInstante = "instante";

// Study time used when the box holds nothing usable and the schedule is empty.
inline constexpr const char* kTiempoEstudioPorDefecto = "50";

// Report.
inline constexpr const char* kInformeSangria = "                 "; // 17 blanks
// Each report label ends in blanks that space the value printed after it.
inline constexpr const char* kInformeTransmisividad = "Transmisividad (m^2/día) :  ";
inline constexpr const char* kInformeCoeficiente = "Coeficiente de Almacenamiento :  ";
inline constexpr const char* kInformeDistancia = "Distancia del Pozo al Río (m) : ";
inline constexpr const char* kInformeTiempo = "Tiempo de Estudio (días) : ";
inline constexpr const char* kInformeNumTiempos
    = "Número de Tiempos a considerar para el estudio : ";
// The header, rule and indent strings line up only through their counts of blanks and dashes, so
// changing the width of one shifts the columns under it.
inline constexpr const char* kInformeCabeceraBombeos
    = "               BOMBEO (m^3/día)       INSTANTE FINAL DEL BOMBEO (días)  ";
inline constexpr const char* kInformeRayaBombeos
    = "             -----------------------------------------------------------";
// The two result headers form one header over two lines: the second line holds the units under the
// column names of the first.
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
// kPatronVolumen begins with blanks inside the pattern itself, unlike the other patterns.
inline constexpr const char* kPatronVolumen = "          #00000.0000";

} // namespace fluxen::textos

namespace fluxen::textos {

// Command-line tool.
inline constexpr const char* kCliPasos = "Pasos calculados: ";
// Each command-line label ends in a blank after its colon for the value that follows.
inline constexpr const char* kCliBombeado = "Volumen bombeado total (m^3): ";
inline constexpr const char* kCliDetraido = "Volumen detraído total (m^3): ";
inline constexpr const char* kCliRelacion = "Relación final detraído - bombeado: ";
inline constexpr const char* kCliNoLegible = "No se puede leer el fichero: ";
inline constexpr const char* kCliNoEscribible = "No se puede escribir el fichero: ";
// kCliErrorCalculo ends in a blank after the word for step, so the text added after it stays
// separate.
inline constexpr const char* kCliErrorCalculo
    = "El cálculo se ha detenido por un desbordamiento numérico en el paso ";

} // namespace fluxen::textos

namespace fluxen::textos {

// ---- Windows of the desktop program: captions, labels, menus, axis titles -----------------

// Main window.
inline constexpr const char* kMarcoPeriodos = "Periodos de Bombeo";
// Some captions hold the same word, as kMarcoBombeo and kEjeBombeo do, but they are separate
// objects, and changing one leaves the other as it was.
inline constexpr const char* kMarcoBombeo = "Bombeo";
inline constexpr const char* kMarcoSimulacion = "Datos de Simulación";
inline constexpr const char* kMarcoAcuifero = "Datos del Acuífero";
inline constexpr const char* kEtiquetaTransmisividad = "Transmisividad (m^2/día)";
inline constexpr const char* kEtiquetaCoeficiente = "Coeficiente de Almacenamiento";
inline constexpr const char* kEtiquetaDistancia = "Distancia del Pozo al Río (m)";
inline constexpr const char* kEtiquetaTiempo = "Tiempo de Estudio (días)";
inline constexpr const char* kEtiquetaNumTiempos = "Número de Tiempos a Considerar";
inline constexpr const char* kEtiquetaFichero = "Fichero de Salida de Resultados";
inline constexpr const char* kEtiquetaCaudal = "Bombeo (m^3/día)";
inline constexpr const char* kEtiquetaInstante = "Instante Final del Bombeo";
inline constexpr const char* kBotonElegirFichero = "   ...   ";
inline constexpr const char* kBotonAnadir = "Añadir Bombeo";
inline constexpr const char* kBotonEliminar = "Eliminar Bombeo";
inline constexpr const char* kBotonCalcular = "Calcular";
inline constexpr const char* kMenuArchivo = "Archivo";
inline constexpr const char* kMenuSalir = "Salir del Programa";
inline constexpr const char* kMenuSimulacion = "Simulación";
inline constexpr const char* kMenuCargar = "Cargar Datos de Simulación";
inline constexpr const char* kMenuGuardar = "Guardar Datos de Simulación";
inline constexpr const char* kMenuAyuda = "Ayuda";
inline constexpr const char* kMenuAyudaPrograma = "Ayuda del Programa";
inline constexpr const char* kEjeTiempo = "Tiempo";
inline constexpr const char* kEjeBombeo = "Bombeo";

// Results window.
inline constexpr const char* kTituloResultados = "Resultados del Proceso";
inline constexpr const char* kMarcoGrafico = "Gráfico";
inline constexpr const char* kOpcionDetraido = "Volumen Detraído";
inline constexpr const char* kOpcionAcumulado = "Volumen Detraído Acumulado";
inline constexpr const char* kOpcionRelacion
    = "Relación Volumen Detraído Acumulado - Volumen Bombeado";
inline constexpr const char* kBotonAceptar = "Aceptar";
inline constexpr const char* kBotonImprimir = "Imprimir";
inline constexpr const char* kBotonResultados = "Resultados";
// The results chart's axis titles are written without accents (dias, Detraido), while the window's
// other texts keep them.
inline constexpr const char* kEjeTiempoDias = "Tiempo ( dias )";
inline constexpr const char* kEjeDetraido = "Volumen Detraido (m^3)";
inline constexpr const char* kEjeAcumulado = "Volumen Detraido Acumulado (m^3)";
inline constexpr const char* kEjeRelacion = " Relación Detraido - Bombeado ";
inline constexpr const char* kErrorImprimir = "No se ha podido imprimir el gráfico";
inline constexpr const char* kErrorVerInforme = "No se ha podido abrir el fichero de resultados: ";

// Start screen.
inline constexpr const char* kBotonAcercaDe = "Acerca de";
inline constexpr const char* kBotonSalir = "Salir";
inline constexpr const char* kBotonEntrar = "Entrar";
// kInicioVersion carries the version number on the start screen, while kAcercaDeVersion below
// holds only the word and its blanks.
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
// kAcercaDeVersion ends in two blanks and holds no number of its own.
inline constexpr const char* kAcercaDeVersion = "Versión  ";
inline constexpr const char* kAcercaDeDescripcion
    = "Programa desarrollado en la colaboración entre el Equipo de Desarrollo Fluxen y el Grupo "
      "de Hidrogeología Numérica Fluxen sobre cálculo y métodos numéricos aplicados a la "
      "hidrogeología.";
// The newlines in kAcercaDeAutores put the heading and each author on a line of its own.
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
// The hints name the Alt+Left and Alt+Right shortcuts only as text and bind no key.
inline constexpr const char* kAyudaAtrasPista = "Volver a la página anterior (Alt+Izquierda)";
inline constexpr const char* kAyudaAdelantePista = "Ir a la página siguiente (Alt+Derecha)";
inline constexpr const char* kAyudaIndicePista = "Volver al índice de la ayuda";

// Where the help pages live, inside the program's resources.
inline constexpr const char* kAyudaCarpeta = ":/ayuda";
// The index page appears twice: as a resource path with the ":/" prefix and as a qrc: URL. Both
// must name the same file under kAyudaCarpeta.
inline constexpr const char* kAyudaFicheroIndice = ":/ayuda/index.html";
inline constexpr const char* kAyudaPaginaIndice = "qrc:/ayuda/index.html";

// Shown instead of the index when the pages were not built into the program.
inline constexpr const char* kAyudaNoDisponible
    = "<h2>Ayuda no disponible</h2><p>Las páginas de ayuda no se han incluido en el "
      "programa.</p>";

// Both icons are read from the program's resources through the ":/" prefix, like the help pages.
inline constexpr const char* kIconoPrograma = ":/imagenes/fluxen.png";
inline constexpr const char* kIconoPrograma256 = ":/imagenes/fluxen-256.png";

} // namespace fluxen::textos
