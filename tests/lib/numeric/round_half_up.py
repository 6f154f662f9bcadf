#!/usr/bin/env python3
"""Reference of the rounding to significant digits: each input line holds a double (as
float.hex) and a digit count N; the output line holds the double nearest to the value's
16-digit decimal text rounded to N significant digits with decimal ROUND_HALF_UP (ties
away from zero), as float.hex, then that 16-digit text."""
import sys
from decimal import Decimal, Context, ROUND_HALF_UP

out = []
for line in sys.stdin:
    hx, n = line.split()
    x = float.fromhex(hx)
    text = "%.15e" % x  # the 16 significant digits, correctly rounded
    r = Context(prec=int(n), rounding=ROUND_HALF_UP).plus(Decimal(text))
    out.append("%s %s" % (float(r).hex(), text))
sys.stdout.write("\n".join(out) + "\n")
