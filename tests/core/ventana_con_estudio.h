#pragma once

#include "ayuda_pruebas.h"
#include "core/ventana/controlador.h"

#include <gtest/gtest.h>

#include <utility>

namespace fluxen::pruebas {

/// The main window's controller with a study that passes every check in its boxes (two
/// periods, 40 days in 4 steps), through a scripted port; the report goes to a temporary folder.
class VentanaConEstudio : public testing::Test {
protected:
    void SetUp() override {
        c.iniciar();
        CajasVentana& t = c.cajas();
        t.transmisividad = "1000";
        t.coeficiente = "0,1";
        t.distancia = "100";
        t.tiempo_estudio = "40";
        t.num_tiempos = "4";
        t.fichero_informe = carpeta / "informe.txt";
        for (const auto& [q, fin] : {std::pair {"1000", "10"}, std::pair {"500", "30"}}) {
            t.caudal = q;
            t.instante = fin;
            c.anadir_periodo();
        }
    }
    PuertoGuion puerto;
    ControladorPrincipal c {puerto};
    CarpetaTemporal carpeta;
};

} // namespace fluxen::pruebas
