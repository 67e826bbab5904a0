"""A test case with a fresh run of the program for every test."""

import os
import unittest

import pyatspi

import desktop
from desktop import Program, wait_until


class ProgramTestCase(unittest.TestCase):
    lang = "C.UTF-8"
    locpath = ""
    scale = 1

    def setUp(self):
        self.program = Program(os.environ["EA_PROGRAM"], lang=self.lang, locpath=self.locpath, scale=self.scale)
        self.addCleanup(self.program.close)
        # A failed test must not leave a key or button held for the next one.
        self.addCleanup(self._let_go)

    def _let_go(self):
        for key in ("shift", "alt", "ctrl"):
            desktop.xdotool("keyup", key)
        for button in (1, 2, 3):
            desktop.xdotool("mouseup", button)

    # Gestures built from the program's pointer and key events -------------------------------
    def create_node(self, x, y):
        """A left click on the grid at panel (x, y); waits for the node to show."""
        p = self.program
        before = self.node_count()
        p.move(x, y)
        p.click(x, y)
        wait_until(self.node_count, before + 1, what=f"node {before} at ({x}, {y})")
        wait_until(lambda: p.panel_pixel(x, y) != desktop.CREAM, what="the node painted")
        return before

    def _panel_children(self):
        panel = self.program.control("ZeichenPanel")
        client = desktop._children(panel)[0]
        return desktop._children(client)

    def nodes(self):
        """Square bounds (panel coordinates) of every node, by number, read from the
        accessible tree: nodes are named after their numbers."""
        px, py = self.program.screen_of_panel(0, 0)
        found = {}
        for child in self._panel_children():
            if child.getRole() != pyatspi.ROLE_LABEL and child.name.isdigit():
                x, y, w, h = desktop.extents(child)
                found[int(child.name)] = (x - px, y - py, w, h)
        return found

    def sum_labels(self):
        """(text, bounds in panel coordinates) of the visible labels on the panel."""
        px, py = self.program.screen_of_panel(0, 0)
        labels = []
        for child in self._panel_children():
            if child.getRole() == pyatspi.ROLE_LABEL and child.getState().contains(pyatspi.STATE_SHOWING):
                x, y, w, h = desktop.extents(child)
                labels.append((child.name, (x - px, y - py, w, h)))
        return sorted(labels)

    def node_count(self):
        return len(self.nodes())

    def drag(self, start, end, keys=(), steps=4, button=1):
        """A drag (left button unless told) from panel point start to end with keys held
        throughout."""
        p = self.program
        p.move(*start)
        p.key_down(*keys)
        p.press(button)
        for i in range(1, steps + 1):
            p.move(start[0] + (end[0] - start[0]) * i // steps,
                   start[1] + (end[1] - start[1]) * i // steps)
        p.release(button)
        p.key_up(*keys)

    def run_analysis(self):
        p = self.program
        p.click_accessible(p.control("fP"))
