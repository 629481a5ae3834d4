#!/usr/bin/python3
"""An independent numpy/scipy computation of a basin's stream depletion (the definitions of
docs/ and the help page "cuenca.html": analytical depletion functions after Zipper et al.
2018, doi:10.1029/2018WR022707, and 2019, doi:10.1029/2018WR024403), the yardstick that
`fluxen-cli cuenca` is checked and timed against.

Debian packages: python3-numpy, python3-scipy, python3-gdal (run by hand, not by CI).

It reads a basin project (the .ini with [Datos], [Modelo] and [Cuenca]) and its files — the
river network with osgeo.ogr, the wells and schedules CSVs with the csv module — and writes
the per-reach table of `fluxen-cli cuenca --csv`:
    reach,stream,step,t_start,t_end,depletion_rate,depleted,depleted_cumulative
one row per step for every reach that some well depletes at some step (a fraction above 0 at
a step's end after the well's first pumping), reaches in the network's order (the order of
their first feature), numbers as Python's repr(float), CRLF line ends. With --fracciones, also
`well,reach,distance,fraction` at the study's end for every pair with a fraction above 0
(wells in file order, reaches in network order).

What it computes, per well (a loop over wells; arrays over segments, reaches and steps):
- the exact distance from the well to every segment, and to every reach (the least);
- the radius R(t) at each step's end t: `todo` infinite, `radio` the given one, `expansivo`
  R = 2·sqrt(T·t'/S)·erfcinv(Umbral) with t' = t minus the start of the well's first period
  with a rate above 0 (R = 0 before it), which makes Glover's erfc(sqrt(S R²/4Tt')) = Umbral;
- adjacency: scipy.spatial.Delaunay of the well and the closest point of every reach (equal
  points merged), the reaches whose point is joined to the well; when all those points lie
  on one line, the one or two points next to the well along it;
- the weights of the reaches in range — adjacent ones whole, the others the part with r < R:
  `inverso w`: d^-w; `web w`: the integral of r^-w along that part, per segment in closed
  form (w = 2: atan((x2-x1)·h / (h² + x1·x2)) / h, w = 1: asinh(x2/h) - asinh(x1/h) written
  as a log1p without cancellation), with h the segment line's distance to the well and x1, x2
  the ends' coordinates along it from the foot of the perpendicular, clipped to ±sqrt(R²-h²);
- the fractions (weights over their sum), then FraccionMinima in one pass (the fractions
  below it dropped, the rest divided by 1 minus the dropped sum);
- a well at distance 0 from some reach gives it (them, in equal shares) its whole depletion;
- the rate of reach i at t: f_i(t)·Σ_k ΔQ_k·Qf(d_i, λ_i, t - t_k) over the schedule's rate
  changes; the step's volume f_i(t_end)·Σ_k ΔQ_k·[Vf(t_end - t_k) - Vf(t_start - t_k)], and
  the cumulative volume the sum of the step volumes.
Kernels, with k = d·sqrt(S/T), a = k/(2·sqrt(t)), h = λ/(2·sqrt(T·S)), c = h·sqrt(t):
- Glover (1954): rate erfc(a), volume t·[(1 + 2a²)·erfc(a) - 2a·exp(-a²)/sqrt(pi)] (for
  a > 2 as 4t·i²erfc(a) by a continued fraction, see volumen_glover);
- Hunt (1999): rate erfc(a) - exp(-a²)·erfcx(a + c) (= erfc(a) - exp(h·k + h²·t)·erfc(c + a)
  without overflow); volume, for c >= C_CERRADA, the closed form derived from the rate
  G(t) - W(t), G Glover's volume and
      W(t) = (2/h)·sqrt(t/pi)·exp(-a²) - (k/h)·erfc(a) + (exp(-a²)·erfcx(a + c) - erfc(a))/h²
  (dW/dt = exp(h·k + h²·t)·erfc(c + a), W(0) = 0); for c < C_CERRADA, where that form loses
  digits (its terms cancel by about c³), scipy.integrate.quad of the rate over (0, t) with a
  relative tolerance of 1e-13. --autotest checks both against mpmath.

Run: /usr/bin/python3 bench/cuenca_numpy.py PROJECT.ini --csv OUT.csv [--fracciones F.csv]
     /usr/bin/python3 bench/cuenca_numpy.py --autotest
Only projected networks in metres (or feet, converted) are handled; a geographic CRS or a
point layer of wells is refused (the synthetic basins of scripts/cuenca_sintetica.py use
neither).
"""
import argparse
import configparser
import csv
import math
import os
import sys

import numpy as np
from scipy import integrate, spatial, special

C_CERRADA = 0.1
RAIZ_PI = math.sqrt(math.pi)


# ---------------------------------------------------------------------------------------------
# Kernels: rate fraction and volume (days) per unit rate, for elapsed times tau (0 for tau <= 0)

def glover(k, tau, volumen=True):
    """k, tau broadcast together; returns (rate, volume) arrays."""
    tau = np.asarray(tau, dtype=float)
    positivo = tau > 0
    ts = np.where(positivo, tau, 1.0)
    a = k / (2.0 * np.sqrt(ts))
    q = np.where(positivo, special.erfc(a), 0.0)
    if not volumen:
        return q, None
    return q, np.where(positivo, volumen_glover(a, ts), 0.0)


def volumen_glover(a, t):
    """t·[(1 + 2a²)·erfc(a) - 2a·exp(-a²)/sqrt(pi)] = 4t·i²erfc(a). Above a = 2 the two terms
    cancel (by about 2a⁴), so there i²erfc(a) = erfc(a)·ρ1·ρ2 with ρn = iⁿerfc/iⁿ⁻¹erfc from
    the recurrence 2n·iⁿerfc = iⁿ⁻²erfc - 2a·iⁿ⁻¹erfc run downwards as the continued fraction
    ρn = 1/(2a + 2(n+1)·ρn+1), from ρ61 = 0."""
    directo = t * ((1.0 + 2.0 * a * a) * special.erfc(a) - 2.0 * a * np.exp(-a * a) / RAIZ_PI)
    grande = a > 2.0
    if not np.any(grande):
        return directo
    ag = np.where(grande, a, 2.0)
    rho = np.zeros_like(ag)
    for n in range(60, 0, -1):
        rho_siguiente = rho
        rho = 1.0 / (2.0 * ag + 2.0 * (n + 1) * rho_siguiente)
        if n == 2:
            rho2 = rho
    return np.where(grande, 4.0 * t * special.erfc(ag) * rho * rho2, directo)


def hunt_caudal_escalar(k, h, t):
    if t <= 0:
        return 0.0
    a = k / (2.0 * math.sqrt(t))
    return float(special.erfc(a) - math.exp(-a * a) * special.erfcx(a + h * math.sqrt(t)))


def hunt(k, h, tau, volumen=True):
    """k, h, tau broadcast together; returns (rate, volume) arrays and the number of
    quadratures done."""
    k, h, tau = np.broadcast_arrays(np.asarray(k, float), np.asarray(h, float),
                                    np.asarray(tau, float))
    positivo = tau > 0
    ts = np.where(positivo, tau, 1.0)
    raiz = np.sqrt(ts)
    a = k / (2.0 * raiz)
    c = h * raiz
    e = np.exp(-a * a)
    erfc_a = special.erfc(a)
    borde = e * special.erfcx(a + c)
    q = np.where(positivo, erfc_a - borde, 0.0)
    if not volumen:
        return q, None, 0
    g = volumen_glover(a, ts)
    w = (2.0 / h) * (raiz / RAIZ_PI) * e - (k / h) * erfc_a + (borde - erfc_a) / (h * h)
    v = np.where(positivo, g - w, 0.0)
    cuadraturas = np.flatnonzero(positivo & (c < C_CERRADA))
    if cuadraturas.size:
        # Equal arguments integrated once.
        claves = np.column_stack([k.ravel()[cuadraturas], h.ravel()[cuadraturas],
                                  tau.ravel()[cuadraturas]])
        unicas, inversa = np.unique(claves, axis=0, return_inverse=True)
        valores = np.array([integrar_hunt(kk, hh, tt) for kk, hh, tt in unicas])
        v.ravel()[cuadraturas] = valores[inversa.ravel()]
        return q, v, len(unicas)
    return q, v, 0


def integrar_hunt(k, h, t):
    # The rate rises from 0 over a time of about (k/2)² (a ~ 1): a break point there helps.
    puntos = [p for p in (0.25 * k * k / 16, 0.25 * k * k, 0.25 * k * k * 16) if 0 < p < t]
    v, _ = integrate.quad(lambda s: hunt_caudal_escalar(k, h, s), 0.0, t, points=puntos or None,
                          epsabs=0.0, epsrel=1e-13, limit=200)
    return v


# ---------------------------------------------------------------------------------------------
# Geometry

def distancias(seg, pozo):
    """Per segment: distance to the well, the closest point, the distance h from the well to
    the segment's line, and x1 <= x2, the ends' coordinates along the line from the foot of
    the perpendicular. seg: (n, 4) x0, y0, x1, y1."""
    p0 = seg[:, 0:2] - pozo
    p1 = seg[:, 2:4] - pozo
    v = p1 - p0
    largo2 = np.einsum("ij,ij->i", v, v)
    largo = np.sqrt(largo2)
    t = np.clip(-np.einsum("ij,ij->i", p0, v) / np.where(largo2 > 0, largo2, 1.0), 0.0, 1.0)
    cercano = p0 + t[:, None] * v
    d = np.hypot(cercano[:, 0], cercano[:, 1])
    u = v / np.where(largo > 0, largo, 1.0)[:, None]
    x1 = np.einsum("ij,ij->i", p0, u)
    x2 = x1 + largo
    h = np.abs(p0[:, 0] * u[:, 1] - p0[:, 1] * u[:, 0])
    return d, cercano, h, x1, x2


def integral_web(w, h, lo, hi):
    """∫ (h² + x²)^(-w/2) dx over lo..hi (0 where lo >= hi), without cancellation; when h = 0
    the interval does not hold 0."""
    vacio = ~(hi > lo)
    lo = np.where(vacio, 0.0, lo)
    hi = np.where(vacio, 1.0, hi)
    if w == 2:
        with np.errstate(divide="ignore", invalid="ignore"):
            r = np.where(h > 0, np.arctan2(h * (hi - lo), h * h + lo * hi) / h,
                         (hi - lo) / (lo * hi))
    else:
        cruza = (lo < 0) & (hi > 0)
        with np.errstate(divide="ignore", invalid="ignore"):
            mixto = np.arcsinh(hi / h) + np.arcsinh(-lo / h)
            # Same sign: mirrored onto 0 <= a < b, then
            # ln((b + rb)/(a + ra)) = log1p((b - a)·(1 + (a + b)/(ra + rb))/(a + ra)).
            negativo = hi <= 0
            a = np.where(negativo, -hi, lo)
            b = np.where(negativo, -lo, hi)
            ra = np.hypot(a, h)
            rb = np.hypot(b, h)
            mismo = np.log1p((b - a) * (1.0 + (a + b) / (ra + rb)) / (a + ra))
        r = np.where(cruza, mixto, mismo)
    return np.where(vacio, 0.0, r)


def adyacentes(cercanos, n_tramos):
    """Which reaches' closest points (relative to the well at 0, none at 0) are natural
    neighbours of the well."""
    puntos = np.vstack([[0.0, 0.0], cercanos])
    unicos, inversa = np.unique(puntos, axis=0, return_inverse=True)
    inversa = inversa.ravel()
    pozo = inversa[0]
    vecinos = np.zeros(len(unicos), dtype=bool)
    try:
        if len(unicos) < 3:
            raise spatial.QhullError("two points")
        tri = spatial.Delaunay(unicos)
        indptr, indices = tri.vertex_neighbor_vertices
        vecinos[indices[indptr[pozo]:indptr[pozo + 1]]] = True
    except spatial.QhullError:
        # Collinear: the points next to the well along the line.
        direccion = unicos[np.argmax(np.hypot(*(unicos - unicos[pozo]).T))] - unicos[pozo]
        s = (unicos - unicos[pozo]) @ direccion
        delante = np.flatnonzero(s > 0)
        detras = np.flatnonzero(s < 0)
        if delante.size:
            vecinos[delante[np.argmin(s[delante])]] = True
        if detras.size:
            vecinos[detras[np.argmax(s[detras])]] = True
    return vecinos[inversa[1:]]


# ---------------------------------------------------------------------------------------------
# Inputs

def numero(texto):
    return float(texto.strip().replace(",", "."))


def filas_csv(ruta):
    """The rows of a CSV of either dialect (';' with decimal commas or ',' with points), the
    first line skipped when it is a header (no column starts with a digit, sign or mark)."""
    with open(ruta, encoding="utf-8-sig", newline="") as f:
        texto = f.read()
    lineas = [l for l in texto.splitlines() if l.strip()]
    separador = ";" if ";" in lineas[0] else ","
    filas = [[c.strip() for c in fila] for fila in csv.reader(lineas, delimiter=separador)]
    filas = [f for f in filas if any(f)]
    if not any(c[:1] and c[0] in "0123456789+-.," for c in filas[0]):
        filas = filas[1:]
    return [[c.replace(",", ".") if separador == ";" and i else c for i, c in enumerate(f)]
            for f in filas]


class Proyecto:
    pass


def leer_proyecto(ruta):
    ini = configparser.ConfigParser(interpolation=None, strict=False)
    ini.optionxform = str
    with open(ruta, encoding="utf-8-sig") as f:
        ini.read_file(f)
    carpeta = os.path.dirname(os.path.abspath(ruta))
    datos, modelo, cuenca = ini["Datos"], ini["Modelo"] if "Modelo" in ini else {}, ini["Cuenca"]
    p = Proyecto()
    p.T = numero(datos["Transmisividad"])
    p.S = numero(datos["Coeficiente"])
    p.tiempo = numero(datos["Tiempo"])
    p.pasos = int(datos["Numero"])
    p.modelo = (modelo.get("Solucion", "") or "Glover").strip().lower()
    lam = modelo.get("Conductancia", "").strip()
    p.lambda_global = numero(lam) if lam else None
    g = lambda clave, defecto="": (cuenca.get(clave, "") or defecto).strip()
    p.rios = os.path.join(carpeta, g("Rios"))
    p.capa = g("CapaRios")
    p.campo_tramo = g("CampoTramo")
    p.campo_rio = g("CampoRio")
    p.campo_lambda = g("CampoConductancia")
    p.pozos = os.path.join(carpeta, g("Pozos"))
    p.bombeos = os.path.join(carpeta, g("Bombeos"))
    p.epsg = g("EPSG")
    p.reparto = g("Reparto", "web2").lower()
    p.proximidad = g("Proximidad", "adyacente+expansivo").lower()
    p.radio = numero(g("Radio")) if g("Radio") else None
    p.umbral = numero(g("Umbral", "0.01"))
    p.fraccion_minima = numero(g("FraccionMinima", "0.01"))
    if p.reparto not in ("web2", "web1", "inverso2", "inverso1"):
        raise SystemExit(f"unknown Reparto {p.reparto!r}")
    if p.proximidad not in ("adyacente+expansivo", "expansivo", "adyacente", "radio", "todo"):
        raise SystemExit(f"unknown Proximidad {p.proximidad!r}")
    if p.proximidad == "radio" and p.radio is None:
        raise SystemExit("radio without Radio")
    return p


class Red:
    pass


def leer_red(p):
    from osgeo import ogr, osr
    ds = ogr.Open(p.rios)
    if ds is None:
        raise SystemExit(f"cannot open {p.rios}")
    if p.capa:
        capa = ds.GetLayerByName(p.capa)
    else:
        lineas = [ds.GetLayer(i) for i in range(ds.GetLayerCount())
                  if ogr.GT_Flatten(ds.GetLayer(i).GetGeomType())
                  in (ogr.wkbLineString, ogr.wkbMultiLineString)]
        capa = lineas[0]
    srs = capa.GetSpatialRef()
    if srs is None or srs.IsGeographic():
        raise SystemExit("only networks in a projected CRS are handled here")
    escala = srs.GetLinearUnits()
    nombres, rios, lambdas, indice, segmentos, de_tramo = [], [], [], {}, [], []
    for f in capa:
        nombre = f.GetField(p.campo_tramo) if p.campo_tramo else f.GetFID()
        nombre = str(nombre)
        if nombre not in indice:
            indice[nombre] = len(nombres)
            nombres.append(nombre)
            rios.append(str(f.GetField(p.campo_rio) or "") if p.campo_rio else "")
            lam = f.GetField(p.campo_lambda) if p.campo_lambda else None
            lambdas.append(float(lam) if lam is not None else np.nan)
        geom = f.GetGeometryRef()
        partes = [geom] if ogr.GT_Flatten(geom.GetGeometryType()) == ogr.wkbLineString else \
            [geom.GetGeometryRef(i) for i in range(geom.GetGeometryCount())]
        for parte in partes:
            xy = np.array(parte.GetPoints(), dtype=float)[:, :2] * escala
            if len(xy) >= 2:
                segmentos.append(np.hstack([xy[:-1], xy[1:]]))
                de_tramo.append(np.full(len(xy) - 1, indice[nombre]))
    r = Red()
    r.nombres, r.rios, r.srs = nombres, rios, srs
    r.lambdas = np.array(lambdas)
    if p.lambda_global is not None:
        r.lambdas = np.where(np.isnan(r.lambdas), p.lambda_global, r.lambdas)
    if p.modelo == "hunt" and np.isnan(r.lambdas).any():
        raise SystemExit("Hunt needs a conductance for every reach")
    tramo = np.concatenate(de_tramo)
    orden = np.argsort(tramo, kind="stable")  # each reach's segments together
    r.seg = np.concatenate(segmentos)[orden]
    r.tramo = tramo[orden]
    r.inicio = np.flatnonzero(np.r_[True, r.tramo[1:] != r.tramo[:-1]])
    return r


def leer_pozos(p, red):
    from osgeo import osr
    filas = filas_csv(p.pozos)
    nombres = [f[0] for f in filas]
    xy = np.array([[float(f[1]), float(f[2])] for f in filas])
    if p.epsg:
        origen = osr.SpatialReference()
        origen.ImportFromEPSG(int(p.epsg))
        origen.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
        destino = red.srs.Clone()
        destino.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
        if not origen.IsSame(destino):
            tr = osr.CoordinateTransformation(origen, destino)
            xy = np.array(tr.TransformPoints(xy.tolist()))[:, :2]
    return nombres, xy * red.srs.GetLinearUnits()


def leer_bombeos(p, nombres):
    indice = {n: i for i, n in enumerate(nombres)}
    programas = [[] for _ in nombres]
    for f in filas_csv(p.bombeos):
        programas[indice[f[0]]].append((float(f[1]), float(f[2])))
    return programas


# ---------------------------------------------------------------------------------------------
# The basin

def fracciones_pozo(p, red, pozo, r_pasos):
    """The fractions (n_tramos, n_pasos) of one well and its distance to every reach."""
    n_tramos, n_pasos = len(red.nombres), len(r_pasos)
    d_seg, cercano, h, x1, x2 = distancias(red.seg, pozo)
    d = np.minimum.reduceat(d_seg, red.inicio)
    f = np.zeros((n_tramos, n_pasos))
    en_cero = d == 0
    if en_cero.any():
        f[en_cero] = 1.0 / en_cero.sum()
        return f, d
    if p.proximidad in ("adyacente", "adyacente+expansivo"):
        es_min = np.flatnonzero(d_seg == d[red.tramo])
        _, primero = np.unique(red.tramo[es_min], return_index=True)
        adyacente = adyacentes(cercano[es_min[primero]], n_tramos)
    else:
        adyacente = np.zeros(n_tramos, dtype=bool)
    entero = adyacente | (p.proximidad == "todo")  # reaches taken whole
    if p.proximidad in ("adyacente", "todo"):
        radios = np.zeros(n_pasos)
    elif p.proximidad == "radio":
        radios = np.full(n_pasos, p.radio)
    else:
        radios = np.asarray(r_pasos)
    w = 2 if p.reparto.endswith("2") else 1
    if p.reparto.startswith("inverso"):
        dentro = entero[:, None] | (d[:, None] < radios[None, :])
        pesos = np.where(dentro, d[:, None] ** -float(w), 0.0)
    else:
        pesos = np.zeros((n_tramos, n_pasos))
        todo_seg = entero[red.tramo]
        if todo_seg.any():
            s = np.flatnonzero(todo_seg)
            completa = integral_web(w, h[s], x1[s], x2[s])
            pesos[:, :] += np.bincount(red.tramo[s], completa, minlength=n_tramos)[:, None]
        # The parts within R of the other reaches: only the segments closer than the largest R.
        s = np.flatnonzero(~todo_seg & (d_seg < radios.max()))
        if s.size:
            hs = h[s][:, None]
            with np.errstate(invalid="ignore"):
                c = np.sqrt(np.maximum(radios[None, :] ** 2 - hs * hs, 0.0))
            c = np.where(hs < radios[None, :], c, -1.0)  # empty when the line misses the circle
            lo = np.maximum(x1[s][:, None], -c)
            hi = np.minimum(x2[s][:, None], c)
            parte = integral_web(w, np.broadcast_to(hs, lo.shape), lo, hi)
            tramos_s = red.tramo[s]
            for j in range(n_pasos):
                pesos[:, j] += np.bincount(tramos_s, parte[:, j], minlength=n_tramos)
    suma = pesos.sum(axis=0)
    f = np.divide(pesos, suma, out=np.zeros_like(pesos), where=suma > 0)
    caen = f < p.fraccion_minima
    caido = np.where(caen, f, 0.0).sum(axis=0)
    f = np.where(caen, 0.0, f)
    resto = 1.0 - caido
    f = np.divide(f, resto, out=np.zeros_like(f), where=resto > 0)
    return f, d


def calcular(p, red, nombres_pozos, xy_pozos, programas, quiere_fracciones=False):
    n_tramos = len(red.nombres)
    dt = p.tiempo / p.pasos
    t_ini = dt * np.arange(p.pasos)
    t_fin = dt * np.arange(1, p.pasos + 1)
    bordes = np.concatenate([[0.0], t_fin])  # volumes at every step boundary
    caudal = np.zeros((n_tramos, p.pasos))
    volumen = np.zeros((n_tramos, p.pasos))
    agotado = np.zeros(n_tramos, dtype=bool)
    raiz_ts = math.sqrt(p.S / p.T)
    h_tramo = red.lambdas / (2.0 * math.sqrt(p.T * p.S)) if p.modelo == "hunt" else None
    erfcinv = special.erfcinv(p.umbral)
    cuadraturas = 0
    fracciones_finales = []
    for j, pozo in enumerate(xy_pozos):
        prog = programas[j]
        caudales = np.array([q for q, _ in prog])
        fines = np.array([t for _, t in prog])
        inicios = np.concatenate([[0.0], fines[:-1]])
        bombea = np.flatnonzero(caudales > 0)
        t_primero = inicios[bombea[0]] if bombea.size else math.inf
        t_rel = t_fin - t_primero
        r_pasos = 2.0 * np.sqrt(p.T * np.maximum(t_rel, 0.0) / p.S) * erfcinv
        f, d = fracciones_pozo(p, red, pozo, r_pasos)
        if quiere_fracciones:
            ultimo = np.flatnonzero(f[:, -1] > 0)
            fracciones_finales.append((nombres_pozos[j], ultimo, d[ultimo], f[ultimo, -1]))
        activo = (f > 0) & (t_fin > t_primero)[None, :]
        sel = np.flatnonzero(activo.any(axis=1))
        if sel.size == 0:
            continue
        agotado[sel] = True
        # The schedule's rate changes: ΔQ at 0, at each end, and -Q_last at the last end.
        dq = np.diff(np.concatenate([[0.0], caudales, [0.0]]))
        t_k = np.concatenate([[0.0], fines])
        cambia = dq != 0
        dq, t_k = dq[cambia], t_k[cambia]
        k = (d[sel] * raiz_ts)[:, None, None]
        tau = (bordes[:, None] - t_k[None, :])[None, :, :]  # (1, pasos + 1, cambios)
        if p.modelo == "hunt":
            q, v, nq = hunt(k, h_tramo[sel][:, None, None], tau)
            cuadraturas += nq
        else:
            q, v = glover(k, tau)
        tasa = q[:, 1:, :] @ dq  # (sel, pasos): the rates at the steps' ends
        acumulado_unidad = v @ dq  # (sel, pasos + 1): the volumes at the boundaries
        fs = f[sel]
        caudal[sel] += fs * tasa
        volumen[sel] += fs * np.diff(acumulado_unidad, axis=1)
    acumulado = np.cumsum(volumen, axis=1)
    return dict(t_ini=t_ini, t_fin=t_fin, caudal=caudal, volumen=volumen, acumulado=acumulado,
                agotado=agotado, cuadraturas=cuadraturas, fracciones=fracciones_finales)


def escribir_csv(ruta, red, r):
    with open(ruta, "w", encoding="utf-8", newline="") as f:
        w = csv.writer(f, lineterminator="\r\n")
        w.writerow(["reach", "stream", "step", "t_start", "t_end", "depletion_rate", "depleted",
                    "depleted_cumulative"])
        t_ini, t_fin = r["t_ini"].tolist(), r["t_fin"].tolist()
        for i in np.flatnonzero(r["agotado"]):
            q, v, a = r["caudal"][i].tolist(), r["volumen"][i].tolist(), r["acumulado"][i].tolist()
            for s in range(len(t_fin)):
                w.writerow([red.nombres[i], red.rios[i], s + 1, repr(t_ini[s]), repr(t_fin[s]),
                            repr(q[s]), repr(v[s]), repr(a[s])])


def escribir_fracciones(ruta, red, r):
    with open(ruta, "w", encoding="utf-8", newline="") as f:
        w = csv.writer(f, lineterminator="\r\n")
        w.writerow(["well", "reach", "distance", "fraction"])
        for pozo, tramos, d, fr in r["fracciones"]:
            for i, di, fi in zip(tramos.tolist(), d.tolist(), fr.tolist()):
                w.writerow([pozo, red.nombres[i], repr(di), repr(fi)])


# ---------------------------------------------------------------------------------------------
# Self-test: cases worked on paper

def autotest():
    import mpmath as mp
    fallos = []

    def comprobar(que, obtenido, esperado, tol=1e-12):
        obtenido, esperado = np.asarray(obtenido, float), np.asarray(esperado, float)
        err = np.max(np.abs(obtenido - esperado) / np.maximum(np.abs(esperado), 1e-300))
        print(f"  {que:62s} {'ok' if err <= tol else 'FAILED'}  (rel. error {err:.1e})")
        if not err <= tol:
            fallos.append(que)

    T, S = 1000.0, 0.1

    def red_de(segmentos_por_tramo):
        r = Red()
        r.nombres = [f"R{i}" for i in range(len(segmentos_por_tramo))]
        r.rios = [""] * len(r.nombres)
        r.seg = np.array([s for t in segmentos_por_tramo for s in t], float)
        r.tramo = np.concatenate([np.full(len(t), i) for i, t in enumerate(segmentos_por_tramo)])
        r.inicio = np.flatnonzero(np.r_[True, r.tramo[1:] != r.tramo[:-1]])
        r.lambdas = np.ones(len(r.nombres))
        return r

    def proyecto(reparto, proximidad, radio=None, fraccion_minima=0.0):
        p = Proyecto()
        p.T, p.S, p.tiempo, p.pasos, p.modelo = T, S, 100.0, 4, "glover"
        p.reparto, p.proximidad, p.radio = reparto, proximidad, radio
        p.umbral, p.fraccion_minima = 0.01, fraccion_minima
        return p

    print("Two parallel straight reaches, x from -1000 to 1000 m, at y = 100 and y = -300, "
          "the well at 0 (each reach two segments):")
    L = 1000.0
    paralelos = red_de([[(-L, 100, 0, 100), (0, 100, L, 100)],
                        [(L, -300, 0, -300), (0, -300, -L, -300)]])
    pozo = np.array([0.0, 0.0])
    # web2: ∫ dx/(h² + x²) over -L..L = 2·atan(L/h)/h
    a, b = 2 * math.atan(L / 100) / 100, 2 * math.atan(L / 300) / 300
    casos = [("todo, web2: 2·atan(L/h)/h", "web2", "todo", None, a / (a + b)),
             ("todo, web1: 2·asinh(L/h)", "web1", "todo", None,
              math.asinh(L / 100) / (math.asinh(L / 100) + math.asinh(L / 300))),
             ("todo, inverso2: 100^-2 : 300^-2 = 0.9 : 0.1", "inverso2", "todo", None, 0.9),
             ("todo, inverso1: 0.75 : 0.25", "inverso1", "todo", None, 0.75)]
    # radio 500: the parts within |x| < sqrt(500² - h²): 489.90 and 400 m either side
    ca, cb = math.sqrt(500**2 - 100**2), 400.0
    a, b = 2 * math.atan(ca / 100) / 100, 2 * math.atan(cb / 300) / 300
    casos.append(("radio 500 m, web2: 2·atan(c/h)/h, c = sqrt(R² - h²)", "web2", "radio", 500.0,
                  a / (a + b)))
    a, b = 2 * math.asinh(ca / 100), 2 * math.asinh(cb / 300)
    casos.append(("radio 500 m, web1: 2·asinh(c/h)", "web1", "radio", 500.0, a / (a + b)))
    casos.append(("radio 200 m, inverso2: only the reach at 100 m", "inverso2", "radio", 200.0,
                  1.0))
    for que, reparto, proximidad, radio, esperado in casos:
        f, d = fracciones_pozo(proyecto(reparto, proximidad, radio), paralelos, pozo, [0.0] * 4)
        comprobar(que, [f[0, 0], f[1, 0]], [esperado, 1 - esperado])
    comprobar("distances 100 and 300 m", d, [100.0, 300.0], 0)
    # FraccionMinima 0.15 with inverso2: 0.1 dropped, the other divided by 0.9 -> 1
    f, _ = fracciones_pozo(proyecto("inverso2", "todo", fraccion_minima=0.15), paralelos, pozo,
                           [0.0])
    comprobar("FraccionMinima 0.15 drops the reach at 0.1, the other is 1", f[:, 0], [1.0, 0.0], 0)
    # expanding: R(t) = 2·sqrt(T·t/S)·erfcinv(0.01); erfc(sqrt(S R²/(4 T t))) = 0.01
    radios = 2 * np.sqrt(T * np.array([0.5, 10.0]) / S) * special.erfcinv(0.01)
    comprobar("R(t) solves erfc(sqrt(S R²/4Tt)) = Umbral",
              special.erfc(np.sqrt(S * radios**2 / (4 * T * np.array([0.5, 10.0])))), [0.01] * 2)
    f, _ = fracciones_pozo(proyecto("web2", "expansivo"), paralelos, pozo, radios)
    comprobar(f"expansivo, R(0.5 d) = {radios[0]:.1f} m: the near reach only", f[:, 0],
              [1.0, 0.0], 0)
    ca, cb = (math.sqrt(radios[1] ** 2 - h**2) for h in (100, 300))
    a, b = 2 * math.atan(min(ca, L) / 100) / 100, 2 * math.atan(min(cb, L) / 300) / 300
    comprobar(f"expansivo, R(10 d) = {radios[1]:.1f} m: web2 of the parts", f[0, 1], a / (a + b))

    print("Adjacency: the well at 0; short reaches with closest points (0, 100), (0, -300), "
          "(200, 0), (-250, 0) and (600, 0), the last hidden behind (200, 0):")
    cinco = red_de([[(-100, 100, 100, 100)], [(-100, -300, 100, -300)], [(200, -50, 200, 50)],
                    [(-250, -50, -250, 50)], [(600, -50, 600, 50)]])
    f, d = fracciones_pozo(proyecto("inverso2", "adyacente"), cinco, pozo, [0.0])
    pesos = np.array([100.0, 300, 200, 250]) ** -2.0
    comprobar("adyacente, inverso2: d^-2 over the four neighbours, 0 for the fifth", f[:, 0],
              np.r_[pesos / pesos.sum(), 0.0], 1e-15)
    # Collinear points: (0, 100), (0, 500), the well, (0, -300): neighbours 100 and -300.
    linea = red_de([[(-100, 100, 100, 100)], [(-100, 500, 100, 500)], [(-100, -300, 100, -300)]])
    f, _ = fracciones_pozo(proyecto("inverso1", "adyacente"), linea, pozo, [0.0])
    comprobar("collinear closest points: the nearest on each side (inverso1)", f[:, 0],
              [0.75, 0.0, 0.25], 1e-15)
    # A well on a reach (at a vertex of the second) and next to another.
    f, d = fracciones_pozo(proyecto("web2", "todo"), paralelos, np.array([0.0, -300.0]), [0.0])
    comprobar("a well on a reach gives it the whole depletion", f[:, 0], [0.0, 1.0], 0)
    # A bend: the reach (0,100)-(100,100)-(100,200), well at 0; web2 by the closed forms per
    # segment against dense quadrature of 1/r² along the polyline.
    bend = red_de([[(0, 100, 100, 100), (100, 100, 100, 200)]])
    _, _, hb, x1b, x2b = distancias(bend.seg, pozo)
    exacto = integral_web(2, hb, x1b, x2b).sum()
    cuad = integrate.quad(lambda x: 1 / (x * x + 1e4), 0, 100, epsabs=0, epsrel=1e-13)[0] + \
        integrate.quad(lambda y: 1 / (1e4 + y * y), 100, 200, epsabs=0, epsrel=1e-13)[0]
    comprobar("a bend: web2 per segment = quadrature along the polyline", exacto, cuad)
    exacto = integral_web(1, hb, x1b, x2b).sum()
    cuad = integrate.quad(lambda x: (x * x + 1e4) ** -0.5, 0, 100, epsabs=0, epsrel=1e-13)[0] + \
        integrate.quad(lambda y: (1e4 + y * y) ** -0.5, 100, 200, epsabs=0, epsrel=1e-13)[0]
    comprobar("a bend: web1 per segment = quadrature along the polyline", exacto, cuad)
    # The closed forms far along a segment's line (no cancellation) and with h = 0.
    h = np.array([1e-3, 0.0, 5.0]); lo = np.array([1e5, 2e3, -1e6]); hi = np.array([1e5 + 1, 4e3, -1e6 + 3])
    esperado2 = [float(mp.quad(lambda x: 1 / (mp.mpf(hh) ** 2 + x * x), [l, u]))
                 for hh, l, u in zip(h, lo, hi)]
    esperado1 = [float(mp.quad(lambda x: 1 / mp.sqrt(mp.mpf(hh) ** 2 + x * x), [l, u]))
                 for hh, l, u in zip(h, lo, hi)]
    comprobar("web2 closed form far along the line and with h = 0 (mpmath)",
              integral_web(2, h, lo, hi), esperado2)
    comprobar("web1 closed form far along the line and with h = 0 (mpmath)",
              integral_web(1, h, lo, hi), esperado1)

    print("Kernels against mpmath (rate erfc/Hunt, volume as the quadrature of the rate):")
    mp.mp.dps = 30
    for d_, lam, t_ in [(100.0, 1.0, 10.0), (300.0, 0.05, 3.0), (50.0, 20.0, 365.0),
                        (1000.0, 0.3, 730.0), (0.0, 0.5, 2.0), (2000.0, 0.1, 5.0),
                        (2000.0, 3.0, 10.0), (5000.0, 1.0, 20.0)]:
        k_, h_ = d_ * math.sqrt(S / T), lam / (2 * math.sqrt(T * S))
        tasa = lambda s: mp.erfc(k_ / (2 * mp.sqrt(s))) - mp.exp(h_ * k_ + h_**2 * s) * mp.erfc(
            h_ * mp.sqrt(s) + k_ / (2 * mp.sqrt(s)))
        qh = tasa(mp.mpf(t_))
        vh = mp.quad(tasa, [0, t_ / 100, t_ / 10, t_])
        qg = mp.erfc(k_ / (2 * mp.sqrt(t_)))
        vg = mp.quad(lambda s: mp.erfc(k_ / (2 * mp.sqrt(s))), [0, t_ / 100, t_ / 10, t_])
        q1, v1 = glover(np.array(k_), np.array(t_))
        q2, v2, nq = hunt(k_, h_, np.array([t_]))
        c_ = h_ * math.sqrt(t_)
        via = "quad" if nq else "closed form"
        comprobar(f"d={d_:g} m, t={t_:g} d: Glover rate, volume", [q1, v1],
                  [float(qg), float(vg)], 1e-13)
        comprobar(f"d={d_:g} m, λ={lam:g} m/d, t={t_:g} d (c={c_:.3f}): Hunt rate, volume "
                  f"({via})", [q2[0], v2[0]], [float(qh), float(vh)], 1e-11)
    # The closed form of Hunt's volume right at the switch (c = C_CERRADA) and below it.
    for c_ in (C_CERRADA, 0.03):
        k_, t_ = 0.5, 10.0
        h_ = c_ / math.sqrt(t_)
        a_, e_ = k_ / (2 * math.sqrt(t_)), math.exp(-(k_ / (2 * math.sqrt(t_))) ** 2)
        g_ = t_ * ((1 + 2 * a_**2) * math.erfc(a_) - 2 * a_ * e_ / RAIZ_PI)
        w_ = (2 / h_) * math.sqrt(t_ / math.pi) * e_ - (k_ / h_) * math.erfc(a_) + (
            e_ * float(special.erfcx(a_ + c_)) - math.erfc(a_)) / h_**2
        tasa = lambda s: mp.erfc(k_ / (2 * mp.sqrt(s))) - mp.exp(h_ * k_ + h_**2 * s) * mp.erfc(
            h_ * mp.sqrt(s) + k_ / (2 * mp.sqrt(s)))
        vh = float(mp.quad(tasa, [0, 0.1, 1, t_]))
        print(f"  (closed form alone at c = {c_}: rel. error {abs(g_ - w_ - vh) / vh:.1e})")

    print("Superposition: one reach at 100 m (todo), 1000 m³/d for 0-50 d then 0 to 100 d, 4 "
          "steps of 25 d, Glover:")
    una = red_de([[(-L, 100, L, 100)]])
    p = proyecto("web2", "todo")
    r = calcular(p, una, ["P"], [pozo], [[(1000.0, 50.0), (0.0, 100.0)]])
    k_ = 100 * math.sqrt(S / T)
    vg = lambda t: 0.0 if t <= 0 else t * ((1 + 2 * (k_ / (2 * math.sqrt(t))) ** 2) * math.erfc(
        k_ / (2 * math.sqrt(t))) - 2 * (k_ / (2 * math.sqrt(t))) * math.exp(
        -(k_ / (2 * math.sqrt(t))) ** 2) / RAIZ_PI)
    qg = lambda t: 0.0 if t <= 0 else math.erfc(k_ / (2 * math.sqrt(t)))
    tf = [25.0, 50.0, 75.0, 100.0]
    comprobar("rate 1000·[erfc(a(t)) - erfc(a(t - 50))]", r["caudal"][0],
              [1000 * (qg(t) - qg(t - 50)) for t in tf])
    comprobar("cumulative 1000·[V(t) - V(t - 50)]", r["acumulado"][0],
              [1000 * (vg(t) - vg(t - 50)) for t in tf])
    if fallos:
        print(f"{len(fallos)} check(s) FAILED")
        return 1
    print("every check passed")
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("proyecto", nargs="?")
    ap.add_argument("--csv", help="the per-reach table")
    ap.add_argument("--fracciones", help="well,reach,distance,fraction at the study's end")
    ap.add_argument("--autotest", action="store_true", help="check the cases worked on paper")
    a = ap.parse_args()
    if a.autotest:
        return autotest()
    if not a.proyecto or not a.csv:
        ap.error("give PROJECT and --csv")
    p = leer_proyecto(a.proyecto)
    red = leer_red(p)
    nombres, xy = leer_pozos(p, red)
    programas = leer_bombeos(p, nombres)
    r = calcular(p, red, nombres, xy, programas, quiere_fracciones=bool(a.fracciones))
    escribir_csv(a.csv, red, r)
    if a.fracciones:
        escribir_fracciones(a.fracciones, red, r)
    print(f"{len(red.nombres)} reaches ({len(red.seg)} segments), {len(nombres)} wells, "
          f"{p.pasos} steps: {int(r['agotado'].sum())} reaches depleted"
          + (f", {r['cuadraturas']} Hunt volumes by quadrature" if p.modelo == "hunt" else ""),
          file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
