#!/usr/bin/python3
"""Reference numbers of the crane tests, written to tests/data/crane/crane_refs.txt.

pendulum_period_40deg: the period of a plane pendulum of length 1 under gravity 1 released
at rest at 40 degrees, 4 sqrt(L/g) K(m) with m = sin^2(20 deg) (scipy's ellipk takes m)."""
import math
import sys

from scipy.special import ellipk

m = math.sin(math.radians(20.0)) ** 2
out = open(sys.argv[1], "w") if len(sys.argv) > 1 else sys.stdout
print(f"pendulum_period_40deg {4.0 * ellipk(m):.12f}", file=out)
