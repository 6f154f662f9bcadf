#!/usr/bin/python3
"""Righting arms of the box barge of the GZ tests heeled in a beam wave and balanced in
sinkage, by an exact integration of its wet cross-section, independent of the panel method.

Box (non-dimensional, ship length 1) in the geometry frame: x -0.5 .. 0.5, y -0.08 .. 0.08,
z -0.05 .. 0.05, centre of gravity G = (0, 0, 0.01). The step lies at rest but for a heave
of 0.03, so the analysis places the box with G at R = (0, 0, 0.03): z -0.03 .. 0.07. Heel
phi turns y towards z about R; the balancing then sinks the box by s until its vertical
force equals that of the box as given in calm water (option 3), the area 0.16 x 0.05.

The wave: one deep-water component travelling along +y at time 0, without decay of its
pressure with depth, elevation eta(y) = A cos(k y + p), A = 0.03, k = pi, p = pi / 2, so
that the head on the hull is eta(y) - z, zero on the surface. The load of that head on the
wet hull is the integral over the wet section D (the box's section below eta, times the
length 1) of -grad(head) = (0, -eta'(y), 1); its moment about a point Q, in x,
  Mx = integral over D of (y - Qy) + (z - Qz) eta'(y),
and the arm Mx / (-Fz). The ends of the box carry forces along x only and add nothing.
D is integrated in strips of y, the surface a chord across each, the strips clipped exactly.
The arm is given about R and about R lowered by the sinkage: they differ by s Fy / Fz.

Run:  /usr/bin/python3 gz_wave_ref.py > gz_wave_ref.txt
"""
import math

B, ZLO, ZHI, GZ = 0.08, -0.05, 0.05, 0.01
HEAVE = 0.03
A, K, P = 0.03, math.pi, math.pi / 2
TARGET = 2 * B * (0.0 - ZLO)
STRIPS = 4000


def eta(y):
    return A * math.cos(K * y + P)


def deta(y):
    return -A * K * math.sin(K * y + P)


def clip(poly, keep):
    """Sutherland-Hodgman: the part of the polygon where keep(point) >= 0 (keep linear)."""
    out = []
    for i, p in enumerate(poly):
        q = poly[(i + 1) % len(poly)]
        fp, fq = keep(p), keep(q)
        if fp >= 0:
            out.append(p)
        if (fp >= 0) != (fq >= 0):
            t = fp / (fp - fq)
            out.append((p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])))
    return out


def area_centroid(poly):
    a = cy = cz = 0.0
    for i, p in enumerate(poly):
        q = poly[(i + 1) % len(poly)]
        c = p[0] * q[1] - q[0] * p[1]
        a += c
        cy += (p[0] + q[0]) * c
        cz += (p[1] + q[1]) * c
    if abs(a) < 1e-300:
        return 0.0, 0.0, 0.0
    return a / 2, cy / (3 * a), cz / (3 * a)


def section(phi, s):
    """The box section placed, heeled by phi about R and sunk by s, counter-clockwise."""
    c, sn = math.cos(phi), math.sin(phi)
    pts = []
    for y, z in ((-B, ZLO), (B, ZLO), (B, ZHI), (-B, ZHI)):
        z = z - GZ + HEAVE
        pts.append((c * y - sn * (z - HEAVE), HEAVE + sn * y + c * (z - HEAVE) - s))
    return pts


def loads(phi, s):
    """Fy, Fz and the integrals of (y, (z - HEAVE) eta') over the wet section."""
    poly = section(phi, s)
    ylo, yhi = min(p[0] for p in poly), max(p[0] for p in poly)
    h = (yhi - ylo) / STRIPS
    fy = fz = my = mz = 0.0
    for i in range(STRIPS):
        y0, y1 = ylo + i * h, ylo + (i + 1) * h
        e0, e1 = eta(y0), eta(y1)
        part = clip(poly, lambda p: p[0] - y0)
        part = clip(part, lambda p: y1 - p[0]) if len(part) > 2 else []
        part = clip(part, lambda p: e0 + (e1 - e0) * (p[0] - y0) / h - p[1]) if len(part) > 2 else []
        if len(part) < 3:
            continue
        a, cy, cz = area_centroid(part)
        d = deta(cy)
        fy -= a * d
        fz += a
        my += a * cy
        mz += a * (cz - HEAVE) * d
    return fy, fz, my, mz


def balanced(phi):
    """The sinkage that gives the target force (secant steps), and the loads there."""
    s0, s1 = 0.0, 0.01
    f0, f1 = loads(phi, s0)[1] - TARGET, loads(phi, s1)[1] - TARGET
    for _ in range(30):
        if abs(f1) < 1e-14:
            break
        s0, s1, f0 = s1, s1 - f1 * (s1 - s0) / (f1 - f0), f1
        f1 = loads(phi, s1)[1] - TARGET
    return s1, loads(phi, s1)


def main():
    for deg in (-20.0, -10.0, 0.0, 10.0, 20.0):
        s, (fy, fz, my, mz) = balanced(math.radians(deg))
        about_r = -(my + mz) / fz
        about_sunk = -(my + mz - s * fy) / fz
        print(f"{deg:.1f} {s:.10f} {fy / fz:.10f} {about_r:.10f} {about_sunk:.10f}")


main()
