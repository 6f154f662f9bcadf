#!/usr/bin/python3
"""The computation of bench_ensemble.cpp with numpy, on the records it wrote (two int32: the
record count nr and the leading dimension mp; nr int32 counts; nr * mp float32 samples).

Weights w = np / N; pooled mean xme = sum w xm; variances about xme with divisor n - 1,
xve = sum w xv. Small scheme: the autocovariance (divisor n, by FFT) of each record about
xme up to m = int(sqrt(npmax)), Ra = sum w R; Var(i) = [Ra(0) + 2 sum (1 - k/m) Ra(k)] / n_i
(the record's own R, then R(0)/n, when that is not usable); VarMe = sum w^2 Var(i); the
same for the centred squares (x - xme)^2 - xve. Half-widths k sqrt(Var), k = norm.ppf(0.975).
Peaks about xme per record (half-cycles closed by the next crossing); averages of the
int(np/N + 0.5) largest amplitudes over all records, N = 3 and 10. The record-weighted
autocovariance at every lag up to npmax/2.
Usage: bench_ensemble.py FILE
"""
import math
import sys
import time

import numpy as np
from scipy.stats import norm

from bench_stats import autocov, peak_amplitudes  # the same helpers as the record bench


def pooled_var(series, w, m, strict):
    rs = []
    for u in series:
        r = np.zeros(m + 1)
        lim = min(len(u) // 2, m)
        r[: lim + 1] = autocov(u, lim)
        rs.append(r)
    ra = sum(wi * r for wi, r in zip(w, rs))
    k = np.arange(1, m)
    total = 0.0
    for wi, u, r in zip(w, series, rs):
        n = len(u)
        v = (ra[0] + 2.0 * np.sum((1.0 - k / m) * ra[1:m])) / n
        bad = (not v > 0) if strict else v < 0
        if bad:
            mi = int(math.sqrt(n))
            ki = np.arange(1, mi)
            v = (r[0] + 2.0 * np.sum((1.0 - ki / mi) * r[1:mi])) / n
            bad = (not v > 0) if strict else v < 0
            if bad:
                v = r[0] / n
        total += wi * wi * v
    return total


def main():
    raw = open(sys.argv[1], "rb").read()
    nr, mp = np.frombuffer(raw, np.int32, 2)
    npr = np.frombuffer(raw, np.int32, nr, 8)
    x = np.frombuffer(raw, np.float32, nr * mp, 8 + 4 * nr).reshape(nr, mp).astype(np.float64)
    xs = [x[i, : npr[i]] for i in range(nr)]
    coef = norm.ppf(0.975)
    t0 = time.perf_counter()
    w = npr / npr.sum()
    xm = np.array([r.mean() for r in xs])
    xme = np.dot(w, xm)
    xv = np.array([np.sum((r - xme) ** 2) / (len(r) - 1) for r in xs])
    xve = np.dot(w, xv)
    m = int(math.sqrt(int(npr.max())))
    vme = pooled_var([r - xme for r in xs], w, m, True)
    vve = pooled_var([(r - xme) ** 2 - xve for r in xs], w, m, False)
    t_stats = time.perf_counter() - t0
    t0 = time.perf_counter()
    amps = np.concatenate([peak_amplitudes(r, np.float32(xme)) for r in xs])
    avg = {}
    for N in (3, 10):
        k = int(len(amps) / N + 0.5)
        avg[N] = np.partition(amps, len(amps) - k)[len(amps) - k:].mean()
    t_peaks = time.perf_counter() - t0
    t0 = time.perf_counter()
    M = int(npr.max()) // 2
    ra = np.zeros(M + 1)
    for wi, r in zip(w, xs):
        lim = min(len(r) // 2, M)
        ra[: lim + 1] += wi * autocov(r - xme, lim)
    t_autocov = time.perf_counter() - t0
    print("numpy:")
    print("  mean, half-width, variance, half-width %16.8g%16.8g%16.8g%16.8g"
          % (xme, coef * math.sqrt(vme), xve, coef * math.sqrt(vve)))
    print("  1/3 and 1/10 peak averages             %16.8g%16.8g" % (avg[3], avg[10]))
    print("  Rax(1)/Rax(0)                          %16.8g" % (ra[1] / ra[0]))
    print("  pooled mean, variance, half-widths %10.3f s" % t_stats)
    print("  1/3 and 1/10 peak averages         %10.3f s" % t_peaks)
    print("  autocovariance, all lags           %10.3f s" % t_autocov)


if __name__ == "__main__":
    main()
