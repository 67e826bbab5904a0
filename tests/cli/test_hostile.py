"""--analyse and --output with paths and files made to do harm: devices, pipes, sockets and
links as the output, the network file as its own output, deep nesting, entities, endless
streams, networks too large, file names that are not UTF-8 and characters that would break
the one line on standard error. Every device, pipe and socket is a scratch one in a private
folder."""

import os
import resource
import socket
import stat
import subprocess
import threading
import time
import unittest

import cli


def one_line(test, err):
    test.assertEqual(err.count("\n"), 1, err)
    test.assertTrue(err.endswith("\n"), err)
    # Python's splitlines would also break at U+0085, U+2028 and U+2029.
    for c in "\r\x0b\x0c\x1c\x1d\x1e\x85\u2028\u2029":
        test.assertNotIn(c, err)


def kind(path):
    return stat.S_IFMT(os.lstat(path).st_mode)


class OutputThatIsNoRegularFile(unittest.TestCase):
    def setUp(self):
        self.files = cli.Files()
        self.addCleanup(self.files.close)
        self.network = self.files.write("netz.graphml", cli.TWO_LINKED)

    def test_a_named_pipe_is_written_directly_and_stays_a_pipe(self):
        for name in ("rohr", "verweis auf rohr"):
            with self.subTest(name):
                fifo = os.path.join(self.files.path, "rohr")
                if not os.path.exists(fifo):
                    os.mkfifo(fifo)
                target = fifo
                if name != "rohr":
                    target = os.path.join(self.files.path, name)
                    os.symlink(fifo, target)
                got = []

                def read():
                    with open(fifo, "rb") as f:
                        got.append(f.read())

                reader = threading.Thread(target=read)
                reader.start()
                status, out, err = cli.run("-a", self.network, "-o", target)
                reader.join(30)
                self.assertEqual((status, out, err), (0, b"", ""))
                self.assertEqual(got, [cli.TWO_LINKED_CSV.encode()])
                self.assertEqual(kind(fifo), stat.S_IFIFO)
                self.assertEqual(kind(target), stat.S_IFLNK if name != "rohr" else stat.S_IFIFO)

    @unittest.skipUnless(os.geteuid() == 0, "making a device node needs root")
    def test_a_full_device_reports_why_and_stays_a_device(self):
        # The kernel's "full" device (1, 7), made here: every write fails with ENOSPC.
        full = os.path.join(self.files.path, "voll")
        os.mknod(full, stat.S_IFCHR | 0o600, os.makedev(1, 7))
        status, out, err = cli.run("-a", self.network, "-o", full, lang="de_DE.UTF-8")
        self.assertEqual((status, out), (1, b""))
        one_line(self, err)
        self.assertIn(f"Die Tabelle lässt sich nicht nach „{full}“ schreiben: "
                      "Auf dem Datenträger ist kein Platz mehr.", err)
        self.assertEqual(kind(full), stat.S_IFCHR)
        self.assertEqual(sorted(os.listdir(self.files.path)), ["netz.graphml", "voll"])

    def test_a_socket_takes_nothing_and_stays_a_socket(self):
        path = os.path.join(self.files.path, "sock")
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.addCleanup(server.close)
        server.bind(path)
        status, out, err = cli.run("-a", self.network, "-o", path)
        self.assertEqual((status, out), (1, b""))
        one_line(self, err)
        self.assertIn("Dort nimmt niemand etwas an", err)
        self.assertEqual(kind(path), stat.S_IFSOCK)

    def test_a_link_to_a_regular_file_replaces_its_target(self):
        target = self.files.write("tabelle.csv", "alt")
        link = os.path.join(self.files.path, "verweis.csv")
        os.symlink(target, link)
        self.assertEqual(cli.run("-a", self.network, "-o", link), (0, b"", ""))
        self.assertEqual(kind(link), stat.S_IFLNK)
        with open(target, "rb") as f:
            self.assertEqual(f.read(), cli.TWO_LINKED_CSV.encode())


class TheNetworkFileAsItsOwnOutput(unittest.TestCase):
    def setUp(self):
        self.files = cli.Files()
        self.addCleanup(self.files.close)

    def test_is_refused_before_anything_is_read_or_written(self):
        network = self.files.write("netz.graphml", cli.TWO_LINKED)
        link = os.path.join(self.files.path, "verweis.graphml")
        os.symlink(network, link)
        hard = os.path.join(self.files.path, "zweiter-name.graphml")
        os.link(network, hard)
        # (row name, --analyse, --output)
        for name, source, target in [
            ("the same path", network, network),
            ("another spelling of it", network, os.path.join(self.files.path, ".", "netz.graphml")),
            ("a link to it", network, link),
            ("a second name of it", hard, network),
        ]:
            with self.subTest(name):
                status, out, err = cli.run("-a", source, "-o", target)
                self.assertEqual((status, out), (1, b""))
                one_line(self, err)
                self.assertIn("ist die Netzdatei selbst", err)
                with open(network) as f:
                    self.assertEqual(f.read(), cli.TWO_LINKED)

    def test_a_pipe_as_both_is_refused_without_waiting_for_a_writer(self):
        fifo = os.path.join(self.files.path, "rohr")
        os.mkfifo(fifo)
        status, _, err = cli.run("-a", fifo, "-o", fifo)
        self.assertEqual(status, 1)
        self.assertIn("ist die Netzdatei selbst", err)


class EmptyPaths(unittest.TestCase):
    def test_are_a_wrong_command_line(self):
        for args in (["-a", "x.graphml", "--output", ""], ["-a", "x.graphml", "--output="], ["-a", "x.graphml", "-o", ""],
                     ["--analyse", ""]):
            with self.subTest(" ".join(args)):
                status, out, err = cli.run(*args)
                self.assertEqual((status, out), (2, b""), err)
                self.assertIn("braucht einen Pfad, ein leerer gilt nicht.", err)


class TheFileSizeLimit(unittest.TestCase):
    def test_a_write_past_it_fails_with_the_reason_and_keeps_the_old_file(self):
        files = cli.Files()
        self.addCleanup(files.close)
        nodes = [(f"n{i}", 10 * i, 10) for i in range(60)]
        network = files.write("netz.graphml", cli.graphml(nodes, [(f"n{i}", f"n{i + 1}") for i in range(59)]))
        target = files.write("tabelle.csv", "alt")

        def small_limit():
            resource.setrlimit(resource.RLIMIT_FSIZE, (2048, resource.RLIM_INFINITY))

        done = subprocess.run([cli.PROGRAM, "-a", network, "-o", target], env=cli.environment("C.UTF-8"),
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60, preexec_fn=small_limit)
        err = done.stderr.decode()
        self.assertEqual(done.returncode, 1, err)
        one_line(self, err)
        self.assertIn("Die Datei würde größer, als die Grenze für Dateigrößen erlaubt.", err)
        with open(target) as f:
            self.assertEqual(f.read(), "alt")


class HostileInput(unittest.TestCase):
    def setUp(self):
        self.files = cli.Files()
        self.addCleanup(self.files.close)

    def refused(self, path, fault):
        status, out, err = cli.run("-a", path, lang="de_DE.UTF-8")
        self.assertEqual((status, out), (1, b""), err)
        one_line(self, err)
        self.assertIn(fault, err)
        return err

    def test_files_that_would_cost_far_more_than_their_size(self):
        deep = "<a>" * 60000 + "5" + "</a>" * 60000
        entity = '<!DOCTYPE graphml [<!ENTITY a "' + "1" * 4000 + '">]>\n'
        # 300,000 nodes in 5 MB, all at the place the keys' defaults give.
        many = ('<graphml xmlns="http://graphml.graphdrawing.org/xmlns">'
                '<key id="x" for="node" attr.name="x"><default>1</default></key>'
                '<key id="y" for="node" attr.name="y"><default>1</default></key><graph>'
                + "".join(f'<node id="{i}"/>' for i in range(300000)) + "</graph></graphml>")
        # (row name, file content, part of the message)
        for name, content, fault in [
            ("60,000 levels deep in x", cli.graphml([("a", deep, 1)], []), "tiefer als 64 Ebenen verschachtelt"),
            ("an entity used 100,000 times",
             cli.graphml([("a", "&a;" * 100000, 1)], []).replace("<graphml", entity + "<graphml", 1),
             "Zeile 2: Die Dokumenttypdeklaration deklariert Entitäten"),
            ("300,000 nodes", many, "Das Netz hat 300.000 Nodes; ihre Analyse bräuchte etwa "),
        ]:
            with self.subTest(name):
                self.refused(self.files.write("netz.graphml", content), fault)

    def test_a_small_dot_file_of_millions_of_links_is_refused_before_it_is_read(self):
        # 400 KB that libcgraph would make into 900 million links, for minutes and hundreds
        # of gigabytes: counted and refused at once, with the figures.
        side = 30000
        dot = ("graph {\n{" + "".join(f" a{i}" for i in range(side)) + " } -- {"
               + "".join(f" b{i}" for i in range(side)) + " }\n}\n")
        path = self.files.write("netz.dot", dot)
        started = time.monotonic()
        err = self.refused(path, "Das Netz hat 60.000 Nodes und 900.000.000 Verbindungen; ihr Einlesen und ihre "
                                 "Analyse bräuchten etwa ")
        self.assertLess(time.monotonic() - started, 5, err)

    def test_a_stream_without_end_is_refused_once_past_the_limit(self):
        fifo = os.path.join(self.files.path, "endlos")
        os.mkfifo(fifo)

        def feed():
            try:
                with open(fifo, "wb") as f:
                    while True:
                        f.write(b" " * 65536)
            except BrokenPipeError:
                pass

        writer = threading.Thread(target=feed)
        writer.start()
        self.refused(fifo, "Sie ist größer als 64 MiB; so groß ist keine Netzdatei.")
        writer.join(30)

    def test_characters_from_the_file_are_shown_escaped(self):
        path = self.files.write("netz.graphml", cli.graphml([("a\x85b\u2028c\u202ed", 1, "x")], []))
        self.refused(path, "y von Node „a\\u0085b\\u2028c\\u202Ed“ ist keine Zahl")

    def test_a_name_that_is_not_utf8_opens_its_file_and_shows_its_bytes(self):
        name = os.path.join(os.fsencode(self.files.path), b"netz\xff.graphml")
        with open(name, "wb") as f:
            f.write(cli.TWO_LINKED.encode())
        self.assertEqual(cli.run("-a", name), (0, cli.TWO_LINKED_CSV.encode(), ""))
        err = self.refused(name + b"\xfe", "Es gibt sie nicht.")
        self.assertIn(f"„{self.files.path}/netz\\xFF.graphml\\xFE“", err)
        # The file name in a path with a line break, too.
        self.refused(os.path.join(self.files.path, "zwei\u2028Zeilen\n.graphml"), "zwei\\u2028Zeilen\\u000A.graphml")


if __name__ == "__main__":
    cli.main()
