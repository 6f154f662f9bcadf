#!/usr/bin/env python3
"""Reference shares of a loop divided among processors: each input line "p nP i1 i2" gives
the first and last index of processor p's share of i1..i2 in contiguous shares of
ceil(count / nP) indices (one index each when nP is at least the count), and the result:
1 for a share, 0 for an empty share (then first = i2, last = i2 - 1)."""
import sys

for line in sys.stdin:
    p, nP, i1, i2 = (int(w) for w in line.split())
    if nP <= 1:
        b, e = i1, i2
    else:
        count = i2 - i1 + 1
        if nP >= count:
            b = e = i1 + p - 1
        else:
            c = -(-count // nP)  # ceiling division in exact integers
            b, e = i1 + (p - 1) * c, i1 - 1 + p * c
    if b > i2:
        print(i2, i2 - 1, 0)
    else:
        print(b, min(e, i2), 1)
