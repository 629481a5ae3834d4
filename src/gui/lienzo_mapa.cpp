/*
 * Draws a river basin's network on a widget and lets the user pan, zoom, click and walk its items
 * by keyboard. Reaches are drawn as polylines coloured and widened by flow class, wells as ringed
 * dots or small dots, and the proposed well as a diamond; the legend, scale bar and north arrow go
 * on top. The network is drawn once into a kept picture for a view; while the view moves, that
 * picture is shifted and scaled to fit, and a single-shot timer redraws it once the view has
 * rested. poner_modelo must come first: it turns the basin into polygons and boxes in map metres,
 * which every later paint transforms to pixels.
 */
#include "gui/lienzo_mapa.h"

#include "gui/disposicion.h"
#include "gui/textos_gui.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <cmath>

namespace fluxen {

namespace {

// The pixels a press may move and still be a click, and the zoom of one wheel notch or key.
constexpr int kArrastreMinimo = 4;
// One step in either direction: Plus multiplies by 1.25 and Minus by 1/1.25 = 0.8, so one of each
// returns to the same scale.
constexpr double kPasoZoom = 1.25;
// The pixel margin left around the basin's extent by ver_todo, and the longest scale bar in pixels
// asked of barra_escala.
constexpr double kMargenVerTodo = 20;
constexpr double kBarraMaxima = 160;

// Also fills what the shifted picture leaves bare while the view moves.
const QColor kFondo(255, 255, 255);
const QColor kHalo(213, 94, 0, 170); // vermillion (Okabe and Ito), half seen through
const QColor kTinta(30, 30, 30);

QColor qcolor(ColorRgb c) {
    return QColor(c.r, c.g, c.b);
}

// The pixels a line's vertex must lie from the last one drawn to be drawn.
constexpr double kDecimado = 1;

// Round caps make a zero-length line or a single point a round dot, which the well stamp and
// one-vertex lines rely on.
QPen pluma(const QColor& color, double ancho) {
    return QPen(color, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A well among many: a dark dot this many pixels across.
constexpr double kPuntoPozo = 2.5;

// A well as drawn: a white dot ringed in black, 7 pixels across.
const QImage& sello_pozo() {
    // Built once on first use: a 7-pixel dark disc under a 4-pixel white one leaves a dark ring
    // 1.5 pixels wide, centred at (6, 6) in a 12-pixel square with room for antialiasing.
    static const QImage sello = [] {
        QImage i(12, 12, QImage::Format_ARGB32_Premultiplied);
        i.fill(Qt::transparent);
        QPainter p(&i);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(pluma(kTinta, 7));
        p.drawPoint(QPointF(6, 6));
        p.setPen(pluma(Qt::white, 4));
        p.drawPoint(QPointF(6, 6));
        return i;
    }();
    return sello;
}

} // namespace

LienzoMapa::LienzoMapa(QWidget* padre)
    : QWidget(padre) {
    setObjectName(QStringLiteral("LienzoMapa"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 240);
    // Safe to skip Qt's background fill because paintEvent covers every pixel, either with the
    // whole picture or with kFondo first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Each view move restarts the timer, so the kept picture is redrawn only after kEsperaRedibujo
    // of rest, not on every step of a drag.
    reposo_.setSingleShot(true);
    reposo_.setInterval(kEsperaRedibujo);
    connect(&reposo_, &QTimer::timeout, this, [this] {
        imagen_valida_ = false;
        update();
    });
    // A walk is ordered by nearness to the view it was built for, so any view change drops it and
    // the next step rebuilds it.
    connect(this, &LienzoMapa::vista_cambiada, this, [this] { recorrido_.clear(); });
}

// Returns an empty Tocado when there is no model, no walk or a step past its end, and when the
// entry reached is the proposed well but the model no longer has one.
Tocado LienzoMapa::en_recorrido() const {
    if (!modelo_ || paso_recorrido_ >= recorrido_.size())
        return {};
    const Tocado t = recorrido_[paso_recorrido_].tocado;
    if (t.tipo == Tocado::Tipo::Propuesto && !modelo_->propuesto())
        return {};
    return t;
}

void LienzoMapa::recorrer(int paso) {
    if (!modelo_)
        return;
    // The first step builds the walk from the view's centre and visible box; forward starts at the
    // nearest entry, backward at the last.
    if (recorrido_.empty()) {
        recorrido_ = modelo_->por_cercania(vista_.centro, vista_.visible());
        paso_recorrido_ = paso > 0 ? 0 : recorrido_.size() - 1;
    } else {
        const auto n = static_cast<std::ptrdiff_t>(recorrido_.size());
        // Adding n keeps the sum non-negative before the modulo so the walk wraps both ways: with
        // n = 5 at entry 0, a step of −1 gives (0 − 1 + 5) % 5 = 4.
        const auto k = (static_cast<std::ptrdiff_t>(paso_recorrido_) + paso % n + n) % n;
        paso_recorrido_ = static_cast<std::size_t>(k);
    }
    update();
}

void LienzoMapa::poner_modelo(ModeloMapa* modelo) {
    modelo_ = modelo;
    lineas_.clear();
    cajas_.clear();
    pozos_.clear();
    // Each reach's lines become polygons in map metres with one box around all of them; lineas_
    // and cajas_ keep the basin's reach order, which the indices in dibujo_ refer to. A reach
    // without lines keeps a null box.
    if (modelo_) {
        const Cuenca& c = modelo_->cuenca();
        lineas_.resize(c.tramos.size());
        cajas_.resize(c.tramos.size());
        for (std::size_t i = 0; i < c.tramos.size(); ++i) {
            QRectF caja;
            for (const auto& linea : c.tramos[i].lineas) {
                QPolygonF p;
                p.reserve(static_cast<qsizetype>(linea.size()));
                for (const Punto& q : linea)
                    p.append(QPointF(q.x, q.y));
                // The first line's box is taken as it is rather than united with the null starting
                // box.
                caja = caja.isNull() ? p.boundingRect() : caja.united(p.boundingRect());
                lineas_[i].push_back(std::move(p));
            }
            cajas_[i] = caja;
        }
        for (const PozoCuenca& p : c.pozos)
            pozos_.append(QPointF(p.posicion.x, p.posicion.y));
    }
    // A new model is shown whole, and its drawing fetched, before the next paint.
    ver_todo();
    redibujar();
}

void LienzoMapa::redibujar() {
    // The model's DibujoMapa says which reaches go in each class and which are highlighted;
    // without a model it is empty.
    dibujo_ = modelo_ ? modelo_->dibujo() : DibujoMapa {};
    imagen_valida_ = false;
    update();
}

void LienzoMapa::vista_movida() {
    // Leaving whole-basin mode makes a resize keep the centre and scale; the paint that follows
    // reuses the kept picture until the timer fires.
    todo_a_la_vista_ = false;
    update();
    reposo_.start();
    emit vista_cambiada();
}

bool LienzoMapa::al_dia() const {
    // The kept picture can be drawn as it is only if it was made for this exact centre, scale and
    // size.
    return imagen_valida_ && vista_imagen_.centro == vista_.centro
        && vista_imagen_.escala == vista_.escala && vista_imagen_.ancho == vista_.ancho
        && vista_imagen_.alto == vista_.alto;
}

void LienzoMapa::dibujar_imagen() {
    const qreal dpr = devicePixelRatioF();
    // The picture is sized in device pixels and told its ratio, so the painter works in the
    // widget's logical pixels and the picture stays sharp on high-density screens.
    imagen_ = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    imagen_.setDevicePixelRatio(dpr);
    imagen_.fill(kFondo);
    // The view takes the widget's size before drawing, so vista_imagen_ records the view the
    // picture truly shows; the marks are left out and painted afresh each time.
    vista_.ancho = width();
    vista_.alto = height();
    QPainter pintor(&imagen_);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintar_red(pintor, vista_);
    vista_imagen_ = vista_;
    imagen_valida_ = true;
}

void LienzoMapa::ver_todo() {
    vista_.ancho = width();
    vista_.alto = height();
    if (modelo_)
        vista_.ver_todo(modelo_->extension(), kMargenVerTodo);
    todo_a_la_vista_ = true;
    imagen_valida_ = false;
    update();
    emit vista_cambiada();
}

void LienzoMapa::ampliar(double factor) {
    // Zooms about the widget's centre, leaving the middle of the map where it is.
    vista_.ampliar(factor, {vista_.ancho / 2, vista_.alto / 2});
    vista_movida();
}

void LienzoMapa::desplazar(double dx, double dy) {
    vista_.desplazar(dx, dy);
    vista_movida();
}

// The kept picture, where its view stands in the view now, under the marks.
void LienzoMapa::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    if (!modelo_) {
        pintar(pintor, size());
        return;
    }
    // A size or pixel-ratio change also forces a new picture, since the old one would no longer
    // cover the widget.
    if (!imagen_valida_ || imagen_.size() != size() * devicePixelRatioF())
        dibujar_imagen();
    if (al_dia()) {
        pintor.drawImage(QPointF(0, 0), imagen_);
    } else {
        pintor.fillRect(rect(), kFondo);
        // The stale picture is placed where its top-left corner now falls and scaled by the ratio
        // of the scales (metres per pixel): drawn at 2 m/px and now viewed at 1 m/px, factor = 2
        // and the picture is drawn twice as large.
        const PuntoPantalla esquina = vista_.a_pantalla(vista_imagen_.a_mapa({0, 0}));
        const double factor = vista_imagen_.escala / vista_.escala;
        pintor.drawImage(
            QRectF(esquina.x, esquina.y, vista_imagen_.ancho * factor, vista_imagen_.alto * factor),
            imagen_);
    }
    pintor.setRenderHint(QPainter::Antialiasing);
    pintar_marcas(pintor, vista_);
    // The keyboard's marks, on screen only: the frame while the map has the keyboard, and the
    // ring and name of what the walk has reached.
    if (hasFocus()) {
        pintor.setPen(QPen(palette().color(QPalette::Highlight), 2));
        pintor.setBrush(Qt::NoBrush);
        // Inset by one pixel so the 2-pixel pen stays inside the widget.
        pintor.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    if (const Tocado t = en_recorrido(); t.tipo != Tocado::Tipo::Nada) {
        const PuntoPantalla p = vista_.a_pantalla(recorrido_[paso_recorrido_].punto);
        const QPointF centro(p.x, p.y);
        pintor.setBrush(Qt::NoBrush);
        // A wide white ring under a dark dashed one keeps the walk's mark visible over any line
        // colour.
        pintor.setPen(QPen(Qt::white, 4));
        pintor.drawEllipse(centro, 10, 10);
        pintor.setPen(QPen(kTinta, 2, Qt::DashLine));
        pintor.drawEllipse(centro, 10, 10);
        const QFont fuente = fuente_controles(11, true);
        pintor.setFont(fuente);
        const QString nombre = QString::fromStdString(modelo_->nombre_de(t));
        const QRectF caja
            = QFontMetricsF(fuente).boundingRect(nombre).translated(centro + QPointF(14, -14));
        pintor.fillRect(caja.adjusted(-3, -1, 3, 1), QColor(255, 255, 255, 230));
        pintor.setPen(kTinta);
        pintor.drawText(caja, Qt::AlignLeft | Qt::AlignVCenter, nombre);
    }
}

// Draws the network and marks straight onto any painter at any size, without the kept picture;
// save and restore keep the render hints from leaking to the caller.
void LienzoMapa::pintar(QPainter& pintor, QSizeF tamano) const {
    // The view as it is, over the size asked for: the same centre and scale.
    VistaMapa v = vista_;
    v.ancho = tamano.width();
    v.alto = tamano.height();
    pintor.fillRect(QRectF(QPointF(0, 0), tamano), kFondo);
    if (!modelo_)
        return;
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintar_red(pintor, v);
    pintor.restore();
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintar_marcas(pintor, v);
    pintor.restore();
}

void LienzoMapa::pintar_red(QPainter& pintor, const VistaMapa& v) const {
    const CajaMapa caja = v.visible();
    // A reach is drawn when its box meets the view, widened by the widest line.
    const double margen = 8 * v.escala;
    const QRectF visible(
        QPointF(caja.x1 - margen, caja.y1 - margen), QPointF(caja.x2 + margen, caja.y2 + margen));
    // Map metres to the view's pixels, north up.
    const double a = 1 / v.escala;
    // Screen x = x·a + bx and y = by − y·a; with centre (1000, 2000), 10 m/px and an 800×600 view,
    // a = 0.1, bx = 300, by = 500, and the centre maps to (400, 300).
    const double bx = v.ancho / 2 - v.centro.x * a;
    const double by = v.alto / 2 + v.centro.y * a;
    const auto en_pantalla
        = [&](const QPointF& p) { return QPointF(p.x() * a + bx, by - p.y() * a); };
    pintor.setBrush(Qt::NoBrush);

    // Each line in pixels, leaving out the vertices within kDecimado of the last one kept (the
    // ends always stay): at a small scale most of a line's vertices fall on the same pixels.
    QPolygonF en_pixeles;
    const auto trazar = [&](std::uint32_t i) {
        // An empty box (a reach that is a straight horizontal or vertical segment, or a single
        // point) never intersects anything, so such reaches are always drawn rather than culled.
        if (!cajas_[i].intersects(visible) && !cajas_[i].isEmpty())
            return;
        for (const QPolygonF& linea : lineas_[i]) {
            en_pixeles.clear();
            QPointF ultimo;
            for (qsizetype k = 0; k < linea.size(); ++k) {
                const QPointF p = en_pantalla(linea[k]);
                if (k == 0 || k + 1 == linea.size()
                    || std::abs(p.x() - ultimo.x()) + std::abs(p.y() - ultimo.y()) >= kDecimado) {
                    en_pixeles.append(p);
                    ultimo = p;
                }
            }
            // A line that collapses to one pixel is drawn as a dot: a one-point polyline draws
            // nothing, while two equal points draw a round cap.
            if (en_pixeles.size() == 1)
                en_pixeles.append(en_pixeles.front());
            pintor.drawPolyline(en_pixeles);
        }
    };
    // The highlighted reaches under a wide halo, then each class from the lowest.
    pintor.setPen(pluma(kHalo, ancho_clase(kNumClases) + 6));
    for (const std::uint32_t i : dibujo_.resaltados)
        trazar(i);
    // Classes 0 to kNumClases in turn, so higher classes paint over lower ones where reaches
    // cross.
    for (int k = 0; k <= kNumClases; ++k) {
        pintor.setPen(pluma(qcolor(color_clase(k)), ancho_clase(k)));
        for (const std::uint32_t i : dibujo_.tramos_por_clase[static_cast<std::size_t>(k)])
            trazar(i);
    }

    // The wells in sight: white dots ringed in black, stamped from one small picture on a
    // raster device (drawn as vectors on any other), or small dark dots when they crowd the
    // view; the one selected with a wider ring.
    QPolygonF pozos;
    std::vector<PuntoPantalla> en_vista;
    for (const QPointF& p : pozos_) {
        const QPointF q = en_pantalla(p);
        // Wells more than 8 pixels outside the view are dropped; closer ones may still show part
        // of a dot.
        if (q.x() < -8 || q.y() < -8 || q.x() > v.ancho + 8 || q.y() > v.alto + 8)
            continue;
        pozos.append(q);
        en_vista.push_back({q.x(), q.y()});
    }
    // Stamped only at the device's own pixels: a picture drawn larger draws them as vectors.
    const bool raster = pintor.paintEngine() && pintor.paintEngine()->type() == QPaintEngine::Raster
        && !pintor.transform().isScaling();
    // marca_pozos chooses from the wells' screen positions whether they crowd the view.
    if (marca_pozos(en_vista) == MarcaPozos::Puntos) {
        pintor.setPen(pluma(kTinta, kPuntoPozo));
        pintor.drawPoints(pozos);
    } else if (raster) {
        const QImage& sello = sello_pozo();
        const QPointF medio(sello.width() / 2, sello.height() / 2);
        for (const QPointF& q : pozos)
            pintor.drawImage(QPointF(std::round(q.x()), std::round(q.y())) - medio, sello);
    } else {
        pintor.setPen(pluma(kTinta, 7));
        pintor.drawPoints(pozos);
        pintor.setPen(pluma(Qt::white, 4));
        pintor.drawPoints(pozos);
    }
    const Tocado& s = modelo_->seleccion();
    // The index is checked against the wells held, since the selection comes from the model.
    if (s.tipo == Tocado::Tipo::Pozo && s.indice < static_cast<std::size_t>(pozos_.size())) {
        pintor.setPen(pluma(kHalo, 3));
        pintor.drawEllipse(en_pantalla(pozos_[static_cast<qsizetype>(s.indice)]), 8, 8);
    }
    // The proposed well: a diamond in reddish purple, ringed when selected.
    if (const auto& p = modelo_->propuesto()) {
        const QPointF c = en_pantalla(QPointF(p->posicion.x, p->posicion.y));
        QPolygonF rombo;
        rombo << c + QPointF(0, -8) << c + QPointF(8, 0) << c + QPointF(0, 8) << c + QPointF(-8, 0);
        pintor.setPen(pluma(kTinta, 1.5));
        pintor.setBrush(QColor(204, 121, 167));
        pintor.drawPolygon(rombo);
        pintor.setBrush(Qt::NoBrush);
        if (s.tipo == Tocado::Tipo::Propuesto) {
            pintor.setPen(pluma(kHalo, 3));
            pintor.drawEllipse(c, 12, 12);
        }
    }
}

// Marks are drawn in screen pixels over the map, sized by the view given rather than the widget.
void LienzoMapa::pintar_marcas(QPainter& pintor, const VistaMapa& v) const {
    const QFont normal = fuente_controles(11);
    const QFont negrita = fuente_controles(11, true);
    const QFontMetricsF medida(normal);
    const double linea = medida.height() + 2;

    // The legend, top left: its title, the time shown and a row per class, the highest first.
    const ClasesCaudal& clases = modelo_->clases();
    const QString titulo = qtexto(textos::kLeyendaMapa);
    const QString tiempo = QString::fromStdString(modelo_->texto_tiempo());
    double ancho = std::max(
        QFontMetricsF(negrita).horizontalAdvance(titulo), medida.horizontalAdvance(tiempo));
    // The legend's width is the widest of the title, the time and each class row, a row being 34
    // pixels of line sample plus its label.
    for (int k = 0; k <= kNumClases; ++k)
        ancho = std::max(ancho,
            34 + medida.horizontalAdvance(QString::fromStdString(etiqueta_clase(k, clases))));
    // Rows: title, time and one per class (kNumClases + 1), so kNumClases + 3 lines, plus 6 pixels
    // above and the 4-pixel gap before the classes.
    const QRectF marco(10, 10, ancho + 16, linea * (kNumClases + 3) + 10);
    pintor.setPen(QPen(QColor(120, 120, 120), 1));
    pintor.setBrush(QColor(255, 255, 255, 230));
    pintor.drawRect(marco);
    pintor.setBrush(Qt::NoBrush);
    double y = marco.top() + 6;
    pintor.setPen(kTinta);
    pintor.setFont(negrita);
    pintor.drawText(
        QRectF(marco.left() + 8, y, ancho, linea), Qt::AlignLeft | Qt::AlignVCenter, titulo);
    y += linea;
    pintor.setFont(normal);
    pintor.drawText(
        QRectF(marco.left() + 8, y, ancho, linea), Qt::AlignLeft | Qt::AlignVCenter, tiempo);
    y += linea + 4;
    for (int k = kNumClases; k >= 0; --k) {
        const double medio = y + linea / 2;
        pintor.setPen(QPen(qcolor(color_clase(k)), ancho_clase(k) + 1, Qt::SolidLine, Qt::FlatCap));
        pintor.drawLine(QPointF(marco.left() + 8, medio), QPointF(marco.left() + 34, medio));
        pintor.setPen(kTinta);
        pintor.drawText(QRectF(marco.left() + 42, y, ancho, linea),
            Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(etiqueta_clase(k, clases)));
        y += linea;
    }

    // The scale bar, bottom left.
    const BarraEscala barra = barra_escala(v.escala, kBarraMaxima);
    // barra_escala picks a length no longer than kBarraMaxima pixels; none is drawn when it gives
    // no length.
    if (barra.pixeles > 0) {
        const double x0 = 16;
        const double y0 = v.alto - 20;
        pintor.setPen(QPen(kTinta, 2, Qt::SolidLine, Qt::FlatCap));
        pintor.drawLine(QPointF(x0, y0), QPointF(x0 + barra.pixeles, y0));
        // End ticks rise 5 pixels above the bar; the label sits just above them, given 60 extra
        // pixels for text longer than the bar.
        pintor.drawLine(QPointF(x0, y0 - 5), QPointF(x0, y0 + 1));
        pintor.drawLine(QPointF(x0 + barra.pixeles, y0 - 5), QPointF(x0 + barra.pixeles, y0 + 1));
        pintor.setFont(normal);
        pintor.drawText(QRectF(x0, y0 - 6 - linea, barra.pixeles + 60, linea),
            Qt::AlignLeft | Qt::AlignBottom, QString::fromStdString(barra.texto));
    }

    // The north arrow, top right.
    const QPointF punta(v.ancho - 28, 16);
    QPolygonF flecha;
    // The fourth point, 20 pixels down between the two 26-pixel corners, notches the base into an
    // arrowhead.
    flecha << punta << punta + QPointF(9, 26) << punta + QPointF(0, 20) << punta + QPointF(-9, 26);
    pintor.setPen(QPen(kTinta, 1));
    pintor.setBrush(kTinta);
    pintor.drawPolygon(flecha);
    pintor.setBrush(Qt::NoBrush);
    pintor.setFont(negrita);
    pintor.drawText(QRectF(punta.x() - 20, punta.y() + 27, 40, linea),
        Qt::AlignHCenter | Qt::AlignTop, qtexto(textos::kNorte));
}

// While the whole basin is in view (nothing moved since "Ver todo"), it stays so as the canvas
// grows or shrinks; else the view keeps its centre and scale.
void LienzoMapa::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    vista_.ancho = width();
    // Outside whole-basin mode the view keeps its centre and scale and simply shows more or less
    // around them.
    vista_.alto = height();
    if (todo_a_la_vista_)
        ver_todo();
}

void LienzoMapa::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pulsando_ = true;
    arrastrado_ = false;
    // Both the press point and the last point start here: the first tells a drag from a click, the
    // second gives each drag step.
    pulsado_en_ = ultimo_ = event->position().toPoint();
}

void LienzoMapa::mouseMoveEvent(QMouseEvent* event) {
    if (!pulsando_)
        return;
    const QPoint p = event->position().toPoint();
    // A move under 4 pixels (Manhattan) from the press still counts as a click; once past, the
    // whole press is a drag.
    if (!arrastrado_ && (p - pulsado_en_).manhattanLength() < kArrastreMinimo)
        return;
    arrastrado_ = true;
    setCursor(Qt::ClosedHandCursor);
    // The map follows the hand by the pixels moved since the last event.
    desplazar(p.x() - ultimo_.x(), p.y() - ultimo_.y());
    ultimo_ = p;
}

void LienzoMapa::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pulsando_)
        return QWidget::mouseReleaseEvent(event);
    pulsando_ = false;
    unsetCursor();
    if (!arrastrado_) {
        const QPointF p = event->position();
        // Only a press that never dragged is a click: it reports the map point and the kTolerancia
        // pixels converted to metres at this scale.
        emit pulsado(vista_.a_mapa({p.x(), p.y()}), kTolerancia * vista_.escala);
    }
}

void LienzoMapa::wheelEvent(QWheelEvent* event) {
    // One notch is 120 in angleDelta; finer wheels give fractions, and two notches zoom by 1.25² =
    // 1.5625, about the cursor.
    const double muescas = event->angleDelta().y() / 120.0;
    if (muescas == 0)
        return;
    const QPointF p = event->position();
    vista_.ampliar(std::pow(kPasoZoom, muescas), {p.x(), p.y()});
    update();
    emit vista_cambiada();
}

void LienzoMapa::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Plus:
        ampliar(kPasoZoom);
        return;
    case Qt::Key_Minus:
        ampliar(1 / kPasoZoom);
        return;
    case Qt::Key_Home:
        ver_todo();
        return;
    case Qt::Key_PageDown:
        recorrer(1);
        return;
    case Qt::Key_PageUp:
        recorrer(-1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter picks the walk's current entry; without one it acts as a click at the view's
        // centre.
        if (const Tocado t = en_recorrido(); t.tipo != Tocado::Tipo::Nada)
            emit elegido(t, recorrido_[paso_recorrido_].punto);
        else if (modelo_)
            emit pulsado(vista_.centro, kTolerancia * vista_.escala);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const double paso = 40;
        const int k = event->key();
        // Each arrow shifts the map 40 pixels with the same sign a drag would give: Left moves it
        // right and Up moves it down.
        desplazar(k == Qt::Key_Left  ? paso
                : k == Qt::Key_Right ? -paso
                                     : 0,
            k == Qt::Key_Up         ? paso
                : k == Qt::Key_Down ? -paso
                                    : 0);
        return;
    }
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace fluxen
