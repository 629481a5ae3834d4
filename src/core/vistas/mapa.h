#pragma once

// The basin's map as plain data: the colour classes of the depletion rate, the view's scale and
// place, what to draw at a step, which reach or well a click falls on, the panels of a reach and
// of a well, and a proposed well's effect. The map window only paints this and forwards its
// events; the help page "mapa.html" describes what the user sees.

#include "core/calculo/cuenca.h"
#include "core/calculo/reparto.h"
#include "core/dominio/red.h"
#include "core/vistas/graficos.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fluxen {

/// A colour, 8 bits a channel.
struct ColorRgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const ColorRgb&) const = default;
};

/// How many classes of depletion rate the map colours (besides class 0, no depletion).
inline constexpr int kNumClases = 6;

/// The classes of the map's depletion rate (m³/day): class k (1..kNumClases) holds the rates in
/// (limites[k − 2], limites[k − 1]] (class 1 from 0), and the top class also those above its
/// bound; class 0 is a reach with no depletion.
struct ClasesCaudal {
    std::array<double, kNumClases> limites {};
    bool operator==(const ClasesCaudal&) const = default;
};

/// The classes for rates up to `maximo`: the top bound is the smallest number 1, 2 or 5 times a
/// power of ten at or above it, and each bound below is the one before in that sequence
/// (500, 200, 100, 50, 20, 10). A `maximo` that is not above 0 gives the classes up to 1.
ClasesCaudal clases_caudal(double maximo);

/// The class of a rate: 0 when it is not above 0 (or not a number), else 1..kNumClases.
int clase_de(double valor, const ClasesCaudal& clases);

/// A class's colour: cividis (Nuñez, Anderton and Renslow 2018, PLoS ONE 13(7): e0199239), a
/// sequential ramp made to read alike with red-green colour blindness and whose lightness falls
/// steadily, so that it also reads in grey; sampled at 6 equal steps and run from light (low
/// rate) to dark (high). Class 0 is a light grey.
ColorRgb color_clase(int clase);

/// A class's line width, in pixels: wider for higher rates.
double ancho_clase(int clase);

/// A class's legend text, with the decimal comma: "Sin detracción", "0 – 10", "10 – 20" …,
/// and "más de 200" for the top class.
std::string etiqueta_clase(int clase, const ClasesCaudal& clases);

/// A box of the map, in metres.
struct CajaMapa {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    bool operator==(const CajaMapa&) const = default;
};

/// A point on the screen, in pixels from the view's top left corner (y downwards).
struct PuntoPantalla {
    double x = 0;
    double y = 0;
    bool operator==(const PuntoPantalla&) const = default;
};

/// How the wells in sight are drawn: each a white dot ringed in black while they stand apart,
/// or a small dark dot once they crowd the view, so that the reaches beneath still show.
enum class MarcaPozos {
    Anillos,
    Puntos,
};

/// The mark for the wells in sight, at these pixels: rings while each has on average a square
/// of kSeparacionAnillos pixels' side to itself within the box they fill (a side of the box
/// counts as at least that much, so that wells in a row far apart keep their rings; a ring is
/// 7 across).
MarcaPozos marca_pozos(const std::vector<PuntoPantalla>& visibles);
inline constexpr double kSeparacionAnillos = 14;

/// Where the map stands in a view of `ancho` × `alto` pixels: the map point at the view's
/// centre and the metres a pixel spans; north is up.
struct VistaMapa {
    Punto centro;
    double escala = 1; ///< m per pixel
    double ancho = 1; ///< pixels
    double alto = 1;

    PuntoPantalla a_pantalla(Punto p) const;
    Punto a_mapa(PuntoPantalla p) const;
    /// The map's box seen.
    CajaMapa visible() const;
    /// The whole box in view, `margen` pixels from each side, centred.
    void ver_todo(const CajaMapa& caja, double margen);
    /// Zooms by `factor` (above 1 enlarges) keeping the map point under `fijo` where it is; the
    /// scale stays between kEscalaMinima and kEscalaMaxima.
    void ampliar(double factor, PuntoPantalla fijo);
    /// Moves the map with the pointer by `dx`, `dy` pixels.
    void desplazar(double dx, double dy);
};

inline constexpr double kEscalaMinima = 0.01; ///< m per pixel
inline constexpr double kEscalaMaxima = 1e5;

/// The scale bar: the longest length 1, 2 or 5 times a power of ten (m) that spans at most
/// `pixeles_maximo` pixels at `escala` m per pixel, its width in pixels and its text ("500 m",
/// "2 km").
struct BarraEscala {
    double metros = 0;
    double pixeles = 0;
    std::string texto;
};
BarraEscala barra_escala(double escala, double pixeles_maximo);

/// What a click fell on.
struct Tocado {
    enum class Tipo { Nada, Tramo, Pozo, Propuesto };
    Tipo tipo = Tipo::Nada;
    std::size_t indice = 0; ///< the reach or the well
    bool operator==(const Tocado&) const = default;
};

/// A thing of the map in the keyboard's walk over it: what it is, its point nearest to where
/// the walk started, and how far that is (m).
struct Cercano {
    Tocado tocado;
    Punto punto;
    double distancia = 0;
};

/// What the map draws now: the reaches of each class (class 0 first; each list ascending), and
/// the reaches drawn highlighted (ascending).
struct DibujoMapa {
    std::array<std::vector<std::uint32_t>, kNumClases + 1> tramos_por_clase;
    std::vector<std::uint32_t> resaltados;
};

/// A reach's depletion by one well, or by several together.
struct SerieApilada {
    std::string nombre;
    /// Okabe and Ito's colours (Color Universal Design, 2008) for the named wells, a grey for
    /// the others and reddish purple for the proposed well.
    ColorRgb color;
    std::vector<double> caudal; ///< m³/day at each step's end
};

/// The panel of a reach.
struct PanelTramo {
    std::size_t tramo = 0;
    std::string nombre;
    std::string rio;
    double longitud = 0; ///< m
    std::optional<double> conductancia; ///< λ, m/day, with Hunt
    std::vector<double> tiempos; ///< each step's end, days
    std::vector<double> total; ///< the reach's depletion rate, m³/day, with the proposed well
    /// The depletion stacked from the bottom: the wells that take most water from the reach
    /// (named, at most kPozosNombrados), the others together, then the proposed well. Their
    /// sum at each step is `total`.
    std::vector<SerieApilada> series;
    /// The stack's upper edge of each series: series[0..k]'s sum, for drawing.
    std::vector<std::vector<double>> techos;
    double volumen = 0; ///< m³ over the study, with the proposed well
};

inline constexpr std::size_t kPozosNombrados = 5;

/// A reach in a well's panel.
struct FilaPozoTramo {
    std::size_t tramo = 0;
    std::string nombre;
    double distancia = 0; ///< m
    double fraccion = 0; ///< at the study's end; 0 when the reach had a share only earlier
    double volumen = 0; ///< m³ the well takes from the reach over the study
    double caudal = 0; ///< m³/day the well takes from it at the step shown (or its highest)
    double antes = 0; ///< the reach's rate at the step shown without the proposed well
    double despues = 0; ///< the same with it
};

/// The panel of a well, or of the proposed well.
struct PanelPozo {
    std::string nombre;
    std::string titulo; ///< "Pozo P01", or "Pozo propuesto"
    Punto posicion;
    bool propuesto = false;
    RejillaGrafico programa; ///< its schedule chart
    double bombeado = 0; ///< m³ over the study
    double detraido = 0; ///< m³ taken from every reach over the study
    std::vector<double> tiempos; ///< each step's end, days
    std::vector<double> caudal; ///< its depletion rate summed over its reaches, m³/day
    std::vector<FilaPozoTramo> tramos; ///< its reaches, the largest volume first
};

/// A number as the map's panels and tables show it: 6 significant digits, the decimal comma.
std::string cifra_mapa(double valor);

/// The chart of one series against the steps' ends (a well's depletion in its panel).
RejillaGrafico rejilla_serie(
    const std::vector<double>& tiempos, const std::vector<double>& valores);

/// A panel's table as shown and exported: its column headers and its rows of texts (numbers to
/// 6 significant digits, decimal comma).
struct TablaMapa {
    std::vector<std::string> columnas;
    std::vector<std::vector<std::string>> filas;
};

/// A reach's table: each step's end, the reach's total rate and each series' rate.
TablaMapa tabla_tramo(const PanelTramo& panel);
/// A well's table: each of its reaches with its distance, fraction at the end, the volume the
/// well takes from it, its rate at the step shown, and the reach's rate before and after the
/// proposed well.
TablaMapa tabla_pozo(const PanelPozo& panel);
/// The table as CSV: ";" between fields, the decimal comma, a field holding ";" or a quote
/// quoted, LF line ends.
std::string csv_tabla(const TablaMapa& tabla);

/// The basin's map over a completed run. It keeps the basin, the run, the network's index and a
/// per-well calculator, so it neither moves nor copies.
class ModeloMapa {
public:
    /// `resultado` is a completed run of `cuenca` (calcular_cuenca).
    ModeloMapa(Cuenca cuenca, ResultadoCuenca resultado);
    ~ModeloMapa();
    ModeloMapa(const ModeloMapa&) = delete;
    ModeloMapa& operator=(const ModeloMapa&) = delete;

    const Cuenca& cuenca() const { return cuenca_; }
    const ResultadoCuenca& resultado() const { return resultado_; }
    /// The box of the reaches and the wells.
    const CajaMapa& extension() const { return extension_; }
    /// The classes, from the highest rate of any reach at any step of the run.
    const ClasesCaudal& clases() const { return clases_; }
    int num_pasos() const { return resultado_.pasos; }

    /// The step shown (from 0), or the highest rate over the study.
    void poner_paso(int paso);
    int paso() const { return paso_; }
    void poner_maximo(bool maximo) { maximo_ = maximo; }
    bool maximo() const { return maximo_; }
    /// With a proposed well: colour by its own depletion alone instead of the total.
    void poner_solo_diferencia(bool solo) { solo_diferencia_ = solo; }
    bool solo_diferencia() const { return solo_diferencia_; }
    /// The time shown: "Día 30 (paso 2 de 24)", or the highest rate's text.
    std::string texto_tiempo() const;

    /// The rate coloured for reach i (m³/day): at the step shown or its highest, with the
    /// proposed well's share (or that share alone).
    double valor_tramo(std::size_t i) const;
    DibujoMapa dibujo() const;

    /// The well, proposed well or reach nearest to `p` within `tolerancia` metres: the proposed
    /// well first, then the wells, then the reaches; a tie goes to the lower index.
    Tocado tocar(Punto p, double tolerancia) const;
    /// The keyboard's walk over what the view shows (PageDown, PageUp): the proposed well, the
    /// wells and the reaches with their nearest point to `centro` inside `caja`, the nearest
    /// first; a tie goes to the proposed well, then the wells, then the reaches, each by index.
    std::vector<Cercano> por_cercania(Punto centro, const CajaMapa& caja) const;
    /// The name the map gives a thing: "Pozo P01", "Pozo propuesto", "Tramo T03"; "" for none.
    std::string nombre_de(Tocado t) const;
    /// What is selected (its reaches are highlighted); Tipo::Nada for nothing.
    void seleccionar(Tocado t) { seleccion_ = t; }
    const Tocado& seleccion() const { return seleccion_; }

    PanelTramo panel_tramo(std::size_t i);
    /// The same, with `control`'s progress (the wells done of those that deplete the reach) and
    /// cancel (then nothing), on `control.hilos` threads (0: one per core). Each well's share is
    /// worked out again through the run's per-well calculation, so a reach that thousands of
    /// wells deplete takes seconds; the panel is kept until another reach is asked for or the
    /// proposed well changes.
    std::optional<PanelTramo> panel_tramo(std::size_t i, const ControlCuenca& control);
    PanelPozo panel_pozo(std::size_t j);

    /// Places a proposed well (its schedule from instant 0, as a basin well's) and works out
    /// what it adds to every reach: the same as a run with it as the last well.
    void proponer(PozoCuenca pozo);
    void quitar_propuesto();
    const std::optional<PozoCuenca>& propuesto() const { return propuesto_; }
    /// The proposed well's panel; its rows tell each reach's rate before and after.
    PanelPozo panel_propuesto() const;
    /// What the proposed well gives each reach it depletes, ascending by reach.
    const std::vector<AporteTramo>& aportes_propuesto() const { return aportes_propuesto_; }

    /// The reaches with their steps as the run gives them with the proposed well (the same
    /// ResultadoCuenca::tramos a run with it last would give); without one, the run's.
    std::vector<std::vector<PasoTramo>> tramos_con_propuesto() const;

private:
    double caudal_base(std::size_t i, int paso) const;
    double caudal_propuesto(std::size_t i, int paso) const;
    double maximo_tramo(std::size_t i) const;
    const AporteTramo* aporte_propuesto(std::size_t i) const;
    PanelPozo panel_de(const PozoCuenca& pozo, const AportesPozo& aportes, bool propuesto) const;

    Cuenca cuenca_;
    ResultadoCuenca resultado_;
    IndiceRed red_;
    std::unique_ptr<CalculoPozoCuenca> calculo_;
    CajaMapa extension_;
    ClasesCaudal clases_;
    int paso_ = 0;
    bool maximo_ = false;
    bool solo_diferencia_ = false;
    Tocado seleccion_;
    /// The wells that deplete each reach at some step: pozos_de_tramo_[inicio_pozos_[i] ..
    /// inicio_pozos_[i + 1]), ascending.
    std::vector<std::uint32_t> pozos_de_tramo_;
    std::vector<std::size_t> inicio_pozos_;
    /// The network's segments in square cells, for clicks.
    struct Celdas {
        double x0 = 0;
        double y0 = 0;
        double lado = 1;
        std::int64_t nx = 1;
        std::int64_t ny = 1;
        std::vector<std::uint32_t> inicio; ///< per cell, and one more
        std::vector<std::uint32_t> segmentos; ///< into red_.segmentos()
    };
    Celdas celdas_;
    std::optional<PozoCuenca> propuesto_;
    std::uint64_t generacion_ = 0; ///< of the proposed well: changes with it
    std::optional<PanelTramo> panel_guardado_;
    std::uint64_t generacion_panel_ = 0;
    std::vector<AporteTramo> aportes_propuesto_;
    std::vector<FraccionTramo> al_final_propuesto_;
};

} // namespace fluxen
