/*
 * Turns a basin's results into what the map draws and shows. Each reach's depleted rate falls into
 * one of six 1‑2‑5 classes, each with a colour and a line width. VistaMapa converts between map
 * and screen coordinates, and barra_escala picks a round scale bar. ModeloMapa holds the basin,
 * the run's results, the river network and one calculator; its constructor builds the extent, the
 * classes, an index from reach to wells and a grid of segments for hit tests. proponer and
 * quitar_propuesto change the proposed well and bump generacion_, which invalidates the cached
 * reach panel; paso_, maximo_ and solo_diferencia_ choose the value each reach shows.
 */
#include "core/vistas/mapa.h"

#include "core/calculo/geometria.h"
#include "core/formatos/numeros.h"
#include "core/mensajes.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <numeric>
#include <thread>

namespace fluxen {

using namespace textos;

namespace {

// 10^k for 0 ≤ k ≤ 22, exact.
double potencia_diez(int k) {
    // Repeated multiplication by 10 stays exact as long as 10^k is exactly representable, which
    // holds up to 10^22.
    double p = 1;
    for (int i = 0; i < k; ++i)
        p *= 10;
    return p;
}

// The n-th number of the sequence … 0,1 0,2 0,5 1 2 5 10 …: 1, 2 or 5 times 10^⌊n/3⌋, the
// nearest double to it.
double uno_dos_cinco(int n) {
    constexpr double kMantisas[] = {1, 2, 5};
    // Floor division for negative n: for n = −1 it gives e −1 and mantissa index 2, so 5/10 = 0,5;
    // for n = −4 it gives e −2 and index 2, so 0,05.
    const int e = n >= 0 ? n / 3 : -((-n + 2) / 3);
    const double m = kMantisas[n - 3 * e];
    return e >= 0 ? m * potencia_diez(e) : m / potencia_diez(-e);
}

// The index in that sequence of the smallest number at or above `valor` (> 0, finite), or of
// the largest at or below it.
int indice_uno_dos_cinco(double valor, bool por_arriba) {
    // Starts one decade below the value's own decade and walks up. For 300: e is 2 and n starts at
    // 3 (10), then climbs to n 8 (500); looking downward, it steps back to n 7 (200). A value that
    // is exactly in the sequence, such as 200, keeps its own index either way.
    const int e = static_cast<int>(std::floor(std::log10(valor)));
    int n = 3 * (e - 1);
    while (uno_dos_cinco(n) < valor)
        ++n;
    if (!por_arriba && uno_dos_cinco(n) > valor)
        --n;
    return n;
}

// The cividis ramp at 6 equal steps from dark to light (Nuñez et al. 2018).
constexpr ColorRgb kCividis[kNumClases] = {
    {0, 34, 78}, {53, 69, 108}, {102, 105, 112}, {148, 142, 119}, {200, 184, 102}, {254, 232, 56}};
// Okabe and Ito (2008): orange, sky blue, bluish green, blue, vermillion; grey; reddish purple.
constexpr ColorRgb kColoresPozos[kPozosNombrados]
    = {{230, 159, 0}, {86, 180, 233}, {0, 158, 115}, {0, 114, 178}, {213, 94, 0}};
// The colour of the series that sums all wells past the named ones in a reach panel.
constexpr ColorRgb kColorOtros = {153, 153, 153};
// The colour of the proposed well's series in a reach panel.
constexpr ColorRgb kColorPropuesto = {204, 121, 167};
// The colour of class 0, meaning no depletion or an out-of-range class.
constexpr ColorRgb kSinDetraccion = {175, 175, 175};
// Line widths indexed by class 0..kNumClases, growing with the class.
constexpr double kAnchos[kNumClases + 1] = {1, 1.5, 2, 2.5, 3, 3.5, 4.5};

// The volume a schedule pumps from instant 0 to `hasta`, period after period.
double bombeado_hasta(const Programa& p, double hasta) {
    // Each period adds its rate times the part of [start, end] that lies before `hasta`. A period
    // of rate 100 from 10 to 20 adds 100 × (15 − 10) = 500 for `hasta` 15; periods that start
    // after `hasta` add 0.
    double total = 0;
    for (std::size_t m = 0; m < p.size(); ++m)
        total += p[m].caudal * (std::min(p[m].fin, hasta) - std::min(p.inicio(m), hasta));
    return total;
}

// `vacia` must start true: the first point sets a zero-size box, and each later point widens it.
void ampliar_caja(CajaMapa& caja, bool& vacia, Punto p) {
    if (vacia) {
        caja = {p.x, p.y, p.x, p.y};
        vacia = false;
        return;
    }
    caja.x1 = std::min(caja.x1, p.x);
    caja.y1 = std::min(caja.y1, p.y);
    caja.x2 = std::max(caja.x2, p.x);
    caja.y2 = std::max(caja.y2, p.y);
}

} // namespace

// The six limits are consecutive 1‑2‑5 numbers ending at the smallest one at or above `maximo`.
// For 300 they are 10 20 50 100 200 500. A zero, negative, NaN or infinite maximum becomes 1,
// which gives 0,02 0,05 0,1 0,2 0,5 1.
ClasesCaudal clases_caudal(double maximo) {
    if (!(maximo > 0) || !std::isfinite(maximo))
        maximo = 1;
    const int n = indice_uno_dos_cinco(maximo, true);
    ClasesCaudal c;
    for (int k = 0; k < kNumClases; ++k)
        c.limites[static_cast<std::size_t>(k)] = uno_dos_cinco(n - (kNumClases - 1 - k));
    return c;
}

// Class 0 holds values at or below 0 and NaN. Otherwise the class is one more than the index of
// the first limit at or above the value: with limits 10..500, 150 is class 5. Values above the top
// limit also fall in the last class.
int clase_de(double valor, const ClasesCaudal& clases) {
    if (!(valor > 0))
        return 0;
    for (int k = 0; k < kNumClases; ++k)
        if (valor <= clases.limites[static_cast<std::size_t>(k)])
            return k + 1;
    return kNumClases;
}

ColorRgb color_clase(int clase) {
    if (clase <= 0 || clase > kNumClases)
        return kSinDetraccion;
    // Reversed, so the highest class takes the ramp's darkest colour and class 1 its lightest.
    return kCividis[kNumClases - clase];
}

double ancho_clase(int clase) {
    // Out-of-range classes take the width of class 0 or of the last class.
    return kAnchos[std::clamp(clase, 0, kNumClases)];
}

// The visible wells' screen bounding box is shared among them, with each side at least s =
// kSeparacionAnillos. Rings are used when each well gets at least an s × s square: ten wells in a
// 4s × 2s box get 0,8 s² each, so they are drawn as points. Fewer than two wells always get rings.
MarcaPozos marca_pozos(const std::vector<PuntoPantalla>& visibles) {
    if (visibles.size() < 2)
        return MarcaPozos::Anillos;
    double x1 = visibles.front().x;
    double x2 = x1;
    double y1 = visibles.front().y;
    double y2 = y1;
    for (const PuntoPantalla& p : visibles) {
        x1 = std::min(x1, p.x);
        x2 = std::max(x2, p.x);
        y1 = std::min(y1, p.y);
        y2 = std::max(y2, p.y);
    }
    const double ancho = std::max(x2 - x1, kSeparacionAnillos);
    const double alto = std::max(y2 - y1, kSeparacionAnillos);
    const double por_pozo = ancho * alto / static_cast<double>(visibles.size());
    return por_pozo >= kSeparacionAnillos * kSeparacionAnillos ? MarcaPozos::Anillos
                                                               : MarcaPozos::Puntos;
}

std::string etiqueta_clase(int clase, const ClasesCaudal& clases) {
    if (clase <= 0 || clase > kNumClases)
        return kMapaSinDetraccion;
    const auto k = static_cast<std::size_t>(clase - 1);
    if (clase == kNumClases)
        return kMapaMasDe + forma_general(clases.limites[k - 1]);
    // Class 1 starts at 0; class 3 with those limits reads 20, kMapaGuionClases, 50.
    const std::string desde = clase == 1 ? "0" : forma_general(clases.limites[k - 1]);
    return desde + kMapaGuionClases + forma_general(clases.limites[k]);
}

std::string cifra_mapa(double valor) {
    return forma_general(redondear_cifras(valor, 6));
}

RejillaGrafico rejilla_serie(
    const std::vector<double>& tiempos, const std::vector<double>& valores) {
    RejillaGrafico r;
    // Pairs only as far as the shorter of the two vectors.
    for (std::size_t k = 0; k < tiempos.size() && k < valores.size(); ++k)
        r.filas.push_back({tiempos[k], valores[k]});
    return r;
}

namespace {

std::string cifra(double v) {
    return cifra_mapa(v);
}

std::string campo_csv(const std::string& t) {
    // A field is quoted only if it contains the separator ';', a quote or a newline; quotes inside
    // it are doubled, so a"b becomes "a""b".
    if (t.find_first_of(";\"\n") == std::string::npos)
        return t;
    std::string q = "\"";
    for (const char c : t) {
        if (c == '"')
            q += '"';
        q += c;
    }
    return q + "\"";
}

} // namespace

// Reads total and every series at each index of tiempos, so it relies on panel_tramo filling all
// of them with one entry per step.
TablaMapa tabla_tramo(const PanelTramo& panel) {
    TablaMapa t;
    t.columnas = {kTablaTiempo, kTablaTotal};
    for (const SerieApilada& s : panel.series)
        t.columnas.push_back(s.nombre);
    for (std::size_t k = 0; k < panel.tiempos.size(); ++k) {
        std::vector<std::string> fila {cifra(panel.tiempos[k]), cifra(panel.total[k])};
        for (const SerieApilada& s : panel.series)
            fila.push_back(cifra(s.caudal[k]));
        t.filas.push_back(std::move(fila));
    }
    return t;
}

TablaMapa tabla_pozo(const PanelPozo& panel) {
    TablaMapa t;
    t.columnas = {kTablaTramo, kTablaDistancia, kTablaFraccion, kTablaVolumen, kTablaCaudalPozo,
        kTablaAntes, kTablaDespues};
    for (const FilaPozoTramo& f : panel.tramos)
        t.filas.push_back({f.nombre, cifra(f.distancia), cifra(f.fraccion), cifra(f.volumen),
            cifra(f.caudal), cifra(f.antes), cifra(f.despues)});
    return t;
}

std::string csv_tabla(const TablaMapa& tabla) {
    std::string s;
    const auto linea = [&s](const std::vector<std::string>& campos) {
        for (std::size_t k = 0; k < campos.size(); ++k) {
            if (k > 0)
                s += ';';
            s += campo_csv(campos[k]);
        }
        s += '\n';
    };
    // A header line, then one line per row, each ended by '\n'.
    linea(tabla.columnas);
    for (const auto& f : tabla.filas)
        linea(f);
    return s;
}

PuntoPantalla VistaMapa::a_pantalla(Punto p) const {
    // escala is map metres per pixel. The view's centre goes to the screen's centre, and y is
    // flipped because screen y grows downward. With centro (100,200), escala 2 and an 800 × 600
    // screen, map (110,200) goes to (405,300).
    return {(p.x - centro.x) / escala + ancho / 2, alto / 2 - (p.y - centro.y) / escala};
}

Punto VistaMapa::a_mapa(PuntoPantalla p) const {
    return {centro.x + (p.x - ancho / 2) * escala, centro.y - (p.y - alto / 2) * escala};
}

CajaMapa VistaMapa::visible() const {
    // The screen's bottom-left corner gives the smallest map x and y, and its top-right corner the
    // largest.
    const Punto a = a_mapa({0, alto});
    const Punto b = a_mapa({ancho, 0});
    return {a.x, a.y, b.x, b.y};
}

void VistaMapa::ver_todo(const CajaMapa& caja, double margen) {
    centro = {(caja.x1 + caja.x2) / 2, (caja.y1 + caja.y2) / 2};
    // The usable size is at least one pixel, so margins wider than the screen cannot make the
    // division negative or zero.
    const double w = std::max(ancho - 2 * margen, 1.0);
    const double h = std::max(alto - 2 * margen, 1.0);
    // The larger ratio makes both sides of the box fit. A zero-size box gives 0, and a NaN box
    // gives NaN; both fall back to 1 below.
    double e = std::max((caja.x2 - caja.x1) / w, (caja.y2 - caja.y1) / h);
    if (!(e > 0) || !std::isfinite(e))
        e = 1;
    escala = std::clamp(e, kEscalaMinima, kEscalaMaxima);
}

// Keeps the map point under `fijo` at the same screen position. A factor above 1 zooms in, and
// zero, negative or non-finite factors are ignored.
void VistaMapa::ampliar(double factor, PuntoPantalla fijo) {
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    const Punto m = a_mapa(fijo);
    escala = std::clamp(escala / factor, kEscalaMinima, kEscalaMaxima);
    // The centre is worked out from the clamped scale, so the fixed point stays in place even when
    // the clamp stops the zoom.
    centro = {m.x - (fijo.x - ancho / 2) * escala, m.y + (fijo.y - alto / 2) * escala};
}

// dx and dy are in pixels. Dragging right moves the centre left, and y takes the opposite sign
// because of the flipped screen axis.
void VistaMapa::desplazar(double dx, double dy) {
    centro.x -= dx * escala;
    centro.y += dy * escala;
}

// The longest 1‑2‑5 length in metres that fits in `pixeles_maximo`. At 3 m per pixel and at most
// 120 pixels, 360 m rounds down to 200 m, drawn over 66,67 pixels. From 1000 m on, the text is in
// kilometres; a non-positive or non-finite span returns the default bar.
BarraEscala barra_escala(double escala, double pixeles_maximo) {
    BarraEscala b;
    const double metros = escala * pixeles_maximo;
    if (!(metros > 0) || !std::isfinite(metros))
        return b;
    b.metros = uno_dos_cinco(indice_uno_dos_cinco(metros, false));
    b.pixeles = b.metros / escala;
    b.texto = b.metros >= 1000 ? forma_general(b.metros / 1000) + kMapaKilometros
                               : forma_general(b.metros) + kMapaMetros;
    return b;
}

// red_ and calculo_ read cuenca_ after it has been moved in, which needs cuenca_ to be declared
// before them, since members are initialised in declaration order.
ModeloMapa::ModeloMapa(Cuenca cuenca, ResultadoCuenca resultado)
    : cuenca_(std::move(cuenca))
    , resultado_(std::move(resultado))
    , red_(cuenca_.tramos)
    , calculo_(std::make_unique<CalculoPozoCuenca>(cuenca_, red_)) {
    bool vacia = true;
    for (const Tramo& t : cuenca_.tramos)
        for (const auto& linea : t.lineas)
            for (const Punto& p : linea)
                ampliar_caja(extension_, vacia, p);
    for (const PozoCuenca& p : cuenca_.pozos)
        ampliar_caja(extension_, vacia, p.posicion);
    // A basin with no points at all gets a unit box, so ver_todo has a size to fit.
    if (vacia)
        extension_ = {0, 0, 1, 1};

    // The classes come from the base run alone, so a proposed well never changes them. If every
    // rate is zero or negative, the maximum stays 0 and clases_caudal falls back to 1.
    double maximo = 0;
    for (const auto& pasos : resultado_.tramos)
        for (const PasoTramo& p : pasos)
            maximo = std::max(maximo, p.caudal);
    clases_ = clases_caudal(maximo);

    // The wells of each reach, from the reaches of each well.
    const std::size_t num_tramos = cuenca_.tramos.size();
    // A counting sort, in the same layout as the results' per-well lists: for each reach, count
    // its wells, take prefix sums to get start offsets, then fill. Example: well 0 reaches {2} and
    // well 1 reaches {0,2}; the counts [0,1,0,2] sum to [0,1,1,3], so reach 0 holds well 1 and
    // reach 2 holds wells 0 and 1. Wells are filled in increasing order, so each reach's list
    // stays sorted.
    inicio_pozos_.assign(num_tramos + 1, 0);
    const auto& de_pozo = resultado_.tramos_de_pozo;
    const auto& inicio = resultado_.inicio_tramos_de_pozo;
    for (const std::uint32_t t : de_pozo)
        ++inicio_pozos_[t + 1];
    std::partial_sum(inicio_pozos_.begin(), inicio_pozos_.end(), inicio_pozos_.begin());
    pozos_de_tramo_.resize(de_pozo.size());
    std::vector<std::size_t> lleno(inicio_pozos_.begin(), inicio_pozos_.end() - 1);
    for (std::size_t j = 0; j + 1 < inicio.size(); ++j)
        for (std::size_t k = inicio[j]; k < inicio[j + 1]; ++k)
            pozos_de_tramo_[lleno[de_pozo[k]]++] = static_cast<std::uint32_t>(j);

    // The segments in about as many square cells as there are segments.
    const auto& segmentos = red_.segmentos();
    Celdas& c = celdas_;
    if (!segmentos.empty()) {
        CajaMapa caja;
        bool sin_nada = true;
        for (const auto& s : segmentos) {
            ampliar_caja(caja, sin_nada, s.a);
            ampliar_caja(caja, sin_nada, s.b);
        }
        // About √n cells along the longer side. For 100 segments in a 1000 × 400 box the side is
        // 100, giving 11 × 5 cells; the +1 keeps the box's far edge inside the last cell. When all
        // ends coincide, the side is 1.
        const double lado_mayor = std::max(caja.x2 - caja.x1, caja.y2 - caja.y1);
        const double por_lado = std::ceil(std::sqrt(static_cast<double>(segmentos.size())));
        c.lado = lado_mayor > 0 ? lado_mayor / por_lado : 1;
        c.x0 = caja.x1;
        c.y0 = caja.y1;
        c.nx = static_cast<std::int64_t>(std::floor((caja.x2 - caja.x1) / c.lado)) + 1;
        c.ny = static_cast<std::int64_t>(std::floor((caja.y2 - caja.y1) / c.lado)) + 1;
    }
    const auto celda = [&c](double v, double origen, std::int64_t n) {
        return std::clamp(
            static_cast<std::int64_t>(std::floor((v - origen) / c.lado)), std::int64_t {0}, n - 1);
    };
    const auto num_celdas = static_cast<std::size_t>(c.nx * c.ny);
    c.inicio.assign(num_celdas + 1, 0);
    // Pass 0 counts, in every cell, each segment whose bounding box overlaps it; pass 1 turns the
    // counts into offsets and fills the segment indices. A cell can list segments that only pass
    // near it, and one segment can sit in several cells.
    for (int pasada = 0; pasada < 2; ++pasada) {
        std::vector<std::uint32_t> lleno_celda;
        if (pasada == 1) {
            std::partial_sum(c.inicio.begin(), c.inicio.end(), c.inicio.begin());
            c.segmentos.resize(c.inicio.back());
            lleno_celda.assign(c.inicio.begin(), c.inicio.end() - 1);
        }
        for (std::size_t s = 0; s < segmentos.size(); ++s) {
            const auto& g = segmentos[s];
            const std::int64_t i1 = celda(std::min(g.a.x, g.b.x), c.x0, c.nx);
            const std::int64_t i2 = celda(std::max(g.a.x, g.b.x), c.x0, c.nx);
            const std::int64_t j1 = celda(std::min(g.a.y, g.b.y), c.y0, c.ny);
            const std::int64_t j2 = celda(std::max(g.a.y, g.b.y), c.y0, c.ny);
            for (std::int64_t j = j1; j <= j2; ++j)
                for (std::int64_t i = i1; i <= i2; ++i) {
                    const auto k = static_cast<std::size_t>(j * c.nx + i);
                    if (pasada == 0)
                        ++c.inicio[k + 1];
                    else
                        c.segmentos[lleno_celda[k]++] = static_cast<std::uint32_t>(s);
                }
        }
    }
}

ModeloMapa::~ModeloMapa() = default;

void ModeloMapa::poner_paso(int paso) {
    // Any step is clamped into the run; with no steps it is 0.
    paso_ = std::clamp(paso, 0, std::max(resultado_.pasos - 1, 0));
}

std::string ModeloMapa::texto_tiempo() const {
    // In maximum mode there is no single step to name. Otherwise the text gives the step's end day
    // and the step numbered from 1 out of the total.
    if (maximo_)
        return kMapaMaximo;
    return kMapaDia + forma_general(redondear_cifras(resultado_.fin_paso(paso_), 6))
        + kMapaPasoAntes + std::to_string(paso_ + 1) + kMapaPasoMedio
        + std::to_string(resultado_.pasos) + kMapaPasoDespues;
}

double ModeloMapa::caudal_base(std::size_t i, int paso) const {
    const auto& pasos = resultado_.tramos[i];
    const auto k = static_cast<std::size_t>(paso);
    // A reach with fewer stored steps, such as an empty one, gives 0.
    return k < pasos.size() ? pasos[k].caudal : 0;
}

const AporteTramo* ModeloMapa::aporte_propuesto(std::size_t i) const {
    // Binary search by reach, which relies on aportes_propuesto_ being ordered by tramo; a reach
    // the proposed well does not reach gives null.
    const auto e = std::lower_bound(aportes_propuesto_.begin(), aportes_propuesto_.end(), i,
        [](const AporteTramo& a, std::size_t t) { return a.tramo < t; });
    return e != aportes_propuesto_.end() && e->tramo == i ? &*e : nullptr;
}

double ModeloMapa::caudal_propuesto(std::size_t i, int paso) const {
    const AporteTramo* a = aporte_propuesto(i);
    return a ? a->caudal[static_cast<std::size_t>(paso)] : 0;
}

double ModeloMapa::valor_tramo(std::size_t i) const {
    // The difference alone applies only while a proposed well exists. Example: base 40 then 60 and
    // proposed 10 then 5 give 50 and 65, so the maximum mode shows 65; the difference mode shows
    // 10.
    const bool diferencia = solo_diferencia_ && propuesto_;
    const auto en = [&](int k) {
        const double propio = caudal_propuesto(i, k);
        return diferencia ? propio : caudal_base(i, k) + propio;
    };
    if (!maximo_)
        return en(paso_);
    // Starting at 0 keeps negative rates out of the maximum.
    double maximo = 0;
    for (int k = 0; k < resultado_.pasos; ++k)
        maximo = std::max(maximo, en(k));
    return maximo;
}

DibujoMapa ModeloMapa::dibujo() const {
    DibujoMapa d;
    // Each reach is listed under its class index, from 0 to kNumClases.
    for (std::size_t i = 0; i < cuenca_.tramos.size(); ++i)
        d.tramos_por_clase[static_cast<std::size_t>(clase_de(valor_tramo(i), clases_))].push_back(
            static_cast<std::uint32_t>(i));
    switch (seleccion_.tipo) {
    case Tocado::Tipo::Nada:
        break;
    case Tocado::Tipo::Tramo:
        d.resaltados.push_back(static_cast<std::uint32_t>(seleccion_.indice));
        break;
    case Tocado::Tipo::Pozo: {
        const auto& inicio = resultado_.inicio_tramos_de_pozo;
        // A well index with no entry in the per-well offsets highlights nothing.
        if (seleccion_.indice + 1 < inicio.size())
            d.resaltados.assign(resultado_.tramos_de_pozo.begin()
                    + static_cast<std::ptrdiff_t>(inicio[seleccion_.indice]),
                resultado_.tramos_de_pozo.begin()
                    + static_cast<std::ptrdiff_t>(inicio[seleccion_.indice + 1]));
        break;
    }
    case Tocado::Tipo::Propuesto:
        for (const AporteTramo& a : aportes_propuesto_)
            d.resaltados.push_back(a.tramo);
        break;
    }
    return d;
}

// Order of precedence: the proposed well within tolerance, then the nearest existing well (the
// lowest index on ties), then the nearest reach segment. Returns an empty Tocado when none lies
// within `tolerancia`.
Tocado ModeloMapa::tocar(Punto p, double tolerancia) const {
    const auto distancia = [&p](Punto q) { return std::hypot(q.x - p.x, q.y - p.y); };
    if (propuesto_ && distancia(propuesto_->posicion) <= tolerancia)
        return {Tocado::Tipo::Propuesto, 0};
    double mejor = std::numeric_limits<double>::infinity();
    std::size_t cual = 0;
    for (std::size_t j = 0; j < cuenca_.pozos.size(); ++j)
        if (const double d = distancia(cuenca_.pozos[j].posicion); d < mejor) {
            mejor = d;
            cual = j;
        }
    if (mejor <= tolerancia)
        return {Tocado::Tipo::Pozo, cual};

    const Celdas& c = celdas_;
    // A negative or NaN tolerance skips the search over reaches.
    if (c.segmentos.empty() || !(tolerancia >= 0))
        return {};
    const auto celda = [&c](double v, double origen, std::int64_t n) {
        // Clamped as a double before the cast, so a point far outside the grid or a huge tolerance
        // cannot overflow the integer.
        const double k = std::floor((v - origen) / c.lado);
        return static_cast<std::int64_t>(std::clamp(k, 0.0, static_cast<double>(n - 1)));
    };
    // Only the cells overlapping the square of half-side `tolerancia` around the point are
    // searched.
    const std::int64_t i1 = celda(p.x - tolerancia, c.x0, c.nx);
    const std::int64_t i2 = celda(p.x + tolerancia, c.x0, c.nx);
    const std::int64_t j1 = celda(p.y - tolerancia, c.y0, c.ny);
    const std::int64_t j2 = celda(p.y + tolerancia, c.y0, c.ny);
    mejor = std::numeric_limits<double>::infinity();
    std::uint32_t tramo = std::numeric_limits<std::uint32_t>::max();
    const auto& segmentos = red_.segmentos();
    for (std::int64_t j = j1; j <= j2; ++j)
        for (std::int64_t i = i1; i <= i2; ++i) {
            const auto k = static_cast<std::size_t>(j * c.nx + i);
            for (std::uint32_t s = c.inicio[k]; s < c.inicio[k + 1]; ++s) {
                const auto& g = segmentos[c.segmentos[s]];
                const double d = cercania_segmento(p, g.a, g.b).distancia;
                // On equal distances the lower reach number wins, whatever order the cells are
                // walked in.
                if (d < mejor || (d == mejor && g.tramo < tramo)) {
                    mejor = d;
                    tramo = g.tramo;
                }
            }
        }
    if (mejor <= tolerancia)
        return {Tocado::Tipo::Tramo, tramo};
    return {};
}

// Lists what lies in the box, ordered by distance to `centro`. Ties go to the proposed well first,
// then wells, then reaches; the stable sort keeps index order within each kind.
std::vector<Cercano> ModeloMapa::por_cercania(Punto centro, const CajaMapa& caja) const {
    const auto dentro = [&caja](Punto q) {
        return q.x >= caja.x1 && q.x <= caja.x2 && q.y >= caja.y1 && q.y <= caja.y2;
    };
    const auto distancia
        = [&centro](Punto q) { return std::hypot(q.x - centro.x, q.y - centro.y); };
    std::vector<Cercano> r;
    if (propuesto_ && dentro(propuesto_->posicion))
        r.push_back(
            {{Tocado::Tipo::Propuesto, 0}, propuesto_->posicion, distancia(propuesto_->posicion)});
    for (std::size_t j = 0; j < cuenca_.pozos.size(); ++j)
        if (const Punto q = cuenca_.pozos[j].posicion; dentro(q))
            r.push_back({{Tocado::Tipo::Pozo, j}, q, distancia(q)});
    // Each reach's nearest point among those of its segments that lie in the box.
    std::vector<Cercania> tramos(
        cuenca_.tramos.size(), Cercania {std::numeric_limits<double>::infinity(), Punto {}});
    for (const auto& g : red_.segmentos()) {
        // The segment clipped to the box would be exact; its nearest point that falls inside is
        // enough to walk what is shown.
        const Cercania c = cercania_segmento(centro, g.a, g.b);
        if (c.distancia < tramos[g.tramo].distancia && dentro(c.punto))
            tramos[g.tramo] = c;
    }
    for (std::size_t i = 0; i < tramos.size(); ++i)
        if (std::isfinite(tramos[i].distancia))
            r.push_back({{Tocado::Tipo::Tramo, i}, tramos[i].punto, tramos[i].distancia});
    const auto orden = [](Tocado::Tipo t) {
        return t == Tocado::Tipo::Propuesto ? 0 : t == Tocado::Tipo::Pozo ? 1 : 2;
    };
    std::stable_sort(r.begin(), r.end(), [&](const Cercano& a, const Cercano& b) {
        if (a.distancia != b.distancia)
            return a.distancia < b.distancia;
        return orden(a.tocado.tipo) < orden(b.tocado.tipo);
    });
    return r;
}

std::string ModeloMapa::nombre_de(Tocado t) const {
    switch (t.tipo) {
    case Tocado::Tipo::Nada:
        return {};
    case Tocado::Tipo::Tramo:
        return kMapaTramo + cuenca_.tramos[t.indice].nombre;
    case Tocado::Tipo::Pozo:
        return kMapaPozo + cuenca_.pozos[t.indice].nombre;
    case Tocado::Tipo::Propuesto:
        return kMapaPozoPropuesto;
    }
    return {};
}

PanelTramo ModeloMapa::panel_tramo(std::size_t i) {
    // Runs with a default ControlCuenca and dereferences the result, so it expects that control
    // never to cancel.
    return *panel_tramo(i, ControlCuenca {});
}

std::optional<PanelTramo> ModeloMapa::panel_tramo(std::size_t i, const ControlCuenca& control) {
    // Reuses the saved panel only for the same reach and only while no proposed well has been
    // added or removed since.
    if (panel_guardado_ && panel_guardado_->tramo == i && generacion_panel_ == generacion_)
        return panel_guardado_;
    PanelTramo panel;
    const Tramo& t = cuenca_.tramos[i];
    const auto pasos = static_cast<std::size_t>(resultado_.pasos);
    panel.tramo = i;
    panel.nombre = t.nombre;
    panel.rio = t.rio;
    // The reach's length is the sum of every polyline's pieces.
    for (const auto& linea : t.lineas)
        for (std::size_t k = 1; k < linea.size(); ++k)
            panel.longitud += std::hypot(linea[k].x - linea[k - 1].x, linea[k].y - linea[k - 1].y);
    // A conductance is shown only for the Hunt solution: the reach's own, or else the basin's.
    if (cuenca_.solucion == Solucion::Hunt)
        panel.conductancia = t.conductancia.value_or(cuenca_.conductancia);
    for (std::size_t k = 0; k < pasos; ++k) {
        panel.tiempos.push_back(resultado_.fin_paso(static_cast<int>(k)));
        panel.total.push_back(
            caudal_base(i, static_cast<int>(k)) + caudal_propuesto(i, static_cast<int>(k)));
    }
    const auto& base = resultado_.tramos[i];
    // The base volume is the last step's accumulated volume; the proposed well's volume is added
    // further down.
    panel.volumen = base.empty() ? 0 : base.back().acumulado;

    // Each well's share of this reach, worked out again well by well on as many threads as the
    // run's, each with a calculator of its own.
    struct Parte {
        std::uint32_t pozo = 0;
        double volumen = 0;
        std::vector<double> caudal;
    };
    const std::size_t desde = inicio_pozos_[i];
    const std::size_t num = inicio_pozos_[i + 1] - desde;
    std::vector<Parte> partes(num);
    // A shared counter hands out the reach's wells one at a time. Each Parte is written only by
    // the thread that drew its index, so only the progress count and its callback need the mutex.
    std::atomic<std::size_t> siguiente {0};
    std::atomic<bool> cancelada {false};
    std::mutex cerrojo;
    std::size_t hechos = 0;
    const auto trabajar = [&](CalculoPozoCuenca& calculo) {
        for (;;) {
            if (cancelada.load())
                return;
            // Any thread that sees the request sets the flag, and every other thread stops before
            // its next well.
            if (control.cancelar && control.cancelar()) {
                cancelada.store(true);
                return;
            }
            const std::size_t k = siguiente.fetch_add(1);
            if (k >= num)
                return;
            const std::uint32_t j = pozos_de_tramo_[desde + k];
            // Computes the well over all reaches and keeps only reach i, copying the first `pasos`
            // steps and summing their volumes.
            const AportesPozo ap = calculo.calcular(cuenca_.pozos[j]);
            Parte& p = partes[k];
            p.pozo = j;
            p.caudal.assign(pasos, 0);
            for (const AporteTramo& a : ap.aportes)
                if (a.tramo == i) {
                    std::copy_n(a.caudal.begin(), pasos, p.caudal.begin());
                    for (std::size_t s = 0; s < pasos; ++s)
                        p.volumen += a.volumen[s];
                }
            const std::lock_guard<std::mutex> cierre(cerrojo);
            ++hechos;
            if (control.progreso)
                control.progreso(hechos, num);
        }
    };
    // A zero hardware_concurrency still gives one thread, and there is never more than one thread
    // per well. With 3 wells on 8 cores: 2 extra threads plus the calling one, which uses
    // calculo_.
    unsigned hilos = control.hilos > 0 ? control.hilos : std::thread::hardware_concurrency();
    hilos = static_cast<unsigned>(std::clamp<std::size_t>(hilos, 1, std::max<std::size_t>(num, 1)));
    {
        // Each extra thread gets a calculator of its own. otros is declared after calculos, so its
        // threads are joined before those calculators are destroyed, and all are joined before
        // partes is read.
        std::vector<std::unique_ptr<CalculoPozoCuenca>> calculos;
        std::vector<std::jthread> otros;
        for (unsigned h = 1; h < hilos; ++h) {
            calculos.push_back(std::make_unique<CalculoPozoCuenca>(cuenca_, red_));
            otros.emplace_back([&trabajar, c = calculos.back().get()] { trabajar(*c); });
        }
        trabajar(*calculo_);
    }
    // A cancelled run returns nothing and saves nothing in the cache.
    if (cancelada.load())
        return std::nullopt;
    // Largest volume first, with ties keeping the wells' order. The first kPozosNombrados wells
    // get names and colours; the rest are summed into one series named with their count.
    std::stable_sort(partes.begin(), partes.end(),
        [](const Parte& a, const Parte& b) { return a.volumen > b.volumen; });
    SerieApilada otros;
    std::size_t num_otros = 0;
    otros.caudal.assign(pasos, 0);
    otros.color = kColorOtros;
    for (std::size_t k = 0; k < partes.size(); ++k) {
        if (k < kPozosNombrados) {
            panel.series.push_back(
                {cuenca_.pozos[partes[k].pozo].nombre, kColoresPozos[k], partes[k].caudal});
            continue;
        }
        ++num_otros;
        for (std::size_t s = 0; s < pasos; ++s)
            otros.caudal[s] += partes[k].caudal[s];
    }
    if (num_otros > 0) {
        otros.nombre = kMapaOtrosPozosAntes + std::to_string(num_otros) + kMapaOtrosPozosDespues;
        panel.series.push_back(std::move(otros));
    }
    // The proposed well's series goes last, and its volume adds to the reach's.
    if (const AporteTramo* a = aporte_propuesto(i)) {
        SerieApilada s {kMapaPozoPropuesto, kColorPropuesto,
            std::vector<double>(
                a->caudal.begin(), a->caudal.begin() + static_cast<std::ptrdiff_t>(pasos))};
        for (std::size_t k = 0; k < pasos; ++k)
            panel.volumen += a->volumen[k];
        panel.series.push_back(std::move(s));
    }
    // techos[s] is the top of the stack after series s. Series of 3 and 2 at one step give tops 3
    // and 5.
    std::vector<double> techo(pasos, 0);
    for (const SerieApilada& s : panel.series) {
        for (std::size_t k = 0; k < pasos; ++k)
            techo[k] += s.caudal[k];
        panel.techos.push_back(techo);
    }
    panel_guardado_ = panel;
    generacion_panel_ = generacion_;
    return panel;
}

// Sums the well's contributions over all its reaches. Pumping is counted up to the run's end,
// steps × step length. Each reach gets one row: its distance and fraction from the end-of-run
// list, or the distance alone from geometry when the reach is not listed. Rows are ordered by
// volume, largest first.
PanelPozo ModeloMapa::panel_de(
    const PozoCuenca& pozo, const AportesPozo& aportes, bool propuesto) const {
    PanelPozo panel;
    const int pasos = resultado_.pasos;
    const auto n = static_cast<std::size_t>(pasos);
    panel.nombre = propuesto ? std::string(kMapaPozoPropuesto) : pozo.nombre;
    panel.titulo = propuesto ? std::string(kMapaPozoPropuesto) : kMapaPozo + pozo.nombre;
    panel.posicion = pozo.posicion;
    panel.propuesto = propuesto;
    panel.programa = rejilla_bombeos(cuenca_.tiempo_estudio, pozo.programa);
    panel.bombeado = bombeado_hasta(pozo.programa, resultado_.paso * pasos);
    panel.caudal.assign(n, 0);
    std::vector<double> volumen(n, 0);
    for (const AporteTramo& a : aportes.aportes)
        for (std::size_t k = 0; k < n; ++k) {
            panel.caudal[k] += a.caudal[k];
            volumen[k] += a.volumen[k];
        }
    for (std::size_t k = 0; k < n; ++k) {
        panel.tiempos.push_back(resultado_.fin_paso(static_cast<int>(k)));
        panel.detraido += volumen[k];
    }
    for (const AporteTramo& a : aportes.aportes) {
        FilaPozoTramo f;
        f.tramo = a.tramo;
        f.nombre = cuenca_.tramos[a.tramo].nombre;
        const auto al_final = std::find_if(aportes.al_final.begin(), aportes.al_final.end(),
            [&a](const FraccionTramo& x) { return x.tramo == a.tramo; });
        if (al_final != aportes.al_final.end()) {
            f.distancia = al_final->distancia;
            f.fraccion = al_final->fraccion;
        } else {
            f.distancia = cercania_tramo(pozo.posicion, cuenca_.tramos[a.tramo]).distancia;
        }
        for (std::size_t k = 0; k < n; ++k)
            f.volumen += a.volumen[k];
        int paso = paso_;
        // In maximum mode each reach row uses the step where that reach's take peaks, the first
        // one on ties.
        if (maximo_) {
            paso = 0;
            for (int k = 1; k < pasos; ++k)
                if (a.caudal[static_cast<std::size_t>(k)]
                    > a.caudal[static_cast<std::size_t>(paso)])
                    paso = k;
        }
        if (pasos > 0) {
            f.caudal = a.caudal[static_cast<std::size_t>(paso)];
            f.antes = caudal_base(a.tramo, paso);
            // despues is the base rate plus the proposed well's share at the same step.
            f.despues = f.antes + caudal_propuesto(a.tramo, paso);
        }
        panel.tramos.push_back(std::move(f));
    }
    std::stable_sort(panel.tramos.begin(), panel.tramos.end(),
        [](const FilaPozoTramo& a, const FilaPozoTramo& b) { return a.volumen > b.volumen; });
    return panel;
}

PanelPozo ModeloMapa::panel_pozo(std::size_t j) {
    // Computes the well again on every call; nothing is cached.
    return panel_de(cuenca_.pozos[j], calculo_->calcular(cuenca_.pozos[j]), false);
}

void ModeloMapa::proponer(PozoCuenca pozo) {
    // A new proposed well replaces any earlier one. The generation bump makes panel_tramo compute
    // its panel again.
    ++generacion_;
    AportesPozo ap = calculo_->calcular(pozo);
    aportes_propuesto_ = std::move(ap.aportes);
    al_final_propuesto_ = std::move(ap.al_final);
    propuesto_ = std::move(pozo);
}

void ModeloMapa::quitar_propuesto() {
    ++generacion_;
    propuesto_.reset();
    aportes_propuesto_.clear();
    al_final_propuesto_.clear();
    // A selection that pointed at the removed well is cleared.
    if (seleccion_.tipo == Tocado::Tipo::Propuesto)
        seleccion_ = {};
}

PanelPozo ModeloMapa::panel_propuesto() const {
    if (!propuesto_)
        return PanelPozo();
    return panel_de(*propuesto_, {aportes_propuesto_, al_final_propuesto_}, true);
}

std::vector<std::vector<PasoTramo>> ModeloMapa::tramos_con_propuesto() const {
    std::vector<std::vector<PasoTramo>> tramos = resultado_.tramos;
    const auto pasos = static_cast<std::size_t>(resultado_.pasos);
    for (const AporteTramo& a : aportes_propuesto_) {
        auto& t = tramos[a.tramo];
        // A reach with no base steps is sized to the run, unless the proposed well's first step
        // lies past the run's end.
        if (t.empty()) {
            if (a.primer_paso >= resultado_.pasos)
                continue;
            t.resize(pasos);
        }
        // The accumulated volume is rebuilt from the merged per-step volumes. Base values 5 and 5
        // with added volumes 1 and 2 give 6 and 7, then accumulated 6 and 13.
        double acumulado = 0;
        for (std::size_t k = 0; k < pasos; ++k) {
            t[k].caudal += a.caudal[k];
            t[k].detraido += a.volumen[k];
            acumulado += t[k].detraido;
            t[k].acumulado = acumulado;
        }
    }
    return tramos;
}

} // namespace fluxen
