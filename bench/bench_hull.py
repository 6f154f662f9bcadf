#!/usr/bin/python3
"""The wave sums of one direct hydrostatic evaluation of bench_hull.cpp with numpy: at the
hull's panel centres (deep water, depth from the local surface) the elevation
eta = sum a cos(k (x cos b + y sin b) + p - w t) and the pressure head
-dPhi/dt = -sum a exp(k min(z - eta, 0)) cos(...), in chunks of 2,000 points, double
precision. The file (raw float32): n, m, t, then w, p, a, cos b, sin b, k (n each), then
x, y, z of the m points. Prints the best time of three and the largest |eta| and |head|.
Usage: bench_hull.py FILE
"""
import sys
import time

import numpy as np

raw = np.fromfile(sys.argv[1], dtype=np.float32)
n, m, t = int(raw[0]), int(raw[1]), float(raw[2])
w, p, a, cb, sb, k = raw[3:3 + 6 * n].astype(np.float64).reshape(6, n)
xyz = raw[3 + 6 * n:3 + 6 * n + 3 * m].astype(np.float64).reshape(m, 3)
best = 1e30
for _ in range(3):
    t0 = time.perf_counter()
    kc, ks, ph = k * cb, k * sb, p - w * t
    eta = np.empty(m)
    head = np.empty(m)
    for s in range(0, m, 2000):
        x, y, z = (xyz[s:s + 2000, i:i + 1] for i in range(3))
        c = np.cos(x * kc + y * ks + ph)
        e = c @ a
        zc = np.minimum(z[:, 0] - e, 0.0)
        decay = np.exp(np.maximum(np.outer(zc, k), -30.0))
        eta[s:s + 2000] = e
        head[s:s + 2000] = -(decay * c) @ a
    best = min(best, time.perf_counter() - t0)
print("numpy sums at %d points: %.3f ms   max |eta| %.4e  max |head| %.4e"
      % (m, 1e3 * best, np.abs(eta).max(), np.abs(head).max()))
