#!/usr/bin/python3
"""Finds the box hull in the 3-D geometry view and compares it with the view's projection.

    check_geom3d_png.py FILE

The view is the 3-D default fitted to the box (output units, m): stations x = -50, 0, 50,
waterlines (y, z) = (0, -5), (5, 0), (10, 5); centre the middle of the box (0, 5, 0),
radius 0.6 x 100 / tan(20 deg), azimuth 90 and elevation 0 (the eye on +y), parallel
projection of a window of half-width w = R tan(20 deg) across the image: screen right is
-x, up is +z, so pixel column W (w - x) / 2w and row H/2 - W z / 2w. The curves of the
component are drawn in colour: their pixels must span the projected box within 3 pixels.
Exits 1 when a check fails.
"""
import math
import sys

import numpy as np
from PIL import Image


def main():
    img = np.asarray(Image.open(sys.argv[1]).convert('RGB')).astype(int)
    height, width = img.shape[0], img.shape[1]
    r = 0.6 * 100.0 / math.tan(math.radians(20.0))
    w = r * math.tan(math.radians(20.0))
    cols = [width * (w - x) / (2 * w) for x in (-50.0, 50.0)]
    rows = [height / 2.0 - width * z / (2 * w) for z in (-5.0, 5.0)]
    want = (min(cols), max(cols), min(rows), max(rows))
    spread = img.max(axis=2) - img.min(axis=2)
    rr, cc = np.nonzero(spread > 80)
    if len(rr) == 0:
        print("FAIL: no coloured pixels")
        return 1
    got = (cc.min(), cc.max() + 1, rr.min(), rr.max() + 1)
    print("hull pixels: columns %d..%d rows %d..%d; projected %.1f..%.1f, %.1f..%.1f" % (*got, *want))
    ok = all(abs(g - p) <= 3.0 for g, p in zip(got, want))
    if not ok:
        print("FAIL: the hull is not where the projection puts it")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
