#pragma once

// Shared pieces of the core tests: a scratch folder, file helpers and a port that answers from
// a script and fails on any call it was not told to expect.

#include "input/puerto.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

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
    struct Resultados {
        std::string fichero;
    };
    using Llamada = std::variant<Mensaje, Pregunta, Guardar, Abrir, Resultados>;

    ~PuertoGuion() override {
        EXPECT_TRUE(guion_.empty()) << guion_.size() << " expected call(s) never came";
    }

    PuertoGuion& espera(Llamada llamada) {
        guion_.push_back(std::move(llamada));
        return *this;
    }
    PuertoGuion& espera_mensaje(std::string texto) { return espera(Mensaje {std::move(texto)}); }

    void showMessage(const std::string& texto) override {
        if (auto* m = siguiente<Mensaje>("showMessage(\"" + texto + "\")")) {
            EXPECT_EQ(texto, m->texto);
        }
        tomar();
    }
    bool askYesNo(const std::string& texto) override {
        bool r = false;
        if (auto* p = siguiente<Pregunta>("askYesNo(\"" + texto + "\")")) {
            EXPECT_EQ(texto, p->texto);
            r = p->respuesta;
        }
        tomar();
        return r;
    }
    std::string saveFileName() override {
        std::string r;
        if (auto* g = siguiente<Guardar>("saveFileName()"))
            r = g->nombre;
        tomar();
        return r;
    }
    std::string openFileName() override {
        std::string r;
        if (auto* a = siguiente<Abrir>("openFileName()"))
            r = a->nombre;
        tomar();
        return r;
    }
    void showResults(const std::string& fichero) override {
        if (auto* r = siguiente<Resultados>("showResults(\"" + fichero + "\")")) {
            EXPECT_EQ(fichero, r->fichero);
        }
        tomar();
    }
    void refreshList(const std::vector<std::string>& lineas) override {
        lista = lineas;
        ++refrescos_lista;
    }
    void refreshScheduleChart(const RejillaGrafico& rejilla) override {
        grafico = rejilla;
        ++refrescos_grafico;
    }

    std::vector<std::string> lista;
    RejillaGrafico grafico;
    int refrescos_lista = 0;
    int refrescos_grafico = 0;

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
