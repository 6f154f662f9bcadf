#!/usr/bin/python3
"""Reference values of the ensemble statistics of three correlated records of unequal
length (100, 40, 70), computed independently with numpy from the definitions.

Records: x_r(i) = c_r + y(i), y an AR(1) process y(i) = 0.7 y(i-1) + e(i), e ~ N(0, 1)
(numpy default_rng(7 + r)), c = 0.5, -0.2, 0.1; held as float32 (written with 9
significant digits).

Weights w(i) = np(i) / N. Pooled mean xme = sum w xm(i). Variances about xme with divisor
n - 1 per record; xve = sum w xv(i), xse = sqrt(xve). npmax, m = int(sqrt(npmax)),
M = max(m, npmax // 2). Autocovariance of record i about a centre c:
R(k) = (1/n) sum_{j=1}^{n-k} u(j) u(j+k) for k <= min(n//2, lag limit), 0 above.
Small scheme: Ra = sum w R_i; Var(i) = [Ra(0) + 2 sum_{k=1}^{m-1} (1-k/m) Ra(k)] / n(i),
falling back to the record's own R with m_i = int(sqrt(n)), then R_i(0)/n (the mean falls
back unless positive, the variance when negative); VarMe = sum w^2 Var(i).
Large scheme: VarMe = sum w^2 (xm(i) - xme)^2, VarVe = sum w^2 (xv(i) - xve)^2.
Half-width = k sqrt(Var), k = norm.ppf((1 + p)/2); VarSe = VarVe / (4 xve).
RMS: ms(i) = sum x^2 / (n - 1), xmse = sum w ms, squares centred on xmse.
Peaks: those of the record statistics (tools/gen_stats_refs.py) about xme over all records,
the envelope of Ra up to M = npmax // 2 for the dependence length.
Ensemble autocovariance: Ra about xme to M = npmax // 2, envelope, and the lag where the
envelope falls to the independence level (the lowest point's lag when it never does).
Run: /usr/bin/python3 tools/gen_ensemble_refs.py  (writes tests/data/stats/ensemble_series.txt
and tests/data/stats/ensemble_refs.tsv)
"""
import math
import os
import sys

import numpy as np
from scipy.stats import norm

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_stats_refs as rs  # noqa: E402  (peaks and the 1/N averages of one record)

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "stats")
LENGTHS = (100, 40, 70)
OFFSETS = (0.5, -0.2, 0.1)


def records():
    out = []
    for r, (n, c) in enumerate(zip(LENGTHS, OFFSETS)):
        rng = np.random.default_rng(7 + r)
        e = rng.standard_normal(n)
        y = np.zeros(n)
        for i in range(n):
            y[i] = (0.7 * y[i - 1] if i > 0 else 0.0) + e[i]
        out.append((c + y).astype(np.float32).astype(np.float64))
    return out


def autocov(u, maxlag, limit):
    n = len(u)
    r = np.zeros(limit + 1)
    for k in range(min(n // 2, maxlag, limit) + 1):
        r[k] = np.dot(u[: n - k], u[k:]) / n
    return r


def window(r, n, m):
    k = np.arange(1, m)
    return (r[0] + 2.0 * np.sum((1.0 - k / m) * r[1:m])) / n


def pooled_var(series, w, m, strict):
    """series: the centred series of each record."""
    limit = m
    rs_ = [autocov(u, limit, limit) for u in series]
    ra = sum(wi * r for wi, r in zip(w, rs_))
    bad = (lambda v: not v > 0) if strict else (lambda v: v < 0)
    total = 0.0
    for wi, u, r in zip(w, series, rs_):
        n = len(u)
        v = window(ra, n, m)
        if bad(v):
            v = window(r, n, int(math.sqrt(n)))
        if bad(v):
            v = r[0] / n
        total += wi * wi * v
    return total


def ensemble_stats(xs, p, large):
    coef = norm.ppf((1 + p) / 2)
    npv = np.array([len(x) for x in xs], float)
    w = npv / npv.sum()
    xm = np.array([x.mean() for x in xs])
    xme = np.dot(w, xm)
    xv = np.array([np.sum((x - xme) ** 2) / (len(x) - 1) for x in xs])
    xve = np.dot(w, xv)
    npmax = int(npv.max())
    m = int(math.sqrt(npmax))
    if large:
        varMe = np.sum(w * w * (xm - xme) ** 2)
        varVe = np.sum(w * w * (xv - xve) ** 2)
    else:
        varMe = pooled_var([x - xme for x in xs], w, m, True)
        varVe = pooled_var([(x - xme) ** 2 - xve for x in xs], w, m, False)
    varSe = 0.25 * varVe / xve
    allx = np.concatenate(xs)
    return {"xme": xme, "xve": xve, "xse": math.sqrt(xve), "VarMe": varMe, "VarVe": varVe,
            "xmeci": coef * math.sqrt(varMe), "xveci": coef * math.sqrt(varVe), "xseci": coef * math.sqrt(varSe),
            "xmin": allx.min(), "xmax": allx.max()}


def ensemble_rms(xs, p, large):
    coef = norm.ppf((1 + p) / 2)
    npv = np.array([len(x) for x in xs], float)
    w = npv / npv.sum()
    ms = np.array([np.sum(x * x) / (len(x) - 1) for x in xs])
    xmse = np.dot(w, ms)
    m = int(math.sqrt(int(npv.max())))
    if large:
        var = np.sum(w * w * (ms - xmse) ** 2)
    else:
        var = pooled_var([x * x - xmse for x in xs], w, m, False)
    return {"xrmse": math.sqrt(xmse), "xrmseci": coef * math.sqrt(0.25 * var / xmse)}


def ensemble_ra(xs):
    npv = np.array([len(x) for x in xs], float)
    w = npv / npv.sum()
    xme = np.dot(w, [x.mean() for x in xs])
    M = int(npv.max()) // 2
    ra = sum(wi * autocov(x - xme, M, M) for wi, x in zip(w, xs))
    return xme, ra


def peak_stats(xs, N, p):
    coef = norm.ppf((1 + p) / 2)
    xme, ra = ensemble_ra(xs)
    allp, bot, top = [], [], []
    for r, x in enumerate(xs):
        a, b, t = rs.peaks(x, xme)
        # Steps offset by record so that clusters never join two records.
        off = 1000000 * (r + 1)
        allp += [(s + off, v) for s, v in a]
        bot += [(s + off, v) for s, v in b]
        top += [(s + off, v) for s, v in t]
    ndti = rs.ndti_of(ra)
    out = {}
    for name, lst, fact in (("xpkNe", allp, 1.0), ("xpkNte", top, 1.0), ("xpkNbe", bot, -1.0)):
        v, ci = rs.peak_avg(lst, N, fact, ndti, coef) if len(lst) > N else (0.0, 0.0)
        out[name + str(N)] = v
        out[name + "ci" + str(N)] = ci
    out["pk_ndti"] = ndti
    return out


def autocov_cutoff(ra, level, dt):
    M = len(ra) - 1
    env = [(k, abs(ra[k] / ra[0])) for k in range(1, M) if abs(ra[k]) > abs(ra[k - 1]) and abs(ra[k]) > abs(ra[k + 1])]
    if not env:
        return env, 0, 0.0
    rmin, kmin, cross = env[0][1], 0, None
    if len(env) >= 2:
        j = 1
        if env[1][1] <= level:
            cross = 1
        else:
            while j < len(env) - 1:
                j += 1
                if env[j][1] < rmin:
                    kmin, rmin = j, env[j][1]
                if env[j][1] <= level:
                    cross = j
                    break
    if cross is None:
        nd = int(env[kmin][0])
        return env, nd, nd * dt
    (l0, e0), (l1, e1) = env[cross - 1], env[cross]
    d1 = (level - e1) / (e0 - e1)
    d2 = (e0 - level) / (e0 - e1)
    lag = d1 * l0 + d2 * l1
    return env, int(lag), lag * dt


def main():
    xs = records()
    os.makedirs(HERE, exist_ok=True)
    with open(os.path.join(HERE, "ensemble_series.txt"), "w") as f:
        for x in xs:
            f.write(" ".join("%.9g" % v for v in x) + "\n")
    refs = {}
    for tag, large in (("s_", False), ("l_", True)):
        refs.update({tag + k: v for k, v in ensemble_stats(xs, 0.95, large).items()})
        refs.update({tag + k: v for k, v in ensemble_rms(xs, 0.95, large).items()})
    for N in (3, 10):
        refs.update(peak_stats(xs, N, 0.95))
    xme, ra = ensemble_ra(xs)
    for level, tag in ((0.05, "a05_"), (0.3, "a30_"), (0.001, "a001_")):
        env, nd, dti = autocov_cutoff(ra, level, 0.5)
        refs[tag + "ndti"] = nd
        refs[tag + "dti"] = dti
        refs[tag + "nenv"] = len(env)
    with open(os.path.join(HERE, "ensemble_refs.tsv"), "w") as f:
        f.write("\t".join(refs.keys()) + "\n")
        f.write("\t".join("%.9g" % v for v in refs.values()) + "\n")
    with open(os.path.join(HERE, "ensemble_rax.txt"), "w") as f:
        env = autocov_cutoff(ra, 0.05, 0.5)[0]
        f.write(" ".join("%.9g" % v for v in ra) + "\n")
        f.write(" ".join("%d %.9g" % (k, e) for k, e in env) + "\n")


if __name__ == "__main__":
    main()
