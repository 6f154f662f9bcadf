#!/usr/bin/python3
"""Where a job's peak resident memory lies: runs a command, follows the first process of the
program it starts (by the name of its executable, zeview unless --exe names another), keeps
/proc/PID/smaps at its highest resident size and prints that size by mapping: each file
mapped, the heap, and each anonymous mapping of a mebibyte or more (the time-history store's
and the plot's arrays are mappings of their own; their order of creation follows their
addresses, highest first).

  xvfb-run -a bench/peak_breakdown.py build/bin/zeview run.out -script png.zvs
Usage: peak_breakdown.py [--exe NAME] COMMAND...
"""
import collections
import os
import re
import subprocess
import sys
import time

MAPPING = re.compile(r"^([0-9a-f]+)-([0-9a-f]+) \S+ \S+ \S+ \S+\s*(.*)$")


def find(name, own):
    for d in os.listdir("/proc"):
        if d.isdigit() and int(d) != own:
            try:
                if os.path.basename(os.readlink("/proc/%s/exe" % d)) == name:
                    return int(d)
            except OSError:
                pass
    return None


def peak_smaps(cmd, name):
    """The smaps text at the highest VmRSS seen, and that size in KiB."""
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    pid, best, text = None, 0, ""
    while proc.poll() is None:
        try:
            pid = pid or find(name, os.getpid())
            if pid:
                status = open("/proc/%d/status" % pid).read()
                rss = int(re.search(r"VmRSS:\s+(\d+)", status).group(1))
                if rss > best:
                    best, text = rss, open("/proc/%d/smaps" % pid).read()
        except (OSError, AttributeError):
            pass
        time.sleep(0.001)
    return text, best


def breakdown(text):
    by_name, anon = collections.Counter(), []
    name, first, last = "", 0, 0
    for line in text.splitlines():
        m = MAPPING.match(line)
        if m:
            first, last, name = int(m.group(1), 16), int(m.group(2), 16), m.group(3) or "[anon]"
        elif line.startswith("Rss:"):
            kib = int(line.split()[1])
            by_name[name] += kib
            if name == "[anon]" and kib >= 1024:
                anon.append((first, (last - first) // 1024, kib))
    return by_name, anon


def main(argv):
    name = "zeview"
    if argv[:1] == ["--exe"]:
        name, argv = argv[1], argv[2:]
    if not argv:
        sys.exit(__doc__)
    text, best = peak_smaps(argv, name)
    by_name, anon = breakdown(text)
    print("peak resident %d KiB" % best)
    for mapped, kib in by_name.most_common():
        if kib >= 256:
            print("%10d KiB  %s" % (kib, mapped))
    print("anonymous mappings of 1 MiB or more (resident / size):")
    for first, size, kib in sorted(anon, reverse=True):
        print("%10d KiB  of %8d KiB at %x" % (kib, size, first))


if __name__ == "__main__":
    main(sys.argv[1:])
