#pragma once

#include "core/calculo/geometria.h"
#include "core/dominio/estudio.h"
#include "core/dominio/red.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fluxen {

/// erfc⁻¹(y) for 0 < y < 2, to within a few ulps: Newton's method on ln erfc(x) − ln y, which is
/// concave and converges from above without overshooting, then two steps on erfc(x) − y.
double erfc_inversa(double y);

/// The expanding radius R(t): where Glover's rate fraction erfc(√(S·R²/(4·T·t))) equals
/// `umbral`, R = 2·√(T·t/S)·erfc⁻¹(umbral), t in days since the well first pumped; 0 for t ≤ 0.
double radio_expansivo(const Acuifero& acuifero, double umbral, double tiempo);

/// The radius within which a method takes the parts of the reaches, `tiempo` days after the
/// well first pumped: infinite for Proximidad::Todo, the fixed radius for Radio, R(t) for the
/// expanding rules; 0 for Adyacente, which takes no parts.
double radio_partes(const MetodoCuenca& metodo, const Acuifero& acuifero, double tiempo);

/// A reach's share of one well's depletion.
struct FraccionTramo {
    std::size_t tramo = 0; ///< index in the network
    double distancia = 0; ///< from the well to the reach, m
    double fraccion = 0;
    bool operator==(const FraccionTramo&) const = default;
};

/// The segments of a river network in a uniform grid of square cells, so that a well looks
/// only at the cells around it, ring by ring.
class IndiceRed {
public:
    explicit IndiceRed(const std::vector<Tramo>& tramos);

    struct Segmento {
        Punto a;
        Punto b;
        std::uint32_t tramo = 0;
    };

    std::size_t num_tramos() const { return primer_segmento_.size() - 1; }
    const std::vector<Segmento>& segmentos() const { return segmentos_; }
    /// The segments of reach i are [primer_segmento(i), primer_segmento(i + 1)), in the order of
    /// its lines and their points; a line of one point is a segment from it to itself.
    std::size_t primer_segmento(std::size_t i) const { return primer_segmento_[i]; }
    /// The grid: the corner of cell (0, 0), the side of a cell (m) and the cells along x and y.
    /// Cell (i, j) holds x from x0 + i·side, y from y0 + j·side; a segment is listed in every
    /// cell its bounding box touches, in the network's order.
    Punto origen() const { return {x0_, y0_}; }
    double lado() const { return lado_; }
    std::int64_t columnas() const { return nx_; }
    std::int64_t filas() const { return ny_; }

private:
    friend class Repartidor;

    std::vector<Segmento> segmentos_;
    std::vector<std::size_t> primer_segmento_;
    /// Per reach, the bounding box of its segments.
    struct Caja {
        double x1 = 0;
        double y1 = 0;
        double x2 = 0;
        double y2 = 0;
    };
    std::vector<Caja> caja_tramo_;
    double x0_ = 0;
    double y0_ = 0;
    double lado_ = 1;
    std::int64_t nx_ = 0;
    std::int64_t ny_ = 0;
    std::vector<std::uint32_t> inicio_celda_; ///< per cell, and one more: into contenido_
    /// A bit per cell, row after row: whether it lists any segment (most cells of a network
    /// list none, and the search passes them over without touching their lists).
    std::vector<std::uint64_t> ocupada_;
    /// A segment as a cell holds it: a copy, so that a cell's segments lie side by side, and the
    /// cells it is listed in, so that a search looks at it in the first of them it visits.
    struct EnCelda {
        Punto a;
        Punto b;
        std::uint32_t tramo = 0;
        std::uint32_t indice = 0; ///< into segmentos_
        std::uint16_t i1 = 0; ///< columns i1..i2 and rows j1..j2
        std::uint16_t i2 = 0;
        std::uint16_t j1 = 0;
        std::uint16_t j2 = 0;
    };
    std::vector<EnCelda> contenido_; ///< cell after cell
    std::vector<Caja> caja_celda_; ///< per cell: the box of the segments it lists
    std::vector<std::uint32_t> inicio_tramos_celda_; ///< per cell, and one more
    std::vector<std::uint32_t> tramos_celda_; ///< per cell: its segments' reaches, each once
    std::int64_t bx_ = 0; ///< blocks of cells along a row
    std::vector<Caja> caja_bloque_; ///< per block of cells: the box of its cells' segments
    std::vector<std::uint32_t> inicio_tramos_bloque_; ///< per block, and one more
    std::vector<std::uint32_t> tramos_bloque_; ///< per block: its cells' reaches, each once
};

/// Splits one well's depletion among the reaches of a network with one method (Zipper et al.
/// 2018, 2019; the definitions are in the basin's help page):
/// - the well's distance to each reach is exact (to its segments), and a well at distance 0
///   from some reaches gives them everything, in equal shares;
/// - the adjacent reaches are those whose closest point is a natural neighbour of the well among
///   the closest points of every reach (their Voronoi cells share an edge of positive length).
///   Inverting about the well, p ↦ p/|p|², they are the vertices other than the well of the
///   convex hull of the inverted points and the well. Several reaches with the same closest
///   point share its fate; a point on a hull edge between two others (cocircular with the well
///   and two neighbours) is not a vertex and so not a neighbour. Orientation is decided on the
///   original coordinates relative to the well (the in-circle determinant), exactly whenever
///   its products are (small whole coordinates);
/// - a reach whose closest points tie takes the first in the order of its lines and segments;
/// - weights over the reaches in range: d^−w, or ∫ r^−w ds along the part within the radius
///   (the whole reach for an adjacent one); fractions are weights over their sum, in the
///   network's order; FraccionMinima drops, in one pass, the fractions below it and divides
///   the rest by one minus what it dropped; when every fraction is below it, none is dropped.
/// One Repartidor per thread: it keeps work space the size of the network.
class Repartidor {
public:
    Repartidor(const IndiceRed& red, const MetodoCuenca& metodo);

    /// Looks at the network from `pozo`, for the parts within each of `radios` (m, not
    /// decreasing, may be infinite; ignored by Proximidad::Adyacente).
    void preparar(Punto pozo, std::vector<double> radios);

    /// The fractions with the parts within radios[k], k not smaller than at the call before
    /// since preparar, in the network's order, each above 0. Empty when no reach is in range.
    void fracciones(std::size_t k, std::vector<FraccionTramo>& salida);

private:
    /// A segment's whole web integral, and the first radius it lies wholly within.
    struct Entera {
        double entera = 0;
        std::uint32_t tramo = 0;
        std::uint32_t desde = 0;
    };

    /// A segment that some radius crosses: its view, the first radius that reaches it and the
    /// first it lies wholly within (radios_.size() for none).
    struct Cruce {
        VistaSegmento vista;
        std::uint32_t tramo = 0;
        std::uint32_t activo = 0;
        std::uint32_t entera = 0;
    };

    struct Vertice {
        double x = 0; ///< relative to the well
        double y = 0;
        double xi = 0; ///< inverted about the well
        double yi = 0;
        bool origen = false; ///< the well itself
    };

    struct Peso {
        std::uint32_t tramo = 0;
        bool adyacente = false;
        double peso = 0;
        double distancia = 0;
    };

    /// A reach a call to fracciones can take: adjacent, or within the largest radius; an
    /// adjacent one's weight is fixed.
    struct Alcance {
        std::uint32_t tramo = 0;
        bool adyacente = false;
        double distancia = 0;
        double peso = 0;
    };

    /// Whether cell (i, j), at ring `anillo` from the well's cell (cx, cy), is the first cell
    /// listing `s` that the rings visit: a segment listed in several cells is looked at once.
    static bool primera_visita(const IndiceRed::EnCelda& s, std::int64_t i, std::int64_t j,
        std::int64_t anillo, std::int64_t cx, std::int64_t cy);
    void ver_celda(std::int64_t i, std::int64_t j, std::int64_t anillo, bool solo_partes);
    void ver_celda_partes(std::int64_t i, std::int64_t j, std::int64_t anillo);
    void tomar_segmento(const IndiceRed::EnCelda& s, const VistaSegmento& vista, double minima);
    double cota_del_anillo(std::int64_t k, bool& cubre) const;
    std::int64_t ver_resto_del_disco(std::int64_t k0);
    void preparar_tabla_radios();
    std::uint32_t paso_de_radio(double d) const;
    std::int64_t libre_hasta(std::int64_t i, std::int64_t j) const;
    /// Whether block b is known, for this well, to be skipped whole by ver_celda.
    bool bloque_saltado(std::size_t b) const {
        return podar_ && bloque_marca_[b] == marca_ && bloque_muerto_[b] != 0;
    }
    void anticipar_celda(std::int64_t i, std::int64_t j) const;
    void anticipar_segmentos(std::int64_t i, std::int64_t j) const;
    void ver_fila(
        std::int64_t j, std::int64_t i1, std::int64_t i2, std::int64_t anillo, bool solo_partes);
    static int orientacion(const Vertice& a, const Vertice& b, const Vertice& c);
    void envolver(std::size_t num_finales, std::vector<Vertice>& salida);
    void construir_envolvente(std::size_t num_finales);
    void preparar_poda();
    bool descartable(std::uint32_t tramo) const;
    bool descartar(std::uint32_t tramo);
    bool bloque_sin_nada(std::size_t bloque, double fuera2);
    bool origen_en_la_envolvente();
    bool disco_dentro(double cota, bool construir, std::size_t num_finales);
    bool cerrar_adyacencia(double cota, bool cubre);
    void anotar_adyacentes();

    const IndiceRed& red_;
    MetodoCuenca metodo_;
    bool partes_ = false;
    bool adyacencia_ = false;
    bool web_ = true;
    int potencia_ = 2;

    Punto pozo_;
    double radio_maximo_ = 0;
    std::int64_t celda_x_ = 0; ///< the well's cell
    std::int64_t celda_y_ = 0;
    std::uint32_t marca_ = 0;
    std::vector<std::uint32_t> marca_tramo_;
    // Per reach, valid where marca_tramo_ holds marca_:
    std::vector<double> distancia_;
    std::vector<std::uint32_t> segmento_cercano_; ///< the segment that gives the distance
    struct Extremos {
        Punto a;
        Punto b;
    };
    std::vector<Extremos> extremos_cercanos_; ///< of the segment that gives the distance
    std::vector<Punto> punto_cercano_; ///< once its distance is final
    std::vector<char> adyacente_;
    std::vector<double> acumulado_; ///< the whole segments within the last radius
    std::vector<double> peso_entero_; ///< an adjacent reach's web integral, whole
    std::vector<double> parcial_; ///< a call's work
    std::vector<char> final_; ///< its distance is final
    std::vector<char> descartado_; ///< can be neither adjacent nor in range: passed over
    /// Per reach (whatever marca_tramo_ holds): the pruning hull it was last found not
    /// descartable with.
    std::vector<std::uint32_t> prueba_poda_;

    std::vector<std::uint32_t> pendientes_; ///< reaches met whose distance may still fall
    std::vector<std::uint32_t> finales_; ///< reaches whose distance is final (ascending once
                                         ///< prepared)
    std::vector<Alcance> al_alcance_; ///< final, adjacent or within the largest radius,
                                      ///< ascending
    std::vector<std::uint32_t> ceros_; ///< reaches at distance 0, ascending
    std::vector<std::uint32_t> adyacentes_; ///< ascending
    /// The segments within the largest radius, as met: whole ones and those a radius crosses.
    std::vector<Entera> enteras_vistas_;
    std::vector<Cruce> cruces_vistos_;
    /// What ver_resto_del_disco met: from where in enteras_vistas_ and cruces_vistos_, the
    /// rings it walked (0 when it did not), and per segment its ring less the first of them.
    std::size_t inicio_resto_enteras_ = 0;
    std::size_t inicio_resto_cruces_ = 0;
    std::size_t anillos_resto_ = 0;
    std::vector<std::uint32_t> anillo_entera_;
    std::vector<std::uint32_t> anillo_cruce_;
    /// ver_celda_partes's work space: the segments of a cell it views (into contenido_), their
    /// ends and their views.
    std::vector<std::uint32_t> elegidos_;
    std::vector<double> ax_;
    std::vector<double> ay_;
    std::vector<double> bx_;
    std::vector<double> by_;
    std::vector<VistaSegmento> vistas_;
    /// The same by Entera::desde and by Cruce::activo; ties keep the order of meeting.
    std::vector<Entera> enteras_;
    std::vector<Cruce> cruces_;
    bool con_tabla_ = false;
    double por_metro_ = 0;
    std::vector<std::uint32_t> tabla_radios_; ///< the first radius step of each stretch
    std::vector<std::uint32_t> cuenta_;
    std::vector<Cruce> activos_; ///< crossed by the circle
    std::size_t siguiente_entera_ = 0;
    std::size_t siguiente_cruce_ = 0;
    std::vector<double> radios_;
    std::size_t ultimo_k_ = 0;
    bool adyacencia_cerrada_ = false;
    std::size_t num_finales_envolvente_ = 0; ///< the hull is of finales_[0..this)
    /// The rings whose disc test was put off since the last one made: their bound, and how many
    /// reaches were final then.
    struct Anillo {
        double cota = 0;
        std::size_t num_finales = 0;
    };
    std::vector<Anillo> aplazados_;
    std::size_t num_finales_probados_ = 0; ///< at the last disc test made
    /// The directions from the well of the closest points of finales_[0..num_finales_cono_)
    /// lie in the cone from cono_derecha_ counter-clockwise to cono_izquierda_, less than half a
    /// turn wide, while hay_cono_ (and none has been seen yet while !cono_empezado_).
    std::size_t num_finales_cono_ = 0;
    bool cono_empezado_ = false;
    bool hay_cono_ = true;
    Punto cono_derecha_;
    Punto cono_izquierda_;
    std::vector<Vertice> puntos_;
    std::vector<Vertice> envolvente_;
    /// While the adjacency is not settled, a hull of reaches whose distance is final, rebuilt
    /// as their number grows by a quarter: a reach whose box lies beyond the largest radius and
    /// whose inverted box lies strictly inside it can never be adjacent, and is passed over.
    /// Its edges as regions of the original plane, relative to the well: an edge through the
    /// well keeps the points p with cruz(n, p) > 0; any other keeps those outside the circle
    /// about c of radius r (the edge's line inverted).
    struct Borde {
        bool recta = false;
        double x = 0; ///< n, or c
        double y = 0;
        double radio = 0;
    };
    std::vector<Vertice> poda_;
    std::vector<Borde> bordes_;
    /// The same edges for descartable: those through the well, and the circles' centres and
    /// squared radii (with their share), side by side.
    std::vector<Borde> rectas_;
    std::vector<double> circulo_x_;
    std::vector<double> circulo_y_;
    std::vector<double> circulo_r2_;
    bool podar_ = false;
    std::size_t num_finales_poda_ = 0;
    std::uint32_t generacion_poda_ = 0; ///< of the pruning hull, never reset
    // Per block of cells: the well (marca_) its state is of, whether ver_celda skips all its
    // cells, the pruning hull it was last tested with and the reach its test resumes at.
    std::vector<std::uint32_t> bloque_marca_;
    std::vector<char> bloque_muerto_;
    std::vector<std::uint32_t> bloque_prueba_;
    std::vector<std::uint32_t> bloque_siguiente_;
    std::vector<Peso> lista_;
};

/// One well's fractions with a method, for parts within `radio` (a convenience for one call:
/// it builds its own Repartidor).
std::vector<FraccionTramo> repartir(
    const IndiceRed& red, const MetodoCuenca& metodo, Punto pozo, double radio);

} // namespace fluxen
