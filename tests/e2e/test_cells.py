"""Shading cells by moving the pointer with Shift held."""

import unittest

from desktop import CREAM, TableReading, shade, wait_until
from programcase import ProgramTestCase


class Shading(ProgramTestCase):
    def shift_moves(self, column, row, moves, keys=("shift",)):
        """Moves within one cell with the keys held; waits for each move's shade, since
        the toolkit merges moves that queue up."""
        p = self.program
        x, y = p.cell_centre(column, row)
        p.move(x - 5, y)
        p.key_down(*keys)
        value = 255
        for i in range(moves):
            p.move(x - 4 + i % 8, y + (i // 8) % 5)
            value = max(0, value - 10)
            wait_until(lambda: p.cell_colour(column, row), shade(value), what=f"move {i + 1}'s shade")
        p.key_up(*keys)
        return value

    def value_shown(self, column, row):
        p = self.program
        p.click(*p.cell_centre(column, row), button=3)
        name = f"tc{25 * row + column}"
        return wait_until(lambda: p.table().rows[0][2] if p.table().rows and p.table().rows[0][0] == name else None,
                          what=f"{name}'s value")

    def test_each_shift_move_lowers_the_value_by_the_step(self):
        cases = [  # (moves, value)
            (1, 245), (2, 235), (5, 205), (26, 0), (27, 0),
        ]
        for n, (moves, value) in enumerate(cases):
            column, row = 2 + 2 * n, 4
            with self.subTest(moves=moves):
                self.assertEqual(self.shift_moves(column, row, moves), value)
                self.assertEqual(self.value_shown(column, row), str(value))
                self.assertEqual(self.program.cell_colour(column, row), shade(value))

    def test_shift_with_ctrl_or_alt_still_shades(self):
        for n, keys in enumerate([("shift", "ctrl"), ("shift", "alt")]):
            with self.subTest(keys="+".join(keys)):
                self.assertEqual(self.shift_moves(3, 7 + n, 1, keys), 245)
                self.assertEqual(self.value_shown(3, 7 + n), "245")

    def test_moves_without_shift_change_nothing(self):
        p = self.program
        for i in range(6):
            p.move(*p.cell_centre(5 + i % 3, 6))
        self.assertEqual(self.value_shown(6, 6), "255")
        self.assertEqual(p.cell_colour(6, 6), CREAM)

    def test_shading_one_cell_leaves_its_neighbours(self):
        p = self.program
        self.shift_moves(10, 10, 3)
        picture = p.panel_picture()
        x, y = p.cell_origin(10, 10)
        self.assertEqual(p.panel_pixel(x + 1, y + 1, picture), shade(225))
        self.assertEqual(p.panel_pixel(x + 18, y + 18, picture), shade(225))
        # Two white pixels between the shaded cell and each cream neighbour.
        self.assertEqual([p.panel_pixel(x + dx, y + 10, picture) for dx in (-2, -1, 0, 1)],
                         [CREAM, (255, 255, 255), (255, 255, 255), shade(225)])
        self.assertEqual(p.panel_pixel(x + 30, y + 10, picture), CREAM)
        self.assertEqual(self.program.table().headers, ["Objekt", "Eigenschaft", "Wert"])


if __name__ == "__main__":
    unittest.main()
