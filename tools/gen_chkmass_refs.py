#!/usr/bin/python3
"""Reference values of the check and correction of a mass distribution for sectional loads.

Weight stations i: mass m, position (x, y, z), own inertias AIS; ship: mass SMA, inertias
SMI (diagonal), centre of gravity (xG, yG, zG); hull from xmin to xmax, ymin to ymax
(Loa = xmax - xmin, B = ymax - ymin).
  S = sum m, Xc = sum m x / S, ...; kxx = sqrt(sum(((y-yG)^2 + (z-zG)^2) m + AIS1) / S), ...
  rxx = sqrt(SMI11 / SMA), ...
Longitudinal set: sorted by x (stable); option -1/1: factors a x + b with
  D = Sxx S - Sx^2, a = (S xG - Sx) SMA / D, b = (Sxx - Sx xG) SMA / D;
option 2: factor SMA / S; option 3: that factor and a shift (xG - Xc, yG - Yc).
Station lengths: lo = x - DWS/2, hi = x + DWS/2; the ends meet the hull ends (the hull is
widened when a station reaches beyond), inner neighbours meet halfway.
Transverse copy: sorted by y (stable); factor SMA / St (option 3 also shifts by
(xG - Xc, yG - Yt)). Report values in output units: lengths * LENOUT, masses *
RHOOUT LENOUT^3, inertias * RHOOUT LENOUT^5.
Computed in double precision with numpy; written with 9 significant digits.
Run: /usr/bin/python3 tools/gen_chkmass_refs.py > tests/data/config/chkmass_refs.txt
"""
import numpy as np

f32 = lambda a: np.asarray(a, dtype=np.float32).astype(np.float64)

BASE = dict(
    x=[[4.0, 0.1, -0.2], [-3.0, -0.2, 0.1], [1.0, 0.3, 0.0], [-1.0, 0.0, 0.2], [2.5, -0.1, -0.1]],
    m=[1.2, 0.8, 1.5, 1.4, 1.0],
    ais=[[0.02, 0.3, 0.3], [0.01, 0.2, 0.25], [0.03, 0.4, 0.4], [0.02, 0.35, 0.3], [0.02, 0.25, 0.2]],
    ami=[[1, 2, 3], [4, 5, 6], [7, 8, 9], [10, 11, 12], [13, 14, 15]],
    dws=[1.5, 2.0, 2.0, 2.0, 1.5],
    aws=[0.1, 0.2, 0.3, 0.4, 0.5],
    ews=[10, 20, 30, 40, 50],
    sma=6.0, smi=[0.5, 20.0, 21.0], rgrav=[0.4, 0.02, 0.05],
    hull=[5.0, -4.0, 0.8, -0.8],  # xmax, xmin, ymax, ymin
    out=[1.0, 1.0, 1.0],          # RHOOUT, GRAVOUT, LENOUT
)

CASES = [
    dict(opt=1),
    dict(opt=-1, out=[1025.0, 9.81, 100.0]),
    dict(opt=2),
    dict(opt=3),
    dict(opt=0),
    # a station forward of the hull, and a mass centre far from the CG
    dict(opt=2, x=[[4.0, 0.1, -0.2], [-3.0, -0.2, 0.1], [1.0, 0.3, 0.0], [-1.0, 0.0, 0.2], [5.5, -0.1, -0.1]],
         rgrav=[-1.0, 0.3, 0.0]),
    # equal positions keep their order
    dict(opt=1, x=[[1.0, 0.1, 0.0], [1.0, 0.1, 0.0], [-2.0, -0.1, 0.0], [3.0, 0.1, 0.0], [-2.0, 0.2, 0.0]]),
]


def line(key, values):
    print(key + " " + " ".join(f"{v:.9g}" for v in np.ravel(values)))


def run(case):
    c = dict(BASE)
    c.update(case)
    x, m, ais, ami = f32(c["x"]), f32(c["m"]), f32(c["ais"]), f32(c["ami"])
    dws, aws, ews = f32(c["dws"]), f32(c["aws"]), f32(c["ews"])
    sma, smi, g = float(f32(c["sma"])), f32(c["smi"]), f32(c["rgrav"])
    xmax, xmin, ymax, ymin = f32(c["hull"])
    rhoout, gravout, lenout = f32(c["out"])
    opt = c["opt"]
    print("case")
    line("opt", [opt])
    line("x", x); line("m", m); line("ais", ais); line("ami", ami)
    line("dws", dws); line("aws", aws); line("ews", ews)
    line("sma", [sma]); line("smi", smi); line("rgrav", g)
    line("hull", [xmax, xmin, ymax, ymin]); line("out", [rhoout, gravout, lenout])

    lo_, mo = lenout, rhoout * lenout ** 3
    d = x - g
    S = m.sum()
    Sx, Sy, Sz = (m * x[:, 0]).sum(), (m * x[:, 1]).sum(), (m * x[:, 2]).sum()
    Sxx = (m * x[:, 0] ** 2).sum()
    Ixx = (((d[:, 1] ** 2 + d[:, 2] ** 2) * m) + ais[:, 0]).sum()
    Iyy = (((d[:, 0] ** 2 + d[:, 2] ** 2) * m) + ais[:, 1]).sum()
    Izz = (((d[:, 0] ** 2 + d[:, 1] ** 2) * m) + ais[:, 2]).sum()
    Xc, Yc, Zc = Sx / S, Sy / S, Sz / S
    kxx, kyy, kzz = np.sqrt(Ixx / S), np.sqrt(Iyy / S), np.sqrt(Izz / S)
    rxx, ryy, rzz = np.sqrt(smi / sma)
    loa, beam = xmax - xmin, ymax - ymin
    report = [S * mo, sma * mo, (S - sma) * 100 / sma,
              Xc * lo_, g[0] * lo_, (Xc - g[0]) * 100 / loa,
              Yc * lo_, g[1] * lo_, (Yc - g[1]) * 100 / beam,
              Zc * lo_, g[2] * lo_, (Zc - g[2]) * 100 / beam,
              kxx * lo_, rxx * lo_, (kxx - rxx) * 100 / beam,
              kyy * lo_, ryy * lo_, (kyy - ryy) * 100 / loa,
              kzz * lo_, rzz * lo_, (kzz - rzz) * 100 / loa]
    warnings = []
    if abs(Xc - g[0]) > 0.02 * loa: warnings.append("WRN186_X")
    if abs(kyy - ryy) > 0.1 * loa: warnings.append("WRN187_X")

    # longitudinal set
    order = np.argsort(x[:, 0], kind="stable")
    xs, ms, aiss, amis = x[order].copy(), m[order].copy(), ais[order].copy(), ami[order].copy()
    dwss, awss, ewss = dws[order].copy(), aws[order].copy(), ews[order].copy()
    factors = []
    if opt in (2, 3):
        s = sma / S
        factors = [s]
        ms *= s; aiss *= s
        if opt == 3:
            factors += [g[0] - Xc, g[1] - Yc]
            xs[:, 0] += g[0] - Xc; xs[:, 1] += g[1] - Yc
    elif opt != 0:
        D = Sxx * S - Sx ** 2
        a = (S * g[0] - Sx) * sma / D
        b = (Sxx - Sx * g[0]) * sma / D
        f = a * xs[:, 0] + b
        assert (f > 0).all()
        factors = [b, a]
        ms *= f; aiss *= f[:, None]
    if opt != 0:
        dd = xs - g
        S1 = ms.sum(); X1 = (ms * xs[:, 0]).sum() / S1
        k1 = np.sqrt((((dd[:, 0] ** 2 + dd[:, 2] ** 2) * ms) + aiss[:, 1]).sum() / S1)
        report += [S1 * mo, (S1 - sma) * 100 / S1, X1 * lo_, (X1 - g[0]) * 100 / loa,
                   k1 * lo_, (k1 - ryy) * 100 / loa]
    if xs[0, 0] < xmin - 0.01 * loa or xs[-1, 0] > xmax + 0.01 * loa: warnings.append("WRN468")
    lo = xs[:, 0] - dwss / 2; hi = xs[:, 0] + dwss / 2
    if lo[0] < xmin: xmin = lo[0]
    else: lo[0] = xmin
    if hi[-1] > xmax: xmax = hi[-1]
    else: hi[-1] = xmax
    for i in range(len(xs) - 1):
        hi[i] = lo[i + 1] = (hi[i] + lo[i + 1]) / 2
    dwss = hi - lo

    # transverse copy (the same points)
    St = m.sum(); Yt = (m * x[:, 1]).sum() / St
    It = (((d[:, 1] ** 2 + d[:, 2] ** 2) * m) + ais[:, 0]).sum()
    if abs(Yt - g[1]) > 0.05 * beam: warnings.append("WRN186_Y")
    if abs(np.sqrt(It / St) - rxx) > 0.1 * beam: warnings.append("WRN187_Y")
    order = np.argsort(x[:, 1], kind="stable")
    xy, my, aisy = x[order].copy(), m[order].copy(), ais[order].copy()
    yfactors = []
    if opt != 0:
        s = sma / St
        yfactors = [s]
        my *= s; aisy *= s
        if opt == 3:
            yfactors += [g[0] - Xc, g[1] - Yt]
            xy[:, 0] += g[0] - Xc; xy[:, 1] += g[1] - Yt
        dd = xy - g
        S1 = my.sum(); Y1 = (my * xy[:, 1]).sum() / S1
        k1 = np.sqrt((((dd[:, 1] ** 2 + dd[:, 2] ** 2) * my) + aisy[:, 0]).sum() / S1)
        report += [S1 * mo, (S1 - sma) * 100 / S1, Y1 * lo_, (Y1 - g[1]) * 100 / beam,
                   k1 * lo_, (k1 - rxx) * 100 / beam]

    line("report", report)
    line("factors", factors + yfactors)
    print("warnings " + " ".join(warnings))
    line("x_sorted", xs); line("m_corrected", ms); line("ais_corrected", aiss)
    line("ami_sorted", amis); line("dws_joined", dwss); line("aws_sorted", awss); line("ews_sorted", ewss)
    line("hull_after", [xmax, xmin])
    line("xy_sorted", xy); line("my_corrected", my); line("aisy_corrected", aisy)


for case in CASES:
    run(case)
