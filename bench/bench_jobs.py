#!/usr/bin/python3
"""The end-to-end jobs of bench_reader's "jobs" rows with numpy, from the companion file
(FOUT_OPT 1: a record of step, time and spare, then the reals of a step, 61 with the cut
planes and 51 without; heave is the third).

  stat     the heave statistics table: mean and variance with their 95 % half-widths and
           the 1/3 and 1/10 peak averages (as bench_stats.py computes them, scipy.fft)
  png      the heave history as an 800 x 600 PNG (the min and max of each pixel column)
  history  the time-history table of the six motions, e14.6 a value
Usage: bench_jobs.py JOB COMPANION OUTPUT
"""
import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench_stats  # noqa: E402  (the same statistics as bench_stats)



def record(path):
    """The record dtype of a companion step: its data record's length from the first one."""
    n = int(np.fromfile(path, dtype="<i4", count=1, offset=32)[0]) // 4
    return np.dtype([("m1", "<i4"), ("step", "<i4"), ("time", "<f4"), ("spare", "<i4"), ("m2", "<i4"),
                     ("m3", "<i4"), ("data", "<f4", n), ("m4", "<i4")])


def stat_table(t, x, out):
    from scipy.stats import norm
    x = x.astype(np.float64)
    n = len(x)
    xm = x.mean()
    xv = np.sum((x - xm) ** 2) / (n - 1)
    vm, vm0 = bench_stats.corr_var(x - xm)
    if not vm > 0:
        vm = vm0
    vv, vv0 = bench_stats.corr_var((x - xm) ** 2 - xv)
    if vv < 0:
        vv = vv0
    amps = bench_stats.peak_amplitudes(x, np.float32(xm))
    avg = {}
    for N in (3, 10):
        k = int(len(amps) / N + 0.5)
        avg[N] = np.partition(amps, len(amps) - k)[len(amps) - k:].mean() if k > 0 else 0.0
    c = norm.ppf(0.975)
    with open(out, "w") as f:
        f.write("heave %d samples\n" % n)
        f.write("mean %14.6e +- %14.6e\nvariance %14.6e +- %14.6e\n" % (xm, c * math.sqrt(vm), xv, c * math.sqrt(vv)))
        f.write("1/3 %14.6e 1/10 %14.6e\n" % (avg[3], avg[10]))


def png(t, x, out):
    from PIL import Image, ImageDraw
    w, h = 800, 600
    cols = np.minimum((np.arange(len(x)) * w) // len(x), w - 1)
    lo = np.full(w, np.inf)
    hi = np.full(w, -np.inf)
    np.minimum.at(lo, cols, x)
    np.maximum.at(hi, cols, x)
    a, b = float(x.min()), float(x.max())
    s = (h - 40) / (b - a) if b > a else 0.0
    img = Image.new("RGB", (w, h), "white")
    d = ImageDraw.Draw(img)
    for c in range(w):
        if lo[c] <= hi[c]:
            d.line([(c, h - 20 - (lo[c] - a) * s), (c, h - 20 - (hi[c] - a) * s)], fill="black")
    img.save(out, format="PNG")


def history(t, motions, out):
    table = np.column_stack([t, motions])
    np.savetxt(out, table, fmt="%14.6e", delimiter="")


def main():
    job, path, out = sys.argv[1:4]
    a = np.fromfile(path, dtype=record(path), offset=12)
    t = a["time"]
    if job == "stat":
        stat_table(t, a["data"][:, 2], out)
    elif job == "png":
        png(t, a["data"][:, 2], out)
    elif job == "history":
        history(t, a["data"][:, 0:6], out)
    else:
        sys.exit("unknown job " + job)


if __name__ == "__main__":
    main()
