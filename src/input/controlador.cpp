/*
 * Drives a program's input form: it keeps the form's box texts in textos_, the pumping schedule in
 * the shared DatosSimulacion, and reaches the interface only through Puerto. Command2_Click
 * validates a period and adds it, and Command4_Click removes one. ordenar keeps table rows 1 to
 * num_bombeos sorted by instant and rebuilds the list, and graficar_bombeos redraws the schedule
 * chart. Command3_Click validates every box, checks that the output file can be written, runs
 * calcular and shows the results. Projects are saved from the boxes and the table, and loading
 * replays each stored period through Command2_Click with cargando_ set, so the list and chart are
 * refreshed once at the end.
 */
#include "input/controlador.h"

#include "model/formato.h"
#include "model/numeros.h"
#include "model/textos.h"
#include "project/ficheros.h"
#include "project/perfil.h"
#include "project/proyecto.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace fluxen {

using namespace textos;

namespace {

// Number-entry rule, step 1, applied to a box.
void coma_decimal(std::string& caja) {
    // The box's text is replaced in place, so later reads and the visible box both see the
    // normalised text.
    caja = con_coma_decimal(caja);
}

// The study time's value as the schedule editor and the chart read it. A study time stored
// in a project with a decimal point is read with that point taken as the decimal comma,
// without changing the box.
std::optional<double> valor_tiempo_estudio(const std::string& texto) {
    return a_double(con_coma_decimal(texto));
}

// Table rows are used from 1 to num_bombeos, as every loop in this file shows.
std::size_t fila(int i) {
    return static_cast<std::size_t>(i);
}

} // namespace

std::string linea_bombeo(int n, double caudal, double instante) {
    return kLineaBombeo + std::to_string(n) + kLineaSeparador
        + formatear(caudal, kPatronDosDecimales) + kLineaUnidad
        + formatear(instante, kPatronDosDecimales);
}

ControladorEntrada::ControladorEntrada(DatosSimulacion& datos, Puerto& puerto)
    : datos_(datos)
    , puerto_(puerto) { }

// Shows the message and reports the input as rejected; no state has changed at that point.
Resultado ControladorEntrada::rechazar(const char* mensaje) {
    puerto_.showMessage(mensaje);
    return Resultado::Rechazado;
}

void ControladorEntrada::Form_Load() {
    // Clears every box and then sets only the study time to its default, so a new form starts with
    // an empty schedule and a chartable time.
    textos_ = TextosVentana {};
    textos_.Text4 = kTiempoEstudioPorDefecto;
    datos_.num_bombeos = 0;
    puerto_.refreshList({});
    graficar_bombeos();
}

void ControladorEntrada::Command1_Click() {
    const std::string nombre = puerto_.saveFileName();
    // A cancelled dialog returns an empty name and keeps the previous output file.
    if (!nombre.empty())
        textos_.Text5 = nombre;
}

Resultado ControladorEntrada::Command2_Click() {
    auto& t = textos_;
    coma_decimal(t.Text7);
    coma_decimal(t.Text6);
    // The checks run in this order, and each one stops at its own message. The study time must be
    // present and positive, the rate non-negative and the instant positive. The instant must not
    // pass the study time: a time of 10 with an instant of 12 is rejected. The table must also
    // have room for another row.
    if (t.Text4.empty())
        return rechazar(kSinTiempoEstudio);
    const auto tiempo = valor_tiempo_estudio(t.Text4);
    if (!tiempo || *tiempo <= 0)
        return rechazar(kTiempoEstudioNoValido);
    const auto caudal = a_double(t.Text6);
    const auto instante = a_double(t.Text7);
    if (!caudal || !instante || *instante <= 0 || *caudal < 0)
        return rechazar(kValoresNoValidos);
    if (*tiempo < *instante)
        return rechazar(kFueraTiempoEstudio);
    if (datos_.num_bombeos >= kMaxBombeos)
        return rechazar(kDemasiadosBombeos);
    // The count is raised first, so the new period goes into the next 1-based row, after the
    // existing ones; ordenar then moves it to its place.
    ++datos_.num_bombeos;
    auto& nueva = datos_.tabla_bombeos[fila(datos_.num_bombeos)];
    nueva[1] = *caudal;
    nueva[2] = *instante;
    ordenar();
    graficar_bombeos();
    return Resultado::Hecho;
}

void ControladorEntrada::Command4_Click(int s) {
    // s is the 0-based index of a list line, so it names table row s + 1.
    if (s < 0 || s >= datos_.num_bombeos)
        return;
    if (datos_.num_bombeos == 1) {
        datos_.num_bombeos = 0;
        puerto_.refreshList({});
    } else {
        auto& tabla = datos_.tabla_bombeos;
        // The rows after the deleted one move up by one. For example, with n = 3 and s = 0, row 1
        // takes row 2 and row 2 takes row 3, leaving n = 2.
        for (int f = s + 2; f <= datos_.num_bombeos; ++f) {
            tabla[fila(f - 1)][1] = tabla[fila(f)][1];
            tabla[fila(f - 1)][2] = tabla[fila(f)][2];
        }
        --datos_.num_bombeos;
        ordenar();
    }
    graficar_bombeos();
}

void ControladorEntrada::ordenar() {
    auto& tabla = datos_.tabla_bombeos;
    const int n = datos_.num_bombeos;
    // A bubble sort on the instant column; the strict comparison keeps periods with equal instants
    // in their current order.
    if (n != 1) {
        bool cambio = true;
        while (cambio) {
            cambio = false;
            for (int i = 1; i < n; ++i) {
                if (tabla[fila(i)][2] > tabla[fila(i + 1)][2]) {
                    std::swap(tabla[fila(i)], tabla[fila(i + 1)]);
                    cambio = true;
                }
            }
        }
    }
    // While a project is loading, the list is not rebuilt after each added period; cargar_desde
    // calls ordenar once at the end.
    if (cargando_)
        return;
    std::vector<std::string> lineas;
    lineas.reserve(fila(n));
    for (int i = 1; i <= n; ++i)
        lineas.push_back(linea_bombeo(i, tabla[fila(i)][1], tabla[fila(i)][2]));
    puerto_.refreshList(lineas);
}

void ControladorEntrada::graficar_bombeos() {
    const auto v = valor_tiempo_estudio(textos_.Text4);
    // The chart is skipped while loading and whenever the study time cannot be read as a positive
    // number.
    if (cargando_ || !v || *v <= 0)
        return;
    puerto_.refreshScheduleChart(rejilla_bombeos(*v, datos_));
}

void ControladorEntrada::Text4_Validate() {
    auto& texto = textos_.Text4;
    const int n = datos_.num_bombeos;
    // The table is sorted, so the last row holds the schedule's end.
    const double fin_programa = n > 0 ? datos_.tabla_bombeos[fila(n)][2] : 0;
    const std::string R = n > 0 ? forma_general(fin_programa) : kTiempoEstudioPorDefecto;
    coma_decimal(texto);
    const auto valor = a_double(texto);
    // A time that is not a positive number, or one that ends before the last period, is replaced.
    // For example, with periods ending at 8, a time of 5 becomes 8; with no periods, the default
    // is used.
    if (!valor || *valor <= 0)
        texto = R;
    else if (n > 0 && *valor < fin_programa)
        texto = R; // with periods, R is the schedule end
    graficar_bombeos();
}

Resultado ControladorEntrada::Command3_Click() {
    auto& t = textos_;
    // Normalising comes first, so the emptiness and number checks see the same text the run will
    // use.
    for (std::string* caja : {&t.Text1, &t.Text2, &t.Text3, &t.Text4, &t.Text8})
        coma_decimal(*caja);
    if (t.Text1.empty() || t.Text2.empty() || t.Text3.empty() || t.Text4.empty() || t.Text8.empty())
        return rechazar(kRellene);

    const std::pair<const std::string*, const char*> numericos[] = {
        {&t.Text1, kTransmisividadNoNumerica},
        {&t.Text2, kCoeficienteNoNumerico},
        {&t.Text3, kDistanciaNoNumerica},
        {&t.Text4, kTiempoNoNumerico},
        {&t.Text8, kNumTiemposNoNumerico},
    };
    for (const auto& [caja, mensaje] : numericos)
        if (!es_numerico(*caja))
            return rechazar(mensaje);

    const std::pair<const std::string*, const char*> positivos[] = {
        {&t.Text1, kTransmisividadNoValida},
        {&t.Text2, kCoeficienteNoValido},
        {&t.Text3, kDistanciaNoValida},
        {&t.Text4, kTiempoNoValido},
    };
    // Writing the test as !(x > 0) also rejects a NaN value. The count of times is absent here
    // because it is checked separately below.
    for (const auto& [caja, mensaje] : positivos)
        if (!(*a_double(*caja) > 0))
            return rechazar(mensaje);

    // A count beyond 16 bits cannot be written back as a whole number: the box keeps its text.
    const auto num_tiempos = a_entero16(t.Text8);
    if (!num_tiempos)
        return rechazar(kNumTiemposNoValido);
    // The box gets the parsed count's text before the range check, so a count of 0 is written back
    // and then rejected.
    t.Text8 = std::to_string(*num_tiempos);
    if (*num_tiempos <= 0 || *num_tiempos > kMaxTiempos)
        return rechazar(kNumTiemposNoValido);

    if (datos_.num_bombeos == 0)
        return rechazar(kSinBombeos);
    if (t.Text5.empty())
        return rechazar(kSinFicheroSalida);

    const std::string& nombre = t.Text5;
    const std::string error_abrir = kErrorAbrir + nombre;
    std::error_code ec;
    const auto estado = std::filesystem::status(nombre, ec);
    // A missing file is not an error here; any other failure to query the path stops the command
    // before the run.
    if (ec && estado.type() != std::filesystem::file_type::not_found) {
        puerto_.showMessage(error_abrir);
        return Resultado::ErrorFichero;
    }
    // An existing file is replaced only after a yes, and it is removed before the run.
    if (std::filesystem::is_regular_file(estado)) {
        if (!puerto_.askYesNo(kSobreescribirAntes + nombre + kSobreescribirDespues))
            return Resultado::Cancelado;
        if (!std::filesystem::remove(nombre, ec) || ec) {
            puerto_.showMessage(error_abrir);
            return Resultado::ErrorFichero;
        }
    }
    {
        // An empty file is created to prove the path can be written; the stream is closed at the
        // end of this block, before calcular opens the file.
        std::ofstream prueba(nombre, std::ios::binary | std::ios::trunc);
        if (!prueba) {
            puerto_.showMessage(error_abrir);
            return Resultado::ErrorFichero;
        }
    }

    ultimo_run_
        = calcular(TextosRun {t.Text1, t.Text2, t.Text3, t.Text4, t.Text8, t.Text5}, datos_);
    Resultado resultado = Resultado::Hecho;
    // A write or open failure during the run is reported, but the results window still opens with
    // that name.
    if (ultimo_run_.fin == FinRun::ErrorEscritura || ultimo_run_.fin == FinRun::ErrorApertura) {
        puerto_.showMessage(kErrorEscribir + nombre);
        resultado = Resultado::ErrorFichero;
    }
    puerto_.showResults(nombre);
    return resultado;
}

Resultado ControladorEntrada::menu_guardar_Click() {
    const std::string nombre = puerto_.saveFileName();
    if (nombre.empty())
        return Resultado::Cancelado;
    DatosProyecto p;
    p.transmisividad = textos_.Text1;
    p.coeficiente = textos_.Text2;
    p.distancia = textos_.Text3;
    p.tiempo = textos_.Text4;
    p.numero = textos_.Text8;
    p.fichero = textos_.Text5;
    // Periods are saved in table order, which is sorted by instant.
    for (int i = 1; i <= datos_.num_bombeos; ++i)
        p.bombeos.emplace_back(datos_.tabla_bombeos[fila(i)][1], datos_.tabla_bombeos[fila(i)][2]);
    if (!guardar_proyecto(nombre, p)) {
        puerto_.showMessage(kErrorGuardar + nombre);
        return Resultado::ErrorFichero;
    }
    return Resultado::Hecho;
}

Resultado ControladorEntrada::menu_cargar_Click() {
    const std::string nombre = puerto_.openFileName();
    if (nombre.empty())
        return Resultado::Cancelado;
    return cargar_desde(nombre);
}

Resultado ControladorEntrada::cargar_desde(const std::string& nombre) {
    const auto bytes = leer_fichero(nombre);
    // An unreadable file gives an empty profile, which fails the type check below.
    const Perfil perfil = bytes ? Perfil::desde_bytes(*bytes) : Perfil {};
    if (perfil.leer(kSeccionCabecera, kClaveTipo) != kTipoFluxen)
        return rechazar(kNoEsProyecto);

    auto& t = textos_;
    t.Text1 = perfil.leer(kSeccionDatos, kClaveTransmisividad);
    t.Text2 = perfil.leer(kSeccionDatos, kClaveCoeficiente);
    t.Text3 = perfil.leer(kSeccionDatos, kClaveDistancia);
    t.Text4 = perfil.leer(kSeccionDatos, kClaveTiempo);
    t.Text8 = perfil.leer(kSeccionDatos, kClaveNumero);
    t.Text5 = perfil.leer(kSeccionDatos, kClaveFichero);

    // The stored count must parse as a 16-bit integer, or loading stops after the boxes have been
    // filled.
    const auto n = a_entero16(perfil.leer(kSeccionDatos, kClaveBombeos));
    if (!n)
        return rechazar(kBombeosFicheroNoValido);
    bool anadido = false;
    {
        cargando_ = true;
        // The destructor clears cargando_ when the block is left, whether by the loop's break, its
        // normal end or an exception.
        struct FinCarga {
            bool& cargando;
            ~FinCarga() { cargando = false; }
        } fin_carga {cargando_};
        for (int i = 1; i <= *n; ++i) {
            if (datos_.num_bombeos >= kMaxBombeos) {
                puerto_.showMessage(kDemasiadosBombeos);
                break;
            }
            const std::string clave = kClaveBombeo + std::to_string(i);
            t.Text6 = perfil.leer(kSeccionDatos, clave + kClaveValor);
            t.Text7 = perfil.leer(kSeccionDatos, clave + kClaveInstante);
            // Command2_Click is called first, so the || does not skip it once a period has been
            // added. Each period is validated as if typed in, with its own rejection message, and
            // the later periods are still tried.
            anadido = Command2_Click() == Resultado::Hecho || anadido;
        }
    }
    if (anadido) {
        // Periods added while loading skipped the list and chart refresh, so both are refreshed
        // here once.
        ordenar();
        graficar_bombeos();
    }
    return Resultado::Hecho;
}

} // namespace fluxen
