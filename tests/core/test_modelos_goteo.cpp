// The models of a leaky streambed or aquifer as a choice of the study: Hantush (1965), Hunt
// (2003) and Ward and Lough (2011). Their checks and messages, their keys in the project file,
// their lines in the report, the main window's model line, the run with each (against Hantush's
// closed form and the multiple-precision table tests/data/referencia_semiconfinados.csv), and
// their uncertainty ranges. The kernels themselves are checked in test_semiconfinados.cpp.

#include "ayuda_pruebas.h"
#include "core/calculo/incertidumbre.h"
#include "core/calculo/semiconfinados.h"
#include "core/calculo/simulacion.h"
#include "core/casos/cargar_guardar.h"
#include "core/casos/salidas.h"
#include "core/formatos/numeros.h"
#include "core/formulario/comprobar.h"
#include "core/proyecto/perfil.h"
#include "core/ventana/controlador.h"
#include "estudio_lleno.h"
#include "referencia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace fluxen;
using namespace fluxen::pruebas;

namespace {

TextosModelo hantush(std::string l) {
    TextosModelo t;
    t.solucion = "Hantush";
    t.filtracion = std::move(l);
    return t;
}

TextosModelo hunt2003(std::string lambda, std::string k, std::string b, std::string sigma) {
    TextosModelo t;
    t.solucion = "Hunt2003";
    t.conductancia = std::move(lambda);
    t.conductividad_acuitardo = std::move(k);
    t.espesor_acuitardo = std::move(b);
    t.porosidad_acuitardo = std::move(sigma);
    return t;
}

TextosModelo ward_lough(std::string lambda, std::string t1, std::string s1, std::string goteo) {
    TextosModelo t;
    t.solucion = "WardLough";
    t.conductancia = std::move(lambda);
    t.transmisividad_superior = std::move(t1);
    t.coeficiente_superior = std::move(s1);
    t.goteo = std::move(goteo);
    return t;
}

Modelo modelo_de(const TextosModelo& t) {
    const ModeloComprobado c = comprobar_modelo(t, 100);
    EXPECT_TRUE(c.modelo) << c.mensaje;
    return c.modelo.value_or(Modelo {});
}

// The worked example's study (T 1000, S 0,1, d 100, 40 days in 4 steps, 1000 m³/day to day
// 10 and 500 m³/day to day 30) with the given model.
Estudio ejemplo(Modelo modelo) {
    Estudio e {{1000, 0.1}, 100, 40, 4, {}, modelo};
    e.programa.anadir({1000, 10});
    e.programa.anadir({500, 30});
    return e;
}

const char* const kFiltracion = "La longitud de filtración del lecho tiene que ser un número mayor "
                                "que 0";
const char* const kConductividad
    = "La conductividad vertical del acuitardo tiene que ser un número mayor o igual que 0";
const char* const kEspesor = "El espesor del acuitardo tiene que ser un número mayor que 0";
const char* const kPorosidad
    = "La porosidad eficaz del acuitardo tiene que ser un número mayor que 0 y no mayor que 1";
const char* const kFaltaSuperior
    = "La solución de Ward y Lough necesita los datos del acuífero superior: su transmisividad, "
      "su coeficiente de almacenamiento y el goteo entre los dos acuíferos";
const char* const kSuperiorNoValido
    = "La transmisividad y el coeficiente de almacenamiento del acuífero superior y el goteo "
      "entre los dos acuíferos tienen que ser números mayores que 0";
const char* const kConductancia
    = "La conductancia del lecho del río tiene que ser un número mayor que 0";
const char* const kSoloGlover
    = "Solo la solución de Glover admite un límite del valle: quite el límite o elija Glover";

} // namespace

// --- Checks -------------------------------------------------------------------------------

TEST(ModelosGoteo, SolucionesLeidas) {
    EXPECT_EQ(leer_solucion("Hantush"), Solucion::Hantush);
    EXPECT_EQ(leer_solucion("HANTUSH"), Solucion::Hantush);
    EXPECT_EQ(leer_solucion("hunt2003"), Solucion::Hunt2003);
    EXPECT_EQ(leer_solucion("WardLough"), Solucion::WardLough);
    EXPECT_EQ(leer_solucion("wardlough"), Solucion::WardLough);
    EXPECT_EQ(leer_solucion("Hunt 2003"), std::nullopt);
    EXPECT_EQ(leer_solucion("Ward"), std::nullopt);
    for (Solucion s : {Solucion::Glover, Solucion::Hunt, Solucion::Hantush, Solucion::Hunt2003,
             Solucion::WardLough})
        EXPECT_EQ(leer_solucion(palabra_solucion(s)), s);
}

TEST(ModelosGoteo, MensajesYValores) {
    TextosModelo con_muro = hantush("200");
    con_muro.limite = "500";
    TextosModelo hunt2003_con_muro = hunt2003("1", "0", "5", "0,2");
    hunt2003_con_muro.limite = "500";
    const struct {
        TextosModelo textos;
        const char* mensaje; // nullptr: accepted
    } casos[] = {
        {hantush("200"), nullptr},
        {hantush("0,5"), nullptr},
        {hantush(""), kFiltracion},
        {hantush("0"), kFiltracion},
        {hantush("-3"), kFiltracion},
        {hantush("abc"), kFiltracion},
        {con_muro, kSoloGlover},
        {hunt2003("1", "0,01", "5", "0,2"), nullptr},
        {hunt2003("1", "0", "5", "1"), nullptr}, // K′ = 0 and σ = 1 are allowed
        {hunt2003("", "0,01", "5", "0,2"), kConductancia},
        {hunt2003("1", "-0,01", "5", "0,2"), kConductividad},
        {hunt2003("1", "", "5", "0,2"), kConductividad},
        {hunt2003("1", "x", "5", "0,2"), kConductividad},
        {hunt2003("1", "0,01", "0", "0,2"), kEspesor},
        {hunt2003("1", "0,01", "-5", "0,2"), kEspesor},
        {hunt2003("1", "0,01", "", "0,2"), kEspesor},
        {hunt2003("1", "0,01", "5", "0"), kPorosidad},
        {hunt2003("1", "0,01", "5", "1,0001"), kPorosidad},
        {hunt2003("1", "0,01", "5", "-0,2"), kPorosidad},
        {hunt2003("1", "0,01", "5", ""), kPorosidad},
        {hunt2003_con_muro, kSoloGlover},
        {ward_lough("1", "250", "0,2", "0,003"), nullptr},
        {ward_lough("1", "", "", ""), kFaltaSuperior},
        {ward_lough("1", "250", "0,2", ""), kFaltaSuperior},
        {ward_lough("1", "", "0,2", "0,003"), kFaltaSuperior},
        {ward_lough("1", "250", " ", "0,003"), kFaltaSuperior},
        {ward_lough("1", "0", "0,2", "0,003"), kSuperiorNoValido},
        {ward_lough("1", "250", "-0,2", "0,003"), kSuperiorNoValido},
        {ward_lough("1", "250", "0,2", "abc"), kSuperiorNoValido},
        {ward_lough("0", "250", "0,2", "0,003"), kConductancia},
    };
    for (const auto& k : casos) {
        const TextosModelo& t = k.textos;
        SCOPED_TRACE(t.solucion + "|" + t.conductancia + "|" + t.filtracion + "|"
            + t.conductividad_acuitardo + "|" + t.espesor_acuitardo + "|" + t.porosidad_acuitardo
            + "|" + t.transmisividad_superior + "|" + t.coeficiente_superior + "|" + t.goteo);
        const ModeloComprobado c = comprobar_modelo(t, 100);
        if (k.mensaje) {
            EXPECT_FALSE(c.modelo);
            EXPECT_STREQ(c.mensaje, k.mensaje);
        } else {
            EXPECT_TRUE(c.modelo) << c.mensaje;
        }
    }

    // The values carried into the model.
    const Modelo h = modelo_de(hantush("250,5"));
    EXPECT_EQ(h.solucion, Solucion::Hantush);
    EXPECT_EQ(h.filtracion, 250.5);
    const Modelo h3 = modelo_de(hunt2003("1,5", "0,01", "5", "0,2"));
    EXPECT_EQ(h3.solucion, Solucion::Hunt2003);
    EXPECT_EQ(h3.conductancia, 1.5);
    EXPECT_EQ(h3.conductividad_acuitardo, 0.01);
    EXPECT_EQ(h3.espesor_acuitardo, 5);
    EXPECT_EQ(h3.porosidad_acuitardo, 0.2);
    const Modelo w = modelo_de(ward_lough("2", "250", "0,2", "0,003"));
    EXPECT_EQ(w.solucion, Solucion::WardLough);
    EXPECT_EQ(w.conductancia, 2);
    EXPECT_EQ(w.transmisividad_superior, 250);
    EXPECT_EQ(w.coeficiente_superior, 0.2);
    EXPECT_EQ(w.goteo, 0.003);
}

// L = K·b′/K′ from the dialog's three boxes, to six significant digits.
TEST(ModelosGoteo, FiltracionDelLecho) {
    const struct {
        TextosFiltracion lecho;
        std::optional<std::string> l;
    } casos[] = {
        {{"10", "2", "0,1"}, "200"}, {{"5", "1,5", "0.01"}, "750"}, {{"1", "1", "3"}, "0,333333"},
        {{"0", "2", "0,1"}, std::nullopt}, {{"10", "", "0,1"}, std::nullopt},
        {{"10", "2", "-1"}, std::nullopt}, {{"1e300", "1e300", "1"}, std::nullopt}, // L overflows
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(
            k.lecho.conductividad_acuifero + " " + k.lecho.espesor + " " + k.lecho.permeabilidad);
        EXPECT_EQ(filtracion_de_lecho(k.lecho), k.l);
    }
}

// The dialog keeps every box as typed, and the wall only under Glover.
TEST(ModelosGoteo, ModeloDelDialogo) {
    TextosModelo tecleado = hunt2003("1", "0,01", "5", "0,2");
    tecleado.limite = "900";
    tecleado.filtracion = "30";
    const TextosModelo dado = modelo_del_dialogo({}, Solucion::Hunt2003, tecleado);
    TextosModelo esperado = tecleado;
    esperado.limite.clear();
    EXPECT_EQ(dado, esperado);
    EXPECT_EQ(modelo_del_dialogo({}, Solucion::Glover, tecleado).limite, "900");
    EXPECT_EQ(modelo_del_dialogo({}, Solucion::Glover, tecleado).solucion, ""); // the default
    EXPECT_EQ(modelo_del_dialogo(tecleado, Solucion::Glover, tecleado).solucion, "Glover");
    EXPECT_EQ(modelo_del_dialogo({}, Solucion::WardLough, tecleado).solucion, "WardLough");
    EXPECT_EQ(modelo_del_dialogo(hantush("1"), Solucion::Hantush, tecleado).solucion, "Hantush");
    EXPECT_EQ(
        modelo_del_dialogo({"hantush", "", ""}, Solucion::Hantush, tecleado).solucion, "hantush");
}

// Which frames of the model dialog take input, per solution chosen.
TEST(ModelosGoteo, MarcosDelDialogo) {
    const struct {
        std::optional<Solucion> elegida;
        MarcosModelo marcos; // lecho, filtracion, acuitardo, superior, limite
    } casos[] = {
        {std::nullopt, {false, false, false, false, true}},
        {Solucion::Glover, {false, false, false, false, true}},
        {Solucion::Hunt, {true, false, false, false, false}},
        {Solucion::Hantush, {false, true, false, false, false}},
        {Solucion::Hunt2003, {true, false, true, false, false}},
        {Solucion::WardLough, {true, false, false, true, false}},
    };
    for (const auto& k : casos)
        EXPECT_EQ(marcos_modelo(k.elegida), k.marcos)
            << (k.elegida ? static_cast<int>(*k.elegida) : -1);
}

// --- Project file -------------------------------------------------------------------------

// A project is loaded and saved back byte for byte, whatever its model; a Glover or Hunt
// project gets none of the new keys; a key the file holds is kept current when cleared.
TEST(ModelosGoteo, ProyectoIdaYVuelta) {
    const std::string base = "[Cabecera]\r\nTipo=FLUXEN\r\n[Datos]\r\nTransmisividad=1000\r\n"
                             "Coeficiente=0,1\r\nDistancia=100\r\nTiempo=40\r\nNumero=4\r\n"
                             "Fichero=x.txt\r\nBombeos=1\r\nBombeo1valor=1000\r\n"
                             "Bombeo1instante=10\r\n";
    const std::string secciones[] = {
        "[Modelo]\r\nSolucion=Hunt\r\nConductancia=3\r\nLimite=\r\n",
        "[Modelo]\r\nSolucion=Glover\r\nConductancia=\r\nLimite=750\r\n",
        "[Modelo]\r\nSolucion=Hantush\r\nConductancia=\r\nLimite=\r\nFiltracion=200\r\n",
        "[Modelo]\r\nSolucion=Hunt2003\r\nConductancia=1\r\nLimite=\r\n"
        "ConductividadAcuitardo=0,01\r\nEspesorAcuitardo=5\r\nPorosidadAcuitardo=0,2\r\n",
        "[Modelo]\r\nSolucion=WardLough\r\nConductancia=1\r\nLimite=\r\n"
        "TransmisividadSuperior=250\r\nCoeficienteSuperior=0,2\r\nGoteo=0,003\r\n",
        "[Modelo]\r\nSolucion=Hantush\r\nConductancia=\r\nLimite=\r\nFiltracion=200\r\n"
        "[Incertidumbre]\r\nRealizaciones=50\r\nSemilla=\r\nTransmisividad=\r\nCoeficiente=\r\n"
        "Distancia=\r\nConductancia=\r\nFiltracion=100;300\r\n",
        "[Modelo]\r\nSolucion=Hunt2003\r\nConductancia=1\r\nLimite=\r\n"
        "ConductividadAcuitardo=0,01\r\nEspesorAcuitardo=5\r\nPorosidadAcuitardo=0,2\r\n"
        "[Incertidumbre]\r\nRealizaciones=50\r\nSemilla=\r\nTransmisividad=\r\nCoeficiente=\r\n"
        "Distancia=\r\nConductancia=\r\nConductividadAcuitardo=0,001;0,1\r\n",
    };
    for (const std::string& seccion : secciones) {
        SCOPED_TRACE(seccion);
        const std::string bytes = base + seccion;
        // Loaded and saved over its own file.
        Perfil perfil = Perfil::desde_bytes(bytes);
        const CargaProyecto carga = cargar_proyecto(perfil, {});
        escribir_proyecto(perfil, carga.proyecto);
        EXPECT_EQ(perfil.a_bytes(), bytes);
        // Saved into a new file: the same bytes.
        Perfil nuevo;
        escribir_proyecto(nuevo, carga.proyecto);
        EXPECT_EQ(nuevo.a_bytes(), bytes);
        // And read back as it was.
        EXPECT_EQ(cargar_proyecto(nuevo, {}).proyecto.textos, carga.proyecto.textos);
    }

    // A key cleared in the study is cleared in the file, not left behind.
    Perfil perfil = Perfil::desde_bytes(base + secciones[2]);
    CargaProyecto carga = cargar_proyecto(perfil, {});
    carga.proyecto.textos.modelo = {"Hunt", "3", ""};
    escribir_proyecto(perfil, carga.proyecto);
    EXPECT_EQ(perfil.a_bytes(),
        base + "[Modelo]\r\nSolucion=Hunt\r\nConductancia=3\r\nLimite=\r\nFiltracion=\r\n");
    EXPECT_EQ(cargar_proyecto(perfil, {}).proyecto.textos.modelo, (TextosModelo {"Hunt", "3", ""}));
}

// --- Report -------------------------------------------------------------------------------

// The model's lines come right after the number of steps, as Hunt's do.
TEST(ModelosGoteo, LineasDelInforme) {
    const std::string tras = "para el estudio : 4,00\r\n";
    const std::string s(17, ' ');
    const struct {
        TextosModelo modelo;
        std::string lineas;
    } casos[] = {
        {hantush("200"),
            s
                + "Soluci\xF3n anal\xEDtica : Hantush (1965), lecho del r\xEDo con longitud de "
                  "filtraci\xF3n\r\n"
                + s + "Longitud de Filtraci\xF3n del Lecho (m) : 200\r\n\r\n"},
        {hunt2003("1,5", "0,01", "5", "0,2"),
            s
                + "Soluci\xF3n anal\xEDtica : Hunt (2003), acu\xED"
                  "fero semiconfinado bajo un "
                  "acuitardo con goteo\r\n"
                + s + "Conductancia del Lecho del R\xEDo (m/d\xED" + "a) : 1,5\r\n" + s
                + "Conductividad Vertical del Acuitardo (m/d\xED" + "a) : 0,01\r\n" + s
                + "Espesor del Acuitardo (m) : 5\r\n" + s
                + "Porosidad Eficaz del Acuitardo : 0,2\r\n\r\n"},
        {ward_lough("2", "250", "0,2", "0,003"),
            s
                + "Soluci\xF3n anal\xEDtica : Ward y Lough (2011), dos acu\xED"
                  "feros con goteo, el "
                  "r\xEDo "
                  "en el superior\r\n"
                + s + "Conductancia del Lecho del R\xEDo (m/d\xED" + "a) : 2\r\n" + s
                + "Transmisividad del Acu\xED"
                  "fero Superior (m^2/d\xED"
                + "a) : 250\r\n" + s
                + "Coeficiente de Almacenamiento del Acu\xED"
                  "fero Superior : 0,2\r\n"
                + s
                + "Goteo entre los Acu\xED"
                  "feros (1/d\xED"
                + "a) : 0,003\r\n\r\n"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.modelo.solucion);
        const Estudio e = ejemplo(modelo_de(k.modelo));
        const std::string informe = texto_informe(e, simular(e));
        const auto pos = informe.find(tras);
        ASSERT_NE(pos, std::string::npos);
        EXPECT_EQ(informe.substr(pos + tras.size(), k.lineas.size()), k.lineas);
    }
}

// --- The run ------------------------------------------------------------------------------

// Hantush's streambed is Hunt's with λ = 2T/L: the same run, bit for bit; and the rate of a
// well pumping since day 0 is Hantush's closed form, worked out here in long double.
TEST(ModelosGoteo, HantushEsHuntConDosTSobreL) {
    for (const double l : {20.0, 200.0, 5000.0}) {
        SCOPED_TRACE(l);
        const Estudio con_l = ejemplo(modelo_de(hantush(forma_general(l))));
        const Estudio con_lambda = ejemplo({Solucion::Hunt, 2 * 1000 / l, std::nullopt});
        const ResultadoSimulacion a = simular(con_l);
        const ResultadoSimulacion b = simular(con_lambda);
        ASSERT_EQ(a.pasos.size(), 4u);
        EXPECT_EQ(a.pasos, b.pasos);
        // Step 1 ends at day 10 with 1000 m³/day pumping since day 0.
        const long double t = 10, T = 1000, S = 0.1L, d = 100;
        const long double a0 = d * std::sqrt(S / T) / (2 * std::sqrt(t));
        const long double x = std::sqrt(T * t / S) / l;
        const long double fraccion = std::erfc(a0) - std::exp(d / l + x * x) * std::erfc(x + a0);
        EXPECT_NEAR(a.pasos[0].caudal_detraido, 1000 * static_cast<double>(fraccion), 1e-9);
    }
}

namespace {

struct Fila {
    std::string modelo;
    double t, lambda, goteo, p1, p2, caudal, volumen;
};

std::vector<Fila> referencia() {
    std::vector<Fila> filas;
    for (const auto& [modelo, v] : pruebas::leer_referencia<7>(
             "referencia_semiconfinados.csv", "modelo,t,lambda,K,p1,p2,caudal,volumen"))
        filas.push_back({modelo, v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
    return filas;
}

} // namespace

// A study built from a row of the multiple-precision table (T 1000, S 0,1, d 100, so that t′ is
// t in days and the volume's scale S·d²/T is 1 day), pumping 1000 m³/day from day 0 in one step
// that ends at t′: its rate and its volume are 1000 times the row's, through every key of the
// project's model.
TEST(ModelosGoteo, ElCalculoDaLaTablaDeReferencia) {
    int probadas = 0;
    for (const Fila& f : referencia()) {
        const double sigma = f.modelo == "hunt2003" ? 0.1 / f.p1 : 1;
        if (f.t < 0.1 || f.t > 1e4 || sigma > 1)
            continue;
        TextosModelo t;
        if (f.modelo == "hunt2003") {
            // λ = λ′·T/d, K′/B′ = K·T/d² with B′ = 2, σ = S/ε.
            t = hunt2003(forma_general(f.lambda * 10), forma_general(f.goteo * 0.1 * 2), "2",
                forma_general(sigma));
        } else {
            // T₁ = τ·T, S₁ = ς·S, K′/B′ = K·T/d², λ = λ′·T₁/d.
            t = ward_lough(forma_general(f.lambda * f.p1 * 10), forma_general(f.p1 * 1000),
                forma_general(f.p2 * 0.1), forma_general(f.goteo * 0.1));
        }
        const ModeloComprobado m = comprobar_modelo(t, 100);
        ASSERT_TRUE(m.modelo) << m.mensaje;
        Estudio e {{1000, 0.1}, 100, f.t, 1, {}, *m.modelo};
        e.programa.anadir({1000, f.t});
        const ResultadoSimulacion r = simular(e);
        ASSERT_EQ(r.pasos.size(), 1u);
        const std::string donde = f.modelo + " t'=" + std::to_string(f.t)
            + " lambda'=" + std::to_string(f.lambda) + " K=" + std::to_string(f.goteo);
        // The texts carry 17 digits; the kernels agree with the table to 1e-9.
        EXPECT_NEAR(r.pasos[0].caudal_detraido / 1000, f.caudal, 2e-9) << donde;
        EXPECT_NEAR(r.pasos[0].acumulado / 1000, f.volumen, 2e-9 * std::max(1.0, f.volumen))
            << donde;
        ++probadas;
    }
    EXPECT_GT(probadas, 20);
}

// With an impervious aquitard Hunt (2003) is Hunt (1999): the same run.
TEST(ModelosGoteo, Hunt2003SinGoteoEsHunt1999) {
    const ResultadoSimulacion a = simular(ejemplo(modelo_de(hunt2003("1,5", "0", "5", "0,2"))));
    const ResultadoSimulacion b = simular(ejemplo({Solucion::Hunt, 1.5, std::nullopt}));
    ASSERT_EQ(a.pasos.size(), 4u);
    EXPECT_EQ(a.pasos, b.pasos);
}

// --- Main window --------------------------------------------------------------------------

TEST(ModelosGoteo, LineaDelModelo) {
    EXPECT_EQ(linea_modelo(hantush("200")),
        "Modelo: Hantush (1965), longitud de filtración del lecho 200 m");
    EXPECT_EQ(linea_modelo(hunt2003("1,5", "0,01", "5", "0,2")),
        "Modelo: Hunt (2003), acuitardo con goteo; conductancia del lecho 1,5 m/día");
    EXPECT_EQ(linea_modelo(ward_lough("2", "250", "0,2", "0,003")),
        "Modelo: Ward y Lough (2011), dos acuíferos; conductancia del lecho 2 m/día");
    EXPECT_EQ(linea_modelo(hantush("")), "Modelo: datos no válidos (menú Simulación, Modelo…)");
}

// --- Uncertainty --------------------------------------------------------------------------

TEST(ModelosGoteo, RangosDeIncertidumbre) {
    TextosIncertidumbre t;
    t.filtracion = {"100", "300"};
    const Modelo h = modelo_de(hantush("200"));
    const IncertidumbreComprobada c = comprobar_incertidumbre(t, h);
    ASSERT_TRUE(c.incertidumbre) << c.mensaje;
    EXPECT_EQ(c.incertidumbre->filtracion, (Rango {100, 300}));
    EXPECT_EQ(comprobar_incertidumbre(t, {}).mensaje,
        "Un rango de la Longitud de filtración necesita la solución de Hantush");
    t.filtracion = {"300", "100"};
    EXPECT_EQ(comprobar_incertidumbre(t, h).mensaje,
        "El mínimo del rango de la Longitud de filtración es mayor que el máximo");
    t.filtracion = {"0", "100"};
    EXPECT_EQ(comprobar_incertidumbre(t, h).mensaje,
        "El rango de la Longitud de filtración tiene que ser mínimo;máximo, dos números mayores "
        "que 0");
    EXPECT_EQ(comprobar_incertidumbre(t, h, FormaRangos::Cajas).mensaje,
        "El mínimo del rango de la Longitud de filtración es 0: tiene que ser mayor que 0");

    TextosIncertidumbre k;
    k.conductividad_acuitardo = {"0,001", "0,1"};
    const Modelo h3 = modelo_de(hunt2003("1", "0,01", "5", "0,2"));
    const IncertidumbreComprobada c3 = comprobar_incertidumbre(k, h3);
    ASSERT_TRUE(c3.incertidumbre) << c3.mensaje;
    EXPECT_EQ(c3.incertidumbre->conductividad_acuitardo, (Rango {0.001, 0.1}));
    EXPECT_EQ(comprobar_incertidumbre(k, h).mensaje,
        "Un rango de la Conductividad del acuitardo necesita la solución de Hunt (2003)");
    k.conductividad_acuitardo = {"0,1", "0,001"};
    EXPECT_EQ(comprobar_incertidumbre(k, h3).mensaje,
        "El mínimo del rango de la Conductividad del acuitardo es mayor que el máximo");
    k.conductividad_acuitardo = {"0,1", std::nullopt};
    EXPECT_EQ(comprobar_incertidumbre(k, h3).mensaje,
        "El rango de la Conductividad del acuitardo tiene que ser mínimo;máximo, dos números "
        "mayores que 0");

    // A conductance range is the leaky models' too.
    TextosIncertidumbre lambda;
    lambda.conductancia = {"0,5", "2"};
    EXPECT_TRUE(comprobar_incertidumbre(lambda, h3).incertidumbre);
    EXPECT_TRUE(comprobar_incertidumbre(lambda, modelo_de(ward_lough("1", "250", "0,2", "0,003")))
                    .incertidumbre);
    EXPECT_EQ(comprobar_incertidumbre(lambda, h).mensaje,
        "Un rango de la Conductancia del lecho necesita la solución de Hunt");
}

// Each realization runs the model with its drawn value, log-uniform in the range; the tornado's
// ends are the runs at the range's ends.
TEST(ModelosGoteo, BandasConFiltracionYAcuitardo) {
    const struct {
        Modelo modelo;
        Parametro parametro;
        Rango rango;
    } casos[] = {
        {modelo_de(hantush("200")), Parametro::Filtracion, {50, 800}},
        {modelo_de(hunt2003("1", "0,01", "5", "0,2")), Parametro::ConductividadAcuitardo,
            {0.001, 0.1}},
    };
    for (const auto& k : casos) {
        const Estudio e = ejemplo(k.modelo);
        Incertidumbre inc;
        (k.parametro == Parametro::Filtracion ? inc.filtracion : inc.conductividad_acuitardo)
            = k.rango;
        inc.realizaciones = 64;
        const std::vector<Realizacion> muestras = muestrear(e, inc);
        ASSERT_EQ(muestras.size(), 64u);
        // Log-uniform: as many draws below the geometric mean as above it, one per stratum.
        const double media = std::sqrt(k.rango.minimo * k.rango.maximo);
        int debajo = 0;
        for (const Realizacion& r : muestras) {
            const double v
                = k.parametro == Parametro::Filtracion ? r.filtracion : r.conductividad_acuitardo;
            EXPECT_GE(v, k.rango.minimo);
            EXPECT_LE(v, k.rango.maximo);
            debajo += v < media;
            EXPECT_EQ(r.transmisividad, 1000);
        }
        EXPECT_EQ(debajo, 32);

        const ResultadoBandas b = calcular_bandas(e, inc);
        ASSERT_EQ(b.pasos.size(), 4u);
        ASSERT_EQ(b.sensibilidad.size(), 1u);
        EXPECT_EQ(b.sensibilidad[0].parametro, k.parametro);
        Modelo en_minimo = k.modelo;
        Modelo en_maximo = k.modelo;
        if (k.parametro == Parametro::Filtracion) {
            en_minimo.filtracion = k.rango.minimo;
            en_maximo.filtracion = k.rango.maximo;
        } else {
            en_minimo.conductividad_acuitardo = k.rango.minimo;
            en_maximo.conductividad_acuitardo = k.rango.maximo;
        }
        EXPECT_EQ(b.sensibilidad[0].en_minimo, simular(ejemplo(en_minimo)).pasos[3].acumulado);
        EXPECT_EQ(b.sensibilidad[0].en_maximo, simular(ejemplo(en_maximo)).pasos[3].acumulado);
        // A longer leakance length or a more pervious aquitard takes less from the river.
        EXPECT_GT(b.sensibilidad[0].en_minimo, b.sensibilidad[0].en_maximo);
        // The bands hold the deterministic run's final value.
        const double final = simular(e).pasos[3].acumulado;
        EXPECT_LE(b.pasos[3].acumulado.p05, final);
        EXPECT_GE(b.pasos[3].acumulado.p95, final);
    }
}

// --- The run off the step grid ------------------------------------------------------------

// The full-capacity study with its 500 periods ending off the step grid (1,9937 days each)
// holds a leaky kernel as its interpolant: the run is the one with the kernel evaluated at every
// time, to 1e-11 of the cumulative depletion and 1e-9 m³/day of the rate (the pumping is 100 to
// 400 m³/day); planned or not, the same doubles. On the grid, or for the other models, or with
// few terms, the kernel is evaluated directly.
TEST(ModelosGoteo, FueraDeLaMallaConInterpolante) {
    for (const TextosModelo& t :
        {hunt2003("1", "0,01", "5", "0,2"), ward_lough("1", "250", "0,2", "0,003")}) {
        SCOPED_TRACE(t.solucion);
        Estudio e = estudio_lleno();
        e.modelo = modelo_de(t);
        EXPECT_EQ(interpolacion(e), std::nullopt); // on the grid
        Programa fuera;
        for (int i = 1; i <= kMaxPeriodos; ++i)
            fuera.anadir({100.0 + (i % 7) * 50.0, 1.9937 * i});
        e.programa = fuera;
        ASSERT_EQ(interpolacion(e), 1000.0);

        const ResultadoSimulacion interpolada = simular(e);
        const PlanSimulacion plan(e);
        EXPECT_EQ(simular(plan, NucleoEstudio(e)).pasos, interpolada.pasos);
        const ResultadoSimulacion directa = simular(plan,
            NucleoEstudio(e.modelo, e.distancia, e.acuifero.transmisividad, e.acuifero.coeficiente,
                std::nullopt));
        ASSERT_EQ(interpolada.pasos.size(), 500u);
        ASSERT_EQ(directa.pasos.size(), 500u);
        for (std::size_t i = 0; i < 500; ++i) {
            const Paso& a = interpolada.pasos[i];
            const Paso& b = directa.pasos[i];
            EXPECT_NEAR(a.acumulado, b.acumulado, 1e-11 * b.acumulado + 1e-12) << i;
            EXPECT_NEAR(a.caudal_detraido, b.caudal_detraido, 1e-9) << i;
        }
        // A different answer would show here: the interpolant is not the kernel bit for bit.
        EXPECT_NE(interpolada.pasos, directa.pasos);

        Estudio pocos = e;
        pocos.num_tiempos = 4;
        EXPECT_EQ(interpolacion(pocos), std::nullopt);
        Estudio hunt = e;
        hunt.modelo = {Solucion::Hunt, 1, std::nullopt};
        EXPECT_EQ(interpolacion(hunt), std::nullopt);
    }
}

// The report's uncertainty section names the new ranges as the conductance's is named.
TEST(ModelosGoteo, InformeConLosRangosNuevos) {
    const struct {
        Modelo modelo;
        Parametro parametro;
        Rango rango;
        std::string linea;
    } casos[] = {
        {modelo_de(hantush("200")), Parametro::Filtracion, {50, 800},
            "Longitud de Filtraci\xF3n del Lecho (m) : 50 a 800\r\n"},
        {modelo_de(hunt2003("1", "0,01", "5", "0,2")), Parametro::ConductividadAcuitardo,
            {0.001, 0.1},
            "Conductividad Vertical del Acuitardo (m/d\xED"
            "a) : 0,001 a 0,1\r\n"},
    };
    for (const auto& k : casos) {
        const Estudio e = ejemplo(k.modelo);
        Incertidumbre inc;
        (k.parametro == Parametro::Filtracion ? inc.filtracion : inc.conductividad_acuitardo)
            = k.rango;
        inc.realizaciones = 20;
        const std::string informe = texto_informe(e, simular(e), inc, calcular_bandas(e, inc));
        const std::string cabecera = "INCERTIDUMBRE: RANGOS DE LOS PAR\xC1METROS";
        const auto desde = informe.find(cabecera);
        ASSERT_NE(desde, std::string::npos);
        EXPECT_NE(informe.find(std::string(17, ' ') + k.linea, desde), std::string::npos)
            << informe.substr(desde, 600);
    }
}

// The window keeps every key of a leaky model through the dialog, a save and a load, and names
// the model in its line.
TEST(ModelosGoteo, VentanaGuardaYCargaElModelo) {
    CarpetaTemporal carpeta;
    const std::string proyecto = carpeta / "p.ini";
    const TextosModelo ward = ward_lough("2", "250", "0,2", "0,003");
    PuertoGuion puerto;
    ControladorPrincipal c(puerto);
    c.iniciar();
    c.cajas().distancia = "100";
    puerto.espera(PuertoGuion::DialogoModelo {ward}).espera(PuertoGuion::Guardar {proyecto});
    EXPECT_EQ(c.elegir_modelo(), Desenlace::Hecho);
    EXPECT_EQ(puerto.linea_modelo,
        "Modelo: Ward y Lough (2011), dos acuíferos; conductancia del lecho 2 m/día");
    ASSERT_EQ(c.guardar_proyecto(), Desenlace::Hecho);

    ControladorPrincipal otro(puerto);
    otro.iniciar();
    puerto.espera(PuertoGuion::Abrir {proyecto});
    otro.cargar_proyecto();
    EXPECT_EQ(otro.cajas().modelo, ward);
    EXPECT_EQ(puerto.linea_modelo,
        "Modelo: Ward y Lough (2011), dos acuíferos; conductancia del lecho 2 m/día");
}
