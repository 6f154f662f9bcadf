#!/usr/bin/python3
"""Finds the hull in animation frames and compares it with an independent projection.

    check_animation_png.py W H T1 FILE1 T2 FILE2 ...

The run is the reader's generated file: ship 1's position of the CG, component c (1..6),
is a sin(w t + phi) with a = 2 (1 + 0.1 c + 0.3), w = 0.2 + 0.013 (c + 17), phi = 0.37 (c + 5)
in metres and degrees; the reference length is 100 m. Its hull is the box of stations
x = -0.5, 0, 0.5 and waterlines (y, z) = (0, -0.06), (0.05, -0.01), (0.1, 0.04) relative to
the CG (non-dimensional). The camera is the animation's default: it looks at the CG's
x and y at height 0 from 2 units away along +y, with a 40 degree perspective and z up.

Each frame's hull pixels (red, with little green and blue) must span the bounding box of the
projected hull within 3 pixels on every side, and the hull's vertical movement between
frames must match the projection within 2 pixels. Exits 1 when a check fails.
"""
import math
import sys

import numpy as np
from PIL import Image
from scipy.spatial.transform import Rotation


def motion(t):
    out = []
    for c in range(1, 7):
        a = 2.0 * (1.0 + 0.1 * c + 0.3)
        w = 0.2 + 0.013 * (c + 17)
        phi = 0.37 * (c + 5)
        v = a * math.sin(w * t + phi)
        out.append(v / 100.0 if c <= 3 else math.radians(v))
    return out


def hull_points():
    pts = []
    for x in (-0.5, 0.0, 0.5):
        for y, z in ((0.0, -0.06), (0.05, -0.01), (0.1, 0.04)):
            pts.append((x, y, z))
    return np.array(pts)


def project(p, eye, centre, fovy, width, height):
    f = centre - eye
    f /= np.linalg.norm(f)
    up = np.array([0.0, 0.0, 1.0])
    s = np.cross(f, up)
    s /= np.linalg.norm(s)
    u = np.cross(s, f)
    d = p - eye
    xe, ye, ze = d @ s, d @ u, d @ f
    t = math.tan(math.radians(fovy) / 2.0)
    aspect = width / height
    xn = xe / (ze * t * aspect)
    yn = ye / (ze * t)
    return (xn + 1.0) / 2.0 * width, (1.0 - yn) / 2.0 * height


def main():
    width, height = int(sys.argv[1]), int(sys.argv[2])
    frames = [(float(sys.argv[i]), sys.argv[i + 1]) for i in range(3, len(sys.argv), 2)]
    ok = True
    centres = []
    for t, name in frames:
        m = motion(t)
        rot = Rotation.from_euler('ZYX', [m[5], m[4], m[3]]).as_matrix()
        world = hull_points() @ rot.T + np.array(m[:3])
        centre = np.array([m[0], m[1], 0.0])
        eye = centre + np.array([0.0, 2.0, 0.0])
        cols, rows = project(world, eye, centre, 40.0, width, height)
        want = (cols.min(), cols.max(), rows.min(), rows.max())
        img = np.asarray(Image.open(name).convert('RGB')).astype(int)
        red = (img[:, :, 0] >= 30) & (img[:, :, 1] <= 20) & (img[:, :, 2] <= 20)
        rr, cc = np.nonzero(red)
        if len(rr) == 0:
            print("FAIL %s: no hull pixels" % name)
            return 1
        got = (cc.min(), cc.max() + 1, rr.min(), rr.max() + 1)
        print("%s t=%.2f heave=%.4f pitch=%.4f: hull columns %d..%d rows %d..%d, projected %.1f..%.1f, %.1f..%.1f"
              % (name, t, m[2], m[4], got[0], got[1], got[2], got[3], *want))
        for g, w, what in zip(got, want, ("left", "right", "top", "bottom")):
            if abs(g - w) > 3.0:
                print("FAIL %s: %s edge at %d, projected %.1f" % (name, what, g, w))
                ok = False
        centres.append((0.5 * (got[2] + got[3]), 0.5 * (want[2] + want[3])))
    for k in range(1, len(centres)):
        moved = centres[k][0] - centres[0][0]
        predicted = centres[k][1] - centres[0][1]
        print("vertical move of the hull: %.1f pixels, projected %.1f" % (moved, predicted))
        if abs(moved - predicted) > 2.0:
            print("FAIL: the hull moved %.1f pixels, the projection %.1f" % (moved, predicted))
            ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
