#!/usr/bin/python3
"""Reference values of the incident-wave grids, with numpy.

Run with Debian's python:  /usr/bin/python3 tools/gen_wave_grid_refs.py tests/data/seaway
Writes
  wave_grid_refs.tsv: points of the hydrostatics grid (hull -50..50 about (0, 0), 81 x 41
    nodes) with the direct elevation of two deep-water components at t = 3, the bilinear
    interpolation of the node values and the bound of the interpolation error
    (h^2/8 times the largest second derivative, per axis);
  chebyshev_refs.tsv: the Chebyshev interpolation coefficients (numpy.polynomial.chebyshev
    fitted through the 17 Gauss-Lobatto points) of f(x) = exp(0.5 x) sin(2 x + 0.3)."""
import sys
from pathlib import Path

import numpy as np
from numpy.polynomial import chebyshev as C

W = [(0.9, 0.02, 0.0, 0.3), (0.6, 0.03, 0.5, -1.0)]  # frequency, amplitude, heading, phase
T = 3.0


def eta(x, y):
    s = 0.0
    for w, a, b, p in W:
        k = w * w
        s = s + a * np.cos(k * (x * np.cos(b) + y * np.sin(b)) - w * T + p)
    return s


def main():
    out = Path(sys.argv[1])
    xs = np.linspace(-60.0, 60.0, 81)
    ys = np.linspace(-50.0, 50.0, 41)
    E = eta(xs[None, :], ys[:, None])
    hx, hy = xs[1] - xs[0], ys[1] - ys[0]
    bx = sum(a * (w * w) ** 2 * np.cos(b) ** 2 for w, a, b, p in W)
    by = sum(a * (w * w) ** 2 * np.sin(b) ** 2 for w, a, b, p in W)
    bound = hx * hx / 8 * bx + hy * hy / 8 * by
    pts = [(-60, -50), (60, 50), (60, 0.3), (10.3, 50), (0.7, -3.1), (33.33, 12.345), (-59.2, 49.9),
           (-60, 17.0), (59.99, -49.99), (0.0, 0.0)]
    with open(out / "wave_grid_refs.tsv", "w") as f:
        f.write("x\ty\tdirect\tbilinear\tbound\n")
        for x, y in pts:
            fx = (x + 60) / hx
            fy = (y + 50) / hy
            i = min(int(fx), 80)
            j = min(int(fy), 40)
            tx, ty = fx - i, fy - j
            i1, j1 = min(i + 1, 80), min(j + 1, 40)
            b = (1 - tx) * ((1 - ty) * E[j, i] + ty * E[j1, i]) + tx * ((1 - ty) * E[j, i1] + ty * E[j1, i1])
            f.write(f"{x:.9g}\t{y:.9g}\t{eta(x, y):.9g}\t{b:.9g}\t{bound:.9g}\n")
    n = 16
    xj = np.cos(np.arange(n + 1) * np.pi / n)
    c = C.chebfit(xj, np.exp(0.5 * xj) * np.sin(2 * xj + 0.3), n)
    with open(out / "chebyshev_refs.tsv", "w") as f:
        f.write("k\tc\n")
        for k, v in enumerate(c):
            f.write(f"{k}\t{v:.12g}\n")


if __name__ == "__main__":
    main()
