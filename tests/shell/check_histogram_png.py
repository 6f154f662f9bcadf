#!/usr/bin/python3
"""Measures the bars of a histogram plot from its image, independently of the program.

    check_histogram_png.py FILE AMP W PHI T0 DT N

The plot is the histogram (fractions of all points, 40 buckets, bars filled blue and
outlined white) of y = AMP sin(W t + PHI) sampled in single precision at t = T0 + i DT,
i = 0..N-1, on a plot area of 8 x 7 page units. The buckets are 40 equal parts of the range
the nice-scale rule of the graph library gives the samples for 20 units; the axes are that
rule's ranges of the samples for 8 units (X) and of 0 to the largest fraction for 7 units at
density 0.75 (5 ticks, Y). numpy counts the samples per bucket (closed on the right, the
first also on the left). The frame is found as the outermost white rows and columns that
cross most of the picture; in the column through the middle of each bucket the topmost blue
pixel must lie within 3 pixels of the height the fraction maps to, and a bucket of no count
has no blue. The left fifth of the area, where the legend stands, is not measured.
Prints one line per bucket measured and exits 1 when one fails.
"""
import sys

import numpy as np
from check_history_png import blue_in_frame, nice_scale


def main():
    path = sys.argv[1]
    amp, w, phi, t0, dt = (float(v) for v in sys.argv[2:7])
    n = int(sys.argv[7])
    t = (t0 + dt * np.arange(n)).astype(np.float32)
    y = (np.float32(amp) * np.sin(np.float32(w) * t + np.float32(phi))).astype(np.float32)
    lo, hi = nice_scale(float(y.min()), float(y.max()), 20.0)
    limits = lo + (hi - lo) / 40.0 * np.arange(41)
    k = np.searchsorted(limits, y, side="left")
    k[k == 0] = 1
    frac = np.bincount(k - 1, minlength=40) / y.size
    xmin, xmax = nice_scale(float(y.min()), float(y.max()), 8.0)
    ymin, ymax = nice_scale(0.0, float(frac.max()), 5.25)

    blue, (top, bottom, left, right) = blue_in_frame(path)
    print(f"frame rows {top}..{bottom} columns {left}..{right}; x {xmin}..{xmax} y {ymin}..{ymax}")
    failed = 0
    measured = 0
    for j in range(40):
        mid = 0.5 * (limits[j] + limits[j + 1])
        col = int(left + (mid - xmin) / (xmax - xmin) * (right - left))
        if col < left + 0.2 * (right - left) or col >= right - 1:
            continue
        rows = np.nonzero(blue[top + 1:bottom, col])[0] + top + 1
        expected = bottom - (frac[j] - ymin) / (ymax - ymin) * (bottom - top)
        if frac[j] == 0:
            ok = rows.size == 0
            got = "none" if ok else str(rows.min())
        else:
            ok = rows.size > 0 and abs(rows.min() - expected) <= 3.0
            got = str(rows.min()) if rows.size else "none"
        measured += 1
        print(f"bucket {j + 1}: fraction {frac[j]:.4f} top row {got} expected {expected:.1f} {'ok' if ok else 'FAILED'}")
        failed += not ok
    if measured < 20:
        print(f"only {measured} buckets measured")
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
