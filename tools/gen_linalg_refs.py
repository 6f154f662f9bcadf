#!/usr/bin/python3
"""Reference solutions, determinants and inverses for the dense solvers of src/core.

Run with Debian's python (numpy):  /usr/bin/python3 tools/gen_linalg_refs.py
Writes tests/data/core/linalg_refs.tsv, one matrix a line, tab-separated columns:
  name     what the case shows
  n, ndim  order and leading dimension (ndim > n: rows n+1..ndim hold filler values)
  singular 1 when numpy.linalg.matrix_rank(A) < n
  A        the ndim x n array by columns, blank-separated
  b        right-hand side (n values)
  x        numpy.linalg.solve(A, b), "-" when singular
  det      numpy.linalg.det(A)
  inv      numpy.linalg.inv(A) by columns, "-" when singular
The random matrices have a condition number below 50 so that single precision keeps
about five digits. The singular matrices have small integer entries whose elimination is
exact in binary arithmetic, so the zero pivot is exactly zero.
"""
import os

import numpy as np

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "core",
                   "linalg_refs.tsv")
FILLER = 99.0  # rows beyond n of a matrix with a larger leading dimension


def well_conditioned(rng, n):
    while True:
        a = rng.uniform(-1.0, 1.0, (n, n))
        if np.linalg.cond(a) < 50.0:
            return a


def cases():
    rng = np.random.default_rng(20261213)
    out = []
    for n in (1, 2, 3, 4, 5, 6, 8):
        out.append(("random %d" % n, well_conditioned(rng, n), n))
    for n in (3, 5):
        out.append(("random %d, leading dimension %d" % (n, n + 2), well_conditioned(rng, n), n + 2))
    out.append(("row exchange [[0,1],[1,0]]", np.array([[0.0, 1.0], [1.0, 0.0]]), 2))
    out.append(("equal magnitudes take the upper row", np.array([[2.0, 1.0], [-2.0, 3.0]]), 2))
    out.append(("singular 2 x 2", np.array([[1.0, 2.0], [2.0, 4.0]]), 2))
    out.append(("singular, first column zero", np.array([[0.0, 1.0, 2.0], [0.0, 3.0, 1.0], [0.0, 1.0, 1.0]]), 3))
    out.append(("singular, two rows dependent", np.array([[2.0, 4.0, 6.0], [1.0, 2.0, 3.0], [0.0, 1.0, 1.0]]), 3))
    out.append(("singular 1 x 1", np.array([[0.0]]), 1))
    return out


def vec(v):
    return " ".join("%.17g" % x for x in np.asarray(v).flatten(order="F"))


def main():
    rng = np.random.default_rng(7)
    with open(OUT, "w") as f:
        f.write("name\tn\tndim\tsingular\tA\tb\tx\tdet\tinv\n")
        for name, a, ndim in cases():
            n = a.shape[0]
            stored = np.full((ndim, n), FILLER)
            stored[:n, :] = a
            b = rng.uniform(-2.0, 2.0, n)
            singular = np.linalg.matrix_rank(a) < n
            x = "-" if singular else vec(np.linalg.solve(a, b))
            inv = "-" if singular else vec(np.linalg.inv(a))
            f.write("\t".join([name, str(n), str(ndim), str(int(singular)), vec(stored), vec(b), x,
                               "%.17g" % np.linalg.det(a), inv]) + "\n")


if __name__ == "__main__":
    main()
