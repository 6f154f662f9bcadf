#!/usr/bin/python3
"""Reference values for the rotation and rigid-body routines of src/core.

Run with Debian's python (numpy, scipy):  /usr/bin/python3 tools/gen_rotation_refs.py
Writes tests/data/core/rotation_refs.tsv and tests/data/core/rigid_body_refs.tsv.

Everything comes from scipy.spatial.transform.Rotation and numerical differentiation;
no formula of the routines under test is used:
  R      body-to-earth, Rotation.from_euler('ZYX', [psi, theta, phi]) (= Rz Ry Rx)
  P      (Ry(theta) Rx(phi))^T, the same with psi = 0, transposed
  Y      Rotation.from_euler('z', psi)
  W      inverse of E, where E maps Euler-angle rates to body rates: the columns of E are
         vee(R^T dR/d(angle)), dR/d(angle) by a 5-point central difference
  WD     dW/dt for the rates (phid, thetad): 5-point central difference of W along them
  M      R E (Euler-angle rates to earth angular velocity)
  RATE   Euler-angle rates of the earth angular velocity OMEGA: solve(R E, OMEGA)
  E      Rotation.as_quat() as (e1, e2, e3, e0), signed so that its largest component is
         positive
  BACK   Rotation.as_euler('ZYX') reordered to (phi, theta, psi)
Rigid-body rows: a body at x(t) with attitude angles a(t) (sums of sines), a point r_b fixed
in the body; p(t) = x(t) + R(a(t)) r_b. V = (x', omega), A = (x'', omega') in earth axes
with omega = vee(R' R^T); VP = p'(t), AP = p''(t), all by central differences.
Matrices are written by columns (element (i, j) in column 3*(j-1)+i).
"""
import os

import numpy as np
from scipy.spatial.transform import Rotation

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "core")


def rot(phi, theta, psi):
    return Rotation.from_euler("ZYX", [psi, theta, phi]).as_matrix()


def d5(f, x, h):
    """First derivative by the 5-point central difference."""
    return (f(x - 2 * h) - 8 * f(x - h) + 8 * f(x + h) - f(x + 2 * h)) / (12 * h)


def d5_2(f, x, h):
    """Second derivative by the 5-point central difference."""
    return (-f(x - 2 * h) + 16 * f(x - h) - 30 * f(x) + 16 * f(x + h) - f(x + 2 * h)) / (12 * h * h)


def vee(s):
    return np.array([s[2, 1] - s[1, 2], s[0, 2] - s[2, 0], s[1, 0] - s[0, 1]]) / 2.0


def body_rate_matrix(ang):
    """E: body angular rates = E (phi', theta', psi')."""
    ang = np.asarray(ang, float)
    r = rot(*ang)
    e = np.zeros((3, 3))
    for k in range(3):
        def rk(s, k=k):
            a = ang.copy()
            a[k] += s
            return rot(*a)
        e[:, k] = vee(r.T @ d5(rk, 0.0, 1e-4))
    return e


def cols(m):
    return list(np.asarray(m).flatten(order="F"))


def fmt(v):
    return "%.17g" % v


def rotation_table():
    deg = np.pi / 180.0
    angles = [
        (0, 0, 0),
        (0, 0, 90),
        (90, 0, 0),
        (0, 89, 0),
        (30, 0, 0),
        (0, 30, 0),
        (0, 0, -30),
        (10, 20, 30),
        (-45, 15, 120),
        (170, -60, -170),
        (5, 85, 250),
        (-120, -80, 10),
        (179, 1, -1),
        (60, -30, 200),
    ]
    rng = np.random.default_rng(121)
    for _ in range(8):
        angles.append((rng.uniform(-180, 180), rng.uniform(-89, 89), rng.uniform(-180, 180)))
    rows = []
    for a in angles:
        ang = np.array(a, float) * deg
        phi, theta, psi = ang
        r = rot(phi, theta, psi)
        p = rot(phi, theta, 0.0).T
        y = Rotation.from_euler("z", psi).as_matrix()
        e = body_rate_matrix(ang)
        w = np.linalg.inv(e)
        rates = np.array([0.3 + 0.1 * np.cos(phi), -0.2 + 0.05 * np.sin(psi)])

        def w_along(s):
            return np.linalg.inv(body_rate_matrix(ang + s * np.array([rates[0], rates[1], 0.0])))

        wd = d5(w_along, 0.0, 1e-3)
        m = r @ e
        omega = np.array([0.2, -0.4, 0.7]) + 0.1 * ang
        rate = np.linalg.solve(m, omega)
        q = Rotation.from_matrix(r).as_quat()  # (x, y, z, w) = (e1, e2, e3, e0)
        if q[np.argmax(np.abs(q))] < 0:
            q = -q
        back = Rotation.from_matrix(r).as_euler("ZYX")
        rows.append([phi, theta, psi] + cols(r) + cols(p) + cols(y) + cols(w)
                    + list(rates) + cols(wd) + cols(m) + list(omega) + list(rate)
                    + list(q) + [back[2], back[1], back[0]])
    head = (["phi", "theta", "psi"] + ["R%d" % k for k in range(1, 10)]
            + ["P%d" % k for k in range(1, 10)] + ["Y%d" % k for k in range(1, 10)]
            + ["W%d" % k for k in range(1, 10)] + ["phid", "thetad"]
            + ["WD%d" % k for k in range(1, 10)] + ["M%d" % k for k in range(1, 10)]
            + ["OMEGA1", "OMEGA2", "OMEGA3", "RATE1", "RATE2", "RATE3"]
            + ["E1", "E2", "E3", "E0", "BACK1", "BACK2", "BACK3"])
    return head, rows


def rigid_body_table():
    motions = [
        # (translation amplitudes, frequencies), (angle amplitudes, frequencies, phases)
        ((1.0, 0.5, 0.3), (0.4, 0.7, 1.1), (0.2, 0.1, 0.3), (0.9, 1.3, 0.5), (0.0, 0.4, 1.0)),
        ((0.0, 0.0, 0.0), (1.0, 1.0, 1.0), (0.0, 0.0, 1.0), (1.0, 1.0, 0.8), (0.0, 0.0, 0.0)),
        ((2.0, -1.0, 0.5), (0.3, 0.2, 0.9), (0.5, -0.4, 0.8), (0.6, 0.8, 0.25), (0.3, 1.2, -0.7)),
    ]
    points = [(1.0, 0.0, 0.0), (0.0, 2.0, -1.0), (-3.0, 0.5, 4.0)]
    times = [0.0, 0.7, 2.3]
    rows = []
    for mi, (xa, xw, aa, aw, ap) in enumerate(motions):
        xa, xw, aa, aw, ap = (np.array(v, float) for v in (xa, xw, aa, aw, ap))

        def x(t):
            return xa * np.sin(xw * t)

        def ang(t):
            return aa * np.sin(aw * t + ap)

        def rmat(t):
            a = ang(t)
            return rot(a[0], a[1], a[2])

        def omega(t):
            return vee(d5(rmat, t, 1e-3) @ rmat(t).T)

        for t in times:
            for rb in points:
                rb = np.array(rb, float)

                def pos(s):
                    return x(s) + rmat(s) @ rb

                v = np.concatenate([d5(x, t, 1e-3), omega(t)])
                a = np.concatenate([d5_2(x, t, 1e-3), d5(omega, t, 1e-3)])
                r = rmat(t) @ rb
                vp = d5(pos, t, 1e-3)
                ap_ = d5_2(pos, t, 1e-3)
                rows.append([mi + 1, t] + list(a) + list(v) + list(r) + list(vp) + list(ap_))
    head = (["motion", "t"] + ["A%d" % k for k in range(1, 7)] + ["V%d" % k for k in range(1, 7)]
            + ["R1", "R2", "R3", "VP1", "VP2", "VP3", "AP1", "AP2", "AP3"])
    return head, rows


def write(name, head, rows):
    with open(os.path.join(OUT, name), "w") as f:
        f.write("\t".join(head) + "\n")
        for row in rows:
            f.write("\t".join(fmt(v) for v in row) + "\n")


if __name__ == "__main__":
    write("rotation_refs.tsv", *rotation_table())
    write("rigid_body_refs.tsv", *rigid_body_table())
