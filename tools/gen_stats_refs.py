#!/usr/bin/python3
"""Reference values of the record statistics of a correlated series, computed independently
with numpy from the definitions.

Series: x(i) = 0.3 + y(i), y an AR(1) process y(i) = 0.85 y(i-1) + 0.1 sin(0.4 i) + e(i),
e ~ N(0, 1) (numpy default_rng(2024)), n = 3000, held as float32 (written with 9
significant digits, so that the test reads exactly these samples).

Record statistics (probability 0.95, k = norm.ppf(0.975)):
  xm = mean, xv = sum (x - xm)^2 / (n - 1), xs = sqrt(xv)
  R(k) = (1/n) sum u(i) u(i+k) for a centred series u; m = int(sqrt(n))
  Var = R(0)/n + (2/n) sum_{k=1}^{m-1} (1 - k/m) R(k)
  xmci = k sqrt(Var(u = x - xm)), xvci = k sqrt(Var(u = (x - xm)^2 - xv)),
  xsci = k sqrt(Var_v / (4 xv))
  RMS: xms = sum x^2 / (n - 1), xrms = sqrt(xms), xrmsci = k sqrt(Var(u = x^2 - xms) / (4 xms))
Peaks about the mean: half-cycles open at the first i (2..n-1) with samples i-1, i on
opposite sides of (or on) the level; a half-cycle closes at the first sample strictly on
the other side; its peak is the farthest sample (earliest of equal ones). Average of the
1/N highest: ipN = int(np/N + 0.5) highest of fact*value, taken in list order; clusters of
peaks at most ndti steps apart; ndti from the envelope (strict local maxima of |R(k)|,
k = 1..M-1, M = n div 2) of |R/R(0)| where it falls to 0.05 (linear between entries);
Var = (R0 + (2/npN) sum_c M_c sum_{k=1}^{L_c-1} (1-k/L_c) R(k)) / npN, L_c = int(sqrt(M_c)).
Median: element (n+1)/2 of the descending sort. Mode: mean of the fullest of the bins of
width 3.5 sd / n^(1/3) (sd with divisor n), nb = int(range/h) + 1, centred on the range.
Run: /usr/bin/python3 tools/gen_stats_refs.py   (writes tests/data/stats/ar1_series.txt
and tests/data/stats/record_refs.tsv)
"""
import math
import os

import numpy as np
from scipy.stats import norm

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "stats")


def series():
    rng = np.random.default_rng(2024)
    n = 3000
    e = rng.standard_normal(n)
    y = np.zeros(n)
    for i in range(n):
        y[i] = (0.85 * y[i - 1] if i > 0 else 0.0) + 0.1 * math.sin(0.4 * (i + 1)) + e[i]
    return (0.3 + y).astype(np.float32).astype(np.float64)


def autocov(u, maxlag):
    n = len(u)
    return np.array([np.dot(u[: n - k], u[k:]) / n for k in range(maxlag + 1)])


def corr_var(u):
    n = len(u)
    m = int(math.sqrt(n))
    r = autocov(u, m)
    k = np.arange(1, m)
    return r[0] / n + 2.0 / n * np.sum((1.0 - k / m) * r[1:m]), r[0] / n


def record_stats(x, coef):
    n = len(x)
    xm = x.mean()
    xv = np.sum((x - xm) ** 2) / (n - 1)
    vm, vm0 = corr_var(x - xm)
    if not vm > 0:
        vm = vm0
    vv, vv0 = corr_var((x - xm) ** 2 - xv)
    if vv < 0:
        vv = vv0
    return dict(xm=xm, xv=xv, xs=math.sqrt(xv), xmci=coef * math.sqrt(vm), xvci=coef * math.sqrt(vv),
                xsci=coef * math.sqrt(0.25 * vv / xv), xmin=x.min(), xmax=x.max())


def rms_stats(x, coef):
    n = len(x)
    xms = np.sum(x * x) / (n - 1)
    v, v0 = corr_var(x * x - xms)
    if v < 0:
        v = v0
    return dict(xrms=math.sqrt(xms), xrmsci=coef * math.sqrt(0.25 * v / xms))


def peaks(x, level):
    n = len(x)
    s = None
    for i in range(1, n - 1):  # 0-based i is sample i+1
        a, b = x[i - 1] - level, x[i] - level
        if (a <= 0 and b >= 0) or (a >= 0 and b <= 0):
            s = i
            break
    allp, bot, top = [], [], []
    if s is None:
        return allp, bot, top
    upper = x[s] > level
    ext, amp = s, abs(x[s] - level)
    for i in range(s + 1, n):
        if (upper and x[i] < level) or (not upper and x[i] > level):
            allp.append((ext + 1, amp))
            (top if upper else bot).append((ext + 1, level + amp if upper else level - amp))
            upper = x[i] > level
            ext, amp = i, abs(x[i] - level)
        elif abs(x[i] - level) > amp:
            ext, amp = i, abs(x[i] - level)
    return allp, bot, top


def ndti_of(r):
    M = len(r) - 1
    ent = [(k, abs(r[k] / r[0])) for k in range(1, M) if abs(r[k]) > abs(r[k - 1]) and abs(r[k]) > abs(r[k + 1])]
    for j in range(1, len(ent)):
        if ent[j][1] <= 0.05:
            (l0, e0), (l1, e1) = ent[j - 1], ent[j]
            d1 = (0.05 - e1) / (e0 - e1)
            d2 = (e0 - 0.05) / (e0 - e1)
            return int(d1 * l0 + d2 * l1)
    return M


def peak_avg(plist, N, fact, ndti, coef):
    vals = np.array([v for _, v in plist])
    ipN = int(len(vals) / N + 0.5)
    thres = np.sort(fact * vals)[::-1][ipN - 1]
    sel = []
    for step, v in plist:
        if fact * v >= thres and len(sel) < ipN:
            sel.append((step, v))
    a = np.array([v for _, v in sel])
    mean = a.mean()
    npN = len(a)
    clusters = [[0, 1]]
    for j in range(1, npN):
        if sel[j][0] <= sel[j - 1][0] + ndti:
            clusters[-1][1] += 1
        else:
            clusters.append([j, 1])
    lmax = max(int(math.sqrt(c[1])) for c in clusters)
    R = np.zeros(max(lmax, 1))
    for c0, mc in clusters:
        d = a[c0:c0 + mc] - mean
        for k in range(min(lmax, mc)):
            R[k] += np.dot(d[: mc - k], d[k:])
    R /= npN
    lag = 0.0
    for c0, mc in clusters:
        L = int(math.sqrt(mc))
        lag += mc * sum((1 - k / L) * R[k] for k in range(1, L))
    var = (R[0] + 2.0 / npN * lag) / npN
    if var < 0:
        var = R[0] / npN
    return mean, coef * math.sqrt(var)


def peak_stats(x, N, coef):
    xm = x.mean()
    r = autocov(x - xm, len(x) // 2)
    allp, bot, top = peaks(x, xm)
    ndti = ndti_of(r)
    out = {}
    for name, lst, fact in (("xpkN", allp, 1.0), ("xpkNt", top, 1.0), ("xpkNb", bot, -1.0)):
        v, ci = peak_avg(lst, N, fact, ndti, coef) if len(lst) > N else (0.0, 0.0)
        out[name + str(N)] = v
        out[name + "ci" + str(N)] = ci
    out["npks"] = len(allp)
    out["ndti"] = ndti
    return out


def mode_of(x):
    n = len(x)
    mean = x.mean()
    sd = math.sqrt(np.sum((x - mean) ** 2) / n)
    h = 3.5 * sd / n ** (1.0 / 3.0)
    lo, hi = x.min(), x.max()
    nb = int((hi - lo) / h) + 1
    e0 = lo - (nb * h - (hi - lo)) * 0.5
    b = np.clip(((x - e0) / h).astype(int), 0, nb - 1)
    counts = np.bincount(b, minlength=nb)
    best = int(np.argmax(counts))
    return x[b == best].mean()


def main():
    x = series()
    coef = norm.ppf(0.975)
    os.makedirs(HERE, exist_ok=True)
    with open(os.path.join(HERE, "ar1_series.txt"), "w") as f:
        for v in x:
            f.write("%.9g\n" % v)
    refs = {}
    refs.update(record_stats(x, coef))
    refs.update(rms_stats(x, coef))
    for N in (3, 10):
        refs.update(peak_stats(x, N, coef))
    srt = np.sort(x)[::-1]
    refs["median"] = srt[(len(x) + 1) // 2 - 1]
    refs["mode"] = mode_of(x)
    with open(os.path.join(HERE, "record_refs.tsv"), "w") as f:
        f.write("\t".join(refs.keys()) + "\n")
        f.write("\t".join("%.9g" % v for v in refs.values()) + "\n")


if __name__ == "__main__":
    main()
