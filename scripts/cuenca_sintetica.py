#!/usr/bin/python3
"""Synthetic basins for `fluxen-cli cuenca`: a branching river network, wells and their
pumping schedules, and the project file that ties them, all deterministic from a seed.

Debian packages: python3-numpy, python3-scipy, python3-gdal (run by hand, not by CI).

The network is a dendritic tree grown upstream from an outlet on the southern edge of the
extent: each reach is a random walk of 10-40 vertices with a persistent heading; at its upper
end the stream goes on and, now and then, a tributary (a new stream) branches off at 25-70
degrees. A reach that would leave the extent or come closer than `--holgura` metres to another
reach is drawn again (a tip that fails eight times dies), so streams neither cross nor touch
except at their junctions. Coordinates are in EPSG:25830 (ETRS89 / UTM 30N), rounded to the
centimetre.

Files written into the output folder (names fixed, so that the project can name them):
  rios.gpkg       layer `rios`: LineString features with `tramo` (reach, text), `rio` (stream,
                  text) and `lambda` (streambed conductance, m/day, Real); with --shapefile
                  also rios.shp (+ .shx .dbf .prj .cpg)
  pozos.csv       `pozo;x;y`, decimal comma, CRLF, a header line
  bombeos.csv     `pozo;caudal;instante_final`, each well's periods in order
  cuenca.ini      the project: [Cabecera], [Datos], [Modelo], [Cuenca]

With --partidos K, K reaches are stored as two consecutive features with the same `tramo`
(their shared vertex repeated), to exercise the grouping by CampoTramo.

Presets (any option given on the command line wins over the preset's value):
  ejemplo   40 reaches over 6 x 6 km, 12 wells (one on a river), 12 periods over 365 days,
            24 steps, Hunt with the field's lambda; the basin of examples/cuenca/
  mediana   1,000 reaches over 30 x 30 km, 150 wells, 12 periods over 730 days, 24 steps,
            adjacent + expanding, web squared, Glover (the 50x benchmark)
  grande    10,000 reaches over 100 x 100 km, 14,000 wells, 12 periods over 1825 days,
            60 monthly steps, Hunt (the scale benchmark)

Run: /usr/bin/python3 scripts/cuenca_sintetica.py ejemplo --salida examples/cuenca
     /usr/bin/python3 scripts/cuenca_sintetica.py mediana --salida /tmp/cuenca_mediana
     /usr/bin/python3 scripts/cuenca_sintetica.py grande --salida /tmp/cuenca_grande
"""
import argparse
import math
import os
import sys

import numpy as np
from osgeo import gdal, ogr, osr

EPSG = 25830

PRESETS = {
    "ejemplo": dict(tramos=40, lado=6000.0, pozos=12, periodos=12, tiempo=365, pasos=24,
                    modelo="Hunt", semilla=17, pozo_en_rio=True, partidos=2,
                    transmisividad=800.0, coeficiente=0.1),
    "mediana": dict(tramos=1000, lado=30000.0, pozos=150, periodos=12, tiempo=730, pasos=24,
                    modelo="Glover", semilla=1000, pozo_en_rio=False, partidos=0,
                    transmisividad=1000.0, coeficiente=0.1),
    "grande": dict(tramos=10000, lado=100000.0, pozos=14000, periodos=12, tiempo=1825,
                   pasos=60, modelo="Hunt", semilla=10000, pozo_en_rio=False, partidos=0,
                   transmisividad=1000.0, coeficiente=0.1),
}

# South-west corner of the extent (metres, EPSG:25830): the middle of the Iberian plateau.
ORIGEN_X = 400000.0
ORIGEN_Y = 4400000.0


def coma(v, decimales=None):
    """A number with a decimal comma: with a fixed number of decimals, or as short as %g."""
    texto = f"{v:g}" if decimales is None else f"{v:.{decimales}f}"
    return texto.replace(".", ",")


class Ocupacion:
    """The cells of a square grid that the accepted reaches pass through, to keep new reaches
    `holgura` metres away from them."""

    def __init__(self, holgura):
        self.celda = holgura
        self.ocupadas = set()

    def muestras(self, xy):
        """Points every third of a cell along the polyline."""
        tramos = np.diff(xy, axis=0)
        largos = np.hypot(tramos[:, 0], tramos[:, 1])
        puntos = [xy[:1]]
        for p, v, l in zip(xy[:-1], tramos, largos):
            n = max(1, int(math.ceil(3 * l / self.celda)))
            s = (np.arange(1, n + 1) / n)[:, None]
            puntos.append(p + s * v)
        return np.concatenate(puntos)

    def celdas(self, puntos):
        return set(map(tuple, np.floor(puntos / self.celda).astype(np.int64).tolist()))

    def libre(self, puntos):
        for cx, cy in self.celdas(puntos):
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    if (cx + dx, cy + dy) in self.ocupadas:
                        return False
        return True

    def ocupar(self, puntos):
        self.ocupadas |= self.celdas(puntos)


def generar_red(rng, n_tramos, lado, holgura):
    """The reaches as (xy array, stream index, parent index or -1), in the order they grew
    (downstream first). Raises when no reach end can grow any more before n_tramos reaches."""
    x0, y0 = ORIGEN_X, ORIGEN_Y
    ocupacion = Ocupacion(holgura)
    margen = holgura
    # A tip: (start point, heading in radians from east, stream, parent reach).
    puntas = [(np.array([x0 + lado / 2, y0 + margen]), math.pi / 2, 0, -1)]
    tramos = []
    rumbo_final = []
    afluentes = []  # reaches grown from each reach's upper end (at most 2: a junction)
    n_rios = 1
    while len(tramos) < n_tramos:
        if not puntas:
            # Every tip died: start again from the reach ends that are not junctions yet.
            libres = [i for i, n in enumerate(afluentes) if n < 2]
            if not libres:
                raise SystemExit(
                    f"the network stopped growing at {len(tramos)} reaches: give a larger "
                    "--lado or a smaller --holgura")
            for i in libres:
                giro = math.radians(float(rng.uniform(20.0, 80.0))) * rng.choice([-1.0, 1.0])
                rio = tramos[i][1] if afluentes[i] == 0 else n_rios
                n_rios += afluentes[i]
                puntas.append((tramos[i][0][-1], rumbo_final[i] + giro, rio, i))
                afluentes[i] = 2  # one last chance each
        i = int(rng.integers(len(puntas)))
        inicio, rumbo, rio, padre = puntas[i]
        puntas[i] = puntas[-1]
        puntas.pop()
        for intento in range(12):
            n = int(rng.integers(10, 41))
            largo = float(rng.uniform(500.0, 1500.0))
            paso = largo / (n - 1)
            giros = rng.normal(0.0, 0.12, n - 1)
            giros[0] = 0.15 * intento * float(rng.uniform(-1.0, 1.0))
            rumbos = rumbo + np.cumsum(giros)
            pasos = paso * np.column_stack([np.cos(rumbos), np.sin(rumbos)])
            xy = np.vstack([inicio, inicio + np.cumsum(pasos, axis=0)])
            xy = np.round(xy, 2)
            if (xy[:, 0].min() < x0 + margen or xy[:, 0].max() > x0 + lado - margen
                    or xy[:, 1].min() < y0 + margen or xy[:, 1].max() > y0 + lado - margen):
                continue
            muestras = ocupacion.muestras(xy)
            # The first samples lie beside the reach it starts from.
            lejos = np.hypot(*(muestras - inicio).T) > 2.5 * holgura
            if not ocupacion.libre(muestras[lejos]):
                continue
            ocupacion.ocupar(muestras)
            tramos.append((xy, rio, padre))
            rumbo_final.append(float(rumbos[-1]))
            afluentes.append(0)
            if padre >= 0:
                afluentes[padre] += 1
            actual = len(tramos) - 1
            if rng.random() < 0.92:
                puntas.append((xy[-1], rumbo_final[-1], rio, actual))
            if rng.random() < 0.55:
                giro = math.radians(float(rng.uniform(25.0, 70.0))) * rng.choice([-1.0, 1.0])
                puntas.append((xy[-1], rumbo_final[-1] + giro, n_rios, actual))
                n_rios += 1
            break
    return tramos


def conductancias(rng, tramos):
    """λ per reach, m/day: log-uniform in 0.1-10 per stream, times a log-normal factor per
    reach, rounded to three decimals."""
    n_rios = 1 + max(r for _, r, _ in tramos)
    base = np.exp(rng.uniform(math.log(0.1), math.log(10.0), n_rios))
    factor = np.exp(rng.normal(0.0, 0.25, len(tramos)))
    return np.round(np.array([base[r] for _, r, _ in tramos]) * factor, 3).clip(0.001)


def escribir_red(carpeta, tramos, lambdas, partidos, rng, shapefile):
    ancho = len(str(len(tramos)))
    nombres = [f"T{i + 1:0{ancho}d}" for i in range(len(tramos))]
    rios = [f"Río {r + 1}" for _, r, _ in tramos]
    partir = set()
    if partidos:
        partir = set(rng.choice(len(tramos), size=partidos, replace=False).tolist())
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(EPSG)
    gdal.SetConfigOption("OGR_CURRENT_DATE", "2026-01-01T00:00:00Z")
    destinos = [("GPKG", os.path.join(carpeta, "rios.gpkg"), [])]
    if shapefile:
        destinos.append(("ESRI Shapefile", os.path.join(carpeta, "rios.shp"), ["ENCODING=UTF-8"]))
    for driver_nombre, ruta, opciones in destinos:
        driver = ogr.GetDriverByName(driver_nombre)
        if os.path.exists(ruta):
            driver.DeleteDataSource(ruta)
        ds = driver.CreateDataSource(ruta)
        capa = ds.CreateLayer("rios", srs, ogr.wkbLineString, options=opciones)
        for nombre, tipo, ancho_campo in (("tramo", ogr.OFTString, 16), ("rio", ogr.OFTString, 32),
                                          ("lambda", ogr.OFTReal, 0)):
            campo = ogr.FieldDefn(nombre, tipo)
            if ancho_campo:
                campo.SetWidth(ancho_campo)
            if tipo == ogr.OFTReal:
                campo.SetWidth(12)
                campo.SetPrecision(3)
            capa.CreateField(campo)
        capa.StartTransaction()
        for i, (xy, _, _) in enumerate(tramos):
            partes = [xy]
            if i in partir:
                m = len(xy) // 2
                partes = [xy[: m + 1], xy[m:]]
            for parte in partes:
                f = ogr.Feature(capa.GetLayerDefn())
                f.SetField("tramo", nombres[i])
                f.SetField("rio", rios[i])
                f.SetField("lambda", float(lambdas[i]))
                linea = ogr.Geometry(ogr.wkbLineString)
                for x, y in parte.tolist():
                    linea.AddPoint_2D(x, y)
                f.SetGeometry(linea)
                capa.CreateFeature(f)
        capa.CommitTransaction()
        ds = None
    gdal.SetConfigOption("OGR_CURRENT_DATE", None)


def generar_pozos(rng, n_pozos, tramos, lado, holgura, pozo_en_rio):
    """Well coordinates (rounded to the centimetre), at least `holgura` metres from every
    vertex (so off the rivers), except, with pozo_en_rio, the first one, put on a vertex in
    the middle of a reach."""
    from scipy.spatial import cKDTree
    vertices = np.concatenate([xy for xy, _, _ in tramos])
    arbol = cKDTree(vertices - [ORIGEN_X, ORIGEN_Y])
    pozos = []
    if pozo_en_rio:
        xy = tramos[int(rng.integers(len(tramos)))][0]
        pozos.append(xy[len(xy) // 2])
    while len(pozos) < n_pozos:
        faltan = n_pozos - len(pozos)
        p = rng.uniform(holgura, lado - holgura, size=(2 * faltan + 8, 2))
        p = np.round(p + [ORIGEN_X, ORIGEN_Y], 2)
        d, _ = arbol.query(p - [ORIGEN_X, ORIGEN_Y])
        pozos.extend(p[d >= holgura][:faltan])
    return np.array(pozos)


def generar_bombeos(rng, n_pozos, periodos, tiempo):
    """Each well's periods: ends in whole days, rising, near the regular ones, the last at the
    study's end or up to 10 days before; rates in m³/day (0.1 m³/day steps) following an
    irrigation season, some periods at 0."""
    programas = []
    nominal = tiempo / periodos
    for _ in range(n_pozos):
        # Ends near the regular ones (± 30 % of a period), whole days, rising.
        fines = np.round(nominal * (np.arange(1, periodos + 1)
                                    + rng.uniform(-0.3, 0.3, periodos))).astype(int)
        fines[-1] = tiempo - int(rng.integers(0, min(10, int(nominal)) + 1))
        fines[0] = max(fines[0], 1)
        for k in range(1, periodos):
            fines[k] = max(fines[k], fines[k - 1] + 1)
        fines = np.minimum(fines, tiempo - (periodos - 1 - np.arange(periodos)))
        inicios = np.concatenate([[0], fines[:-1]])
        medio = (inicios + fines) / 2.0
        # The season: highest in July (day 196 of the year), little or nothing in winter.
        estacion = np.cos(2 * math.pi * (medio % 365 - 196) / 365)
        pico = rng.uniform(400.0, 3000.0)
        caudal = pico * np.clip(estacion + 0.6, 0, None) / 1.6 * rng.uniform(0.7, 1.1, periodos)
        caudal[rng.random(periodos) < 0.12] = 0
        caudal = np.round(caudal, 1)
        programas.append(list(zip(caudal.tolist(), fines.tolist())))
    return programas


def escribir_pozos(carpeta, pozos, programas):
    ancho = len(str(len(pozos)))
    nombres = [f"P{i + 1:0{ancho}d}" for i in range(len(pozos))]
    with open(os.path.join(carpeta, "pozos.csv"), "w", encoding="utf-8", newline="") as f:
        f.write("pozo;x;y\r\n")
        for n, (x, y) in zip(nombres, pozos.tolist()):
            f.write(f"{n};{coma(x, 2)};{coma(y, 2)}\r\n")
    with open(os.path.join(carpeta, "bombeos.csv"), "w", encoding="utf-8", newline="") as f:
        f.write("pozo;caudal;instante_final\r\n")
        for n, programa in zip(nombres, programas):
            for caudal, fin in programa:
                f.write(f"{n};{coma(caudal, 1)};{fin}\r\n")


def escribir_proyecto(carpeta, a):
    lineas = [
        "[Cabecera]", "Tipo=FLUXEN",
        "[Datos]",
        f"Transmisividad={coma(a.transmisividad)}",
        f"Coeficiente={coma(a.coeficiente)}",
        f"Tiempo={a.tiempo}",
        f"Numero={a.pasos}",
        "Fichero=cuenca.txt",
        "[Modelo]",
        f"Solucion={a.modelo}",
        f"Conductancia={coma(a.conductancia)}",
        "[Cuenca]",
        "Rios=rios.gpkg",
        "CapaRios=rios",
        "CampoTramo=tramo",
        "CampoRio=rio",
        "CampoConductancia=lambda" if a.campo_lambda else "CampoConductancia=",
        "Pozos=pozos.csv",
        "Bombeos=bombeos.csv",
        f"Reparto={a.reparto}",
        f"Proximidad={a.proximidad}",
        f"Umbral={coma(a.umbral)}",
        f"FraccionMinima={coma(a.fraccion_minima)}",
    ]
    with open(os.path.join(carpeta, "cuenca.ini"), "w", encoding="utf-8", newline="") as f:
        f.write("\r\n".join(lineas) + "\r\n")


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("preset", choices=sorted(PRESETS), help="sizes and model to start from")
    p.add_argument("--salida", required=True, help="output folder (created when missing)")
    p.add_argument("--semilla", type=int)
    p.add_argument("--tramos", type=int, help="number of reaches")
    p.add_argument("--lado", type=float, help="side of the square extent, metres")
    p.add_argument("--pozos", type=int, help="number of wells")
    p.add_argument("--periodos", type=int, help="periods per well")
    p.add_argument("--tiempo", type=int, help="study time, days")
    p.add_argument("--pasos", type=int, help="number of steps")
    p.add_argument("--modelo", choices=["Glover", "Hunt"])
    p.add_argument("--transmisividad", type=float, help="m²/day")
    p.add_argument("--coeficiente", type=float, help="storage coefficient")
    p.add_argument("--conductancia", type=float, default=1.0, help="global λ, m/day (1)")
    p.add_argument("--sin-campo-lambda", dest="campo_lambda", action="store_false",
                   help="leave CampoConductancia empty (the global λ for every reach)")
    p.add_argument("--reparto", default="web2",
                   choices=["web2", "web1", "inverso2", "inverso1"])
    p.add_argument("--proximidad", default="adyacente+expansivo",
                   choices=["adyacente+expansivo", "expansivo", "adyacente", "todo"])
    p.add_argument("--umbral", type=float, default=0.01)
    p.add_argument("--fraccion-minima", type=float, default=0.01)
    p.add_argument("--holgura", type=float, default=60.0,
                   help="least distance between reaches, and from a well to a vertex, m (60)")
    p.add_argument("--pozo-en-rio", dest="pozo_en_rio", action="store_true", default=None,
                   help="put the first well on a vertex of a river (d = 0)")
    p.add_argument("--partidos", type=int, help="reaches stored as two features")
    p.add_argument("--shapefile", action="store_true", help="also write rios.shp")
    a = p.parse_args()
    for clave, valor in PRESETS[a.preset].items():
        if getattr(a, clave) is None:
            setattr(a, clave, valor)

    os.makedirs(a.salida, exist_ok=True)
    rng = np.random.default_rng(a.semilla)
    tramos = generar_red(rng, a.tramos, a.lado, a.holgura)
    lambdas = conductancias(rng, tramos)
    escribir_red(a.salida, tramos, lambdas, a.partidos, rng, a.shapefile)
    pozos = generar_pozos(rng, a.pozos, tramos, a.lado, a.holgura, a.pozo_en_rio)
    programas = generar_bombeos(rng, a.pozos, a.periodos, a.tiempo)
    escribir_pozos(a.salida, pozos, programas)
    escribir_proyecto(a.salida, a)
    vertices = sum(len(xy) for xy, _, _ in tramos)
    n_rios = len({r for _, r, _ in tramos})
    print(f"{a.salida}: {len(tramos)} reaches ({vertices} vertices) in {n_rios} streams, "
          f"{len(pozos)} wells x {a.periodos} periods, {a.tiempo} days in {a.pasos} steps, "
          f"{a.modelo}", file=sys.stderr)


if __name__ == "__main__":
    main()
