#!/usr/bin/python3
"""Images after the window size changed: one run of zeview on examples/regular_wave.out
changes WINDOW_SIZE between dumped plots of every module (2-D plot, statistics plots,
animation, geometry view), smaller and larger in turn, some larger than the screen; each
image must be the one that a run asking for that size alone writes.

usage: check_window_sizes.py SOURCE_DIR ZEVIEW [KEEP_DIR]

Every PNG is read back with Pillow: it must have the size asked, hold a drawing, and equal
pixel for pixel the image of the single-size run. A difference is reported with the
bounding box of the drawn pixels and the rows of the topmost drawn band (the title) of
both images. Without a display it reports the skip and exits 77. KEEP_DIR, when given,
receives the PNGs of both runs.
"""
import os
import shutil
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image, ImageChops

sys.dont_write_bytecode = True  # nothing written into the source tree
import bounded_run  # noqa: E402

# (size asked, or None for the window's first size 500x400; command; image)
STEPS = [
    (None, "PLOT_HISTORY MOT 3", "history_500x400.png"),
    ((800, 600), "PLOT_HISTORY MOT 3", "history_800x600.png"),
    ((1600, 1200), "PLOT_HISTORY MOT 3", "history_1600x1200.png"),
    ((500, 400), "PLOT_GEOMETRY", "geometry_500x400.png"),
    ((300, 200), "ANIMATE_MOTIONS", "animation_300x200.png"),
    ((640, 480), "PLOT_HISTOGRAM MOT 3", "histogram_640x480.png"),
    ((320, 240), "PLOT_AUTOC MOT 3", "autocorrelation_320x240.png"),
    ((900, 700), "ANIMATE_MOTIONS", "animation_900x700.png"),
    ((2000, 800), "PLOT_GEOMETRY", "geometry_2000x800.png"),
    ((400, 300), "PLOT_GEOMETRY", "geometry_400x300.png"),
    ((1000, 500), "PLOT_TRAJECTORY", "trajectory_1000x500.png"),
    ((640, 480), "PLOT_HISTORY MOT 3", "history_640x480.png"),
]


def script_lines(steps):
    lines = []
    for size, command, image in steps:
        if size:
            lines.append(f"WINDOW_SIZE {size[0]} {size[1]}")
        lines.append(f"{command} {image}")
    return lines


def run(zeview, folder, example, steps):
    os.makedirs(folder)
    with open(os.path.join(folder, "sizes.script"), "w") as f:
        f.write("\n".join(script_lines(steps)) + "\n")
    r = bounded_run.run([zeview, example, "-script", "sizes.script"], cwd=folder,
                        stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=300)
    if r.returncode != 0:
        return f"zeview in {os.path.basename(folder)}: exit code {r.returncode}\n{r.stdout[-2000:]}"
    return None


def title_band(img):
    """Rows of the topmost band of drawn (non-background) rows, or None."""
    a = np.asarray(img).astype(int)
    drawn = (a != a[0, 0]).any(axis=2).any(axis=1)
    rows = np.flatnonzero(drawn)
    if rows.size == 0:
        return None
    end = rows[0]
    while end + 1 < len(drawn) and drawn[end + 1]:
        end += 1
    return int(rows[0]), int(end)


def compare(changed_path, alone_path, size):
    for path in (changed_path, alone_path):
        if not os.path.exists(path):
            return f"{path}: not written"
    changed = Image.open(changed_path).convert("RGB")
    alone = Image.open(alone_path).convert("RGB")
    name = os.path.basename(changed_path)
    if changed.size != size:
        return f"{name}: {changed.size[0]}x{changed.size[1]}, not {size[0]}x{size[1]}"
    if changed.getbbox() is None:
        return f"{name}: nothing drawn"
    if ImageChops.difference(changed, alone).getbbox() is not None:
        return (f"{name}: differs from the single-size image: drawn box {changed.getbbox()} "
                f"against {alone.getbbox()}, title rows {title_band(changed)} against {title_band(alone)}")
    return None


def arguments_and_example(prefix):
    """ZEVIEW and KEEP_DIR of the command line, a scratch folder and in it a copy of
    examples/regular_wave.out; None without a display (the skip reported)."""
    source, zeview = sys.argv[1], os.path.abspath(sys.argv[2])
    keep = sys.argv[3] if len(sys.argv) > 3 else None
    if not os.environ.get("DISPLAY"):
        print("skipped: no display for the plot window")
        return None
    scratch = tempfile.mkdtemp(prefix=prefix)
    example = os.path.join(scratch, "regular_wave.out")
    shutil.copy(os.path.join(source, "examples", "regular_wave.out"), example)
    return zeview, keep, scratch, example


def main():
    start = arguments_and_example("zeview_sizes_")
    if start is None:
        return 77
    zeview, keep, scratch, example = start
    try:
        changed = os.path.join(scratch, "changed")
        problems = [p for p in [run(zeview, changed, example, STEPS)] if p]
        for k, step in enumerate(STEPS):
            alone = os.path.join(scratch, f"alone_{k}")
            problem = run(zeview, alone, example, [step])
            if problem is None:
                problem = compare(os.path.join(changed, step[2]), os.path.join(alone, step[2]),
                                  step[0] or (500, 400))
            if problem:
                problems.append(problem)
            if keep:
                os.makedirs(keep, exist_ok=True)
                for folder, prefix in ((changed, "changed_"), (alone, "alone_")):
                    if os.path.exists(os.path.join(folder, step[2])):
                        shutil.copy(os.path.join(folder, step[2]), os.path.join(keep, prefix + step[2]))
        for p in problems:
            print(p)
        print(f"{len(STEPS)} images: {len(problems)} problems")
        return 1 if problems else 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
