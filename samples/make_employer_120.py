#!/usr/bin/env python3
"""Writes the relay.ini of an employer case with many participants.

    python3 samples/make_employer_120.py <case folder> [participants] [designs]

The case has 120 participants unless another number is given: every
seventh participant is omitted, every fifth is illustrated with a partner
on a plan of their own, and plan designs A and B are both printed (A, B
and C with designs 3). The
values repeat in fixed patterns, so the same count always gives the same
case.
"""
import os
import sys

SEP = "\xfb"  # the host's matrix separator (code page 1252)

FIRST = ["Alice", "Bruno", "Carmen", "Deepak", "Elena", "Farid", "Grace", "Hiro", "Ines", "Jonas",
         "Keiko", "Liam", "Maya", "Nadia", "Oscar", "Priya", "Quinn", "Rosa", "Samir", "Tessa"]
LAST = ["Abbott", "Baxter", "Castro", "Dorsey", "Ellis", "Foster", "Garcia", "Hughes", "Ibarra",
        "Jensen", "Keller", "Lopez", "Mercer", "Novak", "Ortega", "Porter"]
MODES = ["A", "S", "Q", "M"]


def matrix(items):
    return SEP.join(items)


def case_keys(count, designs=2):
    names, ids, dobs, ages, omit, pref, joint, partners, partner_ages, partner_dobs, modes, modes2 = (
        [] for _ in range(12))
    for i in range(count):
        age = 35 + (i * 7) % 36  # 35 to 70
        names.append(f"{FIRST[i % len(FIRST)]} {LAST[(i * 3) % len(LAST)]}")
        ids.append(f"{200000 + i + 1}")
        ages.append(str(age))
        dobs.append(f"01/{1 + i % 28:02d}/{2026 - age}")
        omit.append("Y" if i % 7 == 6 else "N")
        pref.append("Y" if i % 3 == 0 else "N")
        with_partner = i % 5 == 0
        joint.append("Y" if with_partner else "N")
        partners.append(f"{FIRST[(i + 7) % len(FIRST)]} {LAST[(i * 3) % len(LAST)]}" if with_partner else "")
        partner_age = min(age + 2, 72)
        partner_ages.append(str(partner_age) if with_partner else "")
        partner_dobs.append(f"02/01/{2026 - partner_age}" if with_partner else "")
        modes.append(MODES[i % 4])
        modes2.append("A")
    keys = [
        ("LTC.AgentCode", "LTCM"), ("LTC.ProductState", "Texas"), ("LTC.Product", "Tamsin Select"),
        ("pol_ProductName", "Multi-Client LTC"),
        ("Agent.Name", "Dana Whitfield"), ("Agent.Addr1", "1200 Commerce Street"), ("Agent.City", "Dallas"),
        ("Agent.Lic", "TX-448812"),
        ("Group.Name", "Lone Star Logistics"), ("Group.Company", "Lone Star Logistics Inc."),
        ("Group.TaxBracket", "Y"), ("Group.TaxBracketCCorp", "34%"),
        ("FCOL.WSOmit", matrix(omit)),
        ("Insured.Name", matrix(names)), ("Insured.ID", matrix(ids)),
        ("Insured.DateOfBirth", matrix(dobs)), ("Insured.Age", matrix(ages)),
        ("LTC.PreHealthDiscount", matrix(pref)), ("LTC.JointPlan", matrix(joint)),
        ("LTC.PartnerCoverage", matrix(joint)), ("LTC.CouplesDiscount1", "2"),
        ("Insured2.Name", matrix(partners)), ("Insured2.Age", matrix(partner_ages)),
        ("Insured2.DateOfBirth", matrix(partner_dobs)), ("LTC.PreHealthDiscount2", matrix(["N"] * count)),
        ("Policy.PaymentMode", matrix(modes)), ("Policy.PaymentMode2", matrix(modes2)),
        ("LTC.CouplesDiscount", "N"), ("LTC.SmallBusDiscount", "N"),
        ("FCOL.LTCPrintIndSummary", "Y"), ("FCOL.LTCPrintIndSummary2", "Y"),
        ("LTC.DesignPlan.YN.2M", "Y"), ("FCOL.LTCPrintDesignB", "Y"),
    ]
    design_a = {"LTC.BenefitMax": "150", "LTC.BenefitMultiplier": "1095 Days", "LTC.ElimPeriod": "90 Days",
                "LTC.InflationProtection": "Compound 5%", "LTC.HomeCare": "100%", "LTC.PaymentOpt": "Pay Lifetime",
                "LTC.SurvOption": "None", "FCOL.LTCRider.ROP": "None",
                "FCOL.LTCBenMax2": "150", "FCOL.LTCBenMultiplier2": "1095 Days", "FCOL.LTCElimPeriod2": "90 Days",
                "FCOL.InflationProt2": "Compound 5%", "FCOL.HomeCare2": "100%", "FCOL.PaymentOption2": "Pay Lifetime",
                "FCOL.LTCRider.ROP2": "None"}
    design_b = dict(design_a)
    design_b.update({"LTC.BenefitMax": "100", "LTC.BenefitMultiplier": "730 Days",
                     "LTC.InflationProtection": "None", "FCOL.LTCBenMax2": "100",
                     "FCOL.LTCBenMultiplier2": "730 Days", "FCOL.InflationProt2": "None"})
    keys += list(design_a.items())
    keys += [(k + ".2M", v) for k, v in design_b.items()]
    if designs >= 3:
        design_c = dict(design_a)
        design_c.update({"LTC.ElimPeriod": "180 Days", "FCOL.LTCElimPeriod2": "180 Days",
                         "LTC.InflationProtection": "Compound 3%", "FCOL.InflationProt2": "Compound 3%"})
        keys += [("LTC.DesignPlan.YN.3M", "Y"), ("FCOL.LTCPrintDesignC", "Y")]
        keys += [(k + ".3M", v) for k, v in design_c.items()]
    return keys


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    folder = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 120
    designs = int(sys.argv[3]) if len(sys.argv) > 3 else 2
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "relay.ini"), "w", encoding="cp1252", newline="") as f:
        f.write("[Identifiers]\r\n")
        for key, value in case_keys(count, designs):
            f.write(f"{key}={value}\r\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
