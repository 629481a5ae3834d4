#pragma once

#include "core/casos/cuenca.h"

#include <QDialog>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QLineEdit;

namespace fluxen {

class Dialogos;

/// The basin dialog "Datos de la cuenca" (the map's Archivo menu): the aquifer and the study,
/// the model, and the [Cuenca] keys (the files, each with a button that opens the open dialog,
/// the fields, the method and its parameters). It opens on the project's texts and gives them
/// back as typed; the core checks them when the basin is calculated (help page "cuenca.html").
class DialogoCuenca : public QDialog {
    Q_OBJECT

public:
    /// The fields of a data file's layer (as the project names the file), for the lists of the
    /// field boxes; none when it cannot be read.
    using Campos = std::function<std::vector<std::string>(
        const std::string& fichero, const std::string& capa, bool lineas)>;

    /// The layers of lines of a data file (as the project names it), for the list of the
    /// network's layer; none when it cannot be read.
    using Capas = std::function<std::vector<std::string>(const std::string& fichero)>;

    /// `proyecto` is the project's file: a data file chosen is named from its folder.
    DialogoCuenca(const TextosProyectoCuenca& textos, const std::string& proyecto,
        Dialogos& dialogos, Campos campos, Capas capas = nullptr, QWidget* padre = nullptr);

    TextosProyectoCuenca textos() const;

private:
    /// Where a box's text goes in the texts.
    using Acceso = std::function<std::string&(TextosProyectoCuenca&)>;
    /// A line box, named, on the text it edits.
    QLineEdit* caja(const char* nombre, const Acceso& acceso);
    /// A box whose list offers the keywords, and takes any text.
    QComboBox* lista(const char* nombre, const Acceso& acceso, const QStringList& opciones);
    /// Opens the open dialog for a data file and puts the file chosen into `caja`.
    void elegir(QLineEdit* caja, const char* filtro);
    /// The field boxes' lists from the network's and the wells' files as now typed.
    void llenar_campos();
    /// The layer box's list from the network's file as now typed.
    void llenar_capas();

    TextosProyectoCuenca textos_;
    std::string proyecto_;
    Dialogos& dialogos_;
    Campos campos_;
    Capas capas_;
    QLineEdit* rios_ = nullptr;
    QComboBox* capa_ = nullptr;
    QLineEdit* pozos_ = nullptr;
    std::vector<QComboBox*> campos_red_;
    QComboBox* campo_pozo_ = nullptr;
    std::vector<std::pair<QLineEdit*, Acceso>> cajas_;
    std::vector<std::pair<QComboBox*, Acceso>> listas_;
};

} // namespace fluxen
