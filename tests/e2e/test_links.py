"""Linking nodes with Alt-drags, the rubber band, and the flow-width toggle."""

import unittest

from desktop import GREEN, MAROON, wait_until
from programcase import ProgramTestCase


def count_colour(program, picture, colour, points):
    return sum(1 for x, y in points if program.panel_pixel(x, y, picture) == colour)


class Linking(ProgramTestCase):
    def setUp(self):
        super().setUp()
        # Two nodes on one row, 100 pixels apart, centres on cell interiors.
        self.create_node(105, 105)
        self.create_node(205, 105)

    def line_points(self, y=105, x_from=125, x_to=185):
        """Points of the straight line between the two centres, clear of both discs."""
        return [(x, y) for x in range(x_from, x_to + 1)]

    def test_alt_drag_onto_another_node_draws_a_maroon_link_between_centres(self):
        p = self.program
        self.drag((105, 105), (205, 105), keys=("alt",))
        wait_until(lambda: count_colour(p, p.panel_picture(), MAROON, self.line_points()),
                   len(self.line_points()), what="the link drawn")
        picture = p.panel_picture()
        # The plain pen is 2 pixels wide: the rows above and below the line stay clear.
        self.assertEqual(count_colour(p, picture, MAROON, self.line_points(y=102)), 0)
        self.assertEqual(count_colour(p, picture, MAROON, self.line_points(y=108)), 0)

    def band_from_node_to(self, x, y):
        """The green pixels on a 1-pixel band from the node's centre (105, 105) to (x, y),
        as a function counting them, and how many there are when the band shows whole."""
        p = self.program
        band = [(105 + (x - 105) * t // 60, 105 + (y - 105) * t // 60) for t in range(20, 55)]

        def green_on_band():
            picture = p.panel_picture()
            return sum(1 for bx, by in band
                       if GREEN in (p.panel_pixel(bx + dx, by, picture) for dx in (-1, 0, 1)))

        return green_on_band, len(band)

    def test_rubber_band_is_green_while_the_alt_drag_lasts(self):
        p = self.program
        p.move(105, 105)
        p.key_down("alt")
        p.press(1)
        p.move(150, 160)
        p.move(155, 165)
        green_on_band, points = self.band_from_node_to(155, 165)
        wait_until(green_on_band, points, what="the rubber band")
        # The node does not move during an Alt-drag.
        self.assertEqual(self.nodes()[0], (95, 95, 20, 20))
        p.release(1)
        p.key_up("alt")
        wait_until(green_on_band, 0, what="the rubber band to go")

    def test_alt_drag_released_on_empty_grid_links_nothing(self):
        cases = [  # (release point, what it shows)
            ((155, 200), "empty grid"),
            ((105, 105), "the pressed node itself"),
        ]
        p = self.program
        for end, what in cases:
            with self.subTest(what):
                self.drag((105, 105), end, keys=("alt",))
                # The release redraws the links; with none, nothing green or maroon stays.
                wait_until(lambda: count_colour(p, p.panel_picture(), GREEN,
                                                [(105 + (end[0] - 105) * t // 10, 105 + (end[1] - 105) * t // 10)
                                                 for t in range(3, 9)]), 0, what="the band removed")
                picture = p.panel_picture()
                self.assertEqual(count_colour(p, picture, MAROON, self.line_points()), 0)
                self.assertEqual(self.nodes()[0], (95, 95, 20, 20))
        # A node still links afterwards, so the releases did not leave a drag behind.
        self.drag((105, 105), (205, 105), keys=("alt",))
        wait_until(lambda: count_colour(p, p.panel_picture(), MAROON, self.line_points()),
                   len(self.line_points()), what="a link after all")

    def test_middle_button_drag_links_without_alt_and_shows_the_band(self):
        p = self.program
        p.move(105, 105)
        p.press(2)
        p.move(140, 150)
        p.move(155, 165)
        # The Alt-drag's green band.
        green_on_band, points = self.band_from_node_to(155, 165)
        wait_until(green_on_band, points, what="the rubber band")
        self.assertEqual(self.nodes()[0], (95, 95, 20, 20))
        p.move(200, 110)
        p.move(205, 105)
        p.release(2)
        wait_until(lambda: count_colour(p, p.panel_picture(), MAROON, self.line_points()),
                   len(self.line_points()), what="the link drawn")
        wait_until(green_on_band, 0, what="the rubber band to go")
        self.assertEqual(self.nodes(), {0: (95, 95, 20, 20), 1: (195, 95, 20, 20)})

    def link_width(self, picture, x=155):
        """Rows at column x that show the link's maroon."""
        return [y for y in range(90, 121) if self.program.panel_pixel(x, y, picture) == MAROON]

    def test_flow_toggle_draws_the_link_by_its_flow_strength(self):
        p = self.program
        self.drag((105, 105), (205, 105), keys=("alt",))
        wait_until(lambda: len(self.link_width(p.panel_picture())), 2, what="the plain 2-pixel link")
        toggle = p.control("TB_Stoeme")
        cases = [  # (toggle state after the click, rows the link covers)
            (True, 5),   # sizes 20 and 20, 100 apart: strength 4, width 5
            (False, 2),
            (True, 5),
        ]
        for down, width in cases:
            with self.subTest(flow=down):
                p.click_accessible(toggle)
                wait_until(lambda: len(self.link_width(p.panel_picture())), width,
                           what=f"a link {width} pixels wide")
                rows = self.link_width(p.panel_picture())
                self.assertEqual(rows, list(range(rows[0], rows[0] + width)))
                self.assertIn(105, rows)


if __name__ == "__main__":
    unittest.main()
