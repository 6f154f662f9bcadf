"""Reads the sensor view files of a run with numpy and checks them against the line of
sight worked out here from the record's motions and wave components.

Argument: a JSON file written by the test with what the program held (non-dimensional
motions and wave components, the settings of the run, the scale factors). Prints one line
per check: its name and the largest deviation found (output units or degrees), and
'rows' lines with the number of records read from each file.
"""
import json
import sys

import numpy as np
from scipy.optimize import brentq


def rot(phi, theta, psi):
    """Ship-to-earth matrix Rz(psi) Ry(theta) Rx(phi)."""
    cf, sf = np.cos(phi), np.sin(phi)
    ct, st = np.cos(theta), np.sin(theta)
    cp, sp = np.cos(psi), np.sin(psi)
    rz = np.array([[cp, -sp, 0], [sp, cp, 0], [0, 0, 1]])
    ry = np.array([[ct, 0, st], [0, 1, 0], [-st, 0, ct]])
    rx = np.array([[1, 0, 0], [0, cf, -sf], [0, sf, cf]])
    return rz @ ry @ rx


def main():
    c = json.load(open(sys.argv[1]))
    root, kind = c["root"], c["kind"]
    lenin, lenout, tau = c["lenin"], c["lenout"], c["tau"]
    r2 = 2.0 * c["earth_radius"] / lenin
    hmax = c["hmax"] / lenin if c["hmax"] > 0 else 1.0
    a = np.radians(c["angle"])
    lever = np.array(c["lever"])
    waves = np.array(c["waves"])  # A, k, w, phase, cos b, sin b
    az = np.array(c["azimuths"], dtype=float)
    dist = np.array(c["distances"], dtype=float) / lenin

    def elev(x, y, t):
        ph = waves[:, 1] * (x * waves[:, 4] + y * waves[:, 5]) - waves[:, 2] * t + waves[:, 3]
        return np.sum(waves[:, 0] * np.cos(ph))

    def slope(x, y, t, ux, uy):
        ph = waves[:, 1] * (x * waves[:, 4] + y * waves[:, 5]) - waves[:, 2] * t + waves[:, 3]
        kd = waves[:, 1] * (ux * waves[:, 4] + uy * waves[:, 5])
        return np.sum(-waves[:, 0] * kd * np.sin(ph))

    # Sample spacing of ranges up to 10000/501 ship lengths.
    spacing = 20.0 / 501.0
    if kind > 1:
        dmax = dist.max()
        assert dmax <= 10000.0 / 501.0
        s = spacing * np.arange(1, int(dmax / spacing) + 1)

    horiz_name = root + (".horiz" if kind == 1 else ".horiz0")
    horiz = np.loadtxt(horiz_name, skiprows=3, ndmin=2)
    err = {"time": 0.0, "height": 0.0, "horizon": 0.0, "dip": 0.0, "lookdown": 0.0,
           "above_mean": 0.0, "above_wave": 0.0, "origin": 0.0, "crest_elevation": 0.0, "crest_slope": 0.0}
    expect_mean, expect_wave = [], []
    shadowed = 0  # heights set by a crest in front
    for row, step in zip(horiz, c["steps"]):
        t, p = step[0], np.array(step[1:7])
        b = rot(p[3], p[4], p[5])
        h = (b @ lever)[2] + p[2]
        d_hz = np.sqrt((h + r2) * h) if h > 0 else 0.0
        r = r2 / 2.0
        dip = np.degrees(np.arccos(r / (r + h))) if h > 0 else 0.0
        err["time"] = max(err["time"], abs(row[0] - t * tau))
        err["height"] = max(err["height"], abs(row[1] - h * lenout))
        err["horizon"] = max(err["horizon"], abs(row[2] - np.sqrt((r + h) ** 2 - r * r) * lenout))
        err["dip"] = max(err["dip"], abs(row[3] - dip))
        mean_row, wave_row = [], []
        for j, phi in enumerate(np.radians(az)):
            wl = b @ np.array([np.cos(phi) * np.cos(a), np.sin(phi) * np.cos(a), -np.sin(a)])
            wu = b @ np.array([np.cos(phi) * np.cos(a), np.sin(phi) * np.cos(a), np.sin(a)])
            wh = b @ np.array([np.cos(phi) * np.cos(a), np.sin(phi) * np.cos(a), 0.0])
            down = np.arctan2(-wl[2], np.hypot(wl[0], wl[1]))
            up = np.arctan2(wu[2], np.hypot(wu[0], wu[1]))
            err["lookdown"] = max(err["lookdown"], abs(row[4 + j] - np.degrees(down)))
            ux, uy = wh[0] / np.hypot(wh[0], wh[1]), wh[1] / np.hypot(wh[0], wh[1])
            x0, y0 = p[0], p[1]
            if kind == 1:
                continue
            eta = np.array([elev(x0 + ux * q, y0 + uy * q, t) for q in s])
            shadow = []
            for k in range(1, len(s) - 1):
                if not (eta[k] > eta[k - 1] and eta[k] > eta[k + 1]):
                    continue
                sc = brentq(lambda q: slope(x0 + ux * q, y0 + uy * q, t, ux, uy), s[k - 1], s[k + 1])
                ec = elev(x0 + ux * sc, y0 + uy * sc, t)
                alpha = np.arctan2(sc * sc / r2 + h - ec, sc)
                if not shadow or alpha < shadow[-1][1]:
                    shadow.append((sc, alpha))
            for d in dist:
                ed = elev(x0 + ux * d, y0 + uy * d, t)
                f2 = d * d / r2
                g = max((d - d_hz) ** 2 / r2, ed) if d >= d_hz else ed
                hgt = max(h - d * np.tan(down) + f2, g)
                if shadow and d > shadow[0][0]:
                    last = [e for e in shadow if e[0] <= d][-1]
                    hidden = h + f2 - d * np.tan(last[1])
                    if hidden > hgt:
                        hgt = hidden
                        shadowed += 1
                top = d * np.tan(up) + h + f2
                if hgt <= top:
                    mean_row.append(min(hgt, hmax) * lenout)
                    wave_row.append(min(hgt - ed, hmax) * lenout)
                else:
                    mean_row.append(hmax * lenout)
                    wave_row.append(hmax * lenout)
        expect_mean.append(mean_row)
        expect_wave.append(wave_row)
    print("rows", horiz_name, len(horiz))

    def compare(name, got, want):
        got, want = np.asarray(got), np.asarray(want)
        assert got.shape == want.shape, (name, got.shape, want.shape)
        err[name] = max(err[name], float(np.max(np.abs(got - want) / (1.0 + 1e-3 * np.abs(want)))))

    if kind >= 4:
        pt = np.loadtxt(root + ".vis_pt", skiprows=4, ndmin=2)
        ipt = np.loadtxt(root + ".vis_ipt", skiprows=4, ndmin=2)
        print("rows", root + ".vis_pt", len(pt), pt.shape[1])
        print("rows", root + ".vis_ipt", len(ipt), ipt.shape[1])
        compare("above_mean", pt[:, 1:], expect_mean)
        compare("above_wave", ipt[:, 1:], expect_wave)
    if kind == 2:
        lines = open(root + ".vis_grid").read().splitlines()
        data = np.loadtxt([l for l in lines[4:] if not l.startswith("!")], ndmin=2)
        print("rows", root + ".vis_grid", len(data), data.shape[1])
        nd, na = len(dist), len(az)
        data = data.reshape(len(c["steps"]), na, nd, 4)
        compare("above_mean", data[:, :, :, 2].reshape(len(c["steps"]), -1), expect_mean)
        compare("above_wave", data[:, :, :, 3].reshape(len(c["steps"]), -1), expect_wave)
    if kind == 5:
        conv = {i: lambda v: float(v.replace("D", "E")) for i in range(7)}
        mt = np.loadtxt(root + ".wvmt", skiprows=2, converters=conv, encoding="latin1", ndmin=2)
        print("rows", root + ".wvmt", len(mt), mt.shape[1])
        for row, step in zip(mt, c["steps"]):
            p = np.array(step[1:7])
            o = (p[0:3] - rot(p[3], p[4], p[5]) @ np.array(c["cg"])) * np.array(c["position_scale"])
            err["origin"] = max(err["origin"], float(np.max(np.abs(row[0:3] - o))),
                                float(np.max(np.abs(row[3:6] - np.degrees(p[3:6])))), abs(row[6] - step[0] * tau))
        lines = open(root + ".wvpk").read().splitlines()[1:]
        i, crests = 0, 0
        for step in c["steps"]:
            n = int(lines[i])
            for l in lines[i + 1:i + 1 + n]:
                assert len(l) == 48, l
                x, y, e, zero = np.loadtxt([l])
                assert zero == 0.0
                xn, yn = x / lenout, y / lenout
                err["crest_elevation"] = max(err["crest_elevation"], abs(e - elev(xn, yn, step[0]) * lenout))
                p = np.array(step[1:7])
                ux, uy = (xn - p[0]), (yn - p[1])
                norm = np.hypot(ux, uy)
                err["crest_slope"] = max(err["crest_slope"], abs(slope(xn, yn, step[0], ux / norm, uy / norm)))
                crests += 1
            i += 1 + n
        print("rows", root + ".wvpk", crests)
    print("shadowed", shadowed)
    for name, value in err.items():
        print(name, value)


main()
