#!/usr/bin/env python3
"""Every source of a unity batch must compile alone, as the build with -DZEVIEW_UNITY=OFF
compiles it: a source that leans on an include of a source batched before it breaks that
build (and breaks once the batches shift).

Usage: check_alone.py BUILD_DIR [JOBS] [--all]

Reads BUILD_DIR/compile_commands.json and checks sources of its unity batches, each with its
batch's own command, syntax only (no code is generated): the flags, defines and precompiled
standard headers are those the build uses. Sources compiled alone already (the targets not
batched, the sources kept out of batches) are not checked: the build compiled them alone.
Exits 1 naming each source that fails.

All of them (--all) take 14 to 22 CPU-minutes, far past CI's budget; by default it checks what
a change can break: the batched sources that differ from the base (ZEVIEW_ALONE_BASE, else
the merge base with origin/main or main, else the commit before HEAD), and those that name
a changed header in an #include of their own. A source breaks alone either by a use of its
own or by a header it includes that stops including another: both are in that set."""
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

INCLUDE = re.compile(r'^#include "(.+)"$', re.M)
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def git(*args):
    p = subprocess.run(["git", "-C", ROOT, *args], capture_output=True, text=True)
    return p.stdout.strip() if p.returncode == 0 else None


def changed_files():
    """The files that differ from the base, committed or not (absolute paths); None when
    git cannot tell."""
    base = os.environ.get("ZEVIEW_ALONE_BASE")
    for ref in ("origin/main", "main"):
        if base:
            break
        mb = git("merge-base", "HEAD", ref)
        if mb and mb != git("rev-parse", "HEAD"):
            base = mb
    base = base or "HEAD~1"
    names = git("diff", "--name-only", base)
    if names is None:
        return None
    return {os.path.join(ROOT, n) for n in names.split()}


def wanted(source, changed):
    if changed is None or source in changed:
        return True
    try:
        with open(source) as f:
            included = INCLUDE.findall(f.read())
    except OSError:
        return True
    return any(c.endswith("/" + h) for h in included for c in changed)


def alone_command(entry, source):
    """The batch's command for one of its sources: the same flags, syntax only."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-c", "-MD", "-MMD") or a == entry["file"]:
            continue
        out.append(a)
    return out + ["-fsyntax-only", source]


def main():
    args = [a for a in sys.argv[1:] if a != "--all"]
    if len(args) not in (1, 2):
        print(__doc__)
        return 2
    build = args[0]
    jobs = int(args[1]) if len(args) == 2 else os.cpu_count() or 1
    changed = None if "--all" in sys.argv else changed_files()
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    checks = []
    for e in entries:
        if "/Unity/unity_" not in e["file"]:
            continue
        with open(e["file"]) as f:
            for source in INCLUDE.findall(f.read()):
                if wanted(source, changed):
                    checks.append((source, e))
    if not checks:
        print("check_alone: no batched source changed: nothing to check")
        return 0

    def run(check):
        source, e = check
        p = subprocess.run(alone_command(e, source), cwd=e["directory"], capture_output=True, text=True)
        return source, p.returncode, p.stdout + p.stderr

    failed = []
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for source, code, text in pool.map(run, checks):
            if code != 0:
                failed.append(source)
                sys.stdout.write(text)
    print(f"check_alone: {len(checks)} batched sources compiled alone (syntax only), {len(failed)} failed")
    for s in failed:
        print(f"  fails alone: {os.path.relpath(s)}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
