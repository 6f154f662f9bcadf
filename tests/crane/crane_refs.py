#!/usr/bin/python3
"""Reference numbers of the crane tests, written to tests/data/crane/crane_refs.txt.

pendulum_period_40deg, pendulum_period_2deg: the period of a plane pendulum of length 1
under gravity 1 released at rest at 40 (2) degrees, 4 sqrt(L/g) K(m) with m = sin^2(theta/2)
(scipy's ellipk takes m).
heave_ratio_half: the steady amplitude ratio of a mass on an undamped spring whose support
heaves at half the spring's natural frequency: the harmonic balance of
x'' = -kappa^2 (x - y), y = sin(w t) solved by numpy, checked by scipy's solve_ivp."""
import math
import sys

import numpy as np
from scipy.integrate import solve_ivp
from scipy.special import ellipk

out = open(sys.argv[1], "w") if len(sys.argv) > 1 else sys.stdout
for deg in (40.0, 2.0):
    m = math.sin(math.radians(deg / 2.0)) ** 2
    print(f"pendulum_period_{deg:.0f}deg {4.0 * ellipk(m):.12f}", file=out)

kappa, w = 2.0, 1.0
# Harmonic balance of x = a sin(w t) + b cos(w t) in x'' + kappa^2 x = kappa^2 sin(w t).
M = np.array([[kappa ** 2 - w ** 2, 0.0], [0.0, kappa ** 2 - w ** 2]])
a, b = np.linalg.solve(M, np.array([kappa ** 2, 0.0]))
# The same from scipy's integration started on that solution: it stays on it.
t = np.linspace(0.0, 20.0, 2001)
sol = solve_ivp(lambda tt, s: [s[1], -kappa ** 2 * (s[0] - math.sin(w * tt))], (0.0, 20.0), [b, a * w],
                t_eval=t, rtol=1e-12, atol=1e-12)
A = np.column_stack([np.sin(w * t), np.cos(w * t)])
c, *_ = np.linalg.lstsq(A, sol.y[0], rcond=None)
assert abs(math.hypot(c[0], c[1]) - math.hypot(a, b)) < 1e-8
print(f"heave_ratio_half {math.hypot(a, b):.12f}", file=out)

# sea_{rigid,elastic}_{roll,pitch,yaw}: the largest cargo angles (degrees) over 60 s of a 2 t
# cargo, inertia 1000 kg m^2 about each axis of its centre of gravity, hung by its point 1 m
# above the centre of gravity from a 10 m cable (rigid: a static stretch of 0.1 mm, elastic:
# 50 mm) from a boom tip at (6, 0, 15) m of a ship whose centre of gravity heaves 1 m, rolls
# 5 and pitches 2 degrees, sin(2 pi t / 8 s), R = Ry(pitch) Rx(roll). The cargo starts hanging
# still with the ship's velocity. A rigid body (centre of gravity, quaternion, body rates)
# integrated by scipy's DOP853; the angles are roll, pitch, yaw of R = Rz Ry Rx.
g = 9.81


def rot(f, t):
    cf, sf, ct, st = math.cos(f), math.sin(f), math.cos(t), math.sin(t)
    return np.array([[ct, 0, st], [0, 1, 0], [-st, 0, ct]]) @ np.array([[1, 0, 0], [0, cf, -sf], [0, sf, cf]])


def quat_matrix(q):
    w, x, y, z = q / np.linalg.norm(q)
    return np.array([[1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)],
                     [2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)],
                     [2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)]])


def sea_angles(stretch, L0=10.0, m=2000.0, inertia=(1000.0, 1000.0, 1000.0), below=1.0):
    w = 2 * math.pi / 8.0
    k = m * g / stretch
    I = np.array(inertia)
    rb = np.array([0.0, 0.0, below])  # the attachment point from the centre of gravity, body axes
    tip0 = np.array([6.0, 0.0, 15.0])

    def tip(t):
        s = math.sin(w * t)
        return rot(math.radians(5.0) * s, math.radians(2.0) * s) @ tip0 + np.array([0.0, 0.0, s])

    x0 = tip(0.0) - np.array([0.0, 0.0, L0 + stretch]) - rb
    y0 = np.concatenate([x0, [0.0, 0.0, w], [1.0, 0.0, 0.0, 0.0], [0.0, 0.0, 0.0]])

    def rhs(t, y):
        v, q, om = y[3:6], y[6:10], y[10:13]
        R = quat_matrix(q)
        d = tip(t) - (y[:3] + R @ rb)
        n = np.linalg.norm(d)
        F = k * (n - L0) * d / n
        moment = np.cross(rb, R.T @ F)
        qw, qx, qy, qz = q
        qd = 0.5 * np.array([-qx * om[0] - qy * om[1] - qz * om[2], qw * om[0] + qy * om[2] - qz * om[1],
                             qw * om[1] + qz * om[0] - qx * om[2], qw * om[2] + qx * om[1] - qy * om[0]])
        return np.concatenate([v, F / m + np.array([0.0, 0.0, -g]), qd, (moment - np.cross(om, I * om)) / I])

    ts = np.arange(0.0, 60.0 + 1e-9, 0.1)
    sol = solve_ivp(rhs, (0.0, 60.0), y0, t_eval=ts, method="DOP853", rtol=1e-9, atol=1e-9)
    worst = np.zeros(3)
    for i in range(len(ts)):
        R = quat_matrix(sol.y[6:10, i])
        ang = (math.atan2(R[2, 1], R[2, 2]), -math.asin(max(-1.0, min(1.0, R[2, 0]))), math.atan2(R[1, 0], R[0, 0]))
        worst = np.maximum(worst, np.abs(np.degrees(ang)))
    return worst


for name, stretch in (("rigid", 1e-4), ("elastic", 0.05)):
    for axis, v in zip(("roll", "pitch", "yaw"), sea_angles(stretch)):
        print(f"sea_{name}_{axis} {v:.6f}", file=out)

# box_*: the closed box boat of examples/crane_boat.geo (1333 kg, 5 m x 2 m x 1 m, its centre
# of gravity at its middle, 555 kg m^2 about its long axis) in calm water, where the water
# carries k_w F_z, k_w = min(F_z / (M g), 0.9), F_z = rho g times the volume under water.
# box_draft, box_gm, box_roll_period: afloat it floats at the draft d where 0.9 rho g A d = M g,
# with the metacentric height GM = d/2 + B^2/(12 d) - KG (KG = 0.5 m) and the roll period
# 2 pi sqrt(I / (M g GM)); box_least_gm: the least GM at any draft within its height.
# box_apex, box_period, box_roll_multiplier: let go at rest with its keel 1.5 m deep, on a 10 m
# elastic cable of 0.05 m static stretch at its unloaded length hung 1.5 m above its middle,
# it bounces out of the water to the apex box_apex (its middle's height, m) every box_period
# seconds; a small heel then multiplies by box_roll_multiplier from one apex to the next (the
# larger eigenvalue of the bounce's map of roll and roll rate), the roll linearised about
# upright: I phi'' = -k_w rho g (I_wp + V (z_B - z_G)) phi, with I_wp = L B^3 / 12 while the
# waterline cuts its sides and nothing when it is dry or wholly under water.
rho, M_box, Lx, B, H = 1025.0, 1333.0, 5.0, 2.0, 1.0
I_roll, cap = M_box * (B * B + H * H) / 12.0, 0.9
k_cable = M_box * g / 0.05


def box_rhs(t, y):
    z, w, phi, om = y
    d = 0.5 - z
    dd = min(max(d, 0.0), H)
    fz = rho * g * Lx * B * dd
    ratio = fz / (M_box * g)
    kw = 0.0 if ratio <= 0.0 else min(ratio, cap)
    stiff = rho * g * (Lx * B ** 3 / 12.0 + Lx * B * dd * (dd / 2.0 - 0.5)) if 0.0 < d < H else 0.0
    stretch = (11.5 - 1.0) - (z + 1.5) - 10.0  # tip 11.5 m above the start's middle at z = -1
    pull = k_cable * stretch if stretch > 0.0 else 0.0
    return [w, (kw * fz - M_box * g - pull) / M_box, om, -kw * stiff * phi / I_roll]


def apex(t, y):
    return y[1]


apex.direction = -1
first = solve_ivp(box_rhs, (0.0, 4.0), [-1.0, 0.0, 0.0, 0.0], events=apex, rtol=1e-11, atol=1e-13, max_step=1e-3)
z_apex = first.y_events[0][0][0]


def one_bounce(phi, om):
    s = solve_ivp(box_rhs, (0.0, 6.0), [z_apex, 0.0, phi, om], events=apex, rtol=1e-11, atol=1e-14, max_step=1e-3)
    later = [i for i, te in enumerate(s.t_events[0]) if te > 1e-6][0]
    return s.t_events[0][later], s.y_events[0][later]


period, e1 = one_bounce(1e-6, 0.0)
_, e2 = one_bounce(0.0, 1e-6)
multipliers = np.linalg.eigvals(np.array([[e1[2], e2[2]], [e1[3], e2[3]]]) / 1e-6)
draft = M_box / (cap * rho * Lx * B)
gm = draft / 2.0 + B * B / (12.0 * draft) - 0.5
print(f"box_draft {draft:.6f}", file=out)
print(f"box_gm {gm:.6f}", file=out)
print(f"box_roll_period {2.0 * math.pi * math.sqrt(I_roll / (M_box * g * gm)):.6f}", file=out)
print(f"box_least_gm {min(x / 2.0 + B * B / (12.0 * x) - 0.5 for x in np.linspace(0.001, 0.999, 999)):.6f}", file=out)
print(f"box_apex {z_apex:.6f}", file=out)
print(f"box_period {period:.6f}", file=out)
print(f"box_roll_multiplier {min(multipliers.real):.6f}", file=out)
