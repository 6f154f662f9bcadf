#!/usr/bin/python3
"""Reference views and projections for kg3d_test.cpp, computed with numpy on their own.

    kg3d_view_reference.py > kg3d_view_reference.hpp

Each view type is an azimuth A in the plane of two axes (a1, a2) and an elevation E towards
the upward axis up = a1 x a2:  eye direction d = cos E (cos A a1 + sin A a2) + sin E up.
The camera is a look-at matrix (gluLookAt's construction): forward f = -d, side
s = normalise(f x up), camera up t = s x f. A point p is taken to camera coordinates
(x, y, z) = M (p - eye) with rows s, t, -f; the perspective divide puts it on the plane
through the centre: X = R x / (-z), Y = R y / (-z); parallel: X = x, Y = y. Depth is the
distance in front of the centre towards the eye, z + R. The window is w = R tan F,
h = w * 400 / 500 (the test window is 500 x 400).
"""
import numpy as np

X, Y, Z = np.eye(3)
FRAMES = {  # view type: (a1, up); a2 = up x a1
    0: (X, Z), 5: (X, Z), 1: (Y, X), 2: (-X, Y), -1: (-Y, -X), -2: (X, -Y), -3: (-X, -Z),
}
VIEWS = [  # type, centre, R, A, E, F, parallel
    (0, (1.0, 2.0, 3.0), 20.0, 30.0, 25.0, 15.0, False),
    (5, (1.0, 2.0, 3.0), 20.0, 30.0, 25.0, 15.0, True),
    (1, (0.0, 0.0, 0.0), 12.0, -40.0, 10.0, 20.0, False),
    (2, (-3.0, 1.0, 0.5), 30.0, 120.0, -35.0, 10.0, False),
    (-1, (0.5, 0.5, 0.5), 8.0, 200.0, 60.0, 25.0, True),
    (-2, (2.0, -1.0, 4.0), 15.0, 75.0, 5.0, 18.0, False),
    (-3, (0.0, 0.0, -2.0), 50.0, 300.0, 45.0, 8.0, False),
]
POINTS = [(0.0, 0.0, 0.0), (3.0, -1.0, 2.0), (-4.0, 5.0, 1.5), (2.5, 2.5, -3.0), (10.0, -6.0, 7.0)]


def view(vtype, centre, r, a, e, fdeg, parallel):
    a1, up = FRAMES[vtype]
    a2 = np.cross(up, a1)
    ar, er = np.radians(a), np.radians(e)
    d = np.cos(er) * (np.cos(ar) * a1 + np.sin(ar) * a2) + np.sin(er) * up
    c = np.array(centre)
    eye = c + r * d
    f = -d
    s = np.cross(f, up)
    s /= np.linalg.norm(s)
    t = np.cross(s, f)
    m = np.vstack([s, t, -f])
    w = r * np.tan(np.radians(fdeg))
    rows = []
    for p in POINTS:
        x, y, z = m @ (np.array(p) - eye)
        if parallel:
            sx, sy = x, y
        else:
            sx, sy = r * x / (-z), r * y / (-z)
        rows.append((p, (sx, sy, z + r)))
    return d, s, t, eye, w, w * 400.0 / 500.0, rows


def f(v):
    t = "%.9g" % v
    return t if ("." in t or "e" in t) else t + ".0"


def vec(v):
    return "{" + ", ".join(f(x) + "F" for x in v) + "}"


print("// kg3d_view_reference.hpp: written by kg3d_view_reference.py (numpy); do not edit.")
print("#pragma once\n\n#include <array>\n\nnamespace kg3d_reference {\n")
print("struct Projected {\n    std::array<float, 3> p, out;  // world point; X, Y, depth\n};\n")
print("struct View {\n    int type;\n    std::array<float, 3> centre;\n    float r, a, e, f;\n    bool parallel;")
print("    std::array<float, 3> d, u, v, eye;\n    float w, h;\n    std::array<Projected, %d> points;\n};\n" % len(POINTS))
print("inline const View kViews[] = {")
for vw in VIEWS:
    d, s, t, eye, w, h, rows = view(*vw)
    vtype, centre, r, a, e, fdeg, parallel = vw
    print("    {%d, %s, %sF, %sF, %sF, %sF, %s," % (vtype, vec(centre), f(r), f(a), f(e), f(fdeg), "true" if parallel else "false"))
    print("     %s, %s, %s, %s, %sF, %sF," % (vec(d), vec(s), vec(t), vec(eye), f(w), f(h)))
    print("     {{" + ", ".join("{%s, %s}" % (vec(p), vec(o)) for p, o in rows) + "}}},")
print("};\n\n}  // namespace kg3d_reference")
