"""The body rates of a KIVO motion file, and their derivative, by numpy from its angles.

Usage: check_kivo_rates.py motions.m vel.txt acc.txt

motions.m holds a comment line, the speed, then x y z roll pitch yaw t a line (degrees,
seconds, Fortran D exponents); vel.txt and acc.txt are the program's time-history tables of
the record read from it (three heading lines, then t and six values a line). With the
angles e = (phi, theta, psi) differenced by np.gradient,
    p = phi' - psi' sin(theta)
    q = theta' cos(phi) + psi' cos(theta) sin(phi)
    r = -theta' sin(phi) + psi' cos(theta) cos(phi),
and their derivative again by np.gradient. Prints, for p, q, r and then p', q', r' (degrees
and seconds), a line: the largest difference from the table over the steps inside the
record (two from each end) and the largest value of numpy's own.
"""
import sys

import numpy as np

mot = np.array([[float(v.replace("D", "E")) for v in line.split()]
                for line in open(sys.argv[1]).read().splitlines()[2:] if line.strip()])
t = mot[:, 6]
phi, theta, psi = np.radians(mot[:, 3]), np.radians(mot[:, 4]), np.radians(mot[:, 5])
fd, td, pd = (np.gradient(a, t) for a in (phi, theta, psi))
rates = np.degrees(np.stack([
    fd - pd * np.sin(theta),
    td * np.cos(phi) + pd * np.cos(theta) * np.sin(phi),
    -td * np.sin(phi) + pd * np.cos(theta) * np.cos(phi),
], axis=1))
accs = np.stack([np.gradient(rates[:, k], t) for k in range(3)], axis=1)
vel = np.loadtxt(sys.argv[2], skiprows=3)
acc = np.loadtxt(sys.argv[3], skiprows=3)
inside = slice(2, len(t) - 2)
assert np.allclose(vel[:, 0], t, atol=1e-4) and np.allclose(acc[:, 0], t, atol=1e-4)
for ours, table in ((rates, vel[:, 4:7]), (accs, acc[:, 4:7])):
    for k in range(3):
        dev = np.max(np.abs(ours[inside, k] - table[inside, k]))
        print(dev, np.max(np.abs(ours[inside, k])))
