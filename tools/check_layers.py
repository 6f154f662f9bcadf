#!/usr/bin/env python3
"""Checks that the library graph CMake builds is the one ARCHITECTURE.md draws, and that
every link goes down: a library links only libraries listed above it in the table.

usage: check_layers.py ARCHITECTURE.md BUILD_DIR [SRC_DIR]
       check_layers.py --dot SRC_DIR     (the includes between folders, as a dot graph)

With SRC_DIR it also reads the folders: each library is one folder (src/<name> holds
zeview_<name>, src/lib/<name> likewise), every folder with sources is a library, and every
include of a file in src/ names a header of its own library or of one it links (directly or
through others), so no include runs back up.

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


INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_library(src: Path, path: Path):
    """zeview_<name> for a file of src/<name>/ or src/lib/<name>/."""
    parts = path.relative_to(src).parts
    if len(parts) < 2:
        return None
    if parts[0] == "lib" and len(parts) >= 3:
        return "zeview_" + parts[1]
    return "zeview_" + parts[0]


def closure(graph, name):
    seen, todo = set(), [name]
    while todo:
        for dep in graph.get(todo.pop(), ()):
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def folder_includes(src: Path):
    """{(folder library, included library)} over every include of src/."""
    pairs = set()
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".hpp") or path.parent == src:
            continue
        lib = folder_library(src, path)
        for inc in INCLUDE.findall(path.read_text(errors="replace")):
            if "/" in inc and (src / inc).exists():
                other = folder_library(src, src / inc)
                if other != lib:
                    pairs.add((lib, other))
    return pairs


def folder_faults(src: Path, graph):
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".hpp") or path.parent == src:
            continue
        lib = folder_library(src, path)
        if lib not in graph:
            faults.append(f"{path.relative_to(src)} lies in a folder that is no library")
            continue
        reach = closure(graph, lib) | {lib}
        for inc in INCLUDE.findall(path.read_text(errors="replace")):
            target = src / inc
            if "/" not in inc:
                faults.append(f"{path.relative_to(src)} includes \"{inc}\" without its folder")
                continue
            if not target.exists():
                continue  # a system or test header
            other = folder_library(src, target)
            if other not in reach:
                faults.append(f"{path.relative_to(src)} ({lib}) includes {inc} ({other}), "
                              "which it does not link")
    return faults


def main():
    if sys.argv[1] == "--dot":
        # The drawing of the includes between the folders of src/, for Graphviz's dot.
        print("digraph includes {\n  rankdir=BT;")
        for a, b in sorted(folder_includes(Path(sys.argv[2]))):
            print(f'  "{a[len("zeview_"):]}" -> "{b[len("zeview_"):]}";')
        print("}")
        return 0
    md, build = Path(sys.argv[1]), Path(sys.argv[2])
    rows = table(md)
    graph = built(build)
    faults = []
    if len(sys.argv) > 3:
        faults += folder_faults(Path(sys.argv[3]), graph)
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
