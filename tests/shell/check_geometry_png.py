#!/usr/bin/python3
"""Reads the 2-D geometry view of the generated box hull from its image.

    check_geometry_png.py FILE

The view looks along X: Y on the horizontal, Z on the vertical axis, with true aspect. Each
station of the box runs from (Y, Z) = (0, -5) to (10, 5) m, so the hull is drawn as the
diagonal of a square: its coloured pixels (the surface pen, neither black, white nor grey)
must span a box whose width and height agree within 3 %, and in every column of that box
they must lie on the rising diagonal within 3 pixels. Exits 1 when a check fails.
"""
import sys

import numpy as np
from PIL import Image


def main():
    img = np.asarray(Image.open(sys.argv[1]).convert('RGB')).astype(int)
    r, g, b = img[:, :, 0], img[:, :, 1], img[:, :, 2]
    spread = np.maximum(np.maximum(r, g), b) - np.minimum(np.minimum(r, g), b)
    coloured = spread > 80
    rows, cols = np.nonzero(coloured)
    if len(rows) == 0:
        print("FAIL: no coloured pixels")
        return 1
    x0, x1, y0, y1 = cols.min(), cols.max(), rows.min(), rows.max()
    w, h = x1 - x0, y1 - y0
    print("hull pixels: columns %d..%d, rows %d..%d (%d x %d)" % (x0, x1, y0, y1, w, h))
    ok = True
    if abs(w - h) > 0.03 * max(w, h):
        print("FAIL: not square (true aspect of a 10 x 10 m diagonal)")
        ok = False
    worst = 0.0
    for c in range(x0, x1 + 1):
        rr = rows[cols == c]
        if len(rr) == 0:
            continue
        want = y1 - (c - x0) * h / max(w, 1)
        worst = max(worst, abs(rr.mean() - want))
    print("largest distance from the diagonal: %.1f pixels" % worst)
    if worst > 3.0:
        print("FAIL: the pixels leave the diagonal")
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
