#pragma once

#include "core/casos/cuenca.h"
#include "core/ventana/controlador.h"

#include <functional>
#include <string>

namespace fluxen {

/// The rules of the basin project that the map window edits: its texts as last loaded or saved
/// and as now edited, the title with the mark of unsaved changes, the save (whole or nothing)
/// and the question about unsaved changes, as for a single well's project.
class EdicionCuenca {
public:
    /// Loads the texts of a basin project file; false (and nothing changed) when it is none.
    bool cargar(const std::string& ruta);
    const std::string& ruta() const { return ruta_; }
    const TextosProyectoCuenca& textos() const { return textos_; }
    /// The texts as the basin dialog gave them.
    void poner(const TextosProyectoCuenca& textos) { textos_ = textos; }
    bool hay_cambios() const { return textos_ != guardado_; }
    /// Writes the texts into the project file: "" when saved, else the message.
    std::string guardar();
    /// Before what would lose the edited texts (closing, opening another basin): true when it
    /// may go on, after asking `preguntar` (with the main window's text) when there are unsaved
    /// changes; Guardar saves first and goes on only when the save worked, telling `avisar`
    /// the message when it did not.
    bool seguir(const std::function<RespuestaCambios(const std::string&)>& preguntar,
        const std::function<void(const std::string&)>& avisar);
    /// The window's title: the project's file name, the mark of unsaved changes, `programa`.
    std::string titulo(const std::string& programa) const;

private:
    std::string ruta_;
    TextosProyectoCuenca textos_;
    TextosProyectoCuenca guardado_;
};

} // namespace fluxen
