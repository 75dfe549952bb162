#!/usr/bin/env python3
"""Composing the destination list with the mouse and the keys, end to end,
under X.

Starts the real program on the example bank and drives it with real mouse
and key events (xdotool): source rows dragged onto the destination list, a
destination row dragged to another row, a double-click, Delete, Insert,
Alt+Down, Alt+Up, Ctrl+Z and Ctrl+Y. Closing then asks first, and No keeps
the window as it was; "Start Export" must write exactly the bytes the file
format prescribes for the order composed. One more change, and closing asks
again: Yes ends the program as every run ends.

usage: editing_end_to_end.py VELMORIN PC3GEN
"""
import os
import subprocess
import sys
import tempfile
import time

import xdriver
from export_rules import BLANK, expected_export, program_records

from xdriver import check_file, fail, press, wait_closed

SORTER = "Quorvan's Velmorin - Program Mode"
SAVE_DIALOG = "Select PC3 file to save"
xdriver.failure_picture = "editing_end_to_end_failure.png"

# Where the rows are inside the sorter window, as its fonts lay it out: the
# middle of row 0 and the height of a row, the same in both lists.
FIRST_ROW_Y = 68
ROW_HEIGHT = 23
SOURCE_X = 100
DESTINATION_X = 500
BELOW_THE_ROWS_Y = 400
START_EXPORT = (543, 457)


def row_y(row):
    return FIRST_ROW_Y + row * ROW_HEIGHT


def main():
    program, bank_builder = (os.path.abspath(path) for path in sys.argv[1:3])
    with tempfile.TemporaryDirectory(prefix="velmorin-editing-") as work:
        source = os.path.join(work, "SOURCE.PC3")
        subprocess.run([bank_builder, "example", source], check=True)
        with open(source, "rb") as f:
            records = program_records(f.read())
        if len(records) < 8:
            fail("the example bank holds too few Programs")

        app = subprocess.Popen([program, source], env=xdriver.program_environment(work), cwd=work)
        try:
            press(xdriver.wait_for_window("Quorvan's Velmorin"), "space")  # "Programs"
            sorter = xdriver.wait_for_window(SORTER)

            # Source rows 0-2 selected, dragged below the destination's rows.
            xdriver.click(sorter, SOURCE_X, row_y(0))
            subprocess.run(["xdotool", "keydown", "shift"], check=True)
            xdriver.click(sorter, SOURCE_X, row_y(2))
            subprocess.run(["xdotool", "keyup", "shift"], check=True)
            xdriver.drag(sorter, SOURCE_X, row_y(1), DESTINATION_X, BELOW_THE_ROWS_Y)
            entries = [0, 1, 2]
            # Source row 5, pressed and so selected alone, dropped on
            # destination row 1: inserted before it. (A click first would
            # make the press a double-click, which copies.)
            xdriver.drag(sorter, SOURCE_X, row_y(5), DESTINATION_X, row_y(1))
            entries = [0, 5, 1, 2]
            # Destination row 0 dropped on row 2 ends as row 2.
            xdriver.drag(sorter, DESTINATION_X, row_y(0), DESTINATION_X, row_y(2))
            entries = [5, 1, 0, 2]
            # A double-click on source row 7 copies it.
            subprocess.run(["xdotool", "mousemove", "--window", str(sorter.id), str(SOURCE_X), str(row_y(7)),
                            "click", "--repeat", "2", "--delay", "80", "1"], check=True)
            time.sleep(xdriver.step_pause)
            entries = [5, 1, 0, 2, 7]

            xdriver.click(sorter, DESTINATION_X, row_y(1))
            press(sorter, "Delete")        # the entry below moves up and is selected
            entries = [5, 0, 2, 7]
            press(sorter, "Insert")        # a blank before it, selected
            entries = [5, BLANK, 0, 2, 7]
            # Alt+Down and Alt+Up move the entry and its selection, and the
            # list does not move its selection once more: if it did, the
            # second Alt+Up would move another entry.
            press(sorter, "alt+Down")
            entries = [5, 0, BLANK, 2, 7]
            press(sorter, "alt+Up", "alt+Up")
            entries = [BLANK, 5, 0, 2, 7]
            press(sorter, "ctrl+z", "ctrl+z")
            entries = [5, 0, BLANK, 2, 7]
            press(sorter, "ctrl+y")
            entries = [5, BLANK, 0, 2, 7]

            xdriver.close(sorter)
            xdriver.answer_close_question("No")
            if SORTER not in xdriver.visible_titles():
                fail("No closed the window")

            xdriver.click(sorter, *START_EXPORT)
            press(xdriver.wait_for_window(SAVE_DIALOG), "Return")  # the source's folder, "EXPORT.PC3"
            wait_closed(SAVE_DIALOG)
            check_file(os.path.join(work, "EXPORT.PC3"), expected_export(entries, records), "export")

            press(sorter, "ctrl+z")        # the list no longer matches the export
            xdriver.close(sorter)
            xdriver.answer_close_question("Yes")
            xdriver.wait_for_end(app)
        finally:
            xdriver.stop(app)
    print("ok: drags, keys, Undo and Redo composed the expected export; closing asked first")
    return 0


if __name__ == "__main__":
    sys.exit(main())
