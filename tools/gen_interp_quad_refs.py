#!/usr/bin/python3
"""Reference values for the cubic splines, adaptive quadrature and bracketed roots of src/core.

Run with Debian's python (numpy, scipy):  /usr/bin/python3 tools/gen_interp_quad_refs.py
Writes, tab-separated, first line the column names, blank-separated lists in a cell:

tests/data/core/spline_refs.tsv, one spline a line:
  name, x (knots), y (values), u (evaluation points), val, der1, der2 (at u)
  The spline is scipy.interpolate.CubicSpline whose end conditions make the third
  derivative in the first and last interval equal to that of the cubic through the four end
  points (for three knots: zero, the parabola). CubicSpline takes only first- or
  second-derivative end conditions, and the spline is linear in the two end second
  derivatives, so those are solved for from three trial splines. Beyond the knots the end
  cubics are extrapolated.

tests/data/core/quad_refs.tsv, one integrand a line:
  name, a, b, tolpct, quad (scipy.integrate.quad), exact (closed form)

tests/data/core/root_refs.tsv, one function a line:
  name, b, c (bracket), root (scipy.optimize.brentq, xtol 1e-14), exact (closed form)
The names are the keys by which the tests supply the same functions.
"""
import math

import numpy as np
from scipy.integrate import quad
from scipy.interpolate import CubicSpline
from scipy.optimize import brentq

from gen_interpolation_refs import write  # tab-separated table under tests/data/core

def third_of_cubic(x, y):
    """Third derivative of the cubic through four points (6 times its leading coefficient)."""
    return 6.0 * np.polyfit(x, y, 3)[0]


def end_third_spline(x, y):
    x = np.asarray(x, float)
    y = np.asarray(y, float)
    if len(x) == 3:
        t0 = t1 = 0.0
    else:
        t0 = third_of_cubic(x[:4], y[:4])
        t1 = third_of_cubic(x[-4:], y[-4:])

    def spline(s0, s1):
        return CubicSpline(x, y, bc_type=((2, s0), (2, s1)))

    def thirds(sp):
        return np.array([6.0 * sp.c[0, 0], 6.0 * sp.c[0, -1]])

    base = thirds(spline(0.0, 0.0))
    m = np.column_stack([thirds(spline(1.0, 0.0)) - base, thirds(spline(0.0, 1.0)) - base])
    s0, s1 = np.linalg.solve(m, np.array([t0, t1]) - base)
    sp = spline(s0, s1)
    assert np.allclose(thirds(sp), [t0, t1], atol=1e-9)
    return sp


def spline_cases():
    rng = np.random.default_rng(20261213)
    out = []
    x = np.arange(0.0, 13.0)
    out.append(("sin(0.6x) at 0..12", x, np.sin(0.6 * x)))
    x = np.array([0.0, 0.5, 1.7, 2.0, 3.1, 4.5, 5.0])
    out.append(("exp(x/2), unequal knots", x, np.exp(0.5 * x)))
    x = np.array([1.0, 2.0, 4.0])
    out.append(("three knots", x, np.array([2.0, -1.0, 3.0])))
    x = np.array([0.0, 1.0, 1.5, 3.0])
    out.append(("four knots", x, np.array([1.0, 0.0, 2.0, -1.0])))
    x = np.array([-2.0, -1.0, 0.0, 1.0, 2.0])
    out.append(("cubic x^3 - x reproduced", x, x ** 3 - x))
    x = np.sort(rng.uniform(0.0, 10.0, 9))
    out.append(("random 9 knots", x, rng.uniform(-1.0, 1.0, 9)))
    return out


QUAD = [  # name, a, b, tolpct, exact integral
    ("x^2", 0.0, 1.0, 1e-3, 1.0 / 3.0),
    ("exp(x)", 0.0, 1.0, 1e-3, math.e - 1.0),
    ("1/(0.001+x^2)", -1.0, 1.0, 0.01, 2.0 / math.sqrt(0.001) * math.atan(1.0 / math.sqrt(0.001))),
    ("sin(x)", 0.0, math.pi, 1e-4, 2.0),
    ("1/(1+x)", 0.0, 3.0, 1e-4, math.log(4.0)),
    ("cos(10x)", 0.0, 2.0, 1e-3, math.sin(20.0) / 10.0),
    ("x^(1/2)", 0.01, 1.0, 1e-3, 2.0 / 3.0 * (1.0 - 0.001)),
]

FUNCS = {
    "x^2": lambda x: x * x,
    "exp(x)": math.exp,
    "1/(0.001+x^2)": lambda x: 1.0 / (0.001 + x * x),
    "sin(x)": math.sin,
    "1/(1+x)": lambda x: 1.0 / (1.0 + x),
    "cos(10x)": lambda x: math.cos(10.0 * x),
    "x^(1/2)": math.sqrt,
    "x^2-2": lambda x: x * x - 2.0,
    "cos(x)-x": lambda x: math.cos(x) - x,
    "x^3-2x-5": lambda x: x ** 3 - 2.0 * x - 5.0,
    "exp(x)-3": lambda x: math.exp(x) - 3.0,
    "tan(x)-1": lambda x: math.tan(x) - 1.0,
}

ROOTS = [  # name, b, c, exact root (None: no closed form in elementary terms)
    ("x^2-2", 0.0, 2.0, math.sqrt(2.0)),
    ("cos(x)-x", 0.0, 1.0, None),
    ("x^3-2x-5", 2.0, 3.0, None),
    ("exp(x)-3", 0.0, 2.0, math.log(3.0)),
    ("tan(x)-1", 0.0, 1.5, math.pi / 4.0),
]


def vec(v):
    return " ".join("%.17g" % t for t in v)


def main():
    rows = []
    for name, x, y in spline_cases():
        sp = end_third_spline(x, y)
        span = x[-1] - x[0]
        u = np.concatenate([[x[0] - 0.3 * span / len(x)], np.linspace(x[0], x[-1], 17),
                            [x[-1] + 0.3 * span / len(x)], x])
        rows.append((name, vec(x), vec(y), vec(u), vec(sp(u)), vec(sp(u, 1)), vec(sp(u, 2))))
    write("spline_refs.tsv", ("name", "x", "y", "u", "val", "der1", "der2"), rows)

    rows = []
    for name, a, b, tol, exact in QUAD:
        val = quad(FUNCS[name], a, b, epsabs=1e-13, epsrel=1e-13, limit=200)[0]
        assert abs(val - exact) < 1e-9 * max(1.0, abs(exact)), name
        rows.append((name, "%.17g" % a, "%.17g" % b, "%.17g" % tol, "%.17g" % val, "%.17g" % exact))
    write("quad_refs.tsv", ("name", "a", "b", "tolpct", "quad", "exact"), rows)

    rows = []
    for name, b, c, exact in ROOTS:
        root = brentq(FUNCS[name], b, c, xtol=1e-14)
        if exact is not None:
            assert abs(root - exact) < 1e-12, name
        rows.append((name, "%.17g" % b, "%.17g" % c, "%.17g" % root, "-" if exact is None else "%.17g" % exact))
    write("root_refs.tsv", ("name", "b", "c", "root", "exact"), rows)


if __name__ == "__main__":
    main()
