"""Whatever the pointer does, the program neither ends nor stops answering."""

import random
import unittest

from desktop import TableReading, wait_until
from programcase import ProgramTestCase


class PointerStorm(ProgramTestCase):
    def test_random_clicks_and_drags_with_modifiers_leave_the_program_answering(self):
        p = self.program
        rng = random.Random(20240611)
        keys = [(), ("shift",), ("alt",), ("ctrl",), ("alt", "ctrl")]
        for _ in range(120):
            x, y = rng.randrange(-20, 516), rng.randrange(-20, 416)
            action = rng.random()
            held = rng.choice(keys)
            p.key_down(*held)
            if action < 0.35:
                p.click(x, y, button=rng.choice((1, 1, 3)))
            elif action < 0.8:
                p.move(x, y)
                button = rng.choice((1, 1, 3))
                p.press(button)
                for _ in range(rng.randrange(1, 5)):
                    p.move(rng.randrange(-40, 536), rng.randrange(-40, 436))
                p.release(button)
            else:
                p.move(x, y)
            p.key_up(*held)
            p.assert_running()
            if rng.random() < 0.1:
                self.run_analysis()
        # A right click on a node or the export button may have left a menu open; Esc closes
        # it as a user would, and closes a file dialog the storm may have opened.
        for _ in range(3):
            p.key_down("Escape")
            p.key_up("Escape")
        # It still answers: a right click on tc0 shows its row, and the analysis runs.
        p.click(*p.cell_centre(0, 0), button=3)
        wait_until(lambda: p.table().rows[:1] and p.table().rows[0][:2], ["tc0", "Farbwert"],
                   what="tc0's properties after the storm")
        nodes = self.node_count()
        self.run_analysis()
        # With fewer than two nodes (the storm may hit the clear button) only one column.
        rows, columns = (nodes + 1, nodes + 3) if nodes >= 2 else (0, 1)
        table = wait_until(lambda: p.table() if p.table().headers[0] == "von - nach ->" else None,
                           what="the analysis after the storm")
        self.assertEqual((len(table.rows), len(table.headers)), (rows, columns))
        p.assert_running()


if __name__ == "__main__":
    unittest.main()
