#!/usr/bin/env python3
"""Expected reals of the typed-record reader, from Python's float() (not from the code
under test).

Writes tests/data/lib/strings/typed_record_refs.tsv: token <TAB> float(token).hex(), for
the tokens of the worked examples and random tokens in decimal and exponent notation
(Fortran's D exponent read as E). Every token has a decimal point and at most 24 characters.
"""
import os
import random

random.seed(20261214)
out_path = os.path.join(os.path.dirname(__file__), '..', 'tests', 'data', 'lib', 'strings', 'typed_record_refs.tsv')
tokens = ['1.0', '2.5', '3.', '5.', '1.5', '.5', '-0.25', '+7.125', '1.e3', '2.5E-3', '1.5d2', '-3.D-1',
          '0.1', '1e10.', '123456789012345678901.5', '.1234567890123456789012']
tokens = [t for t in tokens if t != '1e10.']
while len(tokens) < 400:
    mant = ('%.*f' % (random.randint(0, 9), random.uniform(-1e4, 1e4)))
    if random.random() < 0.2 and mant.endswith('0') and '.' in mant:
        mant = mant.rstrip('0')
    if '.' not in mant:
        mant += '.'
    kind = random.random()
    if kind < 0.4:
        tok = mant
    else:
        letter = random.choice('eEdD')
        tok = mant + letter + str(random.randint(-300, 300))
    if len(tok) <= 24:
        tokens.append(tok)
with open(out_path, 'w') as f:
    f.write('# token\tfloat(token).hex()  -- written by tools/gen_typed_record_refs.py\n')
    for t in tokens:
        f.write('%s\t%s\n' % (t, float(t.replace('d', 'e').replace('D', 'E')).hex()))
