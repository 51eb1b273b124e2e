#!/usr/bin/env python3
"""Writes N single-plan CALCLTC cases as JSON Lines for ostrel-batch: the
states, ages, benefit amounts, periods, inflation options and discounts vary
case by case, always within what the shipped plans offer, so every case
prices. The same N gives the same file.

    bench/batch_bench_cases.py 100000 > /tmp/cases.jsonl

With KEYS, each line holds that many relay keys (besides its command and
id): a case cut short below its own count (it then stops at a fatal
message), else the case and notes alike but for their end, as a
spreadsheet's columns.

    bench/batch_bench_cases.py 10 100000 > /tmp/long_lines.jsonl
"""
import json
import random
import sys

# States whose "Tamsin Select" and "Oriel Plus" rows price in the shipped
# database with the options below.
STATES = ["Texas", "Ohio", "Georgia", "Illinois", "Arizona", "Colorado", "Tennessee", "Michigan", "Missouri",
          "Oregon", "Alabama"]
DAYS = ["730 Days", "1095 Days", "1460 Days"]
MONTHS = ["24 Months", "36 Months", "48 Months"]
ELIMINATION = ["30 Days", "90 Days"]
INFLATION = ["Compound 5%", "Equal 5%", "Compound 3%", "None"]
MODES = ["A", "S", "Q", "M"]


def case(rng, n):
    age = rng.randint(40, 75)
    product = rng.choice(["Tamsin Select", "Oriel Plus"])
    keys = {
        "command": "CALCLTC",
        "id": str(n),
        "LTC.AgentCode": "LTC",
        "LTC.ProductState": rng.choice(STATES),
        "LTC.Product": product,
        "pol_ProductName": "Long Term Care",
        "Insured.Name": "Case %d" % n,
        "Insured.DateOfBirth": "06/01/%d" % (2026 - age - 1),
        "Insured.Age": str(age),
        "LTC.PreHealthDiscount": rng.choice(["Y", "N"]),
        "LTC.PartnerCoverage": "N",
        "LTC.CouplesDiscount": "N",
        "LTC.BenefitMultiplier": rng.choice(MONTHS if product == "Oriel Plus" else DAYS),
        "LTC.ElimPeriod": rng.choice(ELIMINATION),
        "LTC.InflationProtection": rng.choice(INFLATION),
        "LTC.HomeCare": "100%",
        "Policy.PaymentMode": rng.choice(MODES),
        "LTC.PaymentOpt": "Pay Lifetime",
        "LTC.SurvOption": "None",
        "FCOL.LTCRider.ROP": "None",
        "LTC.SmallBusDiscount": "N",
    }
    if product == "Oriel Plus":
        keys["LTC.BenefitMaxMonthly"] = str(rng.randrange(1500, 6001, 100))
    else:
        keys["LTC.BenefitMax"] = str(rng.randrange(50, 201, 5))
    return keys


def with_keys(keys, count):
    """The case with exactly `count` relay keys."""
    own = [k for k in keys if k not in ("command", "id")]
    out = {"command": keys["command"], "id": keys["id"]}
    for k in own[:count]:
        out[k] = keys[k]
    for n in range(len(own), count):
        out["Case.Note.Of.The.Agent.For.This.Client.%06d" % n] = str(n)
    return out


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 100000
    keys = int(sys.argv[2]) if len(sys.argv) > 2 else None
    rng = random.Random(17)
    out = sys.stdout
    for n in range(1, count + 1):
        c = case(rng, n)
        if keys is not None:
            c = with_keys(c, keys)
        out.write(json.dumps(c, separators=(",", ":")))
        out.write("\n")


if __name__ == "__main__":
    main()
