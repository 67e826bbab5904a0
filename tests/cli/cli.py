"""Shared by the command-line tests: the built programs, a run without any display, and
small network files.

    test_MODULE.py --program PATH --write-network PATH [unittest arguments]"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from session import make_locale  # noqa: E402

PROGRAM = None
WRITE_NETWORK = None


def main():
    global PROGRAM, WRITE_NETWORK
    import unittest
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--write-network", required=True)
    args, rest = parser.parse_known_args()
    PROGRAM = os.path.abspath(args.program)
    WRITE_NETWORK = os.path.abspath(args.write_network)
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)


_locpaths = {}


def environment(lang):
    """The environment of a user without any display, in the locale `lang`."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_NUMERIC",
                        "LANGUAGE", "LOCPATH")}
    env["LANG"] = lang
    if lang not in _locpaths:
        _locpaths[lang] = make_locale(lang) if lang not in ("C", "C.UTF-8") else ""
    if _locpaths[lang]:
        env["LOCPATH"] = _locpaths[lang]
    return env


def run(*args, lang="C.UTF-8", stdout=subprocess.PIPE):
    """Runs the program; returns (status, stdout bytes, stderr text)."""
    done = subprocess.run([PROGRAM, *args], env=environment(lang), stdout=stdout,
                          stderr=subprocess.PIPE, timeout=60)
    return done.returncode, done.stdout, done.stderr.decode("utf-8")


def graphml(nodes, edges, directed=False, extra_keys="", graph_data=""):
    """A GraphML text; `nodes` are (id, x, y) or (id, x, y, size), `edges` (source, target)."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<graphml xmlns="http://graphml.graphdrawing.org/xmlns">',
             '<key id="kx" for="node" attr.name="x" attr.type="int"/>',
             '<key id="ky" for="node" attr.name="y" attr.type="int"/>',
             '<key id="ks" for="node" attr.name="size" attr.type="int"/>' + extra_keys,
             f'<graph edgedefault="{"directed" if directed else "undirected"}">' + graph_data]
    for node in nodes:
        data = f'<data key="kx">{node[1]}</data><data key="ky">{node[2]}</data>'
        if len(node) > 3:
            data += f'<data key="ks">{node[3]}</data>'
        lines.append(f'<node id="{node[0]}">{data}</node>')
    for source, target in edges:
        lines.append(f'<edge source="{source}" target="{target}"/>')
    lines += ["</graph>", "</graphml>", ""]
    return "\n".join(lines)


# Two nodes 40 pixels apart, linked; a chain of three 0-1-2.
# One state of the progress line: the rows done of all, from a second on with the time left.
PROGRESS_STATE = re.compile(rb"(\d+) / (\d+)( Zeilen, noch etwa (\d+ s|\d+ min|\d+ h|\d+ h \d+ min))? *")


def progress_states(shown):
    """The states of the progress line that `shown` rewrites in place ("\\r0 / 900\\r12 / 900
    Zeilen, noch etwa 3 min..."): (rows done, rows, whether the time left is shown) for each;
    a last one cut short by the reading is left out. None if anything else is shown."""
    if not shown.startswith(b"\r"):
        return None
    pieces = shown[1:].split(b"\r")
    states = []
    for k, piece in enumerate(pieces):
        match = PROGRESS_STATE.fullmatch(piece)
        if match is None:
            if k == len(pieces) - 1:
                break
            return None
        states.append((int(match[1]), int(match[2]), match[3] is not None))
    return states


TWO_LINKED = graphml([("n0", 100, 100), ("n1", 140, 100)], [("n0", "n1")])
CHAIN_OF_THREE = graphml([("n0", 100, 100), ("n1", 140, 100), ("n2", 180, 100)],
                         [("n0", "n1"), ("n1", "n2")])

TWO_LINKED_CSV = ("von - nach ->,0,1,Summe,dLänge\r\n"
                  "0,0,1,1,1\r\n"
                  "1,1,0,1,1\r\n"
                  ",-,-,2,1\r\n")


def chain_csv(separator):
    def average(text):
        return f'"{text}"' if separator == "," else text
    return ("von - nach ->,0,1,2,Summe,dLänge\r\n"
            f"0,0,1,2,3,{average('1' + separator + '5')}\r\n"
            "1,1,0,1,2,1\r\n"
            f"2,2,1,0,3,{average('1' + separator + '5')}\r\n"
            f",-,-,-,8,{average('1' + separator + '33')}\r\n")


class Files:
    """A private folder for the files of one test."""

    def __init__(self):
        self._dir = tempfile.TemporaryDirectory(prefix="ea-cli-")
        self.path = self._dir.name

    def write(self, name, content):
        path = os.path.join(self.path, name)
        with open(path, "wb") as f:
            f.write(content.encode("utf-8") if isinstance(content, str) else content)
        return path

    def close(self):
        self._dir.cleanup()
