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
