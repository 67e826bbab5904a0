"""The window on a screen scaled by two (QT_SCALE_FACTOR=2): drawn at twice its size with
crisp links, round nodes and sharp numbers, every gesture hitting the same logical pixels."""

import unittest

from desktop import CREAM, MAROON, RED, WHITE, TableReading, wait_until
from programcase import ProgramTestCase

# The window's client area at the stored size, in logical pixels.
CLIENT = (792, 566)


def mixed_blocks(picture, left, top, width, height):
    """2 by 2 blocks of screen pixels, on the logical pixel grid, that are not one colour:
    detail finer than a logical pixel, which a picture scaled up from logical pixels lacks."""
    count = 0
    for y in range(top, top + height, 2):
        for x in range(left, left + width, 2):
            colours = {picture.pixel(x + dx, y + dy) for dx in (0, 1) for dy in (0, 1)}
            count += len(colours) > 1
    return count


class DoubledScreen(ProgramTestCase):
    scale = 2

    def screen(self, x, y):
        return self.program.screen_of_panel(x, y)

    def test_window_and_cells_at_twice_the_size(self):
        p = self.program
        self.assertEqual((p.width, p.height), (2 * CLIENT[0], 2 * CLIENT[1]))
        picture = p.panel_picture()
        for column, row in ((0, 0), (7, 3), (24, 19)):
            with self.subTest(cell=f"tc{25 * row + column}"):
                sx, sy = self.screen(*p.cell_origin(column, row))
                # The white outline is one logical pixel: two screen pixels, then cream.
                for d in (0, 1):
                    self.assertEqual(picture.pixel(sx + d, sy + 20), WHITE)
                    self.assertEqual(picture.pixel(sx + 20, sy + d), WHITE)
                self.assertEqual(picture.pixel(sx + 2, sy + 2), CREAM)
                self.assertEqual(picture.pixel(sx + 20, sy + 20), CREAM)

    def test_a_right_click_at_the_doubled_place_names_the_cell_of_the_logical_pixel(self):
        cases = [  # (logical point, cell)
            ((19, 10), "tc0"),   # the last column of tc0
            ((20, 10), "tc1"),
            ((10, 19), "tc0"),   # the last row of tc0
            ((10, 20), "tc25"),
            ((493, 393), "tc499"),
        ]
        p = self.program
        for (x, y), name in cases:
            with self.subTest(name, at=(x, y)):
                p.click(x, y, button=3)
                wait_until(p.table, TableReading(["Objekt", "Eigenschaft", "Wert"], [[name, "Farbwert", "255"]]),
                           what=f"the properties of {name}")

    def test_node_and_link_drawn_crisply_at_their_doubled_places(self):
        p = self.program
        self.create_node(105, 105)
        self.create_node(205, 105)
        self.drag((105, 105), (205, 105), keys=("alt",))
        wait_until(lambda: p.panel_pixel(155, 105), MAROON, what="the link drawn")
        picture = p.panel_picture()

        # Node 0: the 20-pixel square at (95, 95), 40 screen pixels, with the disc inside it.
        left, top = self.screen(95, 95)
        disc = [(x, y) for y in range(top, top + 40) for x in range(left, left + 40)
                if picture.pixel(x, y) not in (CREAM, WHITE)]
        xs = sorted({x for x, _ in disc})
        ys = sorted({y for _, y in disc})
        # Centred in the square (a node one logical pixel off would be two screen pixels off).
        self.assertEqual(xs[0] - left, left + 39 - xs[-1])
        self.assertEqual(ys[0] - top, top + 39 - ys[-1])
        self.assertEqual(xs[-1] - xs[0], ys[-1] - ys[0])
        # Round: the square's corners show the cells, the middle of each side the disc.
        for x, y in ((left + 4, top + 4), (left + 35, top + 4), (left + 4, top + 35), (left + 35, top + 35)):
            self.assertIn(picture.pixel(x, y), (CREAM, WHITE))
        for x, y in ((xs[0], top + 20), (xs[-1], top + 20), (left + 20, ys[0]), (left + 20, ys[-1])):
            self.assertNotIn(picture.pixel(x, y), (CREAM, WHITE))
        # The outline is drawn at the screen's pixels, not as doubled logical pixels.
        self.assertGreater(mixed_blocks(picture, left, top, 40, 40), 0)

        # The number: only white and red in its cell (no blended pixels), with detail finer
        # than a logical pixel.
        nx, ny = self.screen(95 + 5, 95 + 4)
        number = {picture.pixel(x, y) for y in range(ny, ny + 20) for x in range(nx, nx + 12)}
        self.assertEqual(number, {RED, WHITE})
        self.assertGreater(mixed_blocks(picture, nx, ny, 12, 20), 0)

        # The link between the discs: maroon over exactly four screen rows (two logical
        # pixels), only maroon and cell colours around it.
        lx, _ = self.screen(125, 0)
        rx, _ = self.screen(185, 0)
        _, ly = self.screen(0, 96)
        for x in range(lx, rx):
            column = [picture.pixel(x, y) for y in range(ly, ly + 20)]
            self.assertTrue(set(column) <= {MAROON, CREAM, WHITE}, f"blended colours at screen column {x}")
            self.assertEqual(column.count(MAROON), 4, f"link rows at screen column {x}")
        _, link_top = self.screen(0, 104)
        self.assertEqual([picture.pixel(lx, link_top + d) for d in (-1, 0, 3, 4)],
                         [picture.pixel(lx, link_top - 1), MAROON, MAROON, picture.pixel(lx, link_top + 4)])
        self.assertNotEqual(picture.pixel(lx, link_top - 1), MAROON)
        self.assertNotEqual(picture.pixel(lx, link_top + 4), MAROON)


if __name__ == "__main__":
    unittest.main()
