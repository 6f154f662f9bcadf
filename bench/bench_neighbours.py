#!/usr/bin/python3
"""The side matching of bench_neighbours.cpp with numpy, on the side midpoints it wrote
(raw float32, x y z per side, four sides a panel).

The midpoints are rounded to the tolerance 1e-4, sorted (lexsort on the three rounded
coordinates) and every run of equal keys paired: the links of a mesh whose shared sides
meet exactly. Prints the processor time of the sort and pairing and the number of pairs.
Usage: bench_neighbours.py FILE
"""
import sys
import time

import numpy as np

m = np.fromfile(sys.argv[1], dtype=np.float32).reshape(-1, 3)
best = 1e30
for _ in range(3):
    t0 = time.process_time()
    key = np.round(m.astype(np.float64) / 1e-4).astype(np.int64)
    order = np.lexsort((key[:, 2], key[:, 1], key[:, 0]))
    k = key[order]
    same = np.all(k[1:] == k[:-1], axis=1)
    first = order[:-1][same]
    second = order[1:][same]
    best = min(best, time.process_time() - t0)
print("numpy sort of %d midpoints: %.4f s, %d pairs" % (len(m), best, len(first)))
