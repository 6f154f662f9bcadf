#!/usr/bin/python3
"""Reference numbers of the statistics plots, computed with numpy and scipy alone.

    statplots_ref.py hist FILE     FILE: "kind sampling nb" on line 1, the bucket limits
                                   L(0..nb) on line 2, then one value a line, the records
                                   of an ensemble apart by a line "next"
    statplots_ref.py acf FILE      FILE: one value a line

hist prints, one per line: the raw count of every bucket (buckets closed on the right,
the first closed on both sides: a value v goes to the first k with v <= L(k)); the number
of values sampled (every n-th from the first, n = sampling); mean, variance (divisor N),
skewness and excess (scipy, bias=True); then for the distributions uniform, normal,
Gramm-Charlier, Rayleigh, exponential one line each of the nb fractions
width(k) * pdf(midpoint k). The Rayleigh line is checked against the Weibull law of shape 2
and scale sqrt(2 var), of which it is a case.
acf prints the autocovariance of the standard biased estimator (every pair, divided by n)
for every lag, then the same divided by its value at lag 0.
"""
import sys

import numpy as np
from numpy.polynomial import hermite_e
from scipy import stats


def hist(path):
    with open(path) as f:
        kind, sampling, nb = (int(v) for v in f.readline().split())
        limits = np.array([float(v) for v in f.readline().split()], dtype=np.float64)
        records = f.read().split("next")
    assert limits.size == nb + 1
    # Every record is sampled from its own first value.
    x = np.concatenate([np.array([float(v) for v in r.split()], dtype=np.float32)[sampling - 1::sampling] for r in records])
    x = x.astype(np.float64)
    if kind == 1:
        x = np.abs(x)
    inside = x[(x >= limits[0]) & (x <= limits[-1])]
    k = np.searchsorted(limits, inside, side="left")
    k[k == 0] = 1
    counts = np.bincount(k - 1, minlength=nb)
    for c in counts:
        print(int(c))
    print(x.size)
    mean, var = x.mean(), x.var()
    skew, excess = stats.skew(x, bias=True), stats.kurtosis(x, fisher=True, bias=True)
    print(mean)
    print(var)
    print(skew)
    print(excess)
    mid = 0.5 * (limits[:-1] + limits[1:])
    width = np.diff(limits)
    sd = np.sqrt(var)
    z = (mid - mean) / sd
    normal = stats.norm(loc=mean, scale=sd).pdf(mid)
    rayleigh = stats.rayleigh(scale=sd).pdf(mid)
    weibull = stats.weibull_min(c=2.0, scale=np.sqrt(2.0) * sd).pdf(mid)
    assert np.allclose(rayleigh, weibull, rtol=1e-9, atol=1e-12)
    dens = [
        stats.uniform(loc=limits[0], scale=limits[-1] - limits[0]).pdf(mid),
        normal,
        normal * (1.0 + skew / 6.0 * hermite_e.hermeval(z, [0, 0, 0, 1]) + excess / 24.0 * hermite_e.hermeval(z, [0, 0, 0, 0, 1])),
        rayleigh,
        stats.expon(scale=sd).pdf(mid),
    ]
    for d in dens:
        print(" ".join(repr(float(v)) for v in width * d))


def acf(path):
    with open(path) as f:
        x = np.array([float(v) for v in f.read().split()], dtype=np.float32).astype(np.float64)
    d = x - x.mean()
    n = d.size
    r = np.correlate(d, d, mode="full")[n - 1:] / n
    print(" ".join(repr(float(v)) for v in r))
    print(" ".join(repr(float(v)) for v in r / r[0]))


if __name__ == "__main__":
    {"hist": hist, "acf": acf}[sys.argv[1]](sys.argv[2])
