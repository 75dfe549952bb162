#!/usr/bin/env python3
"""The whole program, end to end, in a display of its own.

Starts the real program on a generated bank under its own Xvfb and drives it
with xdotool as a user would, with the keyboard: "Programs", "Copy All",
"Insert blank", "Sort Alpha", "Start Export". The save dialog is cancelled
once (nothing may be written), then accepted as it opens (the source's
folder, "EXPORT.PC3"). Then a blank is inserted at a chosen row and the
export is saved again under a path typed into the dialog. Both files must
hold exactly the bytes the file format prescribes for that order.

Usage: export_end_to_end.py VELMORIN PC3GEN
Exit status 77 (skipped) when Xvfb or xdotool is missing.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
BLANK = -1
PROGRAM = 0x8A
STEP_PAUSE = 0.4


SCREENSHOT = "export_end_to_end_failure.xwd"
active_display = None


def fail(message):
    """Reports, keeps a picture of the screen for a look afterwards, ends."""
    print("FAIL: " + message, file=sys.stderr)
    if active_display is not None and shutil.which("xwd"):
        subprocess.run(["xwd", "-root", "-silent", "-out", SCREENSHOT], env=active_display.env, check=False)
        print("the screen is in " + os.path.abspath(SCREENSHOT), file=sys.stderr)
    sys.exit(1)


# --- What the file must hold -------------------------------------------------

def program_records(bank):
    """The Program records of a well-formed bank, in file order."""
    records, offset = [], 36
    while len(bank) - offset >= 16:
        length = struct.unpack(">I", bank[offset + 12:offset + 16])[0]
        if bank[offset + 3] == PROGRAM:
            records.append(bank[offset:offset + length])
        offset += length
    return records


def name_of(record):
    return record[20:record.index(0, 20)]


def name_before(x, y):
    """Letters A-Z compare as a-z, every other byte as itself; a prefix first."""
    fold = bytes.maketrans(b"ABCDEFGHIJKLMNOPQRSTUVWXYZ", b"abcdefghijklmnopqrstuvwxyz")
    return x.translate(fold) < y.translate(fold)


def sort_alpha(entries, records):
    """The window's selection sort: named entries by name, blanks last."""
    entries = list(entries)
    for i in range(len(entries) - 1):
        best = i
        for j in range(i + 1, len(entries)):
            if entries[best] == BLANK and entries[j] != BLANK:
                best = j
            elif (entries[best] != BLANK and entries[j] != BLANK
                  and name_before(name_of(records[entries[j]]), name_of(records[entries[best]]))):
                best = j
        if best != i:
            entries[i], entries[best] = entries[best], entries[i]
    return entries


def expected_export(entries, records):
    body = b"".join(struct.pack(">II", PROGRAM, row + 1) + records[entry][8:]
                    for row, entry in enumerate(entries) if entry != BLANK)
    total = 40 + len(body)
    header = struct.pack(">9I", 0x434F4F4C, 0, total, 0, 0, 0, 0, 0, (36 - total) & 0xFFFFFFFF)
    return header + body + bytes(4)


def check_file(path, expected, what):
    if not os.path.exists(path):
        fail(what + ": no file at " + path)
    with open(path, "rb") as f:
        got = f.read()
    if got != expected:
        first = next((i for i in range(min(len(got), len(expected))) if got[i] != expected[i]),
                     min(len(got), len(expected)))
        fail("%s: %d bytes, expected %d; first difference at offset %d" % (what, len(got), len(expected), first))


# --- Driving the display ------------------------------------------------------

class Display:
    def __init__(self, work):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    fail("Xvfb did not start")
                number += chunk
        self.env = dict(os.environ)
        self.env.update({
            "DISPLAY": ":" + number.decode().strip(),
            "GDK_BACKEND": "x11",
            "GSETTINGS_BACKEND": "memory",  # no settings daemon here
            "NO_AT_BRIDGE": "1",            # nor an accessibility bus
            "HOME": work,                   # the file dialog's recent files go here
            "XDG_DATA_HOME": os.path.join(work, "data"),
        })

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + list(args), env=self.env, capture_output=True, text=True,
                              timeout=30).stdout.split()

    def wait_window(self, title, timeout=20.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.xdotool("search", "--onlyvisible", "--name", "^" + title + "$")
            if found:
                time.sleep(STEP_PAUSE)  # let it settle and take its focus
                return found[0]
            time.sleep(0.1)
        fail("no window titled " + repr(title))

    def wait_gone(self, window, timeout=10.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if window not in self.xdotool("search", "--onlyvisible", "--name", "."):
                return
            time.sleep(0.1)
        fail("window %s stayed open" % window)

    # There is no window manager: give the window the focus, then type into it.
    def keys(self, window, *keys):
        self.xdotool("windowfocus", "--sync", window)
        for key in keys:
            self.xdotool("key", "--clearmodifiers", key)
            time.sleep(STEP_PAUSE)

    def type_text(self, window, text):
        self.xdotool("windowfocus", "--sync", window)
        self.xdotool("type", "--clearmodifiers", "--delay", "30", text)
        time.sleep(STEP_PAUSE)

    def close(self):
        self.server.terminate()
        self.server.wait(timeout=10)


def main():
    if len(sys.argv) != 3:
        fail("usage: export_end_to_end.py VELMORIN PC3GEN")
    program, pc3gen = (os.path.abspath(path) for path in sys.argv[1:])
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            print("skipped: %s is not installed" % tool)
            return SKIPPED

    with tempfile.TemporaryDirectory(prefix="velmorin-e2e-") as work:
        source_folder = os.path.join(work, "bank")
        other_folder = os.path.join(work, "other")
        os.mkdir(source_folder)
        os.mkdir(other_folder)
        source = os.path.join(source_folder, "SOURCE.PC3")
        subprocess.run([pc3gen, "random", "40", "2024", "30", "600", source], check=True)
        with open(source, "rb") as f:
            records = program_records(f.read())
        if len(records) < 10:
            fail("the generated bank holds too few Programs")

        global active_display
        display = active_display = Display(work)
        app = subprocess.Popen([program, source], env=display.env, cwd=work)
        try:
            mode = display.wait_window("Quorvan's Velmorin")
            display.keys(mode, "space")  # "Programs" has the focus
            sorter = display.wait_window("Quorvan's Velmorin - Program Mode")

            # The window opens with the focus on "Up", the top-most control.
            # Tab then follows the order in which the controls were made:
            # source list, Copy, Copy All, Up, Down, Remove, Insert blank,
            # Sort Alpha, destination list, Start Export. "Insert blank"
            # moves the focus to the destination list.
            display.keys(sorter, "shift+Tab", "space")                  # Copy All
            display.keys(sorter, "Tab", "Tab", "Tab", "Tab", "space")   # Insert blank, at the end
            display.keys(sorter, "shift+Tab", "space")                  # Sort Alpha
            entries = sort_alpha(list(range(len(records))) + [BLANK], records)

            display.keys(sorter, "Tab", "Tab", "space")                 # Start Export
            dialog = display.wait_window("Select PC3 file to save")
            display.keys(dialog, "Escape")
            display.wait_gone(dialog)
            if sorted(os.listdir(source_folder)) != ["SOURCE.PC3"]:
                fail("cancelling wrote something: %s" % os.listdir(source_folder))

            display.keys(sorter, "space")                               # Start Export again
            dialog = display.wait_window("Select PC3 file to save")
            display.keys(dialog, "Return")                              # as it opens
            display.wait_gone(dialog)
            time.sleep(STEP_PAUSE)
            check_file(os.path.join(source_folder, "EXPORT.PC3"), expected_export(entries, records),
                       "export under the proposed name")

            # Select the third row and insert a blank there: rows from the
            # third on move one number up, leaving a gap in the file.
            display.keys(sorter, "shift+Tab", "Home", "Down", "Down")   # destination list, row 2
            display.keys(sorter, "shift+Tab", "shift+Tab", "space")     # Insert blank
            entries.insert(2, BLANK)

            display.keys(sorter, "Tab", "space")                        # Start Export
            dialog = display.wait_window("Select PC3 file to save")
            target = os.path.join(other_folder, "SORTED.PC3")
            display.keys(dialog, "ctrl+a")
            display.type_text(dialog, target)
            display.keys(dialog, "Return")
            display.wait_gone(dialog)
            time.sleep(STEP_PAUSE)
            check_file(target, expected_export(entries, records), "export under a typed path")
        finally:
            if app.poll() is None:
                app.terminate()
                app.wait(timeout=10)
            display.close()
    print("ok: cancel wrote nothing; both exports hold the expected bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
