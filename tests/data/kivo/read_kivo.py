#!/usr/bin/python3
"""Independent reader of the KIVO files by their fixed columns.

Usage: read_kivo.py sea FILE | mot FILE
sea: NCOM in columns 1-3, NCOM comment lines, the block code in columns 1-5, then for a
     component block (code N >= 1) N lines of four 13-column fields. Prints "code N", then
     one line per component: frequency, phase, amplitude, heading.
mot: a title line, the speed in a 14-column field, then lines of seven 14-column fields
     (98 columns). Prints "speed U", then one line per step: x y z roll pitch yaw t.
Any line that breaks its layout ends the script with exit code 1 and the reason.
"""
import sys


def fields(line, width, count, what):
    if len(line) != width * count:
        sys.exit(f"{what}: {len(line)} columns, not {width * count}: {line!r}")
    return [float(line[i * width:(i + 1) * width]) for i in range(count)]


def sea(lines):
    ncom = int(lines[0][:3])
    if len(lines[0]) != 3:
        sys.exit(f"count line {lines[0]!r}")
    code_line = lines[1 + ncom]
    if len(code_line) != 5:
        sys.exit(f"code line {code_line!r}")
    code = int(code_line)
    print("code", code)
    for line in lines[2 + ncom:2 + ncom + max(code, 0)]:
        print(*fields(line, 13, 4, "component"))


def mot(lines):
    speed = fields(lines[1], 14, 1, "speed")[0]
    print("speed", speed)
    for line in lines[2:]:
        print(*fields(line, 14, 7, "step"))


def main():
    with open(sys.argv[2]) as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    {"sea": sea, "mot": mot}[sys.argv[1]](lines)


if __name__ == "__main__":
    main()
