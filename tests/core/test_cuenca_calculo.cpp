// The basin run: against the single-well run for one well beside one straight reach (the only
// reach takes everything, f = 1), against tests/data/referencia_cuenca.csv (worked by
// scripts/referencia_cuenca.py on its own), across thread counts, wells adding up, overflow,
// cancel and progress, and the two CSV texts.

#include "core/calculo/cuenca.h"
#include "core/calculo/simulacion.h"
#include "core/formatos/csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace fluxen;

namespace {

// Builds a reach from a single one-segment polyline from a to b. Every other field stays as a
// default-constructed Tramo has it, so the reach has no conductance or stream of its own unless a
// test sets one.
Tramo recto(const std::string& nombre, Punto a, Punto b) {
    Tramo t;
    t.nombre = nombre;
    t.lineas = {{a, b}};
    return t;
}

// Adds the periods in the order given. The tests read each Periodo as {rate, end instant}: for
// example, {1000, 30} pumps 1000 until day 30, and the next period starts there.
Programa programa(std::initializer_list<Periodo> periodos) {
    Programa p;
    for (const Periodo& x : periodos)
        p.anadir(x);
    return p;
}

// One well at the origin, 150 m from a straight reach 200 km long.
Cuenca un_pozo(Solucion solucion, double conductancia) {
    // Transmissivity 1000 and storage coefficient 0.1, the same pair handed to simular through
    // Estudio::acuifero.
    Cuenca c;
    c.acuifero = {1000, 0.1};
    c.solucion = solucion;
    c.conductancia = conductancia;
    // 365 days cut into 12 steps, so each step lasts about 30.4 days; the tolerances in
    // comparar_con_simular scale with these figures.
    c.tiempo_estudio = 365;
    c.num_tiempos = 12;
    // The reach runs along y = 150 from x = -100 km to x = +100 km. The well at the origin is
    // therefore 150 m from it, and each end is far beyond that distance, which lets the reach
    // stand for the single-well run's stream at distancia 150.
    c.tramos = {recto("R", {-1e5, 150}, {1e5, 150})};
    // Rate 1000 until day 30, 0 until 90, 500 until 200, then 800 until 300.
    c.pozos = {{"P", {0, 0}, programa({{1000, 30}, {0, 90}, {500, 200}, {800, 300}})}};
    return c;
}

// Runs the same aquifer, times and schedule through simular with the stream at 150 m and the given
// model, then checks the basin's only reach step by step. The tolerance is relative: it is
// multiplied by 1000 (the largest rate) for a rate, by 1000·30 for one step's volume, and by
// 1000·365 for a volume over the whole study.
void comparar_con_simular(const Cuenca& c, const Modelo& modelo, double tolerancia) {
    Estudio e;
    e.acuifero = c.acuifero;
    e.distancia = 150;
    e.tiempo_estudio = c.tiempo_estudio;
    e.num_tiempos = c.num_tiempos;
    e.programa = c.pozos[0].programa;
    e.modelo = modelo;
    const ResultadoSimulacion uno = simular(e);
    const ResultadoCuenca r = calcular_cuenca(c);
    ASSERT_EQ(r.fin, FinCuenca::Completa);
    // Both runs must cut the study into the same number of steps before any row is compared.
    ASSERT_EQ(r.tramos[0].size(), uno.pasos.size());
    for (std::size_t i = 0; i < uno.pasos.size(); ++i) {
        const Paso& p = uno.pasos[i];
        const PasoTramo& q = r.tramos[0][i];
        EXPECT_NEAR(q.caudal, p.caudal_detraido, tolerancia * 1000) << i;
        EXPECT_NEAR(q.detraido, p.detraido, tolerancia * 1000 * 30) << i;
        EXPECT_NEAR(q.acumulado, p.acumulado, tolerancia * 1000 * 365) << i;
        // Step bounds are compared exactly, so the basin must build its time grid with the same
        // arithmetic as the single-well run.
        EXPECT_EQ(r.inicio(static_cast<int>(i)), p.inicio);
        EXPECT_EQ(r.fin_paso(static_cast<int>(i)), p.fin);
    }
    double bombeado = 0;
    for (const Paso& p : uno.pasos)
        bombeado += p.bombeado;
    // Pumped volume does not depend on the depletion model, so it must agree to 1e-9 whatever the
    // tolerance.
    EXPECT_NEAR(r.pozos[0].bombeado, bombeado, 1e-9);
    EXPECT_NEAR(r.pozos[0].detraido, uno.pasos.back().acumulado, tolerancia * 1000 * 365);
    // With one reach, the fraction must be exactly 1 and the distance exactly the 150 m of the
    // geometry, not merely close.
    ASSERT_EQ(r.fracciones.size(), 1u);
    EXPECT_EQ(r.fracciones[0].fraccion, 1);
    EXPECT_EQ(r.fracciones[0].distancia, 150);
}

// A network of random walks and wells with random schedules (a fixed linear congruential
// sequence, so the same every run).
struct Aleatorio {
    // Full 64-bit state; the multiply and add wrap modulo 2^64 because the type is unsigned.
    std::uint64_t estado;
    double siguiente() {
        estado = estado * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift keeps the top 53 bits, and multiplying by 2^-53 maps them onto [0, 1). Every
        // such value is exact in a double.
        return static_cast<double>(estado >> 11) * 0x1p-53;
    }
};

// Every random draw comes from one sequence seeded with 12345, so the whole basin is fixed by the
// order of the draws. Adding or moving a draw changes every reach and well built after it.
Cuenca sintetica(int tramos, int pozos, Proximidad proximidad, Reparto reparto) {
    Aleatorio a {12345};
    Cuenca c;
    c.acuifero = {800, 0.12};
    c.solucion = Solucion::Hunt;
    c.conductancia = 1.2;
    c.tiempo_estudio = 730;
    c.num_tiempos = 24;
    c.metodo.proximidad = proximidad;
    c.metodo.reparto = reparto;
    for (int t = 0; t < tramos; ++t) {
        Tramo r;
        r.nombre = "T" + std::to_string(t);
        // Reaches share five stream names, S0 to S4, so several reaches belong to each stream.
        r.rio = "S" + std::to_string(t % 5);
        // Every third reach gets its own conductance in [0.2, 1.2); the others fall back to the
        // basin's 1.2.
        if (t % 3 == 0)
            r.conductancia = 0.2 + a.siguiente();
        Punto p {20000 * a.siguiente(), 20000 * a.siguiente()};
        std::vector<Punto> linea {p};
        // The draw times 20 lies in [0, 20) and truncates to 0..19, so each polyline gets 10 to 29
        // more vertices. Each vertex moves up to 150 m along each axis from the previous one.
        const int n = 10 + static_cast<int>(a.siguiente() * 20);
        for (int k = 0; k < n; ++k) {
            p = {p.x + 300 * (a.siguiente() - 0.5), p.y + 300 * (a.siguiente() - 0.5)};
            linea.push_back(p);
        }
        r.lineas = {linea};
        c.tramos.push_back(r);
    }
    for (int j = 0; j < pozos; ++j) {
        Programa p;
        double fin = 0;
        for (int k = 0; k < 4; ++k) {
            // Each of the four periods ends 50 to 250 days after the previous one, so the
            // schedule's end instants always increase.
            fin += 50 + 200 * a.siguiente();
            // Every fourth well starts with a zero-rate period; all other periods draw a rate in
            // [0, 1000).
            p.anadir({k == 0 && j % 4 == 0 ? 0 : 1000 * a.siguiente(), fin});
        }
        c.pozos.push_back(
            {"W" + std::to_string(j), {20000 * a.siguiente(), 20000 * a.siguiente()}, p});
    }
    return c;
}

// Joins both CSV texts so that a single string comparison covers the step rows and the fractions.
std::string csv(const Cuenca& c, const ResultadoCuenca& r) {
    std::ostringstream s;
    escribir_csv_cuenca(s, c, r);
    escribir_csv_fracciones(s, c, r);
    return s.str();
}

} // namespace

TEST(CuencaCalculo, OneWellBesideOneReachIsTheSingleWellRun) {
    // Hunt: the same kernel as the single-well run; only the superposition's order differs.
    comparar_con_simular(un_pozo(Solucion::Hunt, 2), {Solucion::Hunt, 2, {}}, 1e-12);
    // Glover: the single-well run's Glover with a valley wall 10⁴ km away is the exact Glover
    // (its images are beyond reach); without the wall it is the legacy arithmetic, whose
    // erfc is Abramowitz–Stegun 7.1.26 (within 1.5e-7), an error the volume formula
    // multiplies by t·(1 + 2a²).
    comparar_con_simular(un_pozo(Solucion::Glover, 0), {Solucion::Glover, 0, 1e7}, 1e-12);
    // The default Modelo carries no valley wall, so this call compares against the approximated
    // erfc. That is why the tolerance is relative to 1e-6 instead of 1e-12.
    comparar_con_simular(un_pozo(Solucion::Glover, 0), {}, 1e-6);
}

// The basin's conductance is 2 and the reach's own is 0.3. Matching simular run at 0.3 passes only
// if the reach's value is the one used.
TEST(CuencaCalculo, AReachsOwnConductanceWinsOverTheBasins) {
    Cuenca c = un_pozo(Solucion::Hunt, 2);
    c.tramos[0].conductancia = 0.3;
    comparar_con_simular(c, {Solucion::Hunt, 0.3, {}}, 1e-12);
}

TEST(CuencaCalculo, MatchesTheIndependentReference) {
    // FLUXEN_TEST_DATA is a directory path that must be defined when the test is built.
    std::ifstream f(std::string(FLUXEN_TEST_DATA) + "/referencia_cuenca.csv");
    ASSERT_TRUE(f) << "tests/data/referencia_cuenca.csv";
    struct Fixture {
        std::string nombre;
        Cuenca cuenca;
        std::map<std::pair<std::string, std::string>, std::pair<double, double>> fracciones;
        std::map<std::pair<std::string, int>, PasoTramo> pasos;
    };
    // The file is read line by line. Each "fixture" line opens a new fixture; the following reach,
    // well, fraction and step lines attach to the last fixture opened.
    std::vector<Fixture> fixtures;
    // getline drops a trailing empty field, so one is added back. For example, "a,b," splits into
    // {"a", "b", ""}, "a,,b" into {"a", "", "b"}, and an empty text into no fields.
    const auto partir = [](const std::string& texto, char sep) {
        std::vector<std::string> r;
        std::string campo;
        std::istringstream s(texto);
        while (std::getline(s, campo, sep))
            r.push_back(campo);
        if (!texto.empty() && texto.back() == sep)
            r.push_back("");
        return r;
    };
    // Numbers are separated by single spaces. Each field goes through stod, which throws on an
    // empty field, so a double space fails the test.
    const auto numeros = [&](const std::string& texto) {
        std::vector<double> r;
        for (const std::string& x : partir(texto, ' '))
            r.push_back(std::stod(x));
        return r;
    };
    for (std::string linea; std::getline(f, linea);) {
        if (linea.empty() || linea[0] == '#')
            continue;
        const auto c = partir(linea, ',');
        if (c[0] == "fixture") {
            // The 13 fields are: kind, name, transmissivity, storage, solution, conductance, study
            // time, steps, reparto, proximidad, radius, threshold and minimum fraction.
            ASSERT_EQ(c.size(), 13u);
            Fixture x;
            x.nombre = c[1];
            Cuenca& b = x.cuenca;
            b.acuifero = {std::stod(c[2]), std::stod(c[3])};
            // Any text other than "hunt" is taken as Glover.
            b.solucion = c[4] == "hunt" ? Solucion::Hunt : Solucion::Glover;
            b.conductancia = std::stod(c[5]);
            b.tiempo_estudio = std::stod(c[6]);
            b.num_tiempos = std::stoi(c[7]);
            const std::map<std::string, Reparto> repartos {{"web2", Reparto::Web2},
                {"web1", Reparto::Web1}, {"inverso2", Reparto::Inverso2},
                {"inverso1", Reparto::Inverso1}};
            const std::map<std::string, Proximidad> proximidades {
                {"adyacente+expansivo", Proximidad::AdyacenteExpansivo},
                {"expansivo", Proximidad::Expansivo}, {"adyacente", Proximidad::Adyacente},
                {"radio", Proximidad::Radio}, {"todo", Proximidad::Todo}};
            // map::at throws on a method name missing from the table, which fails the test with an
            // exception instead of a silent default.
            b.metodo.reparto = repartos.at(c[8]);
            b.metodo.proximidad = proximidades.at(c[9]);
            b.metodo.radio = std::stod(c[10]);
            b.metodo.umbral = std::stod(c[11]);
            b.metodo.fraccion_minima = std::stod(c[12]);
            fixtures.push_back(x);
        } else if (c[0] == "reach") {
            Tramo t;
            t.nombre = c[1];
            // An empty conductance field leaves the reach without its own value, so the fixture's
            // basin conductance applies.
            if (!c[2].empty())
                t.conductancia = std::stod(c[2]);
            // The geometry field holds polylines separated by '|', each a flat list "x y x y …".
            // The loop bound i + 1 < size drops an unpaired last number.
            for (const std::string& l : partir(c[3], '|')) {
                const auto v = numeros(l);
                std::vector<Punto> puntos;
                for (std::size_t i = 0; i + 1 < v.size(); i += 2)
                    puntos.push_back({v[i], v[i + 1]});
                t.lineas.push_back(puntos);
            }
            fixtures.back().cuenca.tramos.push_back(t);
        } else if (c[0] == "well") {
            // Well fields are name, x, y, then the schedule as flat "rate end" pairs.
            const auto v = numeros(c[4]);
            Programa p;
            for (std::size_t i = 0; i + 1 < v.size(); i += 2)
                p.anadir({v[i], v[i + 1]});
            fixtures.back().cuenca.pozos.push_back({c[1], {std::stod(c[2]), std::stod(c[3])}, p});
        } else if (c[0] == "fraction") {
            // Keyed by (well, reach), with the value (distance, fraction).
            fixtures.back().fracciones[{c[1], c[2]}] = {std::stod(c[3]), std::stod(c[4])};
        } else if (c[0] == "step") {
            // Keyed by (reach name, step numbered from 1). The three numbers fill PasoTramo in
            // field order: caudal, detraido, acumulado.
            fixtures.back().pasos[{c[1], std::stoi(c[2])}]
                = {std::stod(c[3]), std::stod(c[4]), std::stod(c[5])};
        }
    }
    // Requiring at least five fixtures makes a truncated or empty reference file fail instead of
    // passing vacuously.
    ASSERT_GE(fixtures.size(), 5u);
    for (const Fixture& x : fixtures) {
        SCOPED_TRACE(x.nombre);
        const Cuenca& b = x.cuenca;
        const ResultadoCuenca r = calcular_cuenca(b);
        ASSERT_EQ(r.fin, FinCuenca::Completa);
        // Each pair the run produces must exist in the reference. The size check after the loop
        // then shows that the reference has no pair the run lacks.
        std::set<std::pair<std::string, std::string>> vistas;
        for (const FraccionPozo& p : r.fracciones) {
            const std::pair clave {b.pozos[p.pozo].nombre, b.tramos[p.tramo].nombre};
            vistas.insert(clave);
            ASSERT_TRUE(x.fracciones.count(clave)) << clave.first << ' ' << clave.second;
            const auto [distancia, fraccion] = x.fracciones.at(clave);
            EXPECT_NEAR(p.distancia, distancia, 1e-12 * distancia) << clave.first;
            EXPECT_NEAR(p.fraccion, fraccion, 1e-12) << clave.first << ' ' << clave.second;
        }
        EXPECT_EQ(vistas.size(), x.fracciones.size());
        // The tolerance is relative to the fixture's largest rate or step volume. Acumulado sums
        // up to num_tiempos step volumes, so its bound is num_tiempos times wider.
        double escala = 0;
        for (const auto& [clave, p] : x.pasos)
            escala = std::max({escala, std::fabs(p.caudal), std::fabs(p.detraido)});
        std::size_t filas = 0;
        for (std::size_t t = 0; t < r.tramos.size(); ++t)
            for (std::size_t i = 0; i < r.tramos[t].size(); ++i) {
                ++filas;
                // The run's steps are indexed from 0, while the reference numbers them from 1.
                const std::pair clave {b.tramos[t].nombre, static_cast<int>(i) + 1};
                ASSERT_TRUE(x.pasos.count(clave)) << clave.first << ' ' << clave.second;
                const PasoTramo& e = x.pasos.at(clave);
                const PasoTramo& q = r.tramos[t][i];
                EXPECT_NEAR(q.caudal, e.caudal, 1e-11 * escala) << clave.first << ' ' << i;
                EXPECT_NEAR(q.detraido, e.detraido, 1e-11 * escala) << clave.first << ' ' << i;
                EXPECT_NEAR(q.acumulado, e.acumulado, 1e-11 * escala * b.num_tiempos)
                    << clave.first << ' ' << i;
            }
        // Every reference step must have been matched by a row of the run, so the reference holds
        // no extra steps.
        EXPECT_EQ(filas, x.pasos.size());
    }
}

// For each of three method pairs, the single-thread run's CSV is the reference. Every thread count
// and window size must reproduce it byte for byte, not just approximately.
TEST(CuencaCalculo, SameBytesOnAnyNumberOfThreadsAndWindow) {
    for (const auto& [proximidad, reparto] :
        {std::pair {Proximidad::AdyacenteExpansivo, Reparto::Web2},
            std::pair {Proximidad::Radio, Reparto::Web1},
            std::pair {Proximidad::Adyacente, Reparto::Inverso2}}) {
        Cuenca c = sintetica(80, 70, proximidad, reparto);
        // The radius only matters for the Radio pair; the other two pairs ignore it.
        c.metodo.radio = 1500;
        ControlCuenca control;
        control.hilos = 1;
        const ResultadoCuenca uno = calcular_cuenca(c, control);
        const std::string texto = csv(c, uno);
        // More than 70 well–reach pairs for 70 wells means at least one well is split among
        // several reaches, so the split itself is exercised.
        ASSERT_GT(uno.fracciones.size(), 70u);
        // Windows of 16 and 48 wells (and 20, taken as 32) split the 70 wells; 1000 takes
        // them all at once.
        for (const auto& [hilos, ventana] :
            {std::pair {2u, 0}, std::pair {3u, 0}, std::pair {7u, 0}, std::pair {1u, 16},
                std::pair {2u, 48}, std::pair {3u, 20}, std::pair {2u, 1000}}) {
            control.hilos = hilos;
            control.pozos_por_ventana = static_cast<std::size_t>(ventana);
            const ResultadoCuenca r = calcular_cuenca(c, control);
            EXPECT_EQ(csv(c, r), texto) << hilos << ' ' << ventana;
            // Per-well totals, wells without a reach, and the well-to-reach index are compared
            // whole, not only through the CSV text.
            EXPECT_EQ(r.pozos, uno.pozos);
            EXPECT_EQ(r.sin_tramo, uno.sin_tramo);
            EXPECT_EQ(r.tramos_de_pozo, uno.tramos_de_pozo);
            EXPECT_EQ(r.inicio_tramos_de_pozo, uno.inicio_tramos_de_pozo);
        }
    }
}

// Six wells over 40 reaches; each single-well run uses a copy of the basin with only that well.
TEST(CuencaCalculo, WellsAddUp) {
    // The run with every well gives each reach the sum of the runs with one well each.
    const Cuenca c = sintetica(40, 6, Proximidad::AdyacenteExpansivo, Reparto::Web2);
    const ResultadoCuenca todos = calcular_cuenca(c);
    // One vector of rows per reach. It stays empty for reaches that no single-well run touches,
    // and those reaches must then be empty in the full run too.
    std::vector<std::vector<PasoTramo>> suma(c.tramos.size());
    for (std::size_t j = 0; j < c.pozos.size(); ++j) {
        Cuenca una = c;
        una.pozos = {c.pozos[j]};
        const ResultadoCuenca r = calcular_cuenca(una);
        // A well's own totals must not depend on which other wells are in the basin.
        EXPECT_EQ(r.pozos[0], todos.pozos[j]);
        for (std::size_t t = 0; t < r.tramos.size(); ++t) {
            // An empty row list means this well does not reach the reach, so it is skipped.
            // Otherwise the resize below would wipe out earlier sums.
            if (r.tramos[t].empty())
                continue;
            // resize keeps the sums already added, because every non-empty run has the same step
            // count.
            suma[t].resize(r.tramos[t].size());
            for (std::size_t i = 0; i < r.tramos[t].size(); ++i) {
                suma[t][i].caudal += r.tramos[t][i].caudal;
                suma[t][i].acumulado += r.tramos[t][i].acumulado;
            }
        }
    }
    std::size_t tocados = 0;
    for (std::size_t t = 0; t < suma.size(); ++t) {
        ASSERT_EQ(suma[t].size(), todos.tramos[t].size()) << t;
        // Counts the reaches that at least one well reaches; requiring more than three keeps the
        // additivity check from being trivially true.
        tocados += !suma[t].empty();
        for (std::size_t i = 0; i < suma[t].size(); ++i) {
            EXPECT_NEAR(todos.tramos[t][i].caudal, suma[t][i].caudal, 1e-9) << t;
            EXPECT_NEAR(todos.tramos[t][i].acumulado, suma[t][i].acumulado, 1e-6) << t;
        }
    }
    EXPECT_GT(tocados, 3u);
}

TEST(CuencaCalculo, AnOverflowStopsTheRunBeforeItsStep) {
    // 1e306 m³/day 1 m from the reach: the volume since instant 0 nears 1e306·t, which
    // overflows between day 150 and day 200.
    Cuenca c;
    c.acuifero = {1000, 0.1};
    c.tiempo_estudio = 500;
    c.num_tiempos = 10;
    c.tramos = {recto("R", {-1000, 1}, {1000, 1})};
    c.pozos = {{"P", {0, 0}, programa({{1e306, 500}})}};
    const ResultadoCuenca r = calcular_cuenca(c);
    EXPECT_EQ(r.fin, FinCuenca::ErrorAritmetico);
    // Steps are 50 days long (500/10). Steps ending at days 50, 100 and 150 are kept, and the step
    // ending at day 200 overflows and is dropped, leaving three.
    EXPECT_EQ(r.pasos, 3);
    EXPECT_EQ(r.tramos[0].size(), 3u);
    // The last row kept must still be finite, so the overflowing step left nothing behind in it.
    EXPECT_TRUE(std::isfinite(r.tramos[0].back().acumulado));
    c.num_tiempos = 0;
    EXPECT_EQ(calcular_cuenca(c).fin, FinCuenca::ErrorAritmetico);
}

TEST(CuencaCalculo, ProgressAndCancel) {
    // 40 wells, so a progress total of 40 shows that progress is counted in wells.
    const Cuenca c = sintetica(30, 40, Proximidad::AdyacenteExpansivo, Reparto::Web2);
    std::vector<std::pair<std::size_t, std::size_t>> avisos;
    ControlCuenca control;
    control.hilos = 2;
    control.progreso = [&](std::size_t hechos, std::size_t total) {
        avisos.push_back({hechos, total});
    };
    EXPECT_EQ(calcular_cuenca(c, control).fin, FinCuenca::Completa);
    ASSERT_FALSE(avisos.empty());
    // Each report must have strictly more wells done than the one before, with no repeats.
    for (std::size_t i = 1; i < avisos.size(); ++i)
        EXPECT_LT(avisos[i - 1].first, avisos[i].first);
    EXPECT_EQ(avisos.back(), (std::pair<std::size_t, std::size_t> {40, 40}));
    // A cancel that always answers true must end the run as Cancelada with no reach rows kept.
    control.cancelar = [] { return true; };
    const ResultadoCuenca r = calcular_cuenca(c, control);
    EXPECT_EQ(r.fin, FinCuenca::Cancelada);
    EXPECT_TRUE(r.tramos.empty());
}

TEST(CuencaCalculo, TheTwoCsvTexts) {
    // Two reaches 100 m either side of a well; the first's name needs quotes. Inverse squared
    // over equal distances: half each. A second well has nothing in range and never pumps.
    Cuenca c;
    c.acuifero = {1000, 0.1};
    // 20 days in 2 steps of 10, which gives the "0,10" and "10,20" bounds in the rows.
    c.tiempo_estudio = 20;
    c.num_tiempos = 2;
    c.metodo.proximidad = Proximidad::Radio;
    c.metodo.radio = 500;
    c.metodo.reparto = Reparto::Inverso2;
    c.tramos = {recto("a,\"b\"", {-1000, 100}, {1000, 100}),
        recto("S", {-1000, -100}, {1000, -100}), recto("lejos", {-1000, 9000}, {1000, 9000})};
    c.tramos[1].rio = "Rio";
    // Q at (0, 8000) is 7900 m, 8100 m and 1000 m from the three reaches, all beyond the 500 m
    // radius. It therefore has no reach, and its index 1 lands in sin_tramo.
    c.pozos = {{"P", {0, 0}, programa({{100, 20}})}, {"Q", {0, 8000}, programa({{0, 20}})}};
    const ResultadoCuenca r = calcular_cuenca(c);
    ASSERT_EQ(r.fin, FinCuenca::Completa);
    EXPECT_EQ(r.sin_tramo, std::vector<std::size_t> {1});
    std::ostringstream s;
    escribir_csv_cuenca(s, c, r);
    std::istringstream lineas(s.str());
    std::vector<std::string> l;
    // Every line must end in CRLF. getline removes the '\n', and the '\r' is checked and then
    // stripped.
    for (std::string x; std::getline(lineas, x);) {
        ASSERT_FALSE(x.empty());
        ASSERT_EQ(x.back(), '\r');
        l.push_back(x.substr(0, x.size() - 1));
    }
    // A header plus 2 steps for each of the two reaches. "lejos" has no well and so has no rows.
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0], "reach,stream,step,t_start,t_end,depletion_rate,depleted,depleted_cumulative");
    // The name containing a comma and quotes is wrapped in quotes with its inner quotes doubled.
    // The empty stream field shows as ",,".
    EXPECT_EQ(l[1].rfind("\"a,\"\"b\"\"\",,1,0,10,", 0), 0u) << l[1];
    EXPECT_EQ(l[4].rfind("S,Rio,2,10,20,", 0), 0u) << l[4];
    // Half of one well's depletion: the rows of both reaches carry the same numbers.
    EXPECT_EQ(l[1].substr(l[1].find(",1,0,10,")), l[3].substr(l[3].find(",1,0,10,")));
    // The last step's cumulative volume is half the well's total depletion.
    EXPECT_NEAR(r.tramos[0][1].acumulado * 2, r.pozos[0].detraido, 1e-9);
    std::ostringstream g;
    escribir_csv_fracciones(g, c, r);
    EXPECT_EQ(
        g.str(), "well,reach,distance,fraction\r\nP,\"a,\"\"b\"\"\",100,0.5\r\nP,S,100,0.5\r\n");
}
