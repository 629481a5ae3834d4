#pragma once

// Shared pieces of the core tests: a scratch folder, file helpers and a port that answers from
// a script and fails on any call it was not told to expect.

#include "core/ventana/puerto.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <variant>

#include <sys/resource.h>

namespace fluxen::pruebas {

/// A fresh folder under the system's temporary folder, removed with the object.
class CarpetaTemporal {
public:
    CarpetaTemporal() {
        static int contador = 0;
        ruta_ = std::filesystem::temp_directory_path()
            / ("fluxen-prueba-" + std::to_string(::getpid()) + "-" + std::to_string(++contador));
        std::filesystem::remove_all(ruta_);
        std::filesystem::create_directories(ruta_);
    }
    ~CarpetaTemporal() {
        std::error_code ec;
        std::filesystem::remove_all(ruta_, ec);
    }
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

    std::string operator/(const std::string& nombre) const { return (ruta_ / nombre).string(); }
    const std::filesystem::path& ruta() const { return ruta_; }

private:
    std::filesystem::path ruta_;
};

inline std::string leer_bytes(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void escribir_bytes(const std::string& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << bytes;
}

/// While it lives, this process may not make a file longer than `bytes`: write() fails part-way
/// with EFBIG, as on a full disk (SIGXFSZ is ignored meanwhile, so that it does not end the
/// process).
class LimiteTamano {
public:
    explicit LimiteTamano(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &antes_);
        senal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = antes_;
        limite.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteTamano() {
        ::setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, senal_);
    }
    LimiteTamano(const LimiteTamano&) = delete;
    LimiteTamano& operator=(const LimiteTamano&) = delete;

private:
    rlimit antes_ {};
    void (*senal_)(int) = SIG_DFL;
};

inline std::set<std::string> entradas(const std::filesystem::path& carpeta) {
    std::set<std::string> r;
    for (const auto& e : std::filesystem::directory_iterator(carpeta))
        r.insert(e.path().filename().string());
    return r;
}

/// A port that plays a script: each expected call in order, with its answer. Anything else
/// fails the test. List and chart refreshes are recorded, not scripted.
class PuertoGuion final : public Puerto {
public:
    struct Mensaje {
        std::string texto;
    };
    struct Pregunta {
        std::string texto;
        bool respuesta;
    };
    struct Guardar {
        std::string nombre;
    };
    struct Abrir {
        std::string nombre;
    };
    struct AbrirBombeos {
        std::string nombre;
    };
    struct Resultados {
        std::string fichero;
    };
    struct DialogoModelo {
        std::optional<TextosModelo> respuesta; ///< nothing: cancelled
    };
    struct DialogoIncertidumbre {
        std::optional<TextosIncertidumbre> respuesta; ///< nothing: cancelled
    };
    struct DialogoPuntos {
        std::optional<std::string> respuesta; ///< the text accepted; nothing: cancelled
    };
    struct Progreso {
        bool cancelar; ///< the user presses Cancel as soon as the work starts
        bool sin_memoria = false; ///< the work runs out of memory (std::bad_alloc) as it starts
    };
    struct Cambios {
        RespuestaCambios respuesta; ///< to the question about unsaved changes
    };
    struct Importar {
        std::string texto;
        RespuestaImportar respuesta; ///< to the question of an import into a list
    };
    using Llamada = std::variant<Mensaje, Pregunta, Guardar, Abrir, Resultados, DialogoModelo,
        DialogoIncertidumbre, Progreso, AbrirBombeos, Cambios, Importar, DialogoPuntos>;

    ~PuertoGuion() override {
        EXPECT_TRUE(guion_.empty()) << guion_.size() << " expected call(s) never came";
    }

    PuertoGuion& espera(Llamada llamada) {
        guion_.push_back(std::move(llamada));
        return *this;
    }
    PuertoGuion& espera_mensaje(std::string texto) { return espera(Mensaje {std::move(texto)}); }

    void mostrar_mensaje(const std::string& texto) override {
        if (auto* m = siguiente<Mensaje>("mostrar_mensaje(\"" + texto + "\")")) {
            EXPECT_EQ(texto, m->texto);
        }
        tomar();
    }
    bool preguntar(const std::string& texto) override {
        bool r = false;
        if (auto* p = siguiente<Pregunta>("preguntar(\"" + texto + "\")")) {
            EXPECT_EQ(texto, p->texto);
            r = p->respuesta;
        }
        tomar();
        return r;
    }
    std::string elegir_fichero_guardar(const std::string& inicial) override {
        iniciales.push_back(inicial);
        std::string r;
        if (auto* g = siguiente<Guardar>("elegir_fichero_guardar()"))
            r = g->nombre;
        tomar();
        return r;
    }
    std::string elegir_fichero_bombeos(const std::string& inicial) override {
        iniciales.push_back(inicial);
        std::string r;
        if (auto* a = siguiente<AbrirBombeos>("elegir_fichero_bombeos()"))
            r = a->nombre;
        tomar();
        return r;
    }
    // The project's save dialog plays the same script entries as the report's; which kind
    // was opened is counted.
    std::string elegir_proyecto_guardar(const std::string& inicial) override {
        ++dialogos_proyecto;
        return elegir_fichero_guardar(inicial);
    }
    std::string elegir_proyecto_abrir(const std::string& inicial) override {
        ++dialogos_proyecto;
        iniciales.push_back(inicial);
        std::string r;
        if (auto* a = siguiente<Abrir>("elegir_proyecto_abrir()"))
            r = a->nombre;
        tomar();
        return r;
    }
    RespuestaCambios preguntar_guardar_cambios(const std::string& texto) override {
        RespuestaCambios r = RespuestaCambios::Cancelar;
        if (auto* c = siguiente<Cambios>("preguntar_guardar_cambios(\"" + texto + "\")")) {
            EXPECT_EQ(
                texto, "Los datos de simulación tienen cambios sin guardar. ¿Desea guardarlos?");
            r = c->respuesta;
        }
        tomar();
        return r;
    }
    RespuestaImportar preguntar_importar(const std::string& texto) override {
        RespuestaImportar r = RespuestaImportar::Cancelar;
        if (auto* i = siguiente<Importar>("preguntar_importar(\"" + texto + "\")")) {
            EXPECT_EQ(texto, i->texto);
            r = i->respuesta;
        }
        tomar();
        return r;
    }
    void mostrar_titulo(const std::string& t) override { titulo = t; }
    bool abrir_cuenca(const std::string& ruta) override {
        cuencas.push_back(ruta);
        return abre_cuencas;
    }
    void mostrar_recientes(const std::vector<std::string>& rutas) override { recientes = rutas; }
    std::string carpeta_documentos() override { return documentos; }
    std::string carpeta_personal() override { return personal; }
    std::optional<TextosModelo> elegir_modelo(
        const TextosModelo& actual, const MotivoModelo& motivo) override {
        std::optional<TextosModelo> r;
        modelo_ofrecido = actual;
        motivo_modelo = motivo;
        if (auto* d = siguiente<DialogoModelo>("elegir_modelo()"))
            r = d->respuesta;
        tomar();
        return r;
    }
    void mostrar_modelo(const std::string& texto) override { linea_modelo = texto; }
    void mostrar_incertidumbre(const std::string& texto) override { linea_incertidumbre = texto; }
    std::optional<TextosIncertidumbre> elegir_incertidumbre(
        const TextosIncertidumbre& actual, const MotivoIncertidumbre& motivo) override {
        std::optional<TextosIncertidumbre> r;
        incertidumbre_ofrecida = actual;
        motivo_incertidumbre = motivo;
        if (auto* d = siguiente<DialogoIncertidumbre>("elegir_incertidumbre()"))
            r = d->respuesta;
        tomar();
        return r;
    }
    std::optional<std::string> elegir_puntos(const std::string& actual,
        const std::function<std::string(const std::string&)>& motivo) override {
        std::optional<std::string> r;
        puntos_ofrecidos = actual;
        motivo_puntos = motivo;
        if (auto* d = siguiente<DialogoPuntos>("elegir_puntos()"))
            r = d->respuesta;
        tomar();
        return r;
    }
    // Every run's work comes here: a Progreso entry, when it is the next one scripted, says
    // whether the user cancels; without one, the work runs to its end.
    void calcular_con_progreso(
        const std::function<void(const fluxen::Progreso&)>& trabajo) override {
        bool cancelar = false;
        bool sin_memoria = false;
        if (!guion_.empty() && std::holds_alternative<Progreso>(guion_.front())) {
            cancelar = std::get<Progreso>(guion_.front()).cancelar;
            sin_memoria = std::get<Progreso>(guion_.front()).sin_memoria;
            tomar();
        }
        std::atomic<bool> cancelado {cancelar};
        fluxen::Progreso progreso;
        progreso.cancelar = &cancelado;
        if (sin_memoria)
            progreso.avance = [](int, int) { throw std::bad_alloc(); };
        trabajo(progreso);
    }
    void mostrar_resultados(const Estudio& e, const ResultadoSimulacion& r,
        const std::string& fichero, const ResultadoBandas* b,
        const ResultadoDescensos* d) override {
        bandas = b ? std::optional<ResultadoBandas>(*b) : std::nullopt;
        descensos = d ? std::optional<ResultadoDescensos>(*d) : std::nullopt;
        if (auto* esperado = siguiente<Resultados>("mostrar_resultados(\"" + fichero + "\")")) {
            EXPECT_EQ(fichero, esperado->fichero);
        }
        estudio = e;
        resultado = r;
        tomar();
    }
    void mostrar_lista(const std::vector<std::string>& lineas) override {
        lista = lineas;
        ++refrescos_lista;
    }
    void mostrar_grafico_bombeos(const RejillaGrafico& rejilla) override {
        grafico = rejilla;
        ++refrescos_grafico;
    }

    std::vector<std::string> lista;
    std::string titulo; ///< the window title last shown
    std::vector<std::string> recientes; ///< the recent projects last shown
    std::vector<std::string> cuencas; ///< the basin projects asked to open in a map window
    bool abre_cuencas = true; ///< what abrir_cuenca answers
    std::string documentos = "/documentos"; ///< what the documents folder is
    std::string personal = "/personal"; ///< what the home folder is
    int dialogos_proyecto = 0; ///< project dialogs opened
    std::vector<std::string> iniciales; ///< what each file dialog opened on, in order
    RejillaGrafico grafico;
    int refrescos_lista = 0;
    int refrescos_grafico = 0;
    std::string linea_modelo; ///< the model line last shown
    std::string linea_incertidumbre; ///< the uncertainty line last shown
    TextosModelo modelo_ofrecido; ///< what the model dialog last opened on
    TextosIncertidumbre incertidumbre_ofrecida; ///< what the ranges' dialog last opened on
    MotivoModelo motivo_modelo; ///< what the model dialog last checked its texts with
    MotivoIncertidumbre motivo_incertidumbre; ///< the same, for the ranges' dialog
    std::string puntos_ofrecidos; ///< what the points' dialog last opened on
    std::function<std::string(const std::string&)> motivo_puntos; ///< and its reason
    std::optional<ResultadoBandas> bandas; ///< the bands of the last results shown
    std::optional<ResultadoDescensos> descensos; ///< the drawdown of the last results shown
    Estudio estudio; ///< the study of the last results shown
    ResultadoSimulacion resultado; ///< the run of the last results shown

private:
    template <class T> T* siguiente(const std::string& llamada) {
        if (guion_.empty()) {
            ADD_FAILURE() << "unexpected call " << llamada;
            return nullptr;
        }
        auto* esperado = std::get_if<T>(&guion_.front());
        if (!esperado)
            ADD_FAILURE() << "unexpected call " << llamada << " (another call was scripted)";
        return esperado;
    }
    void tomar() {
        if (!guion_.empty())
            guion_.pop_front();
    }

    std::deque<Llamada> guion_;
};

} // namespace fluxen::pruebas
