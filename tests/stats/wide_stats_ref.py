#!/usr/bin/python3
"""Statistics of a time history in output units whose values, or their squares, lie beyond
single precision, computed independently with numpy in double precision.

Usage: wide_stats_ref.py HIST.bin F1 F2 ... FN

HIST.bin: sequential unformatted records (4-byte little-endian length markers), each the
time and the N components of one quantity (float32), written in non-dimensional output
units (all output scale factors 1). Fk: the output-unit factor of component k.
Prints one line per component k of y = Fk x column k over all records:
  mean  standard-deviation  variance  largest-magnitude
with the variance divided by n - 1.
"""
import struct
import sys

import numpy as np


def read_records(path):
    rows = []
    with open(path, "rb") as f:
        data = f.read()
    pos = 0
    while pos < len(data):
        (n,) = struct.unpack_from("<i", data, pos)
        rows.append(struct.unpack_from("<%df" % (n // 4), data, pos + 4))
        pos += 8 + n
    return np.array(rows, dtype=np.float64)


def main():
    rows = read_records(sys.argv[1])
    factors = [float(x) for x in sys.argv[2:]]
    for k, f in enumerate(factors):
        y = rows[:, k + 1] * f
        var = np.var(y, ddof=1)
        print(repr(float(np.mean(y))), repr(float(np.sqrt(var))), repr(float(var)), repr(float(np.max(np.abs(y)))))


main()
