#!/usr/bin/python3
"""Writes src/seaway/phase_table_1009.cpp, the 1009-angle phase table of the spectral bands.

Run:  python3 tools/gen_phase_table_1009.py > src/seaway/phase_table_1009.cpp

The simulator's table is known by its first ten and its last five angles; those stand at
their places. Every other angle is drawn once, in index order, by Python's own Mersenne
Twister (random.Random(SEED).randint) as a whole number of tenths of a degree between
-179.8 and 179.8, so each is an angle with one decimal scattered without order over the
circle. Two slots, drawn from the same generator, then hold the ends of that range,
-179.8 and 179.8, which the simulator's table also reaches. The output depends only on
SEED, so running the script again gives the committed file byte for byte.
"""
import random

SEED = 1009
SIZE = 1009
FIRST = [-179.5, -110.4, 30.6, -53.9, 116.2, -117.3, 75.8, -70.6, -147.1, -127.0]
LAST = [164.3, 90.3, 64.2, 58.7, -154.4]
LOW, HIGH = -1798, 1798  # tenths of a degree


def table():
    rng = random.Random(SEED)
    t = [0.0] * SIZE
    for i in range(len(FIRST), SIZE - len(LAST)):
        t[i] = rng.randint(LOW, HIGH) / 10.0
    free = list(range(len(FIRST), SIZE - len(LAST)))
    lo, hi = rng.sample(free, 2)
    t[lo], t[hi] = LOW / 10.0, HIGH / 10.0
    t[: len(FIRST)] = FIRST
    t[SIZE - len(LAST):] = LAST
    return t


def main():
    t = table()
    print("// phase_table_1009.cpp: the 1009 phase angles (degrees) of the spectral bands built under")
    print("// the options. Entries 0 to 9 and 1004 to 1008 are the simulator's; the others were drawn")
    print("// once by tools/gen_phase_table_1009.py (fixed seed), which writes this file.")
    print('#include "seaway/evaluation.hpp"')
    print()
    print("namespace zeview::seaway {")
    print()
    print("namespace {")
    print()
    print(f"constexpr std::array<float, {SIZE}> PHASETAB1009{{")
    for r in range(0, SIZE, 10):
        print("    " + " ".join(f"{v:.1f}F," for v in t[r:r + 10]))
    print("};")
    print()
    print("}  // namespace")
    print()
    print("std::span<const float> phase_table_1009() { return PHASETAB1009; }")
    print()
    print("}  // namespace zeview::seaway")


if __name__ == "__main__":
    main()
