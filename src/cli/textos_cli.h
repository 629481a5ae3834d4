/*
 * Holds the fixed texts the command-line program prints: the run summary's labels and number
 * patterns on stdout, messages and usage errors on stderr, the two usage texts, and the basin
 * command's texts. Each is a constexpr C string, so joining one to another needs a std::string on
 * one side, as in `a + tx::kCliFaltaValor`.
 */
#pragma once

// The texts that fluxen-cli writes itself; the messages of the checks, and of a file that
// cannot be read, come from core/mensajes.h.

namespace fluxen::textos {

// Summary of a run, on stdout.
inline constexpr const char* kCliPasos = "Pasos calculados: ";
// Followed by the sum of every computed step's pumped volume, formatted with kCliPatronVolumen.
inline constexpr const char* kCliBombeado = "Volumen bombeado total (m^3): ";
// Followed by the last step's accumulated depletion passed through sin_negativo; with no steps, a
// default Paso supplies it.
inline constexpr const char* kCliDetraido = "Volumen detraído total (m^3): ";
// Followed by the last step's ratio passed through sin_negativo and formatted with
// kCliPatronRelacion.
inline constexpr const char* kCliRelacion = "Relación final detraído - bombeado: ";
// Between the steps computed and the study's steps.
inline constexpr const char* kCliDePasos = " / ";
// The summary's number patterns (core/formatos/formato.h): the volumes and the ratio.
inline constexpr const char* kCliPatronVolumen = "0.0000";
// Six decimals for the ratio, against four for the volumes.
inline constexpr const char* kCliPatronRelacion = "0.000000";

// Messages on stderr.
inline constexpr const char* kCliForzar = "Con --force se sustituye el fichero.";
// Printed when flushing stdout fails at exit; a status of 0 then becomes 3, while a non-zero
// status is kept.
inline constexpr const char* kCliSalidaEstandar = "No se puede escribir la salida estándar";

// Usage errors: "fluxen-cli: " and the reason, a blank line and the usage text.
inline constexpr const char* kCliPrefijoError = "fluxen-cli: ";
// In the usage errors below, texts ending in ": " are followed by the offending argument, and
// texts starting with a space are appended to the option's name.
inline constexpr const char* kCliFaltaOrden = "falta la orden";
inline constexpr const char* kCliOrdenDesconocida = "orden desconocida: ";
inline constexpr const char* kCliFaltaProyecto = "falta el PROYECTO";
// Used for an empty argument in the project's place, even after "--".
inline constexpr const char* kCliProyectoVacio = "el nombre del PROYECTO está vacío";
// Used for a second project name; only one is accepted.
inline constexpr const char* kCliSobraProyecto = "sobra un proyecto: ";
inline constexpr const char* kCliOpcionDesconocida = "opción desconocida: ";
inline constexpr const char* kCliOpcionRepetida = "opción repetida: ";
// Used when the option is the last argument.
inline constexpr const char* kCliFaltaValor = " necesita un nombre de fichero";
inline constexpr const char* kCliValorVacio = " tiene un nombre de fichero vacío";
// Used when the value starts with "--"; a value with a single dash is taken as a file name.
inline constexpr const char* kCliValorOpcion = " necesita un nombre de fichero, no una opción: ";

// Printed for --help and after a usage error whose first argument is not "cuenca". The exit
// statuses it lists match EstadoSalida: 0, 1, 2 and 3.
inline constexpr const char* kCliAyuda
    = "Uso: fluxen-cli run PROYECTO [--report FICHERO] [--csv FICHERO] [--bands FICHERO]\n"
      "                [--drawdown FICHERO] [--schedule FICHERO] [--force] [--]\n"
      "     fluxen-cli --help | --version\n"
      "\n"
      "Carga un proyecto de Fluxen, lo comprueba como el botón «Calcular», calcula la\n"
      "detracción del río y escribe el informe (Windows-1252, CR LF). Calcula exactamente lo\n"
      "que dice el proyecto: un mensaje al cargarlo detiene la orden y no se escribe nada.\n"
      "\n"
      "  --report FICHERO  escribe el informe en FICHERO, no en el «Fichero» del proyecto\n"
      "  --csv FICHERO     escribe además la tabla de resultados en CSV (punto decimal)\n"
      "  --bands FICHERO   escribe las bandas de incertidumbre (P5, P50, P95) en CSV; el\n"
      "                    proyecto tiene que tener rangos en [Incertidumbre]\n"
      "  --drawdown FICHERO\n"
      "                    escribe los descensos (m) en los puntos de observación en CSV;\n"
      "                    el proyecto tiene que tener puntos en [Descensos]\n"
      "  --schedule FICHERO\n"
      "                    sustituye los bombeos del proyecto (que no se leen) por los de\n"
      "                    FICHERO, un CSV de dos columnas: bombeo (m^3/día) e instante\n"
      "                    final (días), separadas por «;» con coma decimal o por «,» con\n"
      "                    punto decimal. Una fila mala detiene la orden con su número de\n"
      "                    línea\n"
      "  --force           sustituye el informe y los CSV que ya existan\n"
      "  --                lo que sigue es el PROYECTO, aunque empiece por «-»\n"
      "\n"
      "Cada fichero se escribe entero o no se toca. El informe, el CSV y el proyecto tienen\n"
      "que ser ficheros distintos.\n"
      "\n"
      "Estado de salida: 0 hecho, 1 datos rechazados, 2 error de uso, 3 un fichero no se pudo\n"
      "leer o escribir.\n";

// The basin command: its own program, which reads GIS files, beside fluxen-cli.
inline constexpr const char* kCliProgramaCuenca = "fluxen-cuenca";
// Followed by the path that was tried, built from this executable's directory and
// kCliProgramaCuenca; the status is then 3.
inline constexpr const char* kCliSinProgramaCuenca
    = "La orden cuenca necesita el programa fluxen-cuenca junto a fluxen-cli (se compila "
      "cuando está GDAL): ";
inline constexpr const char* kCliSinMemoria
    = "No hay memoria suficiente para el cálculo de la cuenca";
inline constexpr const char* kCliTramosDetraidos = "Tramos con detracción: ";
inline constexpr const char* kCliDe = " de ";
inline constexpr const char* kCliPozosSinTramo = "Pozos sin ningún tramo al alcance: ";

// Printed for cuenca --help, and after a usage error whose first argument is "cuenca". It lists
// --fractions and --gpkg, which only this command accepts, and not the run-only options.
inline constexpr const char* kCliAyudaCuenca
    = "Uso: fluxen-cli cuenca PROYECTO [--report FICHERO] [--csv FICHERO] [--fractions FICHERO]\n"
      "                [--gpkg FICHERO] [--force] [--]\n"
      "\n"
      "Calcula la detracción de muchos pozos sobre una red de ríos leída de ficheros GIS\n"
      "(sección [Cuenca] del proyecto) con las funciones analíticas de detracción: la\n"
      "proximidad elige los tramos de cada pozo y el reparto divide su detracción entre ellos.\n"
      "Escribe el informe (UTF-8) en el «Fichero» del proyecto o en el de --report.\n"
      "\n"
      "  --report FICHERO     escribe el informe en FICHERO\n"
      "  --csv FICHERO        la detracción de cada tramo en cada paso, en CSV (punto decimal)\n"
      "  --fractions FICHERO  la distancia y la fracción de cada pozo y tramo al final, en CSV\n"
      "  --gpkg FICHERO       los tramos y los pozos con sus resultados, en un GeoPackage\n"
      "  --force              sustituye los ficheros que ya existan\n"
      "  --                   lo que sigue es el PROYECTO, aunque empiece por «-»\n"
      "\n"
      "Cada fichero se escribe entero o no se toca, y nunca sobre un fichero de entrada.\n"
      "\n"
      "Estado de salida: 0 hecho, 1 datos rechazados, 2 error de uso, 3 un fichero no se pudo\n"
      "leer o escribir.\n";

} // namespace fluxen::textos
