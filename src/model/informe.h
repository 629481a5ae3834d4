#pragma once

#include "model/datos.h"

#include <ostream>
#include <string_view>

namespace fluxen {

/// Writes the results report line by line: Windows-1252 bytes, CR LF after every line.
class EscritorInforme {
public:
    explicit EscritorInforme(std::ostream& salida)
        : salida_(salida) { }

    /// Parameter block, pumping table and results heading, from the run parameters and the
    /// schedule of `datos`.
    void cabecera(const DatosSimulacion& datos);

    /// One result row: days tᵢ₋₁ and tᵢ of the step, volumes pumped, depleted in the step and
    /// depleted since instant 0 (m³).
    void fila(double t_anterior, double t, double bombeado, double detraido, double acumulado);

private:
    void linea(std::string_view texto_utf8 = {});

    std::ostream& salida_;
};

} // namespace fluxen
