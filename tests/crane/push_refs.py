#!/usr/bin/python3
"""Reference paths of a cargo on an elastic cable that pulls and never pushes, written to
tests/data/crane/push_refs.txt.

The cable's whole pull, its strain's tension k (D - L0) and its stretch damping c D' (D the
distance from the boom tip to the attachment point, L0 the unloaded length), is
max(k (D - L0) + c D', 0) while D > L0 and nothing while the cable is shorter: it may fall
to zero while the cable is stretched and shortens fast, and never below. The boom tip stands
still (a ship at rest). Each path is integrated by scipy's DOP853, restarted at every kink of
the pull: where the cable comes taut or goes slack (D = L0) and where the dashpot cancels the
strain (k (D - L0) + c D' = 0).

A case starts at rest, swung from hanging straight down by `elevation` degrees in the x-z
plane at the distance the model's start gives, L0 + r0 cos(elevation) (started above the tip,
slack). c is zeta times critical, 2 zeta m sqrt(g / r0), or a coefficient of the crane input
file turned into N s/m by rho L^3 sqrt(g L) / a (a = L0 + r0, a 100 m ship in sea water).
A cargo with six degrees of freedom is a rigid body (centre of gravity, quaternion, body
rates) hung by its attachment point, its centre of gravity `below` m under that point when
upright, principal inertia `inertia` about the centre of gravity.

Lines: "case t x y z" (s, m): the attachment point from the boom tip, at every `every` s.
The default run writes the file; "-check" prints how far two tolerances' paths differ."""
import math
import sys

import numpy as np
from scipy.integrate import solve_ivp


def quat_matrix(q):
    w, x, y, z = q / np.linalg.norm(q)
    return np.array([[1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)],
                     [2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)],
                     [2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)]])


class Case:
    def __init__(self, name, elevation, zeta=None, coefficient=None, g=9.81, m=2000.0, L0=20.0, r0=0.5,
                 seconds=30.0, every=0.05, six=False, below=1.0, inertia=(1000.0, 1000.0, 1000.0)):
        self.name, self.g, self.m, self.L0, self.r0 = name, g, m, L0, r0
        self.k = m * g / r0
        if coefficient is not None:
            L, rho = 100.0, 1025.0
            self.c = coefficient * rho * L ** 3 * math.sqrt(g * L) / (L0 + r0)
        else:
            self.c = 2.0 * zeta * m * math.sqrt(g / r0)
        self.seconds, self.every, self.six = seconds, every, six
        self.below, self.I = below, np.array(inertia)
        e = math.radians(elevation)
        lc = L0 + r0 * math.cos(e)
        self.attach0 = np.array([lc * math.sin(e), 0.0, -lc * math.cos(e)])

    # The pull (N) of the cable on the attachment point at d (tip to point) moving at u.
    def pull(self, d, u):
        D = np.linalg.norm(d)
        if D <= self.L0:
            return 0.0, D
        return max(self.k * (D - self.L0) + self.c * float(d @ u) / D, 0.0), D

    def kinks(self, y):
        d, u = self.point(y)
        D = np.linalg.norm(d)
        return D - self.L0, self.k * (D - self.L0) + self.c * float(d @ u) / D

    def point(self, y):
        if not self.six:
            return y[:3], y[3:6]
        R = quat_matrix(y[6:10])
        rb = np.array([0.0, 0.0, self.below])  # the attachment point from the centre of gravity, body axes
        om = R @ y[10:13]
        return y[:3] + R @ rb, y[3:6] + np.cross(om, R @ rb)

    def rhs(self, t, y):
        d, u = self.point(y)
        T, D = self.pull(d, u)
        F = -T * d / D if D > 0.0 else np.zeros(3)
        acc = F / self.m + np.array([0.0, 0.0, -self.g])
        if not self.six:
            return np.concatenate([y[3:6], acc])
        q, om = y[6:10], y[10:13]
        R = quat_matrix(q)
        moment = np.cross(np.array([0.0, 0.0, self.below]), R.T @ F)
        qw, qx, qy, qz = q
        qd = 0.5 * np.array([-qx * om[0] - qy * om[1] - qz * om[2], qw * om[0] + qy * om[2] - qz * om[1],
                             qw * om[1] + qz * om[0] - qx * om[2], qw * om[2] + qx * om[1] - qy * om[0]])
        return np.concatenate([y[3:6], acc, qd, (moment - np.cross(om, self.I * om)) / self.I])

    def start(self):
        if not self.six:
            return np.concatenate([self.attach0, np.zeros(3)])
        return np.concatenate([self.attach0 - np.array([0.0, 0.0, self.below]), np.zeros(3), [1.0, 0.0, 0.0, 0.0],
                               np.zeros(3)])

    def path(self, tol=1e-11):
        ts = np.arange(0.0, self.seconds + 1e-9, self.every)
        events = [lambda t, y, i=i: self.kinks(y)[i] for i in range(2)]
        for ev in events:
            ev.terminal = True
        t0, y0, out = 0.0, self.start(), []
        while t0 < ts[-1]:
            want = ts[(ts >= t0 - 1e-12) & (ts <= ts[-1])]
            want = want[want >= t0]
            s = solve_ivp(self.rhs, (t0, ts[-1]), y0, method="DOP853", rtol=tol, atol=tol * 1e-2, t_eval=want,
                          events=events, first_step=1e-6, max_step=0.01)
            for i in range(len(s.t)):
                if not out or s.t[i] > out[-1][0] + 1e-9:
                    out.append((s.t[i], self.point(s.y[:, i])[0]))
            if s.status != 1:
                break
            te = max(e[0] for e in s.t_events if len(e))
            ye = [e[0] for e in s.y_events if len(e)][int(np.argmax([e[0] for e in s.t_events if len(e)]))]
            # Step past the kink on a short Taylor step, so the restart does not find it again.
            h = 1e-7
            y0 = ye + h * self.rhs(te, ye)
            t0 = te + h
        return out


CASES = [
    # The case as a user runs it: 2 t on a 20 m cable of 0.5 m static stretch, its stretch
    # damping the input's 4.7e-7 (4 % of critical) or 2.26e-6 (20 %) under a 100 m ship
    # (g 9.80665), swung 160 degrees, 30 s.
    Case("issue", 160.0, coefficient=4.7e-7, g=9.80665),
    Case("issue20", 160.0, coefficient=2.26e-6, g=9.80665),
    # Others of the same kind (g 9.81), in the model run by the tests; in each the pull would
    # fall below zero (a cable that may push moves the path by 0.85-2.1 m).
    Case("e160z20", 160.0, zeta=0.2, every=0.1),
    Case("e160z10", 160.0, zeta=0.1, every=0.1),
    Case("e120z20", 120.0, zeta=0.2, every=0.1),
    Case("e100z5", 100.0, zeta=0.05, every=0.1),
    Case("six160z20", 160.0, zeta=0.2, every=0.1, six=True),
    Case("six120z10", 120.0, zeta=0.1, every=0.1, six=True),
]


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "-check":
        for c in CASES:
            a, b = c.path(1e-9), c.path(1e-11)
            print(c.name, max(np.linalg.norm(x[1] - y[1]) for x, y in zip(a, b)))
        return
    out = open(sys.argv[1], "w") if len(sys.argv) > 1 else sys.stdout
    for c in CASES:
        for t, p in c.path():
            print(f"{c.name} {t:.4f} {p[0]:.9f} {p[1]:.9f} {p[2]:.9f}", file=out)


if __name__ == "__main__":
    main()
