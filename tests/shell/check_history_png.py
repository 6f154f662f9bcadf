#!/usr/bin/python3
"""Measures the sinusoid of a time-history plot from its image, independently of the program.

    check_history_png.py FILE AMP W PHI T0 DT N

The plot shows y = AMP sin(W t + PHI) sampled at t = T0 + i DT, i = 0..N-1, as the one
blue curve of a 2-D plot of axis lengths 9 x 5 page units. The axis limits are those of the
nice-scale rule the graph library documents (steps 10, 7.5, 5, 4, 3, 2.5, 2, 1, ... times a
power of ten; ends on whole steps), computed here from the samples. The frame is found as
the outermost white rows and columns that cross most of the picture; every column of the
plot area outside the legend gives the centre of its blue pixels; a least-squares sinusoid
through them gives the amplitude and the period, which must lie within 2 % of AMP and
2 pi / W. Prints the measured values and exits 1 when a check fails.
"""
import math
import sys

import numpy as np
from PIL import Image
from scipy.optimize import curve_fit

NICE = [10.0, 7.5, 5.0, 4.0, 3.0, 2.5, 2.0, 1.0, 0.75, 0.5, 0.4, 0.3, 0.25, 0.2, 0.1]


def nice_scale(lo, hi, length):
    """The axis range of the documented rule for LENGTH page units and density 1."""
    ticks = max(math.trunc(length), 1)
    raw = (hi - lo) / ticks
    p = 10.0 ** math.trunc(math.log10(raw))
    q = raw / p
    step = raw
    for k in range(1, len(NICE)):
        if NICE[k] < q:
            step = p * NICE[k - 1]
            break
    top = (math.trunc(hi / step - 1e-4) + 1) * step if hi > 0 else math.trunc(hi / step) * step
    bottom = (math.trunc(lo / step + 1e-4) - 1) * step if lo < 0 else math.trunc(lo / step) * step
    return bottom, top


def edges(mask, axis):
    """First and last index along AXIS whose line is white over most of the picture."""
    counts = mask.sum(axis=axis)
    full = np.nonzero(counts > 0.6 * counts.max())[0]
    return full[0], full[-1]


def blue_in_frame(path):
    """The blue pixels of the image at PATH and its frame: top, bottom, left, right."""
    rgb = np.asarray(Image.open(path).convert("RGB")).astype(int)
    r, g, b = rgb[..., 0], rgb[..., 1], rgb[..., 2]
    white = (r > 200) & (g > 200) & (b > 200)
    blue = (b > 150) & (r < 100) & (g < 100)
    return blue, edges(white, 1) + edges(white, 0)


def main():
    path = sys.argv[1]
    amp, w, phi, t0, dt = (float(v) for v in sys.argv[2:7])
    n = int(sys.argv[7])
    t = t0 + dt * np.arange(n)
    y = (amp * np.sin(w * t + phi)).astype(np.float32)
    xmin, xmax = nice_scale(float(t.min()), float(t.max()), 9.0)
    ymin, ymax = nice_scale(float(y.min()), float(y.max()), 5.0)

    blue, (top, bottom, left, right) = blue_in_frame(path)
    # Columns of the plot area, without the frame and the legend at the upper left.
    xs, ys = [], []
    for col in range(left + 3, right - 2):
        rows = np.nonzero(blue[top + 2:bottom - 1, col])[0] + top + 2
        if rows.size == 0:
            continue
        if col < left + 0.2 * (right - left):
            rows = rows[rows > top + 0.15 * (bottom - top)]
            if rows.size == 0:
                continue
        xs.append(xmin + (col + 0.5 - left) / (right - left) * (xmax - xmin))
        ys.append(ymax - (rows.mean() + 0.5 - top) / (bottom - top) * (ymax - ymin))
    xs, ys = np.array(xs), np.array(ys)

    # Start of the fit: the strongest frequency of the evenly spaced column values.
    spectrum = np.abs(np.fft.rfft(ys - ys.mean()))
    freqs = np.fft.rfftfreq(ys.size, d=(xs[-1] - xs[0]) / (ys.size - 1))
    w0 = 2 * np.pi * freqs[1 + np.argmax(spectrum[1:])]

    def model(x, a, c, om, m):
        return a * np.sin(om * x) + c * np.cos(om * x) + m

    p, _ = curve_fit(model, xs, ys, p0=[ys.std(), 0.0, w0, ys.mean()])
    measured_amp = math.hypot(p[0], p[1])
    measured_period = 2 * np.pi / abs(p[2])
    period = 2 * np.pi / w
    print(f"frame rows {top}..{bottom} columns {left}..{right}; axes x {xmin}..{xmax} y {ymin}..{ymax}")
    print(f"amplitude {measured_amp:.4f} (expected {amp:.4f}); period {measured_period:.4f} (expected {period:.4f})")
    ok = abs(measured_amp - amp) <= 0.02 * amp and abs(measured_period - period) <= 0.02 * period
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
