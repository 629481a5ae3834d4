#!/bin/sh
# Redraws the pictures of the windows kept under docs/: the main window with the example
# project loaded, the model and uncertainty dialogs, the results window of the example's run
# and of the seasonal example's bands (its tornado chart, and enlarged), and the start screen. Run from
# anywhere; builds into build-gui.
# With a display (DISPLAY set) the windows are drawn by it, otherwise off screen.
set -eu
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${FLUXEN_BUILD_DIR:-$raiz/build-gui}
cmake -S "$raiz" -B "$build" -DFLUXEN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j2 --target fluxen_capturas >/dev/null
salida=$(mktemp -d)
trap 'rm -rf "$salida"' EXIT
if [ -z "${DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=offscreen
fi
"$build/tools/capturas/fluxen_capturas" "$salida"
imagenes="ventana_principal.png dialogo_modelo.png dialogo_incertidumbre.png ventana_resultados.png
    ventana_resultados_bandas.png ventana_resultados_tornado.png ventana_resultados_ampliada.png
    pantalla_inicio.png mapa_cuenca.png mapa_cuenca_paso.png mapa_tramo.png mapa_propuesto.png"
for imagen in $imagenes; do
    cp "$salida/$imagen" "$raiz/docs/"
    echo "docs/$imagen"
done
