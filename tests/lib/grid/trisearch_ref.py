"""Brute-force check of the node-triangle search of trisearch_test.cpp. The file named as the
argument holds the nodes ("n x y z" lines) and, per point, its coordinates, whether a triangle
was found and the found triangle's node numbers (1-based) and weights
("p x y z found n1 n2 n3 w1 w2 w3"). The nodes lie in the plane z = 0. For each point numpy
computes the barycentric coordinates of the point in the found triangle and tries every
triangle of three nodes for one that holds the point. Prints: points, found, found triangles
that do not hold the point or whose weights differ from numpy's by more than the tolerance
(the optional second argument, 1e-9 when left out), and points that some triangle holds but
the search did not find."""
import itertools
import sys

import numpy as np

nodes, points = [], []
with open(sys.argv[1]) as f:
    for line in f:
        w = line.split()
        if w[0] == "n":
            nodes.append([float(x) for x in w[1:4]])
        else:
            points.append(w[1:])
N = np.array(nodes)[:, :2]
tol = float(sys.argv[2]) if len(sys.argv) > 2 else 1e-9


def bary(tri, p):
    a, b, c = N[tri[0]], N[tri[1]], N[tri[2]]
    T = np.column_stack([b - a, c - a])
    if abs(np.linalg.det(T)) < 1e-14:
        return None
    l2, l3 = np.linalg.solve(T, p - a)
    return np.array([1.0 - l2 - l3, l2, l3])


triples = list(itertools.combinations(range(len(N)), 3))
A = N[[t[0] for t in triples]]
B = N[[t[1] for t in triples]]
C = N[[t[2] for t in triples]]
det = (B[:, 0] - A[:, 0]) * (C[:, 1] - A[:, 1]) - (B[:, 1] - A[:, 1]) * (C[:, 0] - A[:, 0])
proper = np.abs(det) > 1e-14

found = bad = missed = 0
for w in points:
    p = np.array([float(w[0]), float(w[1])])
    if w[3] == "1":
        found += 1
        tri = [int(x) - 1 for x in w[4:7]]
        ww = np.array([float(x) for x in w[7:10]])
        b = bary(tri, p)
        if b is None or b.min() < -tol or np.abs(b - ww).max() > tol:
            bad += 1
    else:
        l2 = ((p[0] - A[:, 0]) * (C[:, 1] - A[:, 1]) - (p[1] - A[:, 1]) * (C[:, 0] - A[:, 0])) / np.where(proper, det, 1)
        l3 = ((B[:, 0] - A[:, 0]) * (p[1] - A[:, 1]) - (B[:, 1] - A[:, 1]) * (p[0] - A[:, 0])) / np.where(proper, det, 1)
        inside = proper & (l2 >= 0) & (l3 >= 0) & (l2 + l3 <= 1)
        if inside.any():
            missed += 1
print(len(points), found, bad, missed)
