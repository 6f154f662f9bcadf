#!/usr/bin/python3
"""Writes the starboard half of a Wigley hull as NASTRAN bulk data and its volume.

Hull surface y = B/2 (1 - (2x/L)^2) (1 - (z/T)^2), -L/2 <= x <= L/2, -T <= z <= 0, with
L = 10, B = 1.6, T = 0.8, on 24 x 8 cells, each cut into two triangles along the
diagonal that leaves no triangle flat in the centreplane. Nodes on the bow, stern and
keel lie on y = 0. Triangles are listed with their normals pointing into the hull
(towards the centreplane). Nodes are GRID* cards (large fields) except every fifth,
which is a short GRID card; node ids start at 1001, element ids at 501.

The volume is that of the polyhedron closed by the centreplane and the deck plane z = 0,
from the coordinates as written: V = sum over triangles of mean(y) * A_y with A the
outward area vector (the centreplane and the deck add nothing to this form).

Run with Debian's python (numpy): /usr/bin/python3 tools/gen_half_hull_mesh.py
Writes tests/data/config/geom_half_hull.bdf and tests/data/config/geom_half_hull_volume.txt.
"""
import os

import numpy as np

L, B, T = 10.0, 1.6, 0.8
NX, NZ = 24, 8


def main():
    xs = np.linspace(-L / 2, L / 2, NX + 1)
    zs = np.linspace(-T, 0.0, NZ + 1)
    pts, index = [], {}
    for i, x in enumerate(xs):
        for j, z in enumerate(zs):
            y = B / 2 * (1 - (2 * x / L) ** 2) * (1 - (z / T) ** 2)
            index[(i, j)] = len(pts)
            pts.append((x, max(y, 0.0), z))
    # Coordinates as the cards carry them.
    short = [k % 5 == 4 for k in range(len(pts))]
    written = []
    for k, p in enumerate(pts):
        if short[k]:
            written.append(tuple(float("%8.4f" % v) for v in p))
        else:
            written.append(tuple(float("%16.10f" % v) for v in p))
    P = np.array(written)

    tris = []
    for i in range(NX):
        for j in range(NZ):
            a, b = index[(i, j)], index[(i + 1, j)]
            c, d = index[(i + 1, j + 1)], index[(i, j + 1)]
            flat = lambda t: all(abs(P[v][1]) < 1e-12 for v in t)
            cand = [(a, b, c), (a, c, d)]
            if flat(cand[0]) or flat(cand[1]):
                cand = [(a, b, d), (b, c, d)]
            assert not any(flat(t) for t in cand)
            tris += cand
    tris = np.array(tris)
    p0, p1, p2 = P[tris[:, 0]], P[tris[:, 1]], P[tris[:, 2]]
    n = np.cross(p1 - p0, p2 - p0)
    # Inward is towards y = 0: n_y < 0. Turn the triangles that face outward.
    flip = n[:, 1] > 0
    tris[flip] = tris[flip][:, [0, 2, 1]]
    p0, p1, p2 = P[tris[:, 0]], P[tris[:, 1]], P[tris[:, 2]]
    area_in = np.cross(p1 - p0, p2 - p0) / 2.0
    assert (area_in[:, 1] < 0).all()
    ybar = (p0[:, 1] + p1[:, 1] + p2[:, 1]) / 3.0
    volume = np.sum(ybar * -area_in[:, 1])

    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "config")
    with open(os.path.join(root, "geom_half_hull.bdf"), "w") as f:
        f.write("$ Wigley hull, starboard half, L=10 B=1.6 T=0.8, normals inward\n")
        f.write("BEGIN BULK\n")
        for k, p in enumerate(written):
            nid = 1001 + k
            if short[k]:
                f.write("GRID    %8d        %8.4f%8.4f%8.4f\n" % (nid, *p))
            else:
                f.write("GRID*   %16d%16s%16.10f%16.10f\n" % (nid, "", p[0], p[1]))
                f.write("*       %16.10f\n" % p[2])
        for e, t in enumerate(tris):
            f.write("CTRIA3  %8d%8d%8d%8d%8d\n" % (501 + e, 1, 1001 + t[0], 1001 + t[1], 1001 + t[2]))
        f.write("ENDDATA\n")
    with open(os.path.join(root, "geom_half_hull_volume.txt"), "w") as f:
        f.write("%.12e\n" % volume)
    print(len(P), "nodes,", len(tris), "triangles, half volume", volume,
          "(smooth hull", B / 2 * L * 2 / 3 * T * 2 / 3, ")")


if __name__ == "__main__":
    main()
