#!/usr/bin/python3
"""Reference of the panel-loop tests (tests/hull/panel_loops_test.cpp), by polygon clips with
shapely and the moments of the clipped polygons by Green's theorem (numpy). Hulls:
  box:  -1 <= x <= 1, -0.5 <= y <= 0.5, -0.5 <= z <= 0.5;
  vee:  prism -1 <= x <= 1 of the section with keel (0, -0.5) and deck z = 0.5, half
        breadth 0.8 (z + 0.5); 'half vee' is its side y >= 0.
Calm water z <= 0. Lines: 'name value...'."""
import numpy as np
from shapely.geometry import Polygon, box

def moments(poly):
    """area, int x, int x^2, int y^2, int y, int x y of a polygon (x, y plane)."""
    if poly.is_empty:
        return np.zeros(6)
    x, y = np.array(poly.exterior.coords.xy)
    if poly.exterior.is_ccw is False:
        x, y = x[::-1], y[::-1]
    x0, y0, x1, y1 = x[:-1], y[:-1], x[1:], y[1:]
    c = x0 * y1 - x1 * y0
    A = c.sum() / 2
    Sx = ((x0 + x1) * c).sum() / 6
    Sy = ((y0 + y1) * c).sum() / 6
    Sxx = ((x0**2 + x0 * x1 + x1**2) * c).sum() / 12
    Syy = ((y0**2 + y0 * y1 + y1**2) * c).sum() / 12
    Sxy = ((x0 * y1 + 2 * x0 * y0 + 2 * x1 * y1 + x1 * y0) * c).sum() / 24
    return np.array([A, Sx, Sxx, Syy, Sy, Sxy])

wet = box(-10, -10, 10, 0)                      # z <= 0 in a (u, z) plane
sections = {
    "box": Polygon([(-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5)]),
    "vee": Polygon([(0, -0.5), (0.8, 0.5), (-0.8, 0.5)]),
}
sections["halfvee"] = sections["vee"].intersection(box(0, -10, 10, 10))

def out(name, vals):
    print(name, " ".join(f"{v:.9g}" for v in vals))

# Volume beyond x = c (A): the submerged section times the kept length.
for hull in ("box", "vee", "halfvee"):
    sec = sections[hull].intersection(wet)
    for c, side in ((0.0, 1), (0.3, -1)):
        lo, hi = (c, 1.0) if side >= 0 else (-1.0, c)
        v = sec.area * (hi - lo)
        y = sec.centroid.x if hull != "halfvee" else 0.0
        vol = v if hull != "halfvee" else 2 * v
        out(f"loopA {hull} {c} {side}", [vol, (lo + hi) / 2, y, sec.centroid.y])
# Volume beyond y = c (B): the submerged section beyond the plane times the length 2.
for hull in ("box", "vee", "halfvee"):
    whole = sections["vee"] if hull == "halfvee" else sections[hull]
    sec = whole.intersection(wet)
    for c, side in ((0.25, 1), (-0.1, -1), (0.1, 1)):
        part = sec.intersection(box(c, -10, 10, 10) if side >= 0 else box(-10, -10, c, 10))
        out(f"loopB {hull} {c} {side}", [2 * part.area, 0.0, part.centroid.x, part.centroid.y])
# Waterplane of the vee (a rectangle 2 x 1.6 at z = 0): whole, y >= yc, x > xc.
wp = box(-1, -0.4, 1, 0.4)
out("wl vee ship", moments(wp))
for yc in (0.25, -0.1):
    out(f"wl vee y {yc}", moments(wp.intersection(box(-10, yc, 10, 10))))
for xc in (0.0, -0.6):
    out(f"wl vee x {xc}", moments(wp.intersection(box(xc, -10, 10, 10))))
# Transverse sections of the vee below z = 0 (u = y): A, Mu, Iuu, Izz, Mz, Iuz, breadth.
for hull in ("vee", "halfvee"):
    whole = sections["vee"]
    sec = whole.intersection(wet)
    m = moments(sec)  # in (y, z): A, int y, int y^2, int z^2, int z, int y z
    b = sec.bounds
    out(f"section {hull}", [m[0], 0.0 if hull == "halfvee" else m[1], m[2], m[3], m[4],
                            0.0 if hull == "halfvee" else m[5], b[2] - b[0]])
