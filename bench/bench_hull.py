#!/usr/bin/python3
"""The wave sums of one direct hydrostatic evaluation of bench_hull.cpp with numpy: at the
hull's panel centres (deep water, depth from the local surface) the elevation
eta = sum a cos(k (x cos b + y sin b) + p - w t) and the pressure head
-dPhi/dt = -sum a exp(k min(z - eta, 0)) cos(...), over one (components x points) array,
double precision. The file (raw float32): n, m, t, then w, p, a, cos b, sin b, k (n each),
then x, y, z of the m points. Prints the best processor time of three and the largest
|eta| and |head|.
Usage: bench_hull.py FILE
"""
import sys
import time

import numpy as np

raw = np.fromfile(sys.argv[1], dtype=np.float32)
n, m, t = int(raw[0]), int(raw[1]), float(raw[2])
w, p, a, cb, sb, k = raw[3:3 + 6 * n].astype(np.float64).reshape(6, n)
x, y, z = raw[3 + 6 * n:3 + 6 * n + 3 * m].astype(np.float64).reshape(m, 3).T.copy()
best = 1e30
for _ in range(3):
    t0 = time.process_time()
    c = np.cos(np.outer(k * cb, x) + np.outer(k * sb, y) + (p - w * t)[:, None])
    eta = a @ c
    head = -(a @ (np.exp(np.outer(k, np.minimum(z - eta, 0.0))) * c))
    best = min(best, time.process_time() - t0)
print("numpy sums at %d points: %.3f ms   max |eta| %.4e  max |head| %.4e"
      % (m, 1e3 * best, np.abs(eta).max(), np.abs(head).max()))
