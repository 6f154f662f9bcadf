#!/usr/bin/python3
"""Images larger than the screen: on the test's display (a 1280x1024 Xvfb screen in
./test.sh) zeview writes the 2-D plot, the animation and the geometry view of
examples/regular_wave.out at 1600x1200, 2000x800 and 1200x1100 (with bitmap and with
stroke fonts), and each image must have exactly the size asked.

usage: check_big_images.py SOURCE_DIR ZEVIEW [KEEP_DIR]

Every PNG is read back with Pillow. It must hold a drawing; in a 2-D plot no drawn pixel
may lie in the two rows or columns at any edge (nothing is cut off) and the title must
be drawn in the upper quarter; in the animation the title at the top left and the time
at the bottom left must be drawn. When xvfb-run is at hand, the same script runs on a
2560x1600 screen where every size fits on screen, and each image must equal that one:
the 2-D plots with bitmap fonts pixel for pixel; with the stroke font all but a few pixels
of its slanted strokes, each drawn one within one pixel of one of its colour in the other
image (the GL breaks ties on pixel centres otherwise off the screen); the animation
(shaded, with a depth buffer of its own) in all but 0.1 % of its pixels. A size past what
the GL can draw is refused with a message naming the size, no file is written, the next
plot is, and the run ends with exit code 2. Without a display it reports the skip and exits
77. KEEP_DIR, when given, receives the PNGs of both screens.
"""
import os
import re
import shutil
import subprocess
import sys

import numpy as np
from PIL import Image

sys.dont_write_bytecode = True  # nothing written into the source tree
from check_window_sizes import arguments_and_example, title_band  # noqa: E402
import bounded_run  # noqa: E402

SIZES = [(1600, 1200), (2000, 800)]
PLOTS = [("PLOT_HISTORY MOT 3", "history", True), ("ANIMATE_MOTIONS", "animation", False),
         ("PLOT_GEOMETRY", "geometry", True)]
# A second set with the stroke font and a white background, whose text scales with the size.
STROKE = {"GLBITFONT": "off", "GLREVERSE": "yes"}
STROKE_STEPS = [((1200, 1100), "PLOT_HISTOGRAM MOT 3", "histogram_stroke_1200x1100.png", True),
                ((1600, 1200), "PLOT_HISTORY MOT 3", "history_stroke_1600x1200.png", True)]
EDGE = 2
ANIMATION_TOLERANCE = 0.001
STROKE_TOLERANCE = 0.0005
WINDOW_VARIABLES = ("GLWINDOWSIZE", "GLREVERSE", "GLBITFONT", "GLDUMPONLY")


def steps_of_sizes():
    return [((w, h), command, f"{name}_{w}x{h}.png", flat) for w, h in SIZES for command, name, flat in PLOTS]


def run(zeview, folder, example, steps, env_set, big_screen=False):
    """Runs the script of STEPS in FOLDER; the completed process, or None without xvfb-run."""
    os.makedirs(folder)
    lines = []
    for size, command, image, _ in steps:
        lines += [f"WINDOW_SIZE {size[0]} {size[1]}", f"{command} {image}"]
    with open(os.path.join(folder, "big.script"), "w") as f:
        f.write("\n".join(lines) + "\n")
    env = {k: v for k, v in os.environ.items() if k not in WINDOW_VARIABLES}
    env.update(env_set)
    argv = [zeview, example, "-script", "big.script"]
    if big_screen:
        xvfb = shutil.which("xvfb-run")
        if xvfb is None:
            return None
        env.pop("DISPLAY", None)
        argv = [xvfb, "-a", "-s", "-screen 0 2560x1600x24 -noreset"] + argv
    return bounded_run.run(argv, cwd=folder, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                           text=True, timeout=300)


def check_image(path, size, flat):
    """A problem of the image at PATH, or None."""
    name = os.path.basename(path)
    if not os.path.exists(path):
        return f"{name}: not written"
    img = Image.open(path).convert("RGB")
    if img.size != size:
        return f"{name}: {img.size[0]}x{img.size[1]}, not {size[0]}x{size[1]}"
    a = np.asarray(img).astype(int)
    drawn = (a != a[0, 0]).any(axis=2)
    if not drawn.any():
        return f"{name}: nothing drawn"
    w, h = size
    if flat:
        if drawn[:EDGE].any() or drawn[-EDGE:].any() or drawn[:, :EDGE].any() or drawn[:, -EDGE:].any():
            return f"{name}: drawn up to an edge (cut off): drawn box {img.getbbox()}"
        title = title_band(img)
        if title is None or title[0] > h // 4:
            return f"{name}: no title in the upper quarter (topmost band {title})"
    else:
        if not drawn[: h // 20, : w // 5].any():
            return f"{name}: no title at the top left"
        if not drawn[-h // 20:, : w // 5].any():
            return f"{name}: no time at the bottom left"
    return None


def near_in(a, b, rows, cols):
    """Whether each drawn pixel of A at ROWS, COLS has its colour within one pixel in B."""
    h, w = b.shape[:2]
    for r, c in zip(rows, cols):
        if (a[r, c] == a[0, 0]).all():
            continue
        window = b[max(r - 1, 0):min(r + 2, h), max(c - 1, 0):min(c + 2, w)]
        if not (window == a[r, c]).all(axis=2).any():
            return False
    return True


def compare(path, reference, flat, stroke):
    """A difference of the image at PATH from the one on a screen that holds it, or None."""
    if not os.path.exists(reference):
        return f"{os.path.basename(reference)}: not written on the large screen"
    a = np.asarray(Image.open(path).convert("RGB")).astype(int)
    b = np.asarray(Image.open(reference).convert("RGB")).astype(int)
    if a.shape != b.shape:
        return f"{os.path.basename(path)}: {a.shape} against {b.shape} on the large screen"
    differ = (a != b).any(axis=2)
    rows, cols = np.nonzero(differ)
    if flat and stroke:
        allowed = int(STROKE_TOLERANCE * differ.size)
        if not (near_in(a, b, rows, cols) and near_in(b, a, rows, cols)):
            allowed = 0
    else:
        allowed = 0 if flat else int(ANIMATION_TOLERANCE * differ.size)
    if differ.sum() > allowed:
        return (f"{os.path.basename(path)}: {int(differ.sum())} pixels differ from the image drawn on screen "
                f"(rows {rows.min()}-{rows.max()}, columns {cols.min()}-{cols.max()})")
    return None


def check_refusal(zeview, folder, example):
    """A size past every GL's limit: refused, the run goes on, exit code 2."""
    steps = [((65536, 65536), "PLOT_HISTORY MOT 3", "huge.png", True),
             ((640, 480), "PLOT_HISTORY MOT 3", "after.png", True)]
    r = run(zeview, folder, example, steps, {})
    problems = []
    if r.returncode != 2:
        problems.append(f"refusal: exit code {r.returncode}, not 2")
    if not re.search(r" GLGKS ERROR : huge\.png not written: 65536 x 65536 pixels asked, "
                     r"the largest image here is \d+ x \d+\n", r.stdout):
        problems.append("refusal: no message naming the size asked and the largest\n" + r.stdout[-1500:])
    if "command failed at line 2: PLOT_HISTORY MOT 3 huge.png" not in r.stdout:
        problems.append("refusal: the failed script line is not named")
    if os.path.exists(os.path.join(folder, "huge.png")):
        problems.append("refusal: huge.png written")
    problem = check_image(os.path.join(folder, "after.png"), (640, 480), True)
    if problem:
        problems.append("refusal: " + problem)
    return problems


def main():
    start = arguments_and_example("zeview_big_")
    if start is None:
        return 77
    zeview, keep, scratch, example = start
    try:
        problems = []
        compared = True
        for label, steps, env_set in (("bitmap", steps_of_sizes(), {}), ("stroke", STROKE_STEPS, STROKE)):
            here, there = os.path.join(scratch, label), os.path.join(scratch, label + "_screen")
            r = run(zeview, here, example, steps, env_set)
            if r.returncode != 0:
                problems.append(f"{label}: exit code {r.returncode}\n{r.stdout[-2000:]}")
            reference = run(zeview, there, example, steps, env_set, big_screen=True)
            compared = compared and reference is not None
            for size, _, image, flat in steps:
                path = os.path.join(here, image)
                problem = check_image(path, size, flat)
                if problem is None and reference is not None:
                    problem = compare(path, os.path.join(there, image), flat, label == "stroke")
                if problem:
                    problems.append(problem)
                if keep:
                    os.makedirs(keep, exist_ok=True)
                    for folder, prefix in ((here, ""), (there, "screen_")):
                        if os.path.exists(os.path.join(folder, image)):
                            shutil.copy(os.path.join(folder, image), os.path.join(keep, prefix + image))
        problems += check_refusal(zeview, os.path.join(scratch, "refusal"), example)
        for p in problems:
            print(p)
        if not compared:
            print("not compared with images drawn on screen: no xvfb-run")
        print(f"{len(steps_of_sizes()) + len(STROKE_STEPS)} images and a refusal: {len(problems)} problems")
        return 1 if problems else 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
