#include "gui/grafico.h"

#include "core/vistas/ejes.h"
#include "gui/disposicion.h"
#include "gui/textos_gui.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace fluxen {

namespace {

// Up to this many points each one gets a marker; longer curves read better without.
constexpr int kMaxMarcadores = 60;

// Tick labels and axis titles, in pixels.
constexpr int kPixelesMarcas = 9;
constexpr int kPixelesTitulos = 10;

QLocale locale_espanol() {
    QLocale locale(QLocale::Spanish, QLocale::Spain);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// The curve, and the band's colours: a light translucent blue under a dashed orange P50.
const QColor kColorCurva(0, 0, 160);
const QColor kColorBanda(90, 140, 230, 70);
const QColor kColorBordeBanda(90, 140, 230, 150);
const QColor kColorMediana(210, 100, 0);
// The tornado's sides.
const QColor kColorEnMinimo(90, 140, 230);
const QColor kColorEnMaximo(230, 130, 60);

// The canvas every chart of the windows shares: Spanish numbers, square corners, thin margins,
// no legend.
QChart* nuevo_lienzo() {
    auto* lienzo = new QChart;
    lienzo->setLocalizeNumbers(true);
    lienzo->setLocale(locale_espanol());
    lienzo->legend()->hide();
    lienzo->setBackgroundRoundness(0);
    // Room above and to the right for half of the labels of the ticks at the axes' ends.
    lienzo->setMargins(QMargins(2, 7, 16, 2));
    lienzo->layout()->setContentsMargins(0, 0, 0, 0);
    return lienzo;
}

void poner_fuentes(QAbstractAxis* eje) {
    eje->setLabelsFont(fuente_controles(kPixelesMarcas));
    eje->setTitleFont(fuente_controles(kPixelesTitulos, true));
}

// A legend at the top, in the tick labels' font: areas as filled squares, lines as lines.
void poner_leyenda(QLegend* leyenda) {
    leyenda->setAlignment(Qt::AlignTop);
    leyenda->setFont(fuente_controles(kPixelesMarcas));
    leyenda->setMarkerShape(QLegend::MarkerShapeRectangle);
    for (QLegendMarker* marca : leyenda->markers())
        if (marca->type() == QLegendMarker::LegendMarkerTypeXY)
            marca->setShape(QLegend::MarkerShapeFromSeries);
}

QPen pluma(const QColor& color, double ancho, Qt::PenStyle estilo = Qt::SolidLine) {
    QPen p(color);
    p.setWidthF(ancho);
    p.setStyle(estilo);
    return p;
}

void poner_vista(QChartView& vista, QChart* lienzo) {
    vista.setChart(lienzo); // the view owns the chart, the chart the series and axes
    vista.setRenderHint(QPainter::Antialiasing);
    vista.setFrameShape(QFrame::NoFrame);
    vista.setFocusPolicy(Qt::NoFocus);
}

// The axis as the core lays it out, in its drawing units: its range, and a label at each tick
// (a category of the axis ends there, and its label stands on that end).
void aplicar_eje(QCategoryAxis* eje, const Eje& forma) {
    for (const QString& etiqueta : eje->categoriesLabels())
        eje->remove(etiqueta);
    eje->setStartValue(forma.a_dibujo(forma.minimo));
    eje->setRange(forma.a_dibujo(forma.minimo), forma.a_dibujo(forma.maximo));
    for (std::size_t i = 0; i < forma.marcas.size(); ++i)
        eje->append(qtexto(forma.etiquetas[i].c_str()), forma.a_dibujo(forma.marcas[i]));
}

// The points in the axes' drawing units.
QList<QPointF> a_dibujo(const QList<QPointF>& puntos, const Eje& x, const Eje& y) {
    QList<QPointF> dibujo;
    dibujo.reserve(puntos.size());
    for (const QPointF& p : puntos)
        dibujo.append(QPointF(x.a_dibujo(p.x()), y.a_dibujo(p.y())));
    return dibujo;
}

QCategoryAxis* nuevo_eje() {
    auto* eje = new QCategoryAxis;
    eje->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    poner_fuentes(eje);
    return eje;
}

} // namespace

Grafico::Grafico(QWidget* padre)
    : QChartView(padre)
    , serie_(new QLineSeries)
    , inferior_(new QLineSeries)
    , superior_(new QLineSeries)
    , banda_(new QAreaSeries(superior_, inferior_))
    , mediana_(new QLineSeries)
    , eje_x_(nuevo_eje())
    , eje_y_(nuevo_eje()) {
    QChart* lienzo = nuevo_lienzo();
    lienzo->addAxis(eje_x_, Qt::AlignBottom);
    lienzo->addAxis(eje_y_, Qt::AlignLeft);
    // The band under the P50 under the curve, also in the legend's order.
    inferior_->setParent(banda_);
    superior_->setParent(banda_);
    banda_->setName(qtexto(textos::kLeyendaBanda));
    banda_->setBrush(kColorBanda);
    banda_->setPen(pluma(kColorBordeBanda, 0.8));
    mediana_->setName(qtexto(textos::kLeyendaMediana));
    mediana_->setPen(pluma(kColorMediana, 1.5, Qt::DashLine));
    serie_->setName(qtexto(textos::kLeyendaDeterminista));
    serie_->setPen(pluma(kColorCurva, 1.5));
    for (QAbstractSeries* serie :
        std::initializer_list<QAbstractSeries*> {banda_, mediana_, serie_}) {
        lienzo->addSeries(serie);
        serie->attachAxis(eje_x_);
        serie->attachAxis(eje_y_);
    }
    banda_->setVisible(false);
    mediana_->setVisible(false);
    poner_leyenda(lienzo->legend());

    poner_vista(*this, lienzo);
    redibujar();
}

void Grafico::poner_titulo_horizontal(const QString& titulo) {
    eje_x_->setTitleText(titulo);
}
void Grafico::poner_titulo_vertical(const QString& titulo) {
    eje_y_->setTitleText(titulo);
}
QString Grafico::titulo_horizontal() const {
    return eje_x_->titleText();
}
QString Grafico::titulo_vertical() const {
    return eje_y_->titleText();
}

void Grafico::poner_rejilla(const RejillaGrafico& rejilla) {
    rejilla_ = rejilla;
    redibujar();
}

int Grafico::num_puntos() const {
    return static_cast<int>(puntos_.size());
}
QPointF Grafico::punto(int indice) const {
    return puntos_.at(indice);
}
double Grafico::minimo_x() const {
    return forma_x_.minimo;
}
double Grafico::maximo_x() const {
    return forma_x_.maximo;
}
double Grafico::minimo_y() const {
    return forma_y_.minimo;
}
double Grafico::maximo_y() const {
    return forma_y_.maximo;
}
QStringList Grafico::etiquetas_x() const {
    return eje_x_->categoriesLabels();
}
QStringList Grafico::etiquetas_y() const {
    return eje_y_->categoriesLabels();
}

void Grafico::poner_banda(const std::vector<PuntoBanda>& banda) {
    QList<QPointF> p05, p95, p50;
    for (const PuntoBanda& p : banda) {
        if (!std::isfinite(p.x))
            continue;
        if (std::isfinite(p.p05) && std::isfinite(p.p95)) {
            p05.append(QPointF(p.x, p.p05));
            p95.append(QPointF(p.x, p.p95));
        }
        if (std::isfinite(p.p50))
            p50.append(QPointF(p.x, p.p50));
    }
    p05_ = p05;
    p95_ = p95;
    p50_ = p50;
    const bool hay = !p05.isEmpty() || !p50.isEmpty();
    banda_->setVisible(hay && !p05.isEmpty());
    mediana_->setVisible(hay && !p50.isEmpty());
    chart()->legend()->setVisible(hay);
    redibujar();
}

bool Grafico::hay_banda() const {
    return banda_->isVisible() || mediana_->isVisible();
}

QList<QPointF> Grafico::puntos_p05() const {
    return banda_->isVisible() ? p05_ : QList<QPointF> {};
}
QList<QPointF> Grafico::puntos_p95() const {
    return banda_->isVisible() ? p95_ : QList<QPointF> {};
}
QList<QPointF> Grafico::puntos_p50() const {
    return mediana_->isVisible() ? p50_ : QList<QPointF> {};
}

void Grafico::redibujar() {
    QList<QPointF>& puntos = puntos_;
    puntos.clear();
    puntos.reserve(static_cast<qsizetype>(rejilla_.filas.size()));
    for (const FilaGrafico& fila : rejilla_.filas)
        if (fila.x && fila.y)
            puntos.append(QPointF(*fila.x, *fila.y));
    serie_->setPointsVisible(puntos.size() <= kMaxMarcadores);

    // Both axes start at 0 at least (times and the quantities charted are not negative), so
    // curves of different runs compare at a glance; a flat curve still gets a span. A band is
    // kept inside them too.
    double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    auto abarcar = [&](const QList<QPointF>& lista) {
        for (const QPointF& p : lista) {
            x_min = std::min(x_min, p.x());
            x_max = std::max(x_max, p.x());
            y_min = std::min(y_min, p.y());
            y_max = std::max(y_max, p.y());
        }
    };
    abarcar(puntos);
    for (const QList<QPointF>& lista : {puntos_p05(), puntos_p95(), puntos_p50()})
        abarcar(lista);
    forma_x_ = eje_grafico(x_min, x_max, FinEje::Dato);
    forma_y_ = eje_grafico(y_min, y_max, FinEje::Marca);
    aplicar_eje(eje_x_, forma_x_);
    aplicar_eje(eje_y_, forma_y_);
    serie_->replace(a_dibujo(puntos, forma_x_, forma_y_));
    inferior_->replace(a_dibujo(p05_, forma_x_, forma_y_));
    superior_->replace(a_dibujo(p95_, forma_x_, forma_y_));
    mediana_->replace(a_dibujo(p50_, forma_x_, forma_y_));
}

GraficoApilado::GraficoApilado(QWidget* padre)
    : QChartView(padre)
    , eje_x_(nuevo_eje())
    , eje_y_(nuevo_eje()) {
    QChart* lienzo = nuevo_lienzo();
    lienzo->addAxis(eje_x_, Qt::AlignBottom);
    lienzo->addAxis(eje_y_, Qt::AlignLeft);
    eje_x_->setTitleText(qtexto(textos::kEjeTiempo));
    eje_y_->setTitleText(qtexto(textos::kEjeDetraccion));
    lienzo->legend()->show();
    poner_vista(*this, lienzo);
    aplicar_eje(eje_x_, eje_grafico(0, 0, FinEje::Dato));
    aplicar_eje(eje_y_, eje_grafico(0, 0, FinEje::Marca));
}

void GraficoApilado::poner_areas(const std::vector<double>& tiempos,
    const std::vector<std::vector<double>>& techos, const QStringList& nombres,
    const QList<QColor>& colores) {
    for (QAreaSeries* a : areas_) {
        chart()->removeSeries(a);
        delete a;
    }
    areas_.clear();
    double x_max = 0;
    double y_max = 0;
    for (std::size_t k = 0; k < techos.size(); ++k) {
        auto* superior = new QLineSeries;
        auto* inferior = new QLineSeries;
        for (std::size_t i = 0; i < tiempos.size() && i < techos[k].size(); ++i) {
            superior->append(tiempos[i], techos[k][i]);
            inferior->append(tiempos[i], k == 0 ? 0.0 : techos[k - 1][i]);
            x_max = std::max(x_max, tiempos[i]);
            y_max = std::max(y_max, techos[k][i]);
        }
        auto* area = new QAreaSeries(superior, inferior);
        superior->setParent(area);
        inferior->setParent(area);
        const auto i = static_cast<qsizetype>(k);
        area->setName(i < nombres.size() ? nombres[i] : QString());
        const QColor color = i < colores.size() ? colores[i] : QColor(Qt::gray);
        area->setBrush(color);
        area->setPen(pluma(color.darker(130), 0.8));
        chart()->addSeries(area);
        area->attachAxis(eje_x_);
        area->attachAxis(eje_y_);
        areas_.append(area);
    }
    poner_leyenda(chart()->legend());
    aplicar_eje(eje_x_, eje_grafico(0, x_max, FinEje::Dato));
    aplicar_eje(eje_y_, eje_grafico(0, y_max, FinEje::Marca));
}

QStringList GraficoApilado::nombres() const {
    QStringList n;
    for (const QAreaSeries* a : areas_)
        n << a->name();
    return n;
}

QList<QPointF> GraficoApilado::techo(int k) const {
    return k >= 0 && k < areas_.size() ? areas_[k]->upperSeries()->points() : QList<QPointF> {};
}

double GraficoApilado::maximo_y() const {
    return eje_y_->max();
}

GraficoDescensos::GraficoDescensos(QWidget* padre)
    : QChartView(padre)
    , eje_x_(nuevo_eje())
    , eje_y_(nuevo_eje()) {
    QChart* lienzo = nuevo_lienzo();
    eje_x_->setTitleText(qtexto(textos::kEjeTiempoDias));
    eje_y_->setTitleText(qtexto(textos::kEjeDescenso));
    lienzo->addAxis(eje_x_, Qt::AlignBottom);
    lienzo->addAxis(eje_y_, Qt::AlignLeft);
    poner_vista(*this, lienzo);
    poner_descensos({}, {});
}

void GraficoDescensos::poner_descensos(
    const std::vector<RejillaGrafico>& rejillas, const QStringList& nombres) {
    QChart* lienzo = chart();
    for (QLineSeries* s : series_) {
        lienzo->removeSeries(s);
        delete s;
    }
    series_.clear();
    puntos_.clear();
    double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    for (const RejillaGrafico& r : rejillas) {
        QList<QPointF>& lista = puntos_.emplace_back();
        for (const FilaGrafico& f : r.filas)
            if (f.x && f.y && std::isfinite(*f.x) && std::isfinite(*f.y)) {
                lista.append(QPointF(*f.x, *f.y));
                x_min = std::min(x_min, *f.x);
                x_max = std::max(x_max, *f.x);
                y_min = std::min(y_min, *f.y);
                y_max = std::max(y_max, *f.y);
            }
    }
    forma_x_ = eje_grafico(x_min, x_max, FinEje::Dato);
    forma_y_ = eje_grafico(y_min, y_max, FinEje::Marca);
    aplicar_eje(eje_x_, forma_x_);
    aplicar_eje(eje_y_, forma_y_);
    for (std::size_t i = 0; i < puntos_.size(); ++i) {
        auto* serie = new QLineSeries;
        const auto n = static_cast<qsizetype>(i);
        serie->setName(n < nombres.size() ? nombres[n] : QString());
        serie->setPen(pluma(QColor::fromHsv(static_cast<int>((i * 137) % 360), 200, 200), 1.5));
        serie->replace(a_dibujo(puntos_[i], forma_x_, forma_y_));
        serie->setPointsVisible(puntos_[i].size() <= kMaxMarcadores);
        lienzo->addSeries(serie);
        serie->attachAxis(eje_x_);
        serie->attachAxis(eje_y_);
        series_.push_back(serie);
    }
    poner_leyenda(lienzo->legend());
    lienzo->legend()->setVisible(!series_.empty());
}

int GraficoDescensos::num_lineas() const {
    return static_cast<int>(series_.size());
}
QString GraficoDescensos::nombre(int linea) const {
    return series_[static_cast<std::size_t>(linea)]->name();
}
QList<QPointF> GraficoDescensos::puntos(int linea) const {
    return puntos_[static_cast<std::size_t>(linea)];
}
QString GraficoDescensos::titulo_horizontal() const {
    return eje_x_->titleText();
}
QString GraficoDescensos::titulo_vertical() const {
    return eje_y_->titleText();
}
double GraficoDescensos::minimo_y() const {
    return forma_y_.minimo;
}
double GraficoDescensos::maximo_y() const {
    return forma_y_.maximo;
}
double GraficoDescensos::maximo_x() const {
    return forma_x_.maximo;
}

GraficoTornado::GraficoTornado(QWidget* padre)
    : QChartView(padre)
    , linea_determinista_(new QLineSeries)
    , eje_x_(nuevo_eje())
    , eje_y_(new QCategoryAxis) {
    QChart* lienzo = nuevo_lienzo();
    poner_fuentes(eje_y_);
    eje_x_->setTitleText(qtexto(textos::kEjeTornado));
    eje_y_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    eje_y_->setGridLineVisible(false);
    lienzo->addAxis(eje_x_, Qt::AlignBottom);
    lienzo->addAxis(eje_y_, Qt::AlignLeft);
    linea_determinista_->setName(qtexto(textos::kLeyendaDeterminista));
    linea_determinista_->setPen(pluma(kColorCurva, 1.5));
    lienzo->addSeries(linea_determinista_);
    linea_determinista_->attachAxis(eje_x_);
    linea_determinista_->attachAxis(eje_y_);
    poner_vista(*this, lienzo);
    // Two empty sides that only name the colours in the legend, before the line.
    nuevo_lado(kColorEnMinimo, textos::kLeyendaEnMinimo);
    nuevo_lado(kColorEnMaximo, textos::kLeyendaEnMaximo);
    poner_leyenda(lienzo->legend());
    lienzo->legend()->show();
    poner_sensibilidad({}, 0);
}

GraficoTornado::Lado GraficoTornado::nuevo_lado(const QColor& color, const char* nombre) {
    Lado lado {new QAreaSeries, new QLineSeries, new QLineSeries};
    lado.area->setUpperSeries(lado.superior);
    lado.area->setLowerSeries(lado.inferior);
    lado.superior->setParent(lado.area);
    lado.inferior->setParent(lado.area);
    lado.area->setName(qtexto(nombre));
    lado.area->setBrush(color);
    lado.area->setPen(pluma(color.darker(130), 0.8));
    // Under the deterministic line, which goes on top again.
    chart()->removeSeries(linea_determinista_);
    chart()->addSeries(lado.area);
    chart()->addSeries(linea_determinista_);
    for (QAbstractSeries* serie :
        std::initializer_list<QAbstractSeries*> {lado.area, linea_determinista_}) {
        serie->attachAxis(eje_x_);
        serie->attachAxis(eje_y_);
    }
    return lado;
}

namespace {

const char* nombre_parametro(Parametro p) {
    switch (p) {
    case Parametro::Transmisividad:
        return textos::kTornadoTransmisividad;
    case Parametro::Coeficiente:
        return textos::kTornadoCoeficiente;
    case Parametro::Distancia:
        return textos::kTornadoDistancia;
    case Parametro::Conductancia:
        return textos::kTornadoConductancia;
    case Parametro::Filtracion:
        return textos::kTornadoFiltracion;
    case Parametro::ConductividadAcuitardo:
        return textos::kTornadoConductividadAcuitardo;
    }
    return "";
}

// The bar's swing; one that is not a number goes to the bottom.
double oscilacion(const Sensibilidad& s) {
    const double d = std::abs(s.en_maximo - s.en_minimo);
    return std::isfinite(d) ? d : -1;
}

} // namespace

void GraficoTornado::poner_sensibilidad(
    const std::vector<Sensibilidad>& sensibilidad, double determinista) {
    for (const Fila& f : filas_)
        for (const Lado& lado : {f.en_minimo, f.en_maximo}) {
            chart()->removeSeries(lado.area);
            delete lado.area;
        }
    filas_.clear();
    for (const QString& etiqueta : eje_y_->categoriesLabels())
        eje_y_->remove(etiqueta);

    // The narrowest swing at the bottom, the widest on top; equal swings keep their order.
    std::vector<Sensibilidad> orden = sensibilidad;
    std::stable_sort(orden.begin(), orden.end(),
        [](const Sensibilidad& a, const Sensibilidad& b) { return oscilacion(a) > oscilacion(b); });
    std::reverse(orden.begin(), orden.end());

    // The horizontal axis first, from the deterministic value and every side's end, with a
    // little room on both sides, so that no bar ends on the plot's edge; a lone value gets
    // some too.
    double x_min = std::isfinite(determinista) ? determinista : 0;
    double x_max = x_min;
    for (const Sensibilidad& s : orden)
        for (const double valor : {s.en_minimo, s.en_maximo})
            if (std::isfinite(valor) && std::isfinite(determinista)) {
                x_min = std::min(x_min, valor);
                x_max = std::max(x_max, valor);
            }
    double holgura = (x_max - x_min) * 0.05;
    if (!(holgura > 0))
        holgura = std::max(std::abs(x_min) * 0.05, 0.5);
    forma_x_ = eje_grafico(x_min - holgura, x_max + holgura, FinEje::Marca);
    const double x_determinista = forma_x_.a_dibujo(determinista);

    constexpr double kMargen = 0.2; // between the bars, in rows
    const int n = static_cast<int>(orden.size());
    for (int fila = 0; fila < n; ++fila) {
        const Sensibilidad& s = orden[static_cast<std::size_t>(fila)];
        // The longer side first, so that the shorter one shows over it when both lie on the
        // same side of the deterministic value.
        Fila f {};
        const bool minimo_mas_largo
            = !(std::abs(s.en_minimo - determinista) < std::abs(s.en_maximo - determinista));
        if (minimo_mas_largo)
            f.en_minimo = nuevo_lado(kColorEnMinimo, textos::kLeyendaEnMinimo);
        f.en_maximo = nuevo_lado(kColorEnMaximo, textos::kLeyendaEnMaximo);
        if (!minimo_mas_largo)
            f.en_minimo = nuevo_lado(kColorEnMinimo, textos::kLeyendaEnMinimo);
        auto dibujar = [&](const Lado& lado, double valor) {
            for (QLegendMarker* marca : chart()->legend()->markers(lado.area))
                marca->setVisible(false);
            if (!std::isfinite(valor) || !std::isfinite(determinista))
                return;
            const double x = forma_x_.a_dibujo(valor);
            lado.superior->append({{x_determinista, fila + 1 - kMargen}, {x, fila + 1 - kMargen}});
            lado.inferior->append({{x_determinista, fila + kMargen}, {x, fila + kMargen}});
        };
        dibujar(f.en_minimo, s.en_minimo);
        dibujar(f.en_maximo, s.en_maximo);
        filas_.push_back(f);
        eje_y_->append(qtexto(nombre_parametro(s.parametro)), fila + 1);
    }
    linea_determinista_->clear();
    if (std::isfinite(determinista))
        linea_determinista_->append(
            {{x_determinista, 0.0}, {x_determinista, static_cast<double>(std::max(n, 1))}});
    poner_leyenda(chart()->legend()); // the markers were made again with the series
    eje_y_->setStartValue(0);
    eje_y_->setRange(0, std::max(n, 1));
    aplicar_eje(eje_x_, forma_x_);
}

std::vector<GraficoTornado::Barra> GraficoTornado::barras() const {
    const QStringList etiquetas = eje_y_->categoriesLabels();
    auto extremo = [this](const Lado& lado) {
        return lado.superior->count() == 2 ? forma_x_.de_dibujo(lado.superior->at(1).x())
                                           : std::numeric_limits<double>::quiet_NaN();
    };
    std::vector<Barra> lista;
    for (std::size_t i = filas_.size(); i-- > 0;)
        lista.push_back({etiquetas.value(static_cast<qsizetype>(i)), extremo(filas_[i].en_minimo),
            extremo(filas_[i].en_maximo)});
    return lista;
}

double GraficoTornado::determinista() const {
    return linea_determinista_->count() > 0 ? forma_x_.de_dibujo(linea_determinista_->at(0).x())
                                            : std::numeric_limits<double>::quiet_NaN();
}

QString GraficoTornado::titulo_horizontal() const {
    return eje_x_->titleText();
}
double GraficoTornado::minimo_x() const {
    return forma_x_.minimo;
}
double GraficoTornado::maximo_x() const {
    return forma_x_.maximo;
}
QStringList GraficoTornado::etiquetas_x() const {
    return eje_x_->categoriesLabels();
}

} // namespace fluxen
