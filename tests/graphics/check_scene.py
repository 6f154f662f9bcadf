#!/usr/bin/python3
"""Reads a dump of the test scene with Pillow and checks it against its own computation.

    check_scene.py FILE normal|reverse

The scene is the one of driver/scene.hpp in a 640 x 480 window whose workstation window is
(0, 1, 0, 0.75): NDC x maps to 640 * x pixels from the left, NDC y to 480 - 640 * y pixels
from the top, truncated toward zero. Expected pixel counts:
  - green fill: pixel centres inside the polygon and inside its viewport rectangle;
  - red line: the segment clipped to its window (Liang-Barsky), one pixel per step along
    its major axis.
Prints one line per check and exits 1 when one fails.
"""
import sys

import numpy as np
from PIL import Image

W, H = 640, 480

FILL_WINDOW = (0.0, 10.0, 0.0, 10.0)
FILL_VIEWPORT = (0.30, 0.90, 0.05, 0.45)
FILL_X = (-4.0, 7.0, 12.0, 5.0, -3.0)
FILL_Y = (-3.0, -2.0, 5.0, 12.0, 6.0)
LINE_WINDOW = (0.0, 10.0, 0.0, 10.0)
LINE_VIEWPORT = (0.55, 0.95, 0.50, 0.70)
LINE = ((-4.0, 1.0), (13.0, 8.5))


def to_pixel(x, y, window, viewport, truncate=True):
    ndcx = viewport[0] + (x - window[0]) / (window[1] - window[0]) * (viewport[1] - viewport[0])
    ndcy = viewport[2] + (y - window[2]) / (window[3] - window[2]) * (viewport[3] - viewport[2])
    px, py = W * ndcx, H - ndcy / 0.75 * H
    return (int(px), int(py)) if truncate else (px, py)


def inside_polygon(px, py, vx, vy):
    """Even-odd rule for arrays of points."""
    inside = np.zeros(px.shape, dtype=bool)
    n = len(vx)
    for i in range(n):
        x1, y1, x2, y2 = vx[i], vy[i], vx[(i + 1) % n], vy[(i + 1) % n]
        crosses = (y1 > py) != (y2 > py)
        with np.errstate(divide="ignore", invalid="ignore"):
            xc = x1 + (py - y1) * (x2 - x1) / (y2 - y1)
        inside ^= crosses & (px < xc)
    return inside


def liang_barsky(p0, p1, window):
    (x0, y0), (x1, y1) = p0, p1
    dx, dy = x1 - x0, y1 - y0
    t0, t1 = 0.0, 1.0
    for p, q in ((-dx, x0 - window[0]), (dx, window[1] - x0), (-dy, y0 - window[2]), (dy, window[3] - y0)):
        if p == 0:
            if q < 0:
                return None
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
    if t0 > t1:
        return None
    return (x0 + t0 * dx, y0 + t0 * dy), (x0 + t1 * dx, y0 + t1 * dy)


def main():
    path, video = sys.argv[1], sys.argv[2]
    img = np.asarray(Image.open(path).convert("RGB")).astype(int)
    failed = []

    def check(name, ok, text):
        print(("ok   " if ok else "FAIL ") + name + ": " + text)
        if not ok:
            failed.append(name)

    check("size", img.shape[1] == W and img.shape[0] == H, "%d x %d" % (img.shape[1], img.shape[0]))

    r, g, b = img[:, :, 0], img[:, :, 1], img[:, :, 2]
    want_bg = 255 if video == "reverse" else 0
    bg = (r == want_bg) & (g == want_bg) & (b == want_bg)
    corners = [tuple(img[y, x]) for x, y in ((0, 0), (W - 1, 0), (0, H - 1), (W - 1, H - 1))]
    check("background", bg.mean() > 0.5 and all(c == (want_bg,) * 3 for c in corners),
          "%.1f %% of the pixels are %d,%d,%d" % (100.0 * bg.mean(), want_bg, want_bg, want_bg))

    # Green fill.
    vx, vy = zip(*(to_pixel(x, y, FILL_WINDOW, FILL_VIEWPORT) for x, y in zip(FILL_X, FILL_Y)))
    (rx0, ry0), (rx1, ry1) = (to_pixel(FILL_WINDOW[0], FILL_WINDOW[3], FILL_WINDOW, FILL_VIEWPORT),
                              to_pixel(FILL_WINDOW[1], FILL_WINDOW[2], FILL_WINDOW, FILL_VIEWPORT))
    cy, cx = np.mgrid[0:H, 0:W] + 0.5
    in_rect = (cx > rx0) & (cx < rx1) & (cy > ry0) & (cy < ry1)
    want_green = int((inside_polygon(cx, cy, np.array(vx, float), np.array(vy, float)) & in_rect).sum())
    green = (g > 150) & (r < 100) & (b < 100)
    got_green = int(green.sum())
    check("green fill", abs(got_green - want_green) <= 0.01 * want_green,
          "%d pixels, computed %d" % (got_green, want_green))
    outside = int((green & ~in_rect).sum())
    check("green clipped", outside == 0, "%d green pixels outside the window" % outside)

    # Red line.
    clipped = liang_barsky(LINE[0], LINE[1], LINE_WINDOW)
    (ax, ay), (bx, by) = (to_pixel(x, y, LINE_WINDOW, LINE_VIEWPORT) for x, y in clipped)
    want_red = max(abs(bx - ax), abs(by - ay))
    red = (r > 150) & (g < 100) & (b < 100)
    got_red = int(red.sum())
    check("red line", abs(got_red - want_red) <= 0.01 * want_red, "%d pixels, computed %d" % (got_red, want_red))
    ys, xs = np.nonzero(red)
    lx0, ly0 = to_pixel(LINE_WINDOW[0], LINE_WINDOW[3], LINE_WINDOW, LINE_VIEWPORT)
    lx1, ly1 = to_pixel(LINE_WINDOW[1], LINE_WINDOW[2], LINE_WINDOW, LINE_VIEWPORT)
    check("red clipped", xs.size > 0 and xs.min() >= lx0 - 1 and xs.max() <= lx1 and ys.min() >= ly0 - 1
          and ys.max() <= ly1, "columns %d..%d, rows %d..%d" % (xs.min(), xs.max(), ys.min(), ys.max()))

    # Blue figure: in the upper-left quadrant of the file, rows counted from the top.
    blue = (b > 150) & (r < 100) & (g < 100)
    ys, xs = np.nonzero(blue)
    check("blue upper left", xs.size > 100 and xs.max() < W // 2 and ys.max() < H // 2,
          "%d pixels, columns %d..%d, rows %d..%d" % (xs.size, xs.min(), xs.max(), ys.min(), ys.max()))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
