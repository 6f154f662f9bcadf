#!/usr/bin/python3
"""Reference values for the normal integrals and the autocovariance of src/core
(getGaussPDFka, getGaussPDFprob, getGaussPDFrange, AutoCovariance).

Run with Debian's python (numpy, scipy):  /usr/bin/python3 tools/gen_timeseries_refs.py
Writes tests/data/core/timeseries_refs.tsv, columns kind, in, out:
  ka     in p            out scipy.stats.norm.ppf((1 + p) / 2), the half-width holding p
  prob   in ka           out 2 norm.cdf(ka) - 1
  range  in m v a b      out norm.cdf(b, m, sqrt v) - norm.cdf(a, m, sqrt v)
  acov   in the samples  out numpy.correlate(x - mean, x - mean, "full")[n-1:] / n, every
                         sample paired at every lag, divided by n (times are 0.1 i)
The random series is numpy.random.default_rng(31) standard normal plus a slow sinusoid,
rounded to single precision.
"""
import os

import numpy as np
from scipy.stats import norm

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "core", "timeseries_refs.tsv")


def cell(values):
    return " ".join(repr(float(v)) for v in values)


def main():
    rows = []
    for p in [0.05, 0.25, 0.5, 0.6826895, 0.8, 0.9, 0.95, 0.99, 0.999]:
        rows.append(("ka", [p], [norm.ppf((1.0 + p) / 2.0)]))
    for ka in [0.1, 0.5, 1.0, 1.644854, 1.959964, 2.5, 3.0, 4.0]:
        rows.append(("prob", [ka], [2.0 * norm.cdf(ka) - 1.0]))
    for m, v, a, b in [(0.0, 1.0, -1.0, 1.0), (2.0, 4.0, 1.0, 5.0), (-1.0, 0.25, -3.0, -1.0),
                       (10.0, 9.0, 0.0, 13.0), (0.0, 1.0, 0.5, 0.75)]:
        s = np.sqrt(v)
        rows.append(("range", [m, v, a, b], [norm.cdf(b, m, s) - norm.cdf(a, m, s)]))
    rng = np.random.default_rng(31)
    for n in [3, 8, 60]:
        i = np.arange(n)
        x = (rng.standard_normal(n) + 2.0 * np.sin(2.0 * np.pi * i / 11.0) + 0.5).astype(np.float32)
        xd = x.astype(np.float64) - x.astype(np.float64).mean()
        r = np.correlate(xd, xd, "full")[n - 1:] / n
        rows.append(("acov", list(x), list(r)))
    with open(OUT, "w") as f:
        f.write("kind\tin\tout\n")
        for kind, a, b in rows:
            f.write(f"{kind}\t{cell(a)}\t{cell(b)}\n")


if __name__ == "__main__":
    main()
