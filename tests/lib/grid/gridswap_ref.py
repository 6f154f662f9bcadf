"""The index swaps and inversions of gridswap_test.cpp done with numpy: a block of
(nV, nI, nJ, nK, nM) = (2, 2, 3, 4, 5) values holding their own storage index (v fastest)
is transposed or flipped; each line prints the command, the new extents nI nJ nK nM and the
old storage index of every new position in storage order."""
import numpy as np

nV, nI, nJ, nK, nM = 2, 2, 3, 4, 5
# C order with the slowest axis first: A[m, k, j, i, v] = storage index
A = np.arange(nV * nI * nJ * nK * nM).reshape(nM, nK, nJ, nI, nV)
# axes of A: 0 m, 1 k, 2 j, 3 i, 4 v; each command lists the old direction of the new i, j, k, m
old_of = {"ij": "jikm", "jk": "ikjm", "ik": "kjim", "jki": "jkim", "kij": "kijm", "ijmk": "ijmk", "jkmi": "jkmi"}
axis = {"m": 0, "k": 1, "j": 2, "i": 3}
for cmd, new in old_of.items():
    # new array axes in A's layout order: new m, new k, new j, new i, v
    B = np.transpose(A, [axis[new[3]], axis[new[2]], axis[new[1]], axis[new[0]], 4])
    ext = [B.shape[3], B.shape[2], B.shape[1], B.shape[0]]
    print(cmd, *ext, *B.ravel())
for case, ax in (("inv1", 3), ("inv2", 2), ("inv3", 1)):
    B = np.flip(A, axis=ax)
    print(case, nI, nJ, nK, nM, *B.ravel())
