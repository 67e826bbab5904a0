"""Files other graph tools write, made here in each tool's documented shape: --analyse gives
the table of our own file holding the positions rounded halves to even, --fit that of the
drawing fitted into the panel as the window fits it."""

import json
import os
import random
import re
import subprocess
import unittest

import cli

PANEL = (496, 396)


def pixel_size(size):
    # Python's round() is to nearest, halves to even, as the program rounds.
    return min(200, max(15, round(size)))


def fitted_size(size, scale):
    """A disc shrinks with the drawing, never below 15, never above its own size."""
    own = pixel_size(size)
    return own if scale >= 1 else min(own, max(15, round(own * scale)))


def largest_scale(span, room, largest):
    """The largest scale at which the span and the largest disc, shrunk with it, fit."""
    scale = (room - largest) / span
    if scale >= 1:
        return scale
    scale = room / (span + largest)
    if scale * largest < 15:
        scale = (room - 15) / span
    size = fitted_size(largest, scale)
    filling = (room - size) / span
    return filling if fitted_size(largest, filling) <= size else min(scale, filling)


def fitted(nodes, y_up=False):
    """The fit written apart from the program's: `nodes` are (id, x, y, size); with `y_up`
    the file's y runs upward and the drawing is turned upright."""
    largest = max(pixel_size(n[3]) for n in nodes)
    low = [min(n[1] for n in nodes), min(n[2] for n in nodes)]
    high = [max(n[1] for n in nodes), max(n[2] for n in nodes)]
    span = [high[0] - low[0], high[1] - low[1]]
    scales = [largest_scale(span[a], PANEL[a], largest) for a in (0, 1) if span[a] > 0]
    scale = min(scales) if scales else 1.0
    size = fitted_size(largest, scale)
    target = [round(size / 2) + (PANEL[a] - size - scale * span[a]) / 2 for a in (0, 1)]
    return [(n[0], target[0] + scale * (n[1] - low[0]),
             target[1] + scale * ((high[1] - n[2]) if y_up else (n[2] - low[1])), fitted_size(n[3], scale))
            for n in nodes]


def rounded(nodes):
    return [(n[0], round(n[1]), round(n[2]), pixel_size(n[3])) for n in nodes]


def yed_graphml(nodes, edges):
    """yEd's GraphML: each node's box as y:Geometry (top-left corner, width, height) inside a
    y:ShapeNode; `nodes` are (id, centre x, centre y, side)."""
    lines = ['<?xml version="1.0" encoding="UTF-8" standalone="no"?>',
             '<graphml xmlns="http://graphml.graphdrawing.org/xmlns" '
             'xmlns:y="http://www.yworks.com/xml/graphml" yfiles.version="x">',
             '  <key for="node" id="d6" yfiles.type="nodegraphics"/>',
             '  <key for="edge" id="d10" yfiles.type="edgegraphics"/>',
             '  <graph edgedefault="directed" id="G">']
    for node_id, x, y, side in nodes:
        lines.append(f'    <node id="{node_id}"><data key="d6"><y:ShapeNode>'
                     f'<y:Geometry height="{side}" width="{side}" x="{x - side / 2!r}" y="{y - side / 2!r}"/>'
                     '<y:Fill color="#FFCC00" transparent="false"/><y:Shape type="ellipse"/>'
                     '</y:ShapeNode></data></node>')
    for i, (a, b) in enumerate(edges):
        lines.append(f'    <edge id="e{i}" source="{a}" target="{b}"><data key="d10"><y:PolyLineEdge/></data></edge>')
    lines += ['  </graph>', '</graphml>', '']
    return "\n".join(lines)


def gexf(nodes, edges):
    """Gephi's GEXF 1.3: viz:position and viz:size per node (Gephi's sizes run 4 to 100)."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<gexf xmlns="http://gexf.net/1.3" xmlns:viz="http://gexf.net/1.3/viz" version="1.3">',
             '  <meta lastmodifieddate="2024-01-01"><creator>Gephi 0.10</creator></meta>',
             '  <graph defaultedgetype="undirected" mode="static">', '    <nodes>']
    for node_id, x, y, size in nodes:
        lines.append(f'      <node id="{node_id}" label="{node_id}"><viz:size value="{size!r}"/>'
                     f'<viz:position x="{x!r}" y="{y!r}" z="0.0"/><viz:color r="0" g="0" b="0"/></node>')
    lines.append('    </nodes>\n    <edges>')
    for i, (a, b) in enumerate(edges):
        lines.append(f'      <edge id="{i}" source="{a}" target="{b}" weight="1.0"/>')
    lines += ['    </edges>', '  </graph>', '</gexf>', '']
    return "\n".join(lines)


def gml(nodes, edges):
    """GML as igraph and Gephi write it: numeric ids, graphics [ x y w h ]."""
    index = {n[0]: i for i, n in enumerate(nodes)}
    lines = ['Creator "igraph version 0.10"', "Version 1", "graph", "[", "  directed 0"]
    for node_id, x, y, size in nodes:
        lines += ["  node", "  [", f"    id {index[node_id]}", f'    label "{node_id}"',
                  f"    graphics [ x {x!r} y {y!r} w {size!r} h {size!r} ]", "  ]"]
    for a, b in edges:
        lines += ["  edge", "  [", f"    source {index[a]}", f"    target {index[b]}", "  ]"]
    lines += ["]", ""]
    return "\n".join(lines)


def wolfram_number(value):
    """A machine number as the Wolfram Language writes it: a precision mark, its exponent as *^."""
    text = repr(value)
    if "e" in text:
        mantissa, exponent = text.split("e")
        return f"{mantissa}`*^{int(exponent)}"
    return text + "`"


def random_network(seed, count, spread, origin=(0.0, 0.0)):
    rng = random.Random(seed)
    nodes = [(f"n{i}", origin[0] + rng.uniform(-spread, spread), origin[1] + rng.uniform(-spread, spread),
              rng.choice((30.0, 30.0, 45.5, 60.0))) for i in range(count)]
    edges = [(f"n{i}", f"n{rng.randrange(i)}") for i in range(1, count)]
    edges += [(f"n{rng.randrange(count)}", f"n{rng.randrange(count)}") for _ in range(count // 2)]
    return nodes, [e for e in edges if e[0] != e[1]]


class Formats(unittest.TestCase):
    def setUp(self):
        self.files = cli.Files()
        self.addCleanup(self.files.close)

    def analysed(self, path, *options):
        status, out, err = cli.run("--analyse", path, *options)
        self.assertEqual((status, err), (0, ""), path)
        return out

    def oracle(self, nodes, edges):
        return self.analysed(self.files.write("oracle.graphml", cli.graphml(nodes, edges)))

    def check(self, name, text, nodes, edges, y_up=False):
        """As given and fitted, against our own file with the rounded positions."""
        path = self.files.write(name, text)
        self.assertEqual(self.analysed(path), self.oracle(rounded(nodes), edges))
        self.assertEqual(self.analysed(path, "--fit"), self.oracle(rounded(fitted(nodes, y_up)), edges))

    def test_yed_graphml_thousands_below_zero(self):
        nodes, edges = random_network(1, 40, 3000.0)
        self.check("yed.graphml", yed_graphml(nodes, edges), nodes, edges)

    def test_gexf_of_gephi_around_zero(self):
        nodes, edges = random_network(3, 50, 400.0)
        nodes = [(n[0], n[1], n[2], 4.0 + i % 97) for i, n in enumerate(nodes)]
        self.check("gephi.gexf", gexf(nodes, edges), nodes, edges)

    def test_gml_recognised_by_content_whatever_its_name(self):
        nodes, edges = random_network(4, 30, 220.0, origin=(250.0, 200.0))
        for name in ("netz.gml", "netz.graphml", "netz"):
            with self.subTest(name):
                self.check(name, gml(nodes, edges), nodes, edges)

    def test_dot_with_pos_from_neato(self):
        # Graphviz's own tool writes pos (points) and width and height (inches).
        rng = random.Random(5)
        count = 25
        edges = [(f"v{i}", f"v{rng.randrange(i)}") for i in range(1, count)]
        edges += [(f"v{rng.randrange(count)}", f"v{rng.randrange(count)}") for _ in range(10)]
        edges = [e for e in edges if e[0] != e[1]]
        source = "graph G {\n" + "".join(f"  {a} -- {b};\n" for a, b in edges) + "}\n"
        laid_out = subprocess.run(["neato", "-Tdot", "-Gstart=5"], input=source.encode(), capture_output=True,
                                  check=True).stdout.decode()
        # Nodes as first declared in neato's output, edges in its order.
        nodes, order, written = {}, [], []
        for statement in re.finditer(r'^\s*(\w+)(?:\s*--\s*(\w+))?\s*\[(.*?)\];', laid_out, re.M | re.S):
            name, other, attributes = statement.groups()
            if other:
                written.append((name, other))
                continue
            if name in ("graph", "node", "edge"):
                continue
            pos = re.search(r'pos="([-\d.e]+),([-\d.e]+)"', attributes)
            width = float(re.search(r'width=([\d.]+)', attributes).group(1))
            height = float(re.search(r'height=([\d.]+)', attributes).group(1))
            nodes[name] = (name, float(pos.group(1)), float(pos.group(2)), min(width, height) * 72)
            order.append(name)
        self.assertEqual(len(order), count)
        self.assertEqual(len(written), len(edges))
        # Graphviz's y runs upward: fitted upright.
        self.check("neato.dot", laid_out, [nodes[n] for n in order], written, y_up=True)

    def test_without_positions_laid_out_the_same_every_time(self):
        nodes, edges = random_network(6, 60, 1.0)
        text = "graph {\n" + "".join(f"  {a} -- {b};\n" for a, b in edges) + "}\n"
        path = self.files.write("ohne.dot", text)
        first = self.analysed(path)
        self.assertEqual(self.analysed(path), first)
        # Laid out and fitted either way.
        self.assertEqual(self.analysed(path, "--fit"), first)

    def test_formats_not_read_are_named(self):
        read = "gelesen werden GraphML, GEXF, GML, DOT, Pajek, JSON (Cytoscape, Gephi), SIF und Kantenlisten."
        cases = [("cytoscape.xgmml", '<?xml version="1.0"?>\n<graph label="n" xmlns="http://www.cs.rpi.edu/XGMML">'
                                     '<node id="1" label="a"/></graph>',
                  "Zeile 2: Das ist eine XGMML-Datei (Cytoscape); " + read),
                 ("netz.dl", "DL N=2 FORMAT=EDGELIST1\nDATA:\n1 2\n", "Zeile 1: Das ist eine UCINET-DL-Datei; " + read),
                 ("netz.tlp", '(tlp "2.0"\n(nodes 0..1)\n(edge 0 0 1)\n)\n', "Zeile 1: Das ist eine Tulip-Datei (TLP); " + read),
                 ("netz.dgs", "DGS004\nnull 0 0\nan a\n", "Zeile 1: Das ist eine GraphStream-Datei (DGS); " + read),
                 ("netz.g6", "Bw\n", "Zeile 1: Das ist graph6; " + read),
                 ("graphson.json", '{"id":1,"label":"person","outE":{}}\n{"id":2,"label":"person"}\n',
                  "Das ist GraphSON (TinkerPop); " + read),
                 ("brief.txt", "Lieber Herr Müller\nanbei die Daten vom Montag.\n", "Zeile 1: Das ist keine Netzdatei; " + read)]
        for name, text, fault in cases:
            with self.subTest(name):
                status, out, err = cli.run("--analyse", self.files.write(name, text))
                self.assertEqual((status, out, err.count("\n")), (1, b"", 1))
                self.assertIn(fault, err)

    def test_a_spreadsheet_table_of_links_analyses(self):
        # As a German spreadsheet saves it: semicolons, a header, a weight with a decimal comma.
        path = self.files.write("tabelle.csv", "von;nach;Gewicht\nKöln;Bonn;1,5\nBonn;Aachen;2\n")
        status, out, err = cli.run("--analyse", path, "--summary")
        self.assertEqual((status, err), (0, ""))
        summary = json.loads(out)
        self.assertEqual([p["label"] for p in summary["per_node"]], ["Köln", "Bonn", "Aachen"])
        self.assertEqual((summary["links"], summary["parts"]), (2, 1))

    def test_a_pajek_project_opens_its_first_network_and_says_how_many_it_left_out(self):
        path = self.files.write("projekt.paj", "*Network eins\n*Vertices 2\n1 a 0.2 0.5\n2 b 0.8 0.5\n*Edges\n1 2\n"
                                               "*Network zwei\n*Vertices 1\n*Network drei\n*Vertices 1\n")
        status, out, err = cli.run("--analyse", path)
        self.assertEqual(status, 0, err)
        self.assertEqual(err, f"„{path}“: Die Datei enthält 3 Netze; geöffnet ist das erste, 2 weitere sind "
                              "weggelassen.\n")
        self.assertEqual(out.count(b"\r\n"), 4)

    def test_self_loops_left_out_and_counted_in_one_line(self):
        nodes, edges = random_network(7, 12, 200.0, origin=(250.0, 200.0))
        nodes = rounded(nodes)
        loops = [("n3", "n3"), ("n0", "n0")]
        # Between the other edges, which keep their order.
        with_loops = edges[:2] + loops[:1] + edges[2:] + loops[1:]
        dot = ("graph {\n" + "".join(f'  {n} [pos="{x},{y}", width={s / 72!r}, height={s / 72!r}];\n'
                                       for n, x, y, s in nodes)
               + "".join(f"  {a} -- {b};\n" for a, b in with_loops) + "}\n")
        cases = [("netz.graphml", cli.graphml(nodes, with_loops)), ("gephi.gexf", gexf(nodes, with_loops)),
                 ("igraph.gml", gml(nodes, with_loops)), ("netz.dot", dot)]
        expected = self.oracle(nodes, edges)
        for name, text in cases:
            with self.subTest(name):
                path = self.files.write(name, text)
                status, out, err = cli.run("--analyse", path)
                self.assertEqual((status, out), (0, expected), err)
                self.assertEqual(err, f"„{path}“: 2 Kanten verbinden einen Node mit sich selbst; sie sind "
                                      "weggelassen, denn sie ändern keine Route.\n")

    def test_graph_online_xml(self):
        # Graph Online: a <graphml> root without namespace, its nodes and edges in wrappers; it
        # writes an edge's ends as vertex1 and vertex2, and source and target are read too.
        nodes, edges = random_network(8, 15, 200.0, origin=(250.0, 200.0))
        index = {n[0]: i for i, n in enumerate(nodes)}
        for first, second in (("vertex1", "vertex2"), ("source", "target")):
            with self.subTest(first):
                text = ('<?xml version="1.0" encoding="UTF-8"?><graphml><graph id="Graph" uidGraph="15" '
                        'uidEdge="10020"><nodes>'
                        + "".join(f'<node positionX="{x!r}" positionY="{y!r}" id="{index[n]}" mainText="Город {n}" '
                                  'upText="" ></node>' for n, x, y, _ in nodes)
                        + "</nodes><edges>"
                        + "".join(f'<edge {first}="{index[a]}" {second}="{index[b]}" isDirect="false" '
                                  f'weight="156" useWeight="true" hasPair="false" id="{25 + i}" ></edge>'
                                  for i, (a, b) in enumerate(edges))
                        + "</edges></graph></graphml>")
                path = self.files.write("graphonline.graphml", text)
                plain = [(n, x, y, 20) for n, x, y, _ in nodes]
                self.assertEqual(self.analysed(path), self.oracle(rounded(plain), edges))

    def test_wolfram_vertex_coordinates_fitted_upright(self):
        # The Wolfram Language: each centre one string, numbers with precision marks, y upward.
        nodes, edges = random_network(9, 20, 3.0)
        text = ("<?xml version='1.0' encoding='UTF-8'?>\n<graphml xmlns='http://graphml.graphdrawing.org/xmlns'>\n"
                " <key for='node' id='VertexCoordinates' attr.name='VertexCoordinates' attr.type='string' />\n"
                " <graph id='Graph' edgedefault='undirected'>\n"
                + "".join(f"  <node id='{n}'>\n   <data key='VertexCoordinates'>List[{wolfram_number(x)}, "
                          f"{wolfram_number(y)}]</data>\n  </node>\n" for n, x, y, _ in nodes)
                + "".join(f"  <edge source='{a}' target='{b}' />\n" for a, b in edges)
                + " </graph>\n</graphml>\n")
        plain = [(n, x, y, 20) for n, x, y, _ in nodes]
        self.check("wolfram.graphml", text, plain, edges, y_up=True)

    def test_beyond_the_coordinate_limit_read_with_fit(self):
        # Graphviz's circo spreads a large ring over millions of points.
        nodes = [(f"v{i}", 1037500.0 * (i % 4), 250000.0 * (i // 4), 36.0) for i in range(8)]
        edges = [(f"v{i}", f"v{(i + 1) % 8}") for i in range(8)]
        dot = ("graph {\n" + "".join(f'  {n} [pos="{x!r},{y!r}", width=0.5, height=0.5];\n' for n, x, y, _ in nodes)
               + "".join(f"  {a} -- {b};\n" for a, b in edges) + "}\n")
        path = self.files.write("circo.dot", dot)
        status, out, err = cli.run("--analyse", path, lang="de_DE.UTF-8")
        self.assertEqual((status, out, err.count("\n")), (1, b"", 1), err)
        self.assertTrue(err.endswith("x von Node „v1“ liegt außerhalb von -100000 bis 100000: 1037500. "
                                     "Mit --fit wird sie gelesen, in die Zeichenfläche eingepasst.\n"), err)
        self.assertEqual(self.analysed(path, "--fit"), self.oracle(rounded(fitted(nodes, y_up=True)), edges))

    def test_files_that_would_lose_something_are_refused_naming_it(self):
        two = [("a", 0, 0), ("b", 30, 40)]
        cases = [
            ("nodes in a wrapper", "wrapper.graphml",
             cli.graphml(two, []).replace('<node id="a"', '<nodes><node id="a"').replace("</graph>", "</nodes></graph>"),
             "aber ein Element „nodes“; so geschriebene Nodes werden nicht gelesen."),
            ("second graph in a DOT file", "zwei.dot", "graph a { x -- y }\ngraph b { z }\n",
             "Die Datei enthält mehr als einen Graphen: nach dem ersten folgt der Graph „b“"),
            ("GML keys in capitals", "gross.gml", "Graph [\n  Node [ Id 0 ]\n]\n",
             "Zeile 1: „Graph“ ist kein Schlüssel von GML: GMLs Schlüssel werden klein geschrieben („graph“)."),
            ("GML in UTF-16", "breit.gml", "\ufeffgraph [ node [ id 0 ] ]\n".encode("utf-16-le"),
             "Das ist GML in UTF-16; GML wird nur in UTF-8 gelesen"),
        ]
        for name, file, text, fault in cases:
            with self.subTest(name):
                status, out, err = cli.run("--analyse", self.files.write(file, text), lang="de_DE.UTF-8")
                self.assertEqual((status, out, err.count("\n")), (1, b"", 1), err)
                self.assertIn(fault, err)

    def test_fit_of_a_file_of_our_own(self):
        # Fitting moves and scales it; without --fit it is analysed exactly as saved.
        nodes, edges = random_network(2, 25, 150.0, origin=(250.0, 200.0))
        nodes = rounded(nodes)
        self.check("eigen.graphml", cli.graphml(nodes, edges), nodes, edges)

    def test_fit_only_with_analyse(self):
        status, out, err = cli.run("--fit")
        self.assertEqual((status, out), (2, b""))
        self.assertIn("„--fit“ gilt nur zusammen mit „--analyse“.", err)


if __name__ == "__main__":
    cli.main()
