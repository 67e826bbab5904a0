"""Where --output and standard output go: a reader that leaves early, a file with several
names, the mode and group of a file replaced."""

import os
import stat
import subprocess
import unittest

import cli


def lattice(side):
    """A table of side² rows and columns: far more than a pipe holds."""
    nodes = [(f"n{r}_{c}", 10 + 16 * c, 10 + 13 * r) for r in range(side) for c in range(side)]
    edges = [(f"n{r}_{c}", f"n{r}_{c + 1}") for r in range(side) for c in range(side - 1)]
    edges += [(f"n{r}_{c}", f"n{r + 1}_{c}") for r in range(side - 1) for c in range(side)]
    return cli.graphml(nodes, edges)


class Outputs(unittest.TestCase):
    def setUp(self):
        self.files = cli.Files()
        self.network = self.files.write("netz.graphml", cli.CHAIN_OF_THREE)

    def tearDown(self):
        self.files.close()

    def test_a_reader_that_leaves_early_ends_it_as_unix_tools_end(self):
        network = self.files.write("gitter.graphml", lattice(18))
        process = subprocess.Popen([cli.PROGRAM, "-a", network], env=cli.environment("C.UTF-8"),
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.assertEqual(len(process.stdout.read(1)), 1)
        process.stdout.close()
        err = process.stderr.read()
        process.stderr.close()
        self.assertEqual((process.wait(timeout=30), err), (-13, b""))

    def test_every_name_of_a_file_with_several_sees_the_new_table(self):
        target = self.files.write("tabelle.csv", "alte Tabelle")
        other = os.path.join(self.files.path, "zweiter-name.csv")
        os.link(target, other)
        status, out, err = cli.run("-a", self.network, "-o", target)
        self.assertEqual((status, out, err), (0, b"", ""))
        with open(other, newline="") as f:
            self.assertEqual(f.read(), cli.chain_csv("."))
        self.assertTrue(os.path.samefile(target, other))

    def test_a_replaced_file_keeps_its_mode_and_group(self):
        target = self.files.write("tabelle.csv", "alte Tabelle")
        os.chmod(target, 0o640)
        groups = [g for g in os.getgroups() if g != os.stat(target).st_gid]
        if groups:
            os.chown(target, -1, groups[0])
        before = os.stat(target)
        status, out, err = cli.run("-a", self.network, "-o", target)
        self.assertEqual((status, out, err), (0, b"", ""))
        after = os.stat(target)
        self.assertNotEqual(after.st_ino, before.st_ino, "replaced, not written in place")
        self.assertEqual((stat.S_IMODE(after.st_mode), after.st_uid, after.st_gid),
                         (0o640, before.st_uid, before.st_gid))


if __name__ == "__main__":
    cli.main()
