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
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from stat_tables_ref import read_records  # noqa: E402  the same unformatted records


def main():
    rows = read_records(sys.argv[1]).astype(np.float64)
    factors = [float(x) for x in sys.argv[2:]]
    for k, f in enumerate(factors):
        y = rows[:, k + 1] * f
        var = np.var(y, ddof=1)
        print(repr(float(np.mean(y))), repr(float(np.sqrt(var))), repr(float(var)), repr(float(np.max(np.abs(y)))))


if __name__ == "__main__":
    main()
