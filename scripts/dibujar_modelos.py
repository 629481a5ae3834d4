#!/usr/bin/env python3
"""Draws the sketches of the leaky models' geometries that the help page
resources/ayuda/modelos.html shows: a vertical section through the well and the river, not to
scale, with each parameter where it acts. Drawn here from shapes and text; needs matplotlib
(Debian's python3-matplotlib).

    python3 scripts/dibujar_modelos.py [output folder]   # default resources/imagenes

Output: modelo_hantush.png, modelo_hunt2003.png, modelo_ward_lough.png (720x300).
"""
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.patches import Polygon, Rectangle  # noqa: E402

AGUA = "#7fb2e5"
ACUIFERO = "#f1dfa8"
ACUITARDO = "#c9b79c"
LECHO = "#8c7a5b"
TEXTO = "#173f73"


def lienzo():
    fig = plt.figure(figsize=(7.2, 3.0), dpi=100)
    ax = fig.add_axes([0, 0, 1, 1])
    ax.set_xlim(0, 72)
    ax.set_ylim(0, 30)
    ax.axis("off")
    return fig, ax


def capa(ax, y0, y1, color, texto=None, x_texto=60, trama=None):
    ax.add_patch(Rectangle((2, y0), 68, y1 - y0, facecolor=color, edgecolor="#555555",
                           linewidth=0.8, hatch=trama))
    if texto:
        ax.text(x_texto, (y0 + y1) / 2, texto, ha="center", va="center", fontsize=9,
                color=TEXTO)


def rio(ax, y_fondo, y_agua, lecho=True):
    # A trapezoidal channel at x = 10 to 18, its bed a thin layer b′ thick.
    ax.add_patch(Polygon([(9, y_agua), (19, y_agua), (17, y_fondo), (11, y_fondo)],
                         facecolor=AGUA, edgecolor="#2f5f8f", linewidth=0.8))
    if lecho:
        ax.add_patch(Polygon([(11, y_fondo), (17, y_fondo), (17.4, y_fondo - 0.9),
                              (10.6, y_fondo - 0.9)], facecolor=LECHO, edgecolor="none"))
    ax.text(14, y_agua + 0.8, "río", ha="center", va="bottom", fontsize=9, color=TEXTO)


def pozo(ax, x, y_boca, y_filtro_arriba, y_filtro_abajo):
    ax.add_patch(Rectangle((x - 0.4, y_filtro_abajo), 0.8, y_boca - y_filtro_abajo,
                           facecolor="white", edgecolor="black", linewidth=0.8))
    ax.add_patch(Rectangle((x - 0.4, y_filtro_abajo), 0.8, y_filtro_arriba - y_filtro_abajo,
                           facecolor="white", edgecolor="black", linewidth=0.8, hatch="---"))
    ax.annotate("", xy=(x, y_boca + 2.2), xytext=(x, y_boca), arrowprops=dict(
        arrowstyle="->", color="black"))
    ax.text(x + 0.9, y_boca + 1.4, "Q", fontsize=9)


def cota(ax, x0, x1, y, texto):
    ax.annotate("", xy=(x0, y), xytext=(x1, y), arrowprops=dict(arrowstyle="<->", lw=0.8))
    ax.text((x0 + x1) / 2, y + 0.4, texto, ha="center", va="bottom", fontsize=9)


def guardar(fig, carpeta, nombre):
    fig.savefig(os.path.join(carpeta, nombre), dpi=100, metadata={"Software": None})
    plt.close(fig)


def hantush(carpeta):
    fig, ax = lienzo()
    capa(ax, 4, 20, ACUIFERO, "acuífero: T, S (K = T/b)")
    rio(ax, 16, 23)
    pozo(ax, 46, 23, 16, 6)
    cota(ax, 14, 46, 25.5, "d")
    ax.annotate("lecho: espesor b′, permeabilidad K′\nL = K·b′/K′ ;  λ = 2T/L",
                xy=(12, 15.3), xytext=(21, 9), fontsize=9, color=TEXTO,
                arrowprops=dict(arrowstyle="->", lw=0.8))
    ax.text(2, 1.5, "Hantush (1965): el lecho como longitud de filtración L", fontsize=9,
            color=TEXTO)
    guardar(fig, carpeta, "modelo_hantush.png")


def hunt2003(carpeta):
    fig, ax = lienzo()
    capa(ax, 4, 13, ACUIFERO, "acuífero bombeado: T, S")
    capa(ax, 13, 21, ACUITARDO, "acuitardo: K′ vertical, espesor B′,\nporosidad eficaz σ",
         x_texto=52)
    ax.plot([2, 70], [19.5, 19.5], color="#2f5f8f", linewidth=0.8, linestyle="--")
    ax.text(68, 19.8, "nivel freático", ha="right", va="bottom", fontsize=8, color="#2f5f8f")
    rio(ax, 15, 21.5)
    pozo(ax, 34, 21.5, 12, 5)
    cota(ax, 14, 34, 24.5, "d")
    ax.annotate("lecho: conductancia λ", xy=(12, 14.3), xytext=(2.5, 9.5), fontsize=9,
                color=TEXTO, arrowprops=dict(arrowstyle="->", lw=0.8))
    ax.text(2, 1.5, "Hunt (2003): acuífero semiconfinado bajo un acuitardo con goteo",
            fontsize=9, color=TEXTO)
    guardar(fig, carpeta, "modelo_hunt2003.png")


def ward_lough(carpeta):
    fig, ax = lienzo()
    capa(ax, 4, 11, ACUIFERO, "acuífero inferior, bombeado: T, S", x_texto=55)
    capa(ax, 11, 14, ACUITARDO, "capa semipermeable: goteo K′/B′", x_texto=50)
    capa(ax, 14, 22, ACUIFERO, "acuífero superior: T₁, S₁", x_texto=55)
    rio(ax, 18, 24)
    pozo(ax, 38, 24, 10, 5)
    cota(ax, 14, 38, 26, "d")
    ax.annotate("lecho: conductancia λ", xy=(12, 17.3), xytext=(2.5, 15), fontsize=9,
                color=TEXTO, arrowprops=dict(arrowstyle="->", lw=0.8))
    ax.text(2, 1.5, "Ward y Lough (2011): el río en el acuífero superior, el pozo en el inferior",
            fontsize=9, color=TEXTO)
    guardar(fig, carpeta, "modelo_ward_lough.png")


def main():
    raiz = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    carpeta = sys.argv[1] if len(sys.argv) > 1 else os.path.join(raiz, "resources", "imagenes")
    os.makedirs(carpeta, exist_ok=True)
    hantush(carpeta)
    hunt2003(carpeta)
    ward_lough(carpeta)


if __name__ == "__main__":
    main()
