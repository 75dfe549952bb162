#!/usr/bin/env python3
"""Both kinds in one window and one export, end to end, under X.

Starts the real program on a generated bank of Programs and Setups and
drives it with the keyboard: the Programs are copied and exported alone (the
file a run of one kind has always written), then Ctrl+2 shows the Setups,
which are copied with a blank after them, Ctrl+1 shows the Programs again,
a blank goes between them, and one export writes both kinds. Each file must
hold exactly the bytes the file format prescribes: the Programs numbered by
their rows, then the Setups numbered by theirs.

usage: both_kinds_end_to_end.py VELMORIN BANK_BUILDER
"""
import os
import subprocess
import sys
import tempfile

import xdriver
from export_rules import (BLANK, SETUP, expected_export, expected_export_of_both, program_records,
                          records_of_kind)
from xdriver import check_file, fail, press, wait_closed

SAVE_DIALOG = "Select PC3 file to save"
PROGRAM_MODE = "Quorvan's Velmorin - Program Mode"
SETUP_MODE = "Quorvan's Velmorin - Setup Mode"
xdriver.failure_picture = "both_kinds_end_to_end_failure.png"


def export_to(window, target):
    """From Start Export, with the keyboard on it: the save dialog, the path typed."""
    press(window, "space")
    dialog = xdriver.wait_for_window(SAVE_DIALOG)
    press(dialog, "ctrl+a")
    xdriver.type_text(target)
    press(dialog, "Return")
    wait_closed(SAVE_DIALOG)


def main():
    program, bank_builder = (os.path.abspath(path) for path in sys.argv[1:3])
    with tempfile.TemporaryDirectory(prefix="velmorin-both-") as work:
        source = os.path.join(work, "GIG.PC3")
        subprocess.run([bank_builder, "random", "40", "2027", "30", "400", source], check=True)
        with open(source, "rb") as f:
            bank = f.read()
        programs, setups = program_records(bank), records_of_kind(bank, SETUP)
        if len(programs) < 4 or len(setups) < 4:
            fail("the generated bank holds too few of a kind")

        app = subprocess.Popen([program, source], env=xdriver.program_environment(work), cwd=work)
        try:
            press(xdriver.wait_for_window("Quorvan's Velmorin"), "space")  # "Programs" has the focus
            sorter = xdriver.wait_for_window(PROGRAM_MODE)

            # Tab goes from the source list to the destination list, Copy,
            # Copy All, Up, Down, Remove, Insert blank, Sort Alpha and Start
            # Export; a button pressed with Space keeps the keyboard.
            press(sorter, "Tab", "Tab", "Tab", "space")          # Copy All
            program_entries = list(range(len(programs)))
            press(sorter, *["Tab"] * 6)                          # Start Export
            one_kind = os.path.join(work, "PROGRAMS.PC3")
            export_to(sorter, one_kind)
            check_file(one_kind, expected_export(program_entries, programs), "export of the Programs alone")

            # The Setups, with their own lists: the keyboard stays on Start Export.
            press(sorter, "ctrl+2")
            sorter = xdriver.wait_for_window(SETUP_MODE)
            press(sorter, *["shift+Tab"] * 6, "space")           # Copy All
            press(sorter, *["Tab"] * 4, "space")                 # Insert blank, at the end
            setup_entries = list(range(len(setups))) + [BLANK]

            # The Programs again, as they were: a blank at their third row.
            press(sorter, "ctrl+1")
            sorter = xdriver.wait_for_window(PROGRAM_MODE)
            press(sorter, *["shift+Tab"] * 6, "Home", "Down", "Down")  # destination list, row 2
            press(sorter, *["Tab"] * 6, "space")                 # Insert blank
            program_entries.insert(2, BLANK)

            press(sorter, "Tab", "Tab")                          # Start Export
            both = os.path.join(work, "GIGBOTH.PC3")
            export_to(sorter, both)
            check_file(both, expected_export_of_both(program_entries, programs, setup_entries, setups),
                       "export of both kinds")

            # Both destinations are exported: closing asks nothing.
            xdriver.close(sorter)
            xdriver.wait_for_end(app)
        finally:
            xdriver.stop(app)
    print("ok: the Programs alone as always, then both kinds in one file, each numbered by its rows")
    return 0


if __name__ == "__main__":
    sys.exit(main())
