// The basin's map view-model: the colour classes and ramp, the view's scale and place, the scale
// bar, what a click falls on, what is drawn at a step, the panels of a reach and of a well, and a
// proposed well's effect against a run with it as the last well. The hand cases are worked in
// each test's comment.

#include "core/calculo/cuenca.h"
#include "core/formulario/pozo_propuesto.h"
#include "core/vistas/mapa.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fluxen;

namespace {

using Limites = std::array<double, kNumClases>;

TEST(MapaClases, BoundsRunDownTheOneTwoFiveSequenceFromTheFirstAtOrAboveTheMaximum) {
    const struct {
        double maximo;
        Limites limites;
    } casos[] = {
        {437, {10, 20, 50, 100, 200, 500}},
        {500, {10, 20, 50, 100, 200, 500}},
        {501, {20, 50, 100, 200, 500, 1000}},
        {7, {0.2, 0.5, 1, 2, 5, 10}},
        {1, {0.02, 0.05, 0.1, 0.2, 0.5, 1}},
        {0.03, {0.001, 0.002, 0.005, 0.01, 0.02, 0.05}},
        {123456, {5000, 10000, 20000, 50000, 100000, 200000}},
        // Nothing depleted, or nothing usable: the classes up to 1.
        {0, {0.02, 0.05, 0.1, 0.2, 0.5, 1}},
        {-3, {0.02, 0.05, 0.1, 0.2, 0.5, 1}},
        {NAN, {0.02, 0.05, 0.1, 0.2, 0.5, 1}},
        {INFINITY, {0.02, 0.05, 0.1, 0.2, 0.5, 1}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(clases_caudal(c.maximo).limites, c.limites) << c.maximo;
}

TEST(MapaClases, ARateFallsInTheFirstClassWhoseBoundHoldsItAndAboveTheTopInTheTop) {
    const ClasesCaudal c {{10, 20, 50, 100, 200, 500}};
    const struct {
        double valor;
        int clase;
    } casos[] = {{0, 0}, {-1, 0}, {NAN, 0}, {1e-300, 1}, {10, 1}, {10.000001, 2}, {20, 2},
        {49.9, 3}, {100, 4}, {150, 5}, {200, 5}, {200.5, 6}, {500, 6}, {1e9, 6}, {INFINITY, 6}};
    for (const auto& x : casos)
        EXPECT_EQ(clase_de(x.valor, c), x.clase) << x.valor;
}

TEST(MapaClases, TheRampIsCividisFromLightToDarkAndReadsInGrey) {
    // Cividis at 6 equal steps, the lightest for the lowest class.
    const ColorRgb esperado[] = {{175, 175, 175}, {254, 232, 56}, {200, 184, 102}, {148, 142, 119},
        {102, 105, 112}, {53, 69, 108}, {0, 34, 78}};
    for (int k = 0; k <= kNumClases; ++k)
        EXPECT_EQ(color_clase(k), esperado[k]) << k;
    // In grey (Rec. 709 luma) each class is darker than the one below it, and no narrower.
    const auto gris = [](ColorRgb c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; };
    for (int k = 2; k <= kNumClases; ++k) {
        EXPECT_LT(gris(color_clase(k)), gris(color_clase(k - 1)) - 20) << k;
        EXPECT_GT(ancho_clase(k), ancho_clase(k - 1)) << k;
    }
}

TEST(MapaClases, WellsKeepTheirRingsWhileTheyStandApart) {
    // A grid of n × n wells `paso` pixels apart, and other layouts.
    const auto rejilla = [](int n, double paso) {
        std::vector<PuntoPantalla> p;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                p.push_back({100 + paso * i, 50 + paso * j});
        return p;
    };
    std::vector<PuntoPantalla> fila;
    for (int i = 0; i < 50; ++i)
        fila.push_back({20.0 * i, 300});
    const struct {
        const char* caso;
        std::vector<PuntoPantalla> pozos;
        MarcaPozos marca;
    } casos[] = {
        {"none", {}, MarcaPozos::Anillos},
        {"one", {{5, 5}}, MarcaPozos::Anillos},
        {"two on one pixel", {{5, 5}, {5, 5}}, MarcaPozos::Puntos},
        // 10 × 10 wells 14 pixels apart fill 126 × 126 pixels: 159 each, under 14²; 16 apart,
        // 207 each.
        {"grid 14 px", rejilla(10, 14), MarcaPozos::Puntos},
        {"grid 16 px", rejilla(10, 16), MarcaPozos::Anillos},
        {"a scale basin's 14,000 in 520 × 520", rejilla(118, 520.0 / 117), MarcaPozos::Puntos},
        // In a row 20 pixels apart: the box is 980 × 14, 274 each.
        {"row 20 px", fila, MarcaPozos::Anillos},
    };
    for (const auto& c : casos)
        EXPECT_EQ(marca_pozos(c.pozos), c.marca) << c.caso;
}

TEST(MapaClases, TheLegendNamesEachClassWithTheDecimalComma) {
    const ClasesCaudal c = clases_caudal(0.4);
    EXPECT_EQ(etiqueta_clase(0, c), "Sin detracción");
    EXPECT_EQ(etiqueta_clase(1, c), "0 – 0,01");
    EXPECT_EQ(etiqueta_clase(2, c), "0,01 – 0,02");
    EXPECT_EQ(etiqueta_clase(5, c), "0,1 – 0,2");
    EXPECT_EQ(etiqueta_clase(6, c), "más de 0,2");
}

TEST(MapaClases, PanelsShowSixSignificantDigitsWithTheDecimalComma) {
    EXPECT_EQ(cifra_mapa(1234.5678), "1234,57");
    EXPECT_EQ(cifra_mapa(0.000123456789), "0,000123457");
    EXPECT_EQ(cifra_mapa(2), "2");
    EXPECT_EQ(cifra_mapa(0), "0");
    EXPECT_EQ(
        rejilla_serie({30, 60}, {1, 2.5}).filas, (std::vector<FilaGrafico> {{30, 1}, {60, 2.5}}));
}

TEST(MapaVista, ScreenAndMapPointsGoBothWaysAndZoomKeepsThePointUnderThePointer) {
    VistaMapa v;
    v.ancho = 800;
    v.alto = 600;
    v.ver_todo({1000, 2000, 5000, 4000}, 0);
    // 4000 m across 800 px and 2000 m down 600 px: the width decides, 5 m a pixel.
    EXPECT_EQ(v.escala, 5);
    EXPECT_EQ(v.centro, (Punto {3000, 3000}));
    EXPECT_EQ(v.a_pantalla({1000, 3000}), (PuntoPantalla {0, 300}));
    EXPECT_EQ(v.a_pantalla({3000, 4000}), (PuntoPantalla {400, 100})); // north is up
    EXPECT_EQ(v.a_mapa({800, 600}), (Punto {5000, 1500}));
    EXPECT_EQ(v.visible(), (CajaMapa {1000, 1500, 5000, 4500}));

    const Punto bajo = v.a_mapa({200, 150});
    v.ampliar(2, {200, 150});
    EXPECT_EQ(v.escala, 2.5);
    EXPECT_EQ(v.a_mapa({200, 150}), bajo);
    v.desplazar(40, -20); // dragged right and up: the map moves with it
    EXPECT_EQ(v.a_pantalla(bajo), (PuntoPantalla {240, 130}));
    v.ampliar(1e12, {0, 0});
    EXPECT_EQ(v.escala, kEscalaMinima);
    v.ampliar(1e-12, {0, 0});
    EXPECT_EQ(v.escala, kEscalaMaxima);
}

TEST(MapaVista, TheScaleBarIsTheLongestRoundLengthThatFits) {
    const struct {
        double escala;
        double maximo;
        double metros;
        const char* texto;
    } casos[] = {
        {10, 100, 1000, "1 km"},
        {3, 100, 200, "200 m"},
        {0.01, 100, 1, "1 m"},
        {0.004, 100, 0.2, "0,2 m"},
        {250, 120, 20000, "20 km"},
        {25, 100, 2000, "2 km"},
        {5, 100, 500, "500 m"},
    };
    for (const auto& c : casos) {
        const BarraEscala b = barra_escala(c.escala, c.maximo);
        EXPECT_EQ(b.metros, c.metros) << c.escala;
        EXPECT_DOUBLE_EQ(b.pixeles, c.metros / c.escala) << c.escala;
        EXPECT_LE(b.pixeles, c.maximo);
        EXPECT_EQ(b.texto, c.texto) << c.escala;
    }
}

Programa programa(std::initializer_list<Periodo> periodos) {
    Programa p;
    for (const Periodo& x : periodos)
        p.anadir(x);
    return p;
}

Tramo recto(const std::string& nombre, Punto a, Punto b) {
    Tramo t;
    t.nombre = nombre;
    t.rio = "Río " + nombre;
    t.lineas = {{a, b}};
    return t;
}

// Three straight east-west reaches 1 km apart, 5 km long, and wells between them: W0 and W1 by
// reach A (y = 0), W2 by B (y = 1000), W3 by C (y = 2000), and five more across the middle so
// that reach B has more wells than are named.
Cuenca tres_rios() {
    Cuenca c;
    c.acuifero = {1000, 0.1};
    c.solucion = Solucion::Hunt;
    c.conductancia = 2;
    c.tiempo_estudio = 360;
    c.num_tiempos = 12;
    c.tramos = {recto("A", {0, 0}, {5000, 0}), recto("B", {0, 1000}, {5000, 1000}),
        recto("C", {0, 2000}, {5000, 2000})};
    c.tramos[1].conductancia = 0.5;
    c.pozos = {
        {"W0", {1000, 100}, programa({{800, 100}, {0, 200}, {600, 300}})},
        {"W1", {3000, 300}, programa({{500, 360}})},
        {"W2", {2000, 900}, programa({{0, 60}, {1000, 240}})},
        {"W3", {4000, 1800}, programa({{300, 360}})},
    };
    for (int k = 0; k < 5; ++k)
        c.pozos.push_back({"M" + std::to_string(k), {500.0 + 900 * k, 1250},
            programa({{100.0 + 50 * k, 180}, {50, 360}})});
    return c;
}

ResultadoCuenca calcular(const Cuenca& c) {
    ResultadoCuenca r = calcular_cuenca(c);
    EXPECT_EQ(r.fin, FinCuenca::Completa);
    return r;
}

TEST(MapaModelo, AClickFallsOnTheProposedWellThenAWellThenTheNearestReach) {
    const Cuenca c = tres_rios();
    ModeloMapa m(c, calcular(c));
    EXPECT_EQ(m.extension(), (CajaMapa {0, 0, 5000, 2000}));
    using T = Tocado::Tipo;
    const struct {
        Punto p;
        double tolerancia;
        Tocado esperado;
    } casos[] = {
        {{2500, 3}, 5, {T::Tramo, 0}}, // 3 m from A
        {{2500, 3}, 2, {T::Nada, 0}}, // beyond the tolerance
        {{2500, 996}, 5, {T::Tramo, 1}}, // 4 m from B
        {{-4, 2003}, 5, {T::Tramo, 2}}, // 5 m from C's west end
        {{2500, 500}, 499, {T::Nada, 0}},
        {{2500, 500}, 500, {T::Tramo, 0}}, // as far from A as from B: the first
        {{1000, 97}, 5, {T::Pozo, 0}}, // 3 m from W0, which stands 100 m from A
        {{1000, 0}, 100, {T::Pozo, 0}}, // on A but 100 m from W0: the well wins
        {{1000, 0}, 99, {T::Tramo, 0}},
        {{2000, 1000}, 200, {T::Pozo, 2}}, // W2 is 100 m away, M2 (2300, 1250) farther
        {{8000, 8000}, 100, {T::Nada, 0}},
    };
    for (const auto& x : casos)
        EXPECT_EQ(m.tocar(x.p, x.tolerancia), x.esperado) << x.p.x << ' ' << x.p.y;
    m.proponer({"", {1010, 100}, programa({{100, 360}})});
    EXPECT_EQ(m.tocar({1005, 100}, 6), (Tocado {T::Propuesto, 0}));
    EXPECT_EQ(m.tocar({1000, 95}, 6), (Tocado {T::Pozo, 0}));
}

// The keyboard's walk over the view: what lies in the box, nearest to the centre first, a tie to
// the proposed well, then the wells, then the reaches; each with the point the map rings.
TEST(MapaModelo, TheKeyboardWalksWhatTheViewShowsNearestFirst) {
    const Cuenca c = tres_rios();
    ModeloMapa m(c, calcular(c));
    using T = Tocado::Tipo;
    // A box around W0 and reach A's west half: W0 (1000, 100) is 100 m from the centre
    // (1000, 0), which lies on A; B (y = 1000) and the M wells (y = 1250) are outside.
    const std::vector<Cercano> w = m.por_cercania({1000, 0}, {0, -500, 2600, 500});
    std::vector<Tocado> orden;
    for (const Cercano& x : w)
        orden.push_back(x.tocado);
    EXPECT_EQ(orden, (std::vector<Tocado> {{T::Tramo, 0}, {T::Pozo, 0}}));
    EXPECT_EQ(w[0].punto, (Punto {1000, 0}));
    EXPECT_EQ(w[0].distancia, 0);
    EXPECT_EQ(w[1].punto, (Punto {1000, 100}));
    EXPECT_EQ(w[1].distancia, 100);

    // The whole basin from a point of B: B, then W2 (100 m), M2 (≈ 391 m), ...; the
    // proposed well 510 m away comes later.
    m.proponer({"", {2500, 900}, programa({{100, 360}})});
    const std::vector<Cercano> todo = m.por_cercania({2000, 1000}, {-1, -1, 5001, 2001});
    ASSERT_EQ(todo.size(), 1 + c.pozos.size() + c.tramos.size());
    EXPECT_EQ(todo[0].tocado, (Tocado {T::Tramo, 1}));
    EXPECT_EQ(todo[1].tocado, (Tocado {T::Pozo, 2}));
    EXPECT_NE(todo[2].tocado.tipo, T::Propuesto); // 510 m away
    for (std::size_t k = 1; k < todo.size(); ++k)
        EXPECT_LE(todo[k - 1].distancia, todo[k].distancia);
    const auto propuesto = std::find_if(
        todo.begin(), todo.end(), [](const Cercano& x) { return x.tocado.tipo == T::Propuesto; });
    ASSERT_NE(propuesto, todo.end());
    EXPECT_DOUBLE_EQ(propuesto->distancia, std::hypot(500.0, 100.0));
    // A tie: the proposed well moved 100 m from the centre too goes before W2.
    m.proponer({"", {2000, 1100}, programa({{100, 360}})});
    const std::vector<Cercano> empate = m.por_cercania({2000, 1000}, {-1, -1, 5001, 2001});
    EXPECT_EQ(empate[1].tocado, (Tocado {T::Propuesto, 0}));
    EXPECT_EQ(empate[2].tocado, (Tocado {T::Pozo, 2}));

    EXPECT_EQ(m.nombre_de({T::Tramo, 2}), "Tramo C");
    EXPECT_EQ(m.nombre_de({T::Pozo, 3}), "Pozo W3");
    EXPECT_EQ(m.nombre_de({T::Propuesto, 0}), "Pozo propuesto");
    EXPECT_EQ(m.nombre_de({}), "");
}

TEST(MapaModelo, EachReachIsDrawnInTheClassOfItsRateAtTheStepShownOrItsHighest) {
    const Cuenca c = tres_rios();
    const ResultadoCuenca r = calcular(c);
    ModeloMapa m(c, r);
    double maximo = 0;
    for (const auto& t : r.tramos)
        for (const PasoTramo& p : t)
            maximo = std::max(maximo, p.caudal);
    EXPECT_EQ(m.clases(), clases_caudal(maximo));
    for (const int paso : {0, 5, 11}) {
        m.poner_paso(paso);
        const DibujoMapa d = m.dibujo();
        for (std::size_t i = 0; i < c.tramos.size(); ++i) {
            const double v
                = r.tramos[i].empty() ? 0 : r.tramos[i][static_cast<std::size_t>(paso)].caudal;
            EXPECT_EQ(m.valor_tramo(i), v);
            const auto& lista
                = d.tramos_por_clase[static_cast<std::size_t>(clase_de(v, m.clases()))];
            EXPECT_NE(std::find(lista.begin(), lista.end(), i), lista.end()) << paso << ' ' << i;
        }
    }
    EXPECT_EQ(m.texto_tiempo(), "Día 360 (paso 12 de 12)");
    m.poner_paso(99);
    EXPECT_EQ(m.paso(), 11);
    m.poner_paso(0);
    EXPECT_EQ(m.texto_tiempo(), "Día 30 (paso 1 de 12)");
    m.poner_maximo(true);
    EXPECT_EQ(m.texto_tiempo(), "Caudal más alto del estudio");
    for (std::size_t i = 0; i < c.tramos.size(); ++i) {
        double alto = 0;
        for (const PasoTramo& p : r.tramos[i])
            alto = std::max(alto, p.caudal);
        EXPECT_EQ(m.valor_tramo(i), alto);
    }

    // A selected well highlights the reaches it depletes; a selected reach, itself.
    m.seleccionar({Tocado::Tipo::Pozo, 2});
    const auto& inicio = r.inicio_tramos_de_pozo;
    EXPECT_EQ(m.dibujo().resaltados,
        std::vector<std::uint32_t>(
            r.tramos_de_pozo.begin() + static_cast<std::ptrdiff_t>(inicio[2]),
            r.tramos_de_pozo.begin() + static_cast<std::ptrdiff_t>(inicio[3])));
    EXPECT_FALSE(m.dibujo().resaltados.empty());
    m.seleccionar({Tocado::Tipo::Tramo, 1});
    EXPECT_EQ(m.dibujo().resaltados, std::vector<std::uint32_t> {1});
}

TEST(MapaModelo, AProposedWellAddsWhatARunWithItAsTheLastWellWouldGiveBitForBit) {
    const Cuenca c = tres_rios();
    ModeloMapa m(c, calcular(c));
    const PozoCuenca nuevo {"N", {2600, 600}, programa({{0, 30}, {1500, 200}, {700, 330}})};
    m.proponer(nuevo);
    Cuenca con = c;
    con.pozos.push_back(nuevo);
    const ResultadoCuenca r = calcular(con);
    const auto tramos = m.tramos_con_propuesto();
    ASSERT_EQ(tramos.size(), r.tramos.size());
    for (std::size_t i = 0; i < tramos.size(); ++i)
        EXPECT_EQ(tramos[i], r.tramos[i]) << i;

    // The difference alone, and the total, coloured at a step.
    m.poner_paso(6);
    ASSERT_FALSE(m.aportes_propuesto().empty());
    for (const AporteTramo& a : m.aportes_propuesto()) {
        EXPECT_EQ(m.valor_tramo(a.tramo), r.tramos[a.tramo][6].caudal);
        m.poner_solo_diferencia(true);
        EXPECT_EQ(m.valor_tramo(a.tramo), a.caudal[6]);
        m.poner_solo_diferencia(false);
    }

    // Its panel: the same water as the run's last well, each reach before and after.
    const PanelPozo p = m.panel_propuesto();
    EXPECT_TRUE(p.propuesto);
    EXPECT_EQ(p.nombre, "Pozo propuesto");
    EXPECT_EQ(p.titulo, "Pozo propuesto");
    EXPECT_EQ(p.bombeado, r.pozos.back().bombeado);
    EXPECT_EQ(p.detraido, r.pozos.back().detraido);
    const ResultadoCuenca sin = calcular(c);
    for (const FilaPozoTramo& f : p.tramos) {
        EXPECT_EQ(f.despues, r.tramos[f.tramo][6].caudal);
        EXPECT_EQ(f.antes, sin.tramos[f.tramo].empty() ? 0 : sin.tramos[f.tramo][6].caudal);
    }

    m.seleccionar({Tocado::Tipo::Propuesto, 0});
    EXPECT_EQ(m.dibujo().resaltados.size(), m.aportes_propuesto().size());
    m.quitar_propuesto();
    EXPECT_FALSE(m.propuesto());
    EXPECT_EQ(m.seleccion().tipo, Tocado::Tipo::Nada);
    EXPECT_EQ(m.tramos_con_propuesto(), sin.tramos);
}

TEST(MapaModelo, AWellsPanelHasItsWaterItsRatesAndItsReachesLargestFirst) {
    const Cuenca c = tres_rios();
    const ResultadoCuenca r = calcular(c);
    ModeloMapa m(c, r);
    m.poner_paso(3);
    for (std::size_t j = 0; j < c.pozos.size(); ++j) {
        const PanelPozo p = m.panel_pozo(j);
        EXPECT_EQ(p.nombre, c.pozos[j].nombre);
        EXPECT_EQ(p.titulo, "Pozo " + c.pozos[j].nombre);
        EXPECT_FALSE(p.propuesto);
        EXPECT_EQ(p.bombeado, r.pozos[j].bombeado) << j;
        EXPECT_EQ(p.detraido, r.pozos[j].detraido) << j;
        EXPECT_EQ(p.programa, rejilla_bombeos(360, c.pozos[j].programa));
        ASSERT_EQ(p.tiempos.size(), 12u);
        EXPECT_EQ(p.tiempos[3], 120);
        double volumen = 0;
        for (std::size_t k = 1; k < p.tramos.size(); ++k)
            EXPECT_GE(p.tramos[k - 1].volumen, p.tramos[k].volumen);
        for (const FilaPozoTramo& f : p.tramos) {
            volumen += f.volumen;
            EXPECT_EQ(f.nombre, c.tramos[f.tramo].nombre);
            // The fractions at the end are the run's.
            for (const FraccionPozo& x : r.fracciones)
                if (x.pozo == j && x.tramo == f.tramo) {
                    EXPECT_EQ(f.fraccion, x.fraccion);
                    EXPECT_EQ(f.distancia, x.distancia);
                }
            EXPECT_EQ(f.antes, r.tramos[f.tramo][3].caudal);
            EXPECT_EQ(f.despues, f.antes);
        }
        EXPECT_NEAR(volumen, p.detraido, 1e-9 * p.detraido);
    }
    // W1 pumps 500 m³/day the whole year 300 m from A alone: its hand figures.
    const PanelPozo w1 = m.panel_pozo(1);
    EXPECT_EQ(w1.bombeado, 500.0 * 360);
    ASSERT_FALSE(w1.tramos.empty());
    EXPECT_EQ(w1.tramos[0].nombre, "A");
    EXPECT_EQ(w1.tramos[0].distancia, 300);
}

TEST(MapaModelo, AReachsPanelStacksItsWellsTopOnesNamedAndTheRestTogether) {
    const Cuenca c = tres_rios();
    const ResultadoCuenca r = calcular(c);
    ModeloMapa m(c, r);
    const PanelTramo b = m.panel_tramo(1);
    EXPECT_EQ(b.nombre, "B");
    EXPECT_EQ(b.rio, "Río B");
    EXPECT_EQ(b.longitud, 5000);
    EXPECT_EQ(b.conductancia, 0.5);
    EXPECT_EQ(m.panel_tramo(0).conductancia, 2); // the basin's λ
    ASSERT_EQ(b.total.size(), 12u);
    for (std::size_t k = 0; k < 12; ++k)
        EXPECT_EQ(b.total[k], r.tramos[1][k].caudal);
    EXPECT_EQ(b.volumen, r.tramos[1].back().acumulado);

    // Which wells deplete B, from the run's list of each well's reaches.
    std::size_t cuantos = 0;
    for (std::size_t j = 0; j < c.pozos.size(); ++j) {
        const auto& inicio = r.inicio_tramos_de_pozo;
        for (std::size_t k = inicio[j]; k < inicio[j + 1]; ++k)
            cuantos += r.tramos_de_pozo[k] == 1;
    }
    ASSERT_GT(cuantos, kPozosNombrados);
    ASSERT_EQ(b.series.size(), kPozosNombrados + 1);
    EXPECT_EQ(
        b.series.back().nombre, "Otros pozos (" + std::to_string(cuantos - kPozosNombrados) + ")");
    // The stack adds up to the reach's total, and its top edges climb.
    ASSERT_EQ(b.techos.size(), b.series.size());
    for (std::size_t k = 0; k < 12; ++k) {
        EXPECT_NEAR(b.techos.back()[k], b.total[k], 1e-9 * (1 + b.total[k]));
        for (std::size_t s = 1; s < b.techos.size(); ++s)
            EXPECT_GE(b.techos[s][k], b.techos[s - 1][k]);
    }
    // A proposed well on B shows on top of the stack, and in the total.
    m.proponer({"", {2500, 1010}, programa({{2000, 360}})});
    const PanelTramo con = m.panel_tramo(1);
    EXPECT_EQ(con.series.back().nombre, "Pozo propuesto");
    EXPECT_GT(con.total.back(), b.total.back());
    EXPECT_GT(con.volumen, b.volumen);
}

// A reach's panel on several threads is the same as on one; it tells its progress, can be
// cancelled, and is kept until the proposed well changes.
TEST(MapaModelo, AReachsPanelRunsOnThreadsTellsItsProgressAndStops) {
    const Cuenca c = tres_rios();
    ModeloMapa uno(c, calcular(c));
    ModeloMapa dos(c, calcular(c));
    ControlCuenca control;
    std::vector<std::size_t> avances;
    control.progreso = [&](std::size_t hechos, std::size_t total) {
        EXPECT_EQ(total, 9u);
        avances.push_back(hechos);
    };
    control.hilos = 1;
    const auto a = uno.panel_tramo(1, control);
    control.hilos = 3;
    const auto b = dos.panel_tramo(1, control);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->series.size(), b->series.size());
    for (std::size_t s = 0; s < a->series.size(); ++s) {
        EXPECT_EQ(a->series[s].nombre, b->series[s].nombre);
        EXPECT_EQ(a->series[s].caudal, b->series[s].caudal);
    }
    EXPECT_EQ(
        avances, (std::vector<std::size_t> {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // Kept: asked again, nothing is worked out.
    avances.clear();
    EXPECT_TRUE(uno.panel_tramo(1, control));
    EXPECT_TRUE(avances.empty());
    // Cancelled: nothing, and nothing kept.
    ControlCuenca parar;
    parar.cancelar = [] { return true; };
    EXPECT_FALSE(uno.panel_tramo(2, parar));
    uno.proponer({"", {2500, 1010}, programa({{2000, 360}})});
    EXPECT_FALSE(uno.panel_tramo(1, parar)); // the proposed well changed it
    EXPECT_EQ(uno.panel_tramo(1).series.back().nombre, "Pozo propuesto");
}

TEST(MapaPozoPropuesto, ItsDialogsTextsBecomeASchedulePumpingFromOneDayToAnother) {
    EXPECT_EQ(textos_pozo_propuesto(365), (TextosPozoPropuesto {"1000", "0", "365"}));
    EXPECT_EQ(textos_pozo_propuesto(182.5), (TextosPozoPropuesto {"1000", "0", "182,5"}));
    const char* kCaudal
        = "El bombeo del pozo propuesto tiene que ser un número mayor que 0 (m³/día)";
    const char* kDesde = "El día en que empieza el bombeo tiene que ser un número de 0 en adelante";
    const char* kHasta = "El día en que termina el bombeo tiene que ser un número mayor que el día "
                         "en que empieza";
    const struct {
        TextosPozoPropuesto textos;
        Programa programa;
        const char* mensaje;
    } casos[] = {
        {{"1000", "0", "365"}, programa({{1000, 365}}), ""},
        {{"250,5", "30", "90.5"}, programa({{0, 30}, {250.5, 90.5}}), ""},
        {{"0", "0", "10"}, {}, kCaudal},
        {{"-5", "0", "10"}, {}, kCaudal},
        {{"mil", "0", "10"}, {}, kCaudal},
        {{"", "0", "10"}, {}, kCaudal},
        {{"10", "-1", "10"}, {}, kDesde},
        {{"10", "", "10"}, {}, kDesde},
        {{"10", "5", "5"}, {}, kHasta},
        {{"10", "5", "x"}, {}, kHasta},
    };
    for (const auto& c : casos) {
        const PozoPropuestoComprobado r = comprobar_pozo_propuesto(c.textos);
        EXPECT_EQ(r.mensaje, c.mensaje) << c.textos.caudal << ' ' << c.textos.desde;
        EXPECT_EQ(r.programa.has_value(), r.mensaje.empty());
        if (r.programa) {
            EXPECT_EQ(*r.programa, c.programa);
        }
    }
}

} // namespace
