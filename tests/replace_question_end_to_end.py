#!/usr/bin/env python3
"""Replacing a file that holds more than the export writes, in the real
window driven from outside: after the save dialog the window asks whether
to replace it, naming what would be lost. No (the default) leaves the file
byte for byte; Yes writes the export. A file holding only objects the
export writes is replaced without the question. A file that cannot be read
whole is asked about too, with the reason.

usage: replace_question_end_to_end.py VELMORIN BANK_BUILDER
"""
import errno
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import xdriver
from export_rules import expected_export, program_records

xdriver.failure_picture = "replace_question_end_to_end_failure.png"

MODE_DIALOG = "Quorvan's Velmorin"
SORTER = "Quorvan's Velmorin - Program Mode"
SAVE_DIALOG = "Select PC3 file to save"


def record_types(bank):
    """The type byte of each record of a well-formed bank."""
    types, offset = [], 36
    while len(bank) - offset >= 16:
        types.append(bank[offset + 3])
        offset += int.from_bytes(bank[offset + 12:offset + 16], "big")
    return types


def as_nobody():
    os.setgroups([])
    os.setgid(65534)
    os.setuid(65534)


class ReplaceQuestion(xdriver.WindowTestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="velmorin-replace-")
        self.work = self.folder.name
        self.bank = os.path.join(self.work, "BANK.PC3")
        self.target = os.path.join(self.work, "TARGET.PC3")
        subprocess.run([BANK_BUILDER, "random", "40", "5", "100", "400", self.bank], check=True)
        subprocess.run([BANK_BUILDER, "random", "30", "6", "100", "400", self.target], check=True)
        with open(self.bank, "rb") as f:
            self.records = program_records(f.read())
        self.process = None

    def tearDown(self):
        xdriver.stop(self.process)
        self.folder.cleanup()

    def read_target_as_it_is(self):
        """The target's bytes, whatever its permissions, and its mode."""
        mode = os.stat(self.target).st_mode & 0o777
        os.chmod(self.target, 0o600)
        try:
            return self.read_target(), mode
        finally:
            os.chmod(self.target, mode)

    def read_target(self):
        with open(self.target, "rb") as f:
            return f.read()

    def start(self, target=None, preexec_fn=None, env=None):
        env = env or xdriver.program_environment(self.work)
        self.process = subprocess.Popen([VELMORIN, self.bank], cwd=self.work, env=env, preexec_fn=preexec_fn)
        xdriver.press(xdriver.wait_for_window(MODE_DIALOG), "space")  # "Programs" has the focus
        sorter = xdriver.wait_for_window(SORTER)
        # A click on a source row puts the keyboard there; every row is
        # selected and copied; the control before the source list, going
        # round, is "Start Export".
        width, height = xdriver.size(sorter)
        xdriver.click(sorter, width // 5, height // 4)
        for key in ["ctrl+a", "Return", "shift+Tab", "space"]:
            xdriver.type_keys(key)
            time.sleep(0.3)
        dialog = xdriver.wait_for_window(SAVE_DIALOG)
        xdriver.focus(dialog)
        xdriver.type_keys("ctrl+a")
        xdriver.type_text(target or self.target)
        xdriver.type_keys("Return")
        time.sleep(0.5)
        xdriver.type_keys("Return")  # GTK's own question whether to replace it
        deadline = time.monotonic() + 10
        while SAVE_DIALOG in xdriver.visible_titles():
            self.assertLess(time.monotonic(), deadline, "the save dialog stayed")
            time.sleep(0.05)
        time.sleep(0.5)
        return sorter

    def finish(self, sorter, unexported=False):
        xdriver.close(sorter)
        if unexported:  # No wrote nothing: closing asks first
            xdriver.answer_close_question("Yes")
        self.assertEqual(self.process.wait(timeout=15), 0)

    def asked(self):
        """The question's text, or None when no box came within 3 s."""
        try:
            box = xdriver.wait_for_window("", timeout=3.0)  # a message box shows its text, not a title
        except AssertionError:
            return None
        texts = xdriver.message_box_texts(box)
        return texts[0] if texts else ""

    def expected_question(self, target):
        types = record_types(target)
        setups = types.count(0x9B)
        others = len(types) - setups - types.count(0x8A)
        exported = {record[8:] for record in self.records}
        programs = sum(1 for record in program_records(target) if record[8:] not in exported)
        parts = ["%d %s" % (n, word if n == 1 else word + "s")
                 for n, word in [(programs, "Program"), (setups, "Setup"), (others, "other record")] if n]
        listed = parts[0] if len(parts) == 1 else ", ".join(parts[:-1]) + " and " + parts[-1]
        return "TARGET.PC3 holds %s that this export does not write. Replace it anyway?" % listed

    def test_no_leaves_the_file_yes_writes_and_a_file_of_written_objects_gets_no_question(self):
        before = self.read_target()
        question = self.expected_question(before)
        self.assertIn("Setup", question)  # the fixture holds what the test is about

        # Enter takes the default answer, No.
        sorter = self.start()
        box = xdriver.wait_for_window("", timeout=3.0)
        xdriver.focus(box)
        xdriver.type_keys("Return")
        time.sleep(0.5)
        self.assertEqual(self.read_target(), before)
        self.assertEqual(len(xdriver.shown_windows()), 1)  # the box is gone
        self.finish(sorter, unexported=True)

        sorter = self.start()
        self.assertEqual(self.asked(), question)
        xdriver.answer_close_question("Yes")  # the right-hand button
        time.sleep(1.0)
        written = expected_export(list(range(len(self.records))), self.records)
        self.assertEqual(self.read_target(), written)
        self.finish(sorter)

        # The file now holds just what the export writes: no question.
        sorter = self.start()
        self.assertIsNone(self.asked())
        self.assertEqual(self.read_target(), written)
        self.finish(sorter)

    def test_a_target_that_cannot_be_read_whole_is_asked_about(self):
        # A file its owner may write but not read. The superuser reads every
        # file, so then the window runs as nobody, owning the folder and its
        # files, with the display's key in a copy it may read.
        env, preexec_fn = xdriver.program_environment(self.work), None
        if os.geteuid() == 0:
            os.chmod(self.work, 0o755)
            if os.environ.get("XAUTHORITY"):
                env["XAUTHORITY"] = os.path.join(self.work, ".Xauthority")
                shutil.copyfile(os.environ["XAUTHORITY"], env["XAUTHORITY"])
            for folder, _, files in os.walk(self.work):
                for path in [folder] + [os.path.join(folder, name) for name in files]:
                    os.chown(path, 65534, 65534)
            preexec_fn = as_nobody
        os.chmod(self.target, 0o200)
        before = self.read_target_as_it_is()
        sorter = self.start(preexec_fn=preexec_fn, env=env)
        box = xdriver.wait_for_window("", timeout=3.0)
        self.assertEqual(xdriver.message_box_texts(box)[:1], [
            "TARGET.PC3 could not be read whole (%s), so what replacing it would lose is not known. Replace it "
            "anyway?" % os.strerror(errno.EACCES)])
        xdriver.answer_close_question("No")  # the left-hand button
        self.assertEqual(self.read_target_as_it_is(), before)
        self.finish(sorter, unexported=True)


if __name__ == "__main__":
    VELMORIN, BANK_BUILDER = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
