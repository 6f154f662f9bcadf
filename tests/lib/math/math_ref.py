#!/usr/bin/env python3
"""Independent references for the math library's tests: random inputs (fixed seeds) and the
values numpy and scipy give for them, one case a line of plain numbers.

usage: math_ref.py KIND COUNT

KIND and the numbers of each line:
  angles    a(3) b(3) n(3) angle signed      angle = atan2(|a x b|, a.b), signed by n.(a x b)
  euler     dir(3) ang(3) p(3) c(3) q(3)     q = c + R (p - c), R = scipy from_euler over the
                                             extrinsic axes dir(1), dir(2), dir(3), axis d by ang(d)
  eulermat  dir(3) ang(3) R(9 by columns)    R = scipy from_euler over the intrinsic axes dir(1),
                                             dir(2), dir(3), the k-th by ang(k)
  zyx       a1 a2 a3 p(3) q(3)               q = Rx(a1) Ry(a2) Rz(a3) p
  rotvec    u(3) v(3) c(3) p(3) q(3)         q = c + rotation about u x v by the angle from u to v
  plane     theta x y xr yr                  (xr, yr) = the clockwise turn of (x, y) by theta
  newell    k p1(3) ... pk(3) area           Newell's area of a planar polygon in space
  winding   k x(k) y(k) px py w              winding number of the closed polygon about (px, py)
  segments  a1(2) a2(2) b1(2) b2(2) meet     orientation predicates on integer points; collinear
                                             segments meet when an end of B lies on A
  lstsq     nI nJ M(nJ x nI by columns) y(nJ) x(nI)       numpy.linalg.lstsq
  quadfit   sel(11) nJ x(nJ) y(nJ) z(nJ) f(nJ) c(11)       numpy.linalg.lstsq on the selected terms
  invmat    n A(n x n by columns) Ainv(n x n by columns)   numpy.linalg.inv, diagonally dominant A
  solve     n A(n x n by columns) b(n) x(n)  numpy.linalg.solve, cond(A) < 1e3 (no dominance)
  dominant  n A(n x n by columns) b(n) x(n)  numpy.linalg.solve, rows strictly diagonally dominant
  newmark   n nkb1 nmb1 ncb1 dt kC mC K(n x n) M(n x n) C(n x n) F1(n) d0(n) v0(n) a0(n) d1(n) v1(n) a1(n)
                                             one Newmark step (alfa 0.505, delta 0.5) by
                                             numpy.linalg.solve on the dense matrices: the
                                             damping matrix C, or (kC+ K + mC+ a0 M) / a1
  band      n nhb1 A(n x n by columns) b(n) x(n)   numpy.linalg.solve, symmetric, half
                                             bandwidth nhb1 - 1, positive definite or not
  ellipse   a b exact                        the perimeter 4 a E(1 - b^2/a^2), scipy.special.ellipe
  interp    N ext below above x(N) y(N) x12 y12 i1 i2   table lookup: nearest, numpy.interp,
                                             numpy.polyfit cubic (points i-2..i+1) or quadratic;
                                             outside the end value, the end chord, or the chord of
                                             the last two points plus the second derivative of the
                                             numpy.polyfit parabola through the last three
  tricluster nI nJ R px py pz X(nI nJ) Y(nI nJ) Z(nI nJ) found nR i(3) j(3) w(3)
                                             single-precision nodes on a tilted plane; brute
                                             force: the nodes within R, farthest first, every
                                             triple in order until the projected point has
                                             barycentric weights all >= 0 (cases near an edge,
                                             a flat triangle or the radius are drawn again)
  spline    N order x(N) y(N) xq yq          local pieces: numpy.polyfit through the order+1
                                             points around the interval's point (the window
                                             clamped at the ends), at xq inside the range
  vec       a(3) b(3) c(3) d(3) th o(2) p(2) M(9) B(9) e f | the quantities listed in vec()
                                             numpy on 3-vectors: b nearly parallel to a and c
                                             nearly orthogonal to a, by 10**e and 10**f off
"""
import sys

import numpy as np
from scipy.spatial.transform import Rotation
from scipy.special import ellipe


def out(*values):
    flat = []
    for v in values:
        flat.extend(np.ravel(np.asarray(v, dtype=float)).tolist())
    print(" ".join(repr(float(x)) for x in flat))


def unit(v):
    return v / np.linalg.norm(v)


def angles(rng, n):
    for _ in range(n):
        a, b, nn = rng.normal(size=3), rng.normal(size=3), rng.normal(size=3)
        if rng.random() < 0.2:  # nearly parallel and nearly opposite pairs
            b = (1 if rng.random() < 0.5 else -1) * a * rng.uniform(0.5, 2) + 1e-7 * rng.normal(size=3)
        c = np.cross(a, b)
        ang = np.arctan2(np.linalg.norm(c), np.dot(a, b))
        out(a, b, nn, ang, ang * (1.0 if np.dot(nn, c) >= 0 else -1.0))


def euler(rng, n):
    letters = "xyz"
    perms = [(1, 2, 3), (1, 3, 2), (2, 1, 3), (2, 3, 1), (3, 1, 2), (3, 2, 1)]
    for i in range(n):
        d = perms[i % 6]
        ang = rng.uniform(-np.pi, np.pi, size=3)
        p, c = rng.normal(size=3) * 3, rng.normal(size=3)
        r = Rotation.from_euler("".join(letters[k - 1] for k in d), [ang[k - 1] for k in d])
        out(d, ang, p, c, c + r.apply(p - c))


def eulermat(rng, n):
    perms = [(1, 2, 3), (1, 3, 2), (2, 1, 3), (2, 3, 1), (3, 1, 2), (3, 2, 1)]
    for i in range(n):
        d = perms[i % 6]
        ang = rng.uniform(-np.pi, np.pi, size=3)
        r = Rotation.from_euler("".join("XYZ"[k - 1] for k in d), ang)
        out(d, ang, r.as_matrix().T)


def zyx(rng, n):
    for _ in range(n):
        a = rng.uniform(-np.pi, np.pi, size=3)
        p = rng.normal(size=3)
        out(a, p, Rotation.from_euler("zyx", [a[2], a[1], a[0]]).apply(p))


def rotvec(rng, n):
    count = 0
    while count < n:
        u, v = rng.normal(size=3), rng.normal(size=3)
        w = np.cross(unit(u), unit(v))
        if np.dot(w, w) < 1e-3:
            continue
        theta = np.arctan2(np.linalg.norm(w), np.dot(unit(u), unit(v)))
        c, p = rng.normal(size=3), rng.normal(size=3) * 2
        out(u, v, c, p, c + Rotation.from_rotvec(unit(w) * theta).apply(p - c))
        count += 1


def plane(rng, n):
    for _ in range(n):
        t = rng.uniform(-7, 7)
        x, y = rng.normal(size=2)
        m = np.array([[np.cos(t), np.sin(t)], [-np.sin(t), np.cos(t)]])
        out(t, x, y, m @ np.array([x, y]))


def star_polygon(rng, k):
    """A simple polygon: k vertices at sorted angles and random radii round the origin."""
    phi = np.sort(rng.uniform(0, 2 * np.pi, size=k))
    r = rng.uniform(0.3, 2.0, size=k)
    pts = np.stack([r * np.cos(phi), r * np.sin(phi)], axis=1)
    if rng.random() < 0.5:
        pts = pts[::-1]  # clockwise too
    return pts


def newell(rng, n):
    for _ in range(n):
        k = int(rng.integers(3, 10))
        p2 = star_polygon(rng, k)
        frame = np.linalg.qr(rng.normal(size=(3, 3)))[0]
        offset = rng.normal(size=3) * 5
        p3 = np.array([offset + q[0] * frame[:, 0] + q[1] * frame[:, 1] for q in p2])
        s = np.zeros(3)
        for i in range(k):
            s += np.cross(p3[i], p3[(i + 1) % k])
        out(k, p3, 0.5 * np.linalg.norm(s))


def winding_number(xs, ys, px, py):
    """Sunday's crossing rule: upward crossings left of the point count +1, downward -1."""
    w = 0
    for i in range(len(xs) - 1):
        x0, y0, x1, y1 = xs[i], ys[i], xs[i + 1], ys[i + 1]
        side = (x1 - x0) * (py - y0) - (px - x0) * (y1 - y0)
        if y0 <= py < y1 and side > 0:
            w += 1
        elif y1 <= py < y0 and side < 0:
            w -= 1
    return w


def seg_distance(p, a, b):
    ab, ap = b - a, p - a
    t = np.clip(np.dot(ap, ab) / np.dot(ab, ab), 0, 1)
    return np.linalg.norm(p - (a + t * ab))


def winding(rng, n):
    count = 0
    while count < n:
        k = int(rng.integers(3, 12))
        pts = star_polygon(rng, k)
        pts = np.vstack([pts, pts[:1]])
        p = rng.uniform(-1.6, 1.6, size=2)
        if min(seg_distance(p, pts[i], pts[i + 1]) for i in range(k)) < 0.05:
            continue  # keep clear of the sides: the test is not about its tolerance band
        out(k + 1, pts[:, 0], pts[:, 1], p, winding_number(pts[:, 0], pts[:, 1], p[0], p[1]))
        count += 1


def orient(a, b, c):
    return int(np.sign((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])))


def on_segment(p, a, b):
    return orient(a, b, p) == 0 and min(a[0], b[0]) <= p[0] <= max(a[0], b[0]) and \
        min(a[1], b[1]) <= p[1] <= max(a[1], b[1])


def segments(rng, n):
    for _ in range(n):
        a1, a2, b1, b2 = (rng.integers(0, 4, size=2).astype(float) for _ in range(4))
        if np.array_equal(a1, a2) or np.array_equal(b1, b2):
            continue
        o1, o2, o3, o4 = orient(a1, a2, b1), orient(a1, a2, b2), orient(b1, b2, a1), orient(b1, b2, a2)
        if o1 == 0 and o2 == 0:
            meet = on_segment(b1, a1, a2) or on_segment(b2, a1, a2)
        elif o1 != o2 and o3 != o4:
            meet = True
        else:
            meet = on_segment(b1, a1, a2) or on_segment(b2, a1, a2) or on_segment(a1, b1, b2) or \
                on_segment(a2, b1, b2)
        out(a1, a2, b1, b2, 1.0 if meet else 0.0)


def lstsq(rng, n):
    for _ in range(n):
        ni = int(rng.integers(1, 6))
        nj = ni + int(rng.integers(0, 8))
        m = rng.normal(size=(nj, ni))
        y = rng.normal(size=nj)
        x = np.linalg.lstsq(m, y, rcond=None)[0]
        out(ni, nj, m.T, y, x)


def quad_terms(x, y, z):
    return [x * x, y * y, z * z, x * y, x * z, y * z, x * y * z, x, y, z, 1.0]


def quadfit(rng, n):
    count = 0
    while count < n:
        sel = rng.random(11) < 0.5
        if not sel.any():
            continue
        ni = int(sel.sum())
        nj = ni + int(rng.integers(2, 12))
        x, y, z = (rng.uniform(-1, 1, size=nj) for _ in range(3))
        f = rng.normal(size=nj)
        design = np.array([[t for t, s in zip(quad_terms(*p), sel) if s] for p in zip(x, y, z)])
        if np.linalg.cond(design) > 1e6:
            continue
        sol = np.linalg.lstsq(design, f, rcond=None)[0]
        c = np.zeros(11)
        c[sel] = sol
        out(sel.astype(float), nj, x, y, z, f, c)
        count += 1


def invmat(rng, n):
    for _ in range(n):
        k = int(rng.integers(1, 9))
        a = rng.normal(size=(k, k))
        a += np.diag(np.sign(np.diag(a)) * (np.abs(a).sum(axis=1) + 1.0))
        out(k, a.T, np.linalg.inv(a).T)


def solve(rng, n):
    count = 0
    while count < n:
        k = int(rng.integers(1, 13))
        a = rng.normal(size=(k, k))
        if np.linalg.cond(a) > 1e3:
            continue
        b = rng.normal(size=k)
        out(k, a.T, b, np.linalg.solve(a, b))
        count += 1


def dominant(rng, n):
    for _ in range(n):
        k = int(rng.integers(1, 13))
        a = rng.normal(size=(k, k))
        a[np.diag_indices(k)] = rng.choice([-1.0, 1.0], size=k) * (np.abs(a).sum(axis=1) + rng.uniform(0.2, 2.0, size=k))
        b = rng.normal(size=k)
        out(k, a.T, b, np.linalg.solve(a, b))


def sym_band(rng, k, nb, dominant):
    a = rng.normal(size=(k, k))
    a = a + a.T
    a[np.abs(np.subtract.outer(np.arange(k), np.arange(k))) >= nb] = 0.0
    if dominant:
        a[np.diag_indices(k)] = np.abs(a).sum(axis=1) + 1.0
    return a


def newmark(rng, n):
    for case in range(n):
        k = int(rng.integers(1, 10))
        nk, nm, nc = (int(v) for v in rng.integers(1, 4, size=3))
        dt = rng.uniform(0.05, 0.5)
        kC, mC = [(0.0, 0.0), (0.02, 0.0), (0.0, 0.3), (0.05, 0.1), (-1.0, -1.0)][case % 5]
        K, M, C = sym_band(rng, k, nk, True), sym_band(rng, k, nm, True), sym_band(rng, k, nc, True)
        F1, d0, v0, a0 = (rng.normal(size=k) for _ in range(4))
        al, de = 0.505, 0.5
        c0, c1, c2 = 1 / (al * dt * dt), de / (al * dt), 1 / (al * dt)
        c3, c4, c5, c6, c7 = 1 / (2 * al) - 1, de / al - 1, dt / 2 * (de / al - 2), dt * (1 - de), de * dt
        use_c = abs(kC) <= 1e-20 and abs(mC) <= 1e-20
        damp = C if use_c else (max(kC, 0) * K + max(mC, 0) * c0 * M) / c1
        K2 = K + c0 * M + c1 * damp
        reff = F1 + M @ (c0 * d0 + c2 * v0 + c3 * a0) + damp @ (c1 * d0 + c4 * v0 + c5 * a0)
        d1 = np.linalg.solve(K2, reff)
        a1 = (d1 - d0) * c0 - c2 * v0 - c3 * a0
        v1 = v0 + c6 * a0 + c7 * a1
        out(k, nk, nm, nc, dt, kC, mC, K.T, M.T, C.T, F1, d0, v0, a0, d1, v1, a1)


def band(rng, n):
    for case in range(n):
        k = int(rng.integers(1, 16))
        nhb1 = int(rng.integers(1, k + 2))  # may pass the order of the matrix
        a = rng.normal(size=(k, k))
        a = a + a.T
        a[np.abs(np.subtract.outer(np.arange(k), np.arange(k))) >= nhb1] = 0.0
        dom = np.abs(a).sum(axis=1) + 1.0
        sign = 1.0 if case % 2 == 0 else rng.choice([-1.0, 1.0], size=k)  # odd cases indefinite
        a[np.diag_indices(k)] = sign * dom
        b = rng.normal(size=k)
        out(k, nhb1, a.T, b, np.linalg.solve(a, b))


def ellipse(rng, n):
    for a, b in [(2.0, 1.0), (3.0, 0.5), (1.0, 1.0), (5.0, 4.0), (1.0, 0.1)]:
        out(a, b, 4 * a * ellipe(1 - (b / a) ** 2))


def ascending(rng, n, lo, hi, gap):
    while True:
        x = np.sort(rng.uniform(lo, hi, size=n))
        if n < 2 or np.min(np.diff(x)) > gap:
            return x


def y_exp(X, Y, xe):
    a = np.polyfit(X, Y, 2)
    h, xm = X[2] - X[1], (X[1] + X[2]) / 2
    k = 4 * (Y[1] + Y[2] - 2 * np.polyval(a, xm)) / h / h
    dx = xe - X[2]
    return ((Y[2] - Y[1]) / h + k * dx) * dx + Y[2]


def interp(rng, n):
    for _ in range(n):
        N = int(rng.integers(1, 9))
        x = ascending(rng, N, -3, 3, 0.2)
        y = rng.normal(size=N)
        while True:
            x12 = rng.uniform(x[0] - 1.5, x[-1] + 1.5)
            if np.min(np.abs(x - x12)) > 1e-3:
                break
        ext, below, above = (int(v) * int(rng.choice([-1, 1])) for v in rng.integers(0, 3, size=3))
        if N == 1:
            y12, i1, i2 = y[0], 1, 1
        elif x12 < x[0]:
            i1 = i2 = 1
            if below == 0:
                y12 = y[0]
            elif abs(below) >= 2 and N >= 3:
                y12 = y_exp(x[2::-1], y[2::-1], x12)
            else:
                y12 = y[0] + (x12 - x[0]) * (y[1] - y[0]) / (x[1] - x[0])
        elif x12 > x[-1]:
            i1 = i2 = N
            if above == 0:
                y12 = y[-1]
            elif abs(above) >= 2 and N >= 3:
                y12 = y_exp(x[-3:], y[-3:], x12)
            else:
                y12 = y[-1] + (x12 - x[-1]) * (y[-2] - y[-1]) / (x[-2] - x[-1])
        else:
            i = int(np.searchsorted(x, x12, side="right"))  # x(i) <= x12 < x(i+1), from 1
            i1, i2 = i, i + 1
            near = y[i - 1] if x12 - x[i - 1] <= x[i] - x12 else y[i]
            if ext == 0:
                y12 = near
            elif abs(ext) == 1:
                y12 = np.interp(x12, x, y)
            elif N >= 4 and i >= 3 and i + 2 <= N:
                y12 = np.polyval(np.polyfit(x[i - 3:i + 1], y[i - 3:i + 1], 3), x12)
            elif N < 3:
                y12 = near
            else:
                k0 = i - 1 if i >= 2 else 1
                y12 = np.polyval(np.polyfit(x[k0 - 1:k0 + 2], y[k0 - 1:k0 + 2], 2), x12)
        out(N, ext, below, above, x, y, x12, y12, i1, i2)


def spline(rng, n):
    for _ in range(n):
        order = int(rng.integers(1, 5))
        N = order + 1 + int(rng.integers(0, 6))
        x = ascending(rng, N, -2, 2, 0.15)
        y = rng.normal(size=N)
        half = int(order * 0.5 + 0.1)
        xq = rng.uniform(x[0], x[-1], size=5)
        yq = []
        for v in xq:
            j = max(1, min(int(np.searchsorted(x, v, side="left")), N - 1))  # x(j) <= v <= x(j+1)
            j = min(max(j, half + 1), N - order + half)
            w0 = j - half
            yq.append(np.polyval(np.polyfit(x[w0 - 1:w0 + order], y[w0 - 1:w0 + order], order), v))
        out(N, order, x, y, xq, yq)


def tricluster(rng, n):
    count = 0
    while count < n:
        nI, nJ = int(rng.integers(3, 7)), int(rng.integers(3, 7))
        xy = rng.uniform(-1, 1, size=(2, nJ, nI))
        X = xy[0].astype(np.float32)
        Y = xy[1].astype(np.float32)
        Z = (np.float32(0.3) * X + np.float32(0.2) * Y).astype(np.float32)
        px, py = (np.float32(v) for v in rng.uniform(-0.6, 0.6, size=2))
        pz = np.float32(np.float32(0.3) * px + np.float32(0.2) * py)
        R = np.float32(rng.uniform(0.4, 0.9))
        P = np.stack([X.ravel(), Y.ravel(), Z.ravel()], axis=1).astype(np.float64)  # i fastest
        p = np.array([px, py, pz], dtype=np.float64)
        d = np.sqrt(((P - p) ** 2).sum(axis=1))
        if np.min(np.abs(d - R)) < 1e-4:
            continue
        cand = [k for k in range(nI * nJ) if d[k] <= R]
        if len(cand) > 12:
            continue
        # Farthest first; of equal distances the later node first (none are equal here).
        order = sorted(cand, key=lambda k: (-d[k], -k))
        found, bad, ans = False, False, None
        m = len(order)
        for a in range(m):
            for b in range(a + 1, m):
                for c in range(b + 1, m):
                    T = [P[order[a]], P[order[b]], P[order[c]]]
                    nrm = np.cross(T[1] - T[0], T[2] - T[0])
                    area = 0.5 * np.linalg.norm(nrm)
                    if area < 2e-3:
                        bad = True
                        break
                    lam = [0.5 * np.dot(np.cross(T[(k + 2) % 3] - T[(k + 1) % 3], p - T[(k + 1) % 3]), nrm) /
                           np.dot(nrm, nrm) * 2 for k in range(3)]
                    if min(abs(v) for v in lam) < 2e-3:
                        bad = True
                        break
                    if min(lam) > 0:
                        found, ans = True, ([order[a], order[b], order[c]], lam)
                        break
                if found or bad:
                    break
            if found or bad:
                break
        if bad:
            continue
        i3 = [k % nI + 1 for k in ans[0]] if found else [0, 0, 0]
        j3 = [k // nI + 1 for k in ans[0]] if found else [0, 0, 0]
        w3 = ans[1] if found else [0, 0, 0]
        out(nI, nJ, R, px, py, pz, X, Y, Z, 1.0 if found else 0.0, len(cand), i3, j3, w3)
        count += 1


def axis_turn(k, t):
    """The active right-handed turn by t about axis k (0 x, 1 y, 2 z)."""
    c, s = np.cos(t), np.sin(t)
    i, j = [(1, 2), (2, 0), (0, 1)][k]
    R = np.eye(3)
    R[i, i], R[i, j], R[j, i], R[j, j] = c, -s, s, c
    return R


def vec(rng, n):
    """Vector primitives, plane turns and orthogonality tests. After the inputs, in order:
    |a| |a|^2 |a-b| |a-b|^2 |(a1,a2)-(b1,b2)| axb(3) |axb|^2 (axb).c (d-a).((b-a)x(c-a))
    (b-a)x(c-a)(3) |(b-a)x(c-a)| (b-a)x(d-c)(3) unit(a)xunit(b)(3) its length
    a-(a.u)u with u=unit(b) (3) a.b unit(a)(3) unit(a1,a2)(2) |(a1,a2)| T(th)p(2)
    o+T(th)(p-o)(2) M^T B(9 by columns) M a(3) parallel(a,b) orthogonal(a,c)
    unit triad of (a, d)(9 by columns) q=|v|^2 of v=unit(a)(1+10**e) and whether |q-1|<1e-9
    -a(3) M^T a(3) M B(9 by columns) B M^T a(3) |(b-a)x(c-a)|/2 cos(th) axb+sin(th) b(3)
    a turned about x, y and z by -th(3 each, active right-handed turns);
    T(th) turns (u,v) to (u cos+v sin, v cos-u sin); parallel: |axb| < 1e-6/(|a|+|b|);
    orthogonal: sqrt|unit(a).unit(c)| < 1e-2."""
    for _ in range(n):
        a = rng.normal(size=3) * rng.uniform(0.5, 4)
        e = float(rng.choice([-12.0, -1.0]))
        f = float(rng.choice([-12.0, -1.0]))
        b = a * rng.uniform(-3, 3) + 10 ** e * rng.normal(size=3)
        w = rng.normal(size=3)
        c = w - np.dot(w, a) / np.dot(a, a) * a + 10 ** f * a / np.linalg.norm(a)
        d = rng.normal(size=3) * 2
        th = rng.uniform(-np.pi, np.pi)
        o, p = rng.normal(size=2), rng.normal(size=2)
        M, B = rng.normal(size=(3, 3)), rng.normal(size=(3, 3))
        ua, ub, uc = (x / np.linalg.norm(x) for x in (a, b, c))
        cs, sn = np.cos(th), np.sin(th)
        T = np.array([[cs, sn], [-sn, cs]])
        axb = np.cross(a, b)
        tri = np.cross(b - a, c - a)
        a2 = a[:2]
        t3 = np.cross(a, d)
        triad = np.column_stack([ua, unit(np.cross(t3, a)), unit(t3)])
        v = ua * (1 + 10 ** e)
        q = np.dot(v, v)
        out(a, b, c, d, th, o, p, M.ravel(order="F"), B.ravel(order="F"), e, f,
            np.linalg.norm(a), np.dot(a, a), np.linalg.norm(a - b), np.dot(a - b, a - b),
            np.hypot(*(a2 - b[:2])), axb, np.dot(axb, axb), np.dot(axb, c),
            np.dot(d - a, tri), tri, np.linalg.norm(tri), np.cross(b - a, d - c),
            np.cross(ua, ub), np.linalg.norm(np.cross(ua, ub)), a - np.dot(a, ub) * ub, np.dot(a, b),
            ua, a2 / np.linalg.norm(a2), np.linalg.norm(a2), T @ p, o + T @ (p - o),
            (M.T @ B).ravel(order="F"), M @ a,
            float(np.linalg.norm(axb) < 1e-6 / (np.linalg.norm(a) + np.linalg.norm(b))),
            float(np.sqrt(abs(np.dot(ua, uc))) < 1e-2),
            triad.ravel(order="F"), q, float(abs(q - 1) < 1e-9), np.negative(a),
            M.T @ a, (M @ B).ravel(order="F"), B @ (M.T @ a), 0.5 * np.linalg.norm(tri),
            cs * axb + sn * b, [axis_turn(k, -th) @ a for k in range(3)])


KINDS = {"vec": vec, "newmark": newmark, "dominant": dominant, "eulermat": eulermat, "tricluster": tricluster, "interp": interp, "spline": spline, "angles": angles, "euler": euler, "zyx": zyx, "rotvec": rotvec, "plane": plane, "newell": newell,
         "winding": winding, "segments": segments, "lstsq": lstsq, "quadfit": quadfit, "invmat": invmat,
         "solve": solve, "band": band,
         "ellipse": ellipse}

if __name__ == "__main__":
    kind, count = sys.argv[1], int(sys.argv[2])
    KINDS[kind](np.random.default_rng(20261214 + sum(map(ord, kind))), count)
