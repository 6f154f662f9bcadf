#!/usr/bin/python3
"""Reference numbers of crossings_test.cpp, computed with numpy/scipy on their own.

Two records of a random narrow-band series (seeded), sampled every 0.5 time units from
their own start times and steps, are written to crossings_series.txt (per record: a line
"record n first_step", then n lines "time value"). crossings_ref.txt holds:
  mean T N                          data range over the records
  up L total independent fewest most   per level, D = 4 (down-crossings below the mean)
  exc option T total indep time_beyond  D = 3, and per independent episode a line
  ep record step time
  ci k N prob low high               the normal approximation of the interval
  blk record first last min max      blocks of D = 7 samples
Usage: crossings_ref.py DATA_DIR
"""
import sys

import numpy as np
from scipy.stats import norm

rng = np.random.RandomState(7)
records = []
for n, t0, s0 in ((60, 2.0, 5), (45, 0.25, 1)):
    t = t0 + 0.5 * np.arange(n)
    w = rng.uniform(0.8, 1.6, 6)
    ph = rng.uniform(0, 2 * np.pi, 6)
    v = sum(0.5 * np.cos(wk * t + pk) for wk, pk in zip(w, ph)) + 0.2 * rng.randn(n)
    records.append((t.astype(np.float32), v.astype(np.float32), s0))

out = []
allv = np.concatenate([r[1] for r in records]).astype(np.float64)
mean = allv.mean()
T = sum(float(r[0][-1]) - float(r[0][0]) for r in records)
out.append("mean %.9g %.9g %d" % (mean, T, allv.size))

D = 4
for L in (-1.0, -0.5, 0.0, 0.5, 1.0):
    L = np.float32(L)
    total = indep = 0
    counts = []
    for t, v, s0 in records:
        if mean <= L:
            mask = (v[:-1] <= L) & (v[1:] > L)
        else:
            mask = (v[:-1] >= L) & (v[1:] < L)
        idx = np.nonzero(mask)[0] + 1  # i of v(i) before the crossing, from 1
        counts.append(idx.size)
        last = 0
        for i in idx:
            if last == 0 or i - last >= D:
                indep += 1
            last = i
        total += idx.size
    out.append("up %.9g %d %d %d %d" % (L, total, indep, min(counts), max(counts)))


def episodes(option, T, D):
    T = np.float32(T)
    total = 0
    tb = 0.0
    eps = []

    def beyond(x):
        return (x >= T or x <= -T) if option == 1 else (x >= T if option == 2 else x <= T)

    for j, (t, v, s0) in enumerate(records, 1):
        inside = beyond(v[0])
        start = float(t[0])
        last = 0
        for i in range(2, len(v) + 1):
            p, c = float(v[i - 2]), float(v[i - 1])
            t0, t1 = float(t[i - 2]), float(t[i - 1])

            def at(level):
                return (t0 * (c - level) + t1 * (level - p)) / (c - p)

            ev = None
            if option == 1:
                if p < T <= c:
                    ev = ("b", float(T))
                elif p > -T >= c:
                    ev = ("b", -float(T))
                elif p > T >= c:
                    ev = ("e", float(T))
                elif p < -T <= c:
                    ev = ("e", -float(T))
            elif option == 2:
                ev = ("b", float(T)) if p < T <= c else (("e", float(T)) if p > T >= c else None)
            else:
                ev = ("b", float(T)) if p > T >= c else (("e", float(T)) if p < T <= c else None)
            if ev is None:
                continue
            kind, level = ev
            if kind == "b":
                if inside:  # left the other side in the same step: its time up to that crossing
                    tb += at(-level) - start
                total += 1
                start = at(level)
                inside = True
                if last == 0 or i >= last + D:
                    last = i
                    eps.append((j, s0 + i - 1, start))
            else:
                tb += at(level) - start
                inside = False
        if inside:
            tb += float(t[-1]) - start
    return total, eps, tb


N = allv.size
for option, T in ((1, 0.8), (2, 0.6), (3, -0.4)):
    total, eps, tb = episodes(option, T, 3)
    out.append("exc %d %.9g %d %d %.9g" % (option, T, total, len(eps), tb))
    for e in eps:
        out.append("ep %d %d %.9g" % e)
    k = len(eps)
    p = k / N
    half = norm.ppf(0.975) * np.sqrt(N * p * (1 - p))
    out.append("ci %d %d 0.95 %.9g %.9g" % (k, N, max(k - half, 0.0), k + half))

D = 7
for j, (t, v, s0) in enumerate(records, 1):
    n = len(v)
    nb = n // D
    for k in range(nb):
        a, b = k * n // nb, (k + 1) * n // nb
        out.append("blk %d %d %d %.9g %.9g" % (j, a + 1, b, v[a:b].min(), v[a:b].max()))

d = sys.argv[1]
with open(d + "/crossings_series.txt", "w") as f:
    for j, (t, v, s0) in enumerate(records, 1):
        f.write("record %d %d\n" % (len(v), s0))
        for a, b in zip(t, v):
            f.write("%.9g %.9g\n" % (a, b))
with open(d + "/crossings_ref.txt", "w") as f:
    f.write("\n".join(out) + "\n")
