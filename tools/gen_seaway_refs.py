#!/usr/bin/python3
"""Reference values for the seaway of src/seaway, from the published formulas.

Run with Debian's python (numpy, scipy):  /usr/bin/python3 tools/gen_seaway_refs.py
Writes, non-dimensional with gravity 1:

tests/data/seaway/energy_density_refs.tsv, one line a frequency: case, w, S(w), the relative
tolerance of the program's constants against the published form, and m0 of the published
spectrum (scipy.integrate.quad over 0..inf):
  bretschneider  S = 5/16 Hs^2 wp^4 / w^5 exp(-5/4 (wp/w)^4), wp = 2 pi / Tp
                 (the program rounds 5/16 (2 pi)^4 to 486.0: 0.3 %)
  pm_height      Pierson-Moskowitz in the significant height: S = a / w^5 exp(-4 a / (Hs^2 w^4)),
                 a = 0.0081 (the program's 0.03247 for 4 a = 0.0324: 1.5 % in the tail)
  jonswap        a / w^5 exp(-5/4 (wp/w)^4) gamma^exp(-(w - wp)^2 / (2 s^2 wp^2)),
                 s = 0.07 (w <= wp) or 0.09, a such that m0 = Hs^2/16 (Goda's closed form for
                 a, which the program uses, is within 1 %)
  ochi           Ochi-Hubble: sum over the modes of 1/4 ((4 l + 1)/4 wm^4)^l / Gamma(l) Hs^2
                 / w^(4 l + 1) exp(-(4 l + 1)/4 (wm/w)^4)
  Every m0 is Hs^2/16 (sum of the modes' for Ochi-Hubble); the file records it.

tests/data/seaway/dispersion_refs.tsv: w, depth h, k solving w^2 = k tanh(k h)
(scipy.optimize.brentq, double precision), ten depths for each of two frequencies.
"""
import os

import numpy as np
from scipy.integrate import quad
from scipy.optimize import brentq
from scipy.special import gamma as G

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "seaway")

HS, TP = 0.04, 25.0
WP = 2 * np.pi / TP
GAM = 3.3


def bretschneider(w):
    return 5.0 / 16.0 * HS**2 * WP**4 / w**5 * np.exp(-1.25 * (WP / w) ** 4)


def pm_height(w):
    a = 0.0081
    return a / w**5 * np.exp(-4 * a / (HS**2 * w**4))


def jonswap_shape(w):
    s = np.where(w <= WP, 0.07, 0.09)
    r = np.exp(-((w - WP) ** 2) / (2 * s**2 * WP**2))
    return 1.0 / w**5 * np.exp(-1.25 * (WP / w) ** 4) * GAM**r


def integral(f, peaks):
    # Finite pieces up to 50 times the highest peak, the tail beyond it to infinity.
    top = 50 * max(peaks)
    head = quad(f, 1e-3, top, limit=400, points=peaks)[0]
    return head + quad(f, top, np.inf, limit=400)[0]


JS_ALPHA = HS**2 / 16 / integral(jonswap_shape, [WP])


def jonswap(w):
    return JS_ALPHA * jonswap_shape(w)


OCHI = [(0.03, 2 * np.pi / 30.0, 3.0), (0.02, 2 * np.pi / 12.0, 1.5)]


def ochi(w):
    s = 0.0
    for h, wm, lam in OCHI:
        k = 4 * lam + 1
        s = s + 0.25 * ((k / 4) * wm**4) ** lam / G(lam) * h**2 / w**k * np.exp(-(k / 4) * (wm / w) ** 4)
    return s


def m0(f, peaks):
    return integral(f, peaks)


def main():
    os.makedirs(OUT, exist_ok=True)
    ratios = [0.6, 0.75, 0.85, 0.95, 1.0, 1.05, 1.15, 1.3, 1.6, 2.0, 2.5, 3.0]
    cases = [
        ("bretschneider", bretschneider, [WP], 3e-3, WP),
        ("pm_height", pm_height, [(16 * 0.0081 / (5 * HS**2)) ** 0.25], 1.5e-2, None),
        ("jonswap", jonswap, [WP], 1e-2, WP),
        ("ochi", ochi, [OCHI[0][1], OCHI[1][1]], 1e-5, OCHI[0][1]),
    ]
    with open(os.path.join(OUT, "energy_density_refs.tsv"), "w") as out:
        out.write("# case w S(w) rel_tol m0  (tools/gen_seaway_refs.py)\n")
        for name, f, peaks, tol, wref in cases:
            if wref is None:
                # The Pierson-Moskowitz peak in Hs: w = (16 a / (5 Hs^2))^(1/4).
                wref = (4 * 4 * 0.0081 / (5 * HS**2)) ** 0.25
            mom = m0(f, peaks)
            for r in ratios:
                w = r * wref
                out.write("%s %.9e %.9e %.1e %.9e\n" % (name, w, f(w), tol, mom))
    with open(os.path.join(OUT, "dispersion_refs.tsv"), "w") as out:
        out.write("# w h k  (w^2 = k tanh(k h), tools/gen_seaway_refs.py)\n")
        for w in (0.5, 1.0):
            for h in (0.02, 0.05, 0.1, 0.2, 0.3, 0.5, 0.8, 1.2, 2.0, 3.0):
                k = brentq(lambda k: k * np.tanh(k * h) - w * w, 1e-9, 1e4, xtol=1e-15, rtol=1e-15)
                out.write("%.9e %.9e %.12e\n" % (w, h, k))


main()
