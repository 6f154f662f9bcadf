#!/usr/bin/python3
"""Reads a dump of a KG3D test scene with Pillow and checks it against its own computation.

    kg3d_check.py FILE squares|sphere

The scenes are those of driver/kg3d_scene.hpp in a 500 x 400 window. A world point p is
projected with a look-at camera (eye e = c + R d, screen right s, up t) and the perspective
divide onto the plane through the centre: X = R (p - c).s / ((e - p).d), likewise Y; the
window is x in [-w, w], y in [-h, h] with w = R tan F, h = 0.8 w, so that pixel column
500 (X + w) / 2w and row 400 - 500 (Y + h) / 2w.
  - squares: inside the overlap of the two squares' images every pixel is red (the near
    square hides the far one), where only one square lies its own colour, outside black;
  - sphere: the silhouette of a sphere of radius r seen from distance R is a circle of
    radius R r / sqrt(R^2 - r^2) about the image of the centre; the filled pixels must reach
    that radius within 2 pixels in every direction, and the disc must be brighter near its
    centre (facing the eye, where the light is) than near its rim.
Prints one line per check and exits 1 when one fails.
"""
import sys

import numpy as np
from PIL import Image

W, H = 500, 400


def camera(r, a, e, f):
    ar, er = np.radians(a), np.radians(e)
    d = np.array([np.cos(er) * np.cos(ar), np.cos(er) * np.sin(ar), np.sin(er)])
    up = np.array([0.0, 0.0, 1.0])
    s = np.cross(-d, up)
    s /= np.linalg.norm(s)
    t = np.cross(s, -d)
    w = r * np.tan(np.radians(f))
    return d, s, t, w


def to_pixel(x, y, w):
    h = w * H / W
    return W * (x + w) / (2 * w), H - W * (y + h) / (2 * w)


def project(p, r, d, s, t):
    eye = r * d
    k = r / np.dot(eye - p, d)
    return k * np.dot(p, s), k * np.dot(p, t)


checks = []


def check(what, ok, detail):
    checks.append(ok)
    print(("ok   " if ok else "FAIL ") + what + ": " + detail)


def rect_pixels(img, x0, x1, y0, y1, margin=3):
    """Pixels of the screen rectangle [x0, x1] x [y0, y1] (window units), less a margin."""
    return img[int(y1) + margin:int(y0) - margin, int(x0) + margin:int(x1) - margin].reshape(-1, 3)


def squares(img):
    r, a, e, f = 10.0, 0.0, 0.0, 20.0
    d, s, t, w = camera(r, a, e, f)
    near = (1.0, (-1.5, 0.5, -1.0, 1.0))
    far = (-1.0, (-0.5, 1.5, -0.5, 1.5))

    def box(sq):
        x, (y0, y1, z0, z1) = sq
        px0, py0 = to_pixel(*project(np.array([x, y0, z0]), r, d, s, t), w)
        px1, py1 = to_pixel(*project(np.array([x, y1, z1]), r, d, s, t), w)
        return px0, px1, py0, py1  # columns left, right; rows bottom, top

    n, g = box(near), box(far)
    red, green, black = (255, 0, 0), (0, 255, 0), (0, 0, 0)
    regions = [
        ("overlap is red", (max(n[0], g[0]), min(n[1], g[1]), min(n[2], g[2]), max(n[3], g[3])), red),
        ("near square alone is red", (n[0], g[0], n[2], n[3]), red),
        ("far square alone is green", (n[1], g[1], g[2], g[3]), green),
        ("left of both is black", (0, n[0], H, 0), black),
    ]
    for what, (x0, x1, y0, y1), colour in regions:
        px = rect_pixels(img, x0, x1, y0, y1)
        share = np.mean(np.all(px == colour, axis=1)) if len(px) else 0.0
        check(what, len(px) > 100 and share == 1.0, "%d pixels, %.4f of them %s" % (len(px), share, colour))


def sphere(img):
    r, a, e, f, radius = 4.0, 30.0, 20.0, 20.0, 1.0
    d, s, t, w = camera(r, a, e, f)
    cx, cy = to_pixel(0.0, 0.0, w)
    # The kernel truncates vertex pixels toward zero: on average half a pixel up and left.
    cx, cy = cx - 0.5, cy - 0.5
    want = r * radius / np.sqrt(r * r - radius * radius) / (2 * w) * W
    filled = img.sum(axis=2) > 0
    worst = 0.0
    for ang in np.radians(np.arange(0.0, 360.0, 7.5)):
        steps = np.arange(0.0, 1.5 * want, 0.1)
        xs = np.floor(cx + steps * np.cos(ang)).astype(int)
        ys = np.floor(cy - steps * np.sin(ang)).astype(int)
        inside = (xs >= 0) & (xs < W) & (ys >= 0) & (ys < H)
        hit = np.zeros(len(steps), dtype=bool)
        hit[inside] = filled[ys[inside], xs[inside]]
        reach = steps[np.nonzero(hit)[0][-1]] if hit.any() else 0.0
        worst = max(worst, abs(reach - want))
    check("outline on the projected radius", worst <= 2.0,
          "radius %.2f px, largest miss %.2f px over 48 directions" % (want, worst))
    yy, xx = np.mgrid[0:H, 0:W]
    rr = np.hypot(xx + 0.5 - cx, yy + 0.5 - cy) / want
    bright = img.sum(axis=2).astype(float)
    centre = bright[(rr < 0.3) & filled].mean()
    rim = bright[(rr > 0.85) & (rr < 0.97) & filled].mean()
    check("lit side brighter than the dark side", centre > 1.5 * rim, "centre %.1f, rim %.1f" % (centre, rim))
    rings = [bright[(rr >= lo) & (rr < lo + 0.2) & filled].mean() for lo in (0.0, 0.2, 0.4, 0.6, 0.8)]
    check("brightness falls towards the rim", all(p > q for p, q in zip(rings, rings[1:])),
          " ".join("%.1f" % v for v in rings))


def main():
    img = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(int)
    check("size", img.shape[:2] == (H, W), "%dx%d" % (img.shape[1], img.shape[0]))
    {"squares": squares, "sphere": sphere}[sys.argv[2]](img)
    sys.exit(0 if all(checks) else 1)


main()
