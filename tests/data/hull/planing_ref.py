#!/usr/bin/python3
"""Reference of the planing-boat balance tests: the box hull -2 <= x <= 2, -0.5 <= y <= 0.5,
-1 <= z <= 1 at rest in calm water, mass m = 1.2 (rho = g = 1), centre of gravity at
(xg, 0, 0). The hull is placed as x_earth = R (p - G) + (xg, 0, z0) with the pitch rotation
of ROTM6 (x_e = cos t x + sin t z, z_e = -sin t x + cos t z; t > 0 bow down). Equilibrium:
the displaced volume (section area clipped at z_e <= 0, times the beam) equals m and the
centroid of the clipped section lies under the centre of gravity (x_e = xg). Solved with
shapely's polygon clip and scipy's fsolve; writes 'xg z0 theta' per case."""
import numpy as np
from scipy.optimize import fsolve
from shapely.geometry import Polygon, box
from shapely import affinity

L, B, D, m = 4.0, 1.0, 2.0, 1.2

def wet(xg, z0, t):
    sec = Polygon([(-2 - xg, -1), (2 - xg, -1), (2 - xg, 1), (-2 - xg, 1)])
    c, s = np.cos(t), np.sin(t)
    placed = affinity.affine_transform(sec, [c, s, -s, c, xg, z0])
    part = placed.intersection(box(-100, -100, 100, 0))
    return part.area * B, part.centroid.x if part.area > 0 else 0.0

for xg in (0.0, 0.3, -0.2):
    def f(v):
        vol, cx = wet(xg, v[0], v[1])
        return [vol - m, cx - xg]
    z0, t = fsolve(f, [0.7, 0.0], xtol=1e-12)
    print(f"{xg:.3f} {z0:.9f} {t:.9f}")
