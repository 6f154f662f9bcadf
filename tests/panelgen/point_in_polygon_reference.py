#!/usr/bin/env python3
"""Points inside a closed polygon, by shapely.

usage: point_in_polygon_reference.py FILE
FILE holds the polygon's vertex count n, then n lines x y, then the point count m, then m
lines x y. One line a point: 1 when the polygon contains it, else 0."""
import sys

from shapely.geometry import Point, Polygon


def main():
    with open(sys.argv[1]) as f:
        values = f.read().split()
    n = int(values[0])
    poly = Polygon([(float(values[1 + 2 * k]), float(values[2 + 2 * k])) for k in range(n)])
    at = 1 + 2 * n
    m = int(values[at])
    out = []
    for k in range(m):
        p = Point(float(values[at + 1 + 2 * k]), float(values[at + 2 + 2 * k]))
        out.append("1" if poly.contains(p) else "0")
    print("\n".join(out))


if __name__ == "__main__":
    main()
