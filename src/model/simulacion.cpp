/*
 * Runs the simulation over the record. calcular reads the run parameters from the texts and writes
 * the report heading; then, for each time step up to 500, it sums the river depletion of every
 * started period, takes the volume pumped in the step, writes the report row and stores the step
 * in the result table and in the returned steps. The file overload opens and closes the report
 * around this and turns stream failures into FinRun values.
 */
#include "model/simulacion.h"

#include "model/informe.h"
#include "model/nucleo.h"
#include "model/numeros.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace fluxen {
namespace {

bool finitos(std::initializer_list<double> valores) {
    return std::all_of(valores.begin(), valores.end(), [](double v) { return std::isfinite(v); });
}

// Volume pumped between tᵢ₋₁ and tᵢ: the walk over the schedule from period k on, which
// moves k forward as periods end inside the step.
double volumen_bombeado(const DatosSimulacion& d, int& k, double t_anterior, double t, double dt) {
    const auto& Q = d.tabla_bombeos;
    const int n = d.num_bombeos;
    auto fin = [&](int j) { return Q[static_cast<std::size_t>(j)][2]; };
    auto caudal = [&](int j) { return Q[static_cast<std::size_t>(j)][1]; };
    double bombeado = 0;
    for (;;) {
        // Period k ends at fin(k) and, from k = 2, starts at fin(k − 1); k carries over between
        // steps, so a passed period is not walked again. Example: step 10..20 with periods (100
        // until 15) and (50 until 40) from k = 1: period 1 adds 100·5 = 500 and k becomes 2, and
        // period 2, started inside the step, adds 50·5, for 750 in all.
        const bool empezo_en_el_paso = k > 1 && fin(k - 1) > t_anterior;
        if (fin(k) < t) {
            const double s = empezo_en_el_paso ? fin(k) - fin(k - 1) : fin(k) - t_anterior;
            // A period that ended before the step began adds nothing, hence the clamp at 0.
            bombeado += caudal(k) * std::max(s, 0.0);
            if (k < n) {
                ++k;
                continue;
            }
            return bombeado;
        }
        if (empezo_en_el_paso)
            return bombeado + caudal(k) * (t - fin(k - 1));
        // A period that runs through the whole step pumps its rate for all of dt.
        return caudal(k) * dt;
    }
}

// Volume taken from the river up to t by every period that has started by then.
double volumen_detraido(const DatosSimulacion& d, double SDF, double t) {
    double QR = 0;
    double VR = 0;
    Detraccion(SDF, d.tabla_bombeos, QR, VR, t, 1);
    double acumulado = VR;
    for (int j = 2; j <= d.num_bombeos; ++j) {
        const double inicio = d.tabla_bombeos[static_cast<std::size_t>(j - 1)][2];
        // The sum stops at the first period whose start, the end of the period before it, is not
        // before t.
        if (!(inicio < t))
            break;
        Detraccion(SDF, d.tabla_bombeos, QR, VR, t - inicio, j);
        acumulado += VR;
    }
    return acumulado;
}

} // namespace

ResultadoRun calcular(const TextosRun& textos, DatosSimulacion& d, std::ostream& informe) {
    // Texts that do not read as numbers become 0. A 0 in num_tiempos or transmisividad makes dt or
    // SDF non-finite, and the run ends below with ErrorAritmetico after the heading has been
    // written.
    d.transmisividad = a_double(textos.transmisividad).value_or(0);
    d.coef_almacenamiento = a_double(textos.coeficiente).value_or(0);
    d.distancia = a_double(textos.distancia).value_or(0);
    d.tiempo_estudio = a_double(textos.tiempo).value_or(0);
    d.num_tiempos = a_entero16(textos.numero).value_or(0);
    d.fichero_resultados = textos.fichero;

    EscritorInforme escritor(informe);
    escritor.cabecera(d);

    ResultadoRun r;
    const double dt = d.tiempo_estudio / d.num_tiempos;
    const double SDF = d.distancia * d.coef_almacenamiento * d.distancia / d.transmisividad;
    if (!finitos({dt, SDF}) || d.num_bombeos < 1) {
        r.fin = FinRun::ErrorAritmetico;
        return r;
    }
    int k = 1;
    double acumulado_anterior = 0;
    double bombeado_acumulado = 0;
    const int pasos = std::min<int>(d.num_tiempos, kMaxTiempos);
    for (int i = 1; i <= pasos; ++i) {
        // Each bound is dt times the step number rather than a running sum.
        const double t = dt * i;
        const double t_anterior = dt * (i - 1);
        const double acumulado = volumen_detraido(d, SDF, t);
        const double detraido = acumulado - acumulado_anterior;
        acumulado_anterior = acumulado;
        const double bombeado = volumen_bombeado(d, k, t_anterior, t, dt);
        // Checked before the row is written, so the report and the table hold only finite rows up
        // to here.
        if (!finitos({acumulado, detraido, bombeado})) {
            r.fin = FinRun::ErrorAritmetico;
            break;
        }
        escritor.fila(t_anterior, t, bombeado, detraido, acumulado);
        bombeado_acumulado += bombeado;
        // Before any water has been pumped (a first period of rate 0) nothing has been taken
        // either: the ratio is 0.
        const double relacion = bombeado_acumulado == 0 ? 0 : acumulado / bombeado_acumulado;
        auto& fila = d.tabla_resultados[static_cast<std::size_t>(i)];
        fila[1] = t;
        fila[2] = detraido;
        fila[3] = acumulado;
        fila[4] = relacion;
        r.pasos.push_back({t_anterior, t, bombeado, detraido, acumulado, relacion});
        // This check comes after the row is stored, so that row stays in the table and in pasos.
        if (!finitos({bombeado_acumulado, relacion})) {
            r.fin = FinRun::ErrorAritmetico;
            break;
        }
    }
    informe.flush();
    // An arithmetic stop keeps its own code ahead of a write failure.
    if (!informe && r.fin == FinRun::Completo)
        r.fin = FinRun::ErrorEscritura;
    return r;
}

ResultadoRun calcular(const TextosRun& textos, DatosSimulacion& datos) {
    // Binary mode keeps the CR LF line ends as written; an existing file is emptied.
    std::ofstream fichero(textos.fichero, std::ios::binary | std::ios::trunc);
    if (!fichero) {
        ResultadoRun r;
        r.fin = FinRun::ErrorApertura;
        return r;
    }
    ResultadoRun r = calcular(textos, datos, fichero);
    fichero.close();
    if (!fichero && r.fin == FinRun::Completo)
        r.fin = FinRun::ErrorEscritura;
    return r;
}

} // namespace fluxen
