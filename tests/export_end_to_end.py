#!/usr/bin/env python3
"""The whole program, end to end, under X.

Starts the real program on a generated bank and drives it with xdotool as a
user would, with the keyboard: "Programs", "Copy All", "Insert blank", "Sort
Alpha", "Start Export". The save dialog is cancelled
once (nothing may be written), then accepted as it opens (the source's
folder, "EXPORT.PC3"). Then a blank is inserted at a chosen row and the
export is saved again under a path typed into the dialog. Both files must
hold exactly the bytes the file format prescribes for that order.

usage: export_end_to_end.py VELMORIN PC3GEN
"""
import os
import subprocess
import sys
import tempfile

import xdriver
from export_rules import BLANK, expected_export, program_records, sort_alpha

from xdriver import check_file, fail, press, wait_closed

SAVE_DIALOG = "Select PC3 file to save"
xdriver.failure_picture = "export_end_to_end_failure.png"


def main():
    program, bank_builder = (os.path.abspath(path) for path in sys.argv[1:3])
    with tempfile.TemporaryDirectory(prefix="velmorin-e2e-") as work:
        source_folder = os.path.join(work, "bank")
        other_folder = os.path.join(work, "other")
        os.mkdir(source_folder)
        os.mkdir(other_folder)
        source = os.path.join(source_folder, "SOURCE.PC3")
        subprocess.run([bank_builder, "random", "40", "2024", "30", "600", source], check=True)
        with open(source, "rb") as f:
            records = program_records(f.read())
        if len(records) < 10:
            fail("the generated bank holds too few Programs")

        app = subprocess.Popen([program, source], env=xdriver.program_environment(work), cwd=work)
        try:
            press(xdriver.wait_for_window("Quorvan's Velmorin"), "space")  # "Programs" has the focus
            sorter = xdriver.wait_for_window("Quorvan's Velmorin - Program Mode")

            # The window opens with the keyboard in the source list. Tab
            # then goes to the destination list, Copy, Copy All, Up, Down,
            # Remove, Insert blank, Sort Alpha and Start Export. A button
            # pressed with Space keeps the keyboard.
            press(sorter, "Tab", "Tab", "Tab", "space")          # Copy All
            press(sorter, "Tab", "Tab", "Tab", "Tab", "space")   # Insert blank, at the end
            press(sorter, "Tab", "space")                        # Sort Alpha
            entries = sort_alpha(list(range(len(records))) + [BLANK], records)

            press(sorter, "Tab", "space")                        # Start Export
            press(xdriver.wait_for_window(SAVE_DIALOG), "Escape")
            wait_closed(SAVE_DIALOG)
            if sorted(os.listdir(source_folder)) != ["SOURCE.PC3"]:
                fail("cancelling wrote something: %s" % os.listdir(source_folder))

            press(sorter, "space")                               # Start Export again
            press(xdriver.wait_for_window(SAVE_DIALOG), "Return")  # as it opens
            wait_closed(SAVE_DIALOG)
            check_file(os.path.join(source_folder, "EXPORT.PC3"), expected_export(entries, records),
                       "export under the proposed name")

            # Select the third row and insert a blank there: rows from the
            # third on move one number up, leaving a gap in the file.
            press(sorter, *["shift+Tab"] * 8, "Home", "Down", "Down")  # destination list, row 2
            press(sorter, *["Tab"] * 6, "space")                 # Insert blank
            entries.insert(2, BLANK)

            press(sorter, "Tab", "Tab", "space")                 # Start Export
            dialog = xdriver.wait_for_window(SAVE_DIALOG)
            target = os.path.join(other_folder, "SORTED.PC3")
            press(dialog, "ctrl+a")
            xdriver.type_text(target)
            press(dialog, "Return")
            wait_closed(SAVE_DIALOG)
            check_file(target, expected_export(entries, records), "export under a typed path")

            xdriver.close(sorter)
            xdriver.wait_for_end(app)
        finally:
            xdriver.stop(app)
    print("ok: cancelling wrote nothing; both exports hold the expected bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
