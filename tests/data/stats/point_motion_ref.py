#!/usr/bin/python3
"""Motion of a ship-fixed point on three records of a generated rigid-body motion, computed
independently with numpy: the point's earth position x(t) + R(t) r is differentiated
numerically in time (central differences in double precision), so the expected velocities
and accelerations do not rest on any formula of rigid-body kinematics.

Usage: point_motion_ref.py > point_motion_ref.tsv

Conventions (the definitions the program's inputs follow):
  R = Rz(psi) Ry(theta) Rx(phi) turns ship axes into earth axes;
  the input point p (input units) is p / LENIN in non-dimensional input axes and
  o + G (p / LENIN - o + shift) in ship axes, G = Rz(g3) Ry(g2) Rx(g1) (GSHIFT, GORIG, GROT);
  the lever r is that point less the centre of gravity (ship axes);
  the record gives per step: time, position (x, y, z, phi, theta, psi), velocity in ship
  axes (R^T x', body rates from the Euler rates), acceleration in ship axes (R^T x'', the
  time derivative of the body rates);
  the incident wave is one deep-water Airy component (g = 1, k = w^2) of amplitude A,
  heading beta and a phase of each record's own: eta = A cos(k (x cos beta + y sin beta)
  + phase - w t) at the point's earth x, y; the water's vertical velocity and acceleration at
  the mean level are d eta/dt and d2 eta/dt2 there.
Two further checks, by plain cross products:
  "cg S xd(3) xdd(3)": the earth velocity and acceleration of the centre of gravity of record
  1 (a point there moves with the ship);
  "roll t phi phid phidd v(3) a(3)": a pure roll oscillation phi = 0.3 sin(1.2 t) of a ship
  whose centre of gravity stays at the origin, and the earth velocity R (w x r) and
  acceleration R (dw/dt x r + w x (w x r)) of the point r = ROLLPOINT (ship axes, no input
  transformation, the centre of gravity at the origin), w = (phid, 0, 0).
Rows: "cfg NAME values" for the set-up, then per record and step
  "step REC S t x(6) v(6) a(6) pm(13) pin(9) missile" with pm the earth position, velocity
  and acceleration of the point, its relative motion, velocity, acceleration and the
  elevation under it, and pin its velocity, acceleration and acceleration plus the unit
  vertical in input axes; missile = A0 + A1 p / TS + GRAVOUT (A2 a_y + A3 a_z) with p the
  body roll rate and a the earth acceleration of the point.
"""
import numpy as np

LENIN = 2.0
GSHIFT = np.array([0.1, -0.05, 0.02])
GORIG = np.array([0.2, 0.0, 0.1])
GROT = np.array([0.02, -0.03, 0.1])
CG = np.array([0.3, 0.0, 0.05])
POINT = np.array([1.2, -0.4, 0.6])
AMP, OMEGA, BETA = 0.02, 0.9, np.radians(30.0)
PHASES = [0.4, 1.7, -2.2]
STEPS = [30, 20, 25]
DT, T0 = 0.05, 1.0
MISSILE = np.array([1.0, 0.5, 2.0, -1.5])
TS, GRAVOUT = 0.7, 9.81
ROLLPOINT = [0.4, -0.6, 0.8]


def rot(phi, theta, psi):
    cf, sf, ct, st, cp, sp = np.cos(phi), np.sin(phi), np.cos(theta), np.sin(theta), np.cos(psi), np.sin(psi)
    rx = np.array([[1, 0, 0], [0, cf, -sf], [0, sf, cf]])
    ry = np.array([[ct, 0, st], [0, 1, 0], [-st, 0, ct]])
    rz = np.array([[cp, -sp, 0], [sp, cp, 0], [0, 0, 1]])
    return rz @ ry @ rx


def motion(rec, t):
    r = float(rec)
    return np.array([0.3 * t + 0.1 * np.sin(1.3 * t + r), 0.3 * np.sin(0.7 * t + r), 0.2 * np.cos(0.9 * t + 0.5 * r),
                     0.2 * np.sin(1.1 * t + 0.3 * r), 0.1 * np.cos(0.8 * t - 0.2 * r),
                     0.15 * np.sin(0.5 * t + r) + 0.05])


def d1(f, t, h=1e-4):
    return (f(t + h) - f(t - h)) / (2 * h)


def d2(f, t, h=1e-3):
    return (f(t + h) - 2 * f(t) + f(t - h)) / (h * h)


def body_rates(rec, t):
    # R^T dR/dt is the cross-product matrix of the body rates.
    m = motion(rec, t)
    r = rot(*m[3:])
    rd = d1(lambda u: rot(*motion(rec, u)[3:]), t)
    w = r.T @ rd
    return np.array([w[2, 1], w[0, 2], w[1, 0]])


def main():
    g = rot(*GROT)
    ship = GORIG + g @ (POINT / LENIN - GORIG + GSHIFT)
    lever = ship - CG
    to_input = g.T
    k = OMEGA * OMEGA
    print("cfg LENIN", LENIN)
    for name, v in (("GSHIFT", GSHIFT), ("GORIG", GORIG), ("GROT", GROT), ("CG", CG), ("POINT", POINT),
                    ("MISSILE", MISSILE)):
        print("cfg", name, " ".join("%.9g" % x for x in v))
    print("cfg WAVE %.9g %.9g %.9g %.9g" % (AMP, OMEGA, k, BETA))
    print("cfg PHASES", " ".join("%.9g" % p for p in PHASES))
    print("cfg STEPS", " ".join(str(n) for n in STEPS))
    print("cfg DT %.9g T0 %.9g TS %.9g GRAVOUT %.9g" % (DT, T0, TS, GRAVOUT))
    print("cfg SHIP", " ".join("%.9g" % x for x in ship))
    for rec, (n, phase) in enumerate(zip(STEPS, PHASES), start=1):
        def earth(t):
            m = motion(rec, t)
            return m[:3] + rot(*m[3:]) @ lever

        for s in range(1, n + 1):
            t = T0 + (s - 1) * DT
            m = motion(rec, t)
            r = rot(*m[3:])
            xd = d1(lambda u: motion(rec, u)[:3], t)
            xdd = d2(lambda u: motion(rec, u)[:3], t)
            wb = body_rates(rec, t)
            ab = d1(lambda u: body_rates(rec, u), t, 1e-3)
            vel = np.concatenate([r.T @ xd, wb])
            acc = np.concatenate([r.T @ xdd, ab])
            p = earth(t)
            v = d1(earth, t)
            a = d2(earth, t)
            theta = k * (p[0] * np.cos(BETA) + p[1] * np.sin(BETA)) + phase - OMEGA * t
            eta = AMP * np.cos(theta)
            w = AMP * OMEGA * np.sin(theta)
            wt = -AMP * OMEGA * OMEGA * np.cos(theta)
            pm = np.concatenate([p, v, a, [p[2] - eta, v[2] - w, a[2] - wt, eta]])
            vi = to_input @ (r.T @ v)
            ai = to_input @ (r.T @ a)
            gi = to_input @ (r.T @ np.array([0.0, 0.0, 1.0]))
            pin = np.concatenate([vi, ai, ai + gi])
            missile = MISSILE[0] + MISSILE[1] * wb[0] / TS + GRAVOUT * (MISSILE[2] * a[1] + MISSILE[3] * a[2])
            row = [t] + list(m) + list(vel) + list(acc) + list(pm) + list(pin) + [missile]
            print("step %d %d " % (rec, s) + " ".join("%.9g" % x for x in row))
            if rec == 1:
                print("cg %d " % s + " ".join("%.9g" % x for x in list(xd) + list(xdd)))
    rp = np.array(ROLLPOINT)
    print("cfg ROLLPOINT", " ".join("%.9g" % x for x in rp))
    for s in range(1, 21):
        t = 0.1 * s
        phi, phid, phidd = 0.3 * np.sin(1.2 * t), 0.36 * np.cos(1.2 * t), -0.432 * np.sin(1.2 * t)
        r = rot(phi, 0.0, 0.0)
        w = np.array([phid, 0.0, 0.0])
        al = np.array([phidd, 0.0, 0.0])
        v = r @ np.cross(w, rp)
        a = r @ (np.cross(al, rp) + np.cross(w, np.cross(w, rp)))
        print("roll " + " ".join("%.9g" % x for x in [t, phi, phid, phidd] + list(v) + list(a)))


if __name__ == "__main__":
    main()
