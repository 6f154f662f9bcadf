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

# The hull of the generated old planing output file (tests/shell/old_file_planing_test.cpp):
# a box 100 m long, 40 m wide, z -5 .. 5 m, displacing m = 12000 m^3, centre of gravity at
# (xg, 0, 1) m, x from the stern. Per case: 'box xg heave theta', heave = the rise of the
# centre of gravity (z0 - 1) in metres.
def wet_box(xg, zg, z0, t):
    sec = Polygon([(0 - xg, -5 - zg), (100 - xg, -5 - zg), (100 - xg, 5 - zg), (0 - xg, 5 - zg)])
    c, s = np.cos(t), np.sin(t)
    placed = affinity.affine_transform(sec, [c, s, -s, c, xg, z0])
    part = placed.intersection(box(-1000, -1000, 1000, 0))
    return part.area * 40.0, part.centroid.x if part.area > 0 else 0.0

for xg in (50.0, 53.0):
    def g(v):
        vol, cx = wet_box(xg, 1.0, v[0], v[1])
        return [vol / 12000.0 - 1.0, (cx - xg) / 100.0]
    z0, t = fsolve(g, [3.0, 0.0], xtol=1e-12)
    print(f"box {xg:.3f} {z0 - 1.0:.9f} {t:.9f}")
