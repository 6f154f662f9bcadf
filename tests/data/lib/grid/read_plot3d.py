"""Reads a PLOT3D grid file with VTK's own PLOT3D reader (an independent reader of the
format) and prints what it found: the block count, then per block its dimensions and the
x, y, z of every point in VTK's point order (i fastest), each value with 17 digits.

    read_plot3d.py FILE ascii|binary single|double
"""
import sys

import vtk


def main():
    name, form, prec = sys.argv[1:4]
    r = vtk.vtkMultiBlockPLOT3DReader()
    r.SetXYZFileName(name)
    r.AutoDetectFormatOff()
    r.SetBinaryFile(form == "binary")
    r.SetMultiGrid(1)
    r.SetHasByteCount(form == "binary")
    r.SetByteOrderToLittleEndian()
    r.SetDoublePrecision(prec == "double")
    r.SetIBlanking(0)
    r.SetTwoDimensionalGeometry(0)
    r.Update()
    out = r.GetOutput()
    n = out.GetNumberOfBlocks()
    print("blocks", n)
    for b in range(n):
        g = out.GetBlock(b)
        dims = g.GetDimensions()
        print("block", b + 1, dims[0], dims[1], dims[2])
        pts = g.GetPoints()
        for p in range(g.GetNumberOfPoints()):
            x, y, z = pts.GetPoint(p)
            print("%.17g %.17g %.17g" % (x, y, z))


if __name__ == "__main__":
    main()
