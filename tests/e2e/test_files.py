"""Saving and opening a network through Qt's file dialogs with the keyboard, a file given on
the command line, and the window title with the file's name and the modified mark."""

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

    @staticmethod
    def dialog_with_focus(program, title):
        """Waits for the dialog and gives it the keyboard, as a window manager would."""
        dialog = wait_until(lambda: visible_window(program.process.pid, title), what=f"the dialog {title!r}")
        desktop.xdotool("windowfocus", "--sync", dialog)
        return dialog

    def answer_file_dialog(self, program, title, path):
        """Waits for the dialog, types the path into its name field and presses Enter."""
        dialog = self.dialog_with_focus(program, title)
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
        dialog = self.dialog_with_focus(p, "Netz speichern unter")
        desktop.xdotool("key", "Escape")
        wait_until(lambda: window_name(dialog) is None or not visible_window(p.process.pid, "Netz speichern unter"),
                   what="the dialog to close")
        self.assertEqual(self.title(), APP)
        self.assertEqual(os.listdir(self.directory), [])


def graphml(nodes, edges, cells):
    """A network file as another program may write it: key ids of its own, ids of any form."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<graphml xmlns="http://graphml.graphdrawing.org/xmlns">',
             '<key id="d0" for="node" attr.name="x" attr.type="int"/>',
             '<key id="d1" for="node" attr.name="y" attr.type="int"/>',
             '<key id="d2" for="node" attr.name="size" attr.type="int"/>',
             '<key id="d3" for="graph" attr.name="cells" attr.type="string"/>',
             '<graph edgedefault="undirected">',
             f'<data key="d3">{" ".join(map(str, cells))}</data>']
    for name, (x, y, size) in nodes:
        lines.append(f'<node id="{name}"><data key="d0">{x}</data><data key="d1">{y}</data>'
                     f'<data key="d2">{size}</data></node>')
    for a, b in edges:
        lines.append(f'<edge source="{a}" target="{b}"/>')
    lines += ["</graph>", "</graphml>", ""]
    return "\n".join(lines)


def texts_below(acc):
    """Every accessible name below acc."""
    names, queue = [], [acc]
    while queue:
        for child in desktop._children(queue.pop(0)):
            names.append(child.name)
            queue.append(child)
    return names


class FileOnTheCommandLine(ProgramTestCase):
    def setUp(self):
        # Each test starts the program with its own command line.
        self.directory = tempfile.mkdtemp(prefix="ea-files-")
        self.addCleanup(shutil.rmtree, self.directory, True)
        self.addCleanup(self._let_go)

    def start(self, path, title=APP):
        self.program = Program(os.environ["EA_PROGRAM"], lang=self.lang, locpath=self.locpath,
                               args=[path], title=title)
        self.addCleanup(self.program.close)
        return self.program

    def test_the_file_opens_with_its_name_in_the_title(self):
        path = os.path.join(self.directory, "straßen netz.graphml")
        cells = [255] * 500
        cells[1] = 100
        with open(path, "w", encoding="utf-8") as f:
            f.write(graphml([("a", (105, 105, 20)), ("b", (305, 105, 41)), ("c", (205, 255, 15))],
                            [("a", "b"), ("b", "c")], cells))
        p = self.start(path, title=f"straßen netz.graphml – {APP}")
        # Left = x - round(size / 2): 41 rounds its half 20.5 to 20.
        wait_until(self.nodes, {0: (95, 95, 20, 20), 1: (285, 85, 41, 41), 2: (197, 247, 15, 15)},
                   what="the file's nodes")
        wait_until(lambda: p.cell_colour(1, 0), desktop.shade(100), what="the file's cell value")
        self.assertEqual(p.cell_colour(2, 0), desktop.CREAM)
        self.assertEqual(window_name(p.window), f"straßen netz.graphml – {APP}")
        # The first change brings the mark.
        self.create_node(405, 305)
        wait_until(lambda: window_name(p.window), f"straßen netz.graphml* – {APP}", what="the modified mark")

    def test_a_bad_file_is_refused_with_a_message_naming_it(self):
        path = os.path.join(self.directory, "kaputt.graphml")
        with open(path, "w", encoding="utf-8") as f:
            f.write("Lieber Herr Müller\nanbei die Daten.\n")
        p = self.start(path)
        box = wait_until(lambda: visible_window(p.process.pid, "Netz öffnen"), what="the message")
        message = wait_until(lambda: [t for t in texts_below(p.app) if path in t], what="the message's text")
        self.assertIn("Zeile 1", message[0])
        desktop.xdotool("windowfocus", "--sync", box)
        desktop.xdotool("key", "Return")
        wait_until(lambda: window_name(box) is None or not visible_window(p.process.pid, "Netz öffnen"),
                   what="the message to close")
        self.assertEqual(window_name(p.window), APP)
        self.assertEqual(self.node_count(), 0)


if __name__ == "__main__":
    unittest.main()
