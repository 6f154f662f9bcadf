#!/usr/bin/python3
"""Reference values of the autopilot defaults that depend on the input scale factors.

Formulas (T = sqrt(LENIN/GRAVIN); all four factors taken as 1 when one is not positive):
  THRUSTP = 30/sqrt(GRAVIN*LENIN)   THRUSTI = 100/LENIN      THRUSTD = 1/GRAVIN
  DTARGET = 10*LENIN                RIGAIN = 0/T             RDGAIN = 0.5075431*T
  RUDDRT = 19.70276/T
  SPRNGKS2 = K2THRUST = KQMOOR = 1e-5*GRAVIN*RHOIN*LENIN
  SPRNGKY2 = 1e-5*GRAVIN*RHOIN*LENIN**4/ANGIN**2
Computed in double precision with numpy; written with 9 significant digits.
Run: /usr/bin/python3 tools/gen_defaplt_refs.py > tests/data/config/defaplt_refs.txt
"""
import numpy as np

CASES = [
    (1.0, 1.0, 1.0, 1.0),
    (9.80665, 1025.0, 154.0, 57.29578),
    (9.81, 1000.0, 1.0, 1.0),
    (32.174, 1.9905, 505.249, 57.29578),
    (1.0, 1.0, 4.5, 1.0),
    (9.81, 1025.0, 0.0, 57.29578),   # a factor not positive: all taken as 1
    (-9.81, 1025.0, 100.0, 1.0),
    (0.5, 2.0, 0.25, 0.01745329),
]

print("# gravin rhoin lenin angin | THRUSTP THRUSTI THRUSTD DTARGET RIGAIN RDGAIN RUDDRT "
      "SPRNGKS2 K2THRUST KQMOOR SPRNGKY2")
for g, r, l, a in CASES:
    gg, rr, ll, aa = (np.float64(x) for x in (g, r, l, a))
    if min(gg, rr, ll, aa) <= 0.0:
        gg = rr = ll = aa = np.float64(1.0)
    t = np.sqrt(ll / gg)
    spring = 1e-5 * gg * rr * ll
    vals = [30.0 / np.sqrt(gg * ll), 100.0 / ll, 1.0 / gg, 10.0 * ll, 0.0 / t,
            0.5075431 * t, 19.70276 / t, spring, spring, spring,
            1e-5 * gg * rr * ll**4 / aa**2]
    print(" ".join(f"{x!r}" for x in (g, r, l, a)), "|", " ".join(f"{v:.9g}" for v in vals))
