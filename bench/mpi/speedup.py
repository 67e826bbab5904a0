#!/usr/bin/env python3
"""Speed-up of erreichbarkeitsanalyse-mpi: K ranks against one rank, on a seeded network whose
links ignore the drawing. With --binding core each rank has one core and one thread; with
--binding default mpirun binds as it likes and the ranks of the machine share its cores.
Prints the network's parts and reached pairs, and the machine's load with the numbers, since
a loaded machine gives each rank less than a core.

    speedup.py --mpi-program PATH [--nodes 500] [--ranks 1,2,4,8] [--repeat 1]
               [--binding core|default|none] [--kind random|connected]"""

import argparse
import os
import resource
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "mpi"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "cli"))

import mpijob  # noqa: E402


def load():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def parts_and_pairs(text):
    """The network's parts and its reached (ordered) pairs, from its links."""
    import re
    nodes = re.findall(r'<node id="([^"]+)"', text)
    parent = {n: n for n in nodes}

    def root(n):
        while parent[n] != n:
            parent[n] = parent[parent[n]]
            n = parent[n]
        return n
    for a, b in re.findall(r'<edge[^>]*source="([^"]+)"[^>]*target="([^"]+)"', text):
        parent[root(a)] = root(b)
    sizes = {}
    for n in nodes:
        sizes[root(n)] = sizes.get(root(n), 0) + 1
    return len(sizes), sum(s * (s - 1) for s in sizes.values())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mpi-program", required=True)
    parser.add_argument("--nodes", type=int, default=500)
    parser.add_argument("--ranks", default="1,2,4,8")
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--seed", type=int, default=500)
    parser.add_argument("--binding", default="core", choices=["core", "default", "none"])
    parser.add_argument("--kind", default="random", choices=["random", "connected"])
    args = parser.parse_args()
    mpijob.MPI_PROGRAM = os.path.abspath(args.mpi_program)
    binding = None if args.binding == "default" else args.binding
    with tempfile.TemporaryDirectory(prefix="ea-bench-") as folder:
        path = os.path.join(folder, "netz.graphml")
        text = mpijob.network(args.kind, args.nodes, args.seed)
        with open(path, "w") as f:
            f.write(text)
        out = os.path.join(folder, "tabelle.csv")
        base = None
        parts, pairs = parts_and_pairs(text)
        print(f"{args.nodes} nodes, {args.kind} links that ignore the drawing, {parts} parts, {pairs} reached "
              f"pairs; binding {args.binding}; {os.cpu_count()} cores")
        print("ranks  wall s   cpu s  speed-up  load before/after")
        for ranks in [int(r) for r in args.ranks.split(",")]:
            for _ in range(args.repeat):
                before = load()
                used = resource.getrusage(resource.RUSAGE_CHILDREN)
                began = time.monotonic()
                subprocess.run(mpijob.mpirun_command(ranks, "--analyse", path, "--output", out, binding=binding),
                               env=mpijob.environment(), check=True)
                wall = time.monotonic() - began
                now = resource.getrusage(resource.RUSAGE_CHILDREN)
                cpu = (now.ru_utime - used.ru_utime) + (now.ru_stime - used.ru_stime)
                if ranks == 1 and base is None:
                    base = wall
                speedup = f"{base / wall:8.2f}" if base else "       -"
                print(f"{ranks:5d} {wall:7.1f} {cpu:7.1f}  {speedup}  {before}/{load()}", flush=True)


if __name__ == "__main__":
    main()
