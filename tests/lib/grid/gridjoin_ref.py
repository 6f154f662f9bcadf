"""The command file of gridman_join_test.cpp done with numpy on the arrays: four blocks of
points (x, y, z, w), two rotated, joined twice, swapped, inverted, shifted and windowed.
Prints the block count, then per block its nI and nJ and its values (w fastest over
x, y, z, w; then i; then j)."""
import numpy as np


def block(nI, nJ, first, fn):
    """Values of a block as an array [j, i, v]; fn(i, j, p) gives the four values of point
    (i, j), 1-based, p its global number."""
    a = np.zeros((nJ, nI, 4))
    p = first
    for j in range(1, nJ + 1):
        for i in range(1, nI + 1):
            a[j - 1, i - 1] = fn(i, j, p)
            p += 1
    return a


B1 = block(4, 3, 1, lambda i, j, p: (i - 1.0, j - 1.0, 0.0, 100.0 + p))
B2 = block(3, 3, 13, lambda i, j, p: (3.0 + i - 1, 3.0 - j, 0.0, 200.0 + p))
B3 = block(2, 3, 22, lambda i, j, p: (10.0 + i - 1, j - 1.0, 5.0, 300.0 + p))
B4 = block(3, 2, 28, lambda i, j, p: (8.0 + j, i - 1.0, 5.0, 400.0 + p))

# rxyz 1:2: the Euler sequence 3 1 2 with 30 degrees about z, centre (1, 1, 0)
a = np.radians(30.0)
R = np.array([[np.cos(a), -np.sin(a), 0.0], [np.sin(a), np.cos(a), 0.0], [0.0, 0.0, 1.0]])
c = np.array([1.0, 1.0, 0.0])
for B in (B1, B2):
    B[:, :, :3] = (B[:, :, :3] - c) @ R.T + c

# join 1e-9, style 3, block 1 face i = nI with block 2 face i = 1: block 2 runs the other
# way along j, so it is turned; the shared face holds the average
B2t = B2[::-1, :, :]
face = 0.5 * (B1[:, -1, :] + B2t[:, 0, :])
J12 = np.concatenate([B1[:, :-1, :], face[:, None, :], B2t[:, 1:, :]], axis=1)

# join 1e-9, style 2, block 3 face i = 1 with block 4 face j = nJ: block 4's i runs along
# block 3's j, its j along block 3's i; its face is copied onto block 3's; block 4 comes first
B4t = np.transpose(B4, (1, 0, 2))          # [i4, j4] = [j3, plane]
J34 = np.concatenate([B4t, B3[:, 1:, :]], axis=1)

# Swap1 ij, then Inv_j 1 (the joined 6 x 3 block becomes 3 x 6, j reversed)
J12 = np.transpose(J12, (1, 0, 2))[::-1, :, :]

# dxyz 2: z + 1, w + 0.5
J34 = J34 + np.array([0.0, 0.0, 1.0, 0.5])

# ijkmIED: block 1 keeps j = 1, 3, 5
J12 = J12[0::2, :, :]

print(2)
for B in (J12, J34):
    print(B.shape[1], B.shape[0])
    for x in B.reshape(-1):
        print(repr(float(x)))
