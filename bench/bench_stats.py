#!/usr/bin/python3
"""The computation of bench_stats.cpp with numpy, on the samples it wrote (raw float32).

mean xm, variance xv = sum (x - xm)^2 / (n - 1); half-widths k sqrt(Var), k = norm.ppf(0.975),
Var = R(0)/n + (2/n) sum_{k=1}^{m-1} (1 - k/m) R(k), m = int(sqrt(n)), R the autocovariance
(divisor n) of u = x - xm (mean) and of u = (x - xm)^2 - xv (variance), by scipy.fft at
its next fast length.
Peaks: half-cycles about xm from the first crossing on, each closed at the first sample
strictly on the other side, its peak the largest |x - xm|; the last, unclosed one dropped.
Averages of the int(np/N + 0.5) largest amplitudes, N = 3 and 10.
Usage: bench_stats.py FILE
"""
import math
import sys
import time

import numpy as np
from scipy import fft as sfft
from scipy.stats import norm


def autocov(u, maxlag):
    n = len(u)
    size = sfft.next_fast_len(n + maxlag, real=True)  # no wrap-around up to maxlag
    f = sfft.rfft(u, size)
    return sfft.irfft(f * np.conj(f), size)[: maxlag + 1] / n


def corr_var(u):
    n = len(u)
    m = int(math.sqrt(n))
    r = autocov(u, m)
    k = np.arange(1, m)
    return r[0] / n + 2.0 / n * np.sum((1.0 - k / m) * r[1:m]), r[0] / n


def peak_amplitudes(x, level):
    d = x - level
    side = np.sign(d)
    # A sample on the level keeps the side before it.
    idx = np.where(side != 0, np.arange(len(side)), 0)
    np.maximum.accumulate(idx, out=idx)
    side = side[idx]
    starts = np.flatnonzero(side[1:] != side[:-1]) + 1
    amps = np.maximum.reduceat(np.abs(d), starts)[:-1]  # the last half-cycle is not closed
    return amps


def main():
    x = np.fromfile(sys.argv[1], dtype=np.float32).astype(np.float64)
    n = len(x)
    coef = norm.ppf(0.975)
    t0 = time.perf_counter()
    xm = x.mean()
    xv = np.sum((x - xm) ** 2) / (n - 1)
    vm, vm0 = corr_var(x - xm)
    if not vm > 0:
        vm = vm0
    vv, vv0 = corr_var((x - xm) ** 2 - xv)
    if vv < 0:
        vv = vv0
    t_stats = time.perf_counter() - t0
    t0 = time.perf_counter()
    amps = peak_amplitudes(x, np.float32(xm))
    avg = {}
    for N in (3, 10):
        k = int(len(amps) / N + 0.5)
        avg[N] = np.partition(amps, len(amps) - k)[len(amps) - k:].mean()
    t_peaks = time.perf_counter() - t0
    print("numpy:")
    print("  mean, half-width, variance, half-width %16.8g%16.8g%16.8g%16.8g"
          % (xm, coef * math.sqrt(vm), xv, coef * math.sqrt(vv)))
    print("  1/3 and 1/10 peak averages             %16.8g%16.8g" % (avg[3], avg[10]))
    print("  mean, variance with half-widths %10.3f s" % t_stats)
    print("  1/3 and 1/10 peak averages      %10.3f s" % t_peaks)


if __name__ == "__main__":
    main()
