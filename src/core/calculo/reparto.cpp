#include "core/calculo/reparto.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

namespace fluxen {
namespace {

constexpr double kInfinito = std::numeric_limits<double>::infinity();

// The grid keeps at most this many cells along a side.
constexpr double kMaxCeldasLado = 4096;

// A cell's side against the network: about 1.5 times the side of a square holding one segment
// on average, and never shorter than the mean segment, so that a cell holds a few segments.
constexpr double kCeldaPorSegmento = 1.5;

// The disc test of the adjacency is made at every ring while this many reaches or fewer are
// final, and beyond only when their number has grown by a quarter (or at the last ring).
constexpr std::size_t kFinalesSinAplazar = 64;

// The ring bound is lowered by this share of a cell, far above the rounding of any distance.
constexpr double kHolguraCota = 1e-9;

// The disc test of the adjacency asks the hull's edges to clear the disc by this share.
constexpr double kHolguraDisco = 1e-9;

// The rows ahead of the one the search is in whose cells' lists it asks the cache for.
constexpr std::int64_t kFilasAdelante = 8;

// The stretches of [0, largest radius] whose first radius step the basin search keeps in a
// table, per radius step.
constexpr std::size_t kTramosRadio = 256;

// How far ahead, in bytes, of the segments of a cell the walk of the rest of the disc asks the
// cache for those of the next cells of the row.
constexpr std::size_t kBytesAdelante = 256;

// The reaches ahead, in a block's list, whose boxes the pruning test asks the cache for.
constexpr std::uint32_t kTramosAdelante = 2;

// A row past every row of the grid.
constexpr std::int64_t kSinFin = std::numeric_limits<std::int64_t>::max();

// The cells of a block, along each side, for skipping many cells at once.
constexpr std::int64_t kCeldasBloque = 16;

// A reach is passed over only when its inverted box clears the pruning hull's edges by this
// share, far above the rounding of the hull's points.
constexpr double kHolguraPoda = 1e-6;

// A segment whose bounding box lies farther than a distance by this share is farther than it
// by far more than the rounding of either.
constexpr double kHolguraCaja = 1e-9;

int signo(double v) {
    return (v > 0) - (v < 0);
}

std::int64_t celda(double v, double origen, double lado) {
    const double c = std::floor((v - origen) / lado);
    // Far outside the grid every cell number is as good as any: keep it an integer.
    return static_cast<std::int64_t>(std::clamp(c, -0x1p50, 0x1p50));
}

} // namespace

double erfc_inversa(double y) {
    if (!(y > 0 && y < 2))
        return y == 0 ? kInfinito : y == 2 ? -kInfinito : std::numeric_limits<double>::quiet_NaN();
    if (y > 1)
        return -erfc_inversa(2 - y);
    if (y == 1)
        return 0;
    constexpr double k2RaizPi = 2 * std::numbers::inv_sqrtpi;
    // g(x) = ln erfc(x) − ln y is concave and decreasing, and erfc(x) ≤ e^(−x²) puts
    // x = √(−ln y) at or past the root: from there every step comes back towards it, never
    // beyond.
    const double ln_y = std::log(y);
    double x = std::sqrt(-ln_y);
    for (int i = 0; i < 100; ++i) {
        const double e = std::erfc(x);
        const double g = std::log(e) - ln_y;
        const double pendiente = -k2RaizPi * std::exp(-x * x) / e;
        const double siguiente = x - g / pendiente;
        if (!(siguiente < x))
            break;
        x = siguiente;
    }
    // Two steps on erfc(x) − y itself, whose rounding is relative to y; near y = 1 on
    // erf(x) − (1 − y) instead (1 − y is exact there), since erfc rounds to ulps of 1.
    for (int i = 0; i < 2; ++i) {
        const double error = y < 0.5 ? std::erfc(x) - y : (1 - y) - std::erf(x);
        x += error / (k2RaizPi * std::exp(-x * x));
    }
    return x;
}

double radio_expansivo(const Acuifero& acuifero, double umbral, double tiempo) {
    if (!(tiempo > 0))
        return 0;
    return 2 * std::sqrt(acuifero.transmisividad * tiempo / acuifero.coeficiente)
        * erfc_inversa(umbral);
}

double radio_partes(const MetodoCuenca& metodo, const Acuifero& acuifero, double tiempo) {
    switch (metodo.proximidad) {
    case Proximidad::Todo:
        return kInfinito;
    case Proximidad::Radio:
        return metodo.radio;
    case Proximidad::Expansivo:
    case Proximidad::AdyacenteExpansivo:
        return radio_expansivo(acuifero, metodo.umbral, tiempo);
    case Proximidad::Adyacente:
        break;
    }
    return 0;
}

IndiceRed::IndiceRed(const std::vector<Tramo>& tramos) {
    primer_segmento_.push_back(0);
    double largo = 0;
    for (std::size_t t = 0; t < tramos.size(); ++t) {
        for (const auto& linea : tramos[t].lineas) {
            const auto tramo = static_cast<std::uint32_t>(t);
            if (linea.size() == 1)
                segmentos_.push_back({linea[0], linea[0], tramo});
            for (std::size_t i = 1; i < linea.size(); ++i) {
                segmentos_.push_back({linea[i - 1], linea[i], tramo});
                largo += std::hypot(linea[i].x - linea[i - 1].x, linea[i].y - linea[i - 1].y);
            }
        }
        primer_segmento_.push_back(segmentos_.size());
    }
    caja_tramo_.resize(tramos.size());
    for (std::size_t t = 0; t < tramos.size(); ++t) {
        Caja c {kInfinito, kInfinito, -kInfinito, -kInfinito};
        for (std::size_t k = primer_segmento_[t]; k < primer_segmento_[t + 1]; ++k) {
            const Segmento& s = segmentos_[k];
            c = {std::min({c.x1, s.a.x, s.b.x}), std::min({c.y1, s.a.y, s.b.y}),
                std::max({c.x2, s.a.x, s.b.x}), std::max({c.y2, s.a.y, s.b.y})};
        }
        caja_tramo_[t] = c;
    }
    if (segmentos_.empty())
        return;
    double x1 = kInfinito, y1 = kInfinito, x2 = -kInfinito, y2 = -kInfinito;
    for (const Segmento& s : segmentos_) {
        x1 = std::min({x1, s.a.x, s.b.x});
        y1 = std::min({y1, s.a.y, s.b.y});
        x2 = std::max({x2, s.a.x, s.b.x});
        y2 = std::max({y2, s.a.y, s.b.y});
    }
    const double n = static_cast<double>(segmentos_.size());
    const double ancho = x2 - x1;
    const double alto = y2 - y1;
    lado_ = std::max({largo / n, kCeldaPorSegmento * std::sqrt(ancho * alto / n),
        std::max(ancho, alto) / (kMaxCeldasLado - 1)});
    if (!(lado_ > 0) || !std::isfinite(lado_))
        lado_ = 1;
    x0_ = x1;
    y0_ = y1;
    nx_ = celda(x2, x0_, lado_) + 1;
    ny_ = celda(y2, y0_, lado_) + 1;
    inicio_celda_.assign(static_cast<std::size_t>(nx_ * ny_) + 1, 0);
    const auto recorrer = [&](const auto& hacer) {
        for (std::size_t k = 0; k < segmentos_.size(); ++k) {
            const Segmento& s = segmentos_[k];
            const auto limite = [](std::int64_t c, std::int64_t celdas) {
                return std::clamp<std::int64_t>(c, 0, celdas - 1);
            };
            const std::int64_t i1 = limite(celda(std::min(s.a.x, s.b.x), x0_, lado_), nx_);
            const std::int64_t i2 = limite(celda(std::max(s.a.x, s.b.x), x0_, lado_), nx_);
            const std::int64_t j1 = limite(celda(std::min(s.a.y, s.b.y), y0_, lado_), ny_);
            const std::int64_t j2 = limite(celda(std::max(s.a.y, s.b.y), y0_, lado_), ny_);
            for (std::int64_t j = j1; j <= j2; ++j)
                for (std::int64_t i = i1; i <= i2; ++i)
                    hacer(static_cast<std::size_t>(j * nx_ + i), static_cast<std::uint32_t>(k), i1,
                        i2, j1, j2);
        }
    };
    recorrer([&](std::size_t c, std::uint32_t, std::int64_t, std::int64_t, std::int64_t,
                 std::int64_t) { ++inicio_celda_[c + 1]; });
    for (std::size_t c = 1; c < inicio_celda_.size(); ++c)
        inicio_celda_[c] += inicio_celda_[c - 1];
    contenido_.resize(inicio_celda_.back());
    std::vector<std::uint32_t> lleno(inicio_celda_.begin(), inicio_celda_.end() - 1);
    recorrer([&](std::size_t c, std::uint32_t k, std::int64_t i1, std::int64_t i2, std::int64_t j1,
                 std::int64_t j2) {
        const Segmento& s = segmentos_[k];
        const auto u16 = [](std::int64_t v) { return static_cast<std::uint16_t>(v); };
        contenido_[lleno[c]++] = {s.a, s.b, s.tramo, k, u16(i1), u16(i2), u16(j1), u16(j2)};
    });
    ocupada_.assign((inicio_celda_.size() - 1 + 63) / 64, 0);
    for (std::size_t c = 0; c + 1 < inicio_celda_.size(); ++c)
        if (inicio_celda_[c] != inicio_celda_[c + 1])
            ocupada_[c / 64] |= std::uint64_t {1} << (c % 64);
    // Per cell, the box of every segment listed in it and its reaches, each once (a cell lists
    // its segments in the network's order, so a reach's lie side by side).
    caja_celda_.resize(inicio_celda_.size() - 1);
    inicio_tramos_celda_.assign(inicio_celda_.size(), 0);
    for (std::size_t c = 0; c + 1 < inicio_celda_.size(); ++c) {
        Caja caja {kInfinito, kInfinito, -kInfinito, -kInfinito};
        for (std::uint32_t k = inicio_celda_[c]; k < inicio_celda_[c + 1]; ++k) {
            const EnCelda& s = contenido_[k];
            caja = {std::min({caja.x1, s.a.x, s.b.x}), std::min({caja.y1, s.a.y, s.b.y}),
                std::max({caja.x2, s.a.x, s.b.x}), std::max({caja.y2, s.a.y, s.b.y})};
            if (k == inicio_celda_[c] || s.tramo != contenido_[k - 1].tramo)
                tramos_celda_.push_back(s.tramo);
        }
        caja_celda_[c] = caja;
        inicio_tramos_celda_[c + 1] = static_cast<std::uint32_t>(tramos_celda_.size());
    }
    // The same per block of kCeldasBloque × kCeldasBloque cells.
    bx_ = (nx_ + kCeldasBloque - 1) / kCeldasBloque;
    const std::int64_t by = (ny_ + kCeldasBloque - 1) / kCeldasBloque;
    caja_bloque_.assign(
        static_cast<std::size_t>(bx_ * by), Caja {kInfinito, kInfinito, -kInfinito, -kInfinito});
    inicio_tramos_bloque_.assign(caja_bloque_.size() + 1, 0);
    std::vector<std::uint32_t> lista;
    for (std::int64_t b = 0; b < bx_ * by; ++b) {
        lista.clear();
        Caja& caja = caja_bloque_[static_cast<std::size_t>(b)];
        const std::int64_t i0 = (b % bx_) * kCeldasBloque;
        const std::int64_t j0 = (b / bx_) * kCeldasBloque;
        for (std::int64_t j = j0; j < std::min(j0 + kCeldasBloque, ny_); ++j)
            for (std::int64_t i = i0; i < std::min(i0 + kCeldasBloque, nx_); ++i) {
                const auto c = static_cast<std::size_t>(j * nx_ + i);
                if (inicio_celda_[c] == inicio_celda_[c + 1])
                    continue;
                const Caja& d = caja_celda_[c];
                caja = {std::min(caja.x1, d.x1), std::min(caja.y1, d.y1), std::max(caja.x2, d.x2),
                    std::max(caja.y2, d.y2)};
                lista.insert(lista.end(), tramos_celda_.begin() + inicio_tramos_celda_[c],
                    tramos_celda_.begin() + inicio_tramos_celda_[c + 1]);
            }
        std::sort(lista.begin(), lista.end());
        lista.erase(std::unique(lista.begin(), lista.end()), lista.end());
        tramos_bloque_.insert(tramos_bloque_.end(), lista.begin(), lista.end());
        inicio_tramos_bloque_[static_cast<std::size_t>(b) + 1]
            = static_cast<std::uint32_t>(tramos_bloque_.size());
    }
}

Repartidor::Repartidor(const IndiceRed& red, const MetodoCuenca& metodo)
    : red_(red)
    , metodo_(metodo)
    , marca_tramo_(red.num_tramos(), 0)
    , distancia_(red.num_tramos(), kInfinito)
    , segmento_cercano_(red.num_tramos(), 0)
    , extremos_cercanos_(red.num_tramos())
    , punto_cercano_(red.num_tramos())
    , adyacente_(red.num_tramos(), 0)
    , acumulado_(red.num_tramos(), 0)
    , peso_entero_(red.num_tramos(), 0)
    , parcial_(red.num_tramos(), 0)
    , final_(red.num_tramos(), 0)
    , descartado_(red.num_tramos(), 0)
    , prueba_poda_(red.num_tramos(), 0)
    , bloque_marca_(red.caja_bloque_.size(), 0)
    , bloque_muerto_(red.caja_bloque_.size(), 0)
    , bloque_prueba_(red.caja_bloque_.size(), 0)
    , bloque_siguiente_(red.caja_bloque_.size(), 0) {
    const Proximidad p = metodo.proximidad;
    partes_ = p != Proximidad::Adyacente;
    adyacencia_ = p == Proximidad::Adyacente || p == Proximidad::AdyacenteExpansivo;
    web_ = metodo.reparto == Reparto::Web1 || metodo.reparto == Reparto::Web2;
    potencia_ = metodo.reparto == Reparto::Web1 || metodo.reparto == Reparto::Inverso1 ? 1 : 2;
}

// Looks at the segments of cell (i, j), of ring `anillo` about the well's cell, that the search
// meets there first. The rings are visited in order, each row by row upwards and each row
// leftwards to rightwards, so a segment listed in cells i1..i2 × j1..j2 is met first in the cell
// (max(i1, cx − m), max(j1, cy − m)) of the nearest ring m that holds any of them.
// Once the adjacency is settled, a segment beyond the largest radius can change nothing and is
// passed over; before, so is one beyond the radius that is farther than its reach already is.
// Both are decided on the segment's bounding box when it is far enough to tell.
// The rings visit the cells a segment is listed in (columns i1..i2, rows j1..j2) first at ring
// m, the nearest of its box to the well's cell, and within that ring first at the lowest row
// and column the ring and the box share.
inline bool Repartidor::primera_visita(const IndiceRed::EnCelda& s, std::int64_t i, std::int64_t j,
    std::int64_t anillo, std::int64_t cx, std::int64_t cy) {
    if (s.i1 == s.i2 && s.j1 == s.j2)
        return true;
    const std::int64_t m = std::max({std::int64_t {s.i1} - cx, cx - std::int64_t {s.i2},
        std::int64_t {s.j1} - cy, cy - std::int64_t {s.j2}, std::int64_t {0}});
    return m == anillo && i == std::max<std::int64_t>(s.i1, cx - m)
        && j == std::max<std::int64_t>(s.j1, cy - m);
}

void Repartidor::ver_celda(std::int64_t i, std::int64_t j, std::int64_t anillo, bool solo_partes) {
    const auto c = static_cast<std::size_t>(j * red_.nx_ + i);
    const std::int64_t cx = celda_x_;
    const std::int64_t cy = celda_y_;
    const double fuera = radio_maximo_ * (1 + kHolguraCaja);
    const double fuera2 = fuera * fuera;
    if (red_.inicio_celda_[c] == red_.inicio_celda_[c + 1])
        return;
    if (podar_) {
        const auto b = static_cast<std::size_t>((j / kCeldasBloque) * red_.bx_ + i / kCeldasBloque);
        if (bloque_marca_[b] != marca_) {
            bloque_marca_[b] = marca_;
            bloque_muerto_[b] = 0;
            bloque_siguiente_[b] = red_.inicio_tramos_bloque_[b];
            bloque_prueba_[b] = 0;
        }
        if (bloque_muerto_[b] != 0)
            return;
        if (bloque_prueba_[b] != generacion_poda_) {
            bloque_prueba_[b] = generacion_poda_;
            if (bloque_sin_nada(b, fuera2)) {
                bloque_muerto_[b] = 1;
                return;
            }
        }
    }
    {
        // Every segment listed here beyond the largest radius: none adds a part, and a reach
        // passed over or whose distance is final changes with none of them (their unseen
        // segments lie beyond the bound that made it final).
        const IndiceRed::Caja& caja = red_.caja_celda_[c];
        const double dx = std::max({caja.x1 - pozo_.x, pozo_.x - caja.x2, 0.0});
        const double dy = std::max({caja.y1 - pozo_.y, pozo_.y - caja.y2, 0.0});
        if (dx * dx + dy * dy > fuera2) {
            bool nada = true;
            for (std::uint32_t k = red_.inicio_tramos_celda_[c];
                 !solo_partes && k < red_.inicio_tramos_celda_[c + 1]; ++k) {
                const std::uint32_t t = red_.tramos_celda_[k];
                if (marca_tramo_[t] == marca_ && (descartado_[t] != 0 || final_[t] != 0))
                    continue;
                if (!descartar(t)) {
                    nada = false;
                    break;
                }
            }
            if (nada)
                return;
        }
    }
    for (std::uint32_t k = red_.inicio_celda_[c]; k < red_.inicio_celda_[c + 1]; ++k) {
        const IndiceRed::EnCelda& s = red_.contenido_[k];
        if (!primera_visita(s, i, j, anillo, cx, cy))
            continue;
        const std::uint32_t t = s.tramo;
        if (marca_tramo_[t] == marca_ ? descartado_[t] != 0 : descartar(t))
            continue;
        {
            const double dx = std::max(
                {std::min(s.a.x, s.b.x) - pozo_.x, pozo_.x - std::max(s.a.x, s.b.x), 0.0});
            const double dy = std::max(
                {std::min(s.a.y, s.b.y) - pozo_.y, pozo_.y - std::max(s.a.y, s.b.y), 0.0});
            const double caja2 = dx * dx + dy * dy;
            if (caja2 > fuera2) {
                if (solo_partes)
                    continue;
                if (marca_tramo_[t] == marca_) {
                    const double lejos = distancia_[t] * (1 + kHolguraCaja);
                    if (caja2 > lejos * lejos)
                        continue;
                }
            }
        }
        const VistaSegmento vista = ver_segmento(pozo_, s.a, s.b);
        const double minima = vista.minima();
        if (solo_partes && !(minima <= radio_maximo_))
            continue;
        tomar_segmento(s, vista, minima);
    }
}

// What a segment viewed at `minima` from the well gives its reach t: a nearer distance, and
// its parts within the radii.
void Repartidor::tomar_segmento(
    const IndiceRed::EnCelda& s, const VistaSegmento& vista, double minima) {
    const std::uint32_t t = s.tramo;
    if (marca_tramo_[t] != marca_) {
        marca_tramo_[t] = marca_;
        distancia_[t] = kInfinito;
        adyacente_[t] = 0;
        final_[t] = 0;
        descartado_[t] = 0;
        acumulado_[t] = 0;
        pendientes_.push_back(t);
    }
    if (minima < distancia_[t] || (minima == distancia_[t] && s.indice < segmento_cercano_[t])) {
        distancia_[t] = minima;
        segmento_cercano_[t] = s.indice;
        extremos_cercanos_[t] = {s.a, s.b};
    }
    if (partes_ && web_ && minima <= radio_maximo_) {
        // Its whole integral, from the radius it lies wholly within (if any); its view, from
        // the first radius that reaches it if that one does not take it whole.
        const std::uint32_t entera = paso_de_radio(vista.maxima());
        const std::uint32_t activo = paso_de_radio(minima);
        if (entera < radios_.size())
            enteras_vistas_.push_back({integral_web(vista, potencia_, kInfinito), t, entera});
        if (activo < entera)
            cruces_vistos_.push_back({vista, t, activo, entera});
    }
}

// ver_celda(i, j, anillo, true) once the search only takes parts, with nothing passed over any
// more (no pruning hull): which segments it views depends on nothing met before, so the cell's
// are chosen first, viewed together (ver_segmentos) and taken in their order.
void Repartidor::ver_celda_partes(std::int64_t i, std::int64_t j, std::int64_t anillo) {
    const auto c = static_cast<std::size_t>(j * red_.nx_ + i);
    const std::int64_t cx = celda_x_;
    const std::int64_t cy = celda_y_;
    const double fuera = radio_maximo_ * (1 + kHolguraCaja);
    const double fuera2 = fuera * fuera;
    {
        const IndiceRed::Caja& caja = red_.caja_celda_[c];
        const double dx = std::max({caja.x1 - pozo_.x, pozo_.x - caja.x2, 0.0});
        const double dy = std::max({caja.y1 - pozo_.y, pozo_.y - caja.y2, 0.0});
        if (dx * dx + dy * dy > fuera2)
            return;
    }
    const std::uint32_t primero = red_.inicio_celda_[c];
    const std::uint32_t ultimo = red_.inicio_celda_[c + 1];
    const std::size_t maximo = ultimo - primero;
    // The cells after this one in the row list their segments right after its own: ask the
    // cache for the lines ahead (a hint, which changes nothing but the wait).
    for (const std::size_t adelante : {kBytesAdelante, 2 * kBytesAdelante})
        __builtin_prefetch(
            reinterpret_cast<const char*>(red_.contenido_.data() + ultimo) + adelante);
    if (elegidos_.size() < maximo) {
        elegidos_.resize(maximo);
        for (auto* v : {&ax_, &ay_, &bx_, &by_})
            v->resize(maximo);
        vistas_.resize(maximo);
    }
    std::size_t n = 0;
    for (std::uint32_t k = primero; k < ultimo; ++k) {
        const IndiceRed::EnCelda& s = red_.contenido_[k];
        if (!primera_visita(s, i, j, anillo, cx, cy))
            continue;
        const std::uint32_t t = s.tramo;
        if (marca_tramo_[t] == marca_ && descartado_[t] != 0)
            continue;
        const double dx
            = std::max({std::min(s.a.x, s.b.x) - pozo_.x, pozo_.x - std::max(s.a.x, s.b.x), 0.0});
        const double dy
            = std::max({std::min(s.a.y, s.b.y) - pozo_.y, pozo_.y - std::max(s.a.y, s.b.y), 0.0});
        if (dx * dx + dy * dy > fuera2)
            continue;
        elegidos_[n] = k;
        ax_[n] = s.a.x;
        ay_[n] = s.a.y;
        bx_[n] = s.b.x;
        by_[n] = s.b.y;
        ++n;
    }
    ver_segmentos(pozo_, n, ax_.data(), ay_.data(), bx_.data(), by_.data(), vistas_.data());
    for (std::size_t q = 0; q < n; ++q) {
        const IndiceRed::EnCelda& s = red_.contenido_[elegidos_[q]];
        const VistaSegmento& vista = vistas_[q];
        const double minima = vista.minima();
        if (!(minima <= radio_maximo_))
            continue;
        tomar_segmento(s, vista, minima);
    }
}

void Repartidor::anticipar_celda(std::int64_t i, std::int64_t j) const {
    const auto c = static_cast<std::size_t>(j * red_.nx_ + i);
    if ((red_.ocupada_[c / 64] >> (c % 64) & 1) == 0)
        return;
    __builtin_prefetch(&red_.inicio_celda_[c]);
    __builtin_prefetch(&red_.caja_celda_[c]);
}

void Repartidor::anticipar_segmentos(std::int64_t i, std::int64_t j) const {
    const auto c = static_cast<std::size_t>(j * red_.nx_ + i);
    if ((red_.ocupada_[c / 64] >> (c % 64) & 1) == 0)
        return;
    __builtin_prefetch(&red_.contenido_[red_.inicio_celda_[c]]);
}

// The first row from j on at which the cell of column i may have something for ver_celda to
// look at, by blocks: past the block when it lists no segment or is known to be skipped whole;
// kSinFin for a column outside the grid.
std::int64_t Repartidor::libre_hasta(std::int64_t i, std::int64_t j) const {
    if (i < 0 || i >= red_.nx_)
        return kSinFin;
    const auto b = static_cast<std::size_t>((j / kCeldasBloque) * red_.bx_ + i / kCeldasBloque);
    const bool nada
        = red_.inicio_tramos_bloque_[b] == red_.inicio_tramos_bloque_[b + 1] || bloque_saltado(b);
    return nada ? (j / kCeldasBloque + 1) * kCeldasBloque : j;
}

// ver_celda on the cells i1..i2 of row j that list any segment and lie in no block known to
// be skipped whole, in order: a skipped block's cells would return at once.
void Repartidor::ver_fila(
    std::int64_t j, std::int64_t i1, std::int64_t i2, std::int64_t anillo, bool solo_partes) {
    const std::int64_t fila = j * red_.nx_;
    const std::size_t fila_bloques = static_cast<std::size_t>((j / kCeldasBloque) * red_.bx_);
    std::int64_t i = i1;
    while (i <= i2) {
        // The next occupied cell at or after i, by the words of the bitmap.
        const auto c = static_cast<std::size_t>(fila + i);
        std::uint64_t palabra = red_.ocupada_[c / 64] >> (c % 64);
        if (palabra == 0) {
            i += static_cast<std::int64_t>(64 - c % 64);
            continue;
        }
        i += std::countr_zero(palabra);
        if (i > i2)
            break;
        const std::size_t b = fila_bloques + static_cast<std::size_t>(i / kCeldasBloque);
        if (bloque_saltado(b)) {
            i = (i / kCeldasBloque + 1) * kCeldasBloque;
            continue;
        }
        ver_celda(i, j, anillo, solo_partes);
        ++i;
    }
}

// Every cell not yet seen after rings 0..k lies outside their square: no unseen segment is
// nearer than the square's nearest side, less a share of a cell. Infinite when the square covers
// the grid (`cubre`).
double Repartidor::cota_del_anillo(std::int64_t k, bool& cubre) const {
    const std::int64_t cx = celda_x_;
    const std::int64_t cy = celda_y_;
    const double lado = red_.lado_;
    cubre = cx - k <= 0 && cx + k >= red_.nx_ - 1 && cy - k <= 0 && cy + k >= red_.ny_ - 1;
    if (cubre)
        return kInfinito;
    const double izquierda = red_.x0_ + static_cast<double>(cx - k) * lado;
    const double derecha = red_.x0_ + static_cast<double>(cx + k + 1) * lado;
    const double abajo = red_.y0_ + static_cast<double>(cy - k) * lado;
    const double arriba = red_.y0_ + static_cast<double>(cy + k + 1) * lado;
    const double cota
        = std::min({pozo_.x - izquierda, derecha - pozo_.x, pozo_.y - abajo, arriba - pozo_.y})
        - kHolguraCota * lado;
    return std::max(cota, 0.0);
}

// Rings k0.. of a search that only takes parts (the adjacency settled, nothing passed over any
// more), up to the first ring whose bound passes the largest radius or that covers the grid,
// which it returns. Nothing ver_celda decides there depends on what it met before, so the cells
// are visited row after row (the order of the arrays, which the cache fetches ahead) instead of
// ring after ring, and the segments met are put back in the order the rings would have met them
// in: by ring, then row, then column (the order of a row), then their order in the cell. The
// distances are minima, whatever the order, and the reaches made final at the last ring are those
// each ring would have made final.
std::int64_t Repartidor::ver_resto_del_disco(std::int64_t k0) {
    std::int64_t k1 = k0;
    for (;; ++k1) {
        bool cubre = false;
        if (cota_del_anillo(k1, cubre) > radio_maximo_ || cubre)
            break;
    }
    const std::int64_t cx = celda_x_;
    const std::int64_t cy = celda_y_;
    const std::int64_t nx = red_.nx_;
    const std::size_t enteras0 = enteras_vistas_.size();
    const std::size_t cruces0 = cruces_vistos_.size();
    anillo_entera_.clear();
    anillo_cruce_.clear();
    // The occupied cells i1..i2 of row j, at rings max(|i − cx|, |j − cy|).
    const auto ver_tramo_de_fila = [&](std::int64_t j, std::int64_t i1, std::int64_t i2) {
        i1 = std::max<std::int64_t>(i1, 0);
        i2 = std::min<std::int64_t>(i2, nx - 1);
        const std::int64_t fila = j * nx;
        const std::int64_t dj = j < cy ? cy - j : j - cy;
        std::int64_t i = i1;
        while (i <= i2) {
            const auto c = static_cast<std::size_t>(fila + i);
            const std::uint64_t palabra = red_.ocupada_[c / 64] >> (c % 64);
            if (palabra == 0) {
                i += static_cast<std::int64_t>(64 - c % 64);
                continue;
            }
            i += std::countr_zero(palabra);
            if (i > i2)
                break;
            const std::int64_t anillo = std::max(i < cx ? cx - i : i - cx, dj);
            const std::size_t e = enteras_vistas_.size();
            const std::size_t v = cruces_vistos_.size();
            ver_celda_partes(i, j, anillo);
            const auto a = static_cast<std::uint32_t>(anillo - k0);
            anillo_entera_.resize(anillo_entera_.size() + (enteras_vistas_.size() - e), a);
            anillo_cruce_.resize(anillo_cruce_.size() + (cruces_vistos_.size() - v), a);
            ++i;
        }
    };
    for (std::int64_t j = std::max<std::int64_t>(cy - k1, 0);
         j <= std::min<std::int64_t>(cy + k1, red_.ny_ - 1); ++j) {
        if (j <= cy - k0 || j >= cy + k0) {
            ver_tramo_de_fila(j, cx - k1, cx + k1);
        } else {
            ver_tramo_de_fila(j, cx - k1, cx - k0);
            ver_tramo_de_fila(j, cx + k0, cx + k1);
        }
    }
    // Put back into the rings' order by the counting sorts at the end of preparar.
    inicio_resto_enteras_ = enteras0;
    inicio_resto_cruces_ = cruces0;
    anillos_resto_ = static_cast<std::size_t>(k1 - k0) + 1;
    return k1;
}

void Repartidor::preparar(Punto pozo, std::vector<double> radios) {
    pozo_ = pozo;
    radios_ = std::move(radios);
    if (!partes_ || radios_.empty())
        radios_.assign(std::max<std::size_t>(radios_.size(), 1), 0);
    radio_maximo_ = std::max(radios_.back(), 0.0);
    if (partes_ && web_)
        preparar_tabla_radios();
    if (++marca_ == 0) {
        std::fill(marca_tramo_.begin(), marca_tramo_.end(), 0);
        std::fill(bloque_marca_.begin(), bloque_marca_.end(), 0);
        marca_ = 1;
    }
    pendientes_.clear();
    finales_.clear();
    al_alcance_.clear();
    ceros_.clear();
    adyacentes_.clear();
    enteras_vistas_.clear();
    cruces_vistos_.clear();
    // Until ver_resto_del_disco says otherwise, every segment is met ring by ring.
    inicio_resto_enteras_ = std::numeric_limits<std::size_t>::max();
    inicio_resto_cruces_ = std::numeric_limits<std::size_t>::max();
    anillos_resto_ = 0;
    anillo_entera_.clear();
    anillo_cruce_.clear();
    enteras_.clear();
    cruces_.clear();
    activos_.clear();
    envolvente_.clear();
    num_finales_envolvente_ = 0;
    aplazados_.clear();
    num_finales_probados_ = 0;
    num_finales_cono_ = 0;
    cono_empezado_ = false;
    hay_cono_ = true;
    adyacencia_cerrada_ = !adyacencia_;
    podar_ = false;
    num_finales_poda_ = 0;
    siguiente_entera_ = 0;
    siguiente_cruce_ = 0;
    ultimo_k_ = 0;
    if (red_.nx_ == 0)
        return;

    const std::int64_t nx = red_.nx_;
    const std::int64_t ny = red_.ny_;
    const double lado = red_.lado_;
    const std::int64_t cx = celda(pozo.x, red_.x0_, lado);
    const std::int64_t cy = celda(pozo.y, red_.y0_, lado);
    celda_x_ = cx;
    celda_y_ = cy;
    // Rings nearer than this one miss the grid.
    std::int64_t k = std::max({std::int64_t {0}, -cx, cx - (nx - 1), -cy, cy - (ny - 1)});
    bool buscar_ceros = true;
    for (;; ++k) {
        // A reach at distance 0 is found by the first rings, before anything is passed over.
        const bool solo_partes = adyacencia_cerrada_ && !buscar_ceros;
        if (!adyacencia_cerrada_ && !buscar_ceros)
            preparar_poda();
        else
            podar_ = false;
        if (solo_partes && partes_) {
            // Only the parts are left, ring after ring until the bound passes the largest
            // radius: the rest of the disc at once, row after row.
            k = ver_resto_del_disco(k);
        }
        for (std::int64_t j = std::max<std::int64_t>(cy - k, 0);
             !(solo_partes && partes_) && j <= std::min<std::int64_t>(cy + k, ny - 1); ++j) {
            if (j == cy - k || j == cy + k) {
                ver_fila(j, std::max<std::int64_t>(cx - k, 0),
                    std::min<std::int64_t>(cx + k, nx - 1), k, solo_partes);
                continue;
            }
            // Rows whose two side cells lie in blocks with nothing to look at are passed over
            // a block at a time.
            const std::int64_t libre
                = std::min(libre_hasta(cx - k, j), k > 0 ? libre_hasta(cx + k, j) : kSinFin);
            if (libre > j) {
                j = std::min(libre, cy + k) - 1;
                continue;
            }
            // The sides of a ring are a cell per row, each on cache lines of its own: ask for
            // the lines of the rows ahead (a hint, which changes nothing but the wait).
            for (const std::int64_t i : {cx - k, cx + k})
                if (i >= 0 && i < nx) {
                    if (j + kFilasAdelante < ny)
                        anticipar_celda(i, j + kFilasAdelante);
                    if (j + kFilasAdelante / 2 < ny)
                        anticipar_segmentos(i, j + kFilasAdelante / 2);
                }
            if (cx - k >= 0 && cx - k < nx)
                ver_fila(j, cx - k, cx - k, k, solo_partes);
            if (k > 0 && cx + k >= 0 && cx + k < nx)
                ver_fila(j, cx + k, cx + k, k, solo_partes);
        }
        bool cubre = false;
        const double cota = cota_del_anillo(k, cubre);
        // A reach nearer than the bound has met its closest segment.
        std::size_t quedan = 0;
        for (const std::uint32_t t : pendientes_) {
            if (descartado_[t] != 0)
                continue;
            if (distancia_[t] < cota) {
                final_[t] = 1;
                finales_.push_back(t);
                // Its closest point, on the segment that gave its distance (worked out once,
                // here, rather than at each nearer segment met; its ends kept beside the
                // reach's, rather than read again among the network's).
                const Extremos& c = extremos_cercanos_[t];
                punto_cercano_[t] = punto_cercano(ver_segmento(pozo, c.a, c.b), c.a, c.b);
            } else {
                pendientes_[quedan++] = t;
            }
        }
        pendientes_.resize(quedan);
        if (!(cota > 0))
            continue;
        // The first bound above 0 has made final every reach at distance 0.
        if (buscar_ceros) {
            buscar_ceros = false;
            for (const std::uint32_t t : finales_)
                if (distancia_[t] == 0)
                    ceros_.push_back(t);
            if (!ceros_.empty()) {
                std::sort(ceros_.begin(), ceros_.end());
                return;
            }
        }
        if (!adyacencia_cerrada_)
            adyacencia_cerrada_ = cerrar_adyacencia(cota, cubre);
        if (cubre || (adyacencia_cerrada_ && (!partes_ || cota > radio_maximo_)))
            break;
    }
    if (adyacencia_)
        anotar_adyacentes();
    std::sort(finales_.begin(), finales_.end());
    // The reaches a call to fracciones can take, in the same order: the adjacent ones and those
    // within the largest radius (a well near the network's edge makes every reach final).
    for (const std::uint32_t t : finales_)
        if (adyacente_[t] != 0 || (partes_ && distancia_[t] <= radio_maximo_))
            al_alcance_.push_back({t, adyacente_[t] != 0, distancia_[t],
                adyacente_[t] != 0 && web_ ? peso_entero_[t] : distancia_[t]});
    if (partes_ && web_) {
        // The whole segments by the radius they enter whole at; the segments some radius
        // crosses (reached before they are whole) by the first radius that reaches them
        // (counting sorts, stable: ties keep the order of meeting, which the grid fixes).
        // Those ver_resto_del_disco met row after row come after the others, by their ring
        // first: the key is the step, then 0 for the rings walked one by one, 1 + the ring
        // less the first for the rest.
        const std::size_t anillos = anillos_resto_ + 1;
        const auto ordenar
            = [&](const auto& vistos, std::size_t inicio, const std::vector<std::uint32_t>& anillo,
                  auto& ordenados, const auto& paso) {
                  const auto clave = [&](std::size_t i) {
                      return paso(vistos[i]) * anillos + (i < inicio ? 0 : anillo[i - inicio] + 1);
                  };
                  cuenta_.assign(radios_.size() * anillos + 1, 0);
                  for (std::size_t i = 0; i < vistos.size(); ++i)
                      ++cuenta_[clave(i) + 1];
                  for (std::size_t i = 1; i < cuenta_.size(); ++i)
                      cuenta_[i] += cuenta_[i - 1];
                  ordenados.resize(vistos.size());
                  for (std::size_t i = 0; i < vistos.size(); ++i)
                      ordenados[cuenta_[clave(i)]++] = vistos[i];
              };
        ordenar(enteras_vistas_, inicio_resto_enteras_, anillo_entera_, enteras_,
            [](const Entera& e) { return std::size_t {e.desde}; });
        ordenar(cruces_vistos_, inicio_resto_cruces_, anillo_cruce_, cruces_,
            [](const Cruce& c) { return std::size_t {c.activo}; });
    }
}

// std::lower_bound over radios_: from where the stretch of [0, radio_maximo_] holding d starts
// (a table of kTramosRadio equal stretches), a step or two either way, which gives the same
// index whatever the rounding of the stretch. Without a table (an infinite radius), a search
// without a branch per halving: the segments come in no order of distance, so such a branch is
// mispredicted half the time.
void Repartidor::preparar_tabla_radios() {
    con_tabla_ = radio_maximo_ > 0 && std::isfinite(radio_maximo_);
    por_metro_ = con_tabla_ ? kTramosRadio / radio_maximo_ : 0;
    if (!con_tabla_)
        return;
    tabla_radios_.resize(kTramosRadio + 1);
    for (std::size_t q = 0; q <= kTramosRadio; ++q)
        tabla_radios_[q]
            = static_cast<std::uint32_t>(std::lower_bound(radios_.begin(), radios_.end(),
                                             static_cast<double>(q) * radio_maximo_ / kTramosRadio)
                - radios_.begin());
}

std::uint32_t Repartidor::paso_de_radio(double d) const {
    const std::size_t n = radios_.size();
    if (con_tabla_ && d >= 0) {
        if (!(d <= radio_maximo_))
            return static_cast<std::uint32_t>(n);
        std::size_t i = tabla_radios_[std::min<std::size_t>(
            static_cast<std::size_t>(d * por_metro_), kTramosRadio)];
        while (i > 0 && !(radios_[i - 1] < d))
            --i;
        while (i < n && radios_[i] < d)
            ++i;
        return static_cast<std::uint32_t>(i);
    }
    const double* base = radios_.data();
    std::size_t m = n;
    while (m > 1) {
        const std::size_t mitad = m / 2;
        base = base[mitad] < d ? base + mitad : base;
        m -= mitad;
    }
    return static_cast<std::uint32_t>(base - radios_.data()) + (*base < d ? 1u : 0u);
}

// The sign of orient(a′, b′, c′) for the inverted points p′ = p/|p|²: the in-circle
// determinant of the well (the origin) and a, b, c, since each row of orient's determinant
// may be scaled by |p|² > 0. With the origin among them, the cross product of the other two.
int Repartidor::orientacion(const Vertice& a, const Vertice& b, const Vertice& c) {
    const auto cruz = [](const Vertice& u, const Vertice& v) {
        return diferencia_productos(u.x, v.y, u.y, v.x);
    };
    if (a.origen)
        return signo(cruz(b, c));
    if (b.origen)
        return signo(cruz(c, a));
    if (c.origen)
        return signo(cruz(a, b));
    const double na = a.x * a.x + a.y * a.y;
    const double nb = b.x * b.x + b.y * b.y;
    const double nc = c.x * c.x + c.y * c.y;
    return signo(na * cruz(b, c) - nb * cruz(a, c) + nc * cruz(a, b));
}

// The convex hull, counter-clockwise and without points on its edges, of the well and the
// inverted closest points of the reaches whose distance is final (Andrew's monotone chain).
void Repartidor::construir_envolvente(std::size_t num_finales) {
    if (num_finales_envolvente_ == num_finales && !envolvente_.empty())
        return;
    num_finales_envolvente_ = num_finales;
    envolver(num_finales, envolvente_);
}

void Repartidor::envolver(std::size_t num_finales, std::vector<Vertice>& salida) {
    puntos_.clear();
    puntos_.push_back({0, 0, 0, 0, true});
    for (std::size_t i = 0; i < num_finales; ++i) {
        const std::uint32_t t = finales_[i];
        const double x = punto_cercano_[t].x - pozo_.x;
        const double y = punto_cercano_[t].y - pozo_.y;
        const double n = x * x + y * y;
        if (n > 0)
            puntos_.push_back({x, y, x / n, y / n, false});
    }
    const auto antes = [](const Vertice& a, const Vertice& b) {
        if (a.xi != b.xi)
            return a.xi < b.xi;
        if (a.yi != b.yi)
            return a.yi < b.yi;
        if (a.origen != b.origen)
            return a.origen;
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    };
    std::sort(puntos_.begin(), puntos_.end(), antes);
    puntos_.erase(std::unique(puntos_.begin(), puntos_.end(),
                      [](const Vertice& a, const Vertice& b) {
                          return a.origen == b.origen && a.x == b.x && a.y == b.y;
                      }),
        puntos_.end());
    salida.clear();
    if (puntos_.size() < 3) {
        salida = puntos_;
        return;
    }
    const auto cadena = [&](auto desde, auto hasta) {
        const std::size_t base = salida.size();
        for (auto p = desde; p != hasta; ++p) {
            while (salida.size() >= base + 2
                && orientacion(salida[salida.size() - 2], salida.back(), *p) <= 0)
                salida.pop_back();
            salida.push_back(*p);
        }
        salida.pop_back();
    };
    cadena(puntos_.begin(), puntos_.end());
    cadena(puntos_.rbegin(), puntos_.rend());
}

// Builds the pruning hull from the reaches final so far, when their number has grown by a
// quarter since the last one. Its points are true closest points, so every hull built later
// (of more of them) holds it; a point strictly inside it is no vertex of any of them, and
// leaving it out changes none of them. An edge too short or too near the well to be told
// apart from rounding turns the pruning off until the next hull.
void Repartidor::preparar_poda() {
    const std::size_t n = finales_.size();
    if (n < 3 || (num_finales_poda_ > 0 && n < num_finales_poda_ + num_finales_poda_ / 4 + 1))
        return;
    num_finales_poda_ = n;
    podar_ = false;
    if (++generacion_poda_ == 0) {
        std::fill(prueba_poda_.begin(), prueba_poda_.end(), 0);
        std::fill(bloque_prueba_.begin(), bloque_prueba_.end(), 0);
        generacion_poda_ = 1;
    }
    envolver(n, poda_);
    if (poda_.size() < 3)
        return;
    bordes_.clear();
    for (std::size_t i = 0; i < poda_.size(); ++i) {
        const Vertice& u = poda_[i];
        const Vertice& v = poda_[(i + 1) % poda_.size()];
        if (u.origen || v.origen) {
            // Inversion keeps the lines through the well: the edge keeps its side.
            const Vertice& w = u.origen ? v : u;
            const double largo = std::hypot(w.x, w.y);
            if (!(largo > 0) || !std::isfinite(largo))
                return;
            const double sentido = u.origen ? 1.0 : -1.0;
            bordes_.push_back({true, sentido * w.x / largo, sentido * w.y / largo, 0});
            continue;
        }
        // The line at distance h from the well, with unit normal m away from it, inverts into
        // the circle through the well about m/(2h) of radius 1/(2h); the hull's side of the
        // line into the outside of that circle.
        const double dx = v.xi - u.xi;
        const double dy = v.yi - u.yi;
        const double largo = std::hypot(dx, dy);
        if (!(largo > kHolguraPoda * std::max(std::hypot(u.xi, u.yi), std::hypot(v.xi, v.yi))))
            return;
        const double h = diferencia_productos(u.xi, v.yi, u.yi, v.xi) / largo;
        const double radio = 1 / (2 * h);
        if (!(h > 0) || !std::isfinite(radio))
            return;
        bordes_.push_back({false, dy / largo * radio, -dx / largo * radio, radio});
    }
    // The edges through the well, and the circles side by side for caja_fuera_de_circulos, with the
    // square of the radius and its share, which descartable would work out at every call:
    // padded to a multiple of four with circles every box lies outside of.
    rectas_.clear();
    circulo_x_.clear();
    circulo_y_.clear();
    circulo_r2_.clear();
    for (const Borde& b : bordes_) {
        if (b.recta) {
            rectas_.push_back(b);
            continue;
        }
        const double r = b.radio * (1 + kHolguraPoda);
        circulo_x_.push_back(b.x);
        circulo_y_.push_back(b.y);
        circulo_r2_.push_back(r * r);
    }
    while (circulo_x_.size() % 4 != 0) {
        circulo_x_.push_back(0);
        circulo_y_.push_back(0);
        circulo_r2_.push_back(-1);
    }
    podar_ = true;
}

// Passes over reach t, met or not but not final, when descartable() says it can be (asked once
// per pruning hull).
bool Repartidor::descartar(std::uint32_t t) {
    if (!podar_ || prueba_poda_[t] == generacion_poda_)
        return false;
    if (!descartable(t)) {
        prueba_poda_[t] = generacion_poda_;
        return false;
    }
    marca_tramo_[t] = marca_;
    descartado_[t] = 1;
    return true;
}

// Whether every cell of block b would be skipped by ver_celda's test of its cells: every
// segment listed beyond the largest radius, every reach final or passed over (a state each
// keeps for the well, so the test resumes at the reach it stopped at).
bool Repartidor::bloque_sin_nada(std::size_t b, double fuera2) {
    const IndiceRed::Caja& caja = red_.caja_bloque_[b];
    const double dx = std::max({caja.x1 - pozo_.x, pozo_.x - caja.x2, 0.0});
    const double dy = std::max({caja.y1 - pozo_.y, pozo_.y - caja.y2, 0.0});
    if (!(dx * dx + dy * dy > fuera2))
        return false;
    const std::uint32_t fin = red_.inicio_tramos_bloque_[b + 1];
    for (; bloque_siguiente_[b] < fin; ++bloque_siguiente_[b]) {
        // The box of a reach a couple of places ahead, asked of the cache (a hint: the boxes
        // are spread over the network's, and the test of a reach takes long enough to hide
        // the wait for the next ones).
        if (bloque_siguiente_[b] + kTramosAdelante < fin)
            __builtin_prefetch(
                &red_.caja_tramo_[red_.tramos_bloque_[bloque_siguiente_[b] + kTramosAdelante]]);
        const std::uint32_t t = red_.tramos_bloque_[bloque_siguiente_[b]];
        if (marca_tramo_[t] == marca_ && (descartado_[t] != 0 || final_[t] != 0))
            continue;
        if (!descartar(t))
            return false;
    }
    return true;
}

// Whether reach t can be passed over: its box lies beyond the largest radius, and inverted,
// strictly inside the pruning hull (outside every edge's circle, on the inner side of every
// edge through the well), by kHolguraPoda.
bool Repartidor::descartable(std::uint32_t t) const {
    const IndiceRed::Caja& c = red_.caja_tramo_[t];
    const double x1 = c.x1 - pozo_.x;
    const double x2 = c.x2 - pozo_.x;
    const double y1 = c.y1 - pozo_.y;
    const double y2 = c.y2 - pozo_.y;
    const double dx = std::max({x1, -x2, 0.0});
    const double dy = std::max({y1, -y2, 0.0});
    const double fuera = radio_maximo_ * (1 + kHolguraPoda);
    if (!(dx * dx + dy * dy > fuera * fuera))
        return false;
    // Every edge must hold, in any order.
    for (const Borde& b : rectas_) {
        for (const Punto p : {Punto {x1, y1}, Punto {x2, y1}, Punto {x1, y2}, Punto {x2, y2}}) {
            // cruz(n, p) > kHolguraPoda·|p|, squared (libm's hypot is slow).
            const double cruz = b.x * p.y - b.y * p.x;
            if (!(cruz > 0 && cruz * cruz > kHolguraPoda * kHolguraPoda * (p.x * p.x + p.y * p.y)))
                return false;
        }
    }
    return caja_fuera_de_circulos(x1, y1, x2, y2, circulo_x_.size(), circulo_x_.data(),
        circulo_y_.data(), circulo_r2_.data());
}

// Whether the well is sure to be a vertex of the hull construir_envolvente would build: when
// the directions to every other point fit in a cone less than half a turn wide, so that they
// lie in an open half-plane through the well. Then the well is the first point of the lower
// chain (every x > 0), the first of the upper one (every x < 0), or kept by every turn it takes
// part in as the chain's last point: the points before and after it in the order of x lie
// across it, and the segment between their inverted points passes on the far side of it from
// the half-plane, so the turn is strictly to the left, and orientacion() decides it from
// diferencia_productos, whose sign is exact. Inversion keeps directions, and the signs of x
// and y when x/n and y/n do not underflow (a point where one does leaves the question open).
// Once a point opens the cone to half a turn or more, the answer stays no.
bool Repartidor::origen_en_la_envolvente() {
    const auto cruz = [](Punto u, Punto v) { return diferencia_productos(u.x, v.y, u.y, v.x); };
    for (; hay_cono_ && num_finales_cono_ < finales_.size(); ++num_finales_cono_) {
        const std::uint32_t t = finales_[num_finales_cono_];
        const Punto p {punto_cercano_[t].x - pozo_.x, punto_cercano_[t].y - pozo_.y};
        const double n = p.x * p.x + p.y * p.y;
        if (!(n > 0))
            continue;
        if ((p.x != 0 && p.x / n == 0) || (p.y != 0 && p.y / n == 0)) {
            hay_cono_ = false;
            break;
        }
        if (!cono_empezado_) {
            cono_empezado_ = true;
            cono_derecha_ = cono_izquierda_ = p;
            continue;
        }
        const double derecha = cruz(cono_derecha_, p); // > 0: p is counter-clockwise of it
        const double izquierda = cruz(p, cono_izquierda_); // > 0: p is clockwise of it
        if (cruz(cono_derecha_, cono_izquierda_) == 0) {
            // A cone of one direction (the two are the same direction).
            if (derecha > 0)
                cono_izquierda_ = p;
            else if (derecha < 0)
                cono_derecha_ = p;
            else if (!(p.x * cono_derecha_.x + p.y * cono_derecha_.y > 0))
                hay_cono_ = false;
            continue;
        }
        if (derecha >= 0 && izquierda >= 0)
            continue; // within the cone, or on one of its sides
        if (izquierda < 0 && derecha > 0)
            cono_izquierda_ = p;
        else if (derecha < 0 && izquierda > 0)
            cono_derecha_ = p;
        else
            hay_cono_ = false;
    }
    return hay_cono_ && cono_empezado_;
}

// Whether no reach at `cota` or farther can be adjacent: its inverted point lies in the disc
// of radius 1/cota about the well, so it cannot be a hull vertex once that disc lies inside
// the hull (every edge counter-clockwise about the well and at least 1/cota from it). The hull
// is built when `construir`, or when the well may not be one of its vertices.
bool Repartidor::disco_dentro(double cota, bool construir, std::size_t num_finales) {
    if (!construir && num_finales == finales_.size() && origen_en_la_envolvente())
        return false;
    construir_envolvente(num_finales);
    if (envolvente_.size() < 3)
        return false;
    const double radio = (1 + kHolguraDisco) / cota;
    for (std::size_t i = 0; i < envolvente_.size(); ++i) {
        const Vertice& u = envolvente_[i];
        const Vertice& v = envolvente_[(i + 1) % envolvente_.size()];
        if (u.origen || v.origen)
            return false;
        const double cruz = diferencia_productos(u.xi, v.yi, u.yi, v.xi);
        if (!(cruz > radio * std::hypot(v.xi - u.xi, v.yi - u.yi)))
            return false;
    }
    return true;
}

// Whether the adjacency is settled at this ring, the last when `cubre`: the first ring whose
// disc lies inside the hull, with the hull of that ring kept for anotar_adyacentes. Once many
// reaches are final (a well near the network's edge may never settle before the last ring), the
// test waits until their number has grown by a quarter; when a test holds, the rings put off
// before it are tried in order, so the ring found, and its hull, are those of a test at every
// ring.
bool Repartidor::cerrar_adyacencia(double cota, bool cubre) {
    const std::size_t n = finales_.size();
    if (!cubre && n > kFinalesSinAplazar && n < num_finales_probados_ + num_finales_probados_ / 4) {
        aplazados_.push_back({cota, n});
        return false;
    }
    num_finales_probados_ = n;
    if (!disco_dentro(cota, cubre, n)) {
        aplazados_.clear();
        return cubre;
    }
    bool antes = false;
    for (const Anillo& a : aplazados_)
        if (disco_dentro(a.cota, false, a.num_finales)) {
            antes = true;
            break;
        }
    // Else this ring's hull again, if a ring put off built another.
    if (!antes)
        disco_dentro(cota, cubre, n);
    aplazados_.clear();
    return true;
}

void Repartidor::anotar_adyacentes() {
    if (envolvente_.empty())
        construir_envolvente(finales_.size());
    for (const std::uint32_t t : finales_) {
        const double x = punto_cercano_[t].x - pozo_.x;
        const double y = punto_cercano_[t].y - pozo_.y;
        for (const Vertice& v : envolvente_)
            if (!v.origen && v.x == x && v.y == y) {
                adyacente_[t] = 1;
                adyacentes_.push_back(t);
                break;
            }
    }
    std::sort(adyacentes_.begin(), adyacentes_.end());
    if (!web_)
        return;
    const auto& segmentos = red_.segmentos();
    for (const std::uint32_t t : adyacentes_) {
        double total = 0;
        for (std::size_t k = red_.primer_segmento(t); k < red_.primer_segmento(t + 1); ++k)
            total += integral_web(
                ver_segmento(pozo_, segmentos[k].a, segmentos[k].b), potencia_, kInfinito);
        peso_entero_[t] = total;
    }
}

void Repartidor::fracciones(std::size_t k, std::vector<FraccionTramo>& salida) {
    salida.clear();
    if (!ceros_.empty()) {
        const double parte = 1 / static_cast<double>(ceros_.size());
        for (const std::uint32_t t : ceros_)
            salida.push_back({t, 0, parte});
        return;
    }
    k = std::clamp(k, ultimo_k_, radios_.size() - 1);
    ultimo_k_ = k;
    const double radio = radios_[k];
    if (partes_ && web_) {
        // The segments wholly within the radius add their whole integral once; those the
        // circle crosses are clipped at every call.
        for (; siguiente_entera_ < enteras_.size() && enteras_[siguiente_entera_].desde <= k;
             ++siguiente_entera_)
            acumulado_[enteras_[siguiente_entera_].tramo] += enteras_[siguiente_entera_].entera;
        for (; siguiente_cruce_ < cruces_.size() && cruces_[siguiente_cruce_].activo <= k;
             ++siguiente_cruce_)
            activos_.push_back(cruces_[siguiente_cruce_]);
        std::erase_if(activos_, [&](const Cruce& c) { return c.entera <= k; });
    }
    lista_.clear();
    for (const Alcance& a : al_alcance_) {
        if (a.adyacente) {
            lista_.push_back({a.tramo, true, a.peso, a.distancia});
        } else if (partes_ && a.distancia <= radio) {
            parcial_[a.tramo] = acumulado_[a.tramo];
            lista_.push_back({a.tramo, false, a.distancia, a.distancia});
        }
    }
    if (partes_ && web_) {
        for (const Cruce& c : activos_) {
            parcial_[c.tramo] += integral_web(c.vista, potencia_, radio);
        }
        for (Peso& p : lista_)
            if (!p.adyacente)
                p.peso = parcial_[p.tramo];
    }
    if (lista_.empty())
        return;
    if (!web_) {
        // d^−w relative to the nearest, so that no weight overflows.
        double cercana = kInfinito;
        for (const Peso& p : lista_)
            cercana = std::min(cercana, p.peso);
        for (Peso& p : lista_) {
            const double r = cercana / p.peso;
            p.peso = potencia_ == 1 ? r : r * r;
        }
    }
    double total = 0;
    for (const Peso& p : lista_)
        total += p.peso;
    if (!(total > 0) || !std::isfinite(total))
        return;
    // What FraccionMinima drops, first, so that only the fractions kept are written.
    double caido = 0;
    std::size_t quedan = 0;
    for (const Peso& p : lista_) {
        const double f = p.peso / total;
        if (!(f > 0))
            continue;
        if (f < metodo_.fraccion_minima)
            caido += f;
        else
            ++quedan;
    }
    const bool soltar = caido > 0 && quedan > 0;
    const double resto = 1 - caido;
    for (const Peso& p : lista_) {
        const double f = p.peso / total;
        if (!(f > 0))
            continue;
        if (!soltar)
            salida.push_back({p.tramo, p.distancia, f});
        else if (!(f < metodo_.fraccion_minima))
            salida.push_back({p.tramo, p.distancia, f / resto});
    }
}

std::vector<FraccionTramo> repartir(
    const IndiceRed& red, const MetodoCuenca& metodo, Punto pozo, double radio) {
    Repartidor r(red, metodo);
    r.preparar(pozo, {radio});
    std::vector<FraccionTramo> salida;
    r.fracciones(0, salida);
    return salida;
}

} // namespace fluxen
