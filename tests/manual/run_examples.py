#!/usr/bin/env python3
"""Runs every command of the manual on the examples, as a user would type it.

The commands are the lines of the fenced blocks tagged `sh` in README.md and docs/*.md. A
line may end with a comment "# -> FILE ..." naming the files the command writes. Each
command runs in a fresh scratch folder holding a copy of examples/, with build/bin/zeview
and build/bin/volume standing for the programs built. It must end with exit code 0, print
no ERROR line, and write every named file, not empty. Commands that write a PNG need a
display: without one they are skipped, and say so.

usage: run_examples.py SOURCE_DIR ZEVIEW VOLUME
"""
import concurrent.futures
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

WORKERS = 4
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


def run_one(source, programs, where, command, wanted):
    """None when the command did what the manual says, else what went wrong."""
    if any(w.endswith(".png") for w in wanted) and not os.environ.get("DISPLAY"):
        return "SKIP"
    scratch = tempfile.mkdtemp(prefix="zeview_manual_")
    try:
        shutil.copytree(os.path.join(source, "examples"), os.path.join(scratch, "examples"))
        line = command
        for name, path in programs.items():
            line = re.sub(r"(?<![\w/.])build/bin/" + name + r"\b", path, line)
        try:
            r = subprocess.run(["bash", "-c", line], cwd=scratch, stdin=subprocess.DEVNULL,
                               capture_output=True, text=True, errors="replace", timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            return f"{where}: no end after {TIMEOUT} s: {command}"
        out = r.stdout + r.stderr
        problems = []
        if r.returncode != 0:
            problems.append(f"exit code {r.returncode}")
        errors = [l for l in out.splitlines() if "ERROR" in l]
        if errors:
            problems.append("printed " + "; ".join(e.strip() for e in errors[:3]))
        for w in wanted:
            p = os.path.join(scratch, w)
            if not os.path.isfile(p) or os.path.getsize(p) == 0:
                problems.append(f"wrote no {w}")
        if problems:
            return f"{where}: {command}\n    " + "\n    ".join(problems) + "\n    output:\n" + out[-3000:]
        return None
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    source, zeview, volume = sys.argv[1:4]
    programs = {"zeview": os.path.abspath(zeview), "volume": os.path.abspath(volume)}
    docs = [os.path.join(source, "README.md")] + sorted(glob.glob(os.path.join(source, "docs", "*.md")))
    jobs = []
    for doc in docs:
        for number, command, wanted in commands_of(doc):
            jobs.append((f"{os.path.relpath(doc, source)}:{number}", command, wanted))
    if len(jobs) < 10:
        print(f"only {len(jobs)} commands found in the manual")
        return 1
    failures = skipped = 0
    with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
        results = pool.map(lambda j: (j, run_one(source, programs, *j)), jobs)
        for (where, command, _), problem in results:
            if problem == "SKIP":
                skipped += 1
                print(f"skipped (no display for its PNG): {where}: {command}")
            elif problem:
                failures += 1
                print("FAILED " + problem)
    print(f"{len(jobs)} commands of the manual: {len(jobs) - failures - skipped} ran as written, "
          f"{skipped} skipped, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
