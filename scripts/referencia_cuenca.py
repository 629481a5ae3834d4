#!/usr/bin/env python3
"""Reference values for the basin run of src/core/calculo/cuenca.h (the analytical depletion
functions of Zipper et al. 2018, 2019), worked out here on their own, for a few small fixtures:

- distances: each segment's closest point in exact rational arithmetic (fractions.Fraction),
  its distance with mpmath;
- the adjacent reaches: a closest point is a natural neighbour of the well when its inverse
  about the well, p/|p|^2, is an extreme point of the set of every inverse and the well: not in
  the closed convex hull of the others (brute force over every triangle and segment of the
  others, in exact rationals), so that a cocircular point on a hull edge is not a neighbour;
- the radius R(t): the root of erfc(sqrt(S R^2/(4 T t))) = Umbral by mpmath's findroot;
- the web weights: mp.quad of r^-w along the part of each segment within R (the interval from
  the quadratic, split at the foot), never the closed forms;
- the rates: Glover erfc(a), Hunt erfc(a) - exp(h k + h^2 t) erfc(h sqrt(t) + a); the volumes:
  mp.quad of the rate over (0, t).

The fixtures and the values go to tests/data/referencia_cuenca.csv, which
tests/core/test_cuenca_calculo.cpp reads (it builds each fixture from the same lines).

Run: python3 scripts/referencia_cuenca.py   (needs mpmath)"""
import math
import os
from fractions import Fraction as F

import mpmath as mp

mp.mp.dps = 30

FIXTURES = [
    {
        "name": "paralelos_hunt",
        "T": "500", "S": "0.2", "solucion": "hunt", "lambda": "1.5",
        "tiempo": "365", "numero": 8,
        "reparto": "web2", "proximidad": "adyacente+expansivo",
        "radio": "0", "umbral": "0.01", "minima": "0.01",
        "reaches": [
            ("R1", "", [[(-2000, 100), (2000, 100)]]),
            ("R2", "0.5", [[(-2000, -300), (2000, -300)]]),
            ("R3", "", [[(-2000, -500), (2000, -500)]]),
            ("Codo", "3", [[(-3000, 800), (400, 800), (400, 3000)]]),
        ],
        "wells": [
            ("P1", ("0", "0"), [(1000, 30), (0, 90), (600, 200), (800, 300)]),
            ("P2", ("150.5", "-410"), [(0, 60), (400, 365)]),
        ],
    },
    {
        "name": "red_glover",
        "T": "1000", "S": "0.1", "solucion": "glover", "lambda": "0",
        "tiempo": "730", "numero": 6,
        "reparto": "inverso2", "proximidad": "expansivo",
        "radio": "0", "umbral": "0.05", "minima": "0.02",
        "reaches": [
            ("A", "", [[(0, 0), (1000, 200), (2000, 150)]]),
            ("B", "", [[(2000, 150), (2600, 900), (3100, 2000)]]),
            ("C", "", [[(2000, 150), (3000, -400)], [(3500, -500), (4200, -450)]]),
            ("D", "", [[(-500, 1500), (800, 1200), (1500, 2500)]]),
            ("E", "", [[(-800, -1500), (1200, -1100)]]),
        ],
        "wells": [
            ("W1", ("1500", "700"), [(800, 100), (1200, 400), (0, 730)]),
            ("W2", ("2600", "-200"), [(500, 730)]),
            ("W3", ("-200", "-600"), [(0, 200), (900, 500)]),
        ],
    },
    {
        "name": "radio_web1",
        "T": "800", "S": "0.15", "solucion": "glover", "lambda": "0",
        "tiempo": "200", "numero": 4,
        "reparto": "web1", "proximidad": "radio",
        "radio": "900", "umbral": "0.01", "minima": "0.05",
        "reaches": [
            ("N", "", [[(-1500, 300), (-200, 350), (1500, 320)]]),
            ("S", "", [[(-1500, -700), (1500, -650)]]),
            ("E", "", [[(850, -2000), (870, 2000)]]),
            ("Lejos", "", [[(5000, 5000), (6000, 5000)]]),
        ],
        "wells": [
            ("X", ("10", "-20"), [(700, 150)]),
            ("Fuera", ("4000", "-4000"), [(300, 200)]),
        ],
    },
    {
        "name": "todo_hunt",
        "T": "300", "S": "0.05", "solucion": "hunt", "lambda": "0.8",
        "tiempo": "120", "numero": 5,
        "reparto": "web2", "proximidad": "todo",
        "radio": "0", "umbral": "0.01", "minima": "0",
        "reaches": [
            ("U", "", [[(-1000, 250), (1000, 250)]]),
            ("V", "2", [[(-300, -200), (300, -260), (900, -900)]]),
            ("Z", "", [[(-1200, -50), (-900, 600)]]),
        ],
        "wells": [
            ("Q", ("0", "0"), [(250, 40), (500, 120)]),
        ],
    },
    {
        "name": "adyacente_inverso1",
        "T": "600", "S": "0.12", "solucion": "hunt", "lambda": "1",
        "tiempo": "300", "numero": 3,
        "reparto": "inverso1", "proximidad": "adyacente",
        "radio": "0", "umbral": "0.01", "minima": "0.01",
        # (2, 2) is on the circle through the well, (2, 0) and (0, 2): not a neighbour.
        "reaches": [
            ("A", "", [[(2, -1), (2, 1)]]),
            ("B", "", [[(-1, 2), (1, 2)]]),
            ("C", "", [[(3, 1), (1, 3)]]),
            ("D", "", [[(-3, -1), (-3, 1)]]),
            ("Detras", "", [[(-6, -1), (-6, 1)]]),
        ],
        "wells": [
            ("O", ("0", "0"), [(100, 100), (300, 300)]),
        ],
    },
]


def closest_on_segment(p, a, b):
    """Closest point (exact) of segment a-b to p, and its squared distance (exact)."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    l2 = dx * dx + dy * dy
    if l2 == 0:
        q = a
    else:
        t = ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2
        t = min(max(t, F(0)), F(1))
        q = (a[0] + t * dx, a[1] + t * dy)
    return q, (q[0] - p[0]) ** 2 + (q[1] - p[1]) ** 2


def closest_on_reach(p, lines):
    best = None
    for line in lines:
        pts = line if len(line) > 1 else line * 2
        for i in range(1, len(pts)):
            q, d2 = closest_on_segment(p, pts[i - 1], pts[i])
            if best is None or d2 < best[1]:
                best = (q, d2)
    return best


def in_closed_hull(q, others):
    """Whether q lies in the closed convex hull of `others` (exact, brute force)."""
    def orient(a, b, c):
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])

    def on_segment(a, b, c):
        return orient(a, b, c) == 0 and min(a[0], b[0]) <= c[0] <= max(a[0], b[0]) \
            and min(a[1], b[1]) <= c[1] <= max(a[1], b[1])

    n = len(others)
    for i in range(n):
        if others[i] == q:
            return True
        for j in range(i + 1, n):
            if on_segment(others[i], others[j], q):
                return True
            for k in range(j + 1, n):
                a, b, c = others[i], others[j], others[k]
                o1, o2, o3 = orient(a, b, q), orient(b, c, q), orient(c, a, q)
                if (o1 >= 0 and o2 >= 0 and o3 >= 0) or (o1 <= 0 and o2 <= 0 and o3 <= 0):
                    if orient(a, b, c) != 0:
                        return True
    return False


def adjacent(p, closest):
    """Indices of the reaches whose closest point is a natural neighbour of p."""
    inv = {}
    for i, (q, d2) in closest.items():
        rel = (q[0] - p[0], q[1] - p[1])
        inv[i] = (rel[0] / d2, rel[1] / d2)
    distinct = sorted(set(inv.values()))
    origin = (F(0), F(0))
    extreme = set()
    for v in distinct:
        others = [w for w in distinct if w != v] + [origin]
        if not in_closed_hull(v, others):
            extreme.add(v)
    return {i for i, v in inv.items() if v in extreme}


def web_integral(p, a, b, w, radius):
    p = [mp.mpf(x.numerator) / x.denominator for x in p]
    a = [mp.mpf(x.numerator) / x.denominator for x in a]
    b = [mp.mpf(x.numerator) / x.denominator for x in b]
    dx, dy = b[0] - a[0], b[1] - a[1]
    ax, ay = a[0] - p[0], a[1] - p[1]
    qa = dx * dx + dy * dy
    if qa == 0:
        return mp.mpf(0)
    qb = 2 * (ax * dx + ay * dy)
    qc = ax * ax + ay * ay
    s1, s2 = mp.mpf(0), mp.mpf(1)
    if radius is not None:
        disc = qb * qb - 4 * qa * (qc - radius * radius)
        if disc <= 0:
            return mp.mpf(0)
        s1 = max(s1, (-qb - mp.sqrt(disc)) / (2 * qa))
        s2 = min(s2, (-qb + mp.sqrt(disc)) / (2 * qa))
        if s2 <= s1:
            return mp.mpf(0)
    foot = min(max(-qb / (2 * qa), s1), s2)

    def f(s):
        x, y = ax + s * dx, ay + s * dy
        return (x * x + y * y) ** (-mp.mpf(w) / 2)

    return mp.sqrt(qa) * mp.quad(f, [s1, foot, s2])


def web_reach(p, lines, w, radius):
    total = mp.mpf(0)
    for line in lines:
        for i in range(1, len(line)):
            total += web_integral(p, line[i - 1], line[i], w, radius)
    return total


def radius_at(fx, t):
    T, S, U = mp.mpf(fx["T"]), mp.mpf(fx["S"]), mp.mpf(fx["umbral"])
    if t <= 0:
        return mp.mpf(0)
    x = mp.findroot(lambda x: mp.erfc(x) - U, 1)
    return 2 * mp.sqrt(T * t / S) * x


def fractions(fx, p, reaches, t_since):
    """{reach index: (distance, fraction)} for well at p, t_since days after its first pumping."""
    prox = fx["proximidad"]
    reparto = fx["reparto"]
    w = 1 if reparto.endswith("1") else 2
    closest = {i: closest_on_reach(p, r[2]) for i, r in enumerate(reaches)}
    dist = {i: mp.sqrt(mp.mpf(c[1].numerator) / c[1].denominator) for i, c in closest.items()}
    zeros = [i for i, c in closest.items() if c[1] == 0]
    if zeros:
        return {i: (mp.mpf(0), mp.mpf(1) / len(zeros)) for i in zeros}
    if prox == "todo":
        radius = None
    elif prox == "radio":
        radius = mp.mpf(fx["radio"])
    elif prox in ("expansivo", "adyacente+expansivo"):
        radius = radius_at(fx, t_since)
    else:
        radius = mp.mpf(-1)
    adj = adjacent(p, closest) if prox.startswith("adyacente") else set()
    weights = {}
    for i, r in enumerate(reaches):
        if i in adj:
            weights[i] = web_reach(p, r[2], w, None) if reparto.startswith("web") else dist[i] ** -w
        elif prox != "adyacente" and (radius is None or dist[i] <= radius):
            weights[i] = web_reach(p, r[2], w, radius) if reparto.startswith("web") \
                else dist[i] ** -w
    total = sum(weights.values())
    if total == 0:
        return {}
    f = {i: v / total for i, v in weights.items() if v / total > 0}
    minima = mp.mpf(fx["minima"])
    dropped = [i for i in f if f[i] < minima]
    if dropped and len(dropped) < len(f):
        rest = 1 - sum(f[i] for i in sorted(dropped))
        f = {i: v / rest for i, v in f.items() if i not in dropped}
    return {i: (dist[i], v) for i, v in f.items()}


def rate_fraction(fx, d, lam, t):
    T, S = mp.mpf(fx["T"]), mp.mpf(fx["S"])
    if t <= 0:
        return mp.mpf(0)
    k = d * mp.sqrt(S / T)
    a = k / (2 * mp.sqrt(t))
    if fx["solucion"] == "glover":
        return mp.erfc(a)
    h = lam / (2 * mp.sqrt(T * S))
    return mp.erfc(a) - mp.exp(h * k + h * h * t) * mp.erfc(h * mp.sqrt(t) + a)


def volume_fraction(fx, d, lam, t):
    if t <= 0:
        return mp.mpf(0)
    return mp.quad(lambda s: rate_fraction(fx, d, lam, s), [0, t])


def run(fx):
    reaches = [(n, lam, [[(F(x), F(y)) for x, y in line] for line in lines])
               for n, lam, lines in fx["reaches"]]
    tiempo = mp.mpf(fx["tiempo"])
    n = fx["numero"]
    ends = [tiempo * i / n for i in range(1, n + 1)]
    totals = {}
    final_fractions = []
    for wname, (x, y), periods in fx["wells"]:
        p = (F(x), F(y))
        changes = []
        prev = 0
        start = 0
        first = None
        for q, end in periods:
            if q != prev:
                changes.append((mp.mpf(start), mp.mpf(q - prev)))
            if q > 0 and first is None:
                first = mp.mpf(start)
            prev = q
            start = end
        if prev != 0:
            changes.append((mp.mpf(start), mp.mpf(-prev)))
        per_step = []
        for t in ends:
            since = t - first if first is not None else mp.mpf(-1)
            per_step.append(fractions(fx, p, reaches, since))
        for i, fr in sorted(per_step[-1].items()):
            final_fractions.append((wname, reaches[i][0], fr[0], fr[1]))
        relevant = set()
        for s, fr in enumerate(per_step):
            if first is not None and ends[s] > first:
                relevant |= set(fr)
        for i in sorted(relevant):
            lam = mp.mpf(reaches[i][1] or fx["lambda"])
            d = next(fr[i][0] for fr in per_step if i in fr)
            v_prev = mp.mpf(0)
            for s, t in enumerate(ends):
                q = sum(dq * rate_fraction(fx, d, lam, t - tk) for tk, dq in changes)
                v = sum(dq * volume_fraction(fx, d, lam, t - tk) for tk, dq in changes)
                f = per_step[s].get(i, (0, 0))[1]
                acc = totals.setdefault(i, [[mp.mpf(0), mp.mpf(0)] for _ in ends])
                acc[s][0] += f * q
                acc[s][1] += f * (v - v_prev)
                v_prev = v
    return reaches, totals, final_fractions


def main():
    out = os.path.join(os.path.dirname(__file__), "..", "tests", "data", "referencia_cuenca.csv")
    lines = ["# Written by scripts/referencia_cuenca.py: fixtures of the basin run and their values",
             "# fixture,name,T,S,solution,lambda,time,steps,apportionment,proximity,radius,"
             "threshold,minimum",
             "# reach,name,lambda (empty: the fixture's),x y x y ...|x y ... (lines)",
             "# well,name,x,y,rate end rate end ...",
             "# fraction,well,reach,distance,fraction (at the study's end)",
             "# step,reach,step,rate,depleted,cumulative"]
    for fx in FIXTURES:
        lines.append(",".join(["fixture", fx["name"], fx["T"], fx["S"], fx["solucion"],
                               fx["lambda"], fx["tiempo"], str(fx["numero"]), fx["reparto"],
                               fx["proximidad"], fx["radio"], fx["umbral"], fx["minima"]]))
        for n, lam, geo in fx["reaches"]:
            lines.append(",".join(["reach", n, lam, "|".join(
                " ".join(f"{x} {y}" for x, y in line) for line in geo)]))
        for n, (x, y), periods in fx["wells"]:
            lines.append(",".join(["well", n, x, y, " ".join(f"{q} {e}" for q, e in periods)]))
        reaches, totals, final_fractions = run(fx)
        for w, r, d, f in final_fractions:
            lines.append(",".join(["fraction", w, r, mp.nstr(d, 20), mp.nstr(f, 20)]))
        for i in sorted(totals):
            acc = mp.mpf(0)
            for s, (q, v) in enumerate(totals[i]):
                acc += v
                lines.append(",".join(["step", reaches[i][0], str(s + 1), mp.nstr(q, 20),
                                       mp.nstr(v, 20), mp.nstr(acc, 20)]))
    with open(out, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
