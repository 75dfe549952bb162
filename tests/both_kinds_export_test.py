#!/usr/bin/env python3
"""velmorin-cli's export of both kinds against the file format's rules
(export_rules.py): items that switch the kind, blanks in both kinds, one
kind alone byte for byte as its own export, --keep-numbers, and the plan of
both kinds exported again.

usage: both_kinds_export_test.py VELMORIN_CLI BANK_BUILDER
"""
import os
import struct
import subprocess
import sys
import tempfile

from export_rules import (BLANK, PROGRAM, SETUP, bank_bytes, first_difference, kept_numbers, numbered,
                          records_of_kind)


def expected_export_of_kinds(parts):
    """One file of the (type byte, entries, records) parts in order."""
    return bank_bytes([record for kind, entries, records in parts for record in numbered(kind, entries, records)])

failures = []


def run(cli, *args):
    return subprocess.run([cli, *args], capture_output=True)


def record(kind, number, name, data=b"\x01\x02\x03"):
    body = struct.pack(">IiI", kind, number, 0x11223344)
    rest = struct.pack(">I", 0x55667788) + name + b"\x00" + data
    return body + struct.pack(">I", 16 + len(rest)) + rest


def main():
    cli, bank_builder = (os.path.abspath(path) for path in sys.argv[1:3])
    with tempfile.TemporaryDirectory(prefix="velmorin-both-") as work:
        bank = os.path.join(work, "BANK.PC3")
        live = os.path.join(work, "LIVE.PC3")
        subprocess.run([bank_builder, "random", "60", "30", "30", "400", bank], check=True)
        subprocess.run([bank_builder, "random", "30", "31", "30", "400", live], check=True)
        with open(bank, "rb") as f:
            source = f.read()
        with open(live, "rb") as f:
            second = f.read()
        programs, setups = records_of_kind(source, PROGRAM), records_of_kind(source, SETUP)
        live_setups = records_of_kind(second, SETUP)
        if len(programs) < 11 or len(setups) < 4 or not live_setups:
            failures.append("the generated banks hold too few Programs or Setups")
            return
        both_setups = setups + live_setups
        first_live = len(setups)

        cases = [
            ("Programs, a blank, then Setups of both banks",
             ["--also", live, bank, "1..10", "blank", "setups:", "1..4", "2:all"],
             [(PROGRAM, list(range(10)) + [BLANK], programs),
              (SETUP, [0, 1, 2, 3] + list(range(first_live, len(both_setups))), both_setups)]),
            ("blanks in both, Setups given first",
             [bank, "setups:", "blank", "2", "programs:", "3", "blank", "blank"],
             [(PROGRAM, [2, BLANK, BLANK], programs), (SETUP, [BLANK, 1], setups)]),
            ("a switch to Setups with no Setup items: Programs alone",
             [bank, "2", "1", "setups:"], [(PROGRAM, [1, 0], programs)]),
            ("Setups alone after a switch", [bank, "setups:", "3", "blank", "1"], [(SETUP, [2, BLANK, 0], setups)]),
            ("--setups without a switch, as always", ["--setups", bank, "3", "blank", "1"],
             [(SETUP, [2, BLANK, 0], setups)]),
            ("Programs without a switch, as always", [bank, "4", "blank", "2"], [(PROGRAM, [3, BLANK, 1], programs)]),
        ]
        outputs = {}
        for what, args, parts in cases:
            args = args[:]
            # BANK comes right before OUT: put OUT after it.
            at = args.index(bank) + 1
            out = os.path.join(work, "OUT.PC3")
            if os.path.exists(out):
                os.remove(out)
            done = run(cli, "export", *args[:at], out, *args[at:])
            if done.returncode != 0:
                failures.append("%s: exit %d: %s" % (what, done.returncode, done.stderr.decode(errors="replace")))
                continue
            with open(out, "rb") as f:
                got = f.read()
            expected = expected_export_of_kinds(parts)
            if got != expected:
                failures.append("%s: differs at byte %d" % (what, first_difference(got, expected)))
            outputs[what] = got
        # One kind alone after a switch is that kind's own export, byte for byte.
        if outputs.get("Setups alone after a switch") != outputs.get("--setups without a switch, as always"):
            failures.append("Setups alone after a switch differ from the export of --setups")

        # Numbers kept: each object at the row of its number, blanks between.
        numbered = os.path.join(work, "NUMBERED.PC3")
        kept_programs = [record(PROGRAM, 3, b"Three"), record(PROGRAM, 1, b"One"), record(PROGRAM, 3, b"Also three"),
                         record(PROGRAM, 0, b"Zero"), record(PROGRAM, -2, b"Minus")]
        kept_setups = [record(SETUP, 2, b"Duo"), record(SETUP, 3, b"Trio")]
        with open(numbered, "wb") as f:
            f.write(bank_bytes([kept_programs[0], kept_setups[0], kept_programs[1], kept_setups[1]] +
                               kept_programs[2:]))
        out = os.path.join(work, "KEPT.PC3")
        done = run(cli, "export", "--keep-numbers", numbered, out, "1..2", "setups:", "all")
        expected = expected_export_of_kinds([(PROGRAM, kept_numbers([0, 1], kept_programs), kept_programs),
                                             (SETUP, kept_numbers([0, 1], kept_setups), kept_setups)])
        if done.returncode != 0 or not os.path.exists(out) or open(out, "rb").read() != expected:
            failures.append("--keep-numbers: exit %d %s" % (done.returncode, done.stderr.decode(errors="replace")))
        refusals = [
            (["1", "3"], "items '1' and '3' both give Program number 3: \"Three\" and \"Also three\""),
            (["1..3"], "items '1..3' and '1..3' both give Program number 3"),
            (["4"], "item '4': Program \"Zero\" has the number 0, which has no row"),
            (["2", "5"], "item '5': Program \"Minus\" has the number -2, which has no row"),
            (["setups:", "blank"], "item 'blank': with --keep-numbers"),
        ]
        for items, said in refusals:
            refused = os.path.join(work, "REFUSED.PC3")
            done = run(cli, "export", "--keep-numbers", numbered, refused, *items)
            if done.returncode != 2 or os.path.exists(refused) or said.encode() not in done.stderr:
                failures.append("--keep-numbers %s: exit %d, said %r" % (items, done.returncode, done.stderr))

        # The plan of both kinds exports the same file again.
        plan = os.path.join(work, "gig.vplan")
        first, again = os.path.join(work, "GIG.PC3"), os.path.join(work, "AGAIN.PC3")
        done = run(cli, "export", "--save-plan", plan, bank, first, "2", "blank", "setups:", "blank", "3")
        done_again = run(cli, "export", "--plan", plan, again)
        if done.returncode != 0 or done_again.returncode != 0 or open(first, "rb").read() != open(again, "rb").read():
            failures.append("a plan of both kinds did not export the same file again: %r %r" %
                            (done.stderr, done_again.stderr))
        # The loss count counts what the export of both kinds writes: here
        # only the records of other types.
        copy = os.path.join(work, "COPY.PC3")
        with open(copy, "wb") as f:
            f.write(bank_bytes(programs + setups + [record(0x07, 1, b"Other")]))
        done = run(cli, "export", "--force", copy, copy, "all", "setups:", "all")
        if done.returncode != 1 or b"holds 1 other record that this export does not write" not in done.stderr:
            failures.append("replacing a bank with both its kinds: exit %d, said %r" % (done.returncode, done.stderr))
        done = run(cli, "export", "--force", "--drop-others", copy, copy, "all", "setups:", "all")
        if done.returncode != 0 or open(copy, "rb").read() != expected_export_of_kinds(
                [(PROGRAM, list(range(len(programs))), programs), (SETUP, list(range(len(setups))), setups)]):
            failures.append("--drop-others with both kinds: exit %d %r" % (done.returncode, done.stderr))

        listed = run(cli, "plan", plan).stdout.decode(errors="replace").splitlines()
        kinds = [line.split("\t")[:3] for line in listed]
        if kinds != [["Programs", "1", "same"], ["Programs", "2", "blank"], ["Setups", "1", "blank"],
                     ["Setups", "2", "same"]]:
            failures.append("plan of both kinds printed %r" % listed)


if __name__ == "__main__":
    main()
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1 if failures else 0)
