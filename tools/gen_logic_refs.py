#!/usr/bin/env python3
"""Expected values of the logical-expression evaluator, from Python's eval of the
equivalent boolean expression (not from the code under test).

Writes tests/data/lib/strings/logic_refs.tsv: expression <TAB> variables (blank-separated
"+Name"/"-Name") <TAB> 1 or 0. The expressions are right-nested chains op(a, op(b, ...)) of
one to seven operations over the nine operators, with negated names ("-x"), "+x", literal
signs as the last operand, random letter case and blanks. A name keeps one sign per operand
place (the evaluator substitutes the negated form of a first or second operand alone when
both forms stand in that place).
"""
import os
import random

random.seed(20261214)
out_path = os.path.join(os.path.dirname(__file__), '..', 'tests', 'data', 'lib', 'strings', 'logic_refs.tsv')
PY = {'*': '({a} and {b})', '+': '({a} or {b})', '<': '((not {a}) and {b})', '>': '({a} and (not {b}))',
      '{': '({a} or (not {b}))', '}': '((not {a}) or {b})', 'X': '({a} != {b})', '=': '({a} == {b})',
      '\\': '({a} != {b})'}
NAMES = ['alpha', 'beta', 'gamma', 'delta', 'eps', 'x', 'y', 'z', 'h2o', 'wave', 'roll', 'pitch']


def mixcase(s):
    return ''.join(c.upper() if random.random() < 0.4 else c for c in s)


def blanks():
    return ' ' * random.choice([0, 0, 0, 1, 2])


rows = []
while len(rows) < 500:
    names = random.sample(NAMES, random.randint(1, 6))
    value = {n: random.random() < 0.5 for n in names}
    neg = {}  # (name, place) -> negated
    depth = random.randint(1, 7)

    def operand(place):
        n = random.choice(names)
        key = (n, place)
        if key not in neg:
            neg[key] = random.random() < 0.35
        txt, py = mixcase(n), 'v_' + n
        if neg[key]:
            return '-' + txt, '(not %s)' % py
        if random.random() < 0.2:
            return '+' + txt, py
        return txt, py

    def chain(d):
        op = random.choice(list(PY))
        a_txt, a_py = operand(1)
        if d > 1:
            b_txt, b_py = chain(d - 1)
        elif random.random() < 0.15:
            lit = random.choice('+-')
            b_txt, b_py = lit, 'True' if lit == '+' else 'False'
        else:
            b_txt, b_py = operand(2)
        txt = op + blanks() + '(' + blanks() + a_txt + blanks() + ',' + blanks() + b_txt + blanks() + ')'
        return txt, PY[op].format(a=a_py, b=b_py)

    txt, py = chain(depth)
    env = {'v_' + n: v for n, v in value.items()}
    expected = eval(py, {}, env)
    decl = ' '.join(('+' if value[n] else '-') + mixcase(n) for n in names)
    rows.append('%s\t%s\t%d' % (txt, decl, 1 if expected else 0))
with open(out_path, 'w') as f:
    f.write('# expression\tvariables\texpected  -- written by tools/gen_logic_refs.py\n')
    f.write('\n'.join(rows) + '\n')
