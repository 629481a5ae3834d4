// ejecutar, the run that the window and the command line share: the bytes it writes, its work
// behind the port (off the caller's thread here, as the window runs it), the progress it
// reports, the overwrite question before any work, and a cancel that writes nothing. The
// messages of each refusal are tested through the window (test_controlador.cpp) and the
// command line (test_cli.cpp).

#include "ayuda_pruebas.h"

#include "core/casos/cargar_guardar.h"
#include "core/casos/ejecutar.h"

#include <gtest/gtest.h>

#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

using namespace fluxen;
using namespace fluxen::pruebas;

namespace {

// Answers the overwrite question with `respuesta` and runs the work on a thread of its own,
// recording every progress report; `cancelar_en` sets the cancel flag before the work starts
// (0) or at the n-th progress report.
class PuertoPrueba final : public PuertoEjecucion {
public:
    bool preguntar(const std::string& texto) override {
        preguntas.push_back(texto);
        return respuesta;
    }
    void calcular_con_progreso(const std::function<void(const Progreso&)>& trabajo) override {
        ++trabajos;
        cancelar = cancelar_en == 0;
        Progreso progreso;
        progreso.cancelar = &cancelar;
        progreso.avance = [this](int hechas, int total) {
            const std::lock_guard cierre(mutex_);
            avances.emplace_back(hechas, total);
            if (static_cast<int>(avances.size()) == cancelar_en)
                cancelar = true;
            if (fallo_al_avanzar)
                std::rethrow_exception(fallo_al_avanzar);
        };
        std::exception_ptr fallo;
        std::thread hilo([&] {
            try {
                trabajo(progreso);
            } catch (...) {
                fallo = std::current_exception();
            }
        });
        hilo.join();
        if (fallo)
            std::rethrow_exception(fallo);
    }

    bool respuesta = true;
    int cancelar_en = -1; ///< never
    std::exception_ptr fallo_al_avanzar; ///< thrown by the work where it reports its progress
    std::vector<std::string> preguntas;
    std::vector<std::pair<int, int>> avances;
    int trabajos = 0;

private:
    std::atomic<bool> cancelar {false};
    std::mutex mutex_;
};

class Ejecutar : public testing::Test {
protected:
    // The example project, with these lines added (a [Incertidumbre] section).
    Proyecto ejemplo(const std::string& anadido = {}) {
        const std::string ruta = carpeta / "p.ini";
        escribir_bytes(
            ruta, leer_bytes(std::string(FLUXEN_EXAMPLES) + "/ejemplo_basico.ini") + anadido);
        CargaProyecto carga = cargar_proyecto(ruta, Programa {});
        EXPECT_EQ(carga.estado, EstadoCarga::Cargado);
        return std::move(carga.proyecto);
    }

    CarpetaTemporal carpeta;
    PuertoPrueba puerto;
    const std::string con_rangos
        = "[Incertidumbre]\r\nRealizaciones=77\r\nTransmisividad=500;2000\r\n";
};

} // namespace

// The example's report is the one the program always wrote for it; with ranges, the report
// with its uncertainty section and the bands CSV hold the bands of calcular_bandas, and the
// CSV the run's steps.
TEST_F(Ejecutar, WritesTheRunsOutputs) {
    Proyecto p = ejemplo();
    PeticionEjecucion peticion;
    peticion.informe = carpeta / "informe.txt";
    ResultadoEjecucion e = ejecutar(p.textos, p.programa, peticion, puerto);
    EXPECT_EQ(e.desenlace, Desenlace::Hecho);
    EXPECT_EQ(e.mensaje, "");
    EXPECT_EQ(leer_bytes(peticion.informe),
        leer_bytes(std::string(FLUXEN_TEST_DATA) + "/informe_ejemplo_basico.txt"));
    ASSERT_TRUE(e.simulacion && e.estudio);
    EXPECT_EQ(e.simulacion->pasos.size(), 4u);
    EXPECT_FALSE(e.bandas);
    EXPECT_TRUE(puerto.avances.empty());

    p = ejemplo(con_rangos);
    peticion.informe = carpeta / "bandas.txt";
    peticion.csv = carpeta / "pasos.csv";
    peticion.bandas = carpeta / "bandas.csv";
    e = ejecutar(p.textos, p.programa, peticion, puerto);
    EXPECT_EQ(e.desenlace, Desenlace::Hecho);
    ASSERT_TRUE(e.estudio && e.simulacion && e.bandas);
    Incertidumbre inc;
    inc.transmisividad = Rango {500, 2000};
    inc.realizaciones = 77;
    const ResultadoSimulacion r = simular(*e.estudio);
    const ResultadoBandas b = calcular_bandas(*e.estudio, inc);
    EXPECT_EQ(leer_bytes(peticion.informe), texto_informe(*e.estudio, r, inc, b));
    EXPECT_EQ(leer_bytes(*peticion.csv), texto_csv(r));
    EXPECT_EQ(leer_bytes(*peticion.bandas), texto_csv_bandas(b));
    EXPECT_EQ(puerto.trabajos, 2);
    EXPECT_EQ(entradas(carpeta.ruta()),
        (std::set<std::string> {"p.ini", "informe.txt", "bandas.txt", "pasos.csv", "bandas.csv"}));
}

// The realizations are the progress: it never goes back and ends at the total.
TEST_F(Ejecutar, ProgressReachesTheTotal) {
    Proyecto p = ejemplo(con_rangos);
    PeticionEjecucion peticion;
    peticion.informe = carpeta / "informe.txt";
    ASSERT_EQ(ejecutar(p.textos, p.programa, peticion, puerto).desenlace, Desenlace::Hecho);
    ASSERT_FALSE(puerto.avances.empty());
    for (std::size_t i = 1; i < puerto.avances.size(); ++i)
        EXPECT_GE(puerto.avances[i].first, puerto.avances[i - 1].first);
    EXPECT_EQ(puerto.avances.back(), std::make_pair(77, 77));
}

// Cancelled before the run starts, or at the uncertainty study's first report: nothing is
// written, an older report stays, nothing is left beside it, and no results come back.
TEST_F(Ejecutar, CancelWritesNothing) {
    struct Caso {
        const char* que;
        std::string anadido;
        int cancelar_en;
    };
    for (const Caso& caso :
        {Caso {"before the run, no ranges", "", 0}, Caso {"before the run, ranges", con_rangos, 0},
            Caso {"during the bands", con_rangos, 1}}) {
        Proyecto p = ejemplo(caso.anadido);
        escribir_bytes(carpeta / "informe.txt", "older report");
        PeticionEjecucion peticion;
        peticion.informe = carpeta / "informe.txt";
        peticion.csv = carpeta / "pasos.csv";
        peticion.forzar = true;
        puerto.cancelar_en = caso.cancelar_en;
        puerto.avances.clear();
        const ResultadoEjecucion e = ejecutar(p.textos, p.programa, peticion, puerto);
        EXPECT_EQ(e.desenlace, Desenlace::Cancelado) << caso.que;
        EXPECT_EQ(e.mensaje, "") << caso.que;
        EXPECT_FALSE(e.simulacion || e.bandas) << caso.que;
        EXPECT_EQ(leer_bytes(carpeta / "informe.txt"), "older report") << caso.que;
        EXPECT_EQ(entradas(carpeta.ruta()), (std::set<std::string> {"p.ini", "informe.txt"}))
            << caso.que;
        if (caso.cancelar_en == 0)
            EXPECT_TRUE(puerto.avances.empty()) << caso.que;
        else
            EXPECT_LT(puerto.avances.back().first, 77) << caso.que;
    }
    EXPECT_TRUE(puerto.preguntas.empty()); // --force
}

// Out of memory in the middle of the uncertainty study, where an allocation fails or a worker
// thread cannot be made (the failure is thrown where the work reports its progress): the run
// stops with the message, writes nothing and leaves the older report and bands as they were.
TEST_F(Ejecutar, OutOfMemoryWritesNothing) {
    const std::pair<const char*, std::exception_ptr> fallos[] = {
        {"an allocation", std::make_exception_ptr(std::bad_alloc())},
        {"a thread",
            std::make_exception_ptr(std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again)))},
    };
    for (const auto& [que, fallo] : fallos) {
        Proyecto p = ejemplo(con_rangos);
        escribir_bytes(carpeta / "informe.txt", "older report");
        escribir_bytes(carpeta / "bandas.csv", "older bands");
        PeticionEjecucion peticion;
        peticion.informe = carpeta / "informe.txt";
        peticion.csv = carpeta / "pasos.csv";
        peticion.bandas = carpeta / "bandas.csv";
        peticion.forzar = true;
        puerto.fallo_al_avanzar = fallo;
        const ResultadoEjecucion e = ejecutar(p.textos, p.programa, peticion, puerto);
        EXPECT_EQ(e.desenlace, Desenlace::SinMemoria) << que;
        EXPECT_EQ(
            e.mensaje, "No hay memoria suficiente para el cálculo: no se ha escrito ningún fichero")
            << que;
        EXPECT_FALSE(e.simulacion || e.bandas) << que;
        EXPECT_EQ(leer_bytes(carpeta / "informe.txt"), "older report") << que;
        EXPECT_EQ(leer_bytes(carpeta / "bandas.csv"), "older bands") << que;
        EXPECT_EQ(entradas(carpeta.ruta()),
            (std::set<std::string> {"p.ini", "informe.txt", "bandas.csv"}))
            << que;
    }
    // Any other failure of the system is not taken for one of memory.
    Proyecto p = ejemplo(con_rangos);
    PeticionEjecucion peticion;
    peticion.informe = carpeta / "informe.txt";
    peticion.forzar = true;
    puerto.fallo_al_avanzar = std::make_exception_ptr(
        std::system_error(std::make_error_code(std::errc::operation_not_permitted)));
    EXPECT_THROW((void)ejecutar(p.textos, p.programa, peticion, puerto), std::system_error);
}

// The overwrite question comes before any work: answered No, nothing runs.
TEST_F(Ejecutar, QuestionBeforeTheWork) {
    Proyecto p = ejemplo();
    escribir_bytes(carpeta / "informe.txt", "older report");
    PeticionEjecucion peticion;
    peticion.informe = carpeta / "informe.txt";
    puerto.respuesta = false;
    const ResultadoEjecucion e = ejecutar(p.textos, p.programa, peticion, puerto);
    EXPECT_EQ(e.desenlace, Desenlace::Cancelado);
    EXPECT_EQ(e.mensaje, "");
    EXPECT_EQ(puerto.preguntas,
        std::vector<std::string> {
            "Se dispone a sobreescribir el fichero " + peticion.informe + " . Esta seguro?"});
    EXPECT_EQ(puerto.trabajos, 0);
    EXPECT_EQ(leer_bytes(peticion.informe), "older report");
}

// A bands output needs ranges: refused before any question or work.
TEST_F(Ejecutar, BandsNeedRanges) {
    Proyecto p = ejemplo();
    escribir_bytes(carpeta / "informe.txt", "older report");
    PeticionEjecucion peticion;
    peticion.informe = carpeta / "informe.txt";
    peticion.bandas = carpeta / "bandas.csv";
    const ResultadoEjecucion e = ejecutar(p.textos, p.programa, peticion, puerto);
    EXPECT_EQ(e.desenlace, Desenlace::Rechazado);
    EXPECT_EQ(e.mensaje,
        "El proyecto no tiene rangos de incertidumbre ([Incertidumbre]): --bands no tiene "
        "bandas que escribir");
    EXPECT_TRUE(puerto.preguntas.empty());
    EXPECT_EQ(puerto.trabajos, 0);
    EXPECT_EQ(entradas(carpeta.ruta()), (std::set<std::string> {"p.ini", "informe.txt"}));
}
