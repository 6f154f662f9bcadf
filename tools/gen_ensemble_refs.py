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
Run: /usr/bin/python3 tools/gen_ensemble_refs.py  (writes tests/data/stats/ensemble_series.txt,
ensemble_refs.tsv, ensemble_rax.txt, and the confidence-interval table of three generated
realisations, ensemble_ci_golden.csv, with the samples it rests on, ensemble_ci_samples.txt)
"""
import math
import os
import sys

import numpy as np
from scipy.stats import norm

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_stats_refs as rs  # noqa: E402  (peaks and the 1/N averages of one record)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "stats"))
from stat_tables_ref import fmt_g  # noqa: E402  (Fortran Gw.d)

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



# --- the confidence-interval table of three generated realisations ----------------------
# The test writes three realisations of one spectral case with the reader's fixture
# generator (tests/outfile/fixture_gen.cpp): motions of ship 1 are the sinusoids
#   x_c(t) = 2 (1 + 0.1 c + 0.3) sin((0.2 + 0.013 (c + 17)) t + 0.37 (c + 5)),
# t = tinit + (i - 1) dth, written with 8 significant digits (1p,e15.7) and read as float32.
# Realisation k: tinit = 0.25 k, steps 1..n with n = 100, 40, 70, dth = 0.5.
# ENSEMBLE_CI with commas writes, for each of the six components, the twelve rows of the
# table with confidence intervals (probability 0.95, the small scheme, N = 10).
REAL_STEPS = (100, 40, 70)
COMP_LABELS = ("Xcg", "Ycg", "Zcg", "Rot_X", "Rot_Y", "Rot_Z")


def realisation_motions(k):
    n = REAL_STEPS[k]
    t = np.array([float("%.7e" % (0.25 * k + i * 0.5)) for i in range(n)])
    comps = []
    for c in range(1, 7):
        a = 2.0 * (1 + 0.1 * c + 0.3)
        w = 0.2 + 0.013 * (c + 17)
        phi = 0.37 * (c + 5)
        v = a * np.sin(w * (0.25 * k + np.arange(n) * 0.5) + phi)
        comps.append(np.array([float("%.7e" % x) for x in v], dtype=np.float32).astype(np.float64))
    return t, comps


def ci_table(sep=","):
    recs = [realisation_motions(k) for k in range(3)]
    p = 0.95
    lines = ["Ensemble stats with Confidence Interval;%4d records" % 3,
             "Confidence Interval Probability=" + fmt_g(p, 14, 6),
             sep.join(["Position of CG", " Statistic     ", "Cnfdnce Intvl", " Low (est-CI)", "  Estimate   ",
                       "High (est+CI)"])]
    samples = {}
    for c in range(6):
        xs = [r[1][c] for r in recs]
        samples[c] = xs
        st = ensemble_stats(xs, p, False)
        pk3 = peak_stats(xs, 3, p)
        pk10 = peak_stats(xs, 10, p)
        rows = [
            (" Mean          ", st["xme"], st["xmeci"], False),
            (" Variance      ", st["xve"], st["xveci"], True),
            (" Std. Deviation", st["xse"], st["xseci"], True),
            (" Significnt Amp", pk3["xpkNe3"], pk3["xpkNeci3"], True),
            (" 1/3rd Top Avg ", pk3["xpkNte3"], pk3["xpkNteci3"], False),
            (" 1/3rd Bot Avg ", pk3["xpkNbe3"], pk3["xpkNbeci3"], False),
            (" Significnt Hgt", pk3["xpkNte3"] - pk3["xpkNbe3"], pk3["xpkNteci3"] + pk3["xpkNbeci3"], True),
            (" 1/10th Amp Avg", pk10["xpkNe10"], pk10["xpkNeci10"], True),
            (" 1/10th Top Avg", pk10["xpkNte10"], pk10["xpkNteci10"], False),
            (" 1/10th Bot Avg", pk10["xpkNbe10"], pk10["xpkNbeci10"], False),
            (" 1/10th Dbl Avg", pk10["xpkNte10"] - pk10["xpkNbe10"], pk10["xpkNteci10"] + pk10["xpkNbeci10"], True),
            (" SSA           ", 2 * st["xse"], 2 * st["xseci"], True),
        ]
        label = ("   " + COMP_LABELS[c]).ljust(14)
        for name, e, h, floor0 in rows:
            lo = e - h
            if floor0 and lo <= 0:
                lo = 0.0
            lines.append(sep.join([label, name, fmt_g(h, 13, 6), fmt_g(lo, 13, 6), fmt_g(e, 13, 6), fmt_g(e + h, 13, 6)]))
    return lines, samples


def write_golden():
    lines, samples = ci_table()
    with open(os.path.join(HERE, "ensemble_ci_golden.csv"), "w") as f:
        f.write("\n".join(lines) + "\n")
    # The samples the table was computed from, for the test of the gathered data.
    with open(os.path.join(HERE, "ensemble_ci_samples.txt"), "w") as f:
        for c in range(6):
            for x in samples[c]:
                f.write(" ".join("%.9g" % v for v in x) + "\n")


if __name__ == "__main__":
    main()
    write_golden()
