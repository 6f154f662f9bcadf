#!/usr/bin/python3
"""The fastest small-oscillation mode of a cargo hanging still on several rigid cables, with
its cables' lengths left free (they only take motions away), written to
tests/data/crane/cable_modes_refs.txt (rad/s), one line a rig; and, for the rigs whose
fastest mode the cables leave free, the same with the cables holding their lengths.

Worked out in the cargo's reference point and Euler angles (roll, pitch, yaw; R = Rz Ry Rx),
by finite differences: the kinetic energy's mass matrix (the centre of gravity's velocity
and the turn about it), the Hessian of the Lagrangian V + sum T_c g_c (V the weight's
potential, g_c = |tip_c - attachment_c| - L_c each cable, T_c the tensions of the statics,
least squares), then the generalized eigenvalues of both (scipy's eigh) on the null space
(scipy's null_space) of what is held: the held freedoms (pitch with two cables; sideways
place of the attachment points' centroid, pitch and yaw with four), and with the cables
the cables' lengths too. With three degrees of freedom the cargo is a point and does not
turn.

Each rig hangs still under boom tips of a ship at rest, its cables vertical (a V: meeting at
one point), from tips at z = 30 m."""
import math
import sys

import numpy as np
from scipy.linalg import eigh, null_space

G = 9.80665  # the gravity of the ship records the tests write


def rotation(a):
    cf, sf, ct, st, cp, sp = math.cos(a[0]), math.sin(a[0]), math.cos(a[1]), math.sin(a[1]), math.cos(a[2]), math.sin(a[2])
    rx = np.array([[1, 0, 0], [0, cf, -sf], [0, sf, cf]])
    ry = np.array([[ct, 0, st], [0, 1, 0], [-st, 0, ct]])
    rz = np.array([[cp, -sp, 0], [sp, cp, 0], [0, 0, 1]])
    return rz @ ry @ rx


def fastest_mode(rig, lengths_held=False):
    m, icg, rcg = rig["mass"], np.array(rig["inertia"]), np.array(rig["cg"])
    tips, attach = np.array(rig["tips"]), np.array(rig["attach"])
    six = rig["dof"] == 6
    n = len(tips)
    lengths = np.full(n, rig["length"])
    # The reference point where the cables hang still: level, under the tips (a V: its apex).
    if six:
        x0 = tips[0] - attach[0] - np.array([0, 0, rig["length"]])
    else:
        half = np.linalg.norm(tips[1] - tips[0]) / 2
        x0 = (tips[0] + tips[1]) / 2 - np.array([0, 0, math.sqrt(rig["length"] ** 2 - half ** 2)])
    q0 = np.concatenate([x0, np.zeros(3)]) if six else x0.copy()
    nq = len(q0)

    def parts(q):
        x = q[:3]
        R = rotation(q[3:]) if six else np.eye(3)
        return x, R

    def cg(q):
        x, R = parts(q)
        return x + R @ rcg

    def cables(q):
        x, R = parts(q)
        return np.array([np.linalg.norm(tips[c] - x - R @ attach[c]) - lengths[c] for c in range(n)])

    def held(q):
        if not six:
            return np.zeros(0)
        x, R = parts(q)
        rows = [q[4]]  # pitch
        if n == 4:
            centroid = np.mean([x + R @ attach[c] for c in range(n)], axis=0)
            rows = [centroid[1], q[4], q[5]]
        return np.array(rows)

    def constraints(q):
        return np.concatenate([cables(q), held(q)])

    def potential(q):
        return m * G * cg(q)[2]

    eps = 1e-5

    def jacobian(f, q):
        cols = []
        for i in range(nq):
            d = np.zeros(nq)
            d[i] = eps
            cols.append((np.atleast_1d(f(q + d)) - np.atleast_1d(f(q - d))) / (2 * eps))
        return np.array(cols).T

    def hessian(f, q):
        h = 1e-4
        H = np.zeros((nq, nq))
        for i in range(nq):
            for j in range(nq):
                di, dj = np.zeros(nq), np.zeros(nq)
                di[i], dj[j] = h, h
                H[i, j] = (f(q + di + dj) - f(q + di - dj) - f(q - di + dj) + f(q - di - dj)) / (4 * h * h)
        return (H + H.T) / 2

    # The tensions of the statics, the cables alone holding the weight: grad V + C^T lam = 0.
    C = jacobian(cables, q0)
    lam, *_ = np.linalg.lstsq(C.T, -jacobian(potential, q0)[0], rcond=None)
    resid = jacobian(potential, q0)[0] + C.T @ lam
    assert np.linalg.norm(resid) < 1e-6 * m * G, resid
    assert np.all(lam > 0), lam  # every cable pulls
    K = hessian(lambda q: potential(q) + lam @ cables(q), q0)

    # The mass matrix: the centre of gravity's velocity and the rate of turn, per rate of q.
    Jv = jacobian(cg, q0)
    M = m * Jv.T @ Jv
    if six:
        R0 = rotation(q0[3:])
        Jw = np.zeros((3, nq))
        for i in range(nq):
            d = np.zeros(nq)
            d[i] = eps
            W = (rotation((q0 + d)[3:]) - rotation((q0 - d)[3:])) / (2 * eps) @ R0.T  # [w x], earth axes
            Jw[:, i] = [W[2, 1], W[0, 2], W[1, 0]]
        Iearth = R0 @ icg @ R0.T
        M += Jw.T @ Iearth @ Jw
    N = null_space(jacobian(constraints if lengths_held else held, q0)) if six or lengths_held else np.eye(nq)
    w2 = eigh(N.T @ K @ N, N.T @ M @ N, eigvals_only=True)
    return math.sqrt(max(w2.max(), 0.0))


def box(m, a, b, c):
    """The inertia about its centre of a uniform box a x b x c (x, y, z)."""
    return [[m * (b * b + c * c) / 12, 0, 0], [0, m * (a * a + c * c) / 12, 0], [0, 0, m * (a * a + b * b) / 12]]


RIGS = {
    # The 20 t module 8 x 4 x 3 m, its attachment points on its top 4 m either side of its
    # centre along x, two 10 m cables: it rolls about the line of its attachment points
    # under the swing.
    "module_two_cables": dict(dof=6, mass=20000.0, inertia=box(20000.0, 8, 4, 3), cg=[0, 0, 0], length=10.0,
                              tips=[[4, -10, 30], [-4, -10, 30]], attach=[[4, 0, 1.5], [-4, 0, 1.5]]),
    # The same with its centre of gravity 1.5 m forward and 0.5 m down: the forward cable
    # carries 11/16 of the weight.
    "module_cg_forward": dict(dof=6, mass=20000.0, inertia=box(20000.0, 8, 4, 3), cg=[1.5, 0, -0.5], length=10.0,
                              tips=[[4, -10, 30], [-4, -10, 30]], attach=[[4, 0, 1.5], [-4, 0, 1.5]]),
    # The first on 3 m cables.
    "module_short_cables": dict(dof=6, mass=20000.0, inertia=box(20000.0, 8, 4, 3), cg=[0, 0, 0], length=3.0,
                                tips=[[4, -10, 30], [-4, -10, 30]], attach=[[4, 0, 1.5], [-4, 0, 1.5]]),
    # A 5 t container 6.06 x 2.44 x 2.59 m on four 15 m cables to its top corners.
    "container_four_cables": dict(dof=6, mass=5000.0, inertia=box(5000.0, 6.06, 2.44, 2.59), cg=[0, 0, 0],
                                  length=15.0,
                                  tips=[[3.03, -8.78, 30], [3.03, -11.22, 30], [-3.03, -8.78, 30], [-3.03, -11.22, 30]],
                                  attach=[[3.03, 1.22, 1.295], [3.03, -1.22, 1.295], [-3.03, 1.22, 1.295],
                                          [-3.03, -1.22, 1.295]]),
    # A 2 t point on two 1 m cables from tips 1.2 m apart along y (3 degrees of freedom).
    "vee_point": dict(dof=3, mass=2000.0, inertia=np.zeros((3, 3)), cg=[0, 0, 0], length=1.0,
                      tips=[[0, -10.6, 30], [0, -9.4, 30]], attach=[[0, 0, 0], [0, 0, 0]]),
}

if __name__ == "__main__":
    out = open(sys.argv[1], "w") if len(sys.argv) > 1 else sys.stdout
    for name, rig in RIGS.items():
        print(f"{name} {fastest_mode(rig):.6f}", file=out)
        print(f"{name}_lengths_held {fastest_mode(rig, True):.6f}", file=out)
