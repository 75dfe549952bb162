#!/usr/bin/env python3
"""What the real program says, under X: one message box over the sorter
window when the source file is damaged, and one message box, with the
system's reason in it, when an export fails. The boxes' texts are read from
their selectable labels.

usage: window_messages_test.py VELMORIN PC3GEN
"""
import os
import resource
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest

import xdriver

xdriver.failure_picture = "window_messages_test_failure.png"

VELMORIN = PC3GEN = ""

MODE_DIALOG = "Quorvan's Velmorin"
SORTER = "Quorvan's Velmorin - Program Mode"
SAVE_DIALOG = "Select PC3 file to save"
PROGRAM = 0x8A


def programs_before_cut(bank, cut):
    """The offset of the record that `cut` falls inside, and the Programs before it."""
    offset, programs = 36, 0
    while True:
        length = struct.unpack(">I", bank[offset + 12:offset + 16])[0]
        if offset + length > cut:
            return offset, programs
        programs += bank[offset + 3] == PROGRAM
        offset += length


class WindowMessages(xdriver.WindowTestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="velmorin-messages-")
        self.work = self.folder.name
        self.bank = os.path.join(self.work, "BANK.PC3")
        self.out = os.path.join(self.work, "out")
        os.mkdir(self.out)
        subprocess.run([PC3GEN, "random", "60", "31", "200", "900", self.bank], check=True)
        self.process = None

    def tearDown(self):
        xdriver.stop(self.process)
        self.folder.cleanup()

    def start(self, preexec_fn=None):
        self.process = subprocess.Popen([VELMORIN, self.bank], cwd=self.work,
                                        env=xdriver.program_environment(self.work), preexec_fn=preexec_fn)
        xdriver.press(xdriver.wait_for_window(MODE_DIALOG), "space")  # "Programs" has the focus
        return xdriver.wait_for_window(SORTER)

    def dismiss(self, box):
        xdriver.click(box, xdriver.size(box)[0] // 2, -15)  # its OK button
        deadline = time.monotonic() + 10
        while "" in self.titles():
            self.assertLess(time.monotonic(), deadline, "the message box stayed")
            time.sleep(0.05)

    def titles(self):
        return xdriver.visible_titles()

    def shown(self):
        """Every shown top-level window, titled or not."""
        return xdriver.shown_windows()

    def close_and_end(self, sorter, unexported=False):
        xdriver.close(sorter)
        if unexported:  # the export failed: closing asks first
            xdriver.answer_close_question("Yes")
        self.assertEqual(self.process.wait(timeout=15), 0)

    def test_damaged_bank_names_where_reading_stopped_and_what_is_listed(self):
        with open(self.bank, "rb") as f:
            bank = f.read()
        cut = len(bank) * 2 // 3
        offset, programs = programs_before_cut(bank, cut)
        with open(self.bank, "wb") as f:
            f.write(bank[:cut])

        sorter = self.start()
        box = xdriver.wait_for_window("")
        self.assertEqual(len(self.shown()), 2)  # the sorter window and the box: no log window
        self.assertEqual(xdriver.message_box_texts(box), [
            "This file is damaged: reading stopped at byte %d (a record running past the end of the file). "
            "%d Programs were read and are listed." % (offset, programs)])
        self.dismiss(box)
        self.assertEqual(self.titles(), [SORTER])
        self.close_and_end(sorter)

    def test_an_only_file_that_cannot_be_opened_says_why_and_the_window_opens_empty(self):
        os.remove(self.bank)
        self.bank = "./BANK.PC3"  # given as typed: the message shows the path without its "." part
        sorter = self.start()
        box = xdriver.wait_for_window("")
        self.assertEqual(len(self.shown()), 2)  # the sorter window and the box: no log window
        self.assertEqual(xdriver.message_box_texts(box), [
            'Cannot open the file "%s": No such file or directory' % os.path.join(self.work, "BANK.PC3")])
        self.dismiss(box)
        self.assertEqual(self.titles(), [SORTER])
        self.close_and_end(sorter)

    def export_to(self, target, preexec_fn=None):
        """Copies all Programs and exports them to `target`, typed into the save dialog."""
        sorter = self.start(preexec_fn)
        self.assertEqual(len(self.shown()), 1)  # a sound bank: no message
        # The sorter window opens with the keyboard in the source list;
        # three Tabs on is "Copy All", which keeps the keyboard when pressed,
        # and six steps after it "Start Export".
        xdriver.focus(sorter)
        for key in ["Tab"] * 3 + ["space"] + ["Tab"] * 6 + ["space"]:
            xdriver.type_keys(key)
        dialog = xdriver.wait_for_window(SAVE_DIALOG)
        xdriver.focus(dialog)
        xdriver.type_keys("ctrl+a")
        xdriver.type_text(target)
        xdriver.type_keys("Return")
        return sorter

    def check_one_box(self, sorter, text, reason):
        box = xdriver.wait_for_window("")
        time.sleep(0.5)
        self.assertEqual(len(self.shown()), 2, self.titles())  # the sorter window and one box: no log window
        self.assertEqual(xdriver.message_box_texts(box), [text, reason])
        self.dismiss(box)
        self.assertEqual(self.titles(), [SORTER])
        self.close_and_end(sorter, unexported=True)

    def test_target_that_cannot_be_created_shows_one_box_with_the_reason(self):
        # An existing target that is not a regular file is refused before
        # anything is written, as root too.
        target = os.path.join(self.out, "EXPORT.PC3")
        os.mkfifo(target)
        sorter = self.export_to(target)
        # GTK's own question whether to replace it: answered once it shows.
        xdriver.press(xdriver.wait_for_window(""), "Return")
        xdriver.wait_closed(SAVE_DIALOG)
        self.check_one_box(sorter, "Error opening file for writing", "not a regular file")
        self.assertEqual(os.listdir(self.out), ["EXPORT.PC3"])

    def test_write_that_fails_shows_one_box_with_the_reason(self):
        # A file size limit stops the writing part of the way.
        def limit():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (4000, 4000))
        sorter = self.export_to(os.path.join(self.out, "EXPORT.PC3"), limit)
        # Below the box's own text: the step that failed, then the system's reason.
        self.check_one_box(sorter, "Error writing file", "writing: File too large")
        self.assertEqual(os.listdir(self.out), [])  # no temporary file left

if __name__ == "__main__":
    VELMORIN, PC3GEN = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
