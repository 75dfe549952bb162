#!/usr/bin/env python3
"""The real program's start-up under X: which windows show, in which order,
and the exit status, for each way a run can go.

usage: startup_test.py VELMORIN PC3GEN
"""
import os
import subprocess
import sys
import tempfile
import unittest

import xdriver

xdriver.failure_picture = "startup_test_failure.png"

VELMORIN = PC3GEN = ""

MODE_DIALOG = "Quorvan's Velmorin"


class StartUp(xdriver.WindowTestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.bank = os.path.join(self.folder.name, "bank.pc3")
        subprocess.run([PC3GEN, "example", self.bank], check=True)

    def tearDown(self):
        self.folder.cleanup()

    def start(self, *arguments, cwd=None):
        env = dict(os.environ, GDK_BACKEND="x11")
        return subprocess.Popen([VELMORIN, *arguments], cwd=cwd, env=env)

    def assertEnds(self, process, status):
        """0 once the sorter window was shown and closed, 1 when the run ended without it."""
        self.assertEqual(process.wait(timeout=15), status)

    def choose(self, button):
        """Presses a button of the mode dialog: "Programs" on the left, "Setups" on the right."""
        dialog = xdriver.wait_for_window(MODE_DIALOG)
        xdriver.click(dialog, 70 if button == "Programs" else -70, -30)

    def test_mode_buttons_open_the_sorter_window_titled_by_mode(self):
        for button, title in [("Programs", "Quorvan's Velmorin - Program Mode"),
                              ("Setups", "Quorvan's Velmorin - Setup Mode")]:
            with self.subTest(button):
                process = self.start(self.bank)
                self.choose(button)
                sorter = xdriver.wait_for_window(title)
                self.assertNotIn(MODE_DIALOG, xdriver.visible_titles())
                xdriver.close(sorter)
                self.assertEnds(process, 0)

    def test_closing_the_mode_dialog_ends_the_run_silently(self):
        process = self.start(self.bank)
        xdriver.close(xdriver.wait_for_window(MODE_DIALOG))
        self.assertEnds(process, 1)

    def test_cancelling_the_open_dialog_says_there_is_no_file(self):
        process = self.start()
        xdriver.close(xdriver.wait_for_window("Select PC3 file"))
        message = xdriver.wait_for_window("")  # the message box shows its text, not a title
        self.assertEqual(xdriver.visible_titles(), [])
        xdriver.click(message, xdriver.size(message)[0] // 2, -15)  # its OK button
        self.assertEnds(process, 1)

    def test_help_and_version_answer_without_a_window(self):
        for option, begins in [("--help", "Usage: velmorin [FILE.PC3...]\n"), ("-h", "Usage: velmorin"),
                               ("--version", "velmorin ")]:
            with self.subTest(option):
                before = xdriver.shown_windows()
                run = subprocess.run([VELMORIN, option, self.bank], capture_output=True, text=True, timeout=15,
                                     env=dict(os.environ, GDK_BACKEND="x11"))
                self.assertEqual(run.returncode, 0)
                self.assertTrue(run.stdout.startswith(begins), run.stdout)
                self.assertEqual(xdriver.shown_windows(), before)
        usage = subprocess.run([VELMORIN, "--help"], capture_output=True, text=True, timeout=15).stdout
        self.assertIn("man velmorin", usage)
        self.assertIn(".vplan", usage)
        # No display is needed to answer.
        environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        version = subprocess.run([VELMORIN, "--version"], capture_output=True, text=True, timeout=15, env=environment)
        self.assertEqual((version.returncode, version.stdout.count("\n")), (0, 1), version.stderr)

    def test_a_file_named_like_an_option_opens_after_two_dashes(self):
        os.rename(self.bank, os.path.join(self.folder.name, "--help"))
        process = self.start("--", "--help", cwd=self.folder.name)
        self.choose("Programs")
        sorter = xdriver.wait_for_window("Quorvan's Velmorin - Program Mode")
        xdriver.close(sorter)
        self.assertEnds(process, 0)


if __name__ == "__main__":
    VELMORIN, PC3GEN = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
