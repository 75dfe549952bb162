#!/usr/bin/python3
"""Runs two velmorin-cli builds on the same command lines and compares them.

    tools/compare-cli.py OLD NEW [--bank-builder PATH] [--seed N] [--random N] [--keep]

Each case is one command line, or a few run in turn in one folder (an export
with --save-plan, then plan and export --plan; an export over an existing
file). Both programs run each case in a folder of their own holding the same
banks, made once by the bank builder (sound, damaged, empty, not PC3, with
duplicates, both kinds); after every step the standard output, the standard
error, the exit status and every file of the folder (its bytes and mode) must
be the same. The folder's own path is written <DIR> before comparing, so
absolute paths compare too.

The cases: the command lines of tests/cli_test.cpp's tables, written over
these banks, and --random more (400 by default) made from --seed (1 by
default), so a run can be repeated. One line per difference, then
"N passed, M failed"; the exit status is 1 on any difference.
"""

import argparse
import os
import random
import shutil
import stat
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TIMEOUT_SECONDS = 60

# The banks every case folder holds (name: how it is made). "random" banks
# are bank_builder random COUNT SEED MIN_BYTES MAX_BYTES; the others are made
# from them below.
RANDOM_BANKS = {
    "BANK.PC3": (20, 11, 20, 300),
    "SECOND.PC3": (9, 12, 20, 300),
    "THIRD.PC3": (6, 13, 20, 200),
    "big.pc3": (3000, 14, 200, 1800),
    "one.pc3": (1, 15, 20, 100),
    "none.pc3": (0, 16, 20, 100),
}


class Step:
    """One command line, or a change to the folder between command lines."""

    def __init__(self, arguments=None, stdin=None, copy=None, remove=None, write=None):
        self.arguments = arguments
        self.stdin = stdin  # a file of the folder given as standard input
        self.copy = copy  # (source, target) in the folder
        self.remove = remove
        self.write = write  # (name, bytes)


def run(*arguments, stdin=None):
    return Step(arguments=list(arguments), stdin=stdin)


class Case:
    def __init__(self, name, steps):
        self.name = name
        self.steps = steps


def make_banks(folder, bank_builder):
    """The banks of every case, in `folder`."""
    def build(*arguments):
        subprocess.run([bank_builder] + [str(a) for a in arguments], cwd=folder, check=True,
                       stdout=subprocess.DEVNULL)

    build("example", "EXAMPLE.PC3")
    for name, (count, seed, low, high) in RANDOM_BANKS.items():
        build("random", count, seed, low, high, name)

    def read(name):
        with open(os.path.join(folder, name), "rb") as f:
            return f.read()

    def write(name, data):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)

    bank = read("BANK.PC3")
    example = read("EXAMPLE.PC3")
    # Damage of several kinds, cut from and written into sound banks.
    write("cut.pc3", bank[:len(bank) * 2 // 3])
    write("cut_head.pc3", example[:len(example) - 3])
    write("magic_only.pc3", bank[:4])
    write("empty.pc3", b"")
    write("garbage_after.pc3", example + b"\x8a\x00\x00\x07junk")
    flipped = bytearray(example)
    for offset in range(40, len(flipped), 97):
        flipped[offset] ^= 0xFF
    write("flipped.pc3", bytes(flipped))
    write("notpc3.pc3", b"cool, but not a bank\n")
    write("text.txt", b"a\nb\n")
    os.mkdir(os.path.join(folder, "folder.pc3"))
    os.mkdir(os.path.join(folder, "sub"))
    write("sub/A.PC3", read("SECOND.PC3"))
    write("sub/B b.PC3", example)
    # Plans written by hand: sound, bad in several ways.
    write("hand.vplan", b"velmorin-plan 1\nmode Programs\nbank EXAMPLE.PC3\n1 1 " + b"0" * 32
          + b" Grand Piano\nblank\n")
    write("bad_bank.vplan", b"velmorin-plan 1\nmode Programs\nbank BANK.PC3\n2 1 " + b"f" * 32 + b" X\n")
    write("bad_version.vplan", b"velmorin-plan 3\nmode Programs\n")
    write("crlf.vplan", b"\xef\xbb\xbfvelmorin-plan 1\r\nmode Setups\r\n# a note\r\nbank EXAMPLE.PC3\r\nblank\r\n")
    write("empty.vplan", b"")


def derive_banks(folder, cli):
    """Banks with duplicates and of both kinds, exported by `cli` (the old
    build) from the bank builder's banks."""
    def export(*arguments):
        subprocess.run([cli, "export"] + list(arguments), cwd=folder, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    export("EXAMPLE.PC3", "dupes.pc3", "1", "2", "1", "blank", "3", "2", "2")
    export("--setups", "EXAMPLE.PC3", "setups.pc3", "3", "1", "1", "blank", "2")
    export("--also", "SECOND.PC3", "BANK.PC3", "mixed.pc3", "2:1..3", "1", "2:1", "blank", "all")


# The command lines of tests/cli_test.cpp's tables, over this script's banks.
TABLE_LINES = [
    # Listing, both kinds, several banks.
    ["list", "BANK.PC3"], ["list", "--setups", "BANK.PC3"], ["list", "EXAMPLE.PC3"],
    ["list", "--setups", "EXAMPLE.PC3"], ["list", "BANK.PC3", "SECOND.PC3"],
    ["list", "--setups", "THIRD.PC3", "EXAMPLE.PC3", "SECOND.PC3"], ["list", "--csv", "SECOND.PC3", "THIRD.PC3"],
    ["list", "--csv", "EXAMPLE.PC3"], ["list", "big.pc3"], ["list", "big.pc3", "big.pc3"],
    ["list", "--setups", "big.pc3"], ["list", "--html", "EXAMPLE.PC3"],
    ["list", "--html", "--setups", "EXAMPLE.PC3", "BANK.PC3"], ["list", "--html", "--csv", "BANK.PC3"],
    ["list", "missing.pc3", "BANK.PC3"], ["list", "notpc3.pc3"], ["list"], ["list", "--sort", "BANK.PC3"],
    ["list", "cut.pc3"], ["list", "folder.pc3"],
    # Exports as the window composes them.
    ["export", "EXAMPLE.PC3", "OUT.PC3", "3", "1"], ["export", "EXAMPLE.PC3", "OUT.PC3", "2..4", "blank", "1"],
    ["export", "EXAMPLE.PC3", "OUT.PC3", "blank", "all", "2"],
    ["export", "--sort", "EXAMPLE.PC3", "OUT.PC3", "blank", "4", "1", "3", "2", "3"],
    ["export", "--setups", "EXAMPLE.PC3", "OUT.PC3", "1", "blank", "1"],
    ["export", "--force", "EXAMPLE.PC3", "EXAMPLE.PC3", "4", "blank", "2"],
    ["export", "--force", "--setups", "EXAMPLE.PC3", "EXAMPLE.PC3", "all"],
    ["export", "--force", "--drop-others", "EXAMPLE.PC3", "EXAMPLE.PC3", "4", "blank", "2"],
    ["export", "--force", "BANK.PC3", "SECOND.PC3", "1"],
    ["export", "--force", "--drop-others", "BANK.PC3", "SECOND.PC3", "2"],
    ["export", "BANK.PC3", "SECOND.PC3", "1"],
    # Failures that say why and write nothing.
    ["export", "EXAMPLE.PC3", "OUT.PC3", "10"], ["export", "EXAMPLE.PC3", "OUT.PC3", "1", "2..19"],
    ["export", "EXAMPLE.PC3", "OUT.PC3", "0"], ["export", "EXAMPLE.PC3", "OUT.PC3", "-1"],
    ["export", "EXAMPLE.PC3", "OUT.PC3", "1", "-2..3"], ["export", "EXAMPLE.PC3", "OUT.PC3", "1:0"],
    ["export", "EXAMPLE.PC3", "OUT.PC3", "2:1"], ["export", "--also", "BANK.PC3", "EXAMPLE.PC3", "OUT.PC3", "3:all"],
    ["export", "EXAMPLE.PC3", "OUT.PC3", "0:1"], ["export", "--also", "BANK.PC3", "BANK.PC3", "OUT.PC3", "0:all"],
    ["export", "EXAMPLE.PC3", "OUT.PC3", "0:0"], ["export", "--also", "THIRD.PC3", "BANK.PC3", "OUT.PC3", "2:50"],
    ["export", "--also", "BANK.PC3", "BANK.PC3", "OUT.PC3", "1", "02:2..90"],
    ["export", "--also", "BANK.PC3", "BANK.PC3", "OUT.PC3", "1:70"], ["export", "BANK.PC3", "OUT.PC3", "1:blank"],
    ["export", "--also", "missing.pc3", "BANK.PC3", "OUT.PC3", "1"], ["dupes", "BANK.PC3", "missing.pc3"],
    ["dupes", "notpc3.pc3"], ["check", "BANK.PC3", "BANK.PC3"], ["export", "BANK.PC3", "OUT.PC3", "3..1"],
    ["export", "BANK.PC3", "OUT.PC3", "2:4..2"],
    ["export", "BANK.PC3", "OUT.PC3", "first"], ["export", "missing.pc3", "OUT.PC3", "1"],
    ["export", "notpc3.pc3", "OUT.PC3", "1"], ["export", "BANK.PC3", "OUT.PC3"],
    ["export", "BANK.PC3", "no/such/folder/out.pc3", "1"], ["export", "BANK.PC3", "folder.pc3", "1"],
    ["sort", "BANK.PC3"],
    # Damage: a warning, and what was read is used.
    ["list", "cut_head.pc3"], ["export", "cut_head.pc3", "OUT.PC3", "4"], ["check", "cut_head.pc3"],
    ["check", "BANK.PC3"], ["check", "EXAMPLE.PC3"], ["check", "cut.pc3"], ["check", "magic_only.pc3"],
    ["check", "empty.pc3"], ["check", "garbage_after.pc3"], ["check", "flipped.pc3"], ["check", "notpc3.pc3"],
    ["check", "missing.pc3"], ["check", "big.pc3"], ["check", "none.pc3"],
    # Several banks.
    ["export", "--also", "SECOND.PC3", "BANK.PC3", "OUT.PC3", "2:2", "1", "blank", "2:1..2", "1:4"],
    ["export", "--also", "THIRD.PC3", "--also", "SECOND.PC3", "BANK.PC3", "OUT.PC3", "3:all", "3:all"],
    ["export", "--sort", "--also", "SECOND.PC3", "BANK.PC3", "OUT.PC3", "2:all", "1..2"],
    ["export", "--setups", "EXAMPLE.PC3", "--also", "setups.pc3", "OUT.PC3", "2:1", "all"],
    ["dupes", "BANK.PC3"], ["dupes", "dupes.pc3"], ["dupes", "BANK.PC3", "SECOND.PC3", "THIRD.PC3"],
    ["dupes", "--setups", "EXAMPLE.PC3", "setups.pc3", "EXAMPLE.PC3"], ["dupes", "THIRD.PC3"],
    ["dupes", "mixed.pc3", "BANK.PC3"], ["dupes", "EXAMPLE.PC3", "EXAMPLE.PC3"],
    # Diff.
    ["diff", "BANK.PC3", "BANK.PC3"], ["diff", "EXAMPLE.PC3", "dupes.pc3"], ["diff", "dupes.pc3", "EXAMPLE.PC3"],
    ["diff", "--setups", "EXAMPLE.PC3", "setups.pc3"], ["diff", "--setups", "none.pc3", "none.pc3"],
    ["diff", "cut.pc3", "BANK.PC3"], ["diff", "--csv", "BANK.PC3", "mixed.pc3"], ["diff", "--csv", "EXAMPLE.PC3", "EXAMPLE.PC3"],
    ["diff", "BANK.PC3", "missing.pc3"], ["diff", "notpc3.pc3", "BANK.PC3"], ["diff", "BANK.PC3"],
    ["diff", "BANK.PC3", "BANK.PC3", "BANK.PC3"], ["diff", "--sort", "BANK.PC3", "BANK.PC3"],
    # Help and version: --help wins wherever it stands, unless a problem comes before it.
    ["--help"], ["-h"], ["--help", "list"], ["list", "--help"], ["export", "BANK.PC3", "--help", "--bogus"],
    ["check", "--help", "BANK.PC3", "BANK.PC3"], ["diff", "--setups", "--help"], ["dupes", "--help"],
    ["--version"], ["--version", "x"], [],
    # Wrong usage: what, then the usage.
    [""], ["-x"], ["List", "BANK.PC3"], ["list", "--setups"], ["export", "BANK.PC3"], ["diff", "BANK.PC3"],
    ["check", "BANK.PC3", "OUT.PC3"], ["diff", "BANK.PC3", "BANK.PC3", "x y"], ["check", "--setups", "BANK.PC3"],
    ["list", "--bogus", "--help"], ["list", "--CSV", "BANK.PC3"], ["list", "--cs", "BANK.PC3"],
    ["list", "---csv", "BANK.PC3"], ["list", "--=x", "BANK.PC3"], ["list", "---", "BANK.PC3"],
    ["list", "--a--", "BANK.PC3"], ["list", "--cs\u00e9", "BANK.PC3"], ["list", "--csv-", "BANK.PC3"],
    ["export", "--also-", "BANK.PC3"], ["list", "--help-"], ["list", "--csv=1", "BANK.PC3"],
    ["list", "--setups:", "BANK.PC3"], ["list", "--help=no"], ["export", "--also"],
    ["export", "BANK.PC3", "OUT.PC3", "1", "--also"], ["list", "-h", "BANK.PC3"], ["list", "-hh", "BANK.PC3"],
    ["export", "BANK.PC3", "-h"], ["plan", "-h"], ["list", "-setups", "BANK.PC3"],
    ["list", "-1", "BANK.PC3"], ["list", "-@", "BANK.PC3"], ["export", "BANK.PC3", "OUT.PC3", "-x"],
    ["export", "--plan", "P.vplan"], ["export", "--plan", "P.vplan", "OUT.PC3", "1"],
    ["export", "OUT.PC3", "--plan=P.vplan", "--setups"], ["export", "--also", "BANK.PC3", "--plan", "P.vplan", "OUT.PC3"],
    ["plan"], ["plan", "P.vplan", "P.vplan"],
    # Options anywhere, values any way.
    ["list", "BANK.PC3", "--setups"], ["list", "--setups", "--setups", "EXAMPLE.PC3"], ["list", "--", "--", "BANK.PC3"],
    ["list", "--", "--csv"], ["list", "-"], ["list", ""], ["export", "--also", "BANK.PC3", "BANK.PC3", "OUT.PC3", "2:2"],
    ["export", "--also=BANK.PC3", "BANK.PC3", "OUT.PC3", "2:2"], ["export", "--also:BANK.PC3", "BANK.PC3", "OUT.PC3", "2:2"],
    ["export", "BANK.PC3", "OUT.PC3", "2:2", "--also", "BANK.PC3", "--sort", "1"],
    ["export", "--also", "-1", "BANK.PC3", "OUT.PC3", "1"], ["export", "--also", "--help", "BANK.PC3", "OUT.PC3", "1"],
    ["export", "--also", "", "BANK.PC3", "OUT.PC3", "1"], ["export", "BANK.PC3", "OUT.PC3", "--", "-1"],
    ["export", "--bogus", "-1"], ["export", "-1", "--help"], ["export", "--also=BANK.PC3", "-2..3"],
    # Plans written by hand.
    ["plan", "hand.vplan"], ["plan", "--csv", "hand.vplan"], ["plan", "--html", "hand.vplan"],
    ["plan", "bad_bank.vplan"], ["plan", "--html", "bad_bank.vplan"], ["export", "--plan", "bad_bank.vplan", "OUT.PC3"],
    ["plan", "bad_version.vplan"], ["plan", "crlf.vplan"], ["plan", "empty.vplan"], ["plan", "none.vplan"],
    ["export", "--plan", "hand.vplan", "OUT.PC3"], ["export", "--plan", "hand.vplan", "--accept-changes", "OUT.PC3"],
    ["plan", "folder.pc3"],
]


def table_cases():
    cases = [Case("table %d: %s" % (i + 1, " ".join(line)), [run(*line)]) for i, line in enumerate(TABLE_LINES)]
    # Runs of several steps: an export over an existing file, plans saved,
    # printed and exported again as their bank changes.
    cases += [
        Case("force refuses to lose records", [
            run("export", "EXAMPLE.PC3", "OUT.PC3", "1"), run("export", "EXAMPLE.PC3", "OUT.PC3", "2"),
            run("export", "--force", "EXAMPLE.PC3", "OUT.PC3", "blank", "1"),
            run("export", "--force", "EXAMPLE.PC3", "OUT.PC3", "2"),
            run("export", "--force", "--setups", "EXAMPLE.PC3", "OUT.PC3", "1"),
            run("export", "--force", "--drop-others", "EXAMPLE.PC3", "OUT.PC3", "2")]),
        Case("plan saved, printed, exported again as the bank changes", [
            run("export", "EXAMPLE.PC3", "OUT.PC3", "3", "blank", "1", "--save-plan", "gig.vplan"),
            run("export", "EXAMPLE.PC3", "OUT.PC3", "1", "--force", "--save-plan", "gig.vplan"),
            run("plan", "gig.vplan"), run("plan", "--csv", "gig.vplan"), run("plan", "--html", "gig.vplan"),
            run("export", "--plan", "gig.vplan", "AGAIN.PC3"),
            Step(copy=("dupes.pc3", "EXAMPLE.PC3")),
            run("plan", "gig.vplan"), run("export", "--plan", "gig.vplan", "MOVED.PC3"),
            Step(copy=("BANK.PC3", "EXAMPLE.PC3")),
            run("plan", "gig.vplan"), run("export", "--plan", "gig.vplan", "CHANGED.PC3"),
            run("export", "--plan", "gig.vplan", "--accept-changes", "--force", "AGAIN.PC3"),
            Step(remove="EXAMPLE.PC3"),
            run("plan", "gig.vplan"), run("plan", "--csv", "gig.vplan"),
            run("export", "--plan", "gig.vplan", "--accept-changes", "GONE.PC3")]),
        Case("plans of several banks, in a folder, with their paths", [
            run("export", "--also", "sub/A.PC3", "--also", "sub/B b.PC3", "BANK.PC3", "OUT.PC3",
                "3:2..4", "2:1", "blank", "1:5", "--save-plan", "sub/two.vplan", "--save-plan", "top.vplan"),
            run("plan", "sub/two.vplan"), run("plan", "top.vplan"), run("plan", "--html", "top.vplan"),
            run("export", "--plan", "sub/two.vplan", "--sort", "sub/OUT.PC3"),
            run("export", "--plan", "top.vplan", "--save-plan", "again.vplan", "OUT2.PC3"),
            run("plan", "again.vplan")]),
        Case("plan of Setups", [
            run("export", "--setups", "--also", "setups.pc3", "EXAMPLE.PC3", "S.PC3", "2:all", "blank", "3",
                "--save-plan", "s.vplan"),
            run("plan", "s.vplan"), run("plan", "--csv", "s.vplan"),
            run("export", "--plan", "s.vplan", "--force", "S.PC3")]),
        Case("a bank from standard input", [
            run("list", "/dev/stdin", stdin="EXAMPLE.PC3"), run("check", "/dev/stdin", stdin="cut.pc3"),
            run("export", "/dev/stdin", "OUT.PC3", "all", stdin="BANK.PC3"),
            run("dupes", "/dev/stdin", "EXAMPLE.PC3", stdin="dupes.pc3"),
            run("list", "-", stdin="EXAMPLE.PC3"), run("diff", "-", "EXAMPLE.PC3", stdin="EXAMPLE.PC3"),
            run("list", "--raw-names", "EXAMPLE.PC3"), run("list", "--csv", "--raw-names", "EXAMPLE.PC3")]),
        Case("the bank itself replaced", [
            run("export", "--force", "--drop-others", "big.pc3", "big.pc3", "3000..1", "blank"),
            run("export", "--force", "--drop-others", "big.pc3", "big.pc3", "1", "blank", "2..3000"),
            run("check", "big.pc3")]),
    ]
    return cases


BANKS = ["BANK.PC3", "SECOND.PC3", "THIRD.PC3", "EXAMPLE.PC3", "dupes.pc3", "setups.pc3", "mixed.pc3",
         "one.pc3", "none.pc3", "cut.pc3", "cut_head.pc3", "magic_only.pc3", "empty.pc3", "garbage_after.pc3",
         "flipped.pc3", "sub/A.PC3", "sub/B b.PC3"]
FULL_BANKS = ["BANK.PC3", "EXAMPLE.PC3", "mixed.pc3", "sub/B b.PC3", "dupes.pc3", "SECOND.PC3"]
ODD_BANKS = ["missing.pc3", "notpc3.pc3", "folder.pc3", "text.txt", "", "-", "--", "no/such/x.pc3"]
OUTS = ["OUT.PC3", "sub/OUT.PC3", "BANK.PC3", "EXAMPLE.PC3", "new.pc3", "folder.pc3", "no/such/out.pc3", "sub"]
ODD_OPTIONS = ["--bogus", "--csv=1", "-x", "--help", "--", "--setups-", "--sort", "--version"]


def random_case(rng, number):
    """One command line (or a short run) from the seeded generator."""
    def bank():
        return rng.choice(BANKS) if rng.random() < 0.9 else rng.choice(ODD_BANKS)

    def item(bank_count):
        """An item of a sound form; its position may be past the bank's end."""
        prefix = "%d:" % rng.randint(1, bank_count) if rng.random() < 0.4 else ""
        kind = rng.random()
        if kind < 0.5:
            return prefix + str(rng.randint(1, 6) if rng.random() < 0.9 else rng.randint(7, 40))
        if kind < 0.7:
            a = rng.randint(1, 8)
            return prefix + "%d..%d" % (a, a + rng.randint(0, 5))
        if kind < 0.85:
            return prefix + "all"
        return "blank"

    def wrong_item(bank_count):
        return rng.choice(["0", "-1", "0..3", "4..2", "first", "1..", "..2", "1...3", "x:1", "1:", "+1", " 1",
                           "1:blank", "0:1", "%d:1" % (bank_count + 1), "%d:all" % (bank_count + 1), "01", "1:01..02"])

    def options(*possible):
        chosen = [o for o in possible if rng.random() < 0.3]
        if rng.random() < 0.04:
            chosen.append(rng.choice(ODD_OPTIONS))
        return chosen

    def mixed(words, flags):
        # Options stand anywhere; now and then "--" before the words.
        words = list(words)
        for flag in flags:
            words.insert(rng.randint(0, len(words)), flag)
        return words

    command = rng.choice(["list", "list", "check", "dupes", "diff", "export", "export", "export", "plan"])
    if command == "list":
        banks = [bank() for _ in range(rng.choice([1, 1, 1, 2, 3]))]
        return Case("random %d" % number, [run("list", *mixed(banks, options("--setups", "--csv", "--html")))])
    if command == "check":
        banks = [bank() for _ in range(1 if rng.random() < 0.95 else 2)]
        return Case("random %d" % number, [run("check", *mixed(banks, options()))])
    if command == "dupes":
        banks = [bank() for _ in range(rng.choice([1, 1, 2, 3]))]
        return Case("random %d" % number, [run("dupes", *mixed(banks, options("--setups")))])
    if command == "diff":
        banks = [bank() for _ in range(2 if rng.random() < 0.93 else rng.choice([1, 3]))]
        return Case("random %d" % number, [run("diff", *mixed(banks, options("--setups", "--csv")))])
    if command == "plan":
        plan = rng.choice(["hand.vplan", "hand.vplan", "crlf.vplan", "bad_bank.vplan", "bad_version.vplan", "none.vplan"])
        return Case("random %d" % number, [run("plan", *mixed([plan], options("--csv", "--html")))])
    # An export, now and then with a plan saved and read again.
    also = [bank() for _ in range(rng.choice([0, 0, 0, 1, 2]))]
    items = [item(1 + len(also)) for _ in range(rng.randint(0 if rng.random() < 0.05 else 1, 8))]
    if rng.random() < 0.15:
        items.insert(rng.randint(0, len(items)), wrong_item(1 + len(also)))
    out = rng.choice(OUTS) if rng.random() < 0.4 else "OUT.PC3"
    source = rng.choice(FULL_BANKS) if rng.random() < 0.7 else bank()
    words = [source, out] + items
    flags = options("--setups", "--sort", "--force")
    if "--force" in flags and rng.random() < 0.5 or rng.random() < 0.03:
        flags.append("--drop-others")
    for extra in also:
        flags.append(rng.choice(["--also", "--also=", "--also:"]))
        if flags[-1] == "--also":
            flags[-1:] = ["--also", extra]
        else:
            flags[-1] += extra
    steps = []
    if rng.random() < 0.3:
        flags += ["--save-plan", "saved.vplan"]
    # Flags that take a value stay before it: insert them as pairs.
    line = list(words)
    pairs, single = [], []
    i = 0
    while i < len(flags):
        if flags[i] in ("--also", "--save-plan"):
            pairs.append(flags[i:i + 2])
            i += 2
        else:
            single.append(flags[i])
            i += 1
    for group in pairs + [[f] for f in single]:
        at = rng.randint(0, len(line))
        line[at:at] = group
    steps.append(run("export", *line))
    if "--save-plan" in flags:
        steps.append(run("plan", "saved.vplan"))
        again = ["--plan", "saved.vplan", rng.choice(["AGAIN.PC3", "OUT.PC3"])]
        again += options("--accept-changes", "--sort", "--force")
        if rng.random() < 0.5:
            # The plan's first bank changes under it.
            changed = words[0] if words[0] in BANKS else "BANK.PC3"
            steps.append(Step(copy=(rng.choice([b for b in BANKS if b != changed]), changed)))
            steps.append(run("plan", "--csv", "saved.vplan"))
        steps.append(run("export", *again))
    return Case("random %d" % number, steps)


def snapshot(folder):
    """Every file under `folder`: its bytes and mode; every folder."""
    found = {}
    for here, folders, files in os.walk(folder):
        for name in folders:
            path = os.path.join(here, name)
            found[os.path.relpath(path, folder) + "/"] = (b"", stat.S_IMODE(os.lstat(path).st_mode))
        for name in files:
            path = os.path.join(here, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = (f.read(), stat.S_IMODE(os.lstat(path).st_mode))
    return found


def run_case(case, program, banks, folder):
    """What each step of `case` gives with `program` in a copy of `banks`."""
    shutil.copytree(banks, folder, symlinks=True)
    results = []
    place = os.fsencode(folder)

    def normal(data):
        return data.replace(place, b"<DIR>").replace(os.fsencode(program), b"<PROGRAM>")

    for step in case.steps:
        if step.copy:
            shutil.copyfile(os.path.join(folder, step.copy[0]), os.path.join(folder, step.copy[1]))
            continue
        if step.remove:
            os.remove(os.path.join(folder, step.remove))
            continue
        stdin = open(os.path.join(folder, step.stdin), "rb") if step.stdin else subprocess.DEVNULL
        try:
            done = subprocess.run(["velmorin-cli"] + step.arguments, executable=program, cwd=folder,
                                  stdin=stdin, capture_output=True, timeout=TIMEOUT_SECONDS,
                                  env={"PATH": "/usr/bin:/bin", "LC_ALL": "C"})
            outcome = (normal(done.stdout), normal(done.stderr), done.returncode)
        except subprocess.TimeoutExpired:
            outcome = (b"", b"", "timed out")
        finally:
            if step.stdin:
                stdin.close()
        files = {path: (normal(data), mode) for path, (data, mode) in snapshot(folder).items()}
        results.append((step.arguments, outcome, files))
    return results


def show(data, limit=160):
    text = repr(data)
    return text if len(text) <= limit else text[:limit] + "..."


def differences(old, new):
    """What differs between two runs of one case, one line each."""
    lines = []
    for number, ((arguments, old_outcome, old_files), (_, new_outcome, new_files)) in enumerate(zip(old, new), 1):
        where = "step %d (%s)" % (number, " ".join(repr(a) if not a or " " in a else a for a in arguments))
        for what, a, b in zip(("standard output", "standard error", "exit status"), old_outcome, new_outcome):
            if a != b:
                lines.append("%s: %s differs: old %s, new %s" % (where, what, show(a), show(b)))
        for path in sorted(set(old_files) | set(new_files)):
            a, b = old_files.get(path), new_files.get(path)
            if a is None or b is None:
                lines.append("%s: %s written by %s alone" % (where, path, "old" if b is None else "new"))
            elif a[0] != b[0]:
                first = next((i for i, (x, y) in enumerate(zip(a[0], b[0])) if x != y), min(len(a[0]), len(b[0])))
                lines.append("%s: %s differs from byte %d (old %d bytes, new %d)" % (where, path, first, len(a[0]), len(b[0])))
            elif a[1] != b[1]:
                lines.append("%s: %s has mode %o (old), %o (new)" % (where, path, a[1], b[1]))
        if lines:
            break  # later steps follow from this one
    return lines


def main():
    parser = argparse.ArgumentParser(description="Compares two velmorin-cli builds on the same command lines.")
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--bank-builder", default=os.path.join(ROOT, "build", "tests", "support", "bank_builder"))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--random", type=int, default=400, help="how many random cases (400)")
    parser.add_argument("--keep", action="store_true", help="keep the work folder and print its path")
    args = parser.parse_args()
    old, new = os.path.abspath(args.old), os.path.abspath(args.new)

    work = tempfile.mkdtemp(prefix="compare-cli-")
    try:
        banks = os.path.join(work, "banks")
        os.mkdir(banks)
        make_banks(banks, os.path.abspath(args.bank_builder))
        derive_banks(banks, old)
        rng = random.Random(args.seed)
        cases = table_cases() + [random_case(rng, n + 1) for n in range(args.random)]
        passed = failed = 0
        for number, case in enumerate(cases):
            old_run = run_case(case, old, banks, os.path.join(work, "old", str(number)))
            new_run = run_case(case, new, banks, os.path.join(work, "new", str(number)))
            found = differences(old_run, new_run)
            for line in found:
                print("%s: %s" % (case.name, line))
            if found:
                failed += 1
            else:
                passed += 1
                shutil.rmtree(os.path.join(work, "old", str(number)))
                shutil.rmtree(os.path.join(work, "new", str(number)))
        print("%d passed, %d failed" % (passed, failed))
        return 1 if failed else 0
    finally:
        if args.keep:
            print("work folder: %s" % work)
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
