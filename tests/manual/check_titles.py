#!/usr/bin/python3
"""The texts of the plots stay inside the window at sizes from 400x300 to 2000x800, even
for files deep in a long path: the first title line of the confidence-interval plot, the
geometry view and the animation, and every text of the histogram, the time history, the
geometry view and the confidence-interval plot.

usage: check_titles.py SOURCE_DIR ZEVIEW [KEEP_DIR]

Copies the three irregular examples into a folder whose path is far longer than a title
can show, writes the plots at each window size as PNGs and reads them back: the topmost
band of drawn rows (the file line of the title) must be drawn, and no pixel of it may lie
in the two columns at either edge of the window; in the plots that are checked whole, no
drawn pixel may lie in the two rows or columns at any edge (nothing but text comes near
them). Without a display it reports the skip and exits 77. KEEP_DIR, when given, receives
the PNGs.
"""
import os
import shutil
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image

sys.dont_write_bytecode = True  # nothing written into the source tree
import bounded_run  # noqa: E402

SIZES = [(500, 400), (400, 300), (640, 480), (800, 600), (1000, 500), (1600, 1200), (2000, 800)]
EDGE = 2  # rows and columns at each edge that a text may not reach
# (script command, image name, checked whole): the title line is checked in each.
PLOTS = [
    ("PLOT_CI SIG_AMP MOT 3", "ci", True),
    ("PLOT_GEOMETRY", "geometry", True),
    ("ANIMATE_MOTIONS", "animation", False),
    ("PLOT_HISTOGRAM MOT 3", "histogram", True),
    ("PLOT_HISTORY MOT 3", "history", True),
]


def first_band(img):
    """Rows of the topmost band of drawn (non-background) rows."""
    drawn = (img != img[0, 0]).any(axis=2).any(axis=1)
    rows = np.flatnonzero(drawn)
    if rows.size == 0:
        return None
    end = rows[0]
    while end + 1 < len(drawn) and drawn[end + 1]:
        end += 1
    return rows[0], end


def check(path, size, whole):
    if not os.path.exists(path):
        return f"{path}: not written"
    img = np.asarray(Image.open(path).convert('RGB')).astype(int)
    if (img.shape[1], img.shape[0]) != size:
        return f"{path}: {img.shape[1]}x{img.shape[0]}, not {size[0]}x{size[1]}"
    band = first_band(img)
    if band is None:
        return f"{path}: no title drawn"
    rows = img[band[0]:band[1] + 1]
    ink = (rows != img[0, 0]).any(axis=2)
    if ink[:, :EDGE].any() or ink[:, -EDGE:].any():
        return f"{path}: the title (rows {band[0]}-{band[1]}) reaches the window's edge"
    if whole:
        drawn = (img != img[0, 0]).any(axis=2)
        edges = {"left": drawn[:, :EDGE], "right": drawn[:, -EDGE:], "top": drawn[:EDGE], "bottom": drawn[-EDGE:]}
        touched = [name for name, strip in edges.items() if strip.any()]
        if touched:
            return f"{path}: drawn pixels at the window's {', '.join(touched)} edge"
    return None


def main():
    source, zeview = sys.argv[1], os.path.abspath(sys.argv[2])
    keep = sys.argv[3] if len(sys.argv) > 3 else None
    if not os.environ.get("DISPLAY"):
        print("skipped: no display for the plot window")
        return 77
    scratch = tempfile.mkdtemp(prefix="zeview_titles_")
    try:
        # Names relative to the scratch folder, where zeview runs: the same titles wherever
        # TMPDIR lies, and no name past the program's length limits.
        deep = os.path.join("a_folder_with_a_rather_long_name_for_the_results", "of_the_head_sea_campaign",
                            "realisations")
        os.makedirs(os.path.join(scratch, deep))
        for k in (1, 2, 3):
            shutil.copy(os.path.join(source, "examples", f"irregular_{k}.out"), os.path.join(scratch, deep))
        problems, pngs = [], []
        for w, h in SIZES:
            script = f"titles_{w}x{h}.script"
            with open(os.path.join(scratch, script), "w") as f:
                f.write(f"WINDOW_SIZE {w} {h}\n")
                for command, name, _ in PLOTS:
                    f.write(f"{command} {name}_{w}x{h}.png\n")
            files = [os.path.join(deep, f"irregular_{k}.out") for k in (1, 2, 3)]
            r = bounded_run.run([zeview, "-ensemble", *files, "-script", script], cwd=scratch,
                                stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=300)
            if r.returncode != 0:
                problems.append(f"zeview at {w}x{h}: exit code {r.returncode}\n{r.stdout[-2000:]}")
                continue
            for _, name, whole in PLOTS:
                pngs.append(os.path.join(scratch, f"{name}_{w}x{h}.png"))
                problem = check(pngs[-1], (w, h), whole)
                if problem:
                    problems.append(problem)
        if keep:
            os.makedirs(keep, exist_ok=True)
            for p in pngs:
                if os.path.exists(p):
                    shutil.copy(p, keep)
        for p in problems:
            print(p)
        print(f"{len(pngs)} images: {len(problems)} problems")
        return 1 if problems else 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
