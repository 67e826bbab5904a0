"""The MPI job's table and figures are byte for byte those of --analyse, whatever the number
of ranks and of threads per rank."""

import os
import unittest

import mpijob

import cli

# (name, kind, nodes, seed, options, locale)
CASES = [
    ("links that ignore the drawing", "random", 60, 1, [], "C.UTF-8"),
    ("nearest neighbours, duplicates, lone nodes", "near", 70, 2, [], "C.UTF-8"),
    ("no positions: laid out", "unplaced", 40, 3, [], "C.UTF-8"),
    ("fitted into the panel", "random", 50, 4, ["--fit"], "C.UTF-8"),
    ("decimal comma", "near", 45, 5, [], "de_DE.UTF-8"),
    ("one node", "random", 1, 6, [], "C.UTF-8"),
    ("two nodes", "random", 2, 7, [], "C.UTF-8"),
]


class SameAsAnalyse(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = cli.Files()

    @classmethod
    def tearDownClass(cls):
        cls.files.close()

    def test_every_kind_every_rank_count(self):
        for name, kind, nodes, seed, options, lang in CASES:
            path = self.files.write(f"netz{seed}.graphml", mpijob.network(kind, nodes, seed))
            for summary in ([], ["--summary"]):
                status, expected, err = mpijob.run_plain("--analyse", path, *options, *summary, lang=lang)
                self.assertEqual(status, 0, err)
                for ranks, binding in ((1, "none"), (2, "core"), (4, "none"), (4, "core")):
                    with self.subTest(name, summary=bool(summary), ranks=ranks, binding=binding):
                        out = os.path.join(self.files.path, "tabelle.out")
                        status, stdout, err = mpijob.run_mpi(ranks, "--analyse", path, *options, *summary,
                                                             "--output", out, binding=binding, lang=lang)
                        self.assertEqual((status, stdout, err), (0, b"", ""))
                        with open(out, "rb") as f:
                            self.assertEqual(f.read(), expected)
                        os.remove(out)

    def test_standard_output(self):
        path = self.files.write("ausgabe.graphml", mpijob.network("near", 30, 8))
        for summary in ([], ["--summary"]):
            with self.subTest(summary=bool(summary)):
                expected = mpijob.run_plain("--analyse", path, *summary)
                self.assertEqual(mpijob.run_mpi(3, "--analyse", path, *summary), expected)

    def test_unreadable_file_ends_every_rank(self):
        path = self.files.write("kaputt.graphml", "<graphml>")
        status, stdout, err = mpijob.run_mpi(3, "--analyse", path)
        plain = mpijob.run_plain("--analyse", path)
        self.assertEqual((status, stdout, err), plain)
        self.assertEqual(status, 1)


if __name__ == "__main__":
    mpijob.main()
