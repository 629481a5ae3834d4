// A project file of arbitrary bytes, loaded and calculated as the main window would.
//
// The bytes go to a temporary file, which "Cargar Datos de Simulación" loads. Whatever the
// file holds, the schedule must keep its invariants. The loaded data is then saved to a new
// project and loaded into a fresh window, which must see the same boxes and the same schedule.
// Last "Calcular" runs with the report in a temporary file: when the checks pass, a real run
// writes a real report, whose steps must be whole and finite.

#include "input/controlador.h"
#include "model/datos.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

using namespace fluxen;

namespace {

// Answers every dialog with the file the run is about and every question with Yes.
class PuertoFuzz final : public Puerto {
public:
    void showMessage(const std::string&) override { ++mensajes; }
    bool askYesNo(const std::string&) override { return true; }
    std::string saveFileName() override { return guardar; }
    std::string openFileName() override { return abrir; }
    void refreshList(const std::vector<std::string>& lineas) override {
        lineas_lista = lineas.size();
    }
    void refreshScheduleChart(const RejillaGrafico&) override { }
    void showResults(const std::string&) override { ++resultados; }

    std::string abrir;
    std::string guardar;
    std::size_t lineas_lista = 0;
    int mensajes = 0;
    int resultados = 0;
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

void invariantes_programa(const DatosSimulacion& d, const PuertoFuzz& puerto) {
    exigir(d.num_bombeos >= 0 && d.num_bombeos <= kMaxBombeos, "period count out of 0..500");
    for (int i = 1; i <= d.num_bombeos; ++i) {
        const auto& fila = d.tabla_bombeos[static_cast<std::size_t>(i)];
        exigir(std::isfinite(fila[1]) && fila[1] >= 0, "a rate below 0 or not finite");
        exigir(std::isfinite(fila[2]) && fila[2] > 0, "an end instant not above 0 or not finite");
        if (i > 1)
            exigir(d.tabla_bombeos[static_cast<std::size_t>(i - 1)][2] <= fila[2],
                "the schedule is not sorted by end instant");
    }
    exigir(puerto.lineas_lista == static_cast<std::size_t>(d.num_bombeos),
        "the list does not show every period");
}

bool mismo_programa(const DatosSimulacion& a, const DatosSimulacion& b) {
    if (a.num_bombeos != b.num_bombeos)
        return false;
    for (int i = 1; i <= a.num_bombeos; ++i) {
        const auto& x = a.tabla_bombeos[static_cast<std::size_t>(i)];
        const auto& y = b.tabla_bombeos[static_cast<std::size_t>(i)];
        if (x[1] != y[1] || x[2] != y[2])
            return false;
    }
    return true;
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

    auto simulacion = std::make_unique<DatosSimulacion>();
    PuertoFuzz puerto;
    ControladorEntrada c(*simulacion, puerto);
    c.Form_Load();
    puerto.abrir = proyecto;
    c.menu_cargar_Click();
    invariantes_programa(*simulacion, puerto);

    // Saved and loaded again, the project gives the same boxes and the same schedule.
    puerto.guardar = copia;
    exigir(c.menu_guardar_Click() == Resultado::Hecho, "a new project could not be saved");
    {
        auto otra = std::make_unique<DatosSimulacion>();
        PuertoFuzz otro_puerto;
        ControladorEntrada recargado(*otra, otro_puerto);
        recargado.Form_Load();
        otro_puerto.abrir = copia;
        exigir(recargado.menu_cargar_Click() == Resultado::Hecho, "the saved project is refused");
        exigir(otro_puerto.mensajes == 0, "loading the saved project shows a message");
        const TextosVentana& a = c.textos();
        const TextosVentana& b = recargado.textos();
        exigir(a.Text1 == b.Text1 && a.Text2 == b.Text2 && a.Text3 == b.Text3 && a.Text4 == b.Text4
                && a.Text5 == b.Text5 && a.Text8 == b.Text8,
            "a box changed through a save and a load");
        exigir(
            mismo_programa(*simulacion, *otra), "the schedule changed through a save and a load");
    }

    c.textos().Text5 = informe;
    const Resultado r = c.Command3_Click();
    invariantes_programa(*simulacion, puerto);
    if (r != Resultado::Hecho) {
        exigir(puerto.resultados == 0, "results shown for a refused run");
        return 0;
    }
    exigir(puerto.resultados == 1, "a run without its results window");
    const ResultadoRun& run = c.ultimo_run();
    const int n = simulacion->num_tiempos;
    exigir(n >= 1 && n <= kMaxTiempos, "a run with a step count out of 1..500");
    exigir(run.pasos.size() <= static_cast<std::size_t>(n), "more steps than asked for");
    for (std::size_t i = 0; i < run.pasos.size(); ++i) {
        const PasoRun& p = run.pasos[i];
        exigir(std::isfinite(p.t_anterior) && std::isfinite(p.t) && std::isfinite(p.bombeado)
                && std::isfinite(p.detraido) && std::isfinite(p.acumulado),
            "a step value that is not finite");
        // Only the ratio of the step that stopped a run may have overflowed.
        const bool ultimo_de_un_run_detenido
            = run.fin != FinRun::Completo && i + 1 == run.pasos.size();
        exigir(
            std::isfinite(p.relacion) || ultimo_de_un_run_detenido, "a ratio that is not finite");
        const auto& fila = simulacion->tabla_resultados[i + 1];
        exigir(fila[1] == p.t && fila[2] == p.detraido && fila[3] == p.acumulado
                && fila[4] == p.relacion,
            "the result table differs from the steps");
    }
    // The report: 21 fixed lines and one per period, then one per step computed, also when
    // the run stopped on an overflow.
    exigir(contar_lineas(informe)
            == 21 + static_cast<std::size_t>(simulacion->num_bombeos) + run.pasos.size(),
        "the report does not hold one line per period and per step");
    if (run.fin == FinRun::Completo)
        exigir(run.pasos.size() == static_cast<std::size_t>(n), "a whole run missed steps");
    else
        exigir(run.fin == FinRun::ErrorAritmetico, "a run into a writable file failed to write");
    return 0;
}
