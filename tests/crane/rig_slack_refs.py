#!/usr/bin/python3
"""Reference paths of a point cargo on two rigid cables that go slack and are caught,
written to tests/data/crane/rig_slack_refs.txt.

A 2 t point hangs at rest from two boom tips 6 m apart, 25 m above the ship's centre of
gravity, on cables of 5 and 5 m ("together") or 5 and 6 m ("apart"). The ship then drops
under it: its heave acceleration is A sin(2 pi (t - t0) / T) for t0 <= t <= t0 + T (A = -2 g,
T = 1 s, t0 = 0.5 s), its surge acceleration 0.6 g sin(...) as well in "apart", and it is at
rest again after the pulse. Down at 2 g the tips leave the cargo, which flies free inside
its cables' spans until they catch it again.

The model, our own: the cargo x'' = -g e_z + sum over the taut cables of lambda_k n_k / m,
n_k the unit vector from the cargo to tip k, the multipliers lambda from the cables'
lengths held at the acceleration level (d_k . d_k'' + |d_k'|^2 = 0, d_k = tip_k - x),
integrated by scipy's solve_ivp (DOP853) with events: a taut cable's multiplier falling
through zero (it goes slack) and a slack cable's span reaching its length (it is caught).
A catch is the plastic impulse of least kinetic energy: the velocity nearest the cargo's
that leaves no taut or caught cable's span growing, found by scipy's SLSQP as a quadratic
programme in the velocity itself. After each event the taut set is made consistent: a
cable whose multiplier would be negative is dropped, the most negative first.

Rows: case, time (s), the cargo's x, y, z (m, earth axes, the ship's centre of gravity at
rest at the origin at the start), its energy m |v|^2 / 2 + m g z (J), and the number of
taut cables."""
import math
import sys

import numpy as np
from scipy.integrate import solve_ivp
from scipy.optimize import minimize

G, M = 9.81, 2000.0
T0, TP = 0.5, 1.0
TIPS = np.array([[-3.0, 0.0, 25.0], [3.0, 0.0, 25.0]])


def ship(t, amp):
    """Displacement, velocity and acceleration of the ship (no rotation)."""
    s = np.zeros(3)
    v = np.zeros(3)
    a = np.zeros(3)
    w = 2.0 * math.pi / TP
    tau = min(max(t - T0, 0.0), TP)
    on = T0 <= t <= T0 + TP
    for i, A in enumerate(amp):
        a[i] = A * math.sin(w * tau) if on else 0.0
        v[i] = A / w * (1.0 - math.cos(w * tau))
        s[i] = A / w * (tau - math.sin(w * tau) / w)
    return s, v, a


def tips(t, amp):
    s, v, a = ship(t, amp)
    return TIPS + s, v, a


def multipliers(t, x, v, taut, amp, L):
    p, vp, ap = tips(t, amp)
    ks = [k for k in range(2) if taut[k]]
    lam = np.zeros(2)
    if not ks:
        return lam
    A = np.zeros((len(ks), len(ks)))
    b = np.zeros(len(ks))
    for i, k in enumerate(ks):
        d = p[k] - x
        dd = vp - v
        for j, c in enumerate(ks):
            n = (p[c] - x) / np.linalg.norm(p[c] - x)
            A[i, j] = d @ n / M
        b[i] = d @ ap + dd @ dd + G * d[2]
    sol = np.linalg.solve(A, b)
    for i, k in enumerate(ks):
        lam[k] = sol[i]
    return lam


def consistent(t, x, v, taut, amp, L):
    taut = list(taut)
    while True:
        lam = multipliers(t, x, v, taut, amp, L)
        worst = min((k for k in range(2) if taut[k]), key=lambda k: lam[k], default=None)
        if worst is None or lam[worst] >= 0.0:
            return taut
        taut[worst] = False


def rhs(t, y, taut, amp, L):
    x, v = y[:3], y[3:]
    lam = multipliers(t, x, v, taut, amp, L)
    p, _, _ = tips(t, amp)
    a = np.array([0.0, 0.0, -G])
    for k in range(2):
        if taut[k]:
            a += lam[k] * (p[k] - x) / np.linalg.norm(p[k] - x) / M
    return np.concatenate([v, a])


def catch(t, x, v, K, amp):
    """The velocity of least kinetic energy change that leaves no span in K growing."""
    p, vp, _ = tips(t, amp)
    ns = [(p[k] - x) / np.linalg.norm(p[k] - x) for k in K]
    cons = [{"type": "ineq", "fun": (lambda u, n=n: n @ u - n @ vp)} for n in ns]
    res = minimize(lambda u: 0.5 * M * (u - v) @ (u - v), v, jac=lambda u: M * (u - v), constraints=cons,
                   method="SLSQP", options={"ftol": 1e-15, "maxiter": 200})
    return res.x


def run(case, amp, L, t_end=8.0, dt_out=0.05):
    p, _, _ = tips(0.0, amp)
    # The point where both cables have their lengths, below the tips.
    a = (L[0] ** 2 - L[1] ** 2 + 36.0) / 12.0  # from tip 1 along x
    h = math.sqrt(L[0] ** 2 - a ** 2)
    x = np.array([p[0][0] + a, 0.0, 25.0 - h])
    v = np.zeros(3)
    taut = [True, True]
    t = 0.0
    outs = np.arange(0.0, t_end + 1e-9, dt_out)
    rows = []
    while t < t_end - 1e-12:
        taut = consistent(t, x, v, taut, amp, L)
        evs = []
        for k in range(2):
            if taut[k]:
                # Offset by next to nothing, so that an event found is never the start's own.
                f = lambda tt, y, *_, k=k: multipliers(tt, y[:3], y[3:], taut, amp, L)[k] + 1e-9 * M * G
                f.direction = -1
            else:
                f = lambda tt, y, *_, k=k: np.linalg.norm(tips(tt, amp)[0][k] - y[:3]) - L[k] * (1.0 + 1e-10)
                f.direction = 1
            f.terminal = True
            evs.append(f)
        # The pulse's ends are kinks of the tips' acceleration: no step crosses them.
        stops = [s for s in (T0, T0 + TP, t_end) if s > t + 1e-12]
        t_stop = stops[0]
        want = outs[(outs >= t - 1e-12) & (outs <= t_stop + 1e-12)]
        sol = solve_ivp(rhs, (t, t_stop), np.concatenate([x, v]), method="DOP853", args=(taut, amp, L),
                        events=evs, rtol=1e-11, atol=1e-12, dense_output=True)
        t_new = sol.t[-1]
        for to in want:
            if to <= t_new + 1e-12 and (not rows or to > rows[-1][0] + 1e-9):
                y = sol.sol(to)
                rows.append((to, y[:3].copy(), y[3:].copy(), sum(taut)))
        y = sol.y[:, -1]
        x, v = y[:3].copy(), y[3:].copy()
        t = t_new
        if sol.status == 1:
            pt, vp, _ = tips(t, amp)
            caught = [k for k in range(2) if not taut[k] and np.linalg.norm(pt[k] - x) >= L[k] * (1.0 - 1e-9)]
            if caught:
                K = [k for k in range(2) if taut[k] or k in caught]
                v = catch(t, x, v, K, amp)
                # Taut after the catch: the cables it leaves at their rates; one it leaves moving
                # in is slack (the multipliers then drop any that would push).
                for k in K:
                    n = (pt[k] - x) / np.linalg.norm(pt[k] - x)
                    taut[k] = n @ (vp - v) > -1e-6
            else:
                for k in range(2):
                    if taut[k] and multipliers(t, x, v, taut, amp, L)[k] < 1e-6 * M * G:
                        taut[k] = False
    return [(case, to, xx, M * (0.5 * vv @ vv + G * xx[2]), n) for to, xx, vv, n in rows]


out = open(sys.argv[1], "w") if len(sys.argv) > 1 else sys.stdout
for case, amp, L in (("together", (0.0, 0.0, -2.0 * G), (5.0, 5.0)),
                     ("apart", (0.6 * G, 0.0, -2.0 * G), (5.0, 6.0))):
    for c, to, xx, e, n in run(case, amp, L):
        print(f"{c} {to:.4f} {xx[0]:.6f} {xx[1]:.6f} {xx[2]:.6f} {e:.3f} {n}", file=out)
