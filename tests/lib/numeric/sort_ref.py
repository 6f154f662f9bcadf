#!/usr/bin/env python3
"""Reference orders by Python's stable sorted: each input line holds the values of one array;
the output holds three lines per array, 1-based index lists: ascending with equal values in
input order, descending with equal values in input order, and ascending with equal values
in reverse input order."""
import sys

for line in sys.stdin:
    r = [float(w) for w in line.split()]
    idx = range(len(r))
    up = sorted(idx, key=lambda i: r[i])
    down = sorted(idx, key=lambda i: r[i], reverse=True)
    up_last_first = sorted(reversed(idx), key=lambda i: r[i])
    for order in (up, down, up_last_first):
        print(" ".join(str(i + 1) for i in order))
