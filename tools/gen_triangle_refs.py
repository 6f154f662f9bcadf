#!/usr/bin/python3
"""Reference values for the triangle projection and the grid triangle search of src/core.

Run with Debian's python (numpy):  /usr/bin/python3 tools/gen_triangle_refs.py
Writes tests/data/core/triangle_refs.tsv:

  tri  x1 y1 z1 x2 y2 z2 x3 y3 z3 px py pz n1 n2 n3 h
       a random triangle, a point at height h above (or below) its plane over an inner
       point; n are the barycentric coordinates of the foot of the perpendicular, from
       numpy.linalg.lstsq of (P2 - P1, P3 - P1) against Q - P1.
  grid i j x y z
       the points of a 5 x 4 structured grid (not plane): x = i + 0.15 j, y = 0.9 j + 0.04 i^2,
       z = 0.05 sin(i) cos(j).
  pt   px py pz i1 j1 i2 j2 i3 j3 w1 w2 w3
       a point on one triangle of a cell (split along the diagonal from (i, j) to
       (i+1, j+1): A = (i,j), (i,j+1), (i+1,j+1); B = (i,j), (i+1,j), (i+1,j+1)) and its
       vertices and barycentric weights.
"""
import os

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "core", "triangle_refs.tsv")


def bary(p1, p2, p3, q):
    m = np.column_stack([p2 - p1, p3 - p1])
    l23 = np.linalg.lstsq(m, q - p1, rcond=None)[0]
    return np.array([1 - l23.sum(), l23[0], l23[1]])


def main():
    rng = np.random.default_rng(20261213)
    lines = ["# tools/gen_triangle_refs.py"]
    for _ in range(20):
        p = rng.uniform(-2, 2, size=(3, 3))
        w = rng.dirichlet([2, 2, 2])
        w = 0.05 + 0.85 * w  # inner point, every weight above 0.05 before normalising
        w = w / w.sum()
        q = w @ p
        n = np.cross(p[1] - p[0], p[2] - p[0])
        n = n / np.linalg.norm(n)
        scale = max(np.linalg.norm(p[1] - p[0]), np.linalg.norm(p[2] - p[0]), np.linalg.norm(p[2] - p[1]))
        h = rng.uniform(-0.05, 0.05) * scale
        pt = q + h * n
        b = bary(p[0], p[1], p[2], pt - np.dot(pt - p[0], n) * n)
        vals = list(p.flatten()) + list(pt) + list(b) + [abs(h)]
        lines.append("tri " + " ".join("%.15e" % v for v in vals))
    ni, nj = 5, 4

    def node(i, j):
        return np.array([i + 0.15 * j, 0.9 * j + 0.04 * i * i, 0.05 * np.sin(i) * np.cos(j)])

    for j in range(1, nj + 1):
        for i in range(1, ni + 1):
            x = node(i, j)
            lines.append("grid %d %d %.15e %.15e %.15e" % (i, j, x[0], x[1], x[2]))
    for _ in range(24):
        i = int(rng.integers(1, ni))
        j = int(rng.integers(1, nj))
        a = bool(rng.integers(0, 2))
        v = [(i, j), (i, j + 1) if a else (i + 1, j), (i + 1, j + 1)]
        w = rng.dirichlet([3, 3, 3])
        w = 0.15 + 0.55 * w
        w = w / w.sum()
        pts = np.array([node(*ij) for ij in v])
        p = w @ pts
        vals = "pt %.15e %.15e %.15e " % tuple(p)
        vals += " ".join("%d %d" % ij for ij in v) + " " + " ".join("%.15e" % x for x in w)
        lines.append(vals)
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    open(OUT, "w").write("\n".join(lines) + "\n")


main()
