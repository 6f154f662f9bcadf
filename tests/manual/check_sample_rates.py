#!/usr/bin/env python3
"""The sample files of examples/ must hold rates that belong to their positions.

Each step of a primary output file (or of its unformatted companion) holds the time, the
position of the centre of gravity (x, y, z and the Euler angles roll, pitch, yaw), its
velocity (earth axes, then the body rates p, q, r) and its acceleration (ship axes, then the
body angular accelerations). Read with numpy, every file must satisfy over each pair of
steps, by Simpson's rule,

    X(t + h) - X(t - h) = h/3 (X'(t - h) + 4 X'(t) + X'(t + h))

for the positions against the velocity in earth axes, the Euler angles against their rates
(from the body rates), the velocity against the acceleration turned into earth axes and the
body rates against their accelerations. The rule is exact for cubics; a sinusoid met at w
misses by about (w h)^4 / 180 of its rate, so the worst miss of a channel must stay within
TOLERANCE of the channel's largest rate. Rates of content the steps cannot carry (above
pi / h), or rates in another frame than the file's, miss by far more.

usage: check_sample_rates.py SOURCE_DIR
"""
import glob
import os
import struct
import sys

import numpy as np

TOLERANCE = 0.01
FIELD = 15  # the width of a value of the records (1PE15.7)
NAMES = ("x", "y", "z", "roll", "pitch", "yaw")


def primary_values(path):
    """All numbers after the derived-data echo of a primary output file (after the input echo
    in an old file, which has no derived data), in order."""
    with open(path, encoding="latin-1") as f:
        lines = f.read().split("\n")
    ends = [k for k, line in enumerate(lines) if line.startswith(" END OF DERIVED DATA ECHO")]
    ends = ends or [k for k, line in enumerate(lines) if line.startswith(" END OF INPUT FILE ECHO")]
    start = ends[0]
    values = []
    for line in lines[start + 1:]:
        values += [float(line[j:j + FIELD]) for j in range(0, len(line), FIELD) if line[j:j + FIELD].strip()]
    return np.array(values)


def primary_steps(path):
    """(time, P, V, A) of a primary file: the step's length is the one whose first values
    advance by one time step throughout."""
    v = primary_values(path)
    if v.size == 0:
        return None
    for n in range(19, min(v.size, 2000) + 1):
        if v.size % n:
            continue
        t = v[::n]
        d = np.diff(t)
        if t.size > 2 and d[0] > 0 and np.allclose(d, d[0], rtol=1e-3, atol=2e-5):
            m = v.reshape(-1, n)
            return m[:, 0], m[:, 1:7], m[:, 7:13], m[:, 13:19]
    raise ValueError(f"{path}: no step length fits its records")


def companion_steps(path):
    """(time, P, V, A) of an unformatted companion: a version record, then per step a header
    record (step, time, spare) and a record of its values."""
    with open(path, "rb") as f:
        data = f.read()
    records, at = [], 0
    while at < len(data):
        (n,) = struct.unpack_from("<I", data, at)
        records.append(data[at + 4:at + 4 + n])
        at += n + 8
    times = [struct.unpack_from("<f", r, 4)[0] for r in records[1::2]]
    values = np.array([np.frombuffer(r, dtype="<f4")[:18] for r in records[2::2]], dtype=float)
    return np.array(times), values[:, 0:6], values[:, 6:12], values[:, 12:18]


def body_to_earth(angles):
    """R = Rz(psi) Ry(theta) Rx(phi) of each step, from the angles in radians (steps, 3, 3)."""
    f, th, ps = angles[:, 0], angles[:, 1], angles[:, 2]
    cf, sf, ct, st, cp, sp = np.cos(f), np.sin(f), np.cos(th), np.sin(th), np.cos(ps), np.sin(ps)
    rx = np.zeros((len(f), 3, 3)); ry = np.zeros_like(rx); rz = np.zeros_like(rx)
    rx[:, 0, 0] = 1; rx[:, 1, 1] = cf; rx[:, 1, 2] = -sf; rx[:, 2, 1] = sf; rx[:, 2, 2] = cf
    ry[:, 1, 1] = 1; ry[:, 0, 0] = ct; ry[:, 0, 2] = st; ry[:, 2, 0] = -st; ry[:, 2, 2] = ct
    rz[:, 2, 2] = 1; rz[:, 0, 0] = cp; rz[:, 0, 1] = -sp; rz[:, 1, 0] = sp; rz[:, 1, 1] = cp
    return rz @ ry @ rx


def euler_rates(angles, body):
    """The Euler-angle rates whose body rates are `body`: the earth angular velocity R w
    equals psi' e_z + theta' (Rz e_y) + phi' (Rz Ry e_x), solved step by step."""
    f, th, ps = angles[:, 0], angles[:, 1], angles[:, 2]
    omega = np.einsum("nij,nj->ni", body_to_earth(angles), body)
    cols = np.stack([np.stack([np.cos(th) * np.cos(ps), np.cos(th) * np.sin(ps), -np.sin(th)], 1),
                     np.stack([-np.sin(ps), np.cos(ps), np.zeros_like(ps)], 1),
                     np.stack([np.zeros_like(ps), np.zeros_like(ps), np.ones_like(ps)], 1)], 2)
    return np.linalg.solve(cols, omega[:, :, None])[:, :, 0]


def simpson_miss(x, rate, h):
    """The worst miss of X(t+h) - X(t-h) against Simpson's rule on the rates, as a rate."""
    rule = h / 3.0 * (rate[:-2] + 4.0 * rate[1:-1] + rate[2:])
    return np.abs(x[2:] - x[:-2] - rule).max(axis=0) / (2.0 * h)


def problems_of(name, steps):
    t, p, v, a = steps
    h = float(np.median(np.diff(t)))
    deg = 180.0 / np.pi  # the samples give angles in degrees
    angles = p[:, 3:6] / deg
    r = body_to_earth(angles)
    pairs = (
        ("position against velocity", p[:, 0:3], v[:, 0:3], NAMES[0:3]),
        ("Euler angle against its rate from the body rates", p[:, 3:6], euler_rates(angles, v[:, 3:6] / deg) * deg,
         NAMES[3:6]),
        ("velocity against acceleration in earth axes", v[:, 0:3], np.einsum("nij,nj->ni", r, a[:, 0:3]), NAMES[0:3]),
        ("body rate against its acceleration", v[:, 3:6], a[:, 3:6], ("p", "q", "r")),
    )
    problems = []
    for what, x, rate, names in pairs:
        miss = simpson_miss(x, rate, h)
        largest = np.abs(rate).max(axis=0)
        for k, name_k in enumerate(names):
            if largest[k] > 0.0:
                print(f"{name}: {what} {name_k}: largest rate {largest[k]:.4g}, worst miss {miss[k]:.3g}")
            if miss[k] > TOLERANCE * largest[k] + 1e-6:
                problems.append(f"{name}: {what} {name_k}: misses by up to {miss[k]:.4g}, "
                                f"more than {TOLERANCE:g} of its largest rate {largest[k]:.4g}")
    return problems


def main():
    examples = os.path.join(sys.argv[1], "examples")
    problems, checked = [], 0
    for path in sorted(glob.glob(os.path.join(examples, "*.out"))):
        steps = primary_steps(path)
        if steps is None and os.path.exists(path + "u"):
            steps = companion_steps(path + "u")
        if steps is None:
            continue
        checked += 1
        problems += problems_of(os.path.basename(path), steps)
    for p in problems:
        print("FAILED " + p)
    if checked < 5:
        print(f"only {checked} sample files with steps found in {examples}")
        return 1
    print(f"{checked} sample files: {'rates as their positions' if not problems else f'{len(problems)} problems'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
