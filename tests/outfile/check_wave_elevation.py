#!/usr/bin/python3
"""Independent check of the incident-wave elevation of a read output file.

Usage: check_wave_elevation.py OUTFILE STEPS
OUTFILE is a ZEMA primary output file; its derived data echo holds the wave components
the simulator used (after "!Incident Wave": the kind, the count, then per component the
frequency, phase [rad], amplitude, heading [rad], its sine and cosine and the wave number,
non-dimensional). STEPS holds one step a line: time, x, y of the evaluation point and the
elevation to check (non-dimensional). Prints the largest absolute difference between the
elevations and the numpy sum  sum_j a_j cos(k_j (x cos b_j + y sin b_j) - w_j t + p_j)
(double precision) and the largest elevation.
"""
import sys

import numpy as np


def components(path):
    lines = open(path).read().splitlines()
    start = next(i for i, l in enumerate(lines) if l.strip() == "DERIVED_DATA_ECHO")
    i = next(j for j in range(start, len(lines)) if lines[j].startswith("!Incident Wave"))
    isea = int(lines[i + 1].split()[0])
    n = int(lines[i + 2].split()[0])
    rows = []
    j = i + 3
    while len(rows) < 7 * n:
        rows.extend(float(v) for v in lines[j].split())
        j += 1
    del isea
    return np.array(rows[: 7 * n]).reshape(n, 7)


def main():
    c = components(sys.argv[1])
    w, p, a, b, k = c[:, 0], c[:, 1], c[:, 2], c[:, 3], c[:, 6]
    steps = np.loadtxt(sys.argv[2], ndmin=2)
    t, x, y, eta = steps[:, 0], steps[:, 1], steps[:, 2], steps[:, 3]
    th = k[None, :] * (x[:, None] * np.cos(b)[None, :] + y[:, None] * np.sin(b)[None, :]) \
        - w[None, :] * t[:, None] + p[None, :]
    ref = (a[None, :] * np.cos(th)).sum(axis=1)
    print("%.9e %.9e %d" % (np.max(np.abs(ref - eta)), np.max(np.abs(ref)), len(w)))


main()
