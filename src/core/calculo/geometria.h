#pragma once

#include "core/dominio/red.h"

#include <cstddef>
#include <vector>

namespace fluxen {

/// The closest point of a segment, a line or a reach to a point, and its distance (m).
struct Cercania {
    double distancia = 0;
    Punto punto;
};

/// A segment A→B as seen from a point P: the distance h from P to the segment's line, and the
/// signed positions a ≤ b of A and B along the line, measured from the foot of the perpendicular
/// in the direction A→B (b − a is the length). Worked from the coordinates relative to P, with
/// fused products, so that neither a long segment nor a point close to its line loses the digits
/// a distance of a few metres needs.
struct VistaSegmento {
    double h = 0; ///< m, ≥ 0
    double a = 0; ///< m
    double b = 0; ///< m
    double ra = 0; ///< |A − P|, m
    double rb = 0; ///< |B − P|, m

    /// The distance from P to the segment.
    double minima() const { return a >= 0 ? ra : b <= 0 ? rb : h; }
    /// The distance from P to the segment's farthest point (one of its ends).
    double maxima() const { return ra > rb ? ra : rb; }
};

VistaSegmento ver_segmento(Punto p, Punto a, Punto b);

/// The views from P of n segments A→B, given by their ends' coordinates: salida[i] is
/// ver_segmento(p, {ax[i], ay[i]}, {bx[i], by[i]}) to the last bit. Four at a time with vector
/// instructions where the processor has AVX2 and FMA: every operation in a view is correctly
/// rounded and fused only where ver_segmento fuses it, so the lanes give the same bits.
void ver_segmentos(Punto p, std::size_t n, const double* ax, const double* ay, const double* bx,
    const double* by, VistaSegmento* salida);

/// Whether the box x1..x2 × y1..y2 lies outside each of n circles, about (cx[i], cy[i]) with
/// the square of the radius r2[i] (n a multiple of four): whether max(x1 − cx, cx − x2, 0)² +
/// max(y1 − cy, cy − y2, 0)², the squared distance from the box to the centre, is above r2 for
/// every i. Four circles at a time where the processor has AVX2, each lane the same operations
/// (the maxima exact, the squares and the sum two roundings), so the same answer.
bool caja_fuera_de_circulos(double x1, double y1, double x2, double y2, std::size_t n,
    const double* cx, const double* cy, const double* r2);

/// The point of segment A→B seen in `vista` that is closest to its P: the foot of the
/// perpendicular, or the nearer end.
Punto punto_cercano(const VistaSegmento& vista, Punto a, Punto b);

/// a·b − c·d to within 1.5 ulps (Kahan's algorithm with a fused multiply-add): the cross product
/// of two nearly parallel vectors keeps its digits.
double diferencia_productos(double a, double b, double c, double d);

/// The closest point of segment A→B to P: the foot of the perpendicular, or the nearer end.
Cercania cercania_segmento(Punto p, Punto a, Punto b);

/// The closest point of a polyline to P; a polyline of one point is that point. The first
/// segment (in the line's order) wins a tie. An empty line is infinitely far.
Cercania cercania_linea(Punto p, const std::vector<Punto>& linea);

/// The closest point of a reach to P: of its lines, the first in order wins a tie.
Cercania cercania_tramo(Punto p, const Tramo& tramo);

/// ∫ r(s)^−potencia ds (potencia 1 or 2) along the part of the segment within `radio` of P
/// (|s| ≤ √(radio² − h²) from the foot; radio may be infinite), r the distance to P. Closed
/// forms, each half of the segment on its own side of the foot, 0 ≤ p ≤ q:
///     ∫ₚ^q ds/r  = asinh(q/h) − asinh(p/h) = asinh((q² − p²)/(q·√(p² + h²) + p·√(q² + h²)))
///     ∫ₚ^q ds/r² = (atan(q/h) − atan(p/h))/h = atan(u)/h, u = h·(q − p)/(h² + p·q)
/// which never subtract two nearly equal numbers, and hold for h = 0 when p > 0 (ln(q/p) and
/// 1/p − 1/q). A part that passes through P gives infinity.
double integral_web(const VistaSegmento& vista, int potencia, double radio);

/// The same along a whole reach (every segment of every line, in order).
double integral_web_tramo(Punto p, const Tramo& tramo, int potencia);

} // namespace fluxen
