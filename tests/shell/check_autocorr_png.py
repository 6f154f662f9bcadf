#!/usr/bin/python3
"""Measures the autocovariance curve of a plot from its image, independently of the program.

    check_autocorr_png.py FILE AMP W PHI T0 DT N

The plot is the autocovariance (biased estimate, mean removed, lags k DT) of
y = AMP sin(W t + PHI) sampled in single precision at t = T0 + i DT, i = 0..N-1, drawn in
magenta on a plot area of 8 x 7 page units whose axes are the nice-scale rule's ranges of
0 to the largest lag (X, 8 units) and of the smallest to the largest value (Y, 7 units).
The frame is found as the outermost white rows and columns that cross most of the picture;
in every column between a fifth and nineteen twentieths of the frame's width the computed
curve must pass within 4 pixels of the magenta run of that column (or of a white line that
covers the curve where the envelope touches it at its extremes); the legend lines at the top
of the frame count only where nothing of the curve's colour lies below them.
Prints a summary and exits 1 when a column fails.
"""
import sys

import numpy as np
from PIL import Image
from check_history_png import edges, nice_scale


def main():
    path = sys.argv[1]
    amp, w, phi, t0, dt = (float(v) for v in sys.argv[2:7])
    n = int(sys.argv[7])
    t = (t0 + dt * np.arange(n)).astype(np.float32)
    y = (np.float32(amp) * np.sin(np.float32(w) * t + np.float32(phi))).astype(np.float64)
    d = y - y.mean()
    r = np.array([np.dot(d[: n - k], d[k:]) / n for k in range(n)])
    lags = dt * np.arange(n)
    xmin, xmax = nice_scale(0.0, float(lags[-1]), 8.0)
    ymin, ymax = nice_scale(float(r.min()), float(r.max()), 7.0)

    rgb = np.asarray(Image.open(path).convert("RGB")).astype(int)
    red, green, blue = rgb[..., 0], rgb[..., 1], rgb[..., 2]
    white = (red > 200) & (green > 200) & (blue > 200)
    magenta = (red > 150) & (blue > 150) & (green < 100)
    top, bottom = edges(white, 1)
    left, right = edges(white, 0)
    print(f"frame rows {top}..{bottom} columns {left}..{right}; x {xmin}..{xmax} y {ymin}..{ymax}")
    failed = measured = 0
    for col in range(int(left + 0.2 * (right - left)), int(left + 0.95 * (right - left))):
        rows = np.nonzero(magenta[top + 1:bottom, col])[0] + top + 1
        # The legend's two lines (in the curve's colour) stand in the top seventh of the frame:
        # what lies there counts only when nothing below it does.
        below = rows[rows > top + (bottom - top) / 7.0]
        legend = rows[rows <= top + (bottom - top) / 7.0]
        rows = below
        if rows.size == 0:  # an envelope line drawn over the curve at an extreme
            near = np.nonzero(white[top + 1:bottom, col])[0] + top + 1
            rows = np.concatenate([near, legend])
        lag = xmin + (col - left) / (right - left) * (xmax - xmin)
        value = np.interp(lag, lags, r)
        expected = bottom - (value - ymin) / (ymax - ymin) * (bottom - top)
        measured += 1
        if rows.size == 0 or np.min(np.abs(rows - expected)) > 4.0 and not (rows.min() <= expected <= rows.max()):
            failed += 1
            print(f"column {col}: lag {lag:.3f} expected row {expected:.1f}, curve "
                  f"{'none' if rows.size == 0 else f'{rows.min()}..{rows.max()}'}")
    print(f"{measured} columns measured, {failed} failed")
    return 1 if failed or measured < 100 else 0


if __name__ == "__main__":
    sys.exit(main())
