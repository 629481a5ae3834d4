// The uncertainty study as the user gives it: the checks of the ranges, the count and the seed,
// the project's [Incertidumbre] section, the report's uncertainty section, the bands' CSV and the
// main window's command. The engine itself (sampling, percentiles, speed) is checked in
// test_bandas.cpp.

#include "ayuda_pruebas.h"
#include "core/calculo/simulacion.h"
#include "core/casos/cargar_guardar.h"
#include "core/casos/salidas.h"
#include "core/formulario/comprobar.h"
#include "core/proyecto/contenido.h"
#include "core/proyecto/perfil.h"
#include "core/ventana/controlador.h"
#include "ventana_con_estudio.h"

#include <gtest/gtest.h>

using namespace fluxen;
using namespace fluxen::pruebas;

namespace fluxen {

// A range in a failure message: "minimum|maximum", "minimum|(none)" without a maximum.
void PrintTo(const TextosRango& r, std::ostream* os) {
    *os << '"' << r.minimo << "\"|" << (r.maximo ? '"' + *r.maximo + '"' : "(none)");
}

} // namespace fluxen

namespace {

// The worked example's study (T 1000, S 0,1, d 100, 40 days in 4 steps).
Estudio ejemplo() {
    // Aggregate order follows the comment above: T 1000 and S 0.1, distance 100, 40 days in 4
    // steps; the two trailing members stay default. With 40 days in 4 steps, each step ends every
    // 10 days, so the CSV test below sees t_end 10 on its first row.
    Estudio e {{1000, 0.1}, 100, 40, 4, {}, {}};
    // The two pumping entries are added in this order. The exact figures expected below, such as
    // 6902,0908 for the first step, come from this programme together with the aquifer above.
    e.programa.anadir({1000, 10});
    e.programa.anadir({500, 30});
    return e;
}

} // namespace

// File-form checks of the [Incertidumbre] texts. Each row is either accepted or refused with its
// exact message, and the whole table is run against the model in the row. The later part of the
// test checks the parsed values and the defaults for empty texts.
TEST(RangosComprobar, MensajesYValores) {
    // A default-constructed model is not Hunt: the conductance row further down is refused with
    // it. It is named as the Glover case.
    const Modelo glover;
    // Hunt with 0.5 and no valley limit, so conductance ranges are accepted under it.
    const Modelo hunt {Solucion::Hunt, 0.5, std::nullopt};
    // Glover with a valley limit at 300. The distance range 80;300 is refused, so the maximum must
    // be strictly below the limit; equal is not enough.
    const Modelo muro {Solucion::Glover, 0, 300.0};
    // One row per case. A null message means the texts must be accepted.
    const struct {
        TextosIncertidumbre textos;
        Modelo modelo;
        const char* mensaje; // nullptr: accepted
    } casos[] = {
        {{}, glover, nullptr},
        {{"", "", {"300", "2500"}, {}, {}, {}}, glover, nullptr},
        {{"10", "7", {"300,5", "2500"}, {"0.05", "0,2"}, {"80", "120"}, {}}, glover, nullptr},
        {{"", "", {"1000", "1000"}, {}, {}, {}}, glover, nullptr}, // zero width
        {{"", "", {}, {}, {}, {"0,1", "10"}}, hunt, nullptr},
        {{"", "", {"2500", "300"}, {}, {}, {}}, glover,
            "El mínimo del rango de Transmisividad es mayor que el máximo"},
        {{"", "", {"300", std::nullopt}, {}, {}, {}}, glover,
            "El rango de Transmisividad tiene que ser mínimo;máximo, dos números mayores que 0"},
        {{"", "", {"300", ""}, {}, {}, {}}, glover,
            "El rango de Transmisividad tiene que ser mínimo;máximo, dos números mayores que 0"},
        {{"", "", {"", ""}, {}, {}, {}}, glover, // ";" stored
            "El rango de Transmisividad tiene que ser mínimo;máximo, dos números mayores que 0"},
        {{"", "", {"300", "400;500"}, {}, {}, {}}, glover, // "300;400;500" stored
            "El rango de Transmisividad tiene que ser mínimo;máximo, dos números mayores que 0"},
        {{"", "", {" 300 ", "\t2500"}, {}, {}, {}}, glover, nullptr}, // blanks around the numbers
        {{"", "", {"0", "300"}, {}, {}, {}}, glover,
            "El rango de Transmisividad tiene que ser mínimo;máximo, dos números mayores que 0"},
        {{"", "", {}, {"abc", "1"}, {}, {}}, glover,
            "El rango del Coeficiente de Almacenamiento tiene que ser mínimo;máximo, dos números "
            "mayores que 0"},
        {{"", "", {}, {"0,2", "0,1"}, {}, {}}, glover,
            "El mínimo del rango del Coeficiente de Almacenamiento es mayor que el máximo"},
        {{"", "", {}, {}, {"-1", "5"}, {}}, glover,
            "El rango de la Distancia del Pozo al Río tiene que ser mínimo;máximo, dos números "
            "mayores que 0"},
        {{"", "", {}, {}, {"120", "80"}, {}}, glover,
            "El mínimo del rango de la Distancia del Pozo al Río es mayor que el máximo"},
        {{"", "", {}, {}, {"80", "300"}, {}}, muro,
            "El máximo del rango de la Distancia del Pozo al Río tiene que ser menor que la "
            "distancia al límite del valle"},
        {{"", "", {}, {}, {}, {"1", "x"}}, hunt,
            "El rango de la Conductancia del lecho tiene que ser mínimo;máximo, dos números "
            "mayores que 0"},
        {{"", "", {}, {}, {}, {"5", "1"}}, hunt,
            "El mínimo del rango de la Conductancia del lecho es mayor que el máximo"},
        {{"", "", {}, {}, {}, {"1", "5"}}, glover,
            "Un rango de la Conductancia del lecho necesita la solución de Hunt"},
        {{"1", "", {"300", "2500"}, {}, {}, {}}, glover, nullptr},
        {{"100000", "", {"300", "2500"}, {}, {}, {}}, glover, nullptr},
        {{"0", "", {"300", "2500"}, {}, {}, {}}, glover,
            "El número de realizaciones tiene que ser un número entero de 1 a 100000"},
        {{"100001", "", {"300", "2500"}, {}, {}, {}}, glover,
            "El número de realizaciones tiene que ser un número entero de 1 a 100000"},
        {{"10,5", "", {"300", "2500"}, {}, {}, {}}, glover,
            "El número de realizaciones tiene que ser un número entero de 1 a 100000"},
        {{"", "-1", {"300", "2500"}, {}, {}, {}}, glover,
            "La semilla tiene que ser un número entero de 0 a 18446744073709551615"},
        {{"", "18446744073709551616", {"300", "2500"}, {}, {}, {}}, glover,
            "La semilla tiene que ser un número entero de 0 a 18446744073709551615"},
    };
    // The rows are walked by index so that SCOPED_TRACE can name the failing row number.
    for (std::size_t n = 0; n < std::size(casos); ++n) {
        const auto& k = casos[n];
        SCOPED_TRACE("row " + std::to_string(n));
        // No form is passed here. The expected messages are the combined "mínimo;máximo" ones,
        // unlike the box-by-box words in the next test.
        const IncertidumbreComprobada c = comprobar_incertidumbre(k.textos, k.modelo);
        // A refused row must give no value and exactly the listed message.
        if (k.mensaje) {
            EXPECT_FALSE(c.incertidumbre);
            EXPECT_EQ(c.mensaje, k.mensaje);
        } else {
            // On an unexpected refusal, the message is printed to show why.
            EXPECT_TRUE(c.incertidumbre) << c.mensaje;
        }
    }
    // The seed's upper end, 18446744073709551615, is accepted, while one more is refused in the
    // table. Commas and dots both work as decimal marks: "300,5" becomes 300.5 and "0.05" stays
    // 0.05.
    const auto todo = comprobar_incertidumbre(
        {"10", "18446744073709551615", {"300,5", "2500"}, {"0.05", "0,2"}, {"80", "120"}, {}},
        glover);
    // Everything below dereferences the value, so the test stops here if it is absent.
    ASSERT_TRUE(todo.incertidumbre);
    const Incertidumbre& i = *todo.incertidumbre;
    EXPECT_EQ(i.realizaciones, 10);
    EXPECT_EQ(i.semilla, 18446744073709551615u);
    EXPECT_EQ(i.transmisividad, (Rango {300.5, 2500}));
    EXPECT_EQ(i.coeficiente, (Rango {0.05, 0.2}));
    EXPECT_EQ(i.distancia, (Rango {80, 120}));
    // The conductance texts are empty, so no conductance range is set.
    EXPECT_FALSE(i.conductancia);
    // Empty texts are accepted with 1000 realizations, seed 1 and no ranges.
    const auto vacio = comprobar_incertidumbre({}, glover);
    EXPECT_EQ(vacio.incertidumbre->realizaciones, 1000);
    EXPECT_EQ(vacio.incertidumbre->semilla, 1u);
    EXPECT_FALSE(vacio.incertidumbre->hay_rangos());
}

// The window's form: the message names the box (the minimum before the maximum) and its fault;
// a range whose boxes both hold numbers > 0 is told as in the file's form.
TEST(RangosComprobar, MensajesDeLasCajas) {
    // Same row shape as above, but checked in the window's box form.
    const Modelo glover;
    const Modelo hunt {Solucion::Hunt, 0.5, std::nullopt};
    const struct {
        TextosIncertidumbre textos;
        Modelo modelo;
        // A null message means the texts must be accepted.
        const char* mensaje; // nullptr: accepted
    } casos[] = {
        {{"", "", {"300", "2500"}, {}, {}, {}}, glover, nullptr},
        {{"", "", {" 300 ", "\t2500"}, {}, {}, {}}, glover, nullptr},
        {{"", "", {"300", ""}, {}, {}, {}}, glover, "Falta el máximo del rango de Transmisividad"},
        {{"", "", {"300", std::nullopt}, {}, {}, {}}, glover, // "300" stored
            "Falta el máximo del rango de Transmisividad"},
        {{"", "", {"  ", "300"}, {}, {}, {}}, glover,
            "Falta el mínimo del rango de Transmisividad"},
        {{"", "", {"", ""}, {}, {}, {}}, glover, // ";" stored
            "Falta el mínimo del rango de Transmisividad"},
        {{"", "", {"abc", "300"}, {}, {}, {}}, glover,
            "El mínimo del rango de Transmisividad no es un número"},
        {{"", "", {"300", "400;500"}, {}, {}, {}}, glover, // "300;400;500" stored
            "El máximo del rango de Transmisividad no es un número"},
        {{"", "", {"300", "1e400"}, {}, {}, {}}, glover,
            "El máximo del rango de Transmisividad no es un número"},
        {{"", "", {}, {"0", "0,2"}, {}, {}}, glover,
            "El mínimo del rango del Coeficiente de Almacenamiento es 0: tiene que ser mayor "
            "que 0"},
        {{"", "", {}, {"0,1", "0,0"}, {}, {}}, glover,
            "El máximo del rango del Coeficiente de Almacenamiento es 0: tiene que ser mayor "
            "que 0"},
        {{"", "", {}, {}, {"-1", "5"}, {}}, glover,
            "El mínimo del rango de la Distancia del Pozo al Río es negativo: tiene que ser "
            "mayor que 0"},
        {{"", "", {}, {}, {"x", "-5"}, {}}, glover,
            "El mínimo del rango de la Distancia del Pozo al Río no es un número"},
        {{"", "", {}, {}, {}, {"1", "-0.5"}}, hunt,
            "El máximo del rango de la Conductancia del lecho es negativo: tiene que ser mayor "
            "que 0"},
        // The other checks keep their words.
        {{"", "", {"2500", "300"}, {}, {}, {}}, glover,
            "El mínimo del rango de Transmisividad es mayor que el máximo"},
        {{"", "", {}, {}, {}, {"1", "5"}}, glover,
            "Un rango de la Conductancia del lecho necesita la solución de Hunt"},
        {{"0", "", {"300", "2500"}, {}, {}, {}}, glover,
            "El número de realizaciones tiene que ser un número entero de 1 a 100000"},
    };
    // The rows are walked by index so the trace names the row.
    for (std::size_t n = 0; n < std::size(casos); ++n) {
        const auto& k = casos[n];
        SCOPED_TRACE("row " + std::to_string(n));
        // In box form each message names the box and its fault, minimum before maximum. For
        // example, {"300","400;500"} is refused as "máximo … no es un número", and "1e400", beyond
        // double's range, gets the same message.
        const IncertidumbreComprobada c
            = comprobar_incertidumbre(k.textos, k.modelo, FormaRangos::Cajas);
        // Both outcomes are checked in one place: a value exists only when no message is expected,
        // and an accepted row leaves the message empty.
        EXPECT_EQ(c.incertidumbre.has_value(), k.mensaje == nullptr);
        EXPECT_EQ(c.mensaje, k.mensaje ? k.mensaje : "");
    }
}

// Switched off, the texts are neither checked nor used, whatever they hold: no ranges, the
// default count and seed.
TEST(RangosComprobar, DesactivadaNoComprueba) {
    // The switch must override the checks in both forms alike.
    for (const FormaRangos forma : {FormaRangos::Fichero, FormaRangos::Cajas}) {
        // Every field here would be refused if the study were on: count 0, seed -1, an inverted T
        // range, a non-numeric S, and a conductance range under a non-Hunt model.
        TextosIncertidumbre t {"0", "-1", {"2500", "300"}, {"abc", ""}, {}, {"1", "2"}};
        t.activa = false;
        const IncertidumbreComprobada c = comprobar_incertidumbre(t, Modelo {}, forma);
        ASSERT_TRUE(c.incertidumbre) << c.mensaje;
        // The result equals a default-constructed value, whatever the texts hold.
        EXPECT_EQ(*c.incertidumbre, Incertidumbre {});
        // hay_rangos still reports the stored ranges while the switch is off; en_uso is what says
        // they are not used.
        EXPECT_TRUE(t.hay_rangos());
        EXPECT_FALSE(t.en_uso());
    }
}

// Writing and rereading [Incertidumbre]: it is absent without ranges, written in full with one,
// and updated when the ranges are removed.
TEST(RangosProyecto, SeccionLeidaYEscrita) {
    Proyecto p;
    p.textos.transmisividad = "1000";
    Perfil sin_rangos;
    // Only the transmissivity box is set, and no range, so no section is written.
    escribir_proyecto(sin_rangos, p);
    EXPECT_EQ(sin_rangos.a_bytes().find("[Incertidumbre]"), std::string::npos);

    // One range is enough to write the section. All six keys are written in fixed order, empty
    // ones as "Key=", and the range is joined by ';'.
    p.textos.incertidumbre = {"", "", {"300", "2500"}, {}, {}, {}};
    Perfil con_rangos;
    escribir_proyecto(con_rangos, p);
    EXPECT_NE(con_rangos.a_bytes().find("\r\n[Incertidumbre]\r\nRealizaciones=\r\nSemilla=\r\n"
                                        "Transmisividad=300;2500\r\nCoeficiente=\r\nDistancia="
                                        "\r\nConductancia=\r\n"),
        std::string::npos)
        << con_rangos.a_bytes();
    // Loading the written bytes gives back the same texts.
    EXPECT_EQ(
        cargar_proyecto(con_rangos, {}).proyecto.textos.incertidumbre, p.textos.incertidumbre);

    // Ranges taken away: the section the file has is brought up to date.
    p.textos.incertidumbre = {};
    // Written over the same profile, which already has the section, with empty texts. The reload
    // must then show no ranges.
    escribir_proyecto(con_rangos, p);
    EXPECT_FALSE(cargar_proyecto(con_rangos, {}).proyecto.textos.incertidumbre.hay_rangos());
}

// The switch is stored only when off ("Activa=No", in any case when read), so that a project
// without it is read and written as before; off, the ranges are kept. Turned on again over a
// file that says "No", it says "Si".
TEST(RangosProyecto, InterruptorActiva) {
    // The header alone: no [Datos] is needed to read or write this section.
    const std::string cabecera = "[Cabecera]\r\nTipo=FLUXEN\r\n";
    const std::string seccion = "[Incertidumbre]\r\nRealizaciones=\r\nSemilla=\r\n"
                                "Transmisividad=300;2500\r\nCoeficiente=\r\nDistancia=\r\n"
                                "Conductancia=\r\n";
    // Only "No", in any letter case, turns the study off. An absent key, "Si", an empty value and
    // any other text all read as on.
    const struct {
        const char* linea; // after the section's keys
        bool activa;
    } leidos[] = {{"", true}, {"Activa=No\r\n", false}, {"activa=no\r\n", false},
        {"Activa=Si\r\n", true}, {"Activa=\r\n", true}, {"Activa=quizá\r\n", true}};
    // Each case appends its line after the section's keys and reads the result.
    for (const auto& k : leidos) {
        SCOPED_TRACE(k.linea);
        const std::string bytes = cabecera + seccion + k.linea;
        Perfil perfil = Perfil::desde_bytes(bytes);
        const TextosEstudio t = leer_textos(perfil);
        EXPECT_EQ(t.incertidumbre.activa, k.activa);
        // The range is read the same whatever the switch says.
        EXPECT_EQ(t.incertidumbre.transmisividad, (TextosRango {"300", "2500"}));
        // Saved unchanged, the file keeps its bytes.
        escribir_proyecto(perfil, Proyecto {t, {}});
        // Rewriting unchanged texts keeps the Activa line exactly as it was, including when it is
        // absent.
        EXPECT_NE(perfil.a_bytes().find(seccion + k.linea), std::string::npos) << perfil.a_bytes();
    }

    Proyecto p;
    p.textos.incertidumbre = {"", "", {"300", "2500"}, {}, {}, {}};
    Perfil sin_interruptor;
    // On with a range: the Activa key is never written, so such a project is stored as before the
    // switch existed.
    escribir_proyecto(sin_interruptor, p);
    EXPECT_EQ(sin_interruptor.a_bytes().find("Activa"), std::string::npos);

    p.textos.incertidumbre.activa = false;
    Perfil apagado;
    // Off: "Activa=No" is written right after the six keys, and the reload gives the same texts,
    // ranges included.
    escribir_proyecto(apagado, p);
    EXPECT_NE(apagado.a_bytes().find(seccion + "Activa=No\r\n"), std::string::npos)
        << apagado.a_bytes();
    EXPECT_EQ(cargar_proyecto(apagado, {}).proyecto.textos.incertidumbre, p.textos.incertidumbre);

    p.textos.incertidumbre.activa = true;
    // Turned on again over a file that says "No", the key is rewritten as "Si" rather than
    // removed.
    escribir_proyecto(apagado, p);
    EXPECT_NE(apagado.a_bytes().find(seccion + "Activa=Si\r\n"), std::string::npos);
    EXPECT_TRUE(leer_textos(apagado).incertidumbre.activa);

    // Off without ranges: the section is written, so that the switch is kept.
    Proyecto vacio;
    vacio.textos.incertidumbre.activa = false;
    Perfil solo_interruptor;
    // Off with no ranges: the section is still written, or the switch would be lost on reload.
    escribir_proyecto(solo_interruptor, vacio);
    EXPECT_FALSE(leer_textos(solo_interruptor).incertidumbre.activa);
}

// Each range is stored as "min;max": split at the first ';', the rest all maximum, a text without
// one all minimum. Whatever a file holds, loading and saving writes it back byte for byte.
TEST(RangosProyecto, RangoGuardadoComoSeLeyo) {
    // Each stored text and the range it must read as. The value is split at the first ';', the
    // rest is all maximum, and text without a ';' is all minimum with no maximum.
    const struct {
        const char* guardado;
        TextosRango rango;
    } casos[] = {
        {"", {}},
        {"300;2500", {"300", "2500"}},
        {"0,05;0.2", {"0,05", "0.2"}},
        {"300", {"300", std::nullopt}},
        {"300;", {"300", ""}},
        {";150", {"", "150"}},
        {";", {"", ""}},
        {"1;2;3", {"1", "2;3"}},
        {"1 ; 2", {"1 ", " 2"}}, // the profile drops blanks around a value, not inside
        {"abc", {"abc", std::nullopt}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.guardado);
        // The Transmisividad key holds 1;2 in every case, so splitting one key can be seen not to
        // disturb its neighbour.
        const std::string bytes = std::string("[Cabecera]\r\nTipo=FLUXEN\r\n[Incertidumbre]\r\n")
            + "Realizaciones=\r\nSemilla=\r\nTransmisividad=1;2\r\nCoeficiente=\r\nDistancia="
            + k.guardado + "\r\nConductancia=\r\n";
        Perfil leido = Perfil::desde_bytes(bytes);
        const TextosEstudio t = leer_textos(leido);
        EXPECT_EQ(t.incertidumbre.distancia, k.rango);
        EXPECT_EQ(t.incertidumbre.transmisividad, (TextosRango {"1", "2"}));
        // The same profile is written back. The Distancia line must keep its stored bytes, and
        // rereading must give equal texts.
        escribir_proyecto(leido, Proyecto {t, {}});
        const std::string escrito = leido.a_bytes();
        EXPECT_NE(
            escrito.find(std::string("\r\nDistancia=") + k.guardado + "\r\nConductancia=\r\n"),
            std::string::npos)
            << escrito;
        EXPECT_EQ(leer_textos(Perfil::desde_bytes(escrito)).incertidumbre, t.incertidumbre);
    }
}

// The dialog's two boxes: no range when both are blank as the window's boxes trim them.
TEST(RangosDialogo, RangoTecleado) {
    // Rows of two typed boxes and the range they give.
    const struct {
        const char* minimo;
        const char* maximo;
        TextosRango rango;
    } casos[] = {
        {"", "", {}},
        {" ", "\t", {}},
        {"\xC2\xA0", "\xE3\x80\x80", {}}, // U+00A0 and U+3000
        {"300", "2500", {"300", "2500"}},
        {"300", "", {"300", ""}},
        {"", "150", {"", "150"}},
        {"  ", "x", {"  ", "x"}},
        {" 1 ", " ", {" 1 ", " "}},
    };
    // Both boxes blank after trimming gives no range: ASCII blanks, U+00A0 and U+3000 all count.
    // Once either box holds text, both are kept untrimmed, so {"  ", "x"} stays "  " and "x".
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.minimo) + "|" + k.maximo);
        EXPECT_EQ(rango_tecleado(k.minimo, k.maximo), k.rango);
    }
}

// The uncertainty section follows the result table: the ranges, the count, the seed, then per
// step the percentiles of the cumulative depletion and the ratio. With a range of zero width
// every percentile is the deterministic value, which the table above already shows.
TEST(RangosInforme, SeccionTrasLaTabla) {
    // The uncertainty section of the report, on the worked example.
    const Estudio e = ejemplo();
    const ResultadoSimulacion r = simular(e);
    Incertidumbre inc;
    // A zero-width T range (1000 to 1000) makes every realization the deterministic case. P5, P50
    // and P95 therefore all equal the table value, 6902,0908 for the first step.
    inc.transmisividad = Rango {1000, 1000};
    inc.realizaciones = 5;
    inc.semilla = 42;
    const ResultadoBandas bandas = calcular_bandas(e, inc);
    // The report without uncertainty arguments. The full report must begin with exactly these
    // bytes.
    const std::string legado = texto_informe(e, r);
    const std::string informe = texto_informe(e, r, inc, bandas);
    ASSERT_EQ(informe.substr(0, legado.size()), legado);
    // Parameter lines are indented by 17 spaces.
    const std::string s(17, ' ');
    // The expected bytes after the result table. Accented letters are single-byte escapes, and the
    // literal is split right after \xED because a hex escape would otherwise take the following
    // "a" as one of its digits.
    std::string esperado
        = "\r\n\r\n\r\n               INCERTIDUMBRE: RANGOS DE LOS PAR\xC1METROS\r\n"
          "             -----------------------------------------------------------"
          "\r\n\r\n\r\n"
        + s
        + "Transmisividad (m^2/d\xED"
          "a) :  1000,00000 a 1000,00000\r\n"
        + s + "Realizaciones (hipercubo latino) : 5\r\n" + s + "Semilla : 42\r\n\r\n\r\n\r\n"
        + "             PERIODO            VOLUMEN DETRAIDO ACUM. (m^3)                         "
          "RELACION DETRAIDO - BOMBEADO\r\n"
        + "              (d\xED"
          "as)                   P5                 P50                 P95  "
          "       P5        P50        P95\r\n"
        + "            " + std::string(102, '-') + "\r\n"
        + "        001,00-010,00          06902,0908          06902,0908          06902,0908   "
          "0,690209   0,690209   0,690209\r\n";
    // Only the first step's row is spelled out.
    EXPECT_EQ(informe.substr(legado.size(), esperado.size()), esperado);
    // The rest is counted: the example has 4 steps, so 3 more row lines follow the expected text.
    // The iterator offset is cast to the signed difference type.
    EXPECT_EQ(std::count(informe.begin() + static_cast<long>(legado.size()), informe.end(), '\n'),
        std::count(esperado.begin(), esperado.end(), '\n') + 3);
}

// The bands' CSV: header, one row per step, full-precision values with a dot.
TEST(RangosCsv, CabeceraYFilas) {
    const Estudio e = ejemplo();
    Incertidumbre inc;
    // A zero-width distance range at the study's own 100 m gives deterministic bands, so each
    // percentile equals 6902.090804515908.
    inc.distancia = Rango {100, 100};
    inc.realizaciones = 3;
    // Step 1 ends at t_end 10, since 40 days are split into 4 steps.
    const std::string csv = texto_csv_bandas(calcular_bandas(e, inc));
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
        "step,t_end,depleted_cumulative_p05,depleted_cumulative_p50,depleted_cumulative_p95,"
        "ratio_p05,ratio_p50,ratio_p95,depletion_rate_p05,depletion_rate_p50,depletion_rate_p95");
    EXPECT_NE(csv.find("\r\n1,10,6902.090804515908,6902.090804515908,6902.090804515908,"
                       "0.6902090804515908,0.6902090804515908,0.6902090804515908,"),
        std::string::npos)
        << csv;
    // One header line plus 4 step rows, each ending in CRLF, gives 5 newlines.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 5);
}

// --- Main window --------------------------------------------------------------------------

class RangosVentana : public pruebas::VentanaConEstudio { };

// The dialog's accepted texts go to the boxes, and Calcular then runs the bands and writes them
// into the report.
TEST_F(RangosVentana, DialogoYCalculoConBandas) {
    puerto.espera(PuertoGuion::DialogoIncertidumbre {
        TextosIncertidumbre {"7", "", {"300", "2500"}, {}, {}, {}}});
    EXPECT_EQ(c.elegir_incertidumbre(), Desenlace::Hecho);
    EXPECT_EQ(c.cajas().incertidumbre.transmisividad, (TextosRango {"300", "2500"}));

    // No overwrite question is scripted here. The progress step is not cancelled, and the results
    // window gets the report path.
    puerto.espera(PuertoGuion::Progreso {false})
        .espera(PuertoGuion::Resultados {carpeta / "informe.txt"});
    EXPECT_EQ(c.calcular(), Desenlace::Hecho);
    ASSERT_TRUE(puerto.bandas);
    // There is one band step per time step, 4 in the example, and one sensitivity entry here,
    // where only T has a range.
    EXPECT_EQ(puerto.bandas->pasos.size(), 4u);
    ASSERT_EQ(puerto.bandas->sensibilidad.size(), 1u);
    EXPECT_NE(leer_bytes(carpeta / "informe.txt").find("Realizaciones (hipercubo latino) : 7"),
        std::string::npos);
}

TEST_F(RangosVentana, CancelarNoEscribeNada) {
    // An older report exists, so Calcular must first ask before overwriting it.
    escribir_bytes(carpeta / "informe.txt", "older report");
    c.cajas().incertidumbre.distancia = {"50", "150"};
    // The question is answered yes; the progress step is then cancelled.
    puerto
        .espera(PuertoGuion::Pregunta {
            "Se dispone a sobreescribir el fichero " + carpeta / "informe.txt" + " . Esta seguro?",
            true})
        .espera(PuertoGuion::Progreso {true});
    EXPECT_EQ(c.calcular(), Desenlace::Cancelado);
    // A cancelled run leaves the older report byte for byte, and the folder holds no other entry.
    EXPECT_EQ(leer_bytes(carpeta / "informe.txt"), "older report");
    EXPECT_EQ(entradas(carpeta.ruta()), std::set<std::string> {"informe.txt"});
}

// The dialog is given the checks of the ranges, in its own words and for the model in the
// boxes; what it accepts is checked again, and "Calcular" says it in the same words.
TEST_F(RangosVentana, ElDialogoCompruebaConLasCajas) {
    // The third model text sets a valley limit at 300. The dialog's checks use this typed model.
    c.cajas().modelo = {"Glover", "", "300"};
    puerto.espera(PuertoGuion::DialogoIncertidumbre {std::nullopt});
    EXPECT_EQ(c.elegir_incertidumbre(), Desenlace::Cancelado);
    ASSERT_TRUE(puerto.motivo_incertidumbre);
    // The check handed to the dialog answers in box-form words, and an empty string means
    // accepted.
    const auto& motivo = puerto.motivo_incertidumbre;
    EXPECT_EQ(motivo({}), "");
    EXPECT_EQ(
        motivo({"", "", {"300", ""}, {}, {}, {}}), "Falta el máximo del rango de Transmisividad");
    // A distance maximum of 350 is past the 300 limit typed in the boxes.
    EXPECT_EQ(motivo({"", "", {}, {}, {"80", "350"}, {}}),
        "El máximo del rango de la Distancia del Pozo al Río tiene que ser menor que la "
        "distancia al límite del valle");
    TextosIncertidumbre apagada {"", "", {"300", ""}, {}, {}, {}};
    apagada.activa = false;
    // Off, even a missing maximum is not checked.
    EXPECT_EQ(motivo(apagada), "");

    // The dialog returns invalid texts. They are refused with the box-form message and kept in the
    // boxes.
    puerto
        .espera(PuertoGuion::DialogoIncertidumbre {
            TextosIncertidumbre {"", "", {"300", "abc"}, {}, {}, {}}})
        .espera_mensaje("El máximo del rango de Transmisividad no es un número");
    EXPECT_EQ(c.elegir_incertidumbre(), Desenlace::Rechazado);
    // The window's line marks the study as not valid.
    EXPECT_EQ(puerto.linea_incertidumbre, "Incertidumbre: no válida (Simulación, Incertidumbre…)");
    puerto.espera_mensaje("El máximo del rango de Transmisividad no es un número");
    // Calcular checks the kept texts again and refuses them in the same words.
    EXPECT_EQ(c.calcular(), Desenlace::Rechazado);
}

// Switched off, the ranges stay in the boxes and the project, "Calcular" runs without bands,
// and the line says so.
TEST_F(RangosVentana, DesactivadaCalculaSinBandas) {
    // Off, with a count and a range set.
    TextosIncertidumbre apagada {"7", "", {"300", "2500"}, {}, {}, {}};
    apagada.activa = false;
    puerto.espera(PuertoGuion::DialogoIncertidumbre {apagada});
    EXPECT_EQ(c.elegir_incertidumbre(), Desenlace::Hecho);
    EXPECT_EQ(
        puerto.linea_incertidumbre, "Incertidumbre: desactivada (Simulación, Incertidumbre…)");
    // The title's asterisk shows the project has unsaved changes.
    EXPECT_EQ(puerto.titulo, "Fluxen*");
    // Only the results step is scripted: no bands run.
    puerto.espera(PuertoGuion::Resultados {carpeta / "informe.txt"});
    EXPECT_EQ(c.calcular(), Desenlace::Hecho);
    EXPECT_FALSE(puerto.bandas);
    // The report carries no uncertainty section, and the boxes still hold the ranges as given.
    EXPECT_EQ(leer_bytes(carpeta / "informe.txt").find("INCERTIDUMBRE"), std::string::npos);
    EXPECT_EQ(c.cajas().incertidumbre, apagada);
}

// The main window's line: nothing without ranges, the count (with a dot between thousands) and
// the parameters given a range when they pass, else off or not valid. The model as typed
// counts (λ needs Hunt; the distance's range stays short of the wall).
TEST(RangosLinea, DiceSiHayIncertidumbre) {
    // The line is computed from texts and the model as typed, not from checked values.
    const TextosModelo glover;
    const TextosModelo hunt {"Hunt", "0,5", ""};
    TextosIncertidumbre apagada {"", "", {"1", "2"}, {}, {}, {}};
    apagada.activa = false;
    TextosIncertidumbre apagada_vacia;
    apagada_vacia.activa = false;
    const struct {
        TextosIncertidumbre textos;
        TextosModelo modelo;
        // The expected line; empty means nothing is shown.
        const char* linea;
    } casos[] = {
        {{}, glover, ""},
        {apagada_vacia, glover, ""},
        {{"", "", {"300", "2500"}, {}, {}, {}}, glover, "Incertidumbre: 1.000 realizaciones, T"},
        {{"100000", "", {"300", "2500"}, {"0,05", "0,2"}, {}, {}}, glover,
            "Incertidumbre: 100.000 realizaciones, T, S"},
        {{"1", "", {}, {}, {"80", "120"}, {"0,1", "1"}}, hunt,
            "Incertidumbre: 1 realización, d, λ"},
        {{"999", "", {"1", "2"}, {"1", "2"}, {"1", "2"}, {"1", "2"}}, hunt,
            "Incertidumbre: 999 realizaciones, T, S, d, λ"},
        {{"", "", {}, {}, {}, {"0,1", "1"}}, glover,
            "Incertidumbre: no válida (Simulación, Incertidumbre…)"},
        {{"", "", {}, {}, {"80", "500"}, {}}, {"", "", "400"},
            "Incertidumbre: no válida (Simulación, Incertidumbre…)"},
        {{"", "", {"300", ""}, {}, {}, {}}, glover,
            "Incertidumbre: no válida (Simulación, Incertidumbre…)"},
        {apagada, glover, "Incertidumbre: desactivada (Simulación, Incertidumbre…)"},
    };
    // The count is printed with a dot between thousands, "1.000" and "100.000", and singular for
    // 1. A blank count shows 1000. T, S, d and λ are listed in that order. A λ range without Hunt,
    // a distance past the typed limit or a missing maximum make the line "no válida"; off with
    // ranges gives "desactivada", and off without ranges gives nothing.
    for (std::size_t n = 0; n < std::size(casos); ++n) {
        SCOPED_TRACE("row " + std::to_string(n));
        EXPECT_EQ(linea_incertidumbre(casos[n].textos, casos[n].modelo), casos[n].linea);
    }
}

// The line follows the project loaded, the dialog and the model chosen.
TEST_F(RangosVentana, LaLineaSigueAlProyectoYAlModelo) {
    // Before any dialog the line is empty.
    EXPECT_EQ(puerto.linea_incertidumbre, "");
    puerto.espera(
        PuertoGuion::DialogoIncertidumbre {TextosIncertidumbre {"", "", {}, {}, {}, {"0,1", "1"}}});
    puerto.espera_mensaje("Un rango de la Conductancia del lecho necesita la solución de Hunt");
    // A λ range under the default model is refused, kept, and the line says not valid.
    EXPECT_EQ(c.elegir_incertidumbre(), Desenlace::Rechazado);
    EXPECT_EQ(puerto.linea_incertidumbre, "Incertidumbre: no válida (Simulación, Incertidumbre…)");
    puerto.espera(PuertoGuion::DialogoModelo {TextosModelo {"Hunt", "0,5", ""}});
    // Choosing Hunt afterwards makes the kept texts valid, and the line updates without reopening
    // the dialog.
    EXPECT_EQ(c.elegir_modelo(), Desenlace::Hecho);
    EXPECT_EQ(puerto.linea_incertidumbre, "Incertidumbre: 1.000 realizaciones, λ");

    const std::string proyecto = carpeta / "p.ini";
    // The example project with a section appended. Only Realizaciones and Coeficiente are given,
    // and the other keys are absent.
    escribir_bytes(proyecto,
        leer_bytes(std::string(FLUXEN_EXAMPLES) + "/ejemplo_basico.ini")
            + "[Incertidumbre]\r\nRealizaciones=50\r\nCoeficiente=0,05;0,2\r\n");
    // The boxes have unsaved changes from above, so opening asks first; the answer is not to save.
    puerto.espera(PuertoGuion::Cambios {RespuestaCambios::NoGuardar});
    EXPECT_EQ(c.abrir_proyecto(proyecto), Desenlace::Hecho);
    // The line follows the loaded file: 50 realizations and the S range.
    EXPECT_EQ(puerto.linea_incertidumbre, "Incertidumbre: 50 realizaciones, S");
    c.iniciar();
    // After iniciar the line is empty again.
    EXPECT_EQ(puerto.linea_incertidumbre, "");
}

// Out of memory in the uncertainty study: a message box says so, no results window opens,
// and the older report stays as it was.
TEST_F(RangosVentana, SinMemoriaSeDiceYNoEscribeNada) {
    // An older report exists, so the overwrite question comes first.
    escribir_bytes(carpeta / "informe.txt", "older report");
    c.cajas().incertidumbre.distancia = {"50", "150"};
    // The progress step is scripted with its second flag set, and the run then ends in SinMemoria
    // with the message below.
    puerto
        .espera(PuertoGuion::Pregunta {
            "Se dispone a sobreescribir el fichero " + carpeta / "informe.txt" + " . Esta seguro?",
            true})
        .espera(PuertoGuion::Progreso {false, true})
        .espera_mensaje(
            "No hay memoria suficiente para el cálculo: no se ha escrito ningún fichero");
    EXPECT_EQ(c.calcular(), Desenlace::SinMemoria);
    // No bands reach the results window, the older report is unchanged, and no other file is left
    // in the folder.
    EXPECT_FALSE(puerto.bandas);
    EXPECT_EQ(leer_bytes(carpeta / "informe.txt"), "older report");
    EXPECT_EQ(entradas(carpeta.ruta()), std::set<std::string> {"informe.txt"});
}

TEST_F(RangosVentana, RangoNoValidoSeDiceYSeGuarda) {
    // An inverted range is refused in the dialog, kept in the boxes as typed, and refused again by
    // Calcular with the same message.
    puerto
        .espera(PuertoGuion::DialogoIncertidumbre {
            TextosIncertidumbre {"", "", {"2500", "300"}, {}, {}, {}}})
        .espera_mensaje("El mínimo del rango de Transmisividad es mayor que el máximo");
    EXPECT_EQ(c.elegir_incertidumbre(), Desenlace::Rechazado);
    EXPECT_EQ(c.cajas().incertidumbre.transmisividad, (TextosRango {"2500", "300"}));
    puerto.espera_mensaje("El mínimo del rango de Transmisividad es mayor que el máximo");
    EXPECT_EQ(c.calcular(), Desenlace::Rechazado);
}
