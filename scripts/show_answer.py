#!/usr/bin/env python3
"""Shows the engine's answer in a case folder as a person reads it.

    show_answer.py <command> <case folder> <exit status>

Prints the run's status and its messages as text (a message's parts are
separated by byte 0xFD, and the two characters backslash and "n" stand for
a line break), the premiums the host would show, the modal premiums of each
insured, the number of pages, the document, and the files of the folder in
natural order (page2.emf before page10.emf). The answer files are
Windows-1252 text with CRLF line ends.
"""

import os
import re
import sys
import textwrap

SEPARATOR = "\xfd"  # byte 0xFD read as Windows-1252
WIDTH = 100

# The host's premium fields, in the order a person reads them.
PREMIUM_FIELDS = [
    ("FCOL.LTCPolicy.Premium", "Client's premium"),
    ("LTC.Discount", "Client's discount"),
    ("LTC.Subtotal", "Client's premium after the discount"),
    ("FCOL.LTCPremium2", "Partner's premium"),
    ("FCOL.LTCDiscount2", "Partner's discount"),
    ("FCOL.LTCSubtotal2", "Partner's premium after the discount"),
    ("LTC.TotalPremium", "Total premium"),
    ("Policy.PremiumLTC", "Plan design A: total premium"),
    ("LTC.SubtotalMC", "Plan design A: after-tax cost"),
    ("Policy.PremiumLTC.2M", "Plan design B: total premium"),
    ("LTC.SubtotalMC.2M", "Plan design B: after-tax cost"),
    ("Policy.PremiumLTC.3M", "Plan design C: total premium"),
    ("LTC.SubtotalMC.3M", "Plan design C: after-tax cost"),
]
for scenario in "AB":
    PREMIUM_FIELDS += [
        ("FCOL.LTCPremium" + scenario, "Scenario %s: client's premium" % scenario),
        ("FCOL.LTCDiscount" + scenario, "Scenario %s: client's discount" % scenario),
        ("FCOL.LTCSubtotal" + scenario, "Scenario %s: client's premium after the discount" % scenario),
        ("FCOL.LTCPremium2" + scenario, "Scenario %s: partner's premium" % scenario),
        ("FCOL.LTCDiscount2" + scenario, "Scenario %s: partner's discount" % scenario),
        ("FCOL.LTCSubtotal2" + scenario, "Scenario %s: partner's premium after the discount" % scenario),
        ("FCOL.LTCTotalPremium" + scenario, "Scenario %s: total premium" % scenario),
    ]
PREMIUM_LABELS = dict(PREMIUM_FIELDS)
PREMIUM_ORDER = {key.lower(): n for n, (key, _) in enumerate(PREMIUM_FIELDS)}


def read_ini(path):
    """Sections of an INI file as {section: [(key, value), ...]}, names as written."""
    sections = {}
    try:
        with open(path, "rb") as f:
            text = f.read().decode("cp1252", errors="replace")
    except OSError:
        return None
    current = None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], [])
        elif current is not None and "=" in line:
            key, value = line.split("=", 1)
            current.append((key.strip(), value.strip()))
    return sections


def section(ini, name):
    if not ini:
        return []
    for found, entries in ini.items():
        if found.lower() == name.lower():
            return entries
    return []


def value_of(ini, section_name, key):
    for found, value in section(ini, section_name):
        if found.lower() == key.lower():
            return value
    return None


def natural_key(name):
    return [int(part) if part.isdigit() else part.lower() for part in re.split(r"(\d+)", name)]


def shown_path(path):
    relative = os.path.relpath(path)
    return path if relative.startswith("..") else relative


def folder_listing(folder):
    """The folder's files in natural order, a run of page files given as one range."""
    names = sorted(os.listdir(folder), key=natural_key)
    pages = [n for n in names if re.fullmatch(r"page\d+\.(emf|png)", n)]
    shown = []
    for extension in ("emf", "png"):
        numbers = sorted(int(n[4:-4]) for n in pages if n.endswith(extension))
        if len(numbers) > 3 and numbers == list(range(1, len(numbers) + 1)):
            shown.append("page1.%s ... page%d.%s" % (extension, numbers[-1], extension))
        else:
            shown += ["page%d.%s" % (n, extension) for n in numbers]
    others = [n for n in names if n not in pages]
    return others + shown


def print_wrapped(first_prefix, text, indent):
    for n, line in enumerate(text.split("\\n")):
        prefix = first_prefix if n == 0 else " " * indent
        print(textwrap.fill(line, WIDTH, initial_indent=prefix, subsequent_indent=" " * indent) or prefix)


STATUS_MEANING = {
    ("relay.out", "0"): "done",
    ("relay.out", "1"): "stopped by a fatal message",
    ("relay.upd", "0"): "done",
    ("relay.upd", "1"): "done, with an error",
    ("relay.upd", "4"): "stopped by a fatal message",
}


def show_status_and_messages(folder, answer_name, answer):
    status = value_of(answer, "Engine", "Status")
    if status is None:
        print("  Status: done, no messages (%s has no section Engine)" % answer_name)
        return
    meaning = STATUS_MEANING.get((answer_name, status), "unknown status")
    print("  Status %s: %s" % (status, meaning))
    messages = []
    for key, value in section(answer, "Engine"):
        match = re.fullmatch(r"Message_(\d+)", key, re.IGNORECASE)
        if match:
            messages.append((int(match.group(1)), value))
    for _, value in sorted(messages):
        parts = value.split(SEPARATOR, 2)
        while len(parts) < 3:
            parts.append("")
        kind, field, text = parts
        head = "  %s%s: " % (kind or "Message", " on " + field if field else "")
        print_wrapped(head, text, 4)


def show_premiums(upd, out):
    updates = section(upd, "Identifiers")
    premiums = [(k, v) for k, v in updates if k in PREMIUM_LABELS and v]
    premiums.sort(key=lambda kv: PREMIUM_ORDER[kv[0].lower()])
    others = [(k, v) for k, v in updates if k not in PREMIUM_LABELS]
    if premiums:
        print("  Premiums (a year):")
        width = max(len(PREMIUM_LABELS[k]) for k, _ in premiums)
        for key, value in premiums:
            print("    %-*s  %12s" % (width, PREMIUM_LABELS[key], value))
    group = any(k.lower() == "policy.premiumltc" for k, _ in updates)
    if premiums and not group:
        for insured, title in (("Client", "client"), ("Spouse", "partner")):
            net = section(out, insured + " Net Premiums")
            if not net:
                continue
            modes = []
            for key, value in net:
                mode = key.replace("Net ", "").replace(" Premium", "").lower()
                try:
                    modes.append("%s $%s" % (mode, format(float(value), ",.2f")))
                except ValueError:
                    modes.append("%s %s" % (mode, value))
            print("    By payment mode, %s: %s" % (title, ", ".join(modes)))
    if others:
        print("  Field updates for the case:")
        width = max(len(k) for k, _ in others)
        for key, value in others:
            print("    %-*s  %s" % (width, key, value))


def show_document(folder):
    count = value_of(read_ini(os.path.join(folder, "PageCount.ini")), "Page Count", "Number_of_pages")
    pdf = os.path.join(folder, "Illustration.pdf")
    if count is not None:
        print("  Pages: %s" % count)
    if os.path.exists(pdf):
        print("  Document: %s (%d kB)" % (shown_path(pdf), (os.path.getsize(pdf) + 1023) // 1024))


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: show_answer.py <command> <case folder> <exit status>")
    command, folder, exit_status = sys.argv[1:]
    print()
    print("=== ostrel %s %s (exit status %s)" % (command, shown_path(folder), exit_status))
    upd = read_ini(os.path.join(folder, "relay.upd"))
    out = read_ini(os.path.join(folder, "relay.out"))
    if value_of(out, "Engine", "Status") is not None:
        show_status_and_messages(folder, "relay.out", out)
    elif upd is not None:
        show_status_and_messages(folder, "relay.upd", upd)
    else:
        print("  No answer: neither relay.upd nor relay.out was written.")
    show_premiums(upd, out)
    show_document(folder)
    print("  Files: " + ", ".join(folder_listing(folder)))


if __name__ == "__main__":
    main()
