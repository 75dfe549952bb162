#!/usr/bin/env python3
"""velmorin.exe under Wine, on an X display, driven from outside as a user
would, with the keyboard: "Programs", "Copy All", "Insert blank", "Sort
Alpha", "Start Export" through the Windows save dialog. Every file it writes
must hold the bytes the Linux velmorin-cli writes for the same order.

First `velmorin.exe --version`: its message box ("Velmorin") and status 0,
with no other window. Then eight runs:
  1. The bank given as a Windows path (drive letter, backslashes); the export
     saved as the dialog proposes it; then a blank inserted at row 3 and the
     export saved under a path typed with backslashes into another folder.
  2. The bank "Ĉhœur 鍵盤.PC3" given by its bare name, so that the program
     joins it to the current folder with a backslash; the export saved as
     proposed.
  3. The same again: the export replaces the file of run 2, after the save
     dialog asks.
  4. Both banks on the command line: two sources, every object twice.
  5. A plan: the order of run 1 saved with Ctrl+S under the name proposed
     (SOURCE.vplan), the window closed without a question, then the plan
     given alone, opened without the mode dialog, and exported again.
  6. Both kinds: Copy All of the Programs, Ctrl+2, Copy All and Insert
     blank of the Setups, one export of both.
  7. A favourite (Ctrl+D) and a tag (Ctrl+T) kept in a library named with
     --library, read by the Linux velmorin-cli; then a run that finds the
     favourite again.
  8. A folder added with Ctrl+Shift+O, its path typed into the Windows
     folder dialog: its banks and its subfolder's, listed in name order,
     exported whole by Copy All.

usage: windows_window_under_wine.py VELMORIN_EXE LINUX_VELMORIN_CLI
"""
import os
import subprocess
import sys
import tempfile
import time

import xdriver
from export_rules import program_records
from windows_cli_matches_linux import random_bank

from xdriver import check_file, fail, press, wait_closed

SAVE_DIALOG = "Select PC3 file to save"
FOLDER_DIALOG = "Select Folder"  # Wine's folder dialog shows a title of its own
xdriver.failure_picture = "windows_window_under_wine_failure.png"
xdriver.step_pause = 0.6


def windows_path(path):
    return subprocess.run(["winepath", "-w", path], capture_output=True, text=True, check=True).stdout.strip()


def linux_export(cli, bank, out, options, items):
    """What the Linux build writes for this order (Copy All, Insert blank,
    Sort Alpha is: --sort all blank)."""
    subprocess.run([cli, "export", "--force", *options, bank, out, *items], check=True)
    with open(out, "rb") as f:
        return f.read()


def sort_and_export(sorter):
    """Copy All, Insert blank at the end, Sort Alpha, Start Export; returns
    the save dialog. A click into the source list gives it the focus; Tab
    then goes to the destination list, Copy, Copy All, Up, Down, Remove,
    Insert blank, Sort Alpha and Start Export. A button pressed with Space
    keeps the keyboard."""
    xdriver.click(sorter, 60, -60)
    press(sorter, "Tab", "Tab", "Tab", "space")          # Copy All
    press(sorter, "Tab", "Tab", "Tab", "Tab", "space")   # Insert blank
    press(sorter, "Tab", "space")                        # Sort Alpha
    press(sorter, "Tab", "space")                        # Start Export
    return xdriver.wait_for_window(SAVE_DIALOG)


def export_as(folder, name, expected, what):
    """In the open save dialog, types the Windows path of folder\\name and
    checks the file written there against `expected`."""
    dialog = xdriver.wait_for_window(SAVE_DIALOG)
    press(dialog, "Home", "shift+End", "BackSpace")
    xdriver.type_text(windows_path(folder) + "\\" + name)
    press(dialog, "Return")
    wait_closed(SAVE_DIALOG)
    check_file(os.path.join(folder, name + ".PC3"), expected, what)


def start(program, argument, folder, *more, asks_mode=True):
    env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    app = subprocess.Popen(["wine", program, argument, *more], cwd=folder, env=env)
    if asks_mode:
        press(xdriver.wait_for_window("Quorvan's Velmorin", timeout=60), "space")  # "Programs" has the focus
    return app, xdriver.wait_for_window("Quorvan's Velmorin - Program Mode", timeout=60)


def finish(app, sorter):
    xdriver.close(sorter)
    xdriver.wait_for_end(app, timeout=30)


def main():
    program, cli = (os.path.abspath(path) for path in sys.argv[1:3])
    with tempfile.TemporaryDirectory(prefix="velmorin-wine-") as work:
        banks, other, expected = (os.path.join(work, name) for name in ("bank", "other", "expected"))
        for folder in (banks, other, expected):
            os.mkdir(folder)
        bank = random_bank(77, 60)
        source = os.path.join(banks, "SOURCE.PC3")
        unicode_source = os.path.join(banks, "\u0108h\u0153ur \u9375\u76e4.PC3")
        for path in (source, unicode_source):
            with open(path, "wb") as f:
                f.write(bank)

        # What Linux writes: sorted with a blank at the end, then the same
        # with a blank at row 3 (items from the sorted file's positions).
        sorted_export = linux_export(cli, source, os.path.join(expected, "SORTED.PC3"), ["--sort"], ["all", "blank"])
        count = len(subprocess.run([cli, "list", os.path.join(expected, "SORTED.PC3")], capture_output=True,
                                   check=True).stdout.splitlines())
        gap_export = linux_export(cli, os.path.join(expected, "SORTED.PC3"), os.path.join(expected, "GAP.PC3"),
                                  [], ["1..2", "blank", "3..%d" % count, "blank"])

        app = subprocess.Popen(["wine", program, "--version"], cwd=work)
        try:
            box = xdriver.wait_for_window("Velmorin", timeout=60)
            if "Quorvan's Velmorin" in xdriver.visible_titles():
                fail("--version opened the mode dialog")
            press(box, "Return")
            xdriver.wait_for_end(app, timeout=30)
        finally:
            xdriver.stop(app)

        app, sorter = start(program, windows_path(source), work)
        try:
            press(sort_and_export(sorter), "Return")     # as it opens: the bank's folder, EXPORT.PC3
            wait_closed(SAVE_DIALOG)
            check_file(os.path.join(banks, "EXPORT.PC3"), sorted_export, "export under the proposed name")

            press(sorter, *["shift+Tab"] * 8, "Home", "Down", "Down")  # destination list, row 3
            press(sorter, *["Tab"] * 6, "space")                 # Insert blank
            press(sorter, "Tab", "Tab", "space")                 # Start Export
            # Typed without an extension: ".PC3" is added.
            export_as(other, "GAP", gap_export, "export under a typed Windows path")
            finish(app, sorter)

            os.remove(os.path.join(banks, "EXPORT.PC3"))
            for run in ("new file", "replacing the file"):
                app, sorter = start(program, os.path.basename(unicode_source), banks)
                dialog = sort_and_export(sorter)
                press(dialog, "Return")
                if run == "replacing the file":
                    # The dialog asks before it replaces: Yes.
                    time.sleep(1.0)
                    press(xdriver.wait_for_window(SAVE_DIALOG), "y")
                wait_closed(SAVE_DIALOG)
                check_file(os.path.join(banks, "EXPORT.PC3"), sorted_export, "Unicode bank, " + run)
                finish(app, sorter)
            # Two sources holding the same objects export as one bank that
            # holds its Programs twice.
            double = os.path.join(expected, "DOUBLE.PC3")
            with open(double, "wb") as f:
                f.write(bank[:36] + b"".join(program_records(bank)) * 2)
            double_export = linux_export(cli, double, os.path.join(expected, "DOUBLE_SORTED.PC3"), ["--sort"],
                                         ["all", "blank"])
            os.remove(os.path.join(banks, "EXPORT.PC3"))
            app, sorter = start(program, "SOURCE.PC3", banks, os.path.basename(unicode_source))
            press(sort_and_export(sorter), "Return")
            wait_closed(SAVE_DIALOG)
            check_file(os.path.join(banks, "EXPORT.PC3"), double_export, "two banks")
            finish(app, sorter)

            # The order of run 1 as a plan, and the plan opened in a run of its own.
            os.remove(os.path.join(banks, "EXPORT.PC3"))
            app, sorter = start(program, "SOURCE.PC3", banks)
            xdriver.click(sorter, 60, -60)
            press(sorter, "Tab", "Tab", "Tab", "space")          # Copy All
            press(sorter, "Tab", "Tab", "Tab", "Tab", "space")   # Insert blank
            press(sorter, "Tab", "space")                        # Sort Alpha
            press(sorter, "ctrl+s")
            press(xdriver.wait_for_window("Save plan"), "Return")
            wait_closed("Save plan")
            if not os.path.exists(os.path.join(banks, "SOURCE.vplan")):
                fail("no plan saved; the bank folder holds %s" % sorted(os.listdir(banks)))
            finish(app, sorter)  # the plan holds the work: no question
            app, sorter = start(program, "SOURCE.vplan", banks, asks_mode=False)
            xdriver.click(sorter, 60, -60)
            press(sorter, *["Tab"] * 9, "space")                 # Start Export
            press(xdriver.wait_for_window(SAVE_DIALOG), "Return")
            wait_closed(SAVE_DIALOG)
            check_file(os.path.join(banks, "EXPORT.PC3"), sorted_export, "the plan opened from the command line")
            finish(app, sorter)

            # Both kinds in one file: every Program, then every Setup and a blank.
            both_export = linux_export(cli, source, os.path.join(expected, "BOTH.PC3"), [],
                                       ["all", "setups:", "all", "blank"])
            app, sorter = start(program, "SOURCE.PC3", banks)
            xdriver.click(sorter, 60, -60)
            press(sorter, "Tab", "Tab", "Tab", "space")          # Copy All of the Programs
            press(sorter, "ctrl+2")
            sorter = xdriver.wait_for_window("Quorvan's Velmorin - Setup Mode", timeout=30)
            press(sorter, "space")                               # Copy All, which keeps the keyboard
            press(sorter, "Tab", "Tab", "Tab", "Tab", "space")   # Insert blank
            press(sorter, "Tab", "Tab", "space")                 # Start Export
            export_as(other, "BOTH", both_export, "export of both kinds")
            finish(app, sorter)

            names = sorted(os.listdir(banks))
            if names != sorted(["SOURCE.PC3", os.path.basename(unicode_source), "EXPORT.PC3", "SOURCE.vplan"]):
                fail("the bank folder holds %s" % names)

            # A favourite and a tag, kept in a library of the run's own: the
            # Linux velmorin-cli reads them; a second run finds the favourite
            # (Ctrl+D takes it back) and leaves the tag.
            library = os.path.join(work, "library.sqlite")

            def found(*options):
                done = subprocess.run([cli, "find", "--library", library, *options, os.path.join(banks, "SOURCE.PC3")],
                                      capture_output=True, check=False)
                return done.stdout.splitlines()

            app, sorter = start(program, "--library", banks, windows_path(library), "SOURCE.PC3")
            xdriver.click(sorter, 60, 110)  # a source row near the top, selected
            press(sorter, "ctrl+d", "ctrl+t")
            xdriver.wait_for_window("Tags")
            xdriver.type_text("pad")
            press(xdriver.wait_for_window("Tags"), "Return")
            wait_closed("Tags")
            finish(app, sorter)
            favourites, tagged = found("--favourites", ""), found("pad")
            if len(favourites) != 1 or favourites != tagged or not favourites[0].endswith(b"\tpad"):
                fail("the library holds favourites %r and tagged %r" % (favourites, tagged))
            app, sorter = start(program, "--library", banks, windows_path(library), "SOURCE.PC3")
            xdriver.click(sorter, 60, 110)
            press(sorter, "ctrl+d")
            finish(app, sorter)
            if found("--favourites", "") or found("pad") != tagged:
                fail("after the second run: favourites %r, tagged %r" % (found("--favourites", ""), found("pad")))

            # A folder added with Ctrl+Shift+O through the Windows folder
            # dialog: its banks, written out of name order, after the first
            # one in name order; Copy All exports them all.
            added = os.path.join(work, "added")
            os.makedirs(os.path.join(added, "sub"))
            parts = {"b.PC3": random_bank(5, 12), "A.pc3": random_bank(6, 12), os.path.join("sub", "C.Pc3"): random_bank(7, 12)}
            for name in ("sub/C.Pc3", "b.PC3", "A.pc3"):
                with open(os.path.join(added, name), "wb") as f:
                    f.write(parts[name.replace("/", os.sep)])
            whole = os.path.join(expected, "FOLDER.PC3")
            with open(whole, "wb") as f:
                f.write(bank[:36] + b"".join(b"".join(program_records(b)) for b in
                                             (bank, parts["A.pc3"], parts["b.PC3"], parts[os.path.join("sub", "C.Pc3")])))
            folder_export = linux_export(cli, whole, os.path.join(expected, "FOLDER_EXPORT.PC3"), [], ["all"])
            app, sorter = start(program, "SOURCE.PC3", banks)
            press(sorter, "ctrl+shift+o")
            chooser = xdriver.wait_for_window(FOLDER_DIALOG, timeout=30)
            time.sleep(1.0)
            xdriver.type_text(windows_path(added))
            press(chooser, "Return")
            wait_closed(FOLDER_DIALOG, timeout=30)
            xdriver.click(sorter, 60, -60)
            press(sorter, "Tab", "Tab", "Tab", "space")          # Copy All
            press(sorter, *["Tab"] * 6, "space")                 # Start Export
            export_as(other, "FOLDER", folder_export, "a folder added through the folder dialog")
            finish(app, sorter)
        finally:
            xdriver.stop(app)
    print("ok: every export holds the bytes the Linux build writes; favourites and tags are kept")
    return 0


if __name__ == "__main__":
    sys.exit(main())
