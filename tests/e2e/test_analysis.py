"""The analysis button "fP": the table in the list view and the sum labels."""

import unittest

import desktop
from desktop import TableReading, wait_until
from programcase import ProgramTestCase
from session import make_locale


def chain_table(decimal):
    return TableReading(
        ["von - nach ->", "0", "1", "2", "Summe", "dLänge"],
        [["0", "0", "1", "2", "3", f"1{decimal}5"],
         ["1", "1", "0", "1", "2", "1"],
         ["2", "2", "1", "0", "3", f"1{decimal}5"],
         ["", "-", "-", "-", "8", f"1{decimal}33"]])


class AnalysisCase(ProgramTestCase):
    def build_chain(self):
        """Nodes 0, 1, 2 in a row, linked 0-1 and 1-2 by Alt-drags."""
        for x in (105, 205, 305):
            self.create_node(x, 105)
        for a, b in ((105, 205), (205, 305)):
            self.drag((a, 105), (b, 105), keys=("alt",))
            wait_until(lambda: self.program.panel_pixel((a + b) // 2, 105), desktop.MAROON,
                       what="the link drawn")

    def analysis(self, expected):
        self.run_analysis()
        return wait_until(self.program.table, expected, what="the analysis table")


class Analysis(AnalysisCase):
    def test_tables_for_small_networks(self):
        cases = {
            "no node": TableReading(["von - nach ->"], []),
            "one node": TableReading(["von - nach ->"], []),
            "two unlinked nodes": TableReading(
                ["von - nach ->", "0", "1", "Summe", "dLänge"],
                [["0", "0", "0", "0", "0"], ["1", "0", "0", "0", "0"], ["", "-", "-", "0", "0"]]),
            "two linked nodes": TableReading(
                ["von - nach ->", "0", "1", "Summe", "dLänge"],
                [["0", "0", "1", "1", "1"], ["1", "1", "0", "1", "1"], ["", "-", "-", "2", "1"]]),
        }
        # Each step adds to the network of the one before.
        steps = {
            "no node": lambda: None,
            "one node": lambda: self.create_node(105, 105),
            "two unlinked nodes": lambda: self.create_node(205, 105),
            "two linked nodes": lambda: self.drag((105, 105), (205, 105), keys=("alt",)),
        }
        for name, expected in cases.items():
            with self.subTest(name):
                steps[name]()
                self.analysis(expected)

    def test_chain_of_three(self):
        self.build_chain()
        self.analysis(chain_table("."))
        # Running it again gives the same table.
        self.analysis(chain_table("."))

    def test_clearing_entries_after_an_analysis_keeps_its_columns(self):
        self.build_chain()
        self.analysis(chain_table("."))
        self.program.click_accessible(self.program.control("Einträge löschen"))
        wait_until(self.program.table, TableReading(chain_table(".").headers, []),
                   what="the analysis columns without rows")

    def test_sum_label_sits_above_left_of_each_node_and_follows_a_drag(self):
        self.build_chain()
        self.analysis(chain_table("."))

        def placement():
            nodes = self.nodes()
            found = []
            for text, (x, y, w, h) in self.sum_labels():
                # Which node's top-left pixel is the label's bottom-right pixel?
                owner = [n for n, (nx, ny, _, _) in nodes.items() if (nx, ny) == (x + w - 1, y + h - 1)]
                found.append((owner[0] if owner else None, text))
            return sorted(found, key=lambda item: (item[0] is None, item))

        wait_until(placement, [(0, "3"), (1, "2"), (2, "3")], what="the sum labels beside their nodes")
        # The label's text shows in the panel's dark text colour above-left of node 2.
        p = self.program
        _, (x, y, w, h) = [label for label in self.sum_labels() if label[0] == "3"][-1]
        picture = p.panel_picture()
        dark = [p.panel_pixel(i, j, picture) for i in range(x, x + w) for j in range(y, y + h)
                if 0 <= i < 496 and 0 <= j < 396 and max(p.panel_pixel(i, j, picture)) < 100]
        self.assertTrue(dark, "no text pixels in a sum label")

        self.drag((305, 105), (355, 205), steps=3)
        wait_until(lambda: self.nodes()[2], (345, 195, 20, 20), what="node 2 moved")
        wait_until(placement, [(0, "3"), (1, "2"), (2, "3")], what="the sum label to follow node 2")


class GermanLocale(AnalysisCase):
    lang = "de_DE.UTF-8"

    @classmethod
    def setUpClass(cls):
        locpath = make_locale(cls.lang)
        if locpath is None:
            raise unittest.SkipTest(f"the locale {cls.lang} cannot be made here")
        cls.locpath = locpath

    def test_chain_of_three_shows_decimal_commas(self):
        self.build_chain()
        self.analysis(chain_table(","))


if __name__ == "__main__":
    unittest.main()
