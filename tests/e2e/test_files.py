"""Saving and opening a network through Qt's file dialogs with the keyboard, and the window
title with the file's name and the modified mark."""

import os
import shutil
import subprocess
import tempfile
import unittest

import desktop
from desktop import Program, wait_until
from programcase import ProgramTestCase

APP = "Erreichbarkeitsanalyse"


def window_name(window):
    result = subprocess.run(["xdotool", "getwindowname", window], capture_output=True, text=True)
    return result.stdout.rstrip("\n") if result.returncode == 0 else None


def visible_window(pid, title):
    result = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                             "--name", f"^{title}$"], capture_output=True, text=True)
    ids = result.stdout.split()
    return ids[0] if ids else None


class FileDialogs(ProgramTestCase):
    def setUp(self):
        super().setUp()
        self.directory = tempfile.mkdtemp(prefix="ea-files-")
        self.addCleanup(shutil.rmtree, self.directory, True)

    def title(self, program=None):
        return window_name((program or self.program).window)

    def keys(self, combination, program=None):
        # No window manager gives a newly started window the keyboard: give it, as one would.
        desktop.xdotool("windowfocus", "--sync", (program or self.program).window)
        desktop.xdotool("key", "--clearmodifiers", combination)

    def answer_file_dialog(self, program, title, path):
        """Waits for the dialog, types the path into its name field and presses Enter."""
        dialog = wait_until(lambda: visible_window(program.process.pid, title), what=f"the dialog {title!r}")
        # The name field has the focus when the dialog opens.
        desktop.xdotool("type", "--delay", "5", path)
        # Enter may first close the name field's completion list; then it takes the dialog.
        for _ in range(3):
            desktop.xdotool("key", "Return")
            try:
                wait_until(lambda: window_name(dialog) is None or not visible_window(program.process.pid, title),
                           timeout=2, what="the dialog to close")
                return
            except AssertionError:
                continue
        self.fail(f"the dialog {title!r} stayed open")

    def test_save_then_open_in_another_run_through_the_dialogs(self):
        p = self.program
        self.assertEqual(self.title(), APP)
        self.create_node(105, 105)
        self.create_node(205, 105)
        self.create_node(205, 205)
        self.drag((105, 105), (205, 105), keys=("alt",))
        self.drag((205, 105), (205, 205), keys=("alt",))
        # Changes before any file leave the plain title.
        self.assertEqual(self.title(), APP)
        nodes = self.nodes()

        # Ctrl+S without a file asks for one; the suffix is added to a bare name.
        self.keys("ctrl+s")
        self.answer_file_dialog(p, "Netz speichern unter", os.path.join(self.directory, "netz"))
        saved = os.path.join(self.directory, "netz.graphml")
        wait_until(lambda: os.path.exists(saved), what="the saved file")
        wait_until(self.title, f"netz.graphml – {APP}", what="the title with the file's name")

        # A change brings the mark; Ctrl+S writes to the same file without asking and takes it away.
        self.drag((205, 205), (305, 255))
        wait_until(self.title, f"netz.graphml* – {APP}", what="the modified mark")
        before = os.stat(saved).st_mtime_ns, open(saved, "rb").read()
        self.keys("ctrl+s")
        wait_until(self.title, f"netz.graphml – {APP}", what="the mark gone after saving")
        self.assertNotEqual((os.stat(saved).st_mtime_ns, open(saved, "rb").read()), before)
        self.assertIsNone(visible_window(p.process.pid, "Netz speichern unter"))
        nodes = self.nodes()
        self.run_analysis()
        analysed = wait_until(lambda: p.table() if p.table().headers[0] == "von - nach ->" else None,
                              what="the analysis before closing")
        p.close()

        # Another run opens it with Ctrl+O: the same nodes and the same analysis.
        self.program = Program(os.environ["EA_PROGRAM"], lang=self.lang, locpath=self.locpath)
        self.addCleanup(self.program.close)
        q = self.program
        self.keys("ctrl+o", q)
        self.answer_file_dialog(q, "Netz öffnen", saved)
        wait_until(lambda: self.title(q), f"netz.graphml – {APP}", what="the opened file's name in the title")
        wait_until(self.nodes, nodes, what="the saved nodes")
        self.run_analysis()
        wait_until(q.table, analysed, what="the same analysis as before saving")

    def test_save_as_button_and_cancelled_dialog_keep_the_plain_title(self):
        p = self.program
        self.create_node(105, 105)
        p.click_accessible(p.control("TB_SpeichernUnter"))
        dialog = wait_until(lambda: visible_window(p.process.pid, "Netz speichern unter"),
                            what="the Save As dialog")
        desktop.xdotool("key", "Escape")
        wait_until(lambda: window_name(dialog) is None or not visible_window(p.process.pid, "Netz speichern unter"),
                   what="the dialog to close")
        self.assertEqual(self.title(), APP)
        self.assertEqual(os.listdir(self.directory), [])


if __name__ == "__main__":
    unittest.main()
