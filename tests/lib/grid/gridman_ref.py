"""The grid tool's command file of gridman_test.cpp done with numpy on the arrays: prints the
values of every kept point, variables 1 to 4, one per line."""
import numpy as np

blocks = [(2, 3), (3, 2), (2, 2)]
nV = 4
sizes = [ni * nj for ni, nj in blocks]
first = np.cumsum([0] + sizes)
p = np.arange(1, sum(sizes) + 1, dtype=float)
vals = np.array([10.0 * v + 0.1 * p + 1.0 / 3.0 for v in range(1, nV + 1)]).T  # point x variable
blk = [slice(first[b], first[b + 1]) for b in range(3)]

# dxyz: blocks 1 and 2 by (1.5, -2, 0.25), the last block's variable 4 by 7
vals[blk[0], :3] += [1.5, -2.0, 0.25]
vals[blk[1], :3] += [1.5, -2.0, 0.25]
vals[blk[2], 3] += 7.0

# zer: block 1, x within 0.15 of 12.0 and y within 0.15 of 18.5 snap; z never (tolerance < 0)
b = vals[blk[0]]
snapped = 0
for c, (tol, plane) in enumerate([(0.15, 12.0), (0.15, 18.5), (-1.0, 0.0)]):
    col = b[:, c]
    near = np.abs(col - plane) <= tol
    snapped += int(near.sum())
    col[near] = plane
assert snapped == 6, snapped  # the test needs some points snapped
vals[blk[0]] = b


def rot(axis, a):
    c, s = np.cos(a), np.sin(a)
    return {1: np.array([[1, 0, 0], [0, c, -s], [0, s, c]]),
            2: np.array([[c, 0, s], [0, 1, 0], [-s, 0, c]]),
            3: np.array([[c, -s, 0], [s, c, 0], [0, 0, 1]])}[axis]


def euler(xyz, seq, ang, cen):
    d = xyz - cen
    for a in seq:
        d = d @ rot(a, ang[a - 1]).T
    return d + cen


deg = np.pi / 180.0
vals[blk[0], :3] = euler(vals[blk[0], :3], [1, 2, 3], [30 * deg, 0.0, 45 * deg], np.array([0.5, 0.5, 0.0]))
vals[blk[2], :3] = euler(vals[blk[2], :3], [3, 1, 2], [0.2, 0.0, 0.7], np.array([1.0, 0.0, 0.0]))

# lrgXYZ 40
vals = np.where(np.abs(vals) >= 40.0, np.where(vals > 0, 40.0, -40.0), vals)

# outvar 4,0,1,3: input 3 -> 1, input 4 -> 2, input 1 -> 3, 0
vals = np.column_stack([vals[:, 2], vals[:, 3], vals[:, 0], np.zeros(len(vals))])

# not_outblock 2
kept = np.concatenate([vals[blk[0]], vals[blk[2]]])
for row in kept:
    for x in row:
        print(repr(float(x)))
