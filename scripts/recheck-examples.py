#!/usr/bin/env python3
"""Writes example client files and an earlier set of guideline tables for the
picture of the re-check window.

usage: recheck-examples.py SMALL_BRM TABLE_DIR OUT_DIR

OUT_DIR receives eight client files made from SMALL_BRM (names, docket and
wages changed) and previous-tables/2026-11-01/brmnoc1..5: the tables of
TABLE_DIR with lower percentages (12 % lower in the first 25 rows, 4 % lower
above), as an update keeps the set it replaced.
"""
import os
import sys

small, tables, out = sys.argv[1:4]
lines = open(small, "rb").read().split(b"\r\n")
cases = [
    ("Martin Alvarez", "Sofia Alvarez", "CDCD 10231", 52000, 18000),
    ("James Becker", "Laura Becker", "CDCD 10457", 31000, 24000),
    ("Daniel Cho", "Emily Cho", "CDCD 10502", 88000, 41000),
    ("Robert Dunn", "Angela Dunn", "CDCD 10618", 14500, 22000),
    ("Kevin Ellis", "Maria Ellis", "CDCD 10744", 120000, 35000),
    ("Thomas Foster", "Rachel Foster", "CDCD 10810", 23000, 9000),
    ("Brian Garcia", "Nicole Garcia", "CDCD 10977", 64000, 52000),
    ("Steven Hughes", "Karen Hughes", "CDCD 11029", 41000, 0),
]
for noncustodial, custodial, docket, wages, custodialWages in cases:
    case = list(lines)
    case[1] = noncustodial.encode()   # line 2: noncustodial name
    case[2] = custodial.encode()      # line 3: custodial name
    case[3] = b"%d.00" % wages        # line 4: noncustodial wages
    case[4] = b"%d.00" % custodialWages
    case[49] = docket.encode()        # line 50: docket number
    name = noncustodial.split()[1].lower() + ".brm"
    open(os.path.join(out, name), "wb").write(b"\r\n".join(case))

previous = os.path.join(out, "previous-tables", "2026-11-01")
os.makedirs(previous, exist_ok=True)
for n in range(1, 6):
    rows = open(os.path.join(tables, "brmnoc%d" % n), "rb").read().split(b"\r\n")
    changed = []
    for i, row in enumerate(rows):
        if not row.strip():
            changed.append(row)
            continue
        fields = row.split(b",")
        factor = 0.88 if i < 25 else 0.96
        changed.append(b",".join([fields[0]] + [b"%g" % (float(x) * factor) for x in fields[1:]]))
    open(os.path.join(previous, "brmnoc%d" % n), "wb").write(b"\r\n".join(changed))
