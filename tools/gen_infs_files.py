#!/usr/bin/python3
"""Writes the small input-free-surface (INFS) files of the seaway tests and the reference
values of their fields, from known analytic surfaces.

Records are sequential unformatted: 4-byte little-endian lengths around each record.
Fields are linear in x, y and t (so that the triangle and time interpolation reproduce
them exactly) on a panel grid of quadrilaterals and triangles, and on a structured grid.

usage: gen_infs_files.py OUTDIR"""
import struct
import sys
from pathlib import Path

import numpy as np


def rec(fmt, *vals):
    body = struct.pack("<" + fmt, *vals)
    return struct.pack("<i", len(body)) + body + struct.pack("<i", len(body))


def field(x, y, t):
    """Elevation and velocities of the analytic surface, dimensional (metres, seconds)."""
    eta = 0.4 + 0.02 * x - 0.03 * y + 0.05 * t
    u = 0.3 - 0.01 * x + 0.002 * y
    v = -0.2 + 0.004 * x + 0.01 * y
    w = 0.1 + 0.003 * x - 0.005 * y + 0.02 * t
    return eta, u, v, w


def point_rec(x, y, t):
    return rec("6f", x, y, *field(x, y, t))


def panel_lattice():
    """A 4 x 3 lattice of points 10 m apart; the left column of cells as quadrilaterals,
    the others split into two triangles each (numbered from 1, row by row)."""
    xs = np.arange(4) * 10.0
    ys = np.arange(3) * 10.0 - 10.0
    pts = [(x, y) for y in ys for x in xs]
    pans = []
    for j in range(2):
        for i in range(3):
            p1 = i + 1 + j * 4
            p2, p3, p4 = p1 + 1, p1 + 5, p1 + 4
            if i == 0:
                pans.append((p1, p2, p3, p4))
            else:
                pans.append((p1, p2, p3, 0))
                pans.append((p1, p3, p4, 0))
    return pts, pans


def header(version, isea_components):
    out = rec("4s", b"skip")
    if version == 2:
        out += rec("40s", b"INFS2 generated test surface".ljust(40))
    out += rec("4f", 1.0, 9.81, 100.0, 0.0)
    if version == 2:
        for v in ((1.0, 2.0, 3.0), (10.0, 20.0, 30.0), (0.5, 1.0, 1.5), (4.0, 5.0, 6.0)):
            out += rec("3f", *v)
    if not isea_components:
        out += rec("i", 0)
    else:
        out += rec("i", 1) + rec("i", len(isea_components))
        for c in isea_components:
            out += rec("7f", *c)
        out += rec("i", 2) + rec("if", 1, 0.0) + rec("if", 10, 1.0)
    return out


def panel_file(times, version=2, components=()):
    pts, pans = panel_lattice()
    out = header(version, list(components)) + rec("i", len(times))
    for k, t in enumerate(times):
        out += rec("ifi", k + 1, t, 1) + rec("6f", 1.0, 2.0, 3.0, 0.1, 0.2, 0.3)
        out += rec("3i", -1, len(pts), len(pans))
        for x, y in pts:
            out += point_rec(x, y, t)
        for p in pans:
            out += rec("4i", *p)
    return out


def structured_file(ni, nj, dxg=5.0, y0=-10.0):
    out = header(1, []) + rec("i", 1)
    out += rec("ifi", 1, 0.0, 1) + rec("6f", 0, 0, 0, 0, 0, 0) + rec("3i", 0, ni, nj)
    for j in range(abs(nj)):
        for i in range(ni):
            out += point_rec(i * dxg, y0 + j * dxg, 0.0)
    return out


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    comps = [(0.8, 30.0, 1.5, 0.0, 0.0, 1.0, 0.8 ** 2 / 9.81), (1.1, -45.0, 0.5, 90.0, 1.0, 0.0, 1.1 ** 2 / 9.81)]
    unsteady = panel_file([0.0, 2.0, 4.0], components=comps)
    (out / "infs_panels.bin").write_bytes(unsteady)
    # The same file cut in the middle of its last step's points.
    (out / "infs_truncated.bin").write_bytes(unsteady[: len(unsteady) - 300])
    (out / "infs_structured.bin").write_bytes(structured_file(5, 4))
    (out / "infs_one_column.bin").write_bytes(structured_file(1, 3))

    # Reference values: points in the run's units (L = 100, g = 9.81), the field there.
    g, L = 9.81, 100.0
    rows = []
    for (x, y, t) in [(0.05, 0.0, 0.0), (0.123, -0.04, 1.0 / np.sqrt(L / g)), (0.29, 0.095, 3.7 / np.sqrt(L / g)),
                      (0.0, -0.05, 4.0 / np.sqrt(L / g)), (0.3, 0.1, 2.0 / np.sqrt(L / g)),
                      (0.155, 0.0499, 0.5 / np.sqrt(L / g))]:
        eta, u, v, w = field(x * L, y * L, t * np.sqrt(L / g))
        s = np.sqrt(g * L)
        rows.append((x, y, t, eta / L, u / s, v / s, w / s))
    with open(out / "infs_panels_refs.tsv", "w") as f:
        f.write("x\ty\tt\teta\tu\tv\tw\n")
        for r in rows:
            f.write("\t".join(f"{v:.9g}" for v in r) + "\n")


if __name__ == "__main__":
    main()
