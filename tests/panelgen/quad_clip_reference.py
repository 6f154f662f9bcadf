#!/usr/bin/env python3
"""Wet and dry areas of planar quadrilaterals cut at z = 0, by shapely.

usage: quad_clip_reference.py QUADS
QUADS holds one quadrilateral a line: x, y, z of its four corners in order. Each is taken
into plane coordinates of its own plane (origin corner 1, orthonormal axes from the
corners), the half-planes z <= 0 and z >= 0 are large polygons there, and shapely
intersects the quadrilateral with each. One line a quadrilateral: area, wet, dry."""
import sys

import numpy as np
from shapely.geometry import Polygon

R = 1.0e3


def half_plane(a, g, sign):
    """The half-plane sign * (a + g . p) <= 0 of the plane coordinates p as a polygon."""
    gn = np.linalg.norm(g)
    if gn < 1e-12:
        return None if sign * a > 0 else Polygon([(-R, -R), (R, -R), (R, R), (-R, R)])
    n = g / gn
    p0 = -a * n / gn               # a point of the line z = 0
    d = np.array([-n[1], n[0]])
    inward = -sign * n             # towards sign * z < 0
    pts = [p0 + R * d, p0 - R * d, p0 - R * d + R * inward, p0 + R * d + R * inward]
    return Polygon([tuple(p) for p in pts])


def main():
    out = []
    for line in open(sys.argv[1]):
        v = np.array([float(t) for t in line.split()], dtype=float).reshape(4, 3)
        e1 = v[1] - v[0]
        e1 /= np.linalg.norm(e1)
        e2 = v[3] - v[0]
        e2 -= e2.dot(e1) * e1
        e2 /= np.linalg.norm(e2)
        uv = [((p - v[0]).dot(e1), (p - v[0]).dot(e2)) for p in v]
        quad = Polygon(uv)
        # z is linear in the plane: z = z1 + g . (u, v)
        g = np.array([e1[2], e2[2]])
        areas = []
        for sign in (1, -1):
            h = half_plane(v[0][2], g, sign)
            areas.append(0.0 if h is None else quad.intersection(h).area)
        out.append(f"{quad.area:.10e} {areas[0]:.10e} {areas[1]:.10e}")
    print("\n".join(out))


if __name__ == "__main__":
    main()
