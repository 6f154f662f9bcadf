#!/usr/bin/python3
"""Reference values for the interpolation, quadrature and special-function routines of
src/core (GLQ0, GAMMAF, CHISQPDF, LAGINT).

Run with Debian's python (numpy, scipy):  /usr/bin/python3 tools/gen_interpolation_refs.py
Writes under tests/data/core/:
  gauss_legendre_refs.tsv  n = 1..30: nodes and weights of numpy.polynomial.legendre.leggauss
  gamma_refs.tsv           x and math.gamma(x) over 0.1..10
  chisq_refs.tsv           x, degrees of freedom n and scipy.stats.chi2.pdf(x, n)
  lagint_refs.tsv          a Lagrange polynomial through stored times, evaluated by
                           numpy.polyfit of the exact degree through the same points
"""
import math
import os

import numpy as np
from scipy.stats import chi2

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "core")


def cell(values):
    return " ".join(repr(float(v)) for v in values)


def write(name, head, rows):
    with open(os.path.join(OUT, name), "w") as f:
        f.write("\t".join(head) + "\n")
        for r in rows:
            f.write("\t".join(r) + "\n")


def gauss():
    rows = []
    for n in range(1, 31):
        x, w = np.polynomial.legendre.leggauss(n)
        rows.append([str(n), cell(x), cell(w)])
    write("gauss_legendre_refs.tsv", ["n", "x", "w"], rows)


def gamma():
    xs = [0.1, 0.13, 0.25, 0.5, 0.77, 1.0, 1.5, 2.0, 2.37, 3.3, 4.05, 5.0, 6.5, 7.77, 9.2, 9.95]
    write("gamma_refs.tsv", ["x", "gamma"], [[repr(x), repr(math.gamma(x))] for x in xs])


def chisq():
    rows = []
    for n in (1, 2, 3, 4, 5, 7, 10, 17, 25, 33, 40):
        for x in (0.05, 0.5, 1.0, 2.0, 3.7, 8.0, 15.0, 30.0, 45.0):
            rows.append([repr(x), str(n), repr(float(chi2.pdf(x, n)))])
    write("chisq_refs.tsv", ["x", "n", "pdf"], rows)


def lagint():
    # Stored times (uneven) and two components; for each TT the stored times the order-K
    # polynomial runs through are chosen as the routine's rule says (consecutive, centred).
    t = np.array([0.0, 0.4, 1.1, 1.5, 2.3, 3.0, 3.2, 4.1])
    v = np.vstack([np.sin(t), np.exp(-0.3 * t) * t])
    m = len(t)
    rows = []
    for k in (1, 2, 4):
        for tt in (-0.5, 0.2, 1.3, 2.9, 3.1, 4.0, 5.0):
            p = min(k, m - 1)
            if tt <= t[0]:
                i1 = 1
            elif tt >= t[-1]:
                i1 = m - p
            else:
                i = next(j + 1 for j in range(1, m) if t[j] >= tt)
                i1 = min(max(i - p // 2, 1), m - p)
            idx = list(range(i1 - 1, i1 - 1 + p + 1))
            out = [np.polyval(np.polyfit(t[idx], v[c, idx], p), tt) for c in range(2)]
            rows.append([str(k), repr(tt), cell(out)])
    write("lagint_refs.tsv", ["k", "tt", "out"], rows)


if __name__ == "__main__":
    gauss()
    gamma()
    chisq()
    lagint()
