#!/usr/bin/env python3
"""Checks that the library graph CMake builds is the one ARCHITECTURE.md draws, and that
every link goes down: a library links only libraries listed above it in the table.

usage: check_layers.py ARCHITECTURE.md BUILD_DIR

The table of ARCHITECTURE.md under "## Libraries" has rows
    | `zeview_x` | layer | `zeview_a`, `zeview_b` | what it holds |
lowest library first. CMake's --graphviz output gives the links actually built."""
import re
import subprocess
import sys
import tempfile
from pathlib import Path


def table(md: Path):
    rows, inside = [], False
    for line in md.read_text().splitlines():
        if line.startswith("## "):
            inside = line.strip() == "## Libraries"
            continue
        if not inside or not line.startswith("| `zeview_"):
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        name = cells[0].strip("`")
        links = set(re.findall(r"`(zeview_\w+)`", cells[2]))
        rows.append((name, cells[1], links))
    return rows


def built(build: Path):
    with tempfile.TemporaryDirectory() as tmp:
        dot = Path(tmp) / "g.dot"
        subprocess.run(["cmake", f"--graphviz={dot}", str(build)], check=True,
                       stdout=subprocess.DEVNULL)
        text = dot.read_text()
    edges = {}
    for a, b, style in re.findall(r'// (zeview_\w+) -> (zeview_\w+)()', text):
        edges.setdefault(a, set()).add(b)
    names = set(re.findall(r'label = "(zeview_\w+)"', text))
    for n in names:
        edges.setdefault(n, set())
    return edges


def main():
    md, build = Path(sys.argv[1]), Path(sys.argv[2])
    rows = table(md)
    graph = built(build)
    faults = []
    order = {name: i for i, (name, _, _) in enumerate(rows)}
    for name in sorted(set(graph) - set(order)):
        faults.append(f"{name} is built but not in the table of {md.name}")
    for name in sorted(set(order) - set(graph)):
        faults.append(f"{name} is in the table but not built")
    for name, _, links in rows:
        if name not in graph:
            continue
        if graph[name] != links:
            faults.append(f"{name}: CMake links {sorted(graph[name])}, the table says {sorted(links)}")
        for dep in sorted(graph[name]):
            if dep in order and order[dep] >= order[name]:
                faults.append(f"{name} links {dep}, which is not below it")
    for f in faults:
        print("check_layers:", f)
    print(f"check_layers: {len(rows)} libraries, {sum(len(v) for v in graph.values())} links, "
          f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
