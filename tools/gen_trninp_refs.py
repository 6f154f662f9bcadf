#!/usr/bin/python3
"""Reference values of the move of input points and directions to ship axes.

A frame is a shift p, an origin o and angles a1, a2, a3 (about x, y, z, applied in that
order about the fixed axes), given in `unit` per radian. With R the rotation of scipy's
Rotation.from_euler('xyz', a / unit) (extrinsic x, then y, then z: R = Rz Ry Rx):
  point      x' = o + R (x - o + p)
  direction  d' = R d
Computed in double precision; written with 9 significant digits.
Run: /usr/bin/python3 tools/gen_trninp_refs.py > tests/data/config/trninp_refs.txt
"""
import numpy as np
from scipy.spatial.transform import Rotation

rng = np.random.default_rng(20240417)

# (p, o, a, unit): hand-picked frames first, then random ones.
FRAMES = [
    ((0.1, 0.0, 0.0), (0.0, 0.0, 0.0), (0.0, 0.0, 0.0), 1.0),
    ((0.0, 0.0, 0.0), (0.5, 0.0, 0.0), (0.0, 0.0, np.pi / 2), 1.0),
    ((0.0, 0.0, 0.0), (0.0, 0.0, 0.0), (0.3, 0.0, 0.0), 1.0),
    ((0.0, 0.0, 0.0), (0.0, 0.0, 0.0), (0.0, -0.4, 0.0), 1.0),
    ((0.2, -0.1, 0.05), (0.3, 0.0, -0.02), (0.1, 0.2, 0.3), 1.0),
    ((-0.5, 0.02, 0.1), (0.0, 0.0, 0.0), (5.0, -3.0, 45.0), 57.29578),
]
for _ in range(6):
    FRAMES.append((tuple(rng.uniform(-1, 1, 3)), tuple(rng.uniform(-1, 1, 3)),
                   tuple(rng.uniform(-np.pi, np.pi, 3)), 1.0))

print("# frame: F p1 p2 p3 o1 o2 o3 a1 a2 a3 unit")
print("# then P x1 x2 x3 -> y1 y2 y3 (points) and D d1 d2 d3 -> e1 e2 e3 (directions)")
for p, o, a, unit in FRAMES:
    p, o, a = (np.array(v, dtype=np.float32).astype(np.float64) for v in (p, o, a))
    unit = float(np.float32(unit))
    r = Rotation.from_euler('xyz', a / unit).as_matrix()
    print("F " + " ".join(f"{v:.9g}" for v in (*p, *o, *a, unit)))
    for _ in range(4):
        x = rng.uniform(-2, 2, 3).astype(np.float32).astype(np.float64)
        y = o + r @ (x - o + p)
        print("P " + " ".join(f"{v:.9g}" for v in x) + " -> " + " ".join(f"{v:.9g}" for v in y))
    for _ in range(2):
        d = rng.uniform(-1, 1, 3).astype(np.float32).astype(np.float64)
        e = r @ d
        print("D " + " ".join(f"{v:.9g}" for v in d) + " -> " + " ".join(f"{v:.9g}" for v in e))
