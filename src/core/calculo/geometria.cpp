#include "core/calculo/geometria.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

// The functions marked so are built twice, for x86-64 with FMA and without, and the loader
// picks one per machine: std::fma is then one instruction instead of a call into libm. It is
// exact either way, and nothing else is fused (-ffp-contract=off), so the results are the same
// bytes on both. Not under ThreadSanitizer, whose runtime is not yet set up when the loader
// runs the clones' chooser (the program would crash before main).
#if defined(__x86_64__) && defined(__linux__) && (defined(__GNUC__) || defined(__clang__))         \
    && !defined(__SANITIZE_THREAD__)
#define FLUXEN_CLONES_FMA __attribute__((target_clones("fma", "default")))
#else
#define FLUXEN_CLONES_FMA
#endif

namespace fluxen {
namespace {

// a·b − c·d to within 1.5 ulps (Kahan's algorithm with a fused multiply-add).
inline double kahan(double a, double b, double c, double d) {
    const double cd = c * d;
    const double error = std::fma(-c, d, cd);
    return std::fma(a, b, -cd) + error;
}

constexpr double kInfinito = std::numeric_limits<double>::infinity();

// a·b + c·d to within 1.5 ulps, likewise.
inline double suma_productos(double a, double b, double c, double d) {
    return kahan(a, b, -c, d);
}

// ∫ₚ^q r^−potencia ds, 0 ≤ p ≤ q, along a line at distance h from the point, s from the foot.
double pieza(int potencia, double h, double p, double q) {
    if (!(q > p))
        return 0;
    if (h == 0 && p == 0)
        return kInfinito;
    if (potencia == 1) {
        const double x = (q - p) * (q + p) / (q * std::hypot(p, h) + p * std::hypot(q, h));
        return std::asinh(x);
    }
    const double s = (q - p) / (h * h + p * q);
    const double u = h * s;
    // atan(u)/u = 1 − u²/3 + …: below 1e-8 the first term is the double nearest.
    return u < 1e-8 ? s : s * (std::atan(u) / u);
}

} // namespace

FLUXEN_CLONES_FMA double diferencia_productos(double a, double b, double c, double d) {
    return kahan(a, b, c, d);
}

FLUXEN_CLONES_FMA VistaSegmento ver_segmento(Punto p, Punto a, Punto b) {
    const double ax = a.x - p.x;
    const double ay = a.y - p.y;
    const double bx = b.x - p.x;
    const double by = b.y - p.y;
    VistaSegmento v;
    // √(x² + y²) rather than hypot: as accurate for the coordinates of a map, and faster.
    v.ra = std::sqrt(ax * ax + ay * ay);
    v.rb = std::sqrt(bx * bx + by * by);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double longitud = std::sqrt(dx * dx + dy * dy);
    if (!(longitud > 0)) {
        v.h = v.ra;
        return v;
    }
    v.h = std::fabs(kahan(ax, by, ay, bx)) / longitud;
    v.a = suma_productos(ax, dx, ay, dy) / longitud;
    v.b = suma_productos(bx, dx, by, dy) / longitud;
    return v;
}

namespace {

using VerSegmentos = void (*)(
    Punto, std::size_t, const double*, const double*, const double*, const double*, VistaSegmento*);

void ver_segmentos_uno_a_uno(Punto p, std::size_t n, const double* ax, const double* ay,
    const double* bx, const double* by, VistaSegmento* salida) {
    for (std::size_t i = 0; i < n; ++i)
        salida[i] = ver_segmento(p, {ax[i], ay[i]}, {bx[i], by[i]});
}

#if defined(__x86_64__) && defined(__linux__) && (defined(__GNUC__) || defined(__clang__))
#define FLUXEN_VISTAS_AVX2 1

// kahan(a, b, c, d) above, lane by lane.
[[gnu::target("avx2,fma"), gnu::always_inline]] inline __m256d kahan4(
    __m256d a, __m256d b, __m256d c, __m256d d) {
    const __m256d signo = _mm256_set1_pd(-0.0);
    const __m256d cd = _mm256_mul_pd(c, d);
    const __m256d error = _mm256_fmadd_pd(_mm256_xor_pd(c, signo), d, cd);
    return _mm256_add_pd(_mm256_fmadd_pd(a, b, _mm256_xor_pd(cd, signo)), error);
}

// ver_segmento on four segments at once, each lane the same operations in the same order: the
// differences, the squares and sums (two roundings each), the square roots and quotients, and
// Kahan's products with the same two fused operations.
[[gnu::target("avx2,fma")]] void ver_segmentos_avx2(Punto p, std::size_t n, const double* ax,
    const double* ay, const double* bx, const double* by, VistaSegmento* salida) {
    const __m256d px = _mm256_set1_pd(p.x);
    const __m256d py = _mm256_set1_pd(p.y);
    const __m256d signo = _mm256_set1_pd(-0.0);
    const __m256d cero = _mm256_setzero_pd();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256d xa = _mm256_loadu_pd(ax + i);
        const __m256d ya = _mm256_loadu_pd(ay + i);
        const __m256d xb = _mm256_loadu_pd(bx + i);
        const __m256d yb = _mm256_loadu_pd(by + i);
        const __m256d ux = _mm256_sub_pd(xa, px);
        const __m256d uy = _mm256_sub_pd(ya, py);
        const __m256d vx = _mm256_sub_pd(xb, px);
        const __m256d vy = _mm256_sub_pd(yb, py);
        const __m256d ra
            = _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(ux, ux), _mm256_mul_pd(uy, uy)));
        const __m256d rb
            = _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(vx, vx), _mm256_mul_pd(vy, vy)));
        const __m256d dx = _mm256_sub_pd(xb, xa);
        const __m256d dy = _mm256_sub_pd(yb, ya);
        const __m256d longitud
            = _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy)));
        // A segment of no length (or none that compares) is its first end: h = |A − P|, a = b = 0.
        const __m256d con_largo = _mm256_cmp_pd(longitud, cero, _CMP_GT_OQ);
        const __m256d h = _mm256_div_pd(_mm256_andnot_pd(signo, kahan4(ux, vy, uy, vx)), longitud);
        const __m256d a = _mm256_div_pd(kahan4(ux, dx, _mm256_xor_pd(uy, signo), dy), longitud);
        const __m256d b = _mm256_div_pd(kahan4(vx, dx, _mm256_xor_pd(vy, signo), dy), longitud);
        alignas(32) double v[5][4];
        _mm256_store_pd(v[0], _mm256_blendv_pd(ra, h, con_largo));
        _mm256_store_pd(v[1], _mm256_and_pd(a, con_largo));
        _mm256_store_pd(v[2], _mm256_and_pd(b, con_largo));
        _mm256_store_pd(v[3], ra);
        _mm256_store_pd(v[4], rb);
        for (std::size_t l = 0; l < 4; ++l)
            salida[i + l] = {v[0][l], v[1][l], v[2][l], v[3][l], v[4][l]};
    }
    ver_segmentos_uno_a_uno(p, n - i, ax + i, ay + i, bx + i, by + i, salida + i);
}
#endif

VerSegmentos elegir_ver_segmentos() {
#ifdef FLUXEN_VISTAS_AVX2
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        return ver_segmentos_avx2;
#endif
    return ver_segmentos_uno_a_uno;
}

} // namespace

void ver_segmentos(Punto p, std::size_t n, const double* ax, const double* ay, const double* bx,
    const double* by, VistaSegmento* salida) {
    static const VerSegmentos elegida = elegir_ver_segmentos();
    elegida(p, n, ax, ay, bx, by, salida);
}

namespace {

struct Caja {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

using FueraDeCirculos
    = bool (*)(const Caja&, std::size_t, const double*, const double*, const double*);

bool fuera_de_circulos_uno_a_uno(
    const Caja& c, std::size_t n, const double* cx, const double* cy, const double* r2) {
    for (std::size_t i = 0; i < n; ++i) {
        const double ex = std::max({c.x1 - cx[i], cx[i] - c.x2, 0.0});
        const double ey = std::max({c.y1 - cy[i], cy[i] - c.y2, 0.0});
        if (!(ex * ex + ey * ey > r2[i]))
            return false;
    }
    return true;
}

#ifdef FLUXEN_VISTAS_AVX2
[[gnu::target("avx2")]] bool fuera_de_circulos_avx2(
    const Caja& c, std::size_t n, const double* cx, const double* cy, const double* r2) {
    const __m256d x1 = _mm256_set1_pd(c.x1);
    const __m256d x2 = _mm256_set1_pd(c.x2);
    const __m256d y1 = _mm256_set1_pd(c.y1);
    const __m256d y2 = _mm256_set1_pd(c.y2);
    const __m256d cero = _mm256_setzero_pd();
    for (std::size_t i = 0; i < n; i += 4) {
        const __m256d x = _mm256_loadu_pd(cx + i);
        const __m256d y = _mm256_loadu_pd(cy + i);
        const __m256d ex
            = _mm256_max_pd(_mm256_max_pd(_mm256_sub_pd(x1, x), _mm256_sub_pd(x, x2)), cero);
        const __m256d ey
            = _mm256_max_pd(_mm256_max_pd(_mm256_sub_pd(y1, y), _mm256_sub_pd(y, y2)), cero);
        const __m256d d2 = _mm256_add_pd(_mm256_mul_pd(ex, ex), _mm256_mul_pd(ey, ey));
        if (_mm256_movemask_pd(_mm256_cmp_pd(d2, _mm256_loadu_pd(r2 + i), _CMP_GT_OQ)) != 0xF)
            return false;
    }
    return true;
}
#endif

FueraDeCirculos elegir_fuera_de_circulos() {
#ifdef FLUXEN_VISTAS_AVX2
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return fuera_de_circulos_avx2;
#endif
    return fuera_de_circulos_uno_a_uno;
}

} // namespace

bool caja_fuera_de_circulos(double x1, double y1, double x2, double y2, std::size_t n,
    const double* cx, const double* cy, const double* r2) {
    static const FueraDeCirculos elegida = elegir_fuera_de_circulos();
    return elegida({x1, y1, x2, y2}, n, cx, cy, r2);
}

Punto punto_cercano(const VistaSegmento& v, Punto a, Punto b) {
    if (v.a >= 0)
        return a;
    if (v.b <= 0)
        return b;
    const double t = -v.a / (v.b - v.a);
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

Cercania cercania_segmento(Punto p, Punto a, Punto b) {
    const VistaSegmento v = ver_segmento(p, a, b);
    return {v.minima(), punto_cercano(v, a, b)};
}

Cercania cercania_linea(Punto p, const std::vector<Punto>& linea) {
    if (linea.empty())
        return {kInfinito, {}};
    if (linea.size() == 1)
        return {std::hypot(linea[0].x - p.x, linea[0].y - p.y), linea[0]};
    Cercania mejor {kInfinito, {}};
    for (std::size_t i = 1; i < linea.size(); ++i) {
        const Cercania c = cercania_segmento(p, linea[i - 1], linea[i]);
        if (c.distancia < mejor.distancia)
            mejor = c;
    }
    return mejor;
}

Cercania cercania_tramo(Punto p, const Tramo& tramo) {
    Cercania mejor {kInfinito, {}};
    for (const auto& linea : tramo.lineas) {
        const Cercania c = cercania_linea(p, linea);
        if (c.distancia < mejor.distancia)
            mejor = c;
    }
    return mejor;
}

double integral_web(const VistaSegmento& v, int potencia, double radio) {
    if (!(v.minima() <= radio))
        return 0;
    double desde = v.a;
    double hasta = v.b;
    if (radio < kInfinito) {
        const double c = radio > v.h ? std::sqrt((radio - v.h) * (radio + v.h)) : 0;
        desde = std::max(desde, -c);
        hasta = std::min(hasta, c);
    }
    double total = 0;
    if (desde < 0)
        total += pieza(potencia, v.h, std::max(0.0, -hasta), -desde);
    if (hasta > 0)
        total += pieza(potencia, v.h, std::max(0.0, desde), hasta);
    return total;
}

double integral_web_tramo(Punto p, const Tramo& tramo, int potencia) {
    double total = 0;
    for (const auto& linea : tramo.lineas)
        for (std::size_t i = 1; i < linea.size(); ++i)
            total += integral_web(ver_segmento(p, linea[i - 1], linea[i]), potencia, kInfinito);
    return total;
}

} // namespace fluxen
