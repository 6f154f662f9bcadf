#!/usr/bin/python3
"""The end-to-end jobs of bench_reader's "jobs" rows with numpy, from the companion file
(FOUT_OPT 1: a record of step, time and spare, then the reals of a step, 61 with the cut
planes and 51 without; heave is the third).

  stat     the heave statistics: mean and variance with their 95 % half-widths and the
           1/3 and 1/10 peak averages (as bench_stats.py computes them, scipy.fft)
  table    the rows of the program's statistics table (WRITE_STAT ALL MOT 3): mean,
           deviation, variance, SSA, extremes, the 1/3, 1/10 and 1/100 crest and trough
           averages between crossings of the mean, the transfer function, the phase against
           the regular wave at the CG (its elevation computed from the CG positions) by
           Simpson's rule at the wave frequency, the averages between the first and last
           up-crossing and crest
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


# The benchmark's regular head sea (bench_reader's runs): frequency [rad/s], amplitude [m],
# heading [deg], phase [rad].
WAVE = (0.6, 1.0, 180.0, 0.0)
SKIP = 300  # the steps the program's statistics skip by default


def crests(x, m, f):
    """top(F), bot(F) and the mean amplitude of the 1/F highest, between crossings of m."""
    d = x - m
    above = d >= 0
    cross = np.concatenate(([0], np.flatnonzero(above[1:] != above[:-1]) + 1))
    if len(cross) < 2:
        return m, m, 0.0
    # the farthest sample from m in each interval between crossings, both ends included
    far = np.maximum.reduceat(np.abs(d), cross)[:-1]
    far = np.maximum(far, np.abs(d[cross[1:]]))
    ext = x[cross[:-1]]  # sign of the interval: the side it starts on
    tops = np.sort(m + far[ext >= m])[::-1]
    bots = np.sort(m - far[ext < m])

    def best(v):
        k = int(len(v) / f + 0.5)
        return v[:k].mean() if k > 0 else m
    return best(tops), best(bots), 0.0


def span_average(t, x, a, b):
    return np.trapz(x[a:b + 1], t[a:b + 1]) / (t[b] - t[a])


def phase_at(t, y, w):
    """Phase of the mean-removed y at w (Simpson's rule over the samples)."""
    u = y - y.mean()
    h = np.ones(len(u))
    h[1:-1:2], h[2:-1:2] = 4.0, 2.0
    a = np.sum(h * u * np.cos(w * t))
    b = np.sum(h * u * np.sin(w * t))
    return math.atan2(b, a)


def full_table(t, x, cg, out):
    """The 25 rows of the statistics table (WRITE_STAT ALL) of one component."""
    x = x.astype(np.float64)
    t = t.astype(np.float64)
    n = len(x)
    m = x.mean()
    v = np.sum((x - m) ** 2) / (n - 1)
    rows = {"mean": m, "stdev": math.sqrt(v), "var": v, "ssa": 2 * math.sqrt(v), "min": x.min(), "max": x.max()}
    for f in (3, 10, 100):
        top, bot, _ = crests(x, m, f)
        rows[f] = ((top - bot) / 2, top, bot, top - bot)
    w, amp, head, phi = WAVE
    k = w * w / 9.80665
    beta = math.radians(head)
    eta = amp * np.cos(k * (cg[:, 0] * math.cos(beta) + cg[:, 1] * math.sin(beta)) - w * t + phi)
    lag = math.degrees(phase_at(t, x, w) - phase_at(t, eta, w)) % 360.0
    rows["rao"] = rows[3][0] / amp
    rows["phase"] = (lag, 360.0 - lag)
    up = np.flatnonzero((x[1:] > m) & (x[:-1] <= m)) + 1
    rows["avgc"] = span_average(t, x, up[0], up[-1]) if len(up) > 1 else m
    down = np.flatnonzero((x[1:] <= m) & (x[:-1] > m)) + 1
    peaks = [u + int(np.argmax(x[u:d + 1])) for u, d in zip(up, down[np.searchsorted(down, up[0]):])]
    rows["avgp"] = span_average(t, x, peaks[0], peaks[-1]) if len(peaks) > 1 else m
    with open(out, "w") as f:
        for key, val in rows.items():
            f.write("%-8s %s\n" % (key, " ".join("%13.6g" % z for z in np.atleast_1d(val))))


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
    elif job == "table":
        full_table(t[SKIP:], a["data"][SKIP:, 2], a["data"][SKIP:, 0:2], out)
    elif job == "png":
        png(t, a["data"][:, 2], out)
    elif job == "history":
        history(t, a["data"][:, 0:6], out)
    else:
        sys.exit("unknown job " + job)


if __name__ == "__main__":
    main()
