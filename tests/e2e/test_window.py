"""The window at start, a cell's property table and emptying the list view."""

import unittest

import desktop
from desktop import CREAM, WHITE, TableReading, wait_until
from programcase import ProgramTestCase

STORED_COLUMNS = ["Objekt", "Eigenschaft", "Wert"]


class StartUp(ProgramTestCase):
    def test_list_view_shows_the_three_stored_columns_and_no_rows(self):
        self.assertEqual(self.program.table(), TableReading(STORED_COLUMNS, []))

    def test_shading_step_label_shows_ten(self):
        label = self.program.control("10")
        self.assertEqual(label.getRoleName(), "label")
        # It sits right of the scroll bar in "Zellen einstellen".
        bar = desktop.extents(self.program.control("sb_Zellen"))
        box = desktop.extents(label)
        self.assertEqual(box[0] - bar[0], 96)

    def test_drawing_panel_lies_where_the_layout_puts_it(self):
        p = self.program
        self.assertEqual(desktop.extents(p.control("ZeichenPanel")), (p.left + 8, p.top + 33, 500, 400))

    def test_every_cell_is_cream_inside_a_white_border(self):
        p = self.program
        picture = p.panel_picture()
        for column in range(25):
            for row in range(20):
                x, y = p.cell_origin(column, row)
                with self.subTest(cell=f"tc{25 * row + column}"):
                    self.assertEqual(p.panel_pixel(x + 10, y + 10, picture), CREAM)
                    self.assertEqual(p.panel_pixel(x + 1, y + 1, picture), CREAM)
                    self.assertEqual(p.panel_pixel(x, y + 10, picture), WHITE)
                    self.assertEqual(p.panel_pixel(x + 10, y, picture), WHITE)
                    if column < 24:
                        self.assertEqual(p.panel_pixel(x + 19, y + 10, picture), WHITE)
                    if row < 19:
                        self.assertEqual(p.panel_pixel(x + 10, y + 19, picture), WHITE)


class CellProperties(ProgramTestCase):
    def cell_row(self, name, value):
        return TableReading(STORED_COLUMNS, [[name, "Farbwert", str(value)]])

    def test_right_click_shows_a_cells_name_and_value(self):
        cases = [  # (cell column, row, name)
            (0, 0, "tc0"), (1, 0, "tc1"), (0, 1, "tc25"), (24, 19, "tc499"), (7, 3, "tc82"),
        ]
        p = self.program
        for column, row, name in cases:
            with self.subTest(name):
                x, y = p.cell_centre(column, row)
                # The last row and column show only 16 of their 20 pixels.
                p.click(min(x, 493), min(y, 393), button=3)
                wait_until(p.table, self.cell_row(name, 255), what=f"the properties of {name}")

    def test_right_release_shows_the_cell_under_the_pointer_not_the_pressed_one(self):
        p = self.program
        p.move(*p.cell_centre(0, 0))
        p.press(3)
        p.move(*p.cell_centre(1, 0))
        p.move(*p.cell_centre(1, 1))
        p.release(3)
        wait_until(p.table, self.cell_row("tc26", 255), what="the cell of the release")

    def test_clearing_entries_keeps_the_columns(self):
        p = self.program
        p.click(*p.cell_centre(0, 0), button=3)
        wait_until(p.table, self.cell_row("tc0", 255), what="tc0's properties")
        p.click_accessible(p.control("Einträge löschen"))
        wait_until(p.table, TableReading(STORED_COLUMNS, []), what="an empty table with its columns")


if __name__ == "__main__":
    unittest.main()
