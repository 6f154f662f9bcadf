#!/usr/bin/python3
"""Reference values for FOURTR of src/core (Fourier coefficients of a sampled history).

Run with Debian's python (numpy, scipy):  /usr/bin/python3 tools/gen_fourier_refs.py
Writes tests/data/core/fourier_refs.tsv, one case a line: the samples y (single precision,
times t = (i-1) dt), the method, the frequencies w and the expected A, B and A0.

  fft_*      y periodic over the record (y(N) = y(1)), frequencies k 2pi/Tr. Method 1 averages
             cos and y over each interval; over a whole period that is the discrete Fourier
             transform times cos^2(w dt / 2):
               A(k) - i B(k) = (2/M) cos^2(pi k/M) F_k,  F = numpy.fft.fft(y(1..M)), M = N - 1.
  simpson_*  method 2 against scipy.integrate.simpson of y cos(w t) and y sin(w t) over the
             pairs of intervals; with an odd count of intervals the last one is the integral
             of the parabola (numpy.polyfit) through the last three samples over it.
A0 = 2/Tr scipy.integrate.trapezoid(y) in every case.
"""
import os

import numpy as np
from scipy.integrate import simpson, trapezoid

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "core", "fourier_refs.tsv")


def f32(v):
    return np.asarray(v, dtype=np.float32).astype(float)


def simpson_mend(f, dt):
    n = len(f)
    if (n - 1) % 2 == 0:
        return simpson(f, dx=dt)
    head = simpson(f[:-1], dx=dt) if n > 2 else 0.0
    t = np.array([-2.0, -1.0, 0.0]) * dt
    p = np.polyint(np.polyfit(t, f[-3:], 2))
    return head + np.polyval(p, 0.0) - np.polyval(p, -dt)


def row(name, method, dt, y, w, a, b, a0):
    cells = [name, str(method), repr(float(dt)), " ".join(repr(v) for v in y),
             " ".join(repr(float(v)) for v in w), " ".join(repr(float(v)) for v in a),
             " ".join(repr(float(v)) for v in b), repr(float(a0))]
    return "\t".join(cells) + "\n"


def main():
    rng = np.random.default_rng(20)
    rows = []
    # Periodic random records against numpy.fft (method 1).
    for m, dt in ((16, 0.25), (30, 0.1)):
        y = f32(rng.standard_normal(m))
        y = np.append(y, y[0])
        tr = m * float(np.float32(dt))
        dtf = float(np.float32(dt))
        f = np.fft.fft(y[:m])
        k = np.arange(1, 5)
        fac = (2.0 / m) * np.cos(np.pi * k / m) ** 2
        a = fac * f[k].real
        b = -fac * f[k].imag
        w = k * float(np.float32(2 * np.pi)) / tr
        rows.append(row(f"fft_m{m}", 1, dtf, y, w, a, b, 2.0 / tr * trapezoid(y, dx=dtf)))
    # Random records, even and odd interval counts, harmonic and other frequencies (method 2).
    for n in (41, 40, 3, 4):
        dtf = float(np.float32(0.05))
        y = f32(1.0 + rng.standard_normal(n))
        t = np.arange(n) * dtf
        t = f32(t)
        tr = (n - 1) * dtf
        w = f32(np.array([1.0, 2.0, 3.5]) * float(np.float32(2 * np.pi)) / tr)
        a = [2.0 / tr * simpson_mend(y * np.cos(wk * t), dtf) for wk in w]
        b = [2.0 / tr * simpson_mend(y * np.sin(wk * t), dtf) for wk in w]
        rows.append(row(f"simpson_n{n}", 2, dtf, y, w, a, b, 2.0 / tr * trapezoid(y, dx=dtf)))
    with open(OUT, "w") as out:
        out.write("case\tmethod\tdt\ty\tw\ta\tb\ta0\n")
        out.writelines(rows)


if __name__ == "__main__":
    main()
