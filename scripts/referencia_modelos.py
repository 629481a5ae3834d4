#!/usr/bin/env python3
"""Reference values for the depletion kernels of src/core/calculo/nucleos.h, worked out with
mpmath at far more digits than a double holds, straight from the published formulas:

- glover: Glover and Balmer (1954), rate erfc(a), volume t*[(1 + 2a^2)*erfc(a) - 2a*e^(-a^2)/sqrt(pi)]
- hunt:   Hunt (1999), rate erfc(a) - exp(h*k + h^2*t)*erfc(h*sqrt(t) + a), volume in closed form
          G(t) - W(t) (docs/modelos.md)
- muro:   Glover's river with a no-flow wall at L behind the well (images, or the eigenfunction
          series when D*t/L^2 is large; both are summed to the working precision)

with k = d*sqrt(S/T), a = k/(2*sqrt(t)), h = lambda/(2*sqrt(T*S)), D = T/S.

Every value is worked out twice, at P and at P + 25 digits (P grows with the cancellation the
closed forms suffer), and must agree to 25 digits. Independent checks: every volume is compared
with mp.quad of its rate over (0, t), and for the wall, wherever both series converge, the
image series with the eigenfunction series.

Run: python3 scripts/referencia_modelos.py            -> tests/data/referencia_modelos.csv
     python3 scripts/referencia_modelos.py --muestra N FILE
         N log-uniform random cases over the whole range, without the quadrature check (used to
         measure where the kernels switch formulas; not stored)."""
import csv
import math
import os
import random
import sys

import mpmath as mp

DIGITOS_SALIDA = 20
ACUERDO = mp.mpf(10) ** -25


def glover(d, T, S, t):
    d, T, S, t = map(mp.mpf, (d, T, S, t))
    a = d * mp.sqrt(S / T) / (2 * mp.sqrt(t))
    q = mp.erfc(a)
    v = t * ((1 + 2 * a * a) * mp.erfc(a) - 2 * a * mp.exp(-a * a) / mp.sqrt(mp.pi))
    return q, v


def hunt_caudal(d, T, S, lam, t):
    d, T, S, lam, t = map(mp.mpf, (d, T, S, lam, t))
    k = d * mp.sqrt(S / T)
    a = k / (2 * mp.sqrt(t))
    h = lam / (2 * mp.sqrt(T * S))
    return mp.erfc(a) - mp.exp(h * k + h * h * t) * mp.erfc(h * mp.sqrt(t) + a)


def hunt(d, T, S, lam, t):
    d, T, S, lam, t = map(mp.mpf, (d, T, S, lam, t))
    k = d * mp.sqrt(S / T)
    a = k / (2 * mp.sqrt(t))
    h = lam / (2 * mp.sqrt(T * S))
    q = hunt_caudal(d, T, S, lam, t)
    g = t * ((1 + 2 * a * a) * mp.erfc(a) - 2 * a * mp.exp(-a * a) / mp.sqrt(mp.pi))
    w = (2 / h) * mp.sqrt(t / mp.pi) * mp.exp(-a * a) - (k / h) * mp.erfc(a) + (
        mp.exp(h * k + h * h * t) * mp.erfc(h * mp.sqrt(t) + a) - mp.erfc(a)) / (h * h)
    return q, g - w


def muro_imagenes(d, T, S, L, t, tol):
    """Image series: the well, its image behind the wall and their images, alternating in sign
    in pairs; each image contributes Glover's rate and volume at its own distance."""
    d, T, S, L, t = map(mp.mpf, (d, T, S, L, t))
    raiz = 2 * mp.sqrt(T / S * t)
    q = mp.mpf(0)
    v = mp.mpf(0)
    n = 0
    while True:
        signo = -1 if n % 2 else 1
        for x in (2 * n * L + d, 2 * (n + 1) * L - d):
            b = x / raiz
            e = mp.erfc(b)
            q += signo * e
            v += signo * t * ((1 + 2 * b * b) * e - 2 * b * mp.exp(-b * b) / mp.sqrt(mp.pi))
        cola = mp.erfc((2 * (n + 1) * L + d) / raiz)
        if cola == 0 or cola < tol * abs(q):
            return q, v
        n += 1


def muro_autofunciones(d, T, S, L, t, tol):
    """Eigenfunction series of the strip 0 < x < L, head fixed at the river, no flow at L."""
    d, T, S, L, t = map(mp.mpf, (d, T, S, L, t))
    D = T / S
    sq = mp.mpf(0)
    sv = mp.mpf(0)
    n = 0
    while True:
        beta = (2 * n + 1) * mp.pi / (2 * L)
        c = 4 / ((2 * n + 1) * mp.pi) * mp.sin(beta * d) * mp.exp(-D * beta * beta * t)
        sq += c
        sv += c / (D * beta * beta)
        if abs(mp.exp(-D * beta * beta * t)) < tol * 1e-3 and n > 2:
            break
        n += 1
    return 1 - sq, t - d * (2 * L - d) / (2 * D) + sv


def muro(d, T, S, L, t):
    tau = mp.mpf(T) / S * t / (mp.mpf(L) ** 2)
    tol = mp.mpf(10) ** (-mp.mp.dps - 5)
    if tau < 1:
        return muro_imagenes(d, T, S, L, t, tol)
    return muro_autofunciones(d, T, S, L, t, tol)


def digitos_perdidos(modelo, d, T, S, p, t):
    """Decimal digits the closed forms lose to cancellation, roughly, so that P covers them."""
    a = d * math.sqrt(S / T) / (2 * math.sqrt(t))
    perdida = 4 * math.log10(max(1.0, a))
    if modelo == "hunt":
        c = p / (2 * math.sqrt(T * S)) * math.sqrt(t)
        perdida += 2 * math.log10(max(1.0, a) / min(1.0, c)) + 2
    if modelo == "muro":
        perdida += 2 * math.log10(max(1.0, p / d))
    return int(perdida)


def evaluar(modelo, d, T, S, p, t):
    base = 40 + digitos_perdidos(modelo, d, T, S, p, t)
    valores = []
    for dps in (base, base + 25):
        with mp.workdps(dps):
            if modelo == "glover":
                valores.append(glover(d, T, S, t))
            elif modelo == "hunt":
                valores.append(hunt(d, T, S, p, t))
            else:
                valores.append(muro(d, T, S, p, t))
    with mp.workdps(base + 25):
        for x, y in zip(valores[0], valores[1]):
            if abs(x - y) > ACUERDO * abs(y) and abs(y) > mp.mpf(10) ** -320:
                raise SystemExit(f"{modelo} {d} {T} {S} {p} {t}: {x} vs {y} differ")
    return valores[1]


def comprobar_integral(modelo, d, T, S, p, t, q, v):
    """The volume against the quadrature of the rate over (0, t): an independent check of the
    closed forms and of the image volumes."""
    if v < mp.mpf(10) ** -280:
        return
    with mp.workdps(45 + digitos_perdidos(modelo, d, T, S, p, t)):
        if modelo == "glover":
            f = lambda s: mp.erfc(mp.mpf(d) * mp.sqrt(mp.mpf(S) / T) / (2 * mp.sqrt(s)))
        elif modelo == "hunt":
            f = lambda s: hunt_caudal(d, T, S, p, s)
        else:
            f = lambda s: muro(d, T, S, p, s)[0]
        # With tau = t/(1 + u) the rate's essential zero at tau = 0 becomes a decay like
        # e^(-a^2*u) over (0, inf); the cut points follow that scale and the times where a model
        # changes its shape (h^2*tau = 1, D*tau/L^2 = 1).
        a2 = mp.mpf(d) ** 2 * S / T / (4 * mp.mpf(t))
        tiempos = []
        if modelo == "hunt":
            h = mp.mpf(p) / (2 * mp.sqrt(mp.mpf(T) * S))
            tiempos = [x / (h * h) for x in (mp.mpf("0.01"), 1, 100)]
        if modelo == "muro":
            tiempos = [mp.mpf(p) ** 2 * S / T * 10 ** j for j in range(-3, 3)]
        cortes = {mp.mpf(0), mp.inf} | {x / a2 for x in (0.5, 2, 8, 30, 100, 300) if a2 > 0}
        cortes |= {mp.mpf(10) ** j for j in range(-3, 9)}
        cortes |= {t / x - 1 for x in tiempos if 0 < x < t}
        tt = mp.mpf(t)
        # mp.quad's tolerance is absolute: the integrand is scaled to order one.
        escala = q * tt
        integral = escala * mp.quad(lambda u: f(tt / (1 + u)) * tt / (1 + u) ** 2 / escala,
                                    sorted(cortes))
        if abs(integral - v) > mp.mpf(10) ** -18 * abs(v):
            raise SystemExit(f"{modelo} {d} {T} {S} {p} {t}: closed volume {v}, quadrature "
                             f"{integral}")


def comprobar_series(d, T, S, L, t):
    """Where both converge, the image and eigenfunction series must give the same wall."""
    tau = T / S * t / L**2
    if not 0.02 <= tau <= 50:
        return
    with mp.workdps(40):
        tol = mp.mpf(10) ** -45
        qi, vi = muro_imagenes(d, T, S, L, t, tol)
        qa, va = muro_autofunciones(d, T, S, L, t, tol)
        for x, y in ((qi, qa), (vi, va)):
            if abs(x - y) > mp.mpf(10) ** -25 * abs(y):
                raise SystemExit(f"muro {d} {T} {S} {L} {t}: images {x}, eigenfunctions {y}")


def logs(a, b, n):
    return [10 ** (math.log10(a) + (math.log10(b) - math.log10(a)) * i / (n - 1))
            for i in range(n)]


def casos():
    """The stored cases: each model over the whole range of t in log steps, and the corners
    where the formulas struggle."""
    tiempos = [1e-3, 1e-1, 10, 1e3, 1e5]
    # d, T, S spanning k = d*sqrt(S/T) from 1e-5 to 7e4 m.
    acuiferos = [(1, 1e5, 1e-5), (100, 1000, 0.1), (30, 10, 0.2), (1e4, 1e4, 1e-3),
                 (1e5, 1, 0.5)]
    salida = []
    for d, T, S in acuiferos + [(1e3, 100, 1e-4)]:
        for t in logs(1e-3, 1e5, 9):
            salida.append(("glover", d, T, S, 0, t))
    for d, T, S in acuiferos:
        for lam in [1e-8, 1e-5, 1e-2, 1, 1e2, 1e4, 1e8]:
            for t in tiempos:
                salida.append(("hunt", d, T, S, lam, t))
    # Hunt where h*sqrt(t) passes through the range where the series and the closed forms meet.
    for lam in logs(1e-3, 1e3, 13):
        for t in (0.05, 3, 200):
            salida.append(("hunt", 100, 1000, 0.1, lam, t))
    for lam in logs(1e-2, 1e4, 7):
        for t in (0.3, 30):
            salida.append(("hunt", 3000, 50, 0.05, lam, t))  # a from 7 to 70
    # Where the integrals of erfc switch from the forward recurrence to Miller's (a = 2 and 3):
    # d = 100 m, T = 1000 m^2/day, S = 0.1 make k = 1, t = 1/(4a^2) and lambda = 20*c/sqrt(t),
    # with c = rho*(a + sqrt(a^2 + 3))/2 for the ratio rho of Hunt's series.
    for a in logs(1.5, 12, 15):
        salida.append(("glover", 100, 1000, 0.1, 0, 1 / (4 * a * a)))
    for a in (1.5, 2.5, 3.5, 5, 7, 10):
        for rho in (0.02, 0.1, 0.25, 0.35, 0.6):
            t = 1 / (4 * a * a)
            c = rho * (a + math.sqrt(a * a + 3)) / 2
            salida.append(("hunt", 100, 1000, 0.1, 20 * c / math.sqrt(t), t))
    # A wall just behind the well, seen early: its first image is about as near as the well,
    # with a from 6 to 20 (d = 100 m, D = 1e4 m^2/day, t = (d/(2a))^2/D).
    for a in (6, 12, 20):
        for razon in (1 + 1e-3, 1.01, 1.05):
            salida.append(("muro", 100, 1000, 0.1, 100 * razon, (100 / (2 * a)) ** 2 / 1e4))
    # The wall: L barely beyond d, and far away; D*t/L^2 across the switch between series.
    for d, T, S in [(100, 1000, 0.1), (1, 1e5, 1e-5), (1e4, 1e4, 1e-3), (1e5, 1, 0.5)]:
        for razon in [1 + 1e-9, 1.01, 2, 10, 1e3]:
            for t in tiempos:
                salida.append(("muro", d, T, S, d * razon, t))
    D, L = 1e4, 100
    for tau in logs(0.01, 10, 16):
        for d in (1, 50, 99.9):
            salida.append(("muro", d, D * 0.1, 0.1, L, tau * L * L / D))
    # A wall right behind the well where the eigenfunction volume starts to cancel (D*t/L^2
    # about 0.05): the switch between series must stay above it.
    for tau in (0.03, 0.05, 0.06, 0.07):
        salida.append(("muro", 100, 1000, 0.1, 100 * (1 + 1e-9), tau * 100 * 100 / 1e4))
    return salida


def muestra(n, semilla=20240611):
    rnd = random.Random(semilla)
    lu = lambda a, b: 10 ** rnd.uniform(math.log10(a), math.log10(b))
    salida = []
    for i in range(n):
        modelo = ("glover", "hunt", "muro")[i % 3]
        d, T, S, t = lu(1, 1e5), lu(1, 1e5), lu(1e-5, 0.5), lu(1e-3, 1e5)
        p = lu(1e-8, 1e8) if modelo == "hunt" else (d * (1 + lu(1e-9, 1e4)) if modelo == "muro" else 0)
        salida.append((modelo, d, T, S, p, t))
    return salida


def numero(x):
    return mp.nstr(x, DIGITOS_SALIDA, strip_zeros=False, min_fixed=1, max_fixed=0)


def escribir(lista, destino, con_integral):
    temporal = f"{destino}.{os.getpid()}"
    with open(temporal, "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["modelo", "d", "T", "S", "parametro", "t", "caudal", "volumen"])
        for modelo, d, T, S, p, t in lista:
            q, v = evaluar(modelo, d, T, S, p, t)
            if con_integral:
                comprobar_integral(modelo, d, T, S, p, t, q, v)
                if modelo == "muro":
                    comprobar_series(d, T, S, p, t)
            w.writerow([modelo, repr(float(d)), repr(float(T)), repr(float(S)), repr(float(p)),
                        repr(float(t)), numero(q), numero(v)])
    os.replace(temporal, destino)


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--muestra":
        escribir(muestra(int(sys.argv[2])), sys.argv[3], False)
    else:
        raiz = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        escribir(casos(), os.path.join(raiz, "tests", "data", "referencia_modelos.csv"), True)
