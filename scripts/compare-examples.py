#!/usr/bin/env python3
"""Writes two example client files for the picture of the comparison window:
our case and the other side's, which differs in a few inputs.

usage: compare-examples.py SMALL_BRM EVERY_LINE_BRM OUT_DIR

Both are made from SMALL_BRM; EVERY_LINE_BRM (a client file whose every value
is its field's name) says which line holds which field. OUT_DIR receives
ours.brm and theirs.brm.
"""
import os
import sys

small, every_line, out = sys.argv[1:4]
lines = open(small, "rb").read().split(b"\r\n")
names = open(every_line, "rb").read().split(b"\r\n")
line_of = {}
for number, name in enumerate(names):
    line_of.setdefault(name.decode("latin-1"), number)

common = {
    "noncustodial.name": "Martin Alvarez",
    "custodial.name": "Sofia Alvarez",
    "documentInformation.docketNumber": "CDCD 10231",
    "noncustodial.wageIncome": "52000.00",
    "custodial.wageIncome": "18000.00",
    "noncustodial.medicalInsurance": "2400.00",
    "custodial.childCareExpenses": "3000.00",
    "noncustodial.federalTaxOverride": "",
    "noncustodial.stateTaxOverride": "",
    "noncustodial.ficaOverride": "",
    "custodial.federalTaxOverride": "",
    "custodial.stateTaxOverride": "",
    "custodial.ficaOverride": "",
}
theirs = dict(common)
theirs.update({
    "noncustodial.wageIncome": "58500.00",
    "custodial.wageIncome": "15600.00",
    "noncustodial.medicalInsurance": "1200.00",
    "custodial.childCareExpenses": "4200.00",
    "documentInformation.docketNumber": "CDCD 10231 (respondent's worksheet)",
})


def write(name, values):
    case = list(lines)
    for field, value in values.items():
        case[line_of[field]] = value.encode("cp1252")
    open(os.path.join(out, name), "wb").write(b"\r\n".join(case))


write("ours.brm", common)
write("theirs.brm", theirs)
