#!/usr/bin/python3
"""Expected time-history and statistics tables, computed independently with numpy from the
exact samples of an unformatted time-history file.

Usage: stat_tables_ref.py HIST.bin SKIP TRIM TITLE FILE_LABEL OUTDIR

HIST.bin: sequential unformatted records (4-byte little-endian length markers), each the
time and the six components of quantity 1 (float32). Writes into OUTDIR:
  hist.txt        the formatted time-history table: "Time History of Position of CG",
                  " for ZEMA file " + FILE_LABEL, the heading in A14 fields, then per point
                  the time in G14.6 and the values in E14.6
  stat_D.txt      the statistics table with separator D (space, comma, tab) over the points
                  SKIP+1 .. npts-TRIM, titled TITLE, N = 10 for the 1/N rows
  one_D.txt       the single statistic "1/3rd Amp Avg" of component 3 with the label "Z3"
Definitions (calm water: no NDTF, phase or transfer-function rows), m the mean of a
component over the window, the level of all crossing analyses:
  crossings: the first sample of each run of samples on one side (a sample at m counts as
  above); the extreme of each interval between successive crossings (both ends included;
  the farthest from m, the first of equal ones) is a crest above m or a trough otherwise;
  top(F), bot(F) the means of the int(count/F + 0.5) highest crests / lowest troughs
  up-crossing average: trapezoidal time average from the first to the last sample with
  x > m after x <= m; crest average: the same between the first and last crest (the highest
  sample from an up-crossing to the next down-crossing)
Numbers are float32 values formatted as Fortran's G13.6, G14.6 and E14.6 edit descriptors.
"""
import math
import os
import struct
import sys

import numpy as np

f32 = np.float32


def read_records(path):
    rows = []
    with open(path, "rb") as f:
        data = f.read()
    pos = 0
    while pos < len(data):
        (n,) = struct.unpack_from("<i", data, pos)
        rows.append(struct.unpack_from("<%df" % (n // 4), data, pos + 4))
        pos += 8 + n
    return np.array(rows, dtype=np.float32)


def fmt_e(v, w, d):
    v = float(v)
    if v == 0.0:
        digits, exp = "0" * d, 0
    else:
        s = "%.*e" % (d - 1, abs(v))
        mant, e = s.split("e")
        digits, exp = mant.replace(".", ""), int(e) + 1
    t = ("-" if v < 0 else "") + "0." + digits + "E" + ("+" if exp >= 0 else "-") + "%02d" % abs(exp)
    return t.rjust(w) if len(t) <= w else "*" * w


def fmt_g(v, w, d):
    v = float(v)
    if v == 0.0:
        return ("0." + "0" * (d - 1)).rjust(w - 4) + "    "
    e = int(("%.*e" % (d - 1, abs(v))).split("e")[1]) + 1
    if 0 <= e <= d:
        return ("%.*f" % (d - e, v)).rjust(w - 4) + "    "
    return fmt_e(v, w, d)


def crossings_avg(y, m, F):
    n = len(y)
    cross = [0] + [i for i in range(1, n) if (y[i] >= m) != (y[i - 1] >= m)]
    maxima, minima = [], []
    for a, b in zip(cross[:-1], cross[1:]):
        seg = np.abs(y[a:b + 1].astype(np.float64) - float(m))
        ext = a + int(np.argmax(seg))
        (maxima if y[ext] > m else minima).append(float(y[ext]))
    maxima.sort(reverse=True)
    minima.sort()

    def best(lst):
        k = int(f32(len(lst)) / f32(F) + f32(0.5))
        return f32(np.mean(lst[:k])) if k >= 1 else f32(m)

    return best(maxima), best(minima), len(maxima) > 0 and len(minima) > 0


def span_avg(t, y, a, b, none):
    t64, y64 = t.astype(np.float64), y.astype(np.float64)
    dt = np.diff(t64[a:b + 1])
    span = dt.sum()
    if span <= 0:
        return f32(none)
    return f32(np.sum(dt * (y64[a + 1:b + 1] + y64[a:b]) * 0.5) / span)


def upcross(t, y, m):
    ups, crests = [], []
    for i in range(1, len(y)):
        if y[i] > m and y[i - 1] <= m:
            ups.append(i)
        elif y[i] <= m and y[i - 1] > m and ups:
            seg = y[ups[-1]:i + 1]
            crests.append(ups[-1] + int(np.argmax(seg)))
    mu = span_avg(t, y, ups[0], ups[-1], m) if len(ups) >= 2 and ups[-1] > ups[0] else f32(m)
    mp = span_avg(t, y, crests[0], crests[-1], m) if len(crests) >= 2 and crests[-1] > crests[0] else f32(m)
    return mu, mp


def stats_of(t, y, N):
    m = f32(np.mean(y.astype(np.float64)))
    v = f32(np.sum((y.astype(np.float64) - float(m)) ** 2) / (len(y) - 1))
    out = {}

    def amp_rows(F, base):
        top, bot, ok = crossings_avg(y, m, F)
        if not ok:
            return [f32(0), f32(m), f32(m), f32(0)]
        return [f32(top - bot) / f32(2), top, bot, f32(top - bot)]

    r3, rN, r100 = amp_rows(3, 4), amp_rows(N, 8), amp_rows(100, 20)
    lo, hi = y.min(), y.max()
    mu, mp = upcross(t, y, m)
    out = {1: m, 2: np.sqrt(max(v, f32(0))), 3: v, 12: lo, 13: hi, 14: max(abs(lo), abs(hi)), 18: mu, 19: mp,
           24: f32(2) * np.sqrt(max(v, f32(0)))}
    for k in range(4):
        out[4 + k] = r3[k]
        out[8 + k] = rN[k]
        out[20 + k] = r100[k]
    return out


LABELS = ["Mean (Average)", "Stdev         ", "Variance      ", "1/3rd Amp Avg ", "1/3rd Top Avg ",
          "1/3rd Bot Avg ", "1/3rd Dbl Amp ", "1/10th Amp Avg", "1/10th Top Avg", "1/10th Bot Avg",
          "1/10th Dbl Amp", "Minimum       ", "Maximum       ", "Maximum (ABS) ", "NDTF/RAO      ",
          "Phase         ", "Phase_lead    ", "Avg btw upcrss", "Avg btw +peaks", "1/100th AmpAvg",
          "1/100th TopAvg", "1/100th BotAvg", "1/100th DblAmp", "SSA           ", "Transfer fnctn"]
COMPS = ["Xcg", "Ycg", "Zcg", "Rot_X", "Rot_Y", "Rot_Z"]


def main():
    hist, skip, trim, title, label, outdir = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], \
        sys.argv[5], sys.argv[6]
    rec = read_records(hist)
    t, Y = rec[:, 0], rec[:, 1:]
    with open(os.path.join(outdir, "hist.txt"), "w") as f:
        f.write("Time History of Position of CG\n")
        f.write(" for ZEMA file " + label + "\n")
        f.write("  Time   ".rjust(14) + "".join(("   " + c).ljust(14) for c in COMPS) + "\n")
        for i in range(len(t)):
            f.write(fmt_g(t[i], 14, 6) + "".join(fmt_e(v, 14, 6) for v in Y[i]) + "\n")
    n = len(t) - skip - trim
    tw, Yw = t[skip:skip + n], Y[skip:skip + n]
    cols = [stats_of(tw, Yw[:, c], 10) for c in range(6)]
    for name, sep in (("space", " "), ("comma", ","), ("tab", "\t")):
        with open(os.path.join(outdir, "stat_%s.txt" % name), "w") as f:
            f.write(" " + title + "\n")
            f.write(" Position of CG\n")
            f.write(" " * 14 + "".join(sep + ("   " + c).ljust(13) for c in COMPS) + "\n")
            for code in list(range(1, 15)) + list(range(18, 25)):
                f.write(LABELS[code - 1] + "".join(sep + fmt_g(col[code], 13, 6) for col in cols) + "\n")
        with open(os.path.join(outdir, "one_%s.txt" % name), "w") as f:
            f.write("Z3" + sep + fmt_g(cols[2][4], 13, 6) + "\n")


if __name__ == "__main__":
    main()
