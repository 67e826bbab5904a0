"""The command line as a user runs it, with no display: exit statuses, the lines on standard
error, and the CSV text exactly."""

import os
import re
import stat
import unittest

import cli


class AnalyseWritesTheTable(unittest.TestCase):
    # (row name, network file, locale, expected CSV)
    CASES = [
        ("two linked nodes, German", cli.TWO_LINKED, "de_DE.UTF-8", cli.TWO_LINKED_CSV),
        ("two linked nodes, English", cli.TWO_LINKED, "en_US.UTF-8", cli.TWO_LINKED_CSV),
        ("chain of three, German: decimal comma, quoted", cli.CHAIN_OF_THREE, "de_DE.UTF-8", cli.chain_csv(",")),
        ("chain of three, English: decimal point", cli.CHAIN_OF_THREE, "en_US.UTF-8", cli.chain_csv(".")),
        ("chain of three, C.UTF-8: decimal point", cli.CHAIN_OF_THREE, "C.UTF-8", cli.chain_csv(".")),
    ]

    def setUp(self):
        self.files = cli.Files()
        self.addCleanup(self.files.close)

    def test_to_standard_output(self):
        for name, network, lang, csv in self.CASES:
            with self.subTest(name):
                path = self.files.write("netz.graphml", network)
                status, out, err = cli.run("--analyse", path, lang=lang)
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(out.decode("utf-8"), csv)

    def test_to_an_output_file_replacing_one_there(self):
        for name, network, lang, csv in self.CASES:
            with self.subTest(name):
                path = self.files.write("netz.graphml", network)
                target = self.files.write("tabelle.csv", "alte Tabelle")
                status, out, err = cli.run("-a", path, "-o", target, lang=lang)
                self.assertEqual((status, out, err), (0, b"", ""))
                with open(target, "rb") as f:
                    self.assertEqual(f.read().decode("utf-8"), csv)

    def test_a_network_without_links_and_one_of_one_node(self):
        one = self.files.write("eins.graphml", cli.graphml([("a", 5, 5)], []))
        self.assertEqual(cli.run("-a", one), (0, "von - nach ->\r\n".encode(), ""))
        two = self.files.write("zwei.graphml", cli.graphml([("a", 5, 5), ("b", 50, 5)], []))
        self.assertEqual(cli.run("-a", two)[1].decode(),
                         "von - nach ->,0,1,Summe,dLänge\r\n0,0,0,0,0\r\n1,0,0,0,0\r\n,-,-,0,0\r\n")


class BadFilesExitWithOne(unittest.TestCase):
    """Exactly one line on standard error naming the file and the fault, nothing on
    standard output, status 1."""

    TWO = [("a", 0, 0), ("b", 30, 40)]
    # (row name, file content or None for no file, part of the message)
    CASES = [
        ("missing file", None, "Es gibt sie nicht."),
        ("empty file", "", "Die Datei ist leer."),
        ("truncated file", cli.CHAIN_OF_THREE[:300],
         f"Zeile {cli.CHAIN_OF_THREE[:300].count(chr(10)) + 1}: Die Datei bricht mitten im XML ab (unvollständig)."),
        ("not a network file", "Lieber Herr Müller\nanbei die Daten.\n", "Zeile 1: Das ist keine Netzdatei"),
        ("XML but not GraphML", '<?xml version="1.0"?>\n<svg xmlns="http://www.w3.org/2000/svg"/>',
         "Zeile 2: Das ist XML, aber kein GraphML"),
        ("missing x", cli.graphml([("a", "", 1)], []).replace('<data key="kx"></data>', ""),
         "Zeile 7: Node „a“ hat keinen Wert x."),
        ("y not a number", cli.graphml([("a", 1, "zwei")], []), "Zeile 7: y von Node „a“ ist keine Zahl: „zwei“."),
        ("size not a number", cli.graphml([("a", 1, 2, "groß")], []), "Zeile 7: size von Node „a“ ist keine Zahl"),
        ("x beyond the coordinate limit", cli.graphml([("a", "100000.6", 2)], []),
         "Zeile 7: x von Node „a“ liegt außerhalb von -100000 bis 100000: 100000.6. Mit --fit wird sie gelesen, "
         "in die Zeichenfläche eingepasst."),
        ("cells not 500 values", cli.graphml(TWO, [], extra_keys='<key id="c" for="graph" attr.name="cells" '
                                             'attr.type="string"/>', graph_data='<data key="c">1 2 3</data>'),
         "Zeile 6: cells hat 3 statt 500 Werte."),
        ("edge to an unknown id", cli.graphml(TWO, [("a", "z")]),
         "Zeile 9: Die Kante verweist auf den unbekannten Node „z“."),
        ("a graph nested directly in the graph",
         cli.graphml(TWO, []).replace("</graph>", '<graph id="innen"/></graph>'),
         "Der Graph enthält einen weiteren Graphen „innen“ ohne Node dazwischen"),
    ]

    def setUp(self):
        self.files = cli.Files()
        self.addCleanup(self.files.close)

    def test_bad_files(self):
        for name, content, fault in self.CASES:
            with self.subTest(name):
                path = (os.path.join(self.files.path, "fehlt.graphml") if content is None
                        else self.files.write("netz.graphml", content))
                target = os.path.join(self.files.path, "tabelle.csv")
                for extra in ([], ["--output", target]):
                    status, out, err = cli.run("--analyse", path, *extra, lang="de_DE.UTF-8")
                    self.assertEqual(status, 1, err)
                    self.assertEqual(out, b"")
                    self.assertEqual(err.count("\n"), 1, err)
                    self.assertTrue(err.endswith("\n"))
                    self.assertIn(f"Die Datei „{path}“ lässt sich nicht öffnen: ", err)
                    self.assertIn(fault, err)
                    self.assertFalse(os.path.exists(target))

    def test_a_file_name_with_a_line_break_stays_one_line(self):
        path = os.path.join(self.files.path, "zwei\nZeilen.graphml")
        status, out, err = cli.run("-a", path)
        self.assertEqual((status, out, err.count("\n")), (1, b"", 1))


class FailedWritesExitWithOne(unittest.TestCase):
    def setUp(self):
        self.files = cli.Files()
        self.addCleanup(self.files.close)
        self.network = self.files.write("netz.graphml", cli.TWO_LINKED)

    def test_output_into_a_missing_folder(self):
        target = os.path.join(self.files.path, "fehlt", "tabelle.csv")
        status, out, err = cli.run("-a", self.network, "-o", target)
        self.assertEqual((status, out, err.count("\n")), (1, b"", 1))
        self.assertIn(f"„{target}“", err)

    @unittest.skipUnless(os.geteuid() == 0, "making a device node needs root")
    def test_standard_output_that_takes_nothing(self):
        # The kernel's "full" device (1, 7), made in the test's own folder.
        path = os.path.join(self.files.path, "voll")
        os.mknod(path, stat.S_IFCHR | 0o600, os.makedev(1, 7))
        with open(path, "wb") as full:
            status, _, err = cli.run("-a", self.network, stdout=full)
        self.assertEqual((status, err.count("\n")), (1, 1))
        self.assertIn("Standardausgabe schreiben: Auf dem Datenträger ist kein Platz mehr.", err)

    @unittest.skipIf(os.geteuid() == 0, "root writes everywhere")
    def test_output_into_a_read_only_folder_keeps_the_old_file(self):
        target = self.files.write("tabelle.csv", "alt")
        os.chmod(self.files.path, stat.S_IRUSR | stat.S_IXUSR)
        try:
            status, out, err = cli.run("-a", self.network, "-o", target)
        finally:
            os.chmod(self.files.path, stat.S_IRWXU)
        self.assertEqual((status, out, err.count("\n")), (1, b"", 1))
        with open(target) as f:
            self.assertEqual(f.read(), "alt")


class WrongCommandLinesExitWithTwo(unittest.TestCase):
    # (row name, arguments, part of the message)
    CASES = [
        ("unknown option", ["--bogus"], "Unbekannte Option „--bogus“."),
        ("unknown short option", ["-x"], "Unbekannte Option „-x“."),
        ("--analyse without FILE", ["--analyse"], "Nach „--analyse“ fehlt der Wert."),
        ("-a without FILE", ["-a"], "Nach „-a“ fehlt der Wert."),
        ("more than one FILE", ["a.graphml", "b.graphml"], "Das Fenster öffnet nur eine Datei"),
        ("--analyse beside a FILE", ["-a", "a.graphml", "b.graphml"], "Neben „--analyse“ ist keine weitere Datei"),
        ("--output without --analyse", ["--output", "t.csv"], "„--output“ gilt nur zusammen mit „--analyse“."),
        ("--output without --analyse beside a FILE", ["a.graphml", "-o", "t.csv"], "gilt nur zusammen"),
        ("--analyse twice", ["-a", "a.graphml", "-a", "b.graphml"], "gelten nur einmal"),
        ("--summary without --analyse", ["--summary"], "„--summary“ gilt nur zusammen mit „--analyse“."),
        ("--summary without --analyse beside a FILE", ["a.graphml", "-s"], "gilt nur zusammen"),
        ("--progress without --analyse", ["--progress"], "„--progress“ gilt nur zusammen mit „--analyse“."),
    ]

    def test_wrong_command_lines(self):
        for name, args, message in self.CASES:
            with self.subTest(name):
                status, out, err = cli.run(*args)
                self.assertEqual(status, 2, err)
                self.assertEqual(out, b"")
                self.assertIn(message, err)
                self.assertIn("--help", err)


class HelpAndVersion(unittest.TestCase):
    def test_help_names_the_options(self):
        for flag in ("--help", "-h"):
            with self.subTest(flag):
                status, out, err = cli.run(flag)
                self.assertEqual((status, err), (0, ""))
                text = out.decode("utf-8")
                for part in ("[DATEI]", "-a, --analyse <DATEI>", "-o, --output <PFAD>", "-s, --summary",
                             "--progress", "-v, --version"):
                    self.assertIn(part, text)

    # Qt's own words of the help follow the locale; ours are German in every locale.
    def test_help_is_german_under_a_german_locale(self):
        status, out, err = cli.run("--help", lang="de_DE.UTF-8")
        self.assertEqual((status, err), (0, ""))
        text = out.decode("utf-8")
        for word in ("Aufruf:", "Optionen:", "Argumente:", "Analysiert DATEI"):
            self.assertIn(word, text)
        for word in ("Usage:", "Options:", "Arguments:", "Displays"):
            self.assertNotIn(word, text)

    def test_version(self):
        for flag in ("--version", "-v"):
            with self.subTest(flag):
                status, out, err = cli.run(flag)
                self.assertEqual((status, err), (0, ""))
                self.assertRegex(out.decode(), r"^erreichbarkeitsanalyse \d+\.\d+\.\d+\n$")


if __name__ == "__main__":
    cli.main()
