#!/usr/bin/env python3
"""Several source banks in one window, end to end, under X.

Starts the real program with four files on its command line: the example
bank, a copy of it under another name (every object equal to one of the
first bank), a file that does not exist and a damaged bank. One message box
names the missing file with the system's reason and the damaged file, a line
each.
A fifth bank is added with Ctrl+O through the real "Add PC3 files" dialog.
Source rows copied to the destination turn light grey, and so do the equal
rows of the other bank; Remove turns them black again and Undo grey. Type
to find selects a row of the added bank, Enter copies it, and "Start Export"
must write exactly the bytes the file format prescribes.

usage: several_banks_end_to_end.py VELMORIN BANK_BUILDER
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import xdriver
from export_rules import expected_export, name_of, program_records

SORTER = "Quorvan's Velmorin - Program Mode"
ADD_DIALOG = "Add PC3 files"
SAVE_DIALOG = "Select PC3 file to save"

FIRST_ROW_Y = 68
ROW_HEIGHT = 23
SOURCE_X = 100
NAME_CELL = (50, 150)  # the source list's "Name" column, from x, wide


xdriver.failure_picture = "several_banks_end_to_end_failure.png"
xdriver.step_pause = 0.4
fail = xdriver.fail


def row_y(row):
    return FIRST_ROW_Y + row * ROW_HEIGHT


def text_is_grey(window, row, work):
    """Whether the name in a visible source row is drawn light grey rather
    than black: its darkest pixel."""
    picture = os.path.join(work, "cell.png")
    x, width = NAME_CELL
    subprocess.run(["import", "-window", str(window.id), "-crop", "%dx%d+%d+%d" % (width, 14, x, row_y(row) - 7),
                    "+repage", picture], check=True)
    darkest = subprocess.run(["convert", picture, "-colorspace", "gray", "-format", "%[fx:minima]", "info:"],
                             check=True, capture_output=True, text=True).stdout
    return float(darkest) > 0.6


def expect_grey(window, work, grey, black, when):
    for row in grey:
        if not text_is_grey(window, row, work):
            fail("%s: source row %d is not light grey" % (when, row))
    for row in black:
        if text_is_grey(window, row, work):
            fail("%s: source row %d is not black" % (when, row))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    program, bank_builder = (os.path.abspath(path) for path in sys.argv[1:3])
    with tempfile.TemporaryDirectory(prefix="velmorin-banks-") as work:
        first = os.path.join(work, "FIRST.PC3")
        subprocess.run([bank_builder, "example", first], check=True)
        copy = os.path.join(work, "Factory Bank.PC3")
        shutil.copyfile(first, copy)
        missing = os.path.join(work, "missing.pc3")
        damaged = os.path.join(work, "DAMAGED.PC3")
        subprocess.run([bank_builder, "random", "6", "3", "40", "120", damaged], check=True)
        whole = read(damaged)
        damaged_records = program_records(whole)
        with open(damaged, "wb") as f:  # cut inside the last Program record
            f.write(whole[:whole.rindex(damaged_records[-1]) + 10])
        added = os.path.join(work, "ADDED.PC3")
        subprocess.run([bank_builder, "random", "12", "7", "40", "300", added], check=True)

        examples = program_records(read(first))
        records = examples + examples + damaged_records[:-1] + program_records(read(added))
        b = len(examples)  # the first row of the second bank

        env = xdriver.program_environment(work)
        app = subprocess.Popen([program, first, "Factory Bank.PC3", missing, damaged], env=env, cwd=work)
        try:
            xdriver.press(xdriver.wait_for_window("Quorvan's Velmorin"), "space")  # "Programs"
            sorter = xdriver.wait_for_window(SORTER)
            # One message for both files, a line each.
            box = xdriver.wait_for_window("")
            texts = " ".join(xdriver.message_box_texts(box))
            for name, words in ((missing, "Cannot open"), (damaged, "is damaged")):
                if name not in texts or words not in texts:
                    fail("expected a message naming %s (%s), got %r" % (name, words, texts))
            xdriver.press(box, "Return")
            xdriver.wait_closed("")

            xdriver.press(sorter, "ctrl+o")
            dialog = xdriver.wait_for_window(ADD_DIALOG)
            xdriver.type_text(added)
            xdriver.press(dialog, "Return")
            xdriver.wait_closed(ADD_DIALOG)

            # Source row 0, and row 1 of the second bank, copied with Enter.
            entries = []
            for row in (0, b + 1):
                xdriver.click(sorter, SOURCE_X, row_y(row))
                xdriver.press(sorter, "Return")
                entries.append(row)
            xdriver.click(sorter, SOURCE_X, row_y(3))  # selected rows show no colour of their own
            expect_grey(sorter, work, [0, b, 1, b + 1], [2, b + 2], "after copying")

            destination_x = xdriver.size(sorter)[0] - 170
            xdriver.click(sorter, destination_x, row_y(0))
            xdriver.press(sorter, "Delete")
            entries.pop(0)
            xdriver.click(sorter, SOURCE_X, row_y(3))
            expect_grey(sorter, work, [1, b + 1], [0, b], "after Remove")
            xdriver.press(sorter, "ctrl+z")
            entries.insert(0, 0)
            xdriver.click(sorter, SOURCE_X, row_y(3))
            expect_grey(sorter, work, [0, b, 1, b + 1], [], "after Undo")

            # Type to find: the start of a name only one object of the
            # added bank has, typed into the source list, and Enter.
            names = [name_of(record).lower() for record in records]
            wanted, prefix = next((row, names[row][:2]) for row in range(len(records) - 1, -1, -1)
                                  if names[row][:2].isalpha() and names[row][:2].isascii()
                                  and sum(name.startswith(names[row][:2]) for name in names) == 1)
            xdriver.type_text(prefix.decode("ascii").upper())
            xdriver.press(sorter, "Return")
            entries.append(wanted)

            # "Start Export", the last of the Tab stops from the source list,
            # wherever the "Bank" columns put it.
            xdriver.press(sorter, *["Tab"] * 9, "space")
            xdriver.press(xdriver.wait_for_window(SAVE_DIALOG), "Return")
            xdriver.wait_closed(SAVE_DIALOG)
            xdriver.check_file(os.path.join(work, "EXPORT.PC3"), expected_export(entries, records),
                               "export of %r" % (entries,))
        finally:
            xdriver.stop(app)
    print("ok: five sources, one message, grey rows, type to find and the export")
    return 0


if __name__ == "__main__":
    sys.exit(main())
