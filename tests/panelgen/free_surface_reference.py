#!/usr/bin/env python3
"""Grid points against the matching and body waterlines, by shapely.

usage: free_surface_reference.py FILE...

Each FILE holds, as whitespace-separated numbers:
  isym tol
  nm, then nm lines x1 y1 x2 y2: the matching-surface waterline segments
  nb, then nb lines x1 y1 x2 y2: the body waterline segments
  ng, then for each grid: body ksta kwl, then ksta * kwl lines x y z
The points of a grid with body 1 are also tested against the body waterlines.
With isym 1 only the side y >= 0 is given: each waterline is closed by its mirror image
in y = 0. The segments are chained into rings by their ends (ends within tol are one
point) and the rings made polygons.

For each FILE, a line "case k" (k from 0), then one line per grid: its number, the count of points outside the matching waterline (by
more than tol), the count of points inside a body waterline (by more than tol), then up to
three offending points as i j x y. A last line gives the matching area and the body areas.
"""
import sys

from shapely.geometry import Point, Polygon
from shapely.ops import unary_union


def rings(segments, isym, tol):
    """Closed rings of the segments (and their mirror images with isym 1)."""
    segs = [list(s) for s in segments]
    if isym == 1:
        for s in segs:
            for k in (1, 3):
                if abs(s[k]) < tol:
                    s[k] = 0.0
        segs = segs + [[s[2], -s[3], s[0], -s[1]] for s in segs]
    # One node for ends within tol of each other.
    nodes = []

    def node(x, y):
        for n, (a, b) in enumerate(nodes):
            if (a - x) ** 2 + (b - y) ** 2 <= tol * tol:
                return n
        nodes.append((x, y))
        return len(nodes) - 1

    edges = []
    for s in segs:
        a, b = node(s[0], s[1]), node(s[2], s[3])
        if a != b:
            edges.append((a, b))
    adj = {}
    for e, (a, b) in enumerate(edges):
        adj.setdefault(a, []).append(e)
        adj.setdefault(b, []).append(e)
    for n, es in adj.items():
        if len(es) != 2:
            raise SystemExit("node %d at %r has %d segments" % (n, nodes[n], len(es)))
    used = [False] * len(edges)
    out = []
    for e0 in range(len(edges)):
        if used[e0]:
            continue
        start, cur = edges[e0]
        ring = [nodes[start]]
        used[e0] = True
        while cur != start:
            ring.append(nodes[cur])
            nxt = [e for e in adj[cur] if not used[e]]
            if not nxt:
                raise SystemExit("open chain at %r" % (nodes[cur],))
            used[nxt[0]] = True
            a, b = edges[nxt[0]]
            cur = b if a == cur else a
        out.append(Polygon(ring))
    return out


def check(path):
    with open(path) as f:
        v = f.read().split()
    at = 0

    def take(n=1):
        nonlocal at
        r = v[at:at + n]
        at += n
        return r

    isym = int(take()[0])
    tol = float(take()[0])
    nm = int(take()[0])
    matching = [tuple(map(float, take(4))) for _ in range(nm)]
    nb = int(take()[0])
    body = [tuple(map(float, take(4))) for _ in range(nb)]
    match_polys = rings(matching, isym, tol)
    if len(match_polys) != 1:
        raise SystemExit("the matching waterline gives %d rings" % len(match_polys))
    outer = match_polys[0].buffer(tol)
    body_polys = rings(body, isym, tol) if nb > 0 else []
    hulls = unary_union([p.buffer(-tol) for p in body_polys]) if body_polys else None
    ng = int(take()[0])
    lines = []
    for g in range(1, ng + 1):
        body_check, ksta, kwl = map(int, take(3))
        bad_m, bad_b, shown = 0, 0, []
        for i in range(1, ksta + 1):
            for j in range(1, kwl + 1):
                x, y, _ = map(float, take(3))
                p = Point(x, y)
                wrong = False
                if not outer.covers(p):
                    bad_m += 1
                    wrong = True
                if body_check == 1 and hulls is not None and hulls.contains(p):
                    bad_b += 1
                    wrong = True
                if wrong and len(shown) < 3:
                    shown.append("%d %d %.6g %.6g" % (i, j, x, y))
        lines.append(" ".join([str(g), str(bad_m), str(bad_b)] + shown))
    lines.append("areas %.6g %s" % (match_polys[0].area, " ".join("%.6g" % p.area for p in body_polys)))
    return lines


def main():
    for k, path in enumerate(sys.argv[1:]):
        print("case %d" % k)
        print("\n".join(check(path)))


if __name__ == "__main__":
    main()
