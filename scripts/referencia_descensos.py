#!/usr/bin/env python3
"""Reference values for the drawdown kernel of src/core/calculo/descensos.h (s/Q, metres per
m^3/day, of a well started at t = 0), worked out with mpmath at 40 digits straight from the
published forms, never from the program's rearrangements:

- glover: Theis with an image well across the river,
          [E1(r1^2 S/(4Tt)) - E1(r2^2 S/(4Tt))]/(4 pi T), zero for x <= 0;
- hunt:   Hunt (1999) eq. 30 as printed, E1(u_r) minus the integral over theta from 0 to
          infinity of e^(-theta) E1(((|x| + d + 2T theta/lambda)^2 + y^2) S/(4Tt)), by mp.quad
          (the program integrates a form worked out by parts);
- muro:   the images of the river and of the wall summed one by one with mp.e1 (the program
          switches to the strip's steady state and eigenfunctions once D t/L^2 >= 0.5).

Coordinates: river along y at x = 0, well at (d, 0), x the distance from the river on the well's
side (negative across it), y along the river. Every value is computed twice, at 40 and at 55
digits, and must agree to 25 digits.

Independent checks, run every time (an AssertionError stops the script):
- Hunt's drawdown on the river, times lambda and integrated along it, is Hunt's depletion rate
  erfc(a) - exp(hk + h^2 t) erfc(h sqrt(t) + a) (the streambed passes lambda*s per metre);
- the wall's image sum equals the strip's eigenfunction form (steady state by conformal map less
  the eigenfunction series) where both converge;
- E1 against the printed Theis table values W(u) (Wenzel 1942, as reprinted in Todd, Groundwater
  Hydrology): W(1e-4) = 8.6332, W(1e-2) = 4.0379, W(0.1) = 1.8229, W(1) = 0.2194, W(5) = 0.001148.

Run: python3 scripts/referencia_descensos.py   -> tests/data/referencia_descensos.csv"""
import csv
import math
import os
import random

import mpmath as mp

DIGITOS = 40
ACUERDO = mp.mpf(10) ** -25


def glover(T, S, d, x, y, t):
    T, S, d, x, y, t = map(mp.mpf, (T, S, d, x, y, t))
    if x <= 0:
        return mp.mpf(0)
    c = S / (4 * T * t)
    return (mp.e1(((x - d) ** 2 + y ** 2) * c) - mp.e1(((x + d) ** 2 + y ** 2) * c)) / (4 * mp.pi * T)


def hunt(T, S, d, lam, x, y, t):
    T, S, d, lam, x, y, t = map(mp.mpf, (T, S, d, lam, x, y, t))
    c = S / (4 * T * t)
    ur = ((x - d) ** 2 + y ** 2) * c
    grande = abs(x) + d
    beta = 2 * T / lam

    def f(th):
        return mp.exp(-th) * mp.e1(((grande + beta * th) ** 2 + y ** 2) * c)

    # Split where the E1 part changes its scale, so that mp.quad sees smooth pieces.
    cortes = [mp.mpf(0)]
    for escala in (grande / beta, mp.sqrt(1 / c) / beta, mp.sqrt(y * y + grande * grande) / beta):
        for m in (mp.mpf(1) / 100, 1, 10):
            if 0 < escala * m < 60:
                cortes.append(escala * m)
    cortes += [mp.mpf(1), mp.mpf(10), mp.mpf(60)]
    cortes = sorted(set(cortes)) + [mp.inf]
    integral = mp.quad(f, cortes)
    return (mp.e1(ur) - integral) / (4 * mp.pi * T)


def muro(T, S, d, L, x, y, t):
    T, S, d, L, x, y, t = map(mp.mpf, (T, S, d, L, x, y, t))
    if x <= 0:
        return mp.mpf(0)
    c = S / (4 * T * t)
    total = mp.mpf(0)
    n = 0
    tol = mp.mpf(10) ** -(mp.mp.dps + 5)
    while True:
        p = d if n == 0 else ((n + 1) * L - d if n % 2 else n * L + d)
        signo = -1 if (n // 2) % 2 else 1
        termino = mp.e1(((x - p) ** 2 + y ** 2) * c) - mp.e1(((x + p) ** 2 + y ** 2) * c)
        total += signo * termino
        if n >= 4 and p > x and abs(termino) < tol * abs(total):
            break
        n += 1
    return total / (4 * mp.pi * T)


def muro_autofunciones(T, S, d, L, x, y, t):
    T, S, d, L, x, y, t = map(mp.mpf, (T, S, d, L, x, y, t))
    D = T / S
    C = mp.cosh(mp.pi * y / (2 * L))
    cm = mp.cos(mp.pi * (x - d) / (2 * L))
    cp = mp.cos(mp.pi * (x + d) / (2 * L))
    estacionario = mp.log((C - cp) * (C + cm) / ((C - cm) * (C + cp))) / (4 * mp.pi * T)
    raiz = mp.sqrt(D * t)
    Y = abs(y) / (2 * raiz)
    resto = mp.mpf(0)
    for n in range(400):
        beta = (2 * n + 1) * mp.pi / (2 * L)
        b = beta * raiz
        termino = mp.sin(beta * d) * mp.sin(beta * x) / beta * (
            mp.exp(-beta * abs(y)) * mp.erfc(b - Y) + mp.exp(beta * abs(y)) * mp.erfc(b + Y))
        resto += termino
        if b > Y + 12:
            break
    return estacionario - resto / (2 * T * L)


def hunt_caudal(T, S, d, lam, t):
    T, S, d, lam, t = map(mp.mpf, (T, S, d, lam, t))
    k = d * mp.sqrt(S / T)
    a = k / (2 * mp.sqrt(t))
    h = lam / (2 * mp.sqrt(T * S))
    return mp.erfc(a) - mp.exp(h * k + h * h * t) * mp.erfc(h * mp.sqrt(t) + a)


def dos_veces(f, *args):
    with mp.workdps(DIGITOS):
        a = f(*args)
    with mp.workdps(DIGITOS + 15):
        b = f(*args)
    assert abs(a - b) <= ACUERDO * abs(b) or b == 0, (f.__name__, args, a, b)
    return b


def comprobaciones():
    with mp.workdps(30):
        # Theis's table.
        for u, w in ((1e-4, "8.6332"), (1e-2, "4.0379"), (0.1, "1.8229"), (1, "0.2194"),
                     (5, "0.001148")):
            ulp = mp.mpf(10) ** -len(w.split(".")[1])
            assert abs(mp.e1(u) - mp.mpf(w)) <= ulp / 2, (u, w, mp.e1(u))
    with mp.workdps(25):
        # Hunt's drawdown on the river, times lambda and integrated along it, is his depletion.
        for T, S, d, lam, t in ((1000, 0.1, 100, 0.5, 30), (500, 0.01, 300, 5, 2), (2000, 0.2, 50, 0.05, 365)):
            s_rio = mp.quad(lambda y: hunt(T, S, d, lam, 0, y, t), [0, 10, 100, 1000, mp.inf])
            caudal = 2 * lam * s_rio
            esperado = hunt_caudal(T, S, d, lam, t)
            assert abs(caudal - esperado) < mp.mpf(10) ** -12, (T, S, d, lam, t, caudal, esperado)
        # The wall's images and eigenfunctions agree where both converge.
        for T, S, d, L, x, y, t in ((1000, 0.1, 100, 300, 150, 40, 30), (1000, 0.1, 100, 300, 290, 0, 100),
                                     (200, 0.05, 50, 120, 20, 300, 80)):
            a = muro(T, S, d, L, x, y, t)
            b = muro_autofunciones(T, S, d, L, x, y, t)
            assert abs(a - b) < mp.mpf(10) ** -18 * abs(a), (a, b)


def logu(rnd, a, b):
    return 10 ** rnd.uniform(math.log10(a), math.log10(b))


def casos():
    rnd = random.Random(20261213)
    lista = []
    for i in range(240):
        modelo = ("glover", "hunt", "muro")[i % 3]
        T = logu(rnd, 10, 1e4)
        S = logu(rnd, 1e-4, 0.3)
        d = logu(rnd, 10, 2000)
        D = T / S
        parametro = 0.0
        if modelo == "hunt":
            parametro = logu(rnd, 1e-3, 1e3)
        if modelo == "muro":
            parametro = d * logu(rnd, 1.05, 20)
        # The point: on the well's side at up to 3d, across the river for Hunt too; along the
        # river up to 5d; never closer to the well than d/100.
        while True:
            x = d * rnd.uniform(-2 if modelo == "hunt" else 0.01, 3)
            if modelo == "muro":
                x = parametro * rnd.uniform(0.01, 1)
            y = d * rnd.choice((0.0, rnd.uniform(-5, 5)))
            if math.hypot(x - d, y) > d / 100:
                break
        # Times from where s/Q is 1e-12 of its late value to D t/d^2 of 1e4 (for the wall,
        # D t/L^2 up to 50, so that the images stay few in mpmath).
        r2 = (x - d) ** 2 + y ** 2
        t_min = r2 / (4 * D * 20)
        t_max = 1e4 * d * d / D
        if modelo == "muro":
            t_max = min(t_max, 50 * parametro ** 2 / D)
        t = logu(rnd, t_min, max(t_max, 2 * t_min))
        x = float("%.6g" % x)
        y = float("%.6g" % y)
        if math.hypot(x - d, y) <= d / 100:
            continue
        if modelo == "glover":
            s = dos_veces(glover, T, S, d, x, y, t)
        elif modelo == "hunt":
            s = dos_veces(hunt, T, S, d, parametro, x, y, t)
        else:
            s = dos_veces(muro, T, S, d, parametro, x, y, t)
        lista.append((modelo, T, S, d, parametro, x, y, t, s))
    return lista


def main():
    comprobaciones()
    raiz = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    destino = os.path.join(raiz, "tests", "data", "referencia_descensos.csv")
    with open(destino, "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["modelo", "T", "S", "d", "parametro", "x", "y", "t", "descenso"])
        for modelo, T, S, d, p, x, y, t, s in casos():
            w.writerow([modelo, repr(float(T)), repr(float(S)), repr(float(d)), repr(float(p)),
                        repr(float(x)), repr(float(y)), repr(float(t)), mp.nstr(s, 20, min_fixed=1, max_fixed=0)])


if __name__ == "__main__":
    main()
