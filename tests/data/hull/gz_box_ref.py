#!/usr/bin/python3
"""Righting arms of the box barge of the GZ tests, by an exact clip of its cross-section
(heel, GZ) or its longitudinal section (trim, GZL) in shapely, independent of the panel
method: the hull is prismatic along the turning axis, so the displaced volume and its
centre are those of the clipped polygon.

Box (non-dimensional, ship length 1), relative to the centre of gravity G at the origin
as the analysis places it for a step at rest: x -0.5 .. 0.5, y -0.08 .. 0.08,
z -0.06 .. 0.04. Heel phi turns y towards z, trim theta turns z towards x, both about G.

Cases (option as the GZ dialogue numbers it):
  0  fixed waterline: the turned box as it lies, water at z = 0;
  1  constant displacement: sunk until the area equals the upright area below z = 0;
  3  static displacement: sunk until the area equals that of draft 0.05 (the box as given,
     G 0.01 above the calm waterplane).
The arm is the lever of the buoyancy about the (sunk) G: -y_B for heel, x_B for trim.
Statistics as the analysis defines them, from the arms of the angles listed.

Run:  /usr/bin/python3 gz_box_ref.py > gz_box_ref.txt
"""
import math

from shapely import affinity
from shapely.geometry import box

L, B, ZB, ZT = 1.0, 0.16, -0.06, 0.04
BIG = 10.0


def wet(poly, level):
    return poly.intersection(box(-BIG, -BIG, BIG, level))


def arm(section, angle_deg, target, heel):
    # heel: (y, z) turned counter-clockwise; trim: (x, z) turned clockwise.
    turned = affinity.rotate(section, angle_deg if heel else -angle_deg, origin=(0.0, 0.0))
    level = 0.0
    if target is not None:
        lo, hi = -1.0, 1.0
        for _ in range(200):
            mid = 0.5 * (lo + hi)
            if wet(turned, mid).area < target:
                lo = mid
            else:
                hi = mid
        level = 0.5 * (lo + hi)
    part = wet(turned, level)
    c = part.centroid.x
    return -c if heel else c


def statistics(P, N):
    """P, N: (angle, arm) of the positive and negative sides, upright first."""
    gm = (P[1][1] - N[1][1]) / ((P[1][0] - N[1][0]) * math.pi / 180.0)
    mx = P[0]
    for e in P[1:]:
        if e[1] > mx[1]:
            mx = e
    mn = N[0]
    for e in N[1:]:
        if e[1] < mn[1]:
            mn = e

    def vanish(S, sign):
        for e in range(1, len(S)):
            a0, g0 = S[e - 1]
            a1, g1 = S[e]
            if (sign * g1 < 0.0) and (sign * g0 >= 0.0):
                if e == 1:
                    return S[0][0]
                return a0 * (-g1) / (g0 - g1) + a1 * g0 / (g0 - g1)
        return S[-1][0]

    return (P[0][1], gm, mx[1], mx[0], mn[1], mn[0], vanish(P, 1.0), vanish(N, -1.0))


def main():
    heel_section = box(-B / 2, ZB, B / 2, ZT)
    trim_section = box(-L / 2, ZB, L / 2, ZT)
    cases = [
        ("GZ", 0, heel_section, True, 90.0, 18, None),
        ("GZ", 1, heel_section, True, 90.0, 18, B * (-ZB)),
        ("GZ", 3, heel_section, True, 90.0, 18, B * 0.05),
        ("GZL", 0, trim_section, False, 20.0, 10, None),
        ("GZL", 1, trim_section, False, 20.0, 10, L * (-ZB)),
    ]
    for name, option, section, heel, amax, n, target in cases:
        sides = []
        for sign in (1.0, -1.0):
            side = []
            for i in range(n + 1):
                a = sign * amax * (i / n)
                side.append((a, arm(section, a, target, heel)))
            sides.append(side)
        for a, g in reversed(sides[1][1:]):
            print(f"{name} {option} arm {a:.1f} {g:.10f}")
        for a, g in sides[0]:
            print(f"{name} {option} arm {a:.1f} {g:.10f}")
        st = statistics(sides[0], sides[1])
        print(f"{name} {option} stats " + " ".join(f"{v:.10f}" for v in st))


main()
