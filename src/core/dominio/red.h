#pragma once

#include "core/dominio/estudio.h"
#include "core/dominio/programa.h"

#include <optional>
#include <string>
#include <vector>

namespace fluxen {

/// A point of a basin, in metres of a projected coordinate system.
struct Punto {
    double x = 0;
    double y = 0;
    bool operator==(const Punto&) const = default;
};

/// A reach of the river network: the unit that receives depletion. Its geometry is one or more
/// polylines (the parts of a MultiLineString, or the features that share the reach's name).
struct Tramo {
    std::string nombre;
    std::string rio; ///< the stream the reach belongs to; empty when unknown
    std::optional<double> conductancia; ///< its own streambed λ, m/day; else the basin's
    std::vector<std::vector<Punto>> lineas;
};

/// A well of a basin and its pumping schedule (periods from instant 0, as a single well's).
struct PozoCuenca {
    std::string nombre;
    Punto posicion;
    Programa programa;
};

/// How a well's depletion is split among the reaches in range (Zipper et al. 2018): in
/// proportion to ∫ r^−w ds along the part of each reach in range (web), or to d^−w (inverse).
enum class Reparto { Web2, Web1, Inverso2, Inverso1 };

/// Which reaches a well can deplete (Zipper et al. 2019).
enum class Proximidad {
    AdyacenteExpansivo, ///< the adjacent reaches whole, and the parts of the others within R(t)
    Expansivo, ///< the parts of the reaches within R(t), which grows like √t
    Adyacente, ///< the reaches whose closest point is a natural neighbour of the well, whole
    Radio, ///< the parts of the reaches within a fixed radius
    Todo, ///< every reach, whole
};

/// The apportionment of a basin: the equation, the proximity rule and their parameters.
struct MetodoCuenca {
    Reparto reparto = Reparto::Web2;
    Proximidad proximidad = Proximidad::AdyacenteExpansivo;
    double radio = 0; ///< m, with Proximidad::Radio
    double umbral = 0.01; ///< the rate fraction at R(t), with the expanding rules; in (0, 1)
    double fraccion_minima = 0.01; ///< fractions below it are dropped (one pass)
};

/// A checked basin: wells on a river network in one aquifer, observed over `tiempo_estudio`
/// days split into `num_tiempos` equal steps. The model is Glover or Hunt; `conductancia` is
/// the λ (m/day) of the reaches that carry none.
struct Cuenca {
    Acuifero acuifero;
    Solucion solucion = Solucion::Glover;
    double conductancia = 0;
    double tiempo_estudio = 0; ///< days
    int num_tiempos = 0;
    std::vector<Tramo> tramos;
    std::vector<PozoCuenca> pozos;
    MetodoCuenca metodo;
};

} // namespace fluxen
