#!/usr/bin/env python3
"""Fails when two headers define the same inline constant in the same namespace.

Two such definitions in different translation units break the one-definition rule without
a compile error: the linker keeps one of them and a message silently takes the other's
text. usage: check_names.py SRC_DIR"""
import re
import sys
from pathlib import Path

DEF = re.compile(r"^\s*inline\s+constexpr\s+[\w:<>, ]+?\s+(\w+)\s*(?:=|\{)")
NS = re.compile(r"^\s*namespace\s+([\w:]+)\s*\{")
END = re.compile(r"^\s*\}\s*//\s*namespace")


def main():
    seen, faults = {}, []
    for hdr in sorted(Path(sys.argv[1]).rglob("*.hpp")):
        stack = []
        for no, line in enumerate(hdr.read_text().splitlines(), 1):
            if m := NS.match(line):
                stack.append(m.group(1))
            elif END.match(line) and stack:
                stack.pop()
            elif (m := DEF.match(line)) and stack:
                key = ("::".join(stack), m.group(1))
                where = f"{hdr}:{no}"
                if key in seen and not seen[key].startswith(f"{hdr}:"):
                    faults.append(f"{key[0]}::{key[1]} defined at {seen[key]} and {where}")
                seen.setdefault(key, where)
    for f in faults:
        print("check_names:", f)
    print(f"check_names: {len(seen)} constants, {len(faults)} defined twice")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
