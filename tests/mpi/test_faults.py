"""A rank killed or frozen mid-run ends the whole job within seconds, mpirun included, the
output as it was; SIGINT or the scheduler's cancel (SIGTERM) on a rank ends it with status 130
and nothing written, on mpirun with OpenMPI's own status 1 and nothing written either, even
when the table is nearly whole. A named pipe nobody reads is named while the job waits."""

import os
import select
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
        status, cls.table, err = mpijob.run_plain("--analyse", cls.network)
        assert status == 0, err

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
            # A frozen rank on the first rank's machine is killed by it: mpirun records its
            # status or the first rank's abort, whichever comes first.
            ("frozen, as when its machine hangs", 1, signal.SIGSTOP, True, {137, 1}, silent),
            # The second rank names it and kills it; the first adds nothing.
            ("the first rank frozen", 0, signal.SIGSTOP, True, {137, 1}, silent),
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
                    # mpirun's libevent now and then warns of a descriptor of a rank just gone.
                    kept = [text for text in stderr.splitlines(True) if not text.startswith("[warn] Epoll")]
                    self.assertEqual("".join(kept), line.format(rank) + "\n")
                self.assertEqual(stdout, b"")
                self.assert_untouched()
                self.assertEqual(mpijob.running(ranks), [])

    def test_cancel_writes_nothing(self):
        # (what, whom the signal reaches, the signal, when, the status). mpirun told to end
        # the job sends SIGCONT, a second later SIGTERM, and returns 1 whatever the ranks do;
        # a table nearly whole would be done within that second.
        cases = [
            ("the scheduler's cancel on every rank", "ranks", signal.SIGTERM, "searching", 130),
            ("Ctrl+C on every rank", "ranks", signal.SIGINT, "searching", 130),
            ("SIGTERM on one worker only", "worker", signal.SIGTERM, "searching", 130),
            ("SIGINT on the first rank only", "first", signal.SIGINT, "searching", 130),
            ("SIGTERM on mpirun", "mpirun", signal.SIGTERM, "searching", 1),
            ("SIGINT on mpirun, the table nearly whole", "mpirun", signal.SIGINT, "nearly done", 1),
            ("SIGTERM on the first rank, the table nearly whole", "first", signal.SIGTERM, "nearly done", 130),
        ]
        for what, whom, sig, when, expected in cases:
            with self.subTest(what):
                process = self.start(3)
                first, worker = mpijob.rank_pid(process.pid, 0), mpijob.rank_pid(process.pid, 1)
                if when == "searching":
                    self.assertTrue(mpijob.wait_until_searching(first, worker, self.files.path, self.network))
                else:
                    self.assertTrue(mpijob.wait_until_written(process, first, self.files.path, self.network,
                                                              len(self.table) * 9 // 10))
                targets = {"ranks": [mpijob.rank_pid(process.pid, r) for r in range(3)],
                           "worker": [worker], "first": [first], "mpirun": [process.pid]}[whom]
                for pid in targets:
                    os.kill(pid, sig)
                status, stdout, stderr, took = self.finish(process, 30)
                self.assertEqual((status, stdout, stderr), (expected, b"", ""))
                self.assertLess(took, 10)
                self.assert_untouched()

    def test_pipe_nobody_reads(self):
        pipe = os.path.join(self.files.path, "leser")
        os.mkfifo(pipe)
        self.addCleanup(os.remove, pipe)
        notice = "Aus „leser“ liest noch niemand; das Programm wartet auf einen Leser (Strg+C bricht ab).\n"
        for reader in (True, False):
            with self.subTest(reader=reader):
                command = mpijob.mpirun_command(2, "--analyse", self.network, "--output", "leser", binding="none")
                process = subprocess.Popen(command, env=mpijob.environment(), cwd=self.files.path,
                                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True)
                self.addCleanup(mpijob.kill_tree, process)
                self.addCleanup(process.stdout.close)
                self.addCleanup(process.stderr.close)
                ready, _, _ = select.select([process.stderr], [], [], 30)
                self.assertTrue(ready)
                self.assertEqual(process.stderr.readline().decode(), notice)
                if reader:
                    with open(pipe, "rb") as f:
                        self.assertEqual(f.read(), self.table)
                    status, stdout, stderr, _ = self.finish(process, 60)
                    self.assertEqual((status, stdout, stderr), (0, b"", ""))
                else:
                    # Ctrl+C ends the wait; mpirun gives its own status.
                    os.kill(process.pid, signal.SIGINT)
                    status, stdout, stderr, took = self.finish(process, 30)
                    self.assertEqual((status, stdout, stderr), (1, b"", ""))
                    self.assertLess(took, 10)


if __name__ == "__main__":
    mpijob.main()
