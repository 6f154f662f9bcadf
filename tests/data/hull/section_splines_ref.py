#!/usr/bin/python3
# Reference values of the section splines: scipy's natural and clamped cubic splines
# through a fixed uneven sample of sin(x) + x^2/4, their second derivatives at the knots
# and their values at points between and beyond the knots.
# Run: /usr/bin/python3 section_splines_ref.py > section_splines_ref.txt
import numpy as np
from scipy.interpolate import CubicSpline

x = np.array([0.0, 0.3, 0.9, 1.4, 2.2, 2.5, 3.6, 4.1, 5.0], dtype=np.float32).astype(float)
y = np.sin(x) + x * x / 4.0
y = y.astype(np.float32).astype(float)
yp1, ypn = 1.0, -0.5
at = np.array([-0.2, 0.1, 0.3, 0.75, 1.9, 2.5, 3.0, 4.6, 5.0, 5.3], dtype=np.float32).astype(float)
cases = [("natural", CubicSpline(x, y, bc_type="natural"), 1e30, 1e30),
         ("clamped", CubicSpline(x, y, bc_type=((1, yp1), (1, ypn))), yp1, ypn)]
print("knots", len(x))
for xi, yi in zip(x, y):
    print(f"{xi:.9g} {yi:.9g}")
for name, s, a, b in cases:
    print(name, f"{a:.9g}", f"{b:.9g}")
    print(" ".join(f"{v:.9g}" for v in s(x, 2)))
    print(" ".join(f"{v:.9g}" for v in at))
    print(" ".join(f"{v:.9g}" for v in s(at)))
