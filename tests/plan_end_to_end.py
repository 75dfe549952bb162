#!/usr/bin/env python3
"""A plan, end to end, under X: saved in one run, picked up in the next.

Starts the real program on two banks and composes a destination with the
keyboard: three rows of the first bank, a blank, one of the second and one
more of the first. Ctrl+S opens "Save plan" with the first bank's name and
".vplan"; Enter saves it there, and closing asks nothing since the plan
holds the work. Then the first bank changes as a new version of a bought
bank does: one copied object moves, one changes its bytes but keeps its
name, one is gone. `velmorin PLAN.vplan` opens without asking the mode; one
message names what moved, changed and went missing; "Start Export" must
write exactly what the resolution rules give: a moved object is found
where it went, a changed one by its name, and a missing one leaves a blank
slot so that the numbers after it stay.

Last, with the first bank as it was and the second renamed, the plan is
opened again: the message names the bank and the row, OK closes it, and Ctrl+S
writes the plan byte for byte as it was read, the renamed bank's line and
its row kept.

usage: plan_end_to_end.py VELMORIN BANK_BUILDER
"""
import os
import subprocess
import sys
import tempfile
import time

import xdriver
from export_rules import BLANK, bank_bytes, expected_export, name_of, program_records

SORTER = "Quorvan's Velmorin - Program Mode"
MODE_CHOOSER = "Quorvan's Velmorin"
SAVE_PLAN = "Save plan"
SAVE_EXPORT = "Select PC3 file to save"

FIRST_ROW_Y = 68
ROW_HEIGHT = 23
SOURCE_X = 100

xdriver.failure_picture = "plan_end_to_end_failure.png"
fail = xdriver.fail


def row_y(row):
    return FIRST_ROW_Y + row * ROW_HEIGHT


def read(path):
    with open(path, "rb") as f:
        return f.read()


def resolve(saved, records):
    """The record each plan row takes in the bank now: the saved record's
    bytes from offset 8 on where they are found, else the first record of
    its name, else a blank slot."""
    taken = []
    for record in saved:
        if record is BLANK:
            taken.append(BLANK)
            continue
        same = [r for r in records if r[8:] == record[8:]]
        named = [r for r in records if name_of(r) == name_of(record)]
        taken.append(same[0] if same else named[0] if named else BLANK)
    return taken


def main():
    program, bank_builder = (os.path.abspath(path) for path in sys.argv[1:3])
    with tempfile.TemporaryDirectory(prefix="velmorin-plan-") as work:
        factory = os.path.join(work, "Factory.PC3")
        mine = os.path.join(work, "Mine.PC3")
        subprocess.run([bank_builder, "example", factory], check=True)
        subprocess.run([bank_builder, "random", "6", "12", "40", "120", mine], check=True)
        a, b = program_records(read(factory)), program_records(read(mine))
        env = xdriver.program_environment(work)

        # The first run: Grand Piano, Fretless Bass, Alto Sax, a blank, the
        # second object of the second bank, Brass Section.
        copied = [0, 2, 6, BLANK, len(a) + 1, 3]
        app = subprocess.Popen([program, factory, mine], env=env, cwd=work)
        try:
            xdriver.press(xdriver.wait_for_window(MODE_CHOOSER), "space")  # "Programs"
            sorter = xdriver.wait_for_window(SORTER)
            for row in copied:
                if row is BLANK:  # Tab selects a destination row: a blank before the last, moved below it
                    xdriver.press(sorter, "Tab", "End", "Insert", "alt+Down")
                else:
                    xdriver.click(sorter, SOURCE_X, row_y(row))
                    xdriver.press(sorter, "Return")

            xdriver.press(sorter, "ctrl+s")
            dialog = xdriver.wait_for_window(SAVE_PLAN)
            xdriver.press(dialog, "ctrl+a")
            proposed = xdriver.selected_text()
            if proposed != "Factory.vplan":
                fail("Save plan proposed %r, expected 'Factory.vplan'" % proposed)
            xdriver.press(dialog, "Return")
            xdriver.wait_closed(SAVE_PLAN)
            plan = os.path.join(work, "Factory.vplan")
            if not os.path.exists(plan):
                fail("no plan saved; the folder holds %s" % sorted(os.listdir(work)))

            xdriver.close(sorter)  # the saved plan holds the work: no question
            xdriver.wait_for_end(app)
        finally:
            xdriver.stop(app)

        # The new version of the first bank: Grand Piano and Cello Ensemble
        # change places, Fretless Bass has new bytes under its old name,
        # Alto Sax is gone; Brass Section stays where it was.
        changed = bytearray(a[2])
        changed[-1] ^= 0xFF
        new_a = [a[7], a[1], bytes(changed), a[3], a[4], a[5], a[0], a[8]]
        with open(factory, "wb") as f:
            f.write(bank_bytes(new_a))
        saved = [(a + b)[row] if row is not BLANK else BLANK for row in copied]
        taken = resolve(saved, new_a + b)
        if [t is BLANK for t in taken] != [False, False, True, True, False, False]:
            fail("the test's own banks do not give one missing row: %r" % taken)

        app = subprocess.Popen([program, "Factory.vplan"], env=env, cwd=work)
        try:
            sorter = xdriver.wait_for_window(SORTER)
            if MODE_CHOOSER in xdriver.visible_titles():
                fail("a plan's mode was asked")
            box = xdriver.wait_for_window("")
            text = " ".join(xdriver.message_box_texts(box))
            for words in ("Moved", 'row 1 "Grand Piano"', "Changed", 'row 2 "Fretless Bass"',
                          "Missing", 'row 3 "Alto Sax"'):
                if words not in text:
                    fail("the message does not say %r: %r" % (words, text))
            if "Brass Section" in text:
                fail("the message names a row found where it was: %r" % text)
            xdriver.press(box, "Return")
            xdriver.wait_closed("")

            # "Start Export", the last Tab stop from the source list.
            xdriver.click(sorter, SOURCE_X, row_y(0))
            xdriver.press(sorter, *["Tab"] * 9, "space")
            xdriver.press(xdriver.wait_for_window(SAVE_EXPORT), "Return")
            xdriver.wait_closed(SAVE_EXPORT)
            records = [t for t in taken if t is not BLANK]
            entries = [BLANK if t is BLANK else records.index(t) for t in taken]
            xdriver.check_file(os.path.join(work, "EXPORT.PC3"), expected_export(entries, records),
                               "export of the plan as found again")
            xdriver.close(sorter)
            time.sleep(0.5)
        finally:
            xdriver.stop(app)

        with open(factory, "wb") as f:
            f.write(bank_bytes(a))
        os.rename(mine, os.path.join(work, "Mine (old).PC3"))
        before = read(plan)
        app = subprocess.Popen([program, "Factory.vplan"], env=env, cwd=work)
        try:
            sorter = xdriver.wait_for_window(SORTER)
            box = xdriver.wait_for_window("")
            text = " ".join(xdriver.message_box_texts(box))
            for words in ("Mine.PC3", 'row 5 "%s"' % name_of(b[1]).decode("latin-1")):
                if words not in text:
                    fail("the message does not say %r: %r" % (words, text))
            os.remove(plan)  # read already: Ctrl+S must write it again
            xdriver.press(box, "Return")  # OK
            xdriver.wait_closed("")
            xdriver.click(sorter, SOURCE_X, row_y(0))
            xdriver.press(sorter, "ctrl+s")
            deadline = time.time() + 10
            while not os.path.exists(plan) and time.time() < deadline:
                time.sleep(0.1)
            xdriver.check_file(plan, before, "the plan saved with a bank renamed")
            xdriver.close(sorter)  # saved: no question
            xdriver.wait_for_end(app)
        finally:
            xdriver.stop(app)
    print("ok: a plan saved with Ctrl+S, opened from the command line, found again and exported, "
          "and saved as it was with a bank renamed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
