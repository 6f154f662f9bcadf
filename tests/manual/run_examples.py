#!/usr/bin/env python3
"""Runs every command of the manual on the examples, as a user would type it.

The commands are the lines of the fenced blocks tagged `sh` in README.md and docs/*.md. A
line may end with a comment "# -> FILE ..." naming the files the command writes. Each
command runs in a fresh scratch folder holding a copy of examples/, with build/bin/zeview
and build/bin/volume standing for the programs built. It must end with exit code 0, print
no ERROR line, and write every named file, not empty. Commands that write a PNG need a
display: without one they run with `xvfb-run -a` in front, as the README tells a user to,
and are skipped (saying so) where xvfb-run is missing too. A command that sets a variable
for the program (GLWINDOWSIZE and the like) also runs with `xvfb-run -a` in front where
there is a display, since a plain `NAME=value` first word does not survive that prefix; and
a PNG of a command that sets GLWINDOWSIZE=WxH must be W by H pixels.

Then the numbers docs/samples.md gives for the examples are checked against the program's
own tables: the transfer function
(NDTF/RAO row) and phase lag of each response in the regular wave, the damping and period of
the roll decay (a straight line fitted to the roll-decay coefficients against the mean roll
angle), and the motions of the irregular runs against the wave there. The righting arms of
the roll-decay run's barge (GZ_CURVES with the hull balanced in sinkage, against the unheeled
and against the calm-water hull) are checked against the box's own by hand: a box B wide at
draft T with its centre of gravity KG above the keel has GM = T/2 + B^2/(12 T) - KG and,
wall-sided, GZ = sin(phi) (GM + BM/2 tan^2(phi)). The samples of the read commands must join
and pick what docs/samples.md says, and FORCED_MOTION must give back the added mass and
damping of the forced-heave model.

usage: run_examples.py SOURCE_DIR ZEVIEW VOLUME
"""
import concurrent.futures
import glob
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
import bounded_run  # noqa: E402

WORKERS = 4
SAMPLES = "samples.md"  # the page under docs/ with the examples' worked numbers
TIMEOUT = 300  # seconds a command may take before it counts as hung


def commands_of(path):
    """(line number, command, expected files) of every command in the file's sh blocks."""
    found, in_sh = [], False
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            stripped = line.strip()
            if stripped.startswith("```"):
                in_sh = not in_sh and stripped == "```sh"
                continue
            if not in_sh or not stripped or stripped.startswith("#"):
                continue
            command, _, wanted = stripped.partition("# ->")
            found.append((number, command.strip(), wanted.split()))
    return found


XVFB_RUN = "xvfb-run -a "  # what the README tells a user without a display to put in front
SETS_VARIABLE = re.compile(r"^(env\s+)?[A-Z_][A-Z0-9_]*=")
WINDOW_SIZE = re.compile(r"\bGLWINDOWSIZE=(\d+)x(\d+)\b")


def png_size(path):
    """(width, height) of a PNG file, or None when it is no PNG."""
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def runs_of(command, wanted):
    """The prefixes a command runs with: as written, and with `xvfb-run -a` in front where it
    needs a display that is not there or sets a variable for the program; None to skip."""
    has_xvfb = shutil.which("xvfb-run") is not None
    needs_display = any(w.endswith(".png") for w in wanted)
    if needs_display and not os.environ.get("DISPLAY"):
        return [XVFB_RUN] if has_xvfb else None
    if SETS_VARIABLE.match(command) and has_xvfb:
        return ["", XVFB_RUN]
    return [""]


def run_one(source, programs, where, command, wanted, prefix=""):
    """None when the command did what the manual says, else what went wrong."""
    where = f"{where} (with {prefix.strip()} in front)" if prefix else where
    scratch = tempfile.mkdtemp(prefix="zeview_manual_")
    try:
        shutil.copytree(os.path.join(source, "examples"), os.path.join(scratch, "examples"))
        line = prefix + command
        for name, path in programs.items():
            line = re.sub(r"(?<![\w/.])build/bin/" + name + r"\b", path, line)
        try:
            r = bounded_run.run(["bash", "-c", line], cwd=scratch, stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, errors="replace", timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            return f"{where}: timed out after {TIMEOUT} s: {command}"
        out = r.stdout + r.stderr
        problems = []
        if r.returncode != 0:
            problems.append(f"exit code {r.returncode}")
        errors = [l for l in out.splitlines() if "ERROR" in l]
        if errors:
            problems.append("printed " + "; ".join(e.strip() for e in errors[:3]))
        size = WINDOW_SIZE.search(command)
        for w in wanted:
            p = os.path.join(scratch, w)
            if not os.path.isfile(p) or os.path.getsize(p) == 0:
                problems.append(f"wrote no {w}")
            elif size and w.endswith(".png") and png_size(p) != (int(size[1]), int(size[2])):
                problems.append(f"{w} is {png_size(p)} pixels, not the {size[1]}x{size[2]} asked")
        if problems:
            return f"{where}: {command}\n    " + "\n    ".join(problems) + "\n    output:\n" + out[-3000:]
        return None
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


# What the tables must give back, within these tolerances.
# The ratio of the standard deviations in the irregular runs is relative: over a finite
# record a response that lags the wave mixes the beats of its components a little otherwise.
TOLERANCE = {"rao": 2e-3, "phase": 0.05, "linear": 1e-4, "quadratic": 1e-5, "period": 0.01, "ratio": 0.01,
             "gz": 0.02}

# The barge of the samples: beam, draft and centre of gravity above the keel, in metres.
BARGE_B, BARGE_T, BARGE_KG = 20.0, 5.0, 6.0


def wall_sided_gz(heel_deg):
    """The box barge's righting arm at a heel (degrees) that keeps its deck edge dry."""
    bm = BARGE_B ** 2 / (12.0 * BARGE_T)
    gm = BARGE_T / 2.0 + bm - BARGE_KG
    phi = math.radians(heel_deg)
    return math.sin(phi) * (gm + bm / 2.0 * math.tan(phi) ** 2)


def page_table(page, first_header):
    """{first cell: [numbers]} of the page's table whose header starts with first_header."""
    rows, inside = {}, False
    for line in page.splitlines():
        if line.startswith("| " + first_header):
            inside = True
            continue
        if inside and not line.startswith("|"):
            break
        if inside and not line.startswith("|---"):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            rows[cells[0]] = [float(c) for c in cells[1:]]
    return rows


def table_value(text, label):
    """The first number after the row label of a statistics table."""
    for line in text.splitlines():
        if line.startswith(label):
            return float(line[len(label):].split()[0])
    raise ValueError(f"no row {label.strip()}")


def zeview_table(programs, scratch, args, out):
    """Runs zeview with args in scratch and returns the text of the file out it wrote."""
    bounded_run.run([programs["zeview"]] + args, cwd=scratch, stdin=subprocess.DEVNULL,
                    capture_output=True, timeout=TIMEOUT)
    with open(os.path.join(scratch, out), encoding="utf-8") as f:
        return f.read()


def check_numbers(source, programs):
    """Problems found between the numbers of docs/samples.md and the program's tables."""
    with open(os.path.join(source, "docs", SAMPLES), encoding="utf-8") as f:
        page = f.read()
    problems = []
    scratch = tempfile.mkdtemp(prefix="zeview_numbers_")
    try:
        ex = os.path.abspath(os.path.join(source, "examples"))

        def near(what, got, want, tol, said=f"{SAMPLES} says"):
            if abs(got - want) > tol:
                problems.append(f"{what}: the program gives {got}, {said} {want} (tolerance {tol})")

        responses = page_table(page, "response")
        if len(responses) < 4:
            problems.append(f"{SAMPLES}: no table of the responses in the regular wave")
        for name, (rao, lag) in responses.items():
            word = re.search(r"`(\w+ \d)`", name).group(1)
            table = zeview_table(programs, scratch, [os.path.join(ex, "regular_wave.out"), "-command",
                                                     f"WRITE_STAT ALL {word} x stat.txt"], "stat.txt")
            near(f"{word} NDTF/RAO", table_value(table, "NDTF/RAO      "), rao, TOLERANCE["rao"] * max(rao, 1))
            near(f"{word} phase lag", table_value(table, "Phase         "), lag, TOLERANCE["phase"])

        decay = page_table(page, "roll decay")
        text = zeview_table(programs, scratch, [os.path.join(ex, "roll_decay.out"), "-command",
                                                "WRITE_ROLL_DECAY_COEF rd.txt"], "rd.txt")
        rows = [[float(x) for x in l.split()] for l in text.splitlines()[3:] if len(l.split()) == 3]
        # Least squares of coefficient = linear + quadratic x mean angle.
        n = len(rows)
        sa = sum(r[0] for r in rows); sz = sum(r[1] for r in rows)
        saa = sum(r[0] * r[0] for r in rows); saz = sum(r[0] * r[1] for r in rows)
        slope = (n * saz - sa * sz) / (n * saa - sa * sa) if n > 1 else 0.0
        for key, got in (("linear", (sz - slope * sa) / max(n, 1)), ("quadratic", slope),
                         ("period", sum(r[2] for r in rows) / max(n, 1))):
            want = next((v[0] for k, v in decay.items() if k.startswith(key)), None)
            if want is None:
                problems.append(f"{SAMPLES}: no {key} row in the roll-decay table")
            else:
                near(f"roll decay {key}", got, want, TOLERANCE[key])

        irregular = page_table(page, "irregular")
        if len(irregular) < 2:
            problems.append(f"{SAMPLES}: no table of the irregular responses")
        for name, (ratio,) in irregular.items():
            word = re.search(r"`(\w+ \d)`", name).group(1)
            for k in (1, 2, 3):
                run = os.path.join(ex, f"irregular_{k}.out")
                motion = zeview_table(programs, scratch, [run, "-command", f"WRITE_STAT STDEV {word} x m.txt"], "m.txt")
                wave = zeview_table(programs, scratch, [run, "-command", "WRITE_STAT STDEV WAV 1 x w.txt"], "w.txt")
                got = float(motion.split()[-1]) / float(wave.split()[-1])
                near(f"irregular_{k} {word} over the wave", got, ratio, TOLERANCE["ratio"] * ratio)

        # Step 1194 (119.3 s) lies upright within 0.002 degrees; its roll adds to the imposed heel.
        for balancing in (1, 3):
            curves = zeview_table(programs, scratch, [os.path.join(ex, "roll_decay.out"), "-command",
                                                      f"GZ_CURVES 1194 1194 1 {balancing} 0 40 8 c.txt s.txt"], "c.txt")
            roll = float(next(l for l in curves.splitlines() if l.startswith("Time Step")).split()[7])
            arms = {float(l.split()[0]): float(l.split()[1]) for l in curves.splitlines()
                    if re.fullmatch(r" *-?\d+\.\d +\S+ *", l)}
            gm = float(next(l for l in curves.splitlines() if l.startswith("Effective GM=")).split("=")[1])
            want_gm = (wall_sided_gz(5.0 + roll) - wall_sided_gz(-5.0 + roll)) / math.radians(10.0)
            want_gz = wall_sided_gz(10.0 + roll)
            near(f"GZ balancing {balancing}: effective GM", gm, want_gm, TOLERANCE["gz"] * want_gm, "by hand")
            near(f"GZ balancing {balancing}: arm at 10 degrees", arms[10.0], want_gz, TOLERANCE["gz"] * want_gz,
                 "by hand")
    except (OSError, ValueError, AttributeError, KeyError, StopIteration, subprocess.SubprocessError) as e:
        problems.append(f"the numbers could not be checked: {e}")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return (problems + check_kivo_round_trip(source, programs) + check_reading_and_forced_motion(source, programs)
            + check_readme_notes(source, programs))


def check_reading_and_forced_motion(source, programs):
    """The samples of the read commands and the forced-heave run give back what
    docs/samples.md says: the joined record holds steps 1 to 800, ship 2 of both fleet files
    lies 30 m to port, and FORCED_MOTION fits the added mass and damping of the model."""
    with open(os.path.join(source, "docs", SAMPLES), encoding="utf-8") as f:
        page = f.read()
    scratch = tempfile.mkdtemp(prefix="zeview_reading_")
    try:
        shutil.copytree(os.path.join(source, "examples"), os.path.join(scratch, "examples"))
        problems = []
        combined = zeview_table(programs, scratch, ["-script", "examples/reading.script"], "combined.txt")
        if len(heave_column(combined)) != 800:
            problems.append(f"reading.script: {len(heave_column(combined))} steps joined, samples.md says 800")
        for out in ("fleet_ship2.txt", "fleet_old_ship2.txt"):
            with open(os.path.join(scratch, out), encoding="utf-8") as f:
                y = float(f.read().split()[-1])
            if abs(y - 30.0) > 1e-3:
                problems.append(f"reading.script: ship 2's mean y in {out} is {y}, samples.md says 30 m")
        coefs = zeview_table(programs, scratch, ["examples/forced_heave.out", "-command",
                                                 "FORCED_MOTION coefs.txt forces.txt"], "coefs.txt")
        for name in ("A33", "B33"):
            said = re.search(name + r" = ([0-9.E+-]+)", page)
            got = re.search(name + r"= +(\S+) \(dimensional\)", coefs)
            if not said or not got:
                problems.append(f"forced_heave.out: no dimensional {name} in samples.md or in coefs.txt")
            elif abs(float(got.group(1)) - float(said.group(1))) > 1e-4 * float(said.group(1)):
                problems.append(f"forced_heave.out: {name} is {got.group(1)}, samples.md says {said.group(1)}")
        return problems
    except (OSError, ValueError, IndexError, subprocess.SubprocessError) as e:
        return [f"the samples of the read commands could not be checked: {e}"]
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def half_cycle_peaks(x):
    """The crests and troughs of x about its mean: the extreme of every half-cycle between
    two crossings of the mean, the samples before the first crossing and after the last
    left out."""
    mean = sum(x) / len(x)
    start = next(i for i in range(1, len(x)) if (x[i - 1] - mean) * (x[i] - mean) < 0)
    crests, troughs = [], []
    top, far = x[start] > mean, x[start]
    for v in x[start + 1:]:
        if (top and v < mean) or (not top and v > mean):
            (crests if top else troughs).append(far)
            top, far = v > mean, v
        elif abs(v - mean) > abs(far - mean):
            far = v
    return crests, troughs


def check_readme_notes(source, programs):
    """What the README and usage.md say of the regular wave's statistics and of the
    commands' side effects: the heave crests behind the zero of WRITE_CI's "1/10th Top Avg",
    the size of WAVE_CELERITY's fort.71, the skip that SET_STEP_INC thins, and
    WRITE_HISTOGRAM refused without a display."""
    with open(os.path.join(source, "README.md"), encoding="utf-8") as f:
        readme = " ".join(f.read().split())
    with open(os.path.join(source, "docs", "usage.md"), encoding="utf-8") as f:
        usage = " ".join(f.read().split())
    crests_said = re.search(r"heave has (\d+) crests in the steps used", readme)
    dbl_said = re.search(r'"1/10th Dbl Amp", top less bottom, reads ([0-9.]+) \(0 less the troughs\' (-[0-9.]+)\)',
                         readme)
    mb_said = re.search(r"`fort\.71` \(about (\d+) MB here\)", readme)
    skip_said = re.search(r"at n = (\d+) the default (\d+) leaves out (\d+) steps, and the statistics of "
                          r"`regular_wave\.out` start at step (\d+)", usage)
    with open(os.path.join(source, "docs", "commands.md"), encoding="utf-8") as f:
        commands = " ".join(f.read().split())
    if skip_said and (f'with `SET_STEP_INC {skip_said[1]}` the default " Skipping {skip_said[2]} time steps" leaves '
                      f'out {skip_said[3]} steps') not in commands:
        return ["commands.md: SET_SKIP_STEPS does not say what usage.md says of the skip after SET_STEP_INC"]
    problems = [f"{page}: no {what}" for page, what, found in (
        ("README.md", "count of heave crests", crests_said), ("README.md", "1/10th Dbl Amp", dbl_said),
        ("README.md", "size of fort.71", mb_said), ("usage.md", "skip after SET_STEP_INC", skip_said)) if not found]
    if problems:
        return problems
    scratch = tempfile.mkdtemp(prefix="zeview_notes_")
    try:
        run = os.path.join(os.path.abspath(source), "examples", "regular_wave.out")
        steps = heave_column(zeview_table(programs, scratch, [run, "-command", "WRITE_HISTORY MOT h.txt"], "h.txt"))
        n, skip, left_out, first = (int(v) for v in skip_said.groups())
        used = steps[skip:]  # the default skip of this run
        crests, troughs = half_cycle_peaks(used)
        if len(crests) != int(crests_said[1]) or len(troughs) <= 10:
            problems.append(f"regular_wave.out: {len(crests)} crests and {len(troughs)} troughs of heave in the "
                            f"steps used, the README says {crests_said[1]} crests")
        ci = zeview_table(programs, scratch, [run, "-command", "WRITE_CI MOT 3 ci.txt"], "ci.txt")
        rows = {l[14:30].strip(): [float(v) for v in l[30:].split()] for l in ci.splitlines() if "1/10th" in l}
        bottom = min(troughs)
        got = (rows["1/10th Top Avg"][2], rows["1/10th Dbl Amp"][2], rows["1/10th bot Avg"][2])
        want = (0.0, float(dbl_said[1]), float(dbl_said[2]))
        if any(abs(g - w) > 1e-6 for g, w in zip(got, want)) or abs(bottom - want[2]) > 1e-5:
            problems.append(f"WRITE_CI MOT 3: 1/10th top, double amplitude and bottom {got}, deepest trough "
                            f"{bottom}, the README says {want}")
        zeview_table(programs, scratch, [run, "-command", "WAVE_CELERITY 1 2000 10 0 wave"], "wave.wvc")
        size = os.path.getsize(os.path.join(scratch, "fort.71")) / 1e6
        if abs(size - int(mb_said[1])) > 0.5:
            problems.append(f"WAVE_CELERITY: fort.71 holds {size:.2f} MB, the README says about {mb_said[1]}")
        with open(os.path.join(scratch, "t.script"), "w", encoding="utf-8") as f:
            f.write(f"SET_STEP_INC {n}\nWRITE_STAT MEAN MOT 3 x m.txt\n")
        mean = float(zeview_table(programs, scratch, [run, "-script", "t.script"], "m.txt").split()[-1])
        thinned = steps[first - 1::n]
        want_mean = sum(thinned) / len(thinned)
        if skip * n != left_out or first != left_out + 1 or abs(mean - want_mean) > 1e-5 * abs(want_mean):
            problems.append(f"SET_STEP_INC {n}: the mean of heave is {mean}, every {n}th step from step {first} "
                            f"gives {want_mean} (usage.md: {skip} skipped leave out {left_out} steps)")
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        r = bounded_run.run([programs["zeview"], run, "-command", "WRITE_HISTOGRAM MOT 3 hist.txt"], cwd=scratch,
                            stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=TIMEOUT, env=env)
        refused = " ERROR - WRITE_HISTOGRAM : cannot be run as graphics are not available"
        if r.returncode != 1 or refused not in r.stdout or refused.strip() not in readme:
            problems.append(f"WRITE_HISTOGRAM without a display: exit code {r.returncode}, not refused as the "
                            f"README says")
        return problems
    except (OSError, ValueError, IndexError, KeyError, StopIteration, subprocess.SubprocessError) as e:
        return [f"the README's notes could not be checked: {e}"]
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def heave_column(table):
    """The Zcg column of a WRITE_HISTORY MOT table."""
    return [float(line.split()[3]) for line in table.splitlines()[3:] if line.strip()]


def check_kivo_round_trip(source, programs):
    """The READ_KIVO example of docs/commands.md, run on the files WRITE_KIVO wrote from
    irregular_1.out, must give back the heave of that file: its reference point is the one
    WRITE_KIVO writes."""
    with open(os.path.join(source, "docs", "commands.md"), encoding="utf-8") as f:
        found = re.search(r"Example: `(READ_KIVO [^`]*)`", f.read())
    if not found:
        return ["docs/commands.md: no READ_KIVO example"]
    scratch = tempfile.mkdtemp(prefix="zeview_kivo_")
    try:
        run = os.path.join(os.path.abspath(source), "examples", "irregular_1.out")
        original = heave_column(zeview_table(programs, scratch, [run, "-command", "WRITE_HISTORY MOT o.txt"], "o.txt"))
        zeview_table(programs, scratch, [run, "-command", "WRITE_KIVO irregular"], "irregular.m")
        with open(os.path.join(scratch, "k.script"), "w", encoding="utf-8") as f:
            f.write(found.group(1) + "\nWRITE_HISTORY MOT k.txt\n")
        back = heave_column(zeview_table(programs, scratch, ["-script", "k.script"], "k.txt"))
        if len(back) != len(original):
            return [f"READ_KIVO example: {len(back)} steps read back, {len(original)} written"]
        worst = max(abs(a - b) for a, b in zip(original, back))
        # The motion file carries six digits.
        if worst > 1e-4:
            return [f"READ_KIVO example: the heave read back differs by up to {worst} m from irregular_1.out's"]
        return []
    except (OSError, ValueError, IndexError, subprocess.SubprocessError) as e:
        return [f"the READ_KIVO example could not be checked: {e}"]
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def slug(heading):
    """The anchor a markdown viewer gives a heading: lower case, punctuation dropped, blanks as '-'."""
    text = re.sub(r"[^\w\- ]", "", heading.strip().lower())
    return text.replace(" ", "-")


def broken_links(source, docs):
    """Links between the pages (a file and its #anchor) that lead nowhere."""
    anchors, problems = {}, []
    for doc in docs:
        with open(doc, encoding="utf-8") as f:
            text = f.read()
        anchors[os.path.abspath(doc)] = {slug(h) for h in re.findall(r"^#+ (.*)$", text, re.M)}
    for doc in docs:
        with open(doc, encoding="utf-8") as f:
            text = f.read()
        for target in re.findall(r"\]\(([^)\s]+)\)", text):
            if re.match(r"[a-z]+:", target):
                continue
            path, _, anchor = target.partition("#")
            full = os.path.abspath(os.path.join(os.path.dirname(doc), path)) if path else os.path.abspath(doc)
            where = os.path.relpath(doc, source)
            if not os.path.exists(full):
                problems.append(f"{where}: link to {target}: no such file")
            elif anchor and full in anchors and anchor not in anchors[full]:
                problems.append(f"{where}: link to {target}: no such heading")
    return problems


def main():
    source, zeview, volume = sys.argv[1:4]
    programs = {"zeview": os.path.abspath(zeview), "volume": os.path.abspath(volume)}
    docs = [os.path.join(source, "README.md")] + sorted(glob.glob(os.path.join(source, "docs", "*.md")))
    jobs, skips = [], []
    for doc in docs:
        for number, command, wanted in commands_of(doc):
            where = f"{os.path.relpath(doc, source)}:{number}"
            prefixes = runs_of(command, wanted)
            if prefixes is None:
                skips.append((where, command))
            for prefix in prefixes or []:
                jobs.append((where, command, wanted, prefix))
    links = broken_links(source, docs)
    for p in links:
        print("FAILED link: " + p)
    if len(jobs) + len(skips) < 10:
        print(f"only {len(jobs) + len(skips)} commands found in the manual")
        return 1
    for where, command in skips:
        print(f"skipped (no display and no xvfb-run for its PNG): {where}: {command}")
    failures = 0
    with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
        results = pool.map(lambda j: run_one(source, programs, *j), jobs)
        for problem in results:
            if problem:
                failures += 1
                print("FAILED " + problem)
    print(f"{len(jobs)} runs of the manual's commands: {len(jobs) - failures} as the manual says, "
          f"{len(skips)} commands skipped, {failures} failed")
    problems = check_numbers(source, programs)
    for p in problems:
        print("FAILED numbers of the examples: " + p)
    print(f"numbers of the examples: {'as ' + SAMPLES + ' says' if not problems else f'{len(problems)} differ'}")
    return 1 if failures or problems or links else 0


if __name__ == "__main__":
    sys.exit(main())
