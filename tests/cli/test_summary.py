"""`--analyse FILE --summary`: the figures as JSON, the shortest-route ones against NetworkX
on seeded networks with several parts and lone nodes, the found-route ones against the
table that `--analyse` writes for the same file."""

import csv
import io
import json
import math
import random
import subprocess
import unittest

import networkx as nx

import cli

KEYS = {"nodes", "links", "parts", "pairs", "reached_pairs", "unreachable_pairs",
        "average_hops_found", "average_hops_shortest", "longest_route_found", "diameter",
        "radius", "detour_pairs", "largest_detour", "hop_counts_found", "hop_counts_shortest",
        "per_node"}
NODE_KEYS = {"node", "eccentricity", "average_hops_shortest", "detours"}
# Beside them, the node's name where its file gives one (its label, else its id).
NAMED_NODE_KEYS = NODE_KEYS | {"label"}


def seeded_network(seed):
    """Nodes scattered over the panel in a few parts of random trees with extra and
    duplicate links, and some lone nodes; (nodes, links) with links as index pairs."""
    rng = random.Random(seed)
    n = rng.randint(8, 45)
    nodes = [(f"n{i}", rng.randint(15, 485), rng.randint(15, 385)) for i in range(n)]
    order = list(range(n))
    rng.shuffle(order)
    lone = order[:rng.randint(0, 3)]
    rest = order[len(lone):]
    groups = rng.randint(1, 4)
    parts = [rest[g::groups] for g in range(groups)]
    links = []
    for part in parts:
        for i in range(1, len(part)):
            links.append((part[rng.randrange(i)], part[i]))
        for _ in range(rng.randint(0, len(part))):
            if len(part) >= 2:
                a, b = rng.sample(part, 2)
                links.append((a, b))
    rng.shuffle(links)
    # Some links twice, as users make them by mistake.
    links += [links[i] for i in rng.sample(range(len(links)), len(links) // 8)] if links else []
    return nodes, links


def hop_table(text):
    """The hop counts of the table --analyse writes: one list per start node."""
    rows = list(csv.reader(io.StringIO(text)))
    return [[int(v) for v in row[1:len(rows) - 1]] for row in rows[1:-1]]


def histogram(counts):
    hist = [0] * (max(counts, default=0) + 1)
    for h in counts:
        hist[h] += 1
    return hist


class Summary(unittest.TestCase):
    def setUp(self):
        self.files = cli.Files()
        self.addCleanup(self.files.close)

    def summary(self, text, *extra):
        path = self.files.write("netz.graphml", text)
        status, out, err = cli.run("--analyse", path, "--summary", *extra)
        self.assertEqual((status, err), (0, ""))
        return json.loads(out.decode("utf-8")), out

    def assertClose(self, actual, expected, what):
        self.assertTrue(math.isclose(actual, expected, rel_tol=1e-15, abs_tol=0.0), f"{what}: {actual} != {expected}")

    def test_shortest_routes_agree_with_networkx_and_found_ones_with_the_table(self):
        detour_pairs = 0
        for seed in range(1, 41):
            with self.subTest(seed=seed):
                nodes, links = seeded_network(seed)
                text = cli.graphml(nodes, [(f"n{a}", f"n{b}") for a, b in links])
                figures, _ = self.summary(text)
                status, table, err = cli.run("--analyse", self.files.write("netz.graphml", text))
                self.assertEqual((status, err), (0, ""))
                found = hop_table(table.decode("utf-8"))
                self.check(figures, len(nodes), links, found)
                detour_pairs += figures["detour_pairs"]
        # The networks hold the search's detours, or the comparison would prove little.
        self.assertGreater(detour_pairs, 100)

    def check(self, figures, n, links, found):
        self.assertEqual(set(figures), KEYS)
        graph = nx.MultiGraph()
        graph.add_nodes_from(range(n))
        graph.add_edges_from(links)
        shortest = dict(nx.all_pairs_shortest_path_length(graph))
        pairs = [(k, j) for k in range(n) for j in range(n) if k != j]
        reached = [(k, j) for k, j in pairs if j in shortest[k]]
        self.assertEqual(figures["nodes"], n)
        self.assertEqual(figures["links"], graph.number_of_edges())
        self.assertEqual(figures["parts"], nx.number_connected_components(graph))
        self.assertEqual(figures["pairs"], len(pairs))

        # The routes found reach exactly the pairs that are connected at all.
        found_reached = [(k, j) for k, j in pairs if found[k][j] > 0]
        self.assertEqual(found_reached, reached)
        self.assertEqual(figures["reached_pairs"], len(reached))
        self.assertEqual(figures["unreachable_pairs"], len(pairs) - len(reached))
        hops_found = [found[k][j] for k, j in reached]
        hops_shortest = [shortest[k][j] for k, j in reached]
        average = (lambda hops: sum(hops) / len(hops) if hops else 0.0)
        self.assertClose(figures["average_hops_found"], average(hops_found), "average_hops_found")
        self.assertClose(figures["average_hops_shortest"], average(hops_shortest), "average_hops_shortest")
        self.assertEqual(figures["longest_route_found"], max(hops_found, default=0))
        self.assertEqual(figures["hop_counts_found"], histogram(hops_found))
        self.assertEqual(figures["hop_counts_shortest"], histogram(hops_shortest))

        parts = [graph.subgraph(c) for c in nx.connected_components(graph)]
        linked = [p for p in parts if p.number_of_nodes() >= 2]
        self.assertEqual(figures["diameter"], max((nx.diameter(p) for p in linked), default=0))
        self.assertEqual(figures["radius"], min((nx.radius(p) for p in linked), default=0))
        eccentricity = {}
        for p in parts:
            eccentricity.update(nx.eccentricity(p))
        detours = [found[k][j] - shortest[k][j] for k, j in reached if found[k][j] > shortest[k][j]]
        self.assertEqual(figures["detour_pairs"], len(detours))
        self.assertEqual(figures["largest_detour"], max(detours, default=0))

        self.assertEqual([v["node"] for v in figures["per_node"]], list(range(n)))
        for k, v in enumerate(figures["per_node"]):
            self.assertEqual(set(v), NAMED_NODE_KEYS)
            self.assertEqual(v["eccentricity"], eccentricity[k], f"node {k}")
            own = [shortest[k][j] for j in shortest[k] if j != k]
            self.assertClose(v["average_hops_shortest"], average(own), f"node {k}")
            self.assertEqual(v["detours"], sum(1 for j in shortest[k] if j != k and found[k][j] > shortest[k][j]))

    def test_the_searchs_detours_are_counted(self):
        # A ring of five whose search from 0 to 4 takes 0-2-3-4 although 0-1-4 is shorter.
        text = cli.graphml([("s", 100, 100), ("a", 150, 180), ("b", 130, 105), ("c", 170, 105), ("t", 200, 100)],
                           [("s", "a"), ("a", "t"), ("s", "b"), ("b", "c"), ("c", "t")])
        figures, _ = self.summary(text)
        self.assertEqual((figures["detour_pairs"], figures["largest_detour"]), (2, 1))
        self.assertEqual(figures["hop_counts_found"], [0, 10, 8, 2])
        self.assertEqual(figures["hop_counts_shortest"], [0, 10, 10])
        self.assertEqual((figures["average_hops_found"], figures["average_hops_shortest"]), (1.6, 1.5))
        self.assertEqual([v["detours"] for v in figures["per_node"]], [1, 0, 0, 0, 1])

    def test_fewer_than_two_nodes_count_no_pairs(self):
        for nodes in ([], [("a", 50, 50)]):
            with self.subTest(nodes=len(nodes)):
                figures, _ = self.summary(cli.graphml(nodes, []))
                self.assertEqual(set(figures), KEYS)
                self.assertEqual(figures["nodes"], len(nodes))
                self.assertEqual(figures["parts"], len(nodes))
                for key in KEYS - {"nodes", "parts", "hop_counts_found", "hop_counts_shortest", "per_node"}:
                    self.assertEqual(figures[key], 0, key)
                self.assertEqual((figures["hop_counts_found"], figures["hop_counts_shortest"]), ([0], [0]))
                self.assertEqual(figures["per_node"],
                                 [{"node": 0, "label": "a", "eccentricity": 0, "average_hops_shortest": 0,
                                   "detours": 0}][:len(nodes)])

    def test_names_beside_the_numbers(self):
        # A label where the file has one, else the node's id.
        named = cli.graphml([("Valjean", 100, 100), ("m", 150, 100), ("Fantine", 200, 100)],
                            [("Valjean", "m"), ("m", "Fantine")],
                            extra_keys='<key id="kl" for="node" attr.name="label" attr.type="string"/>')
        named = named.replace('<node id="m"><data key="kx">150</data>',
                              '<node id="m"><data key="kl">Myriel</data><data key="kx">150</data>')
        figures, _ = self.summary(named)
        self.assertEqual([v.get("label") for v in figures["per_node"]], ["Valjean", "Myriel", "Fantine"])

    def test_names_from_other_tools_markup_as_the_tool_shows_them(self):
        # Graph Online's mainText; DOT's HTML-like and record labels as Graphviz draws them,
        # in the file Graphviz itself writes from them.
        graph_online = ('<graphml><graph id="Graph" uidGraph="56"><nodes>'
                        '<node positionX="355.5" positionY="186" id="0" mainText="Москва" upText="" ></node>'
                        '<node positionX="120" positionY="40" id="1" mainText="Санкт-Петербург" upText="" ></node>'
                        '</nodes><edges><edge vertex1="0" vertex2="1" isDirect="false" weight="156" useWeight="true" '
                        'hasPair="false" id="25" ></edge></edges></graph></graphml>')
        source = ('digraph {\n'
                  '  t [shape=plaintext, label=<<TABLE><TR><TD PORT="p">Stra&szlig;e</TD><TD><B>Weg</B></TD></TR>'
                  '<TR><TD COLSPAN="2">A &amp; B</TD></TR></TABLE>>];\n'
                  '  r [shape=record, label="<f0> left|<f1> mid\\ dle|<f2> right"];\n'
                  '  m [shape=Mrecord, label="{a|{b|c}}"];\n'
                  '  b [shape=box, label="<f0> a|b"];\n'
                  '  t -> r; r:f1 -> m; m -> b;\n'
                  '}\n')
        written = subprocess.run(["dot", "-Tdot"], input=source.encode(), capture_output=True,
                                 check=True).stdout.decode()
        # Graphviz keeps the markup in what it writes.
        self.assertIn("<TABLE>", written)
        self.assertIn("mid\\ dle", written)
        for name, text, labels in [
                ("Graph Online", graph_online, ["Москва", "Санкт-Петербург"]),
                ("DOT", written, ["Straße Weg A & B", "left | mid dle | right", "a | b | c", "<f0> a|b"])]:
            with self.subTest(name):
                figures, _ = self.summary(text)
                self.assertEqual([v.get("label") for v in figures["per_node"]], labels)

    def test_numbers_are_json_numbers_whatever_the_locale(self):
        path = self.files.write("netz.graphml", cli.CHAIN_OF_THREE)
        outputs = set()
        for lang in ("de_DE.UTF-8", "en_US.UTF-8", "C.UTF-8"):
            status, out, err = cli.run("-a", path, "-s", lang=lang)
            self.assertEqual((status, err), (0, ""))
            outputs.add(out)
        self.assertEqual(len(outputs), 1)
        figures = json.loads(outputs.pop().decode("utf-8"))
        self.assertEqual(figures["average_hops_found"], 8 / 6)
        self.assertIsInstance(figures["pairs"], int)

    def test_to_an_output_file_as_to_standard_output(self):
        _, out = self.summary(cli.CHAIN_OF_THREE)
        target = self.files.write("kennzahlen.json", "alt")
        path = self.files.write("netz.graphml", cli.CHAIN_OF_THREE)
        self.assertEqual(cli.run("-a", path, "--summary", "-o", target), (0, b"", ""))
        with open(target, "rb") as f:
            self.assertEqual(f.read(), out)


if __name__ == "__main__":
    cli.main()
