"""The network file against NetworkX, both ways: our files read in networkx.read_graphml,
and files that networkx.write_graphml writes analyse with --analyse; and the other formats
NetworkX writes (Pajek, edge lists, Cytoscape JSON) read as NetworkX reads them."""

import json
import os
import random
import subprocess
import unittest
from collections import Counter
from xml.etree import ElementTree

import networkx as nx

import cli


class Files(unittest.TestCase):
    def setUp(self):
        self.files = cli.Files()
        self.addCleanup(self.files.close)

    def path(self, name):
        return os.path.join(self.files.path, name)


class OurFilesReadInNetworkX(Files):
    SEEDS = (1, 2, 3)

    def written(self, seed):
        graphml, expected = self.path(f"netz{seed}.graphml"), self.path(f"netz{seed}.json")
        subprocess.run([cli.WRITE_NETWORK, str(seed), graphml, expected], check=True)
        with open(expected) as f:
            return graphml, json.load(f)

    def test_nodes_edges_and_data_as_written(self):
        for seed in self.SEEDS:
            with self.subTest(seed=seed):
                graphml, expected = self.written(seed)
                graph = nx.read_graphml(graphml)
                self.assertFalse(graph.is_directed())
                ids = [f"n{i}" for i in range(len(expected["nodes"]))]
                self.assertEqual(list(graph.nodes), ids)
                for node_id, node in zip(ids, expected["nodes"]):
                    data = graph.nodes[node_id]
                    self.assertEqual((data["x"], data["y"], data["size"]), (node["x"], node["y"], node["size"]))
                    self.assertIsInstance(data["x"], int)
                # Duplicate links make it a multigraph: every link is one edge.
                self.assertEqual(graph.number_of_edges(), len(expected["links"]))
                self.assertEqual(Counter(frozenset(e) for e in graph.edges()),
                                 Counter(frozenset((f"n{a}", f"n{b}")) for a, b in expected["links"]))
                self.assertEqual([int(v) for v in graph.graph["cells"].split(" ")], expected["cells"])

    def test_rewritten_by_networkx_analyses_like_the_same_network_in_its_edge_order(self):
        # NetworkX keeps the nodes' order but writes a multigraph's edges node by node, so
        # the links come back in another order; the table must be that of our own file
        # holding the same nodes and the links in the order networkx wrote them.
        for seed in self.SEEDS:
            with self.subTest(seed=seed):
                graphml, expected = self.written(seed)
                rewritten = self.path("wieder.graphml")
                nx.write_graphml(nx.read_graphml(graphml), rewritten)
                namespace = {"g": "http://graphml.graphdrawing.org/xmlns"}
                edges = [(e.get("source"), e.get("target"))
                         for e in ElementTree.parse(rewritten).getroot().iterfind("g:graph/g:edge", namespace)]
                self.assertEqual(len(edges), len(expected["links"]))
                nodes = [(f"n{i}", n["x"], n["y"], n["size"]) for i, n in enumerate(expected["nodes"])]
                same = self.files.write("gleich.graphml", cli.graphml(nodes, edges))
                status, theirs, err = cli.run("-a", rewritten)
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(theirs, cli.run("-a", same)[1])


class NetworkXFilesAnalyse(Files):
    def analysed(self, graph, lang="C.UTF-8"):
        path = self.path("nx.graphml")
        nx.write_graphml(graph, path)
        status, out, err = cli.run("--analyse", path, lang=lang)
        self.assertEqual((status, err), (0, ""))
        return out.decode("utf-8")

    def chain(self, kind):
        graph = kind()
        # Any ids, integer x and y only: size 20, start cells.
        for name, x in (("links", 100), ("mitte", 140), ("rechts", 180)):
            graph.add_node(name, x=x, y=100)
        graph.add_edge("links", "mitte")
        graph.add_edge("mitte", "rechts")
        return graph

    def test_chain_of_three_undirected_and_directed(self):
        for kind in (nx.Graph, nx.DiGraph):
            with self.subTest(kind.__name__):
                self.assertEqual(self.analysed(self.chain(kind)), cli.chain_csv("."))
                self.assertEqual(self.analysed(self.chain(kind), lang="de_DE.UTF-8"), cli.chain_csv(","))

    def test_two_linked_nodes_with_sizes_and_cells(self):
        graph = nx.Graph(cells=" ".join(["0"] * 500))
        graph.add_node(0, x=100, y=100, size=15)
        graph.add_node(1, x=140, y=100, size=200)
        graph.add_edge(1, 0)
        self.assertEqual(self.analysed(graph), cli.TWO_LINKED_CSV)

    def test_a_directed_edge_each_way_is_two_links(self):
        graph = nx.DiGraph()
        graph.add_node("a", x=0, y=0)
        graph.add_node("b", x=50, y=0)
        graph.add_edge("a", "b")
        graph.add_edge("b", "a")
        self.assertEqual(self.analysed(graph),
                         "von - nach ->,0,1,Summe,dLänge\r\n0,0,1,1,1\r\n1,1,0,1,1\r\n,-,-,2,1\r\n")

    def test_float_positions_analyse_as_their_rounded_positions(self):
        # A layout's floats as NetworkX writes them (attr.type double, "10.0" for whole
        # numbers), halves among them: the table is that of our own file holding the
        # positions rounded halves to even, which Python's round() does too.
        rng = random.Random(20)
        graph = nx.gnm_random_graph(30, 50, seed=4)
        for node in graph.nodes:
            graph.nodes[node]["x"] = rng.uniform(15.0, 480.0)
            graph.nodes[node]["y"] = rng.uniform(15.0, 380.0)
        graph.nodes[0].update(x=10.0, y=12.5)
        graph.nodes[1].update(x=101.5, y=-0.5)
        path = self.path("nx.graphml")
        nx.write_graphml(graph, path)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        self.assertIn('attr.type="double"', text)
        self.assertIn(">10.0<", text)
        namespace = {"g": "http://graphml.graphdrawing.org/xmlns"}
        edges = [(e.get("source"), e.get("target"))
                 for e in ElementTree.parse(path).getroot().iterfind("g:graph/g:edge", namespace)]
        nodes = [(str(n), round(d["x"]), round(d["y"])) for n, d in graph.nodes(data=True)]
        self.assertEqual(nodes[1][1:], (102, 0))
        oracle = self.files.write("gerundet.graphml", cli.graphml(nodes, edges))
        status, out, err = cli.run("--analyse", path)
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out, cli.run("--analyse", oracle)[1])


class OtherFormatsReadAsNetworkXReadsThem(Files):
    """Pajek, edge lists and Cytoscape JSON as NetworkX writes them: the same nodes in the same
    order with the same names as NetworkX reads back, the same links."""

    def summary(self, path, *options):
        status, out, err = cli.run("--analyse", path, "--summary", *options)
        self.assertEqual((status, err), (0, ""))
        return json.loads(out)

    def graph(self, seed):
        graph = nx.gnm_random_graph(14, 24, seed=seed)
        return nx.relabel_nodes(graph, {n: f"Ort {n} Köln" if n % 3 == 0 else f"n{n}" for n in graph})

    def test_pajek_with_positions_analyses_as_the_same_drawing_on_the_panel(self):
        # Pajek's unit square spans the panel's 496 × 396 pixels, y downward.
        for seed in (1, 2, 3):
            with self.subTest(seed=seed):
                rng = random.Random(seed)
                graph = self.graph(seed)
                for n in graph:
                    graph.nodes[n].update(x=rng.uniform(0.05, 0.95), y=rng.uniform(0.05, 0.95))
                path = self.path("netz.net")
                nx.write_pajek(graph, path)
                theirs = nx.read_pajek(path)
                names = [str(n) for n in theirs]
                self.assertEqual(names, [str(n) for n in graph])
                summary = self.summary(path)
                self.assertEqual([p["label"] for p in summary["per_node"]], names)
                self.assertEqual(summary["links"], theirs.number_of_edges())
                number = {n: i for i, n in enumerate(graph)}
                nodes = [(f"v{i}", round(d["x"] * 496), round(d["y"] * 396)) for i, (_, d) in
                         enumerate(graph.nodes(data=True))]
                edges = [(f"v{number[a]}", f"v{number[b]}") for a, b in graph.edges()]
                self.assertEqual(Counter(frozenset((names[int(a[1:])], names[int(b[1:])])) for a, b in edges),
                                 Counter(frozenset(e) for e in theirs.edges()))
                oracle = self.files.write("gleich.graphml", cli.graphml(nodes, edges))
                status, out, err = cli.run("--analyse", path)
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(out, cli.run("--analyse", oracle)[1])

    def test_pajek_without_layout_is_laid_out(self):
        # NetworkX writes 0.0 0.0 for every node without a position.
        graph = nx.DiGraph(self.graph(4))
        path = self.path("netz.net")
        nx.write_pajek(graph, path)
        with open(path, encoding="utf-8") as f:
            self.assertIn("*arcs", f.read())
        theirs = nx.read_pajek(path)
        summary = self.summary(path)
        self.assertEqual([p["label"] for p in summary["per_node"]], [str(n) for n in theirs])
        self.assertEqual(summary["links"], theirs.number_of_edges())
        self.assertEqual(summary["parts"], nx.number_weakly_connected_components(theirs))

    def test_edge_lists_with_and_without_data(self):
        graph = nx.gnm_random_graph(30, 45, seed=7)
        for n in graph:
            graph.nodes[n]["unused"] = 1
        for u, v in graph.edges():
            graph.edges[u, v]["weight"] = (u + v) % 5
        for name, write in (("plain", lambda g, p: nx.write_edgelist(g, p, data=False)),
                            ("with data", lambda g, p: nx.write_edgelist(g, p)),
                            ("weighted", nx.write_weighted_edgelist),
                            ("csv", lambda g, p: nx.write_edgelist(g, p, delimiter=",", data=["weight"]))):
            with self.subTest(name):
                path = self.path("netz.txt")
                write(graph, path)
                theirs = nx.read_edgelist(path, delimiter="," if name == "csv" else None,
                                          create_using=nx.MultiGraph, data=False)
                summary = self.summary(path)
                # In the order of first appearance, as NetworkX reads them.
                self.assertEqual([p["label"] for p in summary["per_node"]], list(theirs))
                self.assertEqual(summary["links"], theirs.number_of_edges())

    def test_cytoscape_json(self):
        graph = self.graph(5)
        path = self.path("netz.cyjs")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(nx.cytoscape_data(graph), f, ensure_ascii=False)
        with open(path, encoding="utf-8") as f:
            theirs = nx.cytoscape_graph(json.load(f))
        summary = self.summary(path)
        self.assertEqual([p["label"] for p in summary["per_node"]], [str(n) for n in theirs])
        self.assertEqual(summary["links"], theirs.number_of_edges())


if __name__ == "__main__":
    cli.main()
