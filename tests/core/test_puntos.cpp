// The observation points of [Descensos]: reading and writing the section, and their checks
// (core/formulario/comprobar.h), each refusal with its message.

#include "ayuda_pruebas.h"
#include "core/casos/cargar_guardar.h"
#include "core/formulario/comprobar.h"
#include "core/proyecto/contenido.h"
#include "core/proyecto/perfil.h"
#include "core/ventana/controlador.h"
#include "ventana_con_estudio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fluxen;
using fluxen::pruebas::leer_bytes;

namespace {

const std::string kCabecera = "[Cabecera]\r\nTipo=FLUXEN\r\n[Datos]\r\nTransmisividad=1000\r\n"
                              "Coeficiente=0,1\r\nDistancia=100\r\nTiempo=40\r\nNumero=4\r\n"
                              "Fichero=x.txt\r\nBombeos=0\r\n";

Estudio estudio(std::optional<double> limite = std::nullopt) {
    Estudio e;
    e.acuifero = {1000, 0.1};
    e.distancia = 100;
    e.modelo.limite = limite;
    return e;
}

} // namespace

// A project without the section has no points and saves without it; one with it reads the
// count and the points as stored, and saves them back byte for byte.
TEST(Puntos, TheSectionIsReadAndWrittenAsStored) {
    Perfil sin = Perfil::desde_bytes(kCabecera);
    const TextosEstudio t = leer_textos(sin);
    EXPECT_FALSE(t.descensos.seccion);
    EXPECT_TRUE(t.descensos.puntos.empty());
    escribir_proyecto(sin, Proyecto {t, {}});
    EXPECT_EQ(sin.a_bytes().find("Descensos"), std::string::npos);

    const std::string seccion = "[Descensos]\r\nPuntos=3\r\nPunto1=50;0\r\nPunto2=-20,5; 30\r\n"
                                "Punto3=x\r\nPunto4=9;9\r\n";
    Perfil con = Perfil::desde_bytes(kCabecera + seccion);
    const TextosEstudio leidos = leer_textos(con);
    EXPECT_TRUE(leidos.descensos.seccion);
    EXPECT_EQ(leidos.descensos.cuantos, "3");
    EXPECT_EQ(leidos.descensos.puntos, (std::vector<std::string> {"50;0", "-20,5; 30", "x"}));
    escribir_proyecto(con, Proyecto {leidos, {}});
    EXPECT_NE(con.a_bytes().find(seccion), std::string::npos) << con.a_bytes();

    // Points added by the dialog write the section into a project that had none.
    Proyecto nuevo {t, {}};
    nuevo.textos.descensos = {true, "1", {"10;20"}};
    Perfil escrito;
    escribir_proyecto(escrito, nuevo);
    EXPECT_NE(escrito.a_bytes().find("\r\n[Descensos]\r\nPuntos=1\r\nPunto1=10;20\r\n"),
        std::string::npos)
        << escrito.a_bytes();
    EXPECT_EQ(cargar_proyecto(escrito, {}).proyecto.textos.descensos, nuevo.textos.descensos);
}

// The checks in order, each with its message; the first bad point is named.
TEST(Puntos, ChecksAndTheirMessages) {
    std::vector<std::string> muchos;
    for (int i = 0; i < 51; ++i)
        muchos.push_back(std::to_string(i + 1) + ";0");
    const struct {
        TextosDescensos textos;
        std::optional<double> limite;
        const char* mensaje; // nullptr: accepted
        std::vector<PuntoDescenso> puntos;
    } casos[] = {
        {{false, "", {}}, {}, nullptr, {}},
        {{true, "0", {}}, {}, nullptr, {}},
        {{true, "2", {"50;0", " -20.5 ; 3e1 "}}, {}, nullptr, {{50, 0}, {-20.5, 30}}},
        {{true, "1", {"300;0"}}, 300.0, nullptr, {{300, 0}}},
        {{true, "1", {"100;1e-9"}}, {}, nullptr, {{100, 1e-9}}},
        {{true, "", {}}, {},
            "El número de puntos de observación (Puntos, sección [Descensos]) "
            "no es un número entero",
            {}},
        {{true, "dos", {}}, {},
            "El número de puntos de observación (Puntos, sección "
            "[Descensos]) no es un número entero",
            {}},
        {{true, "-1", {}}, {},
            "El número de puntos de observación (Puntos, sección "
            "[Descensos]) no es un número entero",
            {}},
        {{true, "51", muchos}, {},
            "Hay más de 50 puntos de observación (sección [Descensos]): el máximo es 50", {}},
        {{true, "2", {"50;0", "50"}}, {},
            "El punto de observación 2 no son dos números separados por punto y coma (x;y, en "
            "metros)",
            {}},
        {{true, "1", {"a;b"}}, {},
            "El punto de observación 1 no son dos números separados por punto y coma (x;y, en "
            "metros)",
            {}},
        {{true, "1", {"1;2;3"}}, {},
            "El punto de observación 1 no son dos números separados por punto y coma (x;y, en "
            "metros)",
            {}},
        {{true, "1", {";5"}}, {},
            "El punto de observación 1 no son dos números separados por punto y coma (x;y, en "
            "metros)",
            {}},
        {{true, "3", {"1;1", "100,0;0", "5;5"}}, {}, "El punto de observación 2 está en el pozo",
            {}},
        {{true, "1", {"100;-0"}}, {}, "El punto de observación 1 está en el pozo", {}},
        {{true, "1", {"300,5;0"}}, 300.0,
            "El punto de observación 1 está al otro lado del límite del valle", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.textos.cuantos + " " + (c.textos.puntos.empty() ? "" : c.textos.puntos[0]));
        const PuntosComprobados r = comprobar_puntos(c.textos, estudio(c.limite));
        if (c.mensaje) {
            EXPECT_FALSE(r.puntos);
            EXPECT_EQ(r.mensaje, c.mensaje);
            continue;
        }
        ASSERT_TRUE(r.puntos) << r.mensaje;
        ASSERT_EQ(r.puntos->size(), c.puntos.size());
        for (std::size_t i = 0; i < c.puntos.size(); ++i) {
            EXPECT_EQ((*r.puntos)[i].x, c.puntos[i].x);
            EXPECT_EQ((*r.puntos)[i].y, c.puntos[i].y);
        }
    }
}

// The calculate command's checks end with the points: a study with a bad point is refused with
// its message, a good one carries them.
TEST(Puntos, TheStudyCarriesItsPoints) {
    Programa p;
    p.anadir({1000, 10});
    TextosEstudio t;
    t.transmisividad = "1000";
    t.coeficiente = "0,1";
    t.distancia = "100";
    t.tiempo_estudio = "40";
    t.num_tiempos = "4";
    t.fichero_informe = "x.txt";
    t.descensos = {true, "1", {"100;0"}};
    EstudioComprobado c = comprobar_estudio(t, p);
    EXPECT_FALSE(c.estudio);
    EXPECT_EQ(c.mensaje, "El punto de observación 1 está en el pozo");
    t.descensos = {true, "1", {"40;-7"}};
    c = comprobar_estudio(t, p);
    ASSERT_TRUE(c.estudio) << c.mensaje;
    ASSERT_EQ(c.puntos.size(), 1u);
    EXPECT_EQ(c.puntos[0].x, 40);
    EXPECT_EQ(c.puntos[0].y, -7);
}

namespace {

class PuntosVentana : public pruebas::VentanaConEstudio { };

} // namespace

// The dialog's text is a point per line; blank lines are dropped, blanks around a point too.
// Opened and accepted with no points, a project without the section stays without it.
TEST(Puntos, TheDialogsTextIsOnePointPerLine) {
    const TextosDescensos sin {};
    EXPECT_EQ(texto_de_puntos(sin), "");
    EXPECT_EQ(puntos_del_dialogo(sin, " \n\t\n"), sin);
    const TextosDescensos dos = puntos_del_dialogo(sin, "50;0\n\n  -20,5;30 \r\n");
    EXPECT_EQ(dos, (TextosDescensos {true, "2", {"50;0", "-20,5;30"}}));
    EXPECT_EQ(texto_de_puntos(dos), "50;0\n-20,5;30");
    EXPECT_EQ(puntos_del_dialogo(dos, ""), (TextosDescensos {true, "0", {}}));
}

// The dialog is given the points' checks for the well and the model in the boxes; what it
// accepts is kept, and "Calcular" computes the drawdown and hands it to the results window.
TEST_F(PuntosVentana, TheDialogChecksAndTheRunShowsTheDrawdown) {
    c.cajas().modelo = {"Glover", "", "300"};
    puerto.espera(pruebas::PuertoGuion::DialogoPuntos {std::nullopt});
    EXPECT_EQ(c.elegir_puntos(), Desenlace::Cancelado);
    ASSERT_TRUE(puerto.motivo_puntos);
    EXPECT_EQ(puerto.puntos_ofrecidos, "");
    EXPECT_EQ(puerto.motivo_puntos("50;0\n100;0"), "El punto de observación 2 está en el pozo");
    EXPECT_EQ(puerto.motivo_puntos("301;0"),
        "El punto de observación 1 está al otro lado del límite del valle");
    EXPECT_EQ(puerto.motivo_puntos("50;0\n-5;7"), "");

    puerto.espera(pruebas::PuertoGuion::DialogoPuntos {"50;0\n-5;7"});
    EXPECT_EQ(c.elegir_puntos(), Desenlace::Hecho);
    EXPECT_EQ(c.cajas().descensos, (TextosDescensos {true, "2", {"50;0", "-5;7"}}));
    EXPECT_TRUE(c.hay_cambios());

    puerto.espera(pruebas::PuertoGuion::Progreso {false})
        .espera(pruebas::PuertoGuion::Resultados {carpeta / "informe.txt"});
    EXPECT_EQ(c.calcular(), Desenlace::Hecho);
    ASSERT_TRUE(puerto.descensos);
    ASSERT_EQ(puerto.descensos->valores.size(), 2u);
    EXPECT_GT(puerto.descensos->valores[0][0], 0);
    EXPECT_EQ(puerto.descensos->valores[1][3], 0); // across Glover's river
    EXPECT_NE(
        leer_bytes(carpeta / "informe.txt").find("DESCENSOS EN LOS PUNTOS"), std::string::npos);

    // A point refused all the same is kept as typed, and its message shown.
    puerto.espera(pruebas::PuertoGuion::DialogoPuntos {"50"})
        .espera_mensaje("El punto de observación 1 no son dos números separados por punto y "
                        "coma (x;y, en metros)");
    EXPECT_EQ(c.elegir_puntos(), Desenlace::Rechazado);
    EXPECT_EQ(c.cajas().descensos.puntos, std::vector<std::string> {"50"});
}
