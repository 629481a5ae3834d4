#pragma once

#include "core/ventana/puerto.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fluxen {

/// The port of a program that drives the main window's rules with no person to ask: the
/// benchmarks, the fuzz targets and the fault tests. Every question is answered Yes and the
/// one about unsaved changes "No guardar"; each file dialog gives the name set for it (none
/// when empty); the model and range dialogs are cancelled; long work runs at once; what would
/// be shown is dropped; an import replaces the list. A program overrides what it wants to
/// watch.
class PuertoAutomatico : public Puerto {
public:
    void mostrar_mensaje(const std::string&) override { }
    bool preguntar(const std::string&) override { return true; }
    std::string elegir_fichero_guardar(const std::string&) override { return informe; }
    std::string elegir_fichero_bombeos(const std::string&) override { return bombeos; }
    RespuestaCambios preguntar_guardar_cambios(const std::string&) override {
        return RespuestaCambios::NoGuardar;
    }
    RespuestaImportar preguntar_importar(const std::string&) override {
        return RespuestaImportar::Sustituir;
    }
    std::string elegir_proyecto_guardar(const std::string&) override { return guardar; }
    std::string elegir_proyecto_abrir(const std::string&) override { return abrir; }
    void mostrar_titulo(const std::string&) override { }
    void mostrar_recientes(const std::vector<std::string>&) override { }
    std::string carpeta_documentos() override { return documentos; }
    std::string carpeta_personal() override { return personal; }
    void mostrar_lista(const std::vector<std::string>&) override { }
    void mostrar_grafico_bombeos(const RejillaGrafico&) override { }
    std::optional<TextosModelo> elegir_modelo(const TextosModelo&, const MotivoModelo&) override {
        return std::nullopt;
    }
    void mostrar_modelo(const std::string&) override { }
    std::optional<TextosIncertidumbre> elegir_incertidumbre(
        const TextosIncertidumbre&, const MotivoIncertidumbre&) override {
        return std::nullopt;
    }
    void mostrar_incertidumbre(const std::string&) override { }
    std::optional<std::string> elegir_puntos(
        const std::string&, const std::function<std::string(const std::string&)>&) override {
        return std::nullopt;
    }
    void calcular_con_progreso(const std::function<void(const Progreso&)>& trabajo) override {
        trabajo(Progreso {});
    }
    bool abrir_cuenca(const std::string&) override { return false; }
    void mostrar_resultados(const Estudio&, const ResultadoSimulacion&, const std::string&,
        const ResultadoBandas*, const ResultadoDescensos*) override { }

    std::string abrir; ///< the project the open dialog gives
    std::string guardar; ///< the project the save dialog gives
    std::string informe; ///< the report the "   ...   " dialog gives
    std::string bombeos; ///< the schedule CSV the import dialog gives
    std::string documentos; ///< the user's documents folder
    std::string personal; ///< the user's home folder
};

} // namespace fluxen
