#!/usr/bin/python3
"""Reference values of the OPTIONS scaling and transform, in single precision.

Writes tests/data/modules/options_ndim.txt: the reference scales, the per-ship
transformation, the `$OPTIONS:` lines read for each ship, and every real option after
the non-dimensionalisation and then the move of the thrust points to ship axes.

Rules (the options' own definitions):
  lengths / L, areas / L**2, angles / A (degrees per radian), frequencies * sqrt(L/g);
  DZSPRNG, GM and each grid centre only when given (|v + 69.69| > 0.01), MOTION_SHIFT
  when its first component is given; RTHRUST / L always, and for a ship whose point was
  read: p' = R (p + s1) + s2.  Not-given values: -1.0, or -69.69 for PHASEM, HYDR_XG,
  THEAD, DZSPRNG, the grid centres, MOTION_SHIFT, the roll and pitch limits, ADDMASS, GM.

Run with Debian's python (numpy): /usr/bin/python3 tools/gen_options_ndim.py
"""
import os

import numpy as np

f32 = np.float32
SENT = f32(-69.69)

FIRST, RHO, G, L, ANGSCALE, A = 0, f32(1025.0), f32(9.81), f32(123.4), f32(1.0), f32(57.29578)


def rot(deg_z, deg_x):
    """A rotation about z then x, as 3 x 3 float32."""
    cz, sz = np.cos(np.radians(deg_z)), np.sin(np.radians(deg_z))
    cx, sx = np.cos(np.radians(deg_x)), np.sin(np.radians(deg_x))
    rz = np.array([[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]])
    rx = np.array([[1, 0, 0], [0, cx, -sx], [0, sx, cx]])
    return (rx @ rz).astype(f32)


S1 = [np.array(v, f32) for v in ([-60.0, 0.0, -5.0], [1.0, 2.0, 3.0], [-10.0, 0.5, -0.25])]
R = [rot(30.0, 0.0), rot(0.0, 0.0), rot(-45.0, 10.0)]
S2 = [np.array(v, f32) for v in ([0.25, 0.0, 0.1], [0.0, 0.0, 0.0], [-0.5, 1.0, 0.0])]

BLOCKS = {
    1: ["WSAREA 2345.6", "DWL 120.5", "DWB 20.25", "DWT 6.125", "PHASEM1 10", "PHASEM2 20",
        "PHASEM3 30", "PHASEM4 -45.5", "PHASEM5 50", "PHASEM6 60", "THEAD 270",
        "HYDR_XG -0.05", "RUDXFLWRECV 0.75", "RTHRUST -50.0 1.5 -4.0", "DZSPRNG 2.5",
        "XBGRID 300", "YBGRID 80", "ZBGRID 40", "XBGRIDC 12.5", "ZBGRIDC -3",
        "ROLL_MAX 45", "PITCH_MAX 30", "PITCH_MIN -20", "GM 1.75", "MOTION_SHIFT 0 1 2",
        "SPEC_FREQ1 0.25", "FSDIFFAC 0.3", "BEACHRAD 15", "HYPBCHINE 12", "DNEAR 2",
        "PFFT_TOL 1e-5", "SPEC_CUTOFF 0.01", "EPS_QBEM 1e-3", "ADDMASS11 1000",
        "ADDMASS35 -25.5"],
    2: ["DWL 80", "WSAREA 900", "PHASEM3 90", "THEAD 45"],
    3: ["RTHRUST 10 -2 3", "DWT 4.5", "PHASEM6 -30"],
}

PER_SHIP = {"WSAREA": -1.0, "DWL": -1.0, "DWB": -1.0, "DWT": -1.0, "RUDXFLWRECV": -1.0,
            "RUDXFLWRECR": -1.0, "HYDR_XG": SENT, "THEAD": SENT}
RUN = {"DZSPRNG": SENT, "FSDIFFAC": -1.0, "BEACHRAD": -1.0, "BEACHAMP": -1.0,
       "HYPBCHINE": -1.0, "XBGRID": -1.0, "YBGRID": -1.0, "ZBGRID": -1.0,
       "XBGRIDC": SENT, "YBGRIDC": SENT, "ZBGRIDC": SENT, "DNEAR": -1.0, "PFFT_TOL": -1.0,
       "SPEC_CUTOFF": -1.0, "SPEC_FREQ1": -1.0, "SPEC_FREQ2": -1.0, "ROLL_MAX": SENT,
       "ROLL_MIN": SENT, "PITCH_MAX": SENT, "PITCH_MIN": SENT, "EPS_QBEM": -1.0, "GM": SENT}


def given(v):
    return abs(f32(f32(v) + f32(69.69))) > f32(0.01)


# --- the values as read -------------------------------------------------------------------
ship = {s: {k: f32(v) for k, v in PER_SHIP.items()} for s in (1, 2, 3)}
for s in (1, 2, 3):
    ship[s]["PHASEM"] = [SENT] * 6
    ship[s]["RTHRUST"] = [f32(0.0)] * 3
    ship[s]["IRTHRUST"] = -1
run = {k: f32(v) for k, v in RUN.items()}
run["MOTION_SHIFT"] = [SENT] * 3
addmass = {(i, j): SENT for i in range(1, 7) for j in range(1, 7)}

for s, lines in BLOCKS.items():
    for line in lines:
        key, *vals = line.split()
        vals = [f32(float(v)) for v in vals]
        if key.startswith("PHASEM"):
            ship[s]["PHASEM"][int(key[-1]) - 1] = vals[0]
        elif key == "RTHRUST":
            ship[s]["RTHRUST"] = vals
            ship[s]["IRTHRUST"] = 1
        elif key == "MOTION_SHIFT":
            run["MOTION_SHIFT"] = vals
        elif key.startswith("ADDMASS"):
            addmass[(int(key[7]), int(key[8]))] = vals[0]
        elif key in PER_SHIP:
            ship[s][key] = vals[0]
        else:
            run[key] = vals[0]

# --- non-dimensional form -----------------------------------------------------------------
for s in (1, 2, 3):
    d = ship[s]
    d["WSAREA"] = f32(d["WSAREA"] / f32(L * L))
    for k in ("DWL", "DWB", "DWT"):
        d[k] = f32(d[k] / L)
    d["PHASEM"] = [f32(p / A) for p in d["PHASEM"]]
    d["THEAD"] = f32(d["THEAD"] / A)
    d["RTHRUST"] = [f32(x / L) for x in d["RTHRUST"]]
for k in ("DZSPRNG", "GM", "XBGRIDC", "YBGRIDC", "ZBGRIDC"):
    if given(run[k]):
        run[k] = f32(run[k] / L)
for k in ("XBGRID", "YBGRID", "ZBGRID"):
    run[k] = f32(run[k] / L)
for k in ("ROLL_MAX", "ROLL_MIN", "PITCH_MAX", "PITCH_MIN"):
    run[k] = f32(run[k] / A)
if given(run["MOTION_SHIFT"][0]):
    run["MOTION_SHIFT"] = [f32(x / L) for x in run["MOTION_SHIFT"]]
tscale = f32(np.sqrt(f32(L / G)))
for k in ("SPEC_FREQ1", "SPEC_FREQ2"):
    run[k] = f32(run[k] * tscale)

# --- thrust points to ship axes -----------------------------------------------------------
for s in (1, 2, 3):
    if ship[s]["IRTHRUST"] == 1:
        p = np.array(ship[s]["RTHRUST"], f32)
        ship[s]["RTHRUST"] = list((R[s - 1] @ (p + S1[s - 1]) + S2[s - 1]).astype(f32))

# --- output ---------------------------------------------------------------------------------
out = ["# OPTIONS scaling and transform: reference values from tools/gen_options_ndim.py",
       "SCALES %d %r %r %r %r %r" % (FIRST, float(RHO), float(G), float(L), float(ANGSCALE),
                                     float(A))]
for s in (1, 2, 3):
    out.append("S1 %d %s" % (s, " ".join(repr(float(x)) for x in S1[s - 1])))
    out.append("R %d %s" % (s, " ".join(repr(float(x)) for x in R[s - 1].T.flatten())))
    out.append("S2 %d %s" % (s, " ".join(repr(float(x)) for x in S2[s - 1])))
for s, lines in BLOCKS.items():
    for line in lines:
        out.append("BLOCK %d %s" % (s, line))


def put(name, s, c, v):
    out.append("EXPECT %s %d %d %s" % (name, s, c, repr(float(v))))


for s in (1, 2, 3):
    for k in PER_SHIP:
        put(k, s, 0, ship[s][k])
    for c in range(6):
        put("PHASEM", s, c + 1, ship[s]["PHASEM"][c])
    for c in range(3):
        put("RTHRUST", s, c + 1, ship[s]["RTHRUST"][c])
for k in RUN:
    put(k, 0, 0, run[k])
for c in range(3):
    put("MOTION_SHIFT", 0, c + 1, run["MOTION_SHIFT"][c])
for (i, j), v in sorted(addmass.items()):
    put("ADDMASS", 0, 10 * i + j, v)

path = os.path.join(os.path.dirname(__file__), "..", "tests", "data", "modules", "options_ndim.txt")
with open(path, "w") as fh:
    fh.write("\n".join(out) + "\n")
