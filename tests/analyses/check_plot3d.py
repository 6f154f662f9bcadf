#!/usr/bin/env python3
"""Reads a PLOT3D grid (with blanking) and solution with VTK's PLOT3D reader and compares
them with the linear-wave kinematics of one deep-water component, computed here.

usage: check_plot3d.py GRID SOLN binary|ascii nx ny nz  A w k beta phase  t0 P1 P2 V1 X0  L g rho
(A, w, k, t0, P1, P2, V1 non-dimensional; beta and phase in radians; X0 in metres.)
The CFD axes are the run's turned half a turn about the vertical: X = P1 - (x - X0)/L,
Y = P2 - y/L, Z = z/L; velocities decay with the depth below the local surface."""
import sys

import numpy as np
import vtk
from vtk.util.numpy_support import vtk_to_numpy


def main():
    grid, soln, form = sys.argv[1:4]
    nx, ny, nz = (int(v) for v in sys.argv[4:7])
    A, w, k, beta, phase, t0, P1, P2, V1, X0, L, g, rho = (float(v) for v in sys.argv[7:20])

    r = vtk.vtkMultiBlockPLOT3DReader()
    r.SetXYZFileName(grid)
    r.SetQFileName(soln)
    r.SetBinaryFile(1 if form == "binary" else 0)
    r.SetMultiGrid(1)
    r.SetHasByteCount(1 if form == "binary" else 0)
    r.SetIBlanking(1)
    r.SetTwoDimensionalGeometry(0)
    r.SetByteOrderToLittleEndian()
    r.Update()
    out = r.GetOutput().GetBlock(0)
    faults = []
    if out is None:
        print("VTK read no block")
        return 1
    if tuple(out.GetDimensions()) != (nx, ny, nz):
        faults.append(f"dimensions {out.GetDimensions()}")
    xyz = vtk_to_numpy(out.GetPoints().GetData()).astype(float)
    mom = vtk_to_numpy(out.GetPointData().GetArray("Momentum")).astype(float)
    rho_q = vtk_to_numpy(out.GetPointData().GetArray("Density")).astype(float)
    energy = vtk_to_numpy(out.GetPointData().GetArray("StagnationEnergy")).astype(float)
    pd = out.GetPointData()
    names = [pd.GetArrayName(i) for i in range(pd.GetNumberOfArrays())]
    if "IBlank" in names:
        vis = vtk_to_numpy(pd.GetArray("IBlank")).astype(int)
    else:
        vis = np.array([out.IsPointVisible(i) for i in range(xyz.shape[0])])

    x, y, z = xyz[:, 0], xyz[:, 1], xyz[:, 2]
    X = P1 - (x - X0) / L
    Y = P2 - y / L
    Z = z / L
    th = k * (X * np.cos(beta) + Y * np.sin(beta)) - w * t0 + phase
    eta = A * np.cos(th)
    E = np.exp(k * np.minimum(Z - eta, 0.0))
    uw = A * w * E * np.cos(th) * np.cos(beta)
    vw = A * w * E * np.cos(th) * np.sin(beta)
    ww = A * w * E * np.sin(th)
    phit = -A * E * np.cos(th)
    wet = eta >= Z
    vel = np.sqrt(g * L)
    u = np.where(wet, (V1 - uw) * vel, 0.0)
    v = np.where(wet, -vw * vel, 0.0)
    ww_ = np.where(wet, ww * vel, 0.0)
    P = np.where(wet, rho * g * L * (-phit - Z), 0.0)
    clear = np.abs(eta - Z) > 1e-4  # nodes on the surface may fall either way in single precision

    if not np.all(vis[clear] == wet[clear]):
        faults.append(f"blanking ({names}) {vis.astype(int)} vs {wet.astype(int)}")
    if not np.allclose(rho_q, 1.0):
        faults.append("density")
    for name, got, want, tol in (("u", mom[:, 0], u, 2e-3), ("v", mom[:, 1], v, 2e-3), ("w", mom[:, 2], ww_, 2e-3),
                                 ("P", energy, P, 2e-5 * rho * g * L)):
        d = np.abs(got - want)[clear]
        if d.max() > tol:
            faults.append(f"{name}: max difference {d.max():.3g} (tolerance {tol:.3g})")
    if wet[clear].all() or not wet[clear].any():
        faults.append("the grid should hold both water and air nodes")
    if faults:
        print("\n".join(faults))
        return 1
    print(f"PLOT3D ok: {xyz.shape[0]} nodes, {int(wet.sum())} in the water")
    return 0


if __name__ == "__main__":
    sys.exit(main())
