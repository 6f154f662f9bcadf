#!/usr/bin/python3
"""Writes tests/data/core/number_cases.tsv: texts for the free-text number reader with
the value and next position expected in double and in single precision.

The number text is picked by the scanning rule (where a number may begin, what extends
it) written out here on its own; its value comes from Python's float() (double) and from
an exact rational rounded to the nearest single (ties to even). A text of more than 99
characters, a text float() refuses, and a value past the range are "no number" (-1).

Run: /usr/bin/python3 tools/gen_number_cases.py > tests/data/core/number_cases.tsv
"""
import random
import struct
import sys
from fractions import Fraction

import numpy as np

DIGITS = "0123456789"


def pick_number(text, start):
    """1-based (p, q) of the number at or after start, or None."""
    n = len(text)
    if start < 0 or start > n:
        return None
    if start == 0:
        start = 1

    def ch(i):
        return text[i - 1] if 1 <= i <= n else ""

    p = None
    for i in range(start, n + 1):
        c, c1, c2 = ch(i), ch(i + 1), ch(i + 2)
        if (c in DIGITS and c) or (c == "." and c1 and c1 in DIGITS) \
                or (c and c in "+-" and c1 and c1 in DIGITS) \
                or (c and c in "+-" and c1 == "." and c2 and c2 in DIGITS):
            p = i
            break
    if p is None:
        return None
    seen_point = seen_exp = False
    i = p
    while i <= n:
        c = ch(i)
        if i == p and c in "+-":
            i += 1
        elif c in DIGITS:
            i += 1
        elif c == "." and not seen_point:
            seen_point = True
            i += 1
        elif c in "eEdD" and not seen_exp and i < n and (ch(i + 1) in "+-" or ch(i + 1) in DIGITS):
            seen_exp = True
            i += 2
        else:
            break
    return p, i - 1


FLT_OVERFLOW = Fraction(2) ** 128 - Fraction(2) ** 103  # rounds up to 2^128 from here


def f32_bits_even(x):
    return struct.unpack("<I", struct.pack("<f", float(x)))[0] % 2 == 0


def huge_exponent(num):
    """+1 / -1 when the exponent alone puts a non-zero value far past / below any range."""
    mant, _, exp = num.lower().partition("e")
    if not exp or abs(int(exp)) < 2000 or Fraction(mant) == 0:
        return 0
    return 1 if int(exp) > 0 else -1


def nearest_single(num):
    """Exactly rounded single of the decimal text, or None past the range."""
    big = huge_exponent(num)
    if big > 0:
        return None
    if big < 0:
        return -0.0 if num.startswith("-") else 0.0
    exact = Fraction(num)
    if abs(exact) >= FLT_OVERFLOW:
        return None
    negative = num.startswith("-")
    if exact == 0:
        return -0.0 if negative else 0.0
    with np.errstate(over="ignore"):  # a guess past the largest single is inf
        guess = np.float32(float(exact))
        cands = {guess, np.nextafter(guess, np.float32(np.inf)), np.nextafter(guess, np.float32(-np.inf))}
    best = None
    for c in cands:
        if not np.isfinite(c):
            continue
        d = abs(Fraction(float(c)) - exact)
        if best is None or d < best[0] or (d == best[0] and f32_bits_even(c)):
            best = (d, c)
    v = float(best[1])
    if v == 0.0 and negative:
        v = -0.0
    return v


def expected(text, start):
    sel = pick_number(text, start)
    if sel is None:
        return None
    p, q = sel
    num = text[p - 1:q]
    nxt = 0 if q == len(text) else q + 1
    if len(num) > 99:
        return None
    norm = num.replace("d", "e").replace("D", "e")
    try:
        dval = float(norm)
        if huge_exponent(norm) > 0:
            dval = float("inf")
    except ValueError:
        return None
    sval = nearest_single(norm)
    return (dval if dval not in (float("inf"), float("-inf")) else None, sval, nxt)


def escape(s):
    return s.replace("\\", "\\\\").replace("\t", "\\t").replace("\r", "\\r")


def random_number(rng):
    sign = rng.choice(["", "", "-", "+"])
    intpart = "".join(rng.choice(DIGITS) for _ in range(rng.randint(0, 12)))
    frac = "".join(rng.choice(DIGITS) for _ in range(rng.randint(0, 12)))
    if not intpart and not frac:
        intpart = rng.choice(DIGITS)
    body = intpart + ("." + frac if frac or rng.random() < 0.3 else "")
    if body.startswith(".") and not frac:
        body = "0."
    exp = ""
    if rng.random() < 0.5:
        exp = rng.choice("eEdD") + rng.choice(["", "+", "-"]) + str(rng.randint(0, 60))
    if rng.random() < 0.05:
        exp = rng.choice("eE") + rng.choice(["+", "-"]) + str(rng.randint(30, 330))
    return sign + body + exp


NOISE = [" ", " ", ",", ";", "x=", "\t", "a", "(", ")", ":", "/", "*"]


def random_text(rng):
    kind = rng.random()
    if kind < 0.45:
        parts = []
        for _ in range(rng.randint(1, 4)):
            parts.append("".join(rng.choice(NOISE) for _ in range(rng.randint(0, 2))))
            parts.append(random_number(rng))
        parts.append("".join(rng.choice(NOISE) for _ in range(rng.randint(0, 2))))
        return "".join(parts)
    # Character soup dense in the characters the scanner cares about.
    alphabet = "0123456789" * 2 + "..++--eEdD" + " ,x\t"
    return "".join(rng.choice(alphabet) for _ in range(rng.randint(0, 14)))


EDGE_TEXTS = [
    "x=3,", "x=3", "1-2", "1.5.3", "3e", "3e5x", "2D-3", "-", ".", "+.", "-.5", "+.5e1",
    "5.", "0", "-0", "-0.0e5", "1e+", "1e-", "1e5.3", "1.5e+.5", "1e39", "-1e39",
    "3.4028235e38", "3.4028236e38", "3.40282356779733661637e38", "3.40282357e38",
    "1e-45", "1e-46", "7e-46", "-1e-50", "1.4e-45", "1e308", "1.7976931348623157e308",
    "1.8e308", "4.9e-324", "2e-324", "1e-400", "1.000000059604644775390625",
    "1.0000000596046447753906250000000001", "0.1", "0.3", "16777217", "9007199254740993",
    "1." + "0" * 97, "1." + "0" * 98, "0" * 99, "0" * 100, "1d2", "1D+2", "1E2E3", "4ex",
    "\t6\t", "a b c", "", "  +  -  .  ", "12345678901234567890", "1e-5-3", "--5", "+-5",
    "e5", ".e5", "1.e5", "1e05", "1e0", "007.50", "2147483648", "0.000001", "123456.789e-3",
]


def main():
    rng = random.Random(20240517)
    rows = []
    texts = [(t, s) for t in EDGE_TEXTS for s in sorted({0, 1, 2, len(t), len(t) + 1})]
    for _ in range(1500):
        t = random_text(rng)
        texts.append((t, rng.choice([0, 1, 1, 1, rng.randint(-1, len(t) + 1)])))
    for text, start in texts:
        exp = expected(text, start)
        if exp is None:
            row = (0.0, 0.0, -1, -1)
        else:
            dval, sval, nxt = exp
            row = (dval if dval is not None else 0.0, sval if sval is not None else 0.0,
                   nxt if dval is not None else -1, nxt if sval is not None else -1)
        rows.append("\t".join([escape(text), str(start), repr(row[0]), repr(row[1]),
                               str(row[2]), str(row[3])]))
    out = sys.stdout
    out.write("# text\tstart\tdouble\tsingle (exact, as a double)\tnext (double)\tnext (single)\n")
    out.write("# generated by tools/gen_number_cases.py\n")
    for r in rows:
        out.write(r + "\n")


if __name__ == "__main__":
    main()
