#!/usr/bin/env python3
"""Speed-up of erreichbarkeitsanalyse-mpi: K ranks of one thread each against one rank, on a
seeded network whose links ignore the drawing. Prints the machine's load with the numbers,
since a loaded machine gives each rank less than a core.

    speedup.py --mpi-program PATH [--nodes 500] [--ranks 1,2,4,8] [--repeat 1]"""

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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mpi-program", required=True)
    parser.add_argument("--nodes", type=int, default=500)
    parser.add_argument("--ranks", default="1,2,4,8")
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--seed", type=int, default=500)
    args = parser.parse_args()
    mpijob.MPI_PROGRAM = os.path.abspath(args.mpi_program)
    with tempfile.TemporaryDirectory(prefix="ea-bench-") as folder:
        path = os.path.join(folder, "netz.graphml")
        with open(path, "w") as f:
            f.write(mpijob.network("random", args.nodes, args.seed))
        out = os.path.join(folder, "tabelle.csv")
        base = None
        print(f"{args.nodes} nodes, links that ignore the drawing, one thread per rank; {os.cpu_count()} cores")
        print("ranks  wall s   cpu s  speed-up  load before/after")
        for ranks in [int(r) for r in args.ranks.split(",")]:
            for _ in range(args.repeat):
                before = load()
                used = resource.getrusage(resource.RUSAGE_CHILDREN)
                began = time.monotonic()
                subprocess.run(mpijob.mpirun_command(ranks, "--analyse", path, "--output", out, binding="core"),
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
