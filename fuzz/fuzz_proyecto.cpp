// A project file of arbitrary bytes, loaded and calculated as the main window would.
//
// The bytes go to a temporary file, which "Cargar Datos de Simulación" loads. Whatever the
// file holds, the schedule must keep its invariants. The loaded data is then saved to a new
// project and loaded into a fresh window, which must see the same boxes and the same schedule.
// Last "Calcular" runs with the report in a temporary file: when the checks pass, a real run
// writes a real report, whose steps must be whole and finite.

#include "core/ventana/controlador.h"
#include "core/ventana/puerto_automatico.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace fluxen;

namespace {

// Answers every dialog with the file the run is about and every question with Yes, and
// keeps what the controller shows.
class PuertoFuzz final : public PuertoAutomatico {
public:
    void mostrar_mensaje(const std::string&) override { ++mensajes; }
    void mostrar_lista(const std::vector<std::string>& lineas) override {
        lineas_lista = lineas.size();
    }
    void mostrar_resultados(const Estudio& e, const ResultadoSimulacion& r, const std::string&,
        const ResultadoBandas*, const ResultadoDescensos*) override {
        ++resultados;
        estudio = e;
        resultado = r;
    }

    std::size_t lineas_lista = 0;
    int mensajes = 0;
    int resultados = 0;
    Estudio estudio;
    ResultadoSimulacion resultado;
};

[[noreturn]] void fallo(const char* que) {
    std::fprintf(stderr, "fuzz_proyecto: %s\n", que);
    std::abort();
}

void exigir(bool condicion, const char* que) {
    if (!condicion)
        fallo(que);
}

const char* const kNombres[] = {"p.ini", "copia.ini", "informe.txt"};

// A folder of this process for the project, its copy and the report; the fuzzer runs the
// inputs one after another, so the same names serve every input. Removed at exit.
const std::string& carpeta() {
    static const std::string ruta = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string patron = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz_proyecto.XXXXXX";
        if (!::mkdtemp(patron.data()))
            fallo("no temporary folder");
        return patron;
    }();
    static const bool limpieza = std::atexit([] {
        for (const char* nombre : kNombres)
            std::remove((carpeta() + "/" + nombre).c_str());
        ::rmdir(carpeta().c_str());
    }) == 0;
    (void)limpieza;
    return ruta;
}

void escribir(const std::string& ruta, const std::uint8_t* datos, std::size_t tamano) {
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    exigir(f != nullptr, "cannot create the project file");
    exigir(tamano == 0 || std::fwrite(datos, 1, tamano, f) == tamano, "cannot write the project");
    exigir(std::fclose(f) == 0, "cannot close the project");
}

void invariantes_programa(const Programa& programa, const PuertoFuzz& puerto) {
    exigir(programa.size() <= kMaxPeriodos, "period count out of 0..500");
    for (std::size_t i = 0; i < programa.size(); ++i) {
        const Periodo& p = programa[i];
        exigir(std::isfinite(p.caudal) && p.caudal >= 0, "a rate below 0 or not finite");
        exigir(std::isfinite(p.fin) && p.fin > 0, "an end instant not above 0 or not finite");
        if (i > 0)
            exigir(programa[i - 1].fin <= p.fin, "the schedule is not sorted by end instant");
    }
    exigir(puerto.lineas_lista == programa.size(), "the list does not show every period");
}

std::size_t contar_lineas(const std::string& ruta) {
    std::FILE* f = std::fopen(ruta.c_str(), "rb");
    exigir(f != nullptr, "the report of a run cannot be read");
    std::size_t lineas = 0;
    int anterior = 0;
    for (int c; (c = std::fgetc(f)) != EOF; anterior = c)
        if (c == '\n') {
            exigir(anterior == '\r', "a report line that does not end in CR LF");
            ++lineas;
        }
    std::fclose(f);
    return lineas;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const std::string proyecto = carpeta() + "/" + kNombres[0];
    const std::string copia = carpeta() + "/" + kNombres[1];
    const std::string informe = carpeta() + "/" + kNombres[2];
    escribir(proyecto, datos, tamano);
    std::remove(copia.c_str());
    std::remove(informe.c_str());

    PuertoFuzz puerto;
    ControladorPrincipal c(puerto);
    c.iniciar();
    puerto.abrir = proyecto;
    (void)c.cargar_proyecto();
    invariantes_programa(c.programa(), puerto);

    // Saved and loaded again, the project gives the same boxes and the same schedule.
    puerto.guardar = copia;
    exigir(c.guardar_proyecto() == Desenlace::Hecho, "a new project could not be saved");
    {
        PuertoFuzz otro_puerto;
        ControladorPrincipal recargado(otro_puerto);
        recargado.iniciar();
        otro_puerto.abrir = copia;
        exigir(recargado.cargar_proyecto() == Desenlace::Hecho, "the saved project is refused");
        exigir(otro_puerto.mensajes == 0, "loading the saved project shows a message");
        exigir(static_cast<const TextosEstudio&>(c.cajas())
                == static_cast<const TextosEstudio&>(recargado.cajas()),
            "a box changed through a save and a load");
        exigir(
            c.programa() == recargado.programa(), "the schedule changed through a save and a load");
    }

    c.cajas().fichero_informe = informe;
    const Desenlace r = c.calcular();
    invariantes_programa(c.programa(), puerto);
    if (r != Desenlace::Hecho) {
        exigir(puerto.resultados == 0, "results shown for a refused run");
        return 0;
    }
    exigir(puerto.resultados == 1, "a run without its results window");
    const ResultadoSimulacion& run = puerto.resultado;
    const int n = puerto.estudio.num_tiempos;
    exigir(n >= 1 && n <= kMaxPasos, "a run with a step count out of 1..500");
    exigir(run.pasos.size() <= static_cast<std::size_t>(n), "more steps than asked for");
    for (std::size_t i = 0; i < run.pasos.size(); ++i) {
        const Paso& p = run.pasos[i];
        exigir(std::isfinite(p.inicio) && std::isfinite(p.fin) && std::isfinite(p.bombeado)
                && std::isfinite(p.detraido) && std::isfinite(p.acumulado),
            "a step value that is not finite");
        // Only the ratio of the step that stopped a run may have overflowed.
        const bool ultimo_de_un_run_detenido
            = run.fin != FinSimulacion::Completa && i + 1 == run.pasos.size();
        exigir(
            std::isfinite(p.relacion) || ultimo_de_un_run_detenido, "a ratio that is not finite");
    }
    // The report: 21 fixed lines and one per period, then one per step computed, also when
    // the run stopped on an overflow.
    exigir(contar_lineas(informe) == 21 + c.programa().size() + run.pasos.size(),
        "the report does not hold one line per period and per step");
    if (run.fin == FinSimulacion::Completa)
        exigir(run.pasos.size() == static_cast<std::size_t>(n), "a whole run missed steps");
    return 0;
}
