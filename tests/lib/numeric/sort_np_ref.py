#!/usr/bin/env python3
"""Reference order of a long array by numpy: stdin holds the values as little-endian 8-byte
reals; stdout receives the 1-based ascending order vector as little-endian 4-byte integers,
equal values by decreasing index (the last first)."""
import sys

import numpy as np

r = np.frombuffer(sys.stdin.buffer.read(), dtype="<f8")
idx = np.arange(r.size)
order = np.lexsort((-idx, r)) + 1
sys.stdout.buffer.write(order.astype("<i4").tobytes())
