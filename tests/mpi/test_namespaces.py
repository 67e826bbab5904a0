"""One job across hosts: ranks in network namespaces of their own, linked by a bridge, talking
over OpenMPI's TCP transport, mpirun entering a namespace where it would use ssh. The table
crosses a real network stack; with one namespace's link cut mid-run the job ends as when a
rank dies, nothing written. Needs root for the namespaces; skipped without it."""

import os
import signal
import stat
import subprocess
import time
import unittest

import mpijob

import cli

# 10.77.0.0/24 lives only inside the namespaces made here.
HOSTS = ("10.77.0.1", "10.77.0.2", "10.77.0.3")
AGENT = """#!/bin/sh
# mpirun calls this as it would call ssh: [options] HOST COMMAND...
while [ $# -gt 0 ]; do case "$1" in -*) shift ;; *) break ;; esac; done
host=$1
shift
case "$host" in
{cases}
*) echo "unbekannter Rechner $host" >&2; exit 255 ;;
esac
exec ip netns exec "$ns" /bin/sh -c "$*"
"""


def ip(*args, check=True):
    return subprocess.run(["ip", *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=check)


@unittest.skipUnless(os.geteuid() == 0, "network namespaces need root")
class AcrossNamespaces(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = cli.Files()
        tag = f"ea{os.getpid()}"
        cls.hub = f"{tag}-hub"
        cls.namespaces = [f"{tag}-{k}" for k in range(len(HOSTS))]
        try:
            cls.make_network()
        except Exception:
            cls.remove_network()
            raise
        cases = "\n".join(f'{host}) ns={ns} ;;' for host, ns in zip(HOSTS, cls.namespaces))
        cls.agent = cls.files.write("agent.sh", AGENT.format(cases=cases))
        os.chmod(cls.agent, stat.S_IRWXU)

    @classmethod
    def make_network(cls):
        ip("netns", "add", cls.hub)
        ip("-n", cls.hub, "link", "add", "br0", "type", "bridge")
        ip("-n", cls.hub, "link", "set", "br0", "up")
        for k, (host, ns) in enumerate(zip(HOSTS, cls.namespaces)):
            ip("netns", "add", ns)
            ip("-n", cls.hub, "link", "add", f"v{k}", "type", "veth", "peer", "name", "eth0", "netns", ns)
            ip("-n", cls.hub, "link", "set", f"v{k}", "master", "br0", "up")
            ip("-n", ns, "addr", "add", f"{host}/24", "dev", "eth0")
            ip("-n", ns, "link", "set", "eth0", "up")
            ip("-n", ns, "link", "set", "lo", "up")
        cls.wait_for_links()

    @classmethod
    def wait_for_links(cls):
        """Until every link carries and the bridge forwards on every port: a daemon started
        before that cannot reach mpirun, which then waits for it."""
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            ports = subprocess.run(["bridge", "-n", cls.hub, "link", "show"], stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE).stdout.decode()
            links = [ip("-n", ns, "link", "show", "eth0").stdout.decode() for ns in cls.namespaces]
            if ports.count("state forwarding") == len(HOSTS) and all("state UP" in link for link in links):
                return
            time.sleep(0.05)
        raise AssertionError("das Netz der Namensräume kommt nicht hoch")

    def link_up(self, k):
        ip("-n", self.hub, "link", "set", f"v{k}", "up")
        self.wait_for_links()

    @classmethod
    def remove_network(cls):
        for ns in [*cls.namespaces, cls.hub]:
            # Whatever still runs inside goes with it.
            pids = ip("netns", "pids", ns, check=False).stdout.split()
            for pid in pids:
                try:
                    os.kill(int(pid), signal.SIGKILL)
                except (OSError, ValueError):
                    pass
            ip("netns", "del", ns, check=False)

    @classmethod
    def tearDownClass(cls):
        cls.remove_network()
        cls.files.close()

    def command(self, *args):
        return ["ip", "netns", "exec", self.namespaces[0],
                "mpirun", "-q", "-H", ",".join(f"{h}:1" for h in HOSTS), "-n", str(len(HOSTS)),
                "--bind-to", "none",
                "--mca", "plm_rsh_agent", self.agent, "--mca", "plm_rsh_no_tree_spawn", "1",
                "--mca", "btl", "tcp,self", "--mca", "btl_tcp_if_include", "10.77.0.0/24",
                "--mca", "oob_tcp_if_include", "10.77.0.0/24",
                # mpirun learns of a daemon behind a cut link only from TCP's keepalives:
                # within seconds, not the default five minutes.
                "--mca", "oob_tcp_keepalive_time", "1", "--mca", "oob_tcp_keepalive_intvl", "1",
                "--mca", "oob_tcp_keepalive_probes", "3",
                mpijob.MPI_PROGRAM, *args]

    @staticmethod
    def ranks_in(namespace):
        found = []
        for candidate in ip("netns", "pids", namespace, check=False).stdout.split():
            try:
                with open(f"/proc/{int(candidate)}/comm") as f:
                    if f.read().startswith("erreichbarkeits"):
                        found.append(int(candidate))
            except (OSError, ValueError):
                pass
        return found

    def rank_in(self, namespace, seconds=30):
        """The program's process in `namespace`, once it runs."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            found = self.ranks_in(namespace)
            if found:
                return found[0]
            time.sleep(0.05)
        self.fail(f"kein Rang in {namespace}")

    def kill_all(self, process):
        mpijob.kill_tree(process)
        # The daemons left their parent behind.
        for ns in self.namespaces:
            for pid in ip("netns", "pids", ns, check=False).stdout.split():
                try:
                    os.kill(int(pid), signal.SIGKILL)
                except (OSError, ValueError):
                    pass
        process.wait()

    def start(self, *args):
        """mpirun started across the namespaces, once it has started its ranks. Now and then a
        daemon mpirun starts in a namespace ends before it calls back, without a word, and
        mpirun then waits for it forever, before any rank of ours runs: such a start is
        retried."""
        for _ in range(3):
            process = subprocess.Popen(self.command(*args), env=mpijob.environment(), stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE, start_new_session=True)
            seen = set()
            deadline = time.monotonic() + 15
            while time.monotonic() < deadline and process.poll() is None and len(seen) < len(HOSTS):
                seen.update(ns for ns in self.namespaces if self.ranks_in(ns))
                time.sleep(0.02)
            if process.poll() is not None or len(seen) == len(HOSTS):
                self.addCleanup(mpijob.kill_tree, process)
                return process
            self.kill_all(process)
        self.fail("mpirun startet seine Ränge nicht")

    def test_table_crosses_the_network(self):
        path = self.files.write("netz.graphml", mpijob.network("near", 80, 21))
        status, expected, err = mpijob.run_plain("--analyse", path)
        self.assertEqual(status, 0, err)
        out = os.path.join(self.files.path, "tabelle.csv")
        process = self.start("--analyse", path, "--output", out)
        _, stderr = process.communicate(timeout=60)
        self.assertEqual((process.returncode, stderr.decode()), (0, ""))
        with open(out, "rb") as f:
            self.assertEqual(f.read(), expected)

    def test_cut_link_ends_the_job(self):
        path = self.files.write("gross.graphml", mpijob.network("random", 300, 22))
        out = self.files.write("alt.csv", b"alt\n")
        process = self.start("--analyse", path, "--output", out)
        # Once the last namespace's rank searches, its link goes down.
        first, last = self.rank_in(self.namespaces[0]), self.rank_in(self.namespaces[-1])
        self.assertTrue(mpijob.wait_until_searching(first, last, self.files.path, path))
        ip("-n", self.hub, "link", "set", f"v{len(HOSTS) - 1}", "down")
        self.addCleanup(self.link_up, len(HOSTS) - 1)
        began = time.monotonic()
        stdout, stderr = process.communicate(timeout=60)
        took = time.monotonic() - began
        self.assertEqual(process.returncode, 1)
        self.assertLess(took, 15)
        # mpirun adds its own words on the lost connection; the program says one line.
        ours = [line for line in stderr.decode().splitlines() if "Rang" in line]
        self.assertEqual(ours, [f"Rang {len(HOSTS) - 1} antwortet seit 3 Sekunden nicht mehr; "
                                "die Analyse ist abgebrochen."])
        self.assertEqual(stdout, b"")
        # No rank is left waiting, on either side of the cut.
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and any(self.ranks_in(ns) for ns in self.namespaces):
            time.sleep(0.1)
        self.assertEqual([ns for ns in self.namespaces if self.ranks_in(ns)], [])
        with open(out, "rb") as f:
            self.assertEqual(f.read(), b"alt\n")


if __name__ == "__main__":
    mpijob.main()
