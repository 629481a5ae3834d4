#pragma once

// Texts of the help window.

namespace fluxen::textos {

inline constexpr const char* kAyudaTitulo = "Ayuda de Fluxen";
inline constexpr const char* kAyudaAtras = "Atrás";
inline constexpr const char* kAyudaAdelante = "Adelante";
inline constexpr const char* kAyudaIndice = "Índice";
inline constexpr const char* kAyudaCerrar = "Cerrar";
inline constexpr const char* kAyudaAtrasPista = "Volver a la página anterior (Alt+Izquierda)";
inline constexpr const char* kAyudaAdelantePista = "Ir a la página siguiente (Alt+Derecha)";
inline constexpr const char* kAyudaIndicePista = "Volver al índice de la ayuda";

// Where the help pages live, inside the program's resources.
inline constexpr const char* kAyudaCarpeta = ":/ayuda";
inline constexpr const char* kAyudaFicheroIndice = ":/ayuda/index.html";
inline constexpr const char* kAyudaPaginaIndice = "qrc:/ayuda/index.html";

// Shown instead of the index when the pages were not built into the program.
inline constexpr const char* kAyudaNoDisponible
    = "<h2>Ayuda no disponible</h2><p>Las páginas de ayuda no se han incluido en el "
      "programa.</p>";

inline constexpr const char* kIconoPrograma = ":/imagenes/fluxen.png";
inline constexpr const char* kIconoPrograma256 = ":/imagenes/fluxen-256.png";

} // namespace fluxen::textos
