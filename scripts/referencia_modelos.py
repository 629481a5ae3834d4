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

Hunt (2003) and Ward and Lough (2011), whose depletion is known only through its Laplace
transform, are inverted here by the Bromwich integral itself, on the parabola
z = mu*(1 + iu)^2 with mpmath's adaptive quadrature, at two scales mu that must agree
(semiconfinados(), below); the values go to tests/data/referencia_semiconfinados.csv.

Run: python3 scripts/referencia_modelos.py            -> tests/data/referencia_modelos.csv
     python3 scripts/referencia_modelos.py semiconfinados
                                                      -> tests/data/referencia_semiconfinados.csv
     python3 scripts/referencia_modelos.py --muestra N FILE
         N log-uniform random cases over the whole range, without the quadrature check (used to
         measure where the kernels switch formulas; not stored)."""
import csv
import math
import multiprocessing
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


# --- Hunt (2003) and Ward and Lough (2011) -------------------------------------------------
#
# Dimensionless variables of src/core/calculo/semiconfinados.h (docs/modelos.md): lengths over
# d, times over S*d^2/T of the pumped aquifer, volumes over S*d^2/T.
#
# Hunt (2003): aquifer T, S under an aquitard of vertical conductivity K', thickness B' and
# specific yield sigma whose water table draws down; streambed conductance lambda. With
# lam = lambda*d/T, K = (K'/B')*d^2/T, eps = S/sigma, the rate's transform is
#     lam*e^(-m0)/(p*(lam + 2*m0)),  m0 = sqrt(p*(p + K + eps*K)/(p + eps*K)).
#
# Ward and Lough (2011): the stream in the upper aquifer (T1, S1), the well in the lower one
# (T2, S2), a leaky layer of leakance l = K'/B' between them. The heads integrated along the
# stream, u = (u1, u2), obey u'' = A*u - sources in the Laplace domain, with (times d^2)
#     A = [[vs*p/tau + K/tau, -K/tau], [-K, p + K]],  tau = T1/T2, vs = S1/S2, K = l*d^2/T2,
# the streambed (lam = lambda*d/T1) a sink lam*u1(0)*delta(x) in the upper row and the well a
# source delta(x - 1)/p in the lower one. With B = sqrt(A), the free-space solution
# -B^-1*e^(-B|x|)/2 of each gives at x = 0
#     rate = lam*tau*[B^-1*e^(-B)/2]_12 / (p*(1 + lam*[B^-1/2]_11)).
# ward_lough_transformada works it out from the eigenvalues of A, ward_lough_matricial from
# the eigenvectors of A; they are compared at random points.


def hunt2003_transformada(p, lam, K, eps):
    m0 = mp.sqrt(p) * mp.sqrt((p + K + eps * K) / (p + eps * K))
    return lam * mp.exp(-m0) / (p * (lam + 2 * m0))


def ward_lough_transformada(p, lam, K, tau, vs):
    a11 = vs * p / tau + K / tau
    a22 = p + K
    delta = a11 - a22
    s = mp.sqrt(delta * delta + 4 * K * K / tau)
    if mp.re(mp.conj(delta) * s) < 0:
        s = -s
    a1 = (a11 + a22 + s) / 2
    a2 = p * (vs * p + K * (1 + vs)) / tau / a1
    r1 = mp.sqrt(a1)
    r2 = mp.sqrt(a2)
    # [f(A)]_12 = A12*(f(a1) - f(a2))/(a1 - a2) with f(a) = e^(-sqrt(a))/(2 sqrt(a)); the
    # difference cancels when a1 is near a2, so it is taken at twice the digits.
    with mp.extradps(mp.mp.dps + 10):
        cociente = (r2 * mp.exp(-r1) - r1 * mp.exp(-r2)) / (2 * r1 * r2 * (a1 - a2))
    m11 = 1 / (2 * r2) - ((delta + s) / 2) / (2 * r1 * r2 * (r1 + r2))
    return -lam * K * cociente / (p * (1 + lam * m11))


def ward_lough_matricial(p, lam, K, tau, vs):
    A = mp.matrix([[vs * p / tau + K / tau, -K / tau], [-K, p + K]])
    # The principal square root and the exponential from the eigenvectors (mp.sqrtm may return
    # another root when the eigenvalues of A lie near the negative real axis).
    valores, V = mp.eig(A)
    Vi = mp.inverse(V)
    Bi = V * mp.diag([1 / mp.sqrt(a) for a in valores]) * Vi
    BiE = V * mp.diag([mp.exp(-mp.sqrt(a)) / mp.sqrt(a) for a in valores]) * Vi
    return lam * tau * BiE[0, 1] / 2 / (p * (1 + lam * Bi[0, 0] / 2))


def bromwich(F, t, escala):
    """Rate and volume (the inverses of F and F/p) at t by the Bromwich integral on the parabola
    z = mu*(1 + iu)^2, mu = escala/t, which leaves every singularity (all on the negative real
    axis) on its left: f = (1/pi)*Im int_0^inf e^(zt)*F(z)*z'(u) du. The integrand falls like
    e^(-mu*t*u^2); it is cut where that is 1e-(dps+20), in pieces short enough for the
    oscillation of e^(-sqrt(z))."""
    t = mp.mpf(t)
    mu = mp.mpf(escala) / t
    valores = {}

    def w(u):
        if u not in valores:
            z = mu * (1 + 1j * u) ** 2
            v = mp.exp(z * t) * F(z) * 2j * mu * (1 + 1j * u)
            valores[u] = (v, v / z)
        return valores[u]

    umax = mp.sqrt((mp.mp.dps + 20) * mp.log(10) / (mu * t) + 1)
    piezas = 8 + int(mp.sqrt(mu) * umax / 2)
    cortes = [umax * mp.mpf(i) / piezas for i in range(piezas + 1)]
    q = mp.quad(lambda u: mp.im(w(u)[0]), cortes)
    v = mp.quad(lambda u: mp.im(w(u)[1]), cortes)
    return q / mp.pi, v / mp.pi


DIGITOS_SEMICONFINADOS = 26
# Two scales agree to 1e-16 where the value is of order one; where it is tiny (a nearly sealed
# streambed, a leaky layer that feeds nearly all) the integrand cancels down to it and some
# digits go: 1e-12 relative, a thousandth of what the tests ask.
ACUERDO_SEMICONFINADOS = mp.mpf(10) ** -12


def semiconfinado(fila):
    """The rate and volume of one row, by the Bromwich integral at two scales of the parabola
    (the second 1.6 times the first), which must agree to ACUERDO_SEMICONFINADOS; when they do
    not, with 15 and then 30 more digits."""
    modelo, t, lam, K, p1, p2 = fila
    # Early on (t' < 1/4) the parabola goes through the saddle point of e^(zt - sqrt(z)), and
    # beyond it the integrand exceeds the value by about e^(escala): digits are added for that.
    rapido = t * max(1, p1 / p2) if modelo == "wardlough" else t
    digitos = DIGITOS_SEMICONFINADOS + int(max(1, 1 / (4 * rapido)))
    for extra in (0, 15, 30):
        with mp.workdps(digitos + extra):
            lam_, K_, p1_, p2_ = map(mp.mpf, (lam, K, p1, p2))
            if modelo == "hunt2003":
                F = lambda p: hunt2003_transformada(p, lam_, K_, p1_)
            else:
                F = lambda p: ward_lough_transformada(p, lam_, K_, p1_, p2_)
            base = max(1, 1 / (4 * mp.mpf(rapido)))
            a = bromwich(F, t, base)
            b = bromwich(F, t, 1.6 * base)
            if all(abs(x - y) <= ACUERDO_SEMICONFINADOS * abs(y) + mp.mpf(10) ** -300
                   for x, y in zip(a, b)):
                return b
    raise SystemExit(f"{fila}: the two parabolas give {a} and {b}")


def semiconfinado_o_error(fila):
    """semiconfinado(), with its failure as a value, so that a pool's worker does not die."""
    try:
        return semiconfinado(fila)
    except SystemExit as e:
        return str(e)


def comprobar_semiconfinados():
    """Checks of the machinery: with K = 0 the inversion of Hunt (2003) must give Hunt (1999)
    in closed form (d = T = S = 1, lambda = lam), and the two routes to the transform of Ward
    and Lough must agree."""
    for lam in (1e-3, 1, 1e3):
        for t in (1e-2, 1, 1e4, 1e8):
            q, v = semiconfinado(("hunt2003", t, lam, 0, 0.5, 0))
            with mp.workdps(DIGITOS_SEMICONFINADOS + 20):
                qh, vh = hunt(1, 1, 1, lam, t)
            for x, y in ((q, qh), (v, vh)):
                if abs(x - y) > ACUERDO_SEMICONFINADOS * abs(y):
                    raise SystemExit(f"hunt2003 K=0 lam={lam} t={t}: {x}, Hunt 1999 {y}")
    rnd = random.Random(2011)
    with mp.workdps(DIGITOS_SEMICONFINADOS):
        for _ in range(40):
            p = mp.mpc(10 ** rnd.uniform(-6, 4), 0) * mp.expj(rnd.uniform(-3.1, 3.1))
            args = [mp.mpf(10 ** rnd.uniform(a, b)) for a, b in
                    ((-3, 3), (-4, 3), (-3, 3), (-2, 4))]
            x = ward_lough_transformada(p, *args)
            y = ward_lough_matricial(p, *args)
            if abs(x - y) > mp.mpf(10) ** -20 * abs(y):
                raise SystemExit(f"ward_lough at p={p}, {args}: {x} against {y}")


def filas_semiconfinados():
    """t' over every decade from 1e-2 to 1e8, and at each the corners of the other parameters
    and log-uniform random draws between them: for Hunt (2003) K from 1e-4 to 1e3, eps from
    1e-4 to 1 and lam from 1e-3 to 1e3; for Ward and Lough K and lam over the same ranges,
    tau = T1/T2 from 1e-3 to 1e3 and vs = S1/S2 from 1e-2 to 1e4 (the corners of these four at
    t' = 1e-2, 1, 1e4 and 1e8)."""
    tiempos = [10.0 ** e for e in range(-2, 9)]
    rnd = random.Random(1116)
    lu = lambda a, b: float(mp.nstr(10 ** rnd.uniform(math.log10(a), math.log10(b)), 6))
    filas = []
    for t in tiempos:
        for K in (1e-4, 1e3):
            for eps in (1e-4, 1):
                for lam in (1e-3, 1e3):
                    filas.append(("hunt2003", t, lam, K, eps, 0))
        for _ in range(6):
            filas.append(("hunt2003", t, lu(1e-3, 1e3), lu(1e-4, 1e3), lu(1e-4, 1), 0))
    for t in (1e-2, 1, 1e4, 1e8):
        for tau in (1e-3, 1e3):
            for vs in (1e-2, 1e4):
                for K in (1e-4, 1e3):
                    for lam in (1e-3, 1e3):
                        filas.append(("wardlough", t, lam, K, tau, vs))
    for t in tiempos:
        for _ in range(8):
            filas.append(("wardlough", t, lu(1e-3, 1e3), lu(1e-4, 1e3), lu(1e-3, 1e3),
                          lu(1e-2, 1e4)))
    return filas


def escribir_semiconfinados(destino):
    comprobar_semiconfinados()
    filas = filas_semiconfinados()
    with multiprocessing.Pool(max(1, os.cpu_count() or 1)) as pool:
        valores = pool.map(semiconfinado_o_error, filas, chunksize=1)
    for v in valores:
        if isinstance(v, str):
            raise SystemExit(v)
    temporal = f"{destino}.{os.getpid()}"
    with open(temporal, "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["modelo", "t", "lambda", "K", "p1", "p2", "caudal", "volumen"])
        for (modelo, t, lam, K, p1, p2), (q, v) in zip(filas, valores):
            w.writerow([modelo, repr(float(t)), repr(float(lam)), repr(float(K)),
                        repr(float(p1)), repr(float(p2)), numero(q), numero(v)])
    os.replace(temporal, destino)


if __name__ == "__main__":
    if len(sys.argv) == 2 and sys.argv[1] == "semiconfinados":
        raiz = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        escribir_semiconfinados(
            os.path.join(raiz, "tests", "data", "referencia_semiconfinados.csv"))
    elif len(sys.argv) == 4 and sys.argv[1] == "--muestra":
        escribir(muestra(int(sys.argv[2])), sys.argv[3], False)
    else:
        raiz = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        escribir(casos(), os.path.join(raiz, "tests", "data", "referencia_modelos.csv"), True)
