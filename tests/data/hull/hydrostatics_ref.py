#!/usr/bin/python3
"""Reference values of the hull hydrostatics tests, computed without the code under test.

Each hull is a convex polyhedron given by its outward faces. The part below z = 0 is cut
out face by face (Sutherland-Hodgman against z <= 0); the submerged solid is the convex
hull (scipy) of the clipped faces' points, which gives its volume and centre by
tetrahedra; the waterplane is the 2-D convex hull of the points on z = 0, whose area,
centroid and second moments come from the shoelace formulas.

  hydrostatics_ref.py > hydrostatics_ref.txt     box, 36-gon prism, 18-gon cylinder
  hydrostatics_ref.py random > random_hulls.txt  random convex hulls at random poses
"""
import sys

import numpy as np
from scipy.spatial import ConvexHull
from scipy.spatial.transform import Rotation


def f32(a):
    return np.asarray(a, dtype=np.float32).astype(np.float64)


def box_faces(x0, x1, y0, y1, z0, z1):
    p = lambda x, y, z: (x, y, z)
    return [
        [p(x0, y0, z0), p(x0, y1, z0), p(x1, y1, z0), p(x1, y0, z0)],
        [p(x0, y0, z1), p(x1, y0, z1), p(x1, y1, z1), p(x0, y1, z1)],
        [p(x0, y1, z0), p(x0, y1, z1), p(x1, y1, z1), p(x1, y1, z0)],
        [p(x0, y0, z0), p(x1, y0, z0), p(x1, y0, z1), p(x0, y0, z1)],
        [p(x1, y0, z0), p(x1, y1, z0), p(x1, y1, z1), p(x1, y0, z1)],
        [p(x0, y0, z0), p(x0, y0, z1), p(x0, y1, z1), p(x0, y1, z0)],
    ]


def prism_faces(n, r, z0, z1):
    r = float(np.float32(r))
    ang = [2.0 * np.pi * k / n for k in range(n)]
    rim = [(np.float32(r * np.cos(a)), np.float32(r * np.sin(a))) for a in ang]
    faces = [[(rim[k][0], rim[k][1], z0) for k in range(n)][::-1]]  # bottom, seen from below
    for k in range(n):
        a, b = rim[k], rim[(k + 1) % n]
        faces.append([(a[0], a[1], z0), (b[0], b[1], z0), (b[0], b[1], z1), (a[0], a[1], z1)])
    faces.append([(rim[k][0], rim[k][1], z1) for k in range(n)])
    return faces


def cylinder_faces(n, r, length):
    r = float(np.float32(r))
    ang = [2.0 * np.pi * k / n for k in range(n)]
    rim = [(np.float32(r * np.cos(a)), np.float32(r * np.sin(a))) for a in ang]
    faces = [[(0.0, rim[k][0], rim[k][1]) for k in range(n)][::-1]]  # x = 0, normal -x
    faces.append([(length, rim[k][0], rim[k][1]) for k in range(n)])
    for k in range(n):
        a, b = rim[k], rim[(k + 1) % n]
        faces.append([(0.0, a[0], a[1]), (0.0, b[0], b[1]), (length, b[0], b[1]), (length, a[0], a[1])][::-1])
    return faces


def clip_below(poly):
    out = []
    m = len(poly)
    for i in range(m):
        a, b = np.array(poly[i], float), np.array(poly[(i + 1) % m], float)
        if a[2] <= 0.0:
            out.append(a)
        if (a[2] < 0.0) != (b[2] < 0.0) and a[2] != 0.0 and b[2] != 0.0:
            t = a[2] / (a[2] - b[2])
            c = a + t * (b - a)
            c[2] = 0.0
            out.append(c)
    return out


def polygon_area3(poly):
    s = np.zeros(3)
    for i in range(len(poly)):
        s += np.cross(poly[i], poly[(i + 1) % len(poly)])
    return 0.5 * np.linalg.norm(s)


def solid(points):
    pts = np.unique(np.round(np.array(points), 12), axis=0)
    hull = ConvexHull(pts)
    o = pts.mean(axis=0)
    vol, mom = 0.0, np.zeros(3)
    for s in hull.simplices:
        a, b, c = pts[s]
        v = abs(np.dot(a - o, np.cross(b - o, c - o))) / 6.0
        vol += v
        mom += v * (a + b + c + o) / 4.0
    return vol, mom / vol


def waterplane(points):
    pts = np.array([p[:2] for p in points if abs(p[2]) < 1e-9])
    pts = np.unique(np.round(pts, 12), axis=0)
    h = ConvexHull(pts)
    poly = pts[h.vertices]  # counter-clockwise
    x, y = poly[:, 0], poly[:, 1]
    xn, yn = np.roll(x, -1), np.roll(y, -1)
    cr = x * yn - xn * y
    a = cr.sum() / 2.0
    cx = ((x + xn) * cr).sum() / (6.0 * a)
    cy = ((y + yn) * cr).sum() / (6.0 * a)
    ixx = ((x * x + x * xn + xn * xn) * cr).sum() / 12.0  # integral of x^2
    iyy = ((y * y + y * yn + yn * yn) * cr).sum() / 12.0  # integral of y^2
    return a, cx, cy, ixx, iyy, x.max() - x.min(), y.max() - y.min()


def hydrostatics(faces):
    faces = [[f32(p) for p in f] for f in faces]
    clipped = [clip_below(f) for f in faces]
    clipped = [c for c in clipped if len(c) >= 3]
    wetted = sum(polygon_area3(c) for c in clipped)
    pts = [p for c in clipped for p in c]
    vol, cb = solid(pts)
    a, xf, yf, ixx, iyy, length, beam = waterplane(pts)
    depth = max(-p[2] for f in faces for p in f)
    return {
        "volume": vol, "wetted_area": wetted, "xb": cb[0], "yb": cb[1], "zb": cb[2],
        "waterplane_area": a, "xf": xf, "yf": yf, "bml": (ixx - a * xf * xf) / vol,
        "bmt": (iyy - a * yf * yf) / vol, "wl_length": length, "wl_beam": beam, "depth": depth,
    }


def main_cases():
    cases = {
        "box": box_faces(-1.0, 1.5, -0.6, 0.6, -0.4, 0.7),
        "prism36": prism_faces(36, 0.8, -0.5, 0.4),
        "cylinder18": cylinder_faces(18, 0.5, 2.0),
    }
    for name, faces in cases.items():
        for key, value in hydrostatics(faces).items():
            print(f"{name} {key} {value:.9e}")


def random_hulls(count=24, seed=20261214):
    """Random convex hulls (12 to 30 points) turned and moved so that z = 0 cuts them."""
    rng = np.random.default_rng(seed)
    print(count)
    done = 0
    while done < count:
        n = int(rng.integers(12, 31))
        p = rng.normal(size=(n, 3)) * rng.uniform(0.3, 2.0, size=3)
        p = Rotation.random(random_state=int(rng.integers(1 << 30))).apply(p)
        p += np.array([rng.uniform(-3, 3), rng.uniform(-3, 3), 0.0])
        zmin, zmax = p[:, 2].min(), p[:, 2].max()
        p[:, 2] -= zmin + rng.uniform(0.15, 0.85) * (zmax - zmin)
        p = f32(p)
        hull = ConvexHull(p)
        used = sorted(set(hull.simplices.ravel()))
        index = {v: i for i, v in enumerate(used)}
        verts = p[used]
        centre = verts.mean(axis=0)
        tris = []
        for s in hull.simplices:
            a, b, c = (index[v] for v in s)
            if np.dot(np.cross(verts[b] - verts[a], verts[c] - verts[a]), verts[a] - centre) < 0:
                b, c = c, b  # outward
            tris.append((a, b, c))
        faces = [[verts[a], verts[b], verts[c]] for a, b, c in tris]
        clipped = [clip_below(f) for f in faces]
        pts = [q for cl in clipped for q in cl]
        vol, cb = solid(pts)
        print(len(verts), len(tris))
        for v in verts:
            print(f"{v[0]:.9g} {v[1]:.9g} {v[2]:.9g}")
        for t in tris:
            print(t[0] + 1, t[1] + 1, t[2] + 1)
        print(f"{vol:.9e} {cb[0]:.9e} {cb[1]:.9e} {cb[2]:.9e}")
        done += 1


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "random":
        random_hulls()
    else:
        main_cases()
