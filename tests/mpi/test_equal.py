"""The MPI job's table and figures are byte for byte those of --analyse, whatever the number
of ranks and of threads per rank."""

import os
import unittest

import mpijob

import cli

# (name, kind, nodes, seed, options, locale, rank counts for the table, for --summary);
# mpirun takes a second or more to start, so each rank count reads every kind's table
# but only one kind's figures.
CASES = [
    ("links that ignore the drawing, fitted", "random", 60, 1, ["--fit"], "C.UTF-8", (1, 2, 4), (4,)),
    ("nearest neighbours, duplicates, lone nodes, decimal comma", "near", 70, 2, [], "de_DE.UTF-8", (1, 2, 4), (2,)),
    ("no positions: laid out", "unplaced", 40, 3, [], "C.UTF-8", (1, 2, 4), (1,)),
    ("more ranks than rows", "random", 2, 7, [], "C.UTF-8", (4,), (4,)),
    ("one node", "random", 1, 6, [], "C.UTF-8", (2,), (2,)),
]
# One thread per rank with two ranks, every core per rank otherwise: the thread counts differ.
BINDING = {1: "none", 2: "core", 4: "none"}


class SameAsAnalyse(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = cli.Files()

    @classmethod
    def tearDownClass(cls):
        cls.files.close()

    def test_every_kind_every_rank_count(self):
        for name, kind, nodes, seed, options, lang, table_ranks, summary_ranks in CASES:
            path = self.files.write(f"netz{seed}.graphml", mpijob.network(kind, nodes, seed))
            for summary, rank_counts in (([], table_ranks), (["--summary"], summary_ranks)):
                status, expected, err = mpijob.run_plain("--analyse", path, *options, *summary, lang=lang)
                self.assertEqual(status, 0, err)
                for ranks in rank_counts:
                    binding = BINDING[ranks]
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

    def test_progress_on_the_first_rank(self):
        # Some seconds of searching with one thread per rank, so that the time left shows.
        rows = 320
        path = self.files.write("fortschritt.graphml", mpijob.network("random", rows, 9))
        status, expected, err = mpijob.run_plain("--analyse", path)
        self.assertEqual(status, 0, err)
        out = os.path.join(self.files.path, "tabelle.csv")
        status, stdout, err = mpijob.run_mpi(2, "--analyse", path, "--progress", "--output", out, binding="core")
        self.assertEqual((status, stdout), (0, b""), err)
        with open(out, "rb") as f:
            self.assertEqual(f.read(), expected)
        # mpirun hands the first rank's standard error on as it comes: the line rewritten in
        # place, the last count standing on it.
        self.assertTrue(err.endswith("\n"), err)
        states = cli.progress_states(err[:-1].encode())
        self.assertIsNotNone(states, err)
        self.assertEqual(len(states), err.count("\r"), err)
        self.assertEqual((states[0], states[-1]), ((0, rows, False), (rows, rows, False)))
        done = [d for d, _, _ in states]
        self.assertEqual(done, sorted(done))
        self.assertTrue(any(shows_left for _, _, shows_left in states), err)

    def test_unreadable_file_ends_every_rank(self):
        path = self.files.write("kaputt.graphml", "<graphml>")
        status, stdout, err = mpijob.run_mpi(3, "--analyse", path)
        plain = mpijob.run_plain("--analyse", path)
        self.assertEqual((status, stdout, err), plain)
        self.assertEqual(status, 1)


if __name__ == "__main__":
    mpijob.main()
