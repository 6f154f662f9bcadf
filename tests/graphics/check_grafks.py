#!/usr/bin/python3
"""Reads a dump of a GRAFKS plot with Pillow and checks it against its own mapping.

    check_grafks.py sine|polar FILE

The plots (driver/grafks_driver.cpp) in a 640 x 480 window: page 10 x 7.5, so the workstation
window is (0, 1, 0, 0.75) and one NDC unit is 640 pixels; a 6 x 4 plot area placed 2.4 from
the left and 1.4 from the bottom of the page, so its NDC viewport is (0.24, 0.84, 0.14, 0.54).
sine: data x 0..10 (ticks every 1), y -1.5..1.5 (ticks every 0.5); the curve y = sin(x) in red.
polar: angle 0..360 with 0 up and clockwise, radius 0..1 out to the ellipse through the middles
of the area's sides; the curve r = 0.5 + 0.4 cos(3 a) in red.
The kernel documents its mapping: a world point goes to the pixel corner (trunc px, trunc py),
and lines join those corners; a pixel's centre is half a pixel off its corner.
  - curve: at sampled columns every red pixel centre lies within 1 pixel of the analytic curve
    (sampled densely and mapped to pixel corners), and every sampled column has red pixels;
  - ticks: the white runs just inside the axes have their pixel centres within 1 pixel of the
    corners the ticks are mapped to;
  - polar curve: every red pixel centre in the area lies within 1 pixel of the analytic curve,
    and the curve every 2 degrees has a red pixel centre within 1.5 pixels.
Prints one line per check and exits 1 when one fails.
"""
import sys

import numpy as np
from PIL import Image

W, H = 640, 480
VP = (0.24, 0.84, 0.14, 0.54)
XR = (0.0, 10.0)
YR = (-1.5, 1.5)


def pixel(x, y):
    ndcx = VP[0] + (x - XR[0]) / (XR[1] - XR[0]) * (VP[1] - VP[0])
    ndcy = VP[2] + (y - YR[0]) / (YR[1] - YR[0]) * (VP[3] - VP[2])
    return W * ndcx, H - W * ndcy


def runs(mask):
    """Centres of the runs of True in a 1-D mask."""
    idx = np.flatnonzero(mask)
    if idx.size == 0:
        return []
    groups = np.split(idx, np.flatnonzero(np.diff(idx) > 1) + 1)
    return [g.mean() for g in groups]


def corners(cx, cy):
    """Points mapped to pixel corners, repeated corners dropped."""
    cx, cy = np.floor(cx), np.floor(cy)
    keep = np.concatenate(([True], (np.diff(cx) != 0) | (np.diff(cy) != 0)))
    return cx[keep], cy[keep]


def polyline_distance(cx, cy, px, py):
    """From a point to the polyline through the corners (cx, cy)."""
    ax, ay, bx, by = cx[:-1], cy[:-1], cx[1:], cy[1:]
    dx, dy = bx - ax, by - ay
    t = np.clip(((px - ax) * dx + (py - ay) * dy) / np.maximum(dx * dx + dy * dy, 1e-12), 0.0, 1.0)
    return np.min(np.hypot(ax + t * dx - px, ay + t * dy - py))


def polar(img, check):
    red = (img[:, :, 0] > 150) & (img[:, :, 1] < 100) & (img[:, :, 2] < 100)
    a = np.linspace(0.0, 360.0, 360001)
    rho = 0.5 + 0.4 * np.cos(np.radians(3.0 * a))
    theta = np.radians(a)
    page_x, page_y = 3.0 * (1.0 + rho * np.sin(theta)), 2.0 * (1.0 + rho * np.cos(theta))
    cx, cy = corners(W * (page_x + 2.4) / 10.0, H - W * (page_y + 1.4) / 10.0)
    rows, cols = np.nonzero(red[134:391, 153:538])
    worst = max(polyline_distance(cx, cy, c + 153.5, r + 134.5) for r, c in zip(rows, cols))
    check("polar curve", rows.size > 0 and worst <= 1.0, "%d red pixels, largest distance %.2f pixels" % (rows.size, worst))
    centres = np.column_stack((cols + 153.5, rows + 134.5))
    missing = []
    for k in range(0, len(cx), max(1, len(cx) // 180)):
        if np.min(np.hypot(centres[:, 0] - cx[k], centres[:, 1] - cy[k])) > 1.5:
            missing.append((cx[k], cy[k]))
    check("polar coverage", not missing, "curve points without a red pixel: %s" % missing[:5])


def main():
    mode, path = sys.argv[1], sys.argv[2]
    img = np.asarray(Image.open(path).convert("RGB")).astype(int)
    results = [("size", img.shape[1] == W and img.shape[0] == H, "%d x %d" % (img.shape[1], img.shape[0]))]
    check = lambda name, ok, text: results.append((name, ok, text))
    if mode == "polar":
        polar(img, check)
    else:
        sine(img, check)
    for name, ok, text in results:
        print(("ok   " if ok else "FAIL ") + name + ": " + text)
    return 0 if all(ok for _, ok, _ in results) else 1


def sine(img, check):
    red = (img[:, :, 0] > 150) & (img[:, :, 1] < 100) & (img[:, :, 2] < 100)
    white = (img[:, :, 0] > 150) & (img[:, :, 1] > 150) & (img[:, :, 2] > 150)

    # The analytic curve, densely, at the pixel corners it maps to.
    xs = np.linspace(XR[0], XR[1], 200001)
    cx, cy = corners(*pixel(xs, np.sin(xs)))
    x0, _ = pixel(XR[0], 0.0)
    x1, _ = pixel(XR[1], 0.0)
    worst, empty, sampled = 0.0, [], 0
    for c in range(int(x0) + 2, int(x1) - 2, 5):
        rows = np.flatnonzero(red[:, c])
        sampled += 1
        if rows.size == 0:
            empty.append(c)
            continue
        near = np.abs(cx - (c + 0.5)) < 4.0
        for r in rows:
            worst = max(worst, polyline_distance(cx[near], cy[near], c + 0.5, r + 0.5))
    check("curve columns", not empty, "%d columns sampled, empty: %s" % (sampled, empty))
    check("curve on the sine", worst <= 1.0, "largest distance of a red pixel centre %.2f pixels" % worst)

    # X ticks: two pixels above the X axis line, within the area.
    _, yaxis = pixel(0.0, YR[0])
    row = int(yaxis) - 2
    got = runs(white[row, int(x0) - 3:int(x1) + 4])
    got = [g + int(x0) - 3 + 0.5 for g in got]
    want = [float(int(pixel(float(k), 0.0)[0])) for k in range(0, 11)]
    ok = len(got) == len(want) and all(abs(g - w) <= 1.0 for g, w in zip(got, want))
    check("x ticks", ok, "found %s, want %s" % (["%.1f" % g for g in got], ["%.1f" % w for w in want]))

    # Y ticks: two pixels right of the Y axis line, within the area.
    col = int(x0) + 2
    _, ytop = pixel(0.0, YR[1])
    got = runs(white[int(ytop) - 3:int(yaxis) + 2, col])
    got = [g + int(ytop) - 3 + 0.5 for g in got]
    want = sorted(float(int(pixel(0.0, YR[0] + 0.5 * k)[1])) for k in range(0, 7))
    ok = len(got) == len(want) and all(abs(g - w) <= 1.0 for g, w in zip(got, want))
    check("y ticks", ok, "found %s, want %s" % (["%.1f" % g for g in got], ["%.1f" % w for w in want]))


if __name__ == "__main__":
    sys.exit(main())
