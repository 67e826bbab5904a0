"""A rank killed mid-run ends the whole job within seconds, the output as it was; SIGINT or
the scheduler's cancel (SIGTERM) ends it with status 130 and nothing written."""

import os
import signal
import subprocess
import sys
import time
import unittest

import mpijob

import cli

# Links that ignore the drawing: with one thread per rank, some seconds of searching.
NODES = 260
OLD = b"die alte Tabelle\n"


class Faults(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = cli.Files()
        cls.network = cls.files.write("gross.graphml", mpijob.network("random", NODES, 11))

    @classmethod
    def tearDownClass(cls):
        cls.files.close()

    def start(self, ranks, quiet=True):
        self.output = self.files.write("tabelle.csv", OLD)
        command = mpijob.mpirun_command(ranks, "--analyse", self.network, "--output", self.output, binding="core")
        if not quiet:
            command.remove("-q")
        process = subprocess.Popen(command, env=mpijob.environment(), stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, start_new_session=True)
        self.addCleanup(mpijob.kill_tree, process)
        self.addCleanup(process.stdout.close)
        self.addCleanup(process.stderr.close)
        return process

    def finish(self, process, seconds):
        """(status, stdout, stderr, seconds taken) once the job has ended."""
        began = time.monotonic()
        stdout, stderr = process.communicate(timeout=seconds)
        return process.returncode, stdout, stderr.decode("utf-8", "replace"), time.monotonic() - began

    def assert_untouched(self):
        with open(self.output, "rb") as f:
            self.assertEqual(f.read(), OLD)
        self.assertEqual(sorted(os.listdir(self.files.path)), ["gross.graphml", "tabelle.csv"])

    def test_lost_worker_ends_the_job(self):
        killed = "Rang {} ist vorzeitig beendet worden; die Analyse ist abgebrochen."
        silent = "Rang {} antwortet seit 3 Sekunden nicht mehr; die Analyse ist abgebrochen."
        # (what, rank, signal, mpirun -q, statuses, the program's line). mpirun reaps a rank
        # killed on its own machine before any rank can know of it and keeps the first status
        # it records, the killed rank's 128 + 9, unless the first rank's abort overtakes it;
        # without -q its report of the death comes before the program's line.
        cases = [
            ("killed", 2, signal.SIGKILL, True, {137, 1}, killed),
            ("killed, mpirun's own report on", 1, signal.SIGKILL, False, {137, 1}, killed),
            ("frozen, as when its machine hangs", 1, signal.SIGSTOP, True, {1}, silent),
        ]
        for what, rank, sig, quiet, statuses, line in cases:
            with self.subTest(what):
                # mpirun itself has been seen to die of SIGSEGV once while it ended such a job
                # (Debian's OpenMPI 4.1): its crash, not the program's, shown and tried again.
                for _ in range(2):
                    process = self.start(3, quiet=quiet)
                    first, worker = mpijob.rank_pid(process.pid, 0), mpijob.rank_pid(process.pid, rank)
                    self.assertTrue(mpijob.wait_until_searching(first, worker, self.files.path, self.network))
                    ranks = mpijob.descendants(process.pid)
                    os.kill(worker, sig)
                    status, stdout, stderr, took = self.finish(process, 30)
                    if status >= 0:
                        break
                    print(f"mpirun endete durch Signal {-status}:\n{stderr}", file=sys.stderr)
                    for pid in ranks:
                        try:
                            os.kill(pid, signal.SIGKILL)
                        except OSError:
                            pass
                    for name in os.listdir(self.files.path):
                        if name not in ("gross.graphml", "tabelle.csv"):
                            os.remove(os.path.join(self.files.path, name))
                self.assertIn(status, statuses, stderr)
                self.assertLess(took, 10)
                ours = [text for text in stderr.splitlines() if "Rang" in text]
                self.assertEqual(ours, [line.format(rank)], stderr)
                if quiet:
                    self.assertEqual(stderr, line.format(rank) + "\n")
                self.assertEqual(stdout, b"")
                self.assert_untouched()
                self.assertEqual(mpijob.running(ranks), [])

    def test_cancel_writes_nothing(self):
        # (what, whom the signal reaches, the signal)
        cases = [
            ("the scheduler's cancel on every rank", "ranks", signal.SIGTERM),
            ("Ctrl+C on every rank", "ranks", signal.SIGINT),
            ("SIGTERM on one worker only", "worker", signal.SIGTERM),
            ("SIGINT on the first rank only", "first", signal.SIGINT),
        ]
        for what, whom, sig in cases:
            with self.subTest(what):
                process = self.start(3)
                first, worker = mpijob.rank_pid(process.pid, 0), mpijob.rank_pid(process.pid, 1)
                self.assertTrue(mpijob.wait_until_searching(first, worker, self.files.path, self.network))
                targets = {"ranks": [mpijob.rank_pid(process.pid, r) for r in range(3)],
                           "worker": [worker], "first": [first]}[whom]
                for pid in targets:
                    os.kill(pid, sig)
                status, stdout, stderr, took = self.finish(process, 30)
                self.assertEqual((status, stdout, stderr), (130, b"", ""))
                self.assertLess(took, 10)
                self.assert_untouched()


if __name__ == "__main__":
    mpijob.main()
