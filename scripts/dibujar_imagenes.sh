#!/bin/sh
# Draws every picture of Fluxen into resources/imagenes/ with ImageMagick (convert).
# The pictures are ours: shapes and text drawn here, nothing taken from elsewhere.
#
#   scripts/dibujar_imagenes.sh [output folder]
#
# Output: fondo.png (1024x768), titulo.png (640x240), emblema.png (101x92),
# logo_instituto.png (108x92), logo_departamento.png (88x54), fluxen.png (32x32),
# fluxen-256.png (256x256). Metadata (dates, comments) is left out, so that running the
# script twice with the same ImageMagick gives the same bytes.
set -eu

RAIZ=$(CDPATH='' cd -- "$(dirname -- "$0")/.." && pwd)
SALIDA=${1:-"$RAIZ/resources/imagenes"}
mkdir -p "$SALIDA"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT INT TERM

command -v convert >/dev/null 2>&1 || {
    echo "dibujar_imagenes.sh: hace falta ImageMagick (convert)" >&2
    exit 1
}

LETRA=DejaVu-Sans-Bold
LETRA_FINA=DejaVu-Sans
LETRA_ESTRECHA=DejaVu-Sans-Condensed-Bold

# Palette.
AZUL_RIO='#2f7fd0'
AZUL_OSCURO='#173f73'
AZUL_CLARO='#9cc8f0'
ROJO_OSCURO='#800000'
VERDE_PRADO='#b9dc96'
VERDE_OSCURO='#3f6f2a'
MARRON='#8a6a46'
GRIS_POZO='#5a5f66'

# Writes a PNG without time stamps or comments.
guardar() {
    convert "$1" -depth 8 -strip -define png:exclude-chunks=date,time,tIME "$2"
}

# --- logo of the group (108x92): a drop with a calculation mesh over it, and GHNF ----------
convert -size 108x92 xc:none \
    -fill "$AZUL_RIO" -stroke none \
    -draw "path 'M 54,3 C 50,14 31,33 31,48 A 23,23 0 0 0 77,48 C 77,33 58,14 54,3 Z'" \
    "$TMP/gota.png"
convert -size 108x92 xc:none -stroke white -strokewidth 1.2 -fill none \
    -draw "line 31,36 77,36" -draw "line 31,46 77,46" -draw "line 31,56 77,56" \
    -draw "line 31,66 77,66" -draw "line 40,10 40,74" -draw "line 50,10 50,74" \
    -draw "line 60,10 60,74" -draw "line 70,10 70,74" \
    -fill white -stroke none -draw "circle 60,46 62.2,46" -draw "circle 50,56 52.2,56" \
    "$TMP/malla.png"
convert "$TMP/malla.png" "$TMP/gota.png" -compose DstIn -composite "$TMP/malla_gota.png"
convert "$TMP/gota.png" "$TMP/malla_gota.png" -compose Over -composite \
    -fill none -stroke "$AZUL_OSCURO" -strokewidth 2 \
    -draw "path 'M 54,3 C 50,14 31,33 31,48 A 23,23 0 0 0 77,48 C 77,33 58,14 54,3 Z'" \
    -stroke "$AZUL_CLARO" -strokewidth 2.5 \
    -draw "path 'M 4,58 Q 10,52 16,58 T 28,58'" -draw "path 'M 80,58 Q 86,52 92,58 T 104,58'" \
    -draw "path 'M 8,66 Q 14,60 20,66 T 32,66'" -draw "path 'M 76,66 Q 82,60 88,66 T 100,66'" \
    -stroke none -fill "$ROJO_OSCURO" -font "$LETRA" -pointsize 15 -gravity south \
    -annotate +0+1 'G H N F' \
    "$TMP/logo_instituto.png"
guardar "$TMP/logo_instituto.png" "$SALIDA/logo_instituto.png"

# --- logo of the team (88x54): a framed F over a wave, and the team's name ---------------
convert -size 88x54 xc:none \
    -fill white -stroke "$ROJO_OSCURO" -strokewidth 2 -draw "roundrectangle 1,1 86,52 7,7" \
    -fill "$ROJO_OSCURO" -stroke none -draw "roundrectangle 6,6 34,47 4,4" \
    -fill white -font "$LETRA" -pointsize 30 -draw "text 10,37 'F'" \
    -fill none -stroke "$AZUL_CLARO" -strokewidth 2.5 \
    -draw "path 'M 8,42 Q 13,38 18,42 T 28,42 T 33,41'" \
    -stroke none -fill "$AZUL_OSCURO" -font "$LETRA_ESTRECHA" -pointsize 13 \
    -draw "text 39,24 'Equipo'" -draw "text 39,40 'Fluxen'" \
    "$TMP/logo_departamento.png"
guardar "$TMP/logo_departamento.png" "$SALIDA/logo_departamento.png"

# --- emblem (101x92): a round badge with a well beside a river and the drawdown cone -------
convert -size 101x92 xc:"#e7f2fb" \
    -fill "$VERDE_PRADO" -stroke none -draw "rectangle 0,40 101,92" \
    -fill "$MARRON" -draw "rectangle 0,74 101,92" \
    -fill none -stroke "$AZUL_RIO" -strokewidth 15 \
    -draw "path 'M 82,-4 C 64,22 92,46 74,96'" \
    -stroke "$AZUL_CLARO" -strokewidth 2 \
    -draw "path 'M 80,10 Q 76,18 80,26'" -draw "path 'M 82,50 Q 78,58 80,66'" \
    -stroke "$AZUL_OSCURO" -strokewidth 1.8 \
    -draw "stroke-dasharray 4 3 path 'M 2,52 C 18,52 22,68 30,68 C 38,68 44,52 66,52'" \
    "$TMP/paisaje.png"
convert "$TMP/paisaje.png" \
    -fill "$GRIS_POZO" -stroke none -draw "rectangle 27,22 33,70" \
    -fill "$ROJO_OSCURO" -draw "rectangle 21,16 39,25" \
    -fill "$GRIS_POZO" -draw "rectangle 36,18 48,21" \
    -fill "$AZUL_RIO" -draw "rectangle 46,18 51,22" -draw "rectangle 47,22 50,41" \
    "$TMP/escena.png"
convert -size 101x92 xc:none -fill white -draw "ellipse 50,46 48,44 0,360" "$TMP/mascara.png"
convert "$TMP/escena.png" "$TMP/mascara.png" -alpha off -compose CopyOpacity -composite \
    -fill none -stroke "$AZUL_OSCURO" -strokewidth 3 -draw "ellipse 50,46 47.5,43.5 0,360" \
    "$TMP/emblema.png"
guardar "$TMP/emblema.png" "$SALIDA/emblema.png"

# --- program icon: a well pumping beside a river, drawn at 256 and reduced ----------------
# Bold shapes only, so that the 32x32 reduction stays readable.
convert -size 256x256 xc:none \
    -fill "$VERDE_PRADO" -stroke none -draw "roundrectangle 8,8 247,247 40,40" \
    "$TMP/icono_fondo.png"
convert -size 256x256 xc:none -fill "$AZUL_RIO" -stroke none \
    -draw "path 'M 168,0 C 204,56 150,118 188,170 C 206,196 200,230 196,256 L 256,256 L 256,0 Z'" \
    "$TMP/icono_rio.png"
convert "$TMP/icono_rio.png" "$TMP/icono_fondo.png" -compose DstIn -composite \
    "$TMP/icono_rio_recortado.png"
convert "$TMP/icono_fondo.png" "$TMP/icono_rio_recortado.png" -compose Over -composite \
    -fill "$AZUL_OSCURO" -stroke none \
    -draw "rectangle 104,178 168,198" -draw "path 'M 88,188 L 118,160 L 118,216 Z'" \
    -fill "$GRIS_POZO" -draw "rectangle 56,88 84,232" \
    -fill "$ROJO_OSCURO" -draw "roundrectangle 30,50 110,100 10,10" \
    -fill "$GRIS_POZO" -draw "rectangle 104,64 144,80" \
    -fill "$AZUL_RIO" -draw "rectangle 128,80 144,140" \
    -fill none -stroke "$VERDE_OSCURO" -strokewidth 8 \
    -draw "roundrectangle 8,8 247,247 40,40" \
    "$TMP/icono256.png"
guardar "$TMP/icono256.png" "$SALIDA/fluxen-256.png"
convert "$TMP/icono256.png" -filter Lanczos -resize 32x32 "$TMP/icono32.png"
guardar "$TMP/icono32.png" "$SALIDA/fluxen.png"

# --- title picture (640x240) on light grey RGB(224,224,224) ----------------------------------
convert -size 640x240 xc:"rgb(224,224,224)" \
    -fill none -stroke "#b8b8b8" -strokewidth 2 -draw "rectangle 6,6 633,233" \
    -stroke none -font "$LETRA" -pointsize 104 -gravity north \
    -fill "#a9a9a9" -annotate +5+21 'FLUXEN' \
    -fill "$AZUL_OSCURO" -annotate +0+16 'FLUXEN' \
    -gravity none -fill none -stroke "$AZUL_RIO" -strokewidth 5 \
    -draw "path 'M 110,148 Q 145,134 180,148 T 250,148 T 320,148 T 390,148 T 460,148 T 530,148'" \
    -stroke "$AZUL_CLARO" -strokewidth 3 \
    -draw "path 'M 110,160 Q 145,146 180,160 T 250,160 T 320,160 T 390,160 T 460,160 T 530,160'" \
    -stroke none -fill "$ROJO_OSCURO" -font "$LETRA_FINA" -pointsize 24 -gravity south \
    -annotate +0+34 'Detracción de caudal en ríos por bombeo' \
    "$TMP/titulo.png"
guardar "$TMP/titulo.png" "$SALIDA/titulo.png"

# --- start-screen background (1024x768): the group's logo, very pale, repeated --------------
# The tile is 256x192 (two rows, the second shifted by half a cell), so that 4 x 4 tiles fill
# the picture exactly. The logo keeps about 12 % of its strength over an off-white ground.
convert "$TMP/logo_instituto.png" -modulate 100,70 \
    -channel A -evaluate multiply 0.12 +channel "$TMP/logo_palido.png"
convert -size 256x192 xc:"#fbfbf8" \
    "$TMP/logo_palido.png" -geometry +10+2 -compose Over -composite \
    "$TMP/logo_palido.png" -geometry +138+98 -compose Over -composite \
    "$TMP/baldosa.png"
convert -size 1024x768 tile:"$TMP/baldosa.png" -alpha off -type TrueColor "$TMP/fondo.png"
guardar "$TMP/fondo.png" "$SALIDA/fondo.png"

echo "Imágenes escritas en $SALIDA"
