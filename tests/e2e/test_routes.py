"""The route behind a hop count: a cell of the analysis table, clicked or reached with the
arrow keys, shows its route in blue on the panel."""

import desktop
from desktop import wait_until
from programcase import ProgramTestCase

BLUE = (0, 0, 255)
ORANGE = (230, 159, 0)

# S, A, B, C, T, linked S-A, A-T, S-B, B-C, C-T: from S the search goes S, B, C, T (3 hops)
# although S, A, T has 2.
NODES = [(100, 100), (150, 180), (130, 105), (170, 105), (200, 100)]
LINKS = [(0, 1), (1, 4), (0, 2), (2, 3), (3, 4)]


class Routes(ProgramTestCase):
    def build_detour(self):
        for x, y in NODES:
            self.create_node(x, y)
        for a, b in LINKS:
            (ax, ay), (bx, by) = NODES[a], NODES[b]
            self.drag((ax, ay), (bx, by), keys=("alt",))
            wait_until(lambda: self.colours_near((ax + bx) // 2, (ay + by) // 2), {desktop.MAROON},
                       what=f"the link {a}-{b} drawn")

    def colours_near(self, x, y):
        """The line colours in the column of pixels through (x, y), 3 above to 3 below."""
        picture = self.program.panel_picture()
        found = {self.program.panel_pixel(x, y + dy, picture) for dy in range(-3, 4)}
        return found & {desktop.MAROON, BLUE, ORANGE}

    def route_colours(self):
        # On the route S-B and C-T; off it A-T, on the shortest route, which covers its link.
        return (self.colours_near(115, 102), self.colours_near(185, 102), self.colours_near(175, 140))

    def click_cell(self, row, column):
        table = self.program.data_view
        desktop._fresh(table)
        self.program.click_accessible(table.queryTable().getAccessibleAt(row, column))

    def test_clicked_cell_shows_its_route_and_a_caption_takes_it_away(self):
        self.build_detour()
        self.run_analysis()
        wait_until(lambda: self.program.table().rows[0][5], "3", what="3 hops from 0 to 4")
        self.click_cell(0, 5)
        wait_until(self.route_colours, ({BLUE}, {BLUE}, {ORANGE}),
                   what="the route in blue, the shortest beside it in orange")
        # The row caption has no route: the links alone again.
        self.click_cell(0, 0)
        wait_until(self.route_colours, ({desktop.MAROON}, {desktop.MAROON}, {desktop.MAROON}),
                   what="the route gone")
        # The arrow keys move the current cell back to the hop count.
        for _ in range(5):
            desktop.xdotool("key", "Right")
        wait_until(self.route_colours, ({BLUE}, {BLUE}, {ORANGE}), what="the route again")
