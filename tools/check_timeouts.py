#!/usr/bin/env python3
"""Every test of a build has a ctest TIMEOUT: more than the deadline a test gives a child
program (so that the child's own message, which names it, comes first) and no more than CI's
whole time. Without one, ctest waits 10^7 s on a test that hangs.

Usage: check_timeouts.py CTEST BUILD_DIR DEADLINE_HEADER
"""
import json
import re
import subprocess
import sys

CI_SECONDS = 20 * 60


def child_deadline(header):
    """The seconds of kDeadlineSeconds in the tests' deadline header."""
    with open(header, encoding="utf-8") as f:
        m = re.search(r"kDeadlineSeconds\s*=\s*(\d+)", f.read())
    if m is None:
        raise ValueError(f"{header}: no kDeadlineSeconds")
    return int(m.group(1))


def problems(tests, deadline):
    """What is wrong with the tests' timeouts, a line each."""
    found = []
    for t in tests:
        props = {p["name"]: p["value"] for p in t.get("properties", [])}
        timeout = props.get("TIMEOUT")
        if timeout is None:
            found.append(f"{t['name']}: no TIMEOUT")
        elif not deadline < float(timeout) <= CI_SECONDS:
            found.append(f"{t['name']}: TIMEOUT {timeout} s; it must be over the child deadline of {deadline} s "
                         f"and at most CI's {CI_SECONDS} s")
    return found


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    ctest, build, header = sys.argv[1:]
    shown = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"], capture_output=True,
                           text=True, timeout=300)
    if shown.returncode != 0:
        sys.exit(f"check_timeouts: ctest --show-only=json-v1 failed in {build}:\n{shown.stderr}")
    tests = json.loads(shown.stdout)["tests"]
    if not tests:
        sys.exit(f"check_timeouts: ctest lists no tests in {build}")
    found = problems(tests, child_deadline(header))
    for line in found:
        print(line)
    if found:
        sys.exit(1)
    print(f"check_timeouts: {len(tests)} tests, each with its TIMEOUT")


if __name__ == "__main__":
    main()
