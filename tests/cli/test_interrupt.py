"""A long --analyse: the rows searched and the time left on standard error only when it is a
terminal or --progress asks for them, and Ctrl+C (SIGINT) ending it with status 130 and no
partial table anywhere."""

import os
import pty
import re
import select
import signal
import subprocess
import time
import unittest

import cli

# A lattice of 30 x 30 nodes, each linked to its right and lower neighbour: an analysis of
# several seconds even on a fast machine, while the file reads in a blink.
SIDE = 30


def big_network():
    nodes = [(f"n{r}_{c}", 10 + 16 * c, 10 + 13 * r) for r in range(SIDE) for c in range(SIDE)]
    edges = []
    for r in range(SIDE):
        for c in range(SIDE):
            if c + 1 < SIDE:
                edges.append((f"n{r}_{c}", f"n{r}_{c + 1}"))
            if r + 1 < SIDE:
                edges.append((f"n{r}_{c}", f"n{r + 1}_{c}"))
    return cli.graphml(nodes, edges)


def start(*args, stderr):
    return subprocess.Popen([cli.PROGRAM, *args], env=cli.environment("C.UTF-8"),
                            stdout=subprocess.PIPE, stderr=stderr)


def read_until(fd, pattern, seconds):
    """What the terminal `fd` shows until `pattern` matches it, or until the time is up."""
    text = b""
    deadline = time.monotonic() + seconds
    while not re.search(pattern, text) and time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            try:
                text += os.read(fd, 4096)
            except OSError:
                break
    return text


class InterruptEndsWith130(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = cli.Files()
        cls.network = cls.files.write("gross.graphml", big_network())

    @classmethod
    def tearDownClass(cls):
        cls.files.close()

    def interrupt(self, process, after):
        time.sleep(after)
        self.assertIsNone(process.poll(), "the analysis ended before the signal")
        process.send_signal(signal.SIGINT)
        out, err = process.communicate(timeout=10)
        return process.returncode, out, err

    def test_standard_output_gets_nothing_and_stderr_no_progress(self):
        process = start("--analyse", self.network, stderr=subprocess.PIPE)
        status, out, err = self.interrupt(process, 1.0)
        self.assertEqual((status, out, err), (130, b"", b""))

    def test_output_file_stays_as_it_was(self):
        target = self.files.write("tabelle.csv", "alte Tabelle")
        process = start("-a", self.network, "-o", target, stderr=subprocess.PIPE)
        status, out, err = self.interrupt(process, 1.0)
        self.assertEqual((status, out, err), (130, b"", b""))
        with open(target) as f:
            self.assertEqual(f.read(), "alte Tabelle")
        self.assertEqual(sorted(os.listdir(self.files.path)), ["gross.graphml", "tabelle.csv"])

    def test_rows_done_and_time_left_in_place(self):
        # (row name, where standard error goes, arguments besides the file)
        rows = [
            ("a terminal", "terminal", []),
            ("a pipe, asked for with --progress", "pipe", ["--progress"]),
        ]
        for name, target, args in rows:
            with self.subTest(name):
                if target == "terminal":
                    reading, other_end = pty.openpty()
                else:
                    reading, other_end = os.pipe()
                try:
                    process = start("-a", self.network, *args, stderr=other_end)
                    os.close(other_end)
                    shown = read_until(reading, rb"\r\d+ / 900 Zeilen, noch etwa \d+ (s|min)", 30)
                    process.send_signal(signal.SIGINT)
                    out, _ = process.communicate(timeout=10)
                    self.assertEqual((process.returncode, out), (130, b""))
                    states = cli.progress_states(shown)
                    self.assertIsNotNone(states, shown)
                    # The count as it always was, the time left only once a second has gone.
                    self.assertEqual(states[0], (0, 900, False))
                    self.assertTrue(any(shows_left for _, _, shows_left in states), shown)
                    done = [d for d, _, _ in states]
                    self.assertEqual(done, sorted(done))
                    self.assertEqual({n for _, n, _ in states}, {900})
                finally:
                    os.close(reading)


def unplaced_dot(count):
    """A ring with chords and no positions: Graphviz lays it out for seconds."""
    lines = ["graph {"]
    for i in range(count):
        lines.append(f"{i} -- {(i + 1) % count}; {i} -- {(i * 7 + 5) % count};")
    return "\n".join(lines + ["}"]) + "\n"


class EveryLongStepEndsWith130Within(unittest.TestCase):
    """Ctrl+C one second into a step that cannot look at a flag: the program ends at once."""

    LATENCY = 0.5

    def setUp(self):
        self.files = cli.Files()

    def tearDown(self):
        self.files.close()

    def interrupt_after_one_second(self, process):
        time.sleep(1.0)
        self.assertIsNone(process.poll(), "the step ended before the signal")
        signalled = time.monotonic()
        process.send_signal(signal.SIGINT)
        status = process.wait(timeout=10)
        return status, time.monotonic() - signalled

    def test_steps(self):
        fifo_in = os.path.join(self.files.path, "eingabe")
        os.mkfifo(fifo_in)
        fifo_out = os.path.join(self.files.path, "ausgabe")
        os.mkfifo(fifo_out)
        layout = self.files.write("ohne-positionen.dot", unplaced_dot(2500))
        small = self.files.write("klein.graphml", cli.TWO_LINKED)
        # (row name, arguments, what keeps the step going)
        rows = [
            ("a read from a pipe whose writer sends nothing", ["-a", fifo_in], "writer"),
            ("the layout of a network without positions", ["-a", layout], None),
            ("the table waiting for a reader of its pipe", ["-a", small, "-o", fifo_out], None),
        ]
        for name, args, keep in rows:
            with self.subTest(name):
                writer = None
                process = start(*args, stderr=subprocess.PIPE)
                if keep == "writer":
                    # Opened, and left open without a byte.
                    writer = os.open(fifo_in, os.O_WRONLY)
                try:
                    status, latency = self.interrupt_after_one_second(process)
                    err = process.stderr.read()
                    self.assertEqual(status, 130)
                    self.assertLess(latency, self.LATENCY)
                    self.assertEqual(process.stdout.read(), b"")
                    if fifo_out in args:
                        self.assertEqual(err.decode().count("liest noch niemand"), 1, err)
                    else:
                        self.assertEqual(err, b"")
                finally:
                    if writer is not None:
                        os.close(writer)
                    process.stdout.close()
                    process.stderr.close()

    def test_terminal_shows_the_time_of_a_long_layout(self):
        layout = self.files.write("ohne-positionen.dot", unplaced_dot(2500))
        terminal, other_end = pty.openpty()
        try:
            process = start("-a", layout, stderr=other_end)
            os.close(other_end)
            shown = read_until(terminal, rb"Positionen: 1 s", 30)
            self.assertIn(b"\rAnordnen des Netzes ohne Positionen: 1 s", shown)
            process.send_signal(signal.SIGINT)
            process.communicate(timeout=10)
            self.assertEqual(process.returncode, 130)
        finally:
            os.close(terminal)


if __name__ == "__main__":
    cli.main()
