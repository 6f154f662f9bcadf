#!/usr/bin/python3
"""Statistics of one component of a time history at several output scales, computed
independently with numpy in double precision from the exact samples.

Usage: small_stats_ref.py HIST.bin COMPONENT SKIP F1 F2 ... FN

HIST.bin: sequential unformatted records (4-byte little-endian length markers), each the
time and the components of one quantity (float32), written in non-dimensional output units
(all output scale factors 1). The series is y = Fk x over the records after the first SKIP,
x the column COMPONENT (from 1). Prints one line per factor Fk:
  mean  standard-deviation  variance  significant-amplitude  SSA  largest-magnitude
  autocorrelation(lag 0)  autocorrelation(lag 1)  autocorrelation(lag 10)  autocovariance(lag 0)
  and the 95 % confidence half-widths of the mean, the variance, the standard deviation and SSA
with these definitions (n samples, m their mean):
  variance        sum (y - m)^2 / (n - 1); SSA twice its root
  significant     (top - bot) / 2, top and bot the means of the int(count/3 + 0.5) highest
  amplitude       crests and lowest troughs: between each two successive crossings of m (the
                  first sample of a run on one side; a sample at m counts as above; the first
                  sample starts the first interval) the sample farthest from m, a crest when
                  above m, else a trough
  autocovariance  R(k) = sum_{i} (y_i - c)(y_{i+k} - c) / n over every pair k apart (the
                  biased estimator), c = m; the autocorrelation R(k) / R(0)
  half-width      z sqrt(V), z the two-sided 95 % normal quantile, V the variance of the
                  estimate from a correlated series: R(0)/n + (2/n) sum_{k=1}^{w-1} (1 - k/w) R(k),
                  w = int(sqrt(n)), R the autocovariance of u: u = y - m for the mean (R(0)/n
                  unless V > 0), u = (y - m)^2 - variance about 0 for the variance (R(0)/n when
                  V < 0); the standard deviation's V is the variance's over 4 variance, SSA's
                  half-width twice the standard deviation's
"""
import math
import os
import statistics
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from stat_tables_ref import read_records  # noqa: E402  the same unformatted records


def autocov(u, centre, lags):
    n = len(u)
    d = u - centre
    return np.array([np.dot(d[:n - k], d[k:]) / n for k in range(lags + 1)])


def correlated_variance(r, n):
    w = int(math.sqrt(n))
    s = sum((1.0 - k / w) * r[k] for k in range(1, w))
    return r[0] / n + 2.0 / n * s


def significant_amplitude(y, m):
    cross = [0] + [i for i in range(1, len(y)) if (y[i] >= m) != (y[i - 1] >= m)]
    crests, troughs = [], []
    for a, b in zip(cross[:-1], cross[1:]):
        ext = a + int(np.argmax(np.abs(y[a:b + 1] - m)))
        (crests if y[ext] > m else troughs).append(y[ext])
    crests.sort(reverse=True)
    troughs.sort()
    top = np.mean(crests[:int(len(crests) / 3 + 0.5)])
    bot = np.mean(troughs[:int(len(troughs) / 3 + 0.5)])
    return (top - bot) / 2.0


def main():
    rows = read_records(sys.argv[1]).astype(np.float64)
    comp, skip = int(sys.argv[2]), int(sys.argv[3])
    z = statistics.NormalDist().inv_cdf(0.975)
    for f in (float(a) for a in sys.argv[4:]):
        y = rows[skip:, comp] * f
        n = len(y)
        m = np.mean(y)
        var = np.sum((y - m) ** 2) / (n - 1)
        r = autocov(y, m, 10)
        v_mean = correlated_variance(autocov(y, m, int(math.sqrt(n))), n)
        if not v_mean > 0.0:
            v_mean = r[0] / n
        ru = autocov((y - m) ** 2 - var, 0.0, int(math.sqrt(n)))
        v_var = correlated_variance(ru, n)
        if v_var < 0.0:
            v_var = ru[0] / n
        ci_std = z * math.sqrt(v_var / (4.0 * var))
        values = [m, math.sqrt(var), var, significant_amplitude(y, m), 2.0 * math.sqrt(var), np.max(np.abs(y)),
                  r[0] / r[0], r[1] / r[0], r[10] / r[0], r[0],
                  z * math.sqrt(v_mean), z * math.sqrt(v_var), ci_std, 2.0 * ci_std]
        print(" ".join(repr(float(v)) for v in values))


if __name__ == "__main__":
    main()
