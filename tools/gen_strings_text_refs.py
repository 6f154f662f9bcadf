#!/usr/bin/env python3
"""Expected results of the strings library's text routines, from Python's own bytes
operations, fnmatch and re (none of them from the code under test).

Writes tests/data/lib/strings/text_refs.tsv: one case a line, op <TAB> fields; every text
field is hex-encoded bytes (an empty field is the empty text), numbers are decimal.

  lower S R          R = S.lower()  (ASCII letters only)
  upper S R          R = S.upper()
  trim S f l         f, l = 1-based first/last byte that is neither space nor NUL (0 0 blank)
  find W T pos       case-free search of W (to its last non-blank, leading blanks kept) in T
                     (to its last non-blank): bytes.lower() and bytes.find()
  count S T n        occurrences of S in T, overlapping ones included
  nth W T N pos      the N-th occurrence of W (to its last non-blank) in T, exact, by
                     re.finditer (W has no leading blank, so occurrences do not overlap)
  strict P S nocase m  fnmatch.fnmatchcase with '#' as '?', on cases where the two rules
                     agree (no '#' in S, none at the end of P)
  scan T k i1 i2     bounds of word k (k < 0 from the end) by re.finditer(rb'[^ ]+')
  isword W T nocase pos  the first whole word equal to W trimmed
  erase W T n R      every whole word equal to W blanked, their count
"""
import fnmatch
import os
import random
import re

random.seed(20261214)
out_path = os.path.join(os.path.dirname(__file__), '..', 'tests', 'data', 'lib', 'strings', 'text_refs.tsv')
rows = []


def hx(b):
    return b.hex()


def rnd(alphabet, lo, hi):
    return bytes(random.choice(alphabet) for _ in range(random.randint(lo, hi)))


def trim_bounds(s):
    idx = [i for i, c in enumerate(s) if c not in (0x20, 0)]
    return (idx[0] + 1, idx[-1] + 1) if idx else (0, 0)


def upto_last(s):
    return s[:trim_bounds(s)[1]]


# Case: every byte value once, and random texts.
everything = bytes(range(256))
rows.append(('lower', hx(everything), hx(everything.lower())))
rows.append(('upper', hx(everything), hx(everything.upper())))
for _ in range(40):
    s = bytes(random.randrange(256) for _ in range(random.randint(0, 30)))
    rows.append(('lower', hx(s), hx(s.lower())))
    rows.append(('upper', hx(s), hx(s.upper())))

# Trimming: space and NUL are the fillers, TAB is not.
for _ in range(40):
    s = rnd(b'  \0\0\tab', 0, 12)
    f, l = trim_bounds(s)
    rows.append(('trim', hx(s), str(f), str(l)))

# Case-free search.
for _ in range(50):
    t = rnd(b'abAB .\0', 0, 20)
    w = rnd(b'abAB .', 0, 4)
    wt, tt = upto_last(w).lower(), upto_last(t).lower()
    p = tt.find(wt)
    rows.append(('find', hx(w), hx(t), str(p + 1)))
rows.append(('find', hx(b'.NAMES'), hx(b'grid.names'), str(b'grid.names'.find(b'.names') + 1)))

# Overlapping counts.
for _ in range(40):
    t = rnd(b'aab_', 0, 16)
    s = rnd(b'ab_', 0, 3)
    n = sum(1 for i in range(len(t) - len(s) + 1) if t.startswith(s, i)) if len(s) >= 1 else 0
    rows.append(('count', hx(s), hx(t), str(n)))

# N-th occurrence, exact.
for _ in range(40):
    t = rnd(b'ab xy', 1, 20)
    w = rnd(b'abxy', 1, 3) + rnd(b' ', 0, 2)
    n = random.randint(1, 4)
    hits = [m.start() for m in re.finditer(re.escape(upto_last(w)), upto_last(t))]
    pos = hits[n - 1] + 1 if len(hits) >= n and trim_bounds(t)[1] > 0 else 0
    rows.append(('nth', hx(w), hx(t), str(n), str(pos)))

# Strict wildcard against fnmatch where the two agree.
for _ in range(60):
    p = rnd(b'abAB#', 1, 5)
    while p.endswith(b'#'):
        p = p[:-1] + random.choice([b'a', b'B'])
    s = rnd(b'abAB', 1, 6)
    for nocase in (0, 1):
        pp, ss = (p.lower(), s.lower()) if nocase else (p, s)
        m = fnmatch.fnmatchcase(ss.decode(), pp.decode().replace('#', '?'))
        rows.append(('strict', hx(p), hx(s), str(nocase), str(int(m))))

# Word bounds.
for _ in range(30):
    t = rnd(b'ab  \0', 0, 24)
    words = [(m.start() + 1, m.end()) for m in re.finditer(rb'[^ ]+', t[:512])]
    for k in range(-len(words) - 1, len(words) + 2):
        if k == 0:
            b = (0, 0)
        elif abs(k) > len(words):
            b = (0, 0)
        else:
            b = words[k - 1] if k > 0 else words[k]
        rows.append(('scan', hx(t), str(k), str(b[0]), str(b[1])))
long_text = b'x' * 510 + b' ab cd'  # the second word lies past position 512
for k in (1, 2, 3, -1):
    words = [(m.start() + 1, m.end()) for m in re.finditer(rb'[^ ]+', long_text[:512])]
    b = (0, 0) if abs(k) > len(words) else (words[k - 1] if k > 0 else words[k])
    rows.append(('scan', hx(long_text), str(k), str(b[0]), str(b[1])))

# Whole words.
for _ in range(40):
    t = rnd(b'abA ', 0, 14)
    w = rnd(b' ', 0, 2) + rnd(b'abA', 1, 2) + rnd(b' ', 0, 2)
    wt = w.strip(b' \0')
    for nocase in (0, 1):
        pos = 0
        for m in re.finditer(rb'[^ ]+', t):
            word = m.group()
            if (word.lower() == wt.lower()) if nocase else (word == wt):
                pos = m.start() + 1
                break
        rows.append(('isword', hx(w), hx(t), str(nocase), str(pos)))
    r = bytearray(t)
    n = 0
    for m in re.finditer(rb'[^ ]+', t):
        if m.group() == wt:
            r[m.start():m.end()] = b' ' * (m.end() - m.start())
            n += 1
    rows.append(('erase', hx(w), hx(t), str(n), hx(bytes(r))))

with open(out_path, 'w') as f:
    f.write('# Made by tools/gen_strings_text_refs.py from Python bytes, fnmatch and re; do not edit.\n')
    for r in rows:
        f.write('\t'.join(r) + '\n')
print(len(rows), 'rows')
