"""The lines the program adds to the window, read through the accessibility bus as a screen
reader reads them: each by its words."""

import os
import shutil
import tempfile
import unittest

import pyatspi

import desktop
from desktop import Program, wait_until
from programcase import ProgramTestCase
from test_files import APP, graphml

EMPTY_TABLE = "Keine Paare: weniger als zwei Nodes analysiert."
NOTHING_YET = "Noch keine Auswertung: bitte erst das Netz analysieren („Erreichbarkeit analysieren“, F5)."


class AddedTexts(ProgramTestCase):
    def keys(self, combination):
        # No window manager gives a newly started window the keyboard: give it, as one would.
        desktop.xdotool("windowfocus", "--sync", self.program.window)
        desktop.xdotool("key", "--clearmodifiers", combination)

    def test_the_empty_table_says_why_to_a_screen_reader(self):
        p = self.program
        self.create_node(105, 105)
        self.keys("F5")
        wait_until(lambda: desktop._fresh(p.data_view).description, EMPTY_TABLE,
                   what="the empty table's description")
        # The next table takes it away.
        p.click(*p.cell_centre(0, 0), button=3)
        wait_until(lambda: desktop._fresh(p.data_view).description, "", what="the description gone")

    def test_auswertung_reads_its_lines_as_their_words(self):
        p = self.program
        self.keys("ctrl+i")
        line = wait_until(lambda: desktop.find_accessible(p.app, NOTHING_YET, pyatspi.ROLE_LABEL),
                          what="the line that says to analyse first")
        self.assertTrue(line.getState().contains(pyatspi.STATE_SHOWING))
        self.assertIsNone(desktop.find_accessible(p.app, "NochKeineAuswertung"))
        for name in ("Kennzahlen", "Kennzahlen je Node"):
            with self.subTest(name):
                self.assertIsNotNone(desktop.find_accessible(p.app, name, pyatspi.ROLE_TABLE))


class NoteAfterOpening(ProgramTestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="ea-texts-")
        self.addCleanup(shutil.rmtree, self.directory, True)
        self.addCleanup(self._let_go)

    def test_the_note_along_the_bottom_edge_is_read(self):
        path = os.path.join(self.directory, "schleife.graphml")
        with open(path, "w", encoding="utf-8") as f:
            f.write(graphml([("a", (105, 105, 20)), ("b", (305, 105, 20))], [("a", "b"), ("a", "a")],
                            [255] * 500))
        self.program = Program(os.environ["EA_PROGRAM"], args=[path], title=f"schleife.graphml – {APP}")
        self.addCleanup(self.program.close)
        note = ("schleife.graphml: 1 Kante verbindet einen Node mit sich selbst; sie ist weggelassen, "
                "denn sie ändert keine Route.")
        found = wait_until(lambda: desktop.find_accessible(self.program.app, note, pyatspi.ROLE_LABEL),
                           what="the note on the accessibility bus")
        self.assertTrue(found.getState().contains(pyatspi.STATE_SHOWING))
        # Along the window's bottom edge.
        x, y, w, h = desktop.extents(found)
        p = self.program
        self.assertEqual(y + h, p.top + p.height)


if __name__ == "__main__":
    unittest.main()
