#!/usr/bin/python3
"""Writes a triangulated sphere as a CAS mesh and the volume of that polyhedron.

An icosahedron subdivided three times (1280 triangles, 642 nodes) on a sphere of radius 3
about (1.0, 0.5, -0.5), every triangle listed counter-clockwise seen from outside (normals
outward). The volume is the polyhedron's, from the coordinates as written (nine decimals):
V = sum over triangles of a . (b x c) / 6.

Run with Debian's python (numpy): /usr/bin/python3 tools/gen_sphere_mesh.py
Writes tests/data/config/geom_sphere.cas and tests/data/config/geom_sphere_volume.txt.
"""
import os

import numpy as np

RADIUS = 3.0
CENTRE = np.array([1.0, 0.5, -0.5])
LEVELS = 3


def icosahedron():
    t = (1.0 + 5.0 ** 0.5) / 2.0
    v = [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t),
         (0, -1, -t), (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]
    f = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4),
         (11, 10, 2), (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8),
         (3, 8, 9), (4, 9, 5), (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    v = np.array(v, dtype=float)
    return v / np.linalg.norm(v, axis=1)[:, None], f


def subdivide(verts, faces):
    verts = list(map(tuple, verts))
    cache = {}

    def middle(a, b):
        key = (min(a, b), max(a, b))
        if key not in cache:
            m = (np.array(verts[a]) + np.array(verts[b])) / 2.0
            verts.append(tuple(m / np.linalg.norm(m)))
            cache[key] = len(verts) - 1
        return cache[key]

    out = []
    for a, b, c in faces:
        ab, bc, ca = middle(a, b), middle(b, c), middle(c, a)
        out += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
    return np.array(verts), out


def main():
    verts, faces = icosahedron()
    for _ in range(LEVELS):
        verts, faces = subdivide(verts, faces)
    pts = CENTRE + RADIUS * verts
    pts = np.round(pts, 9)
    faces = np.array(faces)
    # Outward: the normal points away from the centre.
    a, b, c = pts[faces[:, 0]], pts[faces[:, 1]], pts[faces[:, 2]]
    n = np.cross(b - a, c - a)
    out = np.einsum("ij,ij->i", n, (a + b + c) / 3.0 - CENTRE) > 0
    assert out.all()
    volume = np.sum(np.einsum("ij,ij->i", a, np.cross(b, c))) / 6.0

    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "config")
    with open(os.path.join(root, "geom_sphere.cas"), "w") as f:
        f.write("Icosphere, 3 subdivisions, radius 3 about (1.0, 0.5, -0.5)\n")
        f.write("Normals outward\n")
        f.write("%8d%8d\n" % (len(pts), len(faces)))
        for p in pts:
            f.write("%17.9f%17.9f%17.9f\n" % tuple(p))
        for t in faces:
            f.write("%8d%8d%8d%8d\n" % (t[0] + 1, t[1] + 1, t[2] + 1, 0))
    with open(os.path.join(root, "geom_sphere_volume.txt"), "w") as f:
        f.write("%.12e\n" % volume)
    print(len(pts), "nodes,", len(faces), "triangles, volume", volume,
          "(sphere", 4.0 / 3.0 * np.pi * RADIUS ** 3, ")")


if __name__ == "__main__":
    main()
