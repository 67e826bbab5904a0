"""The window with the keyboard: Tab from the list view to the shading scroll bar, and the
arrow keys on it; a network drawn on the panel with keys alone; as real key events."""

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

    def test_a_network_drawn_with_keys_alone(self):
        p = self.program
        # Back from the list view to the drawing panel, first in the stored order.
        x, y, w, h = desktop.extents(p.data_view)
        desktop.xdotool("mousemove", x + 10, y + 25)
        desktop.xdotool("click", 1)
        desktop.xdotool("key", "shift+Tab")
        # (keys, nodes' bounds in panel coordinates after them)
        steps = [
            (["Right", "Right", "Down", "Return"], {0: (40, 20, 20, 20)}),
            (["Right", "Right", "Right", "Return"], {0: (40, 20, 20, 20), 1: (100, 20, 20, 20)}),
            # Enter on a node places none.
            (["Return"], {0: (40, 20, 20, 20), 1: (100, 20, 20, 20)}),
        ]
        for keys, expected in steps:
            with self.subTest(keys=keys):
                for key in keys:
                    desktop.xdotool("key", key)
                wait_until(self.nodes, expected, what=f"nodes after {keys}")
        # V on node 1, the cursor back to node 0, V: the two are linked, a maroon line between.
        for key in ["v", "Left", "Left", "Left", "v"]:
            desktop.xdotool("key", key)
        wait_until(lambda: p.panel_pixel(80, 30), desktop.MAROON, what="the link between nodes 0 and 1")
        # One undo takes the link away again.
        desktop.xdotool("key", "ctrl+z")
        wait_until(lambda: p.panel_pixel(80, 30) != desktop.MAROON, what="the link undone")


if __name__ == "__main__":
    unittest.main()
