#!/usr/bin/env python3
"""Writes N single-plan CALCLTC cases as JSON Lines for ostrel-batch: the
states, ages, benefit amounts, periods, inflation options and discounts vary
case by case, always within what the shipped plans offer, so every case
prices. The same N gives the same file.

    bench/batch_bench_cases.py 100000 > /tmp/cases.jsonl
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


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 100000
    rng = random.Random(17)
    out = sys.stdout
    for n in range(1, count + 1):
        out.write(json.dumps(case(rng, n), separators=(",", ":")))
        out.write("\n")


if __name__ == "__main__":
    main()
