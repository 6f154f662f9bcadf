#!/usr/bin/python3
"""Reference values for the least-squares smoothing of histories (SMOOTH, SMOOTHW of
src/core and the smoothing of read sectional loads of src/outfile).

Run with Debian's python (numpy):  /usr/bin/python3 tools/gen_smooth_refs.py
Writes tests/data/outfile/smooth_refs.tsv and tests/data/core/smoothw_refs.tsv.

The series is a noisy sinusoid, y(i) = sin(2 pi i / 17) + 0.15 e(i), i = 1..40, e standard
normal (numpy.random.default_rng(2024)), rounded to single precision. Every smoothed value
is the value at its point of numpy.polyfit over the point's window, never a weight table:
  pass 1  straight line through the points i-1, i, i+1; the first and last point from the
          line through the first and the last three points
  pass 2  quadratic through i-2..i+2; the first two and the last two points from the
          quadratic through the first and the last five points
  pass 3  cubic, windows as in pass 2
smooth_all: the three passes in turn over steps 1..40; smooth_sub: the same over steps
4..37 only (the other steps keep y).
SMOOTHW (smoothw_refs.tsv): the cubic fitted over a window of NW points at offsets
-(half-1) .. NW-half, half = (NW+1)//2, samples before the first or after the last point
taking the end value; columns w7 (NW = 7) and w6 (NW = 6).
"""
import os

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "outfile")
OUT_CORE = os.path.join(HERE, "..", "tests", "data", "core")


def fit_at(xs, ys, deg, x):
    return np.polyval(np.polyfit(xs, ys, deg), x)


def ls_pass(y, width, deg):
    n = len(y)
    half = width // 2
    idx = np.arange(n, dtype=float)
    out = np.empty(n)
    for i in range(n):
        if i < half:
            lo = 0
        elif i > n - 1 - half:
            lo = n - width
        else:
            lo = i - half
        out[i] = fit_at(idx[lo:lo + width], y[lo:lo + width], deg, idx[i])
    return out


def three_passes(y):
    y = ls_pass(y, 3, 1)
    y = ls_pass(y, 5, 2)
    return ls_pass(y, 5, 3)


def smoothw(y, nw):
    n = len(y)
    half = (nw + 1) // 2
    offsets = np.arange(-(half - 1), nw - half + 1)
    out = np.empty(n)
    for i in range(n):
        vals = y[np.clip(i + offsets, 0, n - 1)]
        out[i] = fit_at(offsets.astype(float), vals, 3, 0.0)
    return out


def main():
    rng = np.random.default_rng(2024)
    i = np.arange(1, 41)
    y = (np.sin(2 * np.pi * i / 17) + 0.15 * rng.standard_normal(len(i))).astype(np.float32).astype(float)
    full = three_passes(y)
    sub = y.copy()
    sub[3:37] = three_passes(y[3:37])
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "smooth_refs.tsv"), "w") as out:
        out.write("step\ty\tsmooth_all\tsmooth_sub\n")
        for k in range(len(i)):
            out.write(f"{i[k]}\t{y[k]!r}\t{full[k]!r}\t{sub[k]!r}\n")
    w7 = smoothw(y, 7)
    w6 = smoothw(y, 6)
    os.makedirs(OUT_CORE, exist_ok=True)
    with open(os.path.join(OUT_CORE, "smoothw_refs.tsv"), "w") as out:
        out.write("step\ty\tw7\tw6\n")
        for k in range(len(i)):
            out.write(f"{i[k]}\t{y[k]!r}\t{w7[k]!r}\t{w6[k]!r}\n")


if __name__ == "__main__":
    main()
