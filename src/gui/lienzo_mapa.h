#pragma once

#include "core/vistas/mapa.h"

#include <QImage>
#include <QPoint>
#include <QPolygonF>
#include <QRectF>
#include <QTimer>
#include <QWidget>

#include <vector>

class QPainter;

namespace fluxen {

/// The basin's map: paints a ModeloMapa (core/vistas/mapa.h) in its view, with the legend, the
/// time shown, the scale bar and the north arrow, and forwards the user's moves to the view:
/// drag to pan, the wheel or + and − to zoom, Inicio for the whole basin; from the keyboard,
/// the arrows pan, and Av Pág and Re Pág walk over the wells and reaches shown, the nearest to
/// the view's centre first (ModeloMapa::por_cercania), ringing and naming the one reached, which
/// Intro chooses (`elegido`: the window selects it, or places the proposed well at that point
/// while placing one; with none reached, Intro is a click at the centre). A click that did not
/// drag is told with `pulsado`, in map metres with the click tolerance at the scale shown.
/// The map (without its marks) is kept as a picture of the view it was drawn at: while the view
/// moves, that picture is shown moved and scaled under marks drawn anew, and the map is drawn
/// again once the view has rested for kEsperaRedibujo; a change of the model draws it at once.
class LienzoMapa : public QWidget {
    Q_OBJECT

public:
    /// How far from a reach or a well a click still reaches it, in pixels.
    static constexpr double kTolerancia = 6;
    /// How long the view rests before the map is drawn again at its place and scale, ms.
    static constexpr int kEsperaRedibujo = 150;

    explicit LienzoMapa(QWidget* padre = nullptr);

    /// The model painted (not owned; null for none), in its whole extent.
    void poner_modelo(ModeloMapa* modelo);
    /// The model's step, selection or proposed well changed: repaints.
    void redibujar();
    void ver_todo();
    /// Zooms about the view's centre.
    void ampliar(double factor);
    /// Moves the map by `dx`, `dy` pixels, as a drag does.
    void desplazar(double dx, double dy);
    const VistaMapa& vista() const { return vista_; }
    /// The thing the keyboard's walk has reached; Tipo::Nada for none.
    Tocado en_recorrido() const;

    /// Paints the whole picture (map and its marks) on `pintor` over `tamano` pixels, at the
    /// view's place and scale: the screen, a PNG, an SVG and the printer all come from here.
    void pintar(QPainter& pintor, QSizeF tamano) const;
    /// Whether the picture shown is drawn at the view as it is (not a moved or scaled older one).
    bool al_dia() const;

signals:
    void pulsado(Punto punto, double tolerancia);
    /// Intro on what the walk has reached, and its point nearest to the walk's start.
    void elegido(Tocado tocado, Punto punto);
    void vista_cambiada();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pintar_red(QPainter& pintor, const VistaMapa& vista) const;
    /// Draws the map anew into the kept picture, at the view.
    void dibujar_imagen();
    /// The view moved: the kept picture waits for the view to rest.
    void vista_movida();
    void pintar_marcas(QPainter& pintor, const VistaMapa& vista) const;
    /// One step of the keyboard's walk, forwards or back.
    void recorrer(int paso);

    ModeloMapa* modelo_ = nullptr;
    VistaMapa vista_;
    DibujoMapa dibujo_;
    /// Each reach's lines in map metres, and its box.
    std::vector<std::vector<QPolygonF>> lineas_;
    std::vector<QRectF> cajas_;
    QPolygonF pozos_;
    QImage imagen_; ///< the map without its marks, drawn at vista_imagen_
    VistaMapa vista_imagen_;
    bool imagen_valida_ = false;
    bool todo_a_la_vista_ = true; ///< nothing moved the view since ver_todo
    QTimer reposo_;
    QPoint pulsado_en_;
    QPoint ultimo_;
    bool pulsando_ = false;
    bool arrastrado_ = false;
    std::vector<Cercano> recorrido_; ///< the walk from the view's centre; empty once it moves
    std::size_t paso_recorrido_ = 0;
};

} // namespace fluxen
