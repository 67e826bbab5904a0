"""The window with the keyboard: Tab from the list view to the shading scroll bar, and the
arrow keys on it, as real key events."""

import unittest

import pyatspi

import desktop
from desktop import TableReading, wait_until
from programcase import ProgramTestCase


class Keyboard(ProgramTestCase):
    def shading_step_shown(self, text):
        return desktop.find_accessible(self.program.app, text, pyatspi.ROLE_LABEL) is not None

    def test_tab_leaves_the_list_view_for_the_scroll_bar_whose_arrows_read_as_it_does(self):
        p = self.program
        # A row in the list view, and its first cell current: Tab could walk the cells.
        p.click(*p.cell_centre(0, 0), button=3)
        wait_until(p.table, TableReading(["Objekt", "Eigenschaft", "Wert"], [["tc0", "Farbwert", "255"]]),
                   what="tc0's properties")
        x, y, w, h = desktop.extents(p.data_view)
        desktop.xdotool("mousemove", x + 10, y + 25)
        desktop.xdotool("click", 1)
        desktop.xdotool("key", "Tab")
        cases = [  # (key, shading step shown after it)
            ("Right", "11"),
            ("Right", "12"),
            ("Left", "11"),
            ("Left", "10"),
            ("Left", "9"),
        ]
        for key, shown in cases:
            with self.subTest(key=key, shown=shown):
                desktop.xdotool("key", key)
                wait_until(lambda: self.shading_step_shown(shown), what=f"the shading step {shown}")


if __name__ == "__main__":
    unittest.main()
