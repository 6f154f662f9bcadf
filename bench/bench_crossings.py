#!/usr/bin/python3
"""The computation of bench_crossings.cpp with numpy, on the samples it wrote (raw float32,
sampled every 0.1 time units from 0).

Up-crossings of L >= mean: (v[:-1] <= L) & (v[1:] > L); below the mean down-crossings;
a crossing is independent when it lies at least D = 30 samples after the crossing before.
Exceedances of T = 1.5: option 2 episodes begin where p < T <= c and end where p > T >= c;
option 1 adds the crossings of -T downwards (begin) and upwards (end); the crossing time is
the linear interpolation; the time beyond sums each episode from its start to its end (or
the last sample); an episode is independent D samples after the last independent one.
Blocks of D samples (n // D of them, integer bounds), counted when their maximum exceeds T.
Usage: bench_crossings.py FILE
"""
import sys
import time

import numpy as np

D = 30
T = np.float32(1.5)


def episodes(t, v, option):
    p, c = v[:-1], v[1:]
    if option == 2:
        begin = (p < T) & (T <= c)
        end = ~begin & (p > T) & (T >= c)
        lb = np.full(begin.shape, T)
        le = np.full(begin.shape, T)
    else:
        b1 = (p < T) & (T <= c)
        b2 = ~b1 & (p > -T) & (-T >= c)
        begin = b1 | b2
        e1 = ~begin & (p > T) & (T >= c)
        e2 = ~begin & ~e1 & (p < -T) & (-T <= c)
        end = e1 | e2
        lb = np.where(b1, T, -T)
        le = np.where(e1, T, -T)
    t0, t1 = t[:-1].astype(np.float64), t[1:].astype(np.float64)
    p64, c64 = p.astype(np.float64), c.astype(np.float64)

    def at(level, i):
        return (t0[i] * (c64[i] - level[i]) + t1[i] * (level[i] - p64[i])) / (c64[i] - p64[i])

    ib = np.nonzero(begin)[0]
    ie = np.nonzero(end)[0]
    tb = at(lb, ib)
    te = at(le, ie)
    # Pair every end with the start before it (a jump across both thresholds ends the
    # first episode at its own crossing: the begin then closes one too).
    events = np.concatenate([ib, ie])
    times = np.concatenate([tb, te])
    kinds = np.concatenate([np.ones(ib.size), np.zeros(ie.size)])
    order = np.argsort(events, kind="stable")
    inside = v[0] >= T if option == 2 else (v[0] >= T or v[0] <= -T)
    start = float(t[0])
    beyond = 0.0
    for k, tt in zip(kinds[order], times[order]):
        if inside:
            beyond += tt - start if k == 0 else 0.0
        if k == 1:
            start = tt
            inside = True
        else:
            inside = False
    if inside:
        beyond += float(t[-1]) - start
    steps = ib + 2
    last = 0
    indep = 0
    for i in steps:
        if last == 0 or i >= last + D:
            indep += 1
            last = i
    return ib.size, indep, beyond


def main():
    v = np.fromfile(sys.argv[1], dtype=np.float32)
    n = v.size
    t = (0.1 * np.arange(n)).astype(np.float32)
    t0 = time.perf_counter()
    mean = v.astype(np.float64).mean()
    total = indep = 0
    for L in np.float32(-3.0) + np.float32(0.5) * np.arange(13, dtype=np.float32):
        if mean <= L:
            m = (v[:-1] <= L) & (v[1:] > L)
        else:
            m = (v[:-1] >= L) & (v[1:] < L)
        idx = np.nonzero(m)[0]
        total += idx.size
        if idx.size:
            indep += 1 + int(np.count_nonzero(np.diff(idx) >= D))
    t_up = time.perf_counter() - t0
    t0 = time.perf_counter()
    e1 = episodes(t, v, 1)
    e2 = episodes(t, v, 2)
    t_exc = time.perf_counter() - t0
    t0 = time.perf_counter()
    nb = n // D
    k = np.arange(nb + 1, dtype=np.int64) * n // nb
    mx = np.maximum.reduceat(v, k[:-1])
    nex = int(np.count_nonzero(mx > T))
    t_blk = time.perf_counter() - t0
    print("numpy:")
    print("  crossings of 13 levels, independent   %12d%12d" % (total, indep))
    print("  option 1: episodes, independent, time%10d%10d %16.8g" % e1)
    print("  option 2: episodes, independent, time%10d%10d %16.8g" % e2)
    print("  blocks, blocks beyond 1.5            %10d%10d" % (nb, nex))
    print("  up-crossings of 13 levels       %10.3f s" % t_up)
    print("  exceedances, options 1 and 2    %10.3f s" % t_exc)
    print("  blocks                          %10.3f s" % t_blk)


main()
