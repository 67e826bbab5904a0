"""Creating nodes with a left click, their look, and resizing them with Ctrl."""

import unittest

from desktop import BLACK, BUTTON_FACE, CREAM, RED, WHITE, wait_until
from programcase import ProgramTestCase


def half_of(size):
    """size / 2 rounded to the nearest integer, halves to even."""
    return round(size / 2)  # Python rounds halves to even


class Creating(ProgramTestCase):
    def test_left_click_creates_a_numbered_node_centred_on_the_pointer(self):
        cases = [  # (pointer, expected bounds)
            ((237, 118), (227, 108, 20, 20)),
            ((50, 50), (40, 40, 20, 20)),
            ((400, 300), (390, 290, 20, 20)),
        ]
        for number, (pointer, bounds) in enumerate(cases):
            with self.subTest(pointer=pointer):
                self.assertEqual(self.create_node(*pointer), number)
                self.assertEqual(self.nodes()[number], bounds)

    def test_node_shows_red_disc_black_outline_and_button_face_ring(self):
        p = self.program
        self.create_node(237, 118)
        left, top = 227, 108
        picture = p.panel_picture()

        def at(x, y):
            return p.panel_pixel(left + x, top + y, picture)

        # Left of the number the fill is plain red; the centre is red or the white number.
        self.assertEqual(at(3, 10), RED)
        self.assertIn(at(10, 10), (RED, WHITE))
        self.assertIn(WHITE, [at(x, y) for x in range(5, 12) for y in range(3, 17)])
        # From the edge of the circle inwards: button face, black outline, red.
        edges = {  # direction: pixels from the edge of the square inwards
            "left": [at(0, 10), at(1, 10), at(2, 10)],
            "right": [at(19, 10), at(18, 10), at(17, 10)],
            "top": [at(10, 0), at(10, 1), at(10, 2)],
            "bottom": [at(10, 19), at(10, 18), at(10, 17)],
        }
        for direction, pixels in edges.items():
            with self.subTest(edge=direction):
                self.assertEqual(pixels, [BUTTON_FACE, BLACK, RED])
        # The corners of the square lie outside the circle and show the cell beneath.
        for corner in [(0, 0), (19, 0), (0, 19), (19, 19)]:
            with self.subTest(corner=corner):
                self.assertIn(at(*corner), (CREAM, WHITE))
        self.assertEqual(at(0, 0), CREAM)  # panel (227, 108) is inside cell tc236

    def test_click_in_a_corner_of_a_node_creates_another_node(self):
        self.create_node(237, 118)
        # (228, 109) lies in the node's square but outside its circle: the cell takes it.
        self.assertEqual(self.create_node(228, 109), 1)
        self.assertEqual(self.nodes()[1], (218, 99, 20, 20))


class Resizing(ProgramTestCase):
    def ctrl_moves(self, node, local_y, moves):
        """A Ctrl-drag of a node with the pointer at local_y below the node's top edge,
        moved sideways; each move waits for its resize (the toolkit merges queued moves)."""
        p = self.program
        left, top, size, _ = self.nodes()[node]
        p.move(left + size // 2, top + size // 2)
        p.key_down("ctrl")
        p.press(1)
        sizes = []
        for i in range(moves):
            before = self.nodes()[node][2]
            p.move(left + size // 2 + (i % 2 * 2 - 1) * (1 + i % 3), top + local_y)
            half = half_of(before)
            expected = before + (1 if local_y > half and before < 200 else
                                 -1 if local_y < half and before > 15 else 0)
            if expected != before:
                wait_until(lambda: self.nodes()[node][2], expected, what=f"size after move {i + 1}")
            sizes.append(self.nodes()[node][2])
        p.release(1)
        p.key_up("ctrl")
        return sizes

    def test_ctrl_drag_below_the_centre_line_grows_the_node_towards_bottom_right(self):
        self.create_node(100, 100)
        sizes = self.ctrl_moves(0, 15, 12)
        self.assertEqual(sizes, [21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 30, 30])
        self.assertEqual(self.nodes()[0], (90, 90, 30, 30))
        # The grown disc reaches its new bottom right.
        p = self.program
        self.assertEqual(wait_until(lambda: p.panel_pixel(90 + 14, 90 + 25), RED, what="the grown disc"), RED)

    def test_ctrl_drag_above_the_centre_line_shrinks_the_node_to_fifteen(self):
        self.create_node(100, 100)
        self.assertEqual(self.ctrl_moves(0, 5, 7), [19, 18, 17, 16, 15, 15, 15])
        self.assertEqual(self.nodes()[0], (90, 90, 15, 15))


if __name__ == "__main__":
    unittest.main()
