#!/usr/bin/python3
"""Reference values for the derived histories of src/outfile (velocities and accelerations
in other frames, force groups in ship axes, manoeuvring values, continuous Euler angles).

Run with Debian's python (numpy, scipy):  /usr/bin/python3 tools/gen_derived_refs.py
Writes tests/data/outfile/derived_refs.tsv, one row per time step of an analytic motion.

The motion: centre of gravity x(t), y(t), z(t) and attitude angles roll phi(t), pitch
theta(t), yaw psi(t) as sums of sines; the yaw turns through more than two half turns and is
written wrapped into (-pi, pi], as the simulator writes it. Nothing of the routines under
test is used; every frame change goes through scipy.spatial.transform.Rotation and every
rate through numpy.gradient:
  R          Rotation.from_euler('ZYX', [psi, theta, phi]): ship axes to global axes
  v, a       numpy.gradient of x(t), and of that, on a local grid of spacing H
  w_e        vee(dR/dt R^T) of the rotation: the rotation vector of R(t+H) R(t-H)^T over 2H
  alpha_e    numpy.gradient of w_e
Input columns (what the store holds): P = (x, y, z, phi, theta, psi wrapped), V = (v,
R^T w_e), A = (R^T a, R^T alpha_e), F<g><c> = force group g in global axes, X1..X3 the
rudder command, rudder angle and propeller revolutions of the ship.
Expected columns: PC4..PC6 the angles made continuous (numpy.unwrap of the written angles),
U the position less PSTART and the steady advance USHIP*DTH*(step-1) in x, VS = (R^T v,
R^T w_e), VG = (v, w_e), AG = (a, alpha_e), FS<g><c> = R^T of the force group, M = (speed
|v_xy|, drift angle -atan2 of the velocity in the heading frame (the global frame turned by
the heading), heading wrapped into [-pi, pi], X1, X2, X3).
"""
import os

import numpy as np
from scipy.spatial.transform import Rotation

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "outfile")

NSTEP = 60
DTH = 0.05
TINIT = 0.0
USHIP = 1.2
PSTART = np.array([0.5, -0.3, -0.05, 0.0, 0.0, 2.9])
H = 1.0e-4


def position(t):
    x = PSTART[0] + USHIP * (t - TINIT) + 0.3 * np.sin(0.7 * t)
    y = PSTART[1] + 0.2 * np.sin(0.5 * t) + 0.4 * t
    z = PSTART[2] + 0.02 * np.cos(1.1 * t)
    return np.array([x, y, z])


def angles(t):
    phi = 0.25 * np.sin(0.9 * t + 0.3)
    theta = 0.12 * np.sin(0.6 * t + 1.0)
    psi = PSTART[5] + 2.5 * t + 0.1 * np.sin(1.3 * t)
    return np.array([phi, theta, psi])


def rot(t):
    phi, theta, psi = angles(t)
    return Rotation.from_euler("ZYX", [psi, theta, phi])


def grid(t):
    return t + H * np.arange(-2, 3)


def gradient_at(f, t):
    """Value of numpy.gradient of f at t on the grid t - 2H .. t + 2H."""
    vals = np.array([f(s) for s in grid(t)])
    return np.gradient(vals, H, axis=0)[2]


def omega_e(t):
    return (rot(t + H) * rot(t - H).inv()).as_rotvec() / (2 * H)


def force(t, g):
    return np.array([np.sin(t + g), np.cos(2 * t + g), 0.5 * g - t,
                     0.1 * g * np.sin(3 * t), -np.cos(t - g), 0.2 * t * g])


def wrap(a):
    return np.angle(np.exp(1j * a))


def main():
    steps = np.arange(1, NSTEP + 1)
    times = TINIT + (steps - 1) * DTH
    written_psi = np.array([wrap(angles(t)[2]) for t in times])
    # The yaw must stay clear of the odd multiples of pi at every step, so that the wrap of
    # the heading is not decided by the last bit.
    assert np.min(np.abs(np.abs(written_psi) - np.pi)) > 1e-3
    continuous = np.unwrap(written_psi)
    cols = ["step"] + [f"pstart{k}" for k in range(1, 7)] + ["uship", "dth"]
    cols += [f"P{k}" for k in range(1, 7)] + [f"V{k}" for k in range(1, 7)] + [f"A{k}" for k in range(1, 7)]
    cols += [f"F{g}{c}" for g in range(1, 6) for c in range(1, 7)] + ["X1", "X2", "X3"]
    cols += ["PC4", "PC5", "PC6"] + [f"U{k}" for k in range(1, 7)]
    cols += [f"VS{k}" for k in range(1, 7)] + [f"VG{k}" for k in range(1, 7)] + [f"AG{k}" for k in range(1, 7)]
    cols += [f"FS{g}{c}" for g in range(1, 6) for c in range(1, 7)] + [f"M{k}" for k in range(1, 7)]
    rows = []
    for i, t in zip(steps, times):
        r = rot(t)
        rinv = r.inv()
        x = position(t)
        ang = angles(t)
        v = gradient_at(position, t)
        a = gradient_at(lambda s: gradient_at(position, s), t)
        we = omega_e(t)
        alpha = gradient_at(omega_e, t)
        p = np.concatenate([x, ang[:2], [written_psi[i - 1]]])
        vin = np.concatenate([v, rinv.apply(we)])
        ain = np.concatenate([rinv.apply(a), rinv.apply(alpha)])
        forces = [force(t, g) for g in range(1, 6)]
        rudder = np.array([0.1 * np.sin(t), 0.08 * np.sin(t - 0.2), 1.5 + 0.01 * t])
        pc = np.concatenate([x, ang[:2], [continuous[i - 1]]])
        steady = PSTART.copy()
        steady[0] += USHIP * DTH * (i - 1)
        u = pc - steady
        vs = np.concatenate([rinv.apply(v), rinv.apply(we)])
        vg = np.concatenate([v, we])
        ag = np.concatenate([a, alpha])
        fs = [np.concatenate([rinv.apply(f[:3]), rinv.apply(f[3:])]) for f in forces]
        heading = wrap(continuous[i - 1])
        vh = Rotation.from_euler("z", -heading).apply(v)
        speed = np.hypot(v[0], v[1])
        drift = -np.arctan2(vh[1], vh[0])
        m = [speed, drift, heading, *rudder]
        row = [int(i), *PSTART, USHIP, DTH, *p, *vin, *ain]
        row += [c for f in forces for c in f] + list(rudder)
        row += list(pc[3:]) + list(u) + list(vs) + list(vg) + list(ag)
        row += [c for f in fs for c in f] + m
        rows.append(row)
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "derived_refs.tsv"), "w") as out:
        out.write("\t".join(cols) + "\n")
        for row in rows:
            out.write("\t".join(repr(float(c)) if not isinstance(c, int) else str(c) for c in row) + "\n")


if __name__ == "__main__":
    main()
