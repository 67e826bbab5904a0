"""Shared by the MPI tests: both programs, mpirun on this machine, and seeded networks.

    test_MODULE.py --program PATH --mpi-program PATH [unittest arguments]"""

import argparse
import os
import random
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "cli"))

import cli  # noqa: E402

PROGRAM = None
MPI_PROGRAM = None


def main():
    global PROGRAM, MPI_PROGRAM
    import unittest
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--mpi-program", required=True)
    args, rest = parser.parse_known_args()
    PROGRAM = cli.PROGRAM = os.path.abspath(args.program)
    MPI_PROGRAM = os.path.abspath(args.mpi_program)
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)


def environment(lang="C.UTF-8"):
    env = cli.environment(lang)
    # CI runs as root; mpirun refuses that unless told twice.
    env["OMPI_ALLOW_RUN_AS_ROOT"] = "1"
    env["OMPI_ALLOW_RUN_AS_ROOT_CONFIRM"] = "1"
    # A container's shared memory may lack the kernel's cross-process copy.
    env["OMPI_MCA_btl_vader_single_copy_mechanism"] = "none"
    return env


def mpirun_command(ranks, *args, binding="none", extra=()):
    """mpirun, quiet, with `ranks` ranks on this machine; binding "core" gives each rank one
    core and so one searching thread, "none" the machine's cores to share, None mpirun's own
    choice."""
    bind = ["--bind-to", binding] if binding else []
    return ["mpirun", "-q", "--oversubscribe", "-n", str(ranks), *bind, *extra, MPI_PROGRAM, *args]


def run_mpi(ranks, *args, binding="none", lang="C.UTF-8", timeout=120):
    done = subprocess.run(mpirun_command(ranks, *args, binding=binding), env=environment(lang),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
    return done.returncode, done.stdout, done.stderr.decode("utf-8", "replace")


def run_plain(*args, lang="C.UTF-8"):
    done = subprocess.run([PROGRAM, *args], env=environment(lang), stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=120)
    return done.returncode, done.stdout, done.stderr.decode("utf-8", "replace")


def network(kind, nodes, seed):
    """A seeded network of `kind`:
    random: links between random pairs, whatever the drawing;
    near: each node linked to its nearest ones, with duplicate links and lone nodes, so
          several parts;
    unplaced: random links and no positions, laid out by the program;
    connected: random links, and each node linked to one before it, so one part."""
    rng = random.Random(seed)
    points = [(rng.randrange(15, 780), rng.randrange(15, 480), rng.choice([15, 20, 20, 33])) for _ in range(nodes)]
    edges = []
    if kind in ("random", "unplaced", "connected") and nodes >= 2:
        for _ in range(nodes * 2):
            a, b = rng.sample(range(nodes), 2)
            edges.append((a, b))
    if kind == "connected":
        edges += [(k, rng.randrange(k)) for k in range(1, nodes)]
    elif kind == "near":
        for a in range(nodes):
            if rng.random() < 0.1:
                continue
            others = sorted((b for b in range(nodes) if b != a),
                            key=lambda b: (points[a][0] - points[b][0]) ** 2 + (points[a][1] - points[b][1]) ** 2)
            for b in others[:2]:
                edges.append((a, b))
                if rng.random() < 0.2:
                    edges.append((a, b))
    if kind == "unplaced":
        lines = ['<?xml version="1.0" encoding="UTF-8"?>',
                 '<graphml xmlns="http://graphml.graphdrawing.org/xmlns">',
                 '<graph edgedefault="undirected">']
        lines += [f'<node id="n{k}"/>' for k in range(nodes)]
        lines += [f'<edge source="n{a}" target="n{b}"/>' for a, b in edges]
        lines += ["</graph>", "</graphml>", ""]
        return "\n".join(lines)
    return cli.graphml([(f"n{k}", x, y, s) for k, (x, y, s) in enumerate(points)],
                       [(f"n{a}", f"n{b}") for a, b in edges])


def descendants(pid):
    """Every process below `pid`."""
    found, todo = [], [pid]
    while todo:
        parent = todo.pop()
        try:
            with open(f"/proc/{parent}/task/{parent}/children") as f:
                children = [int(c) for c in f.read().split()]
        except OSError:
            children = []
        found += children
        todo += children
    return found


def rank_pid(mpirun_pid, rank, seconds=20):
    """The process of rank `rank` under mpirun, once it runs."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for pid in descendants(mpirun_pid):
            try:
                with open(f"/proc/{pid}/environ", "rb") as f:
                    env = f.read().split(b"\0")
                with open(f"/proc/{pid}/comm") as f:
                    comm = f.read().strip()
            except OSError:
                continue
            if f"OMPI_COMM_WORLD_RANK={rank}".encode() in env and comm.startswith("erreichbarkeits"):
                return pid
        time.sleep(0.05)
    return None


def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    except (OSError, IndexError, ValueError):
        return None


def writing(pid, directory, network):
    """Whether process `pid` holds a file open in `directory` other than `network`: the
    output's temporary file, which the first rank opens once past MPI's start."""
    try:
        for fd in os.listdir(f"/proc/{pid}/fd"):
            try:
                target = os.readlink(f"/proc/{pid}/fd/{fd}")
            except OSError:
                continue
            if target.startswith(directory + "/") and target != network:
                return True
    except OSError:
        pass
    return False


def wait_until_searching(first, worker, directory, network, cpu=0.5, seconds=60):
    """Waits until the job is mid-run: the first rank (process `first`) writes its output,
    so every rank is past MPI's start, which spins too, and then the rank process `worker`
    has searched for `cpu` more seconds of processor time, whatever the machine's load.
    False if either ended first."""
    deadline = time.monotonic() + seconds
    while not writing(first, directory, network):
        if time.monotonic() > deadline or cpu_seconds(first) is None:
            return False
        time.sleep(0.02)
    start = cpu_seconds(worker)
    while start is not None and time.monotonic() < deadline:
        used = cpu_seconds(worker)
        if used is None:
            return False
        if used >= start + cpu:
            return True
        time.sleep(0.05)
    return False


def wait_until_written(process, first, directory, network, size, seconds=60):
    """Waits until the file that the first rank (process `first`) writes the table into, a
    temporary one that may have no name, holds `size` bytes; False if the job ended first."""
    deadline = time.monotonic() + seconds
    while process.poll() is None and time.monotonic() < deadline:
        try:
            for fd in os.listdir(f"/proc/{first}/fd"):
                try:
                    target = os.readlink(f"/proc/{first}/fd/{fd}")
                    if (target.startswith(directory + "/") and target != network
                            and os.stat(f"/proc/{first}/fd/{fd}").st_size >= size):
                        return True
                except OSError:
                    pass
        except OSError:
            return False
        time.sleep(0.005)
    return False


def running(pids, seconds=5):
    """Those of `pids` still running (zombies do not count) after up to `seconds`."""
    def alive(pid):
        try:
            with open(f"/proc/{pid}/stat") as f:
                return f.read().rsplit(")", 1)[1].split()[0] != "Z"
        except OSError:
            return False
    deadline = time.monotonic() + seconds
    while True:
        left = [pid for pid in pids if alive(pid)]
        if not left or time.monotonic() > deadline:
            return left
        time.sleep(0.05)


def kill_tree(process):
    for pid in descendants(process.pid):
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass
    try:
        process.kill()
    except OSError:
        pass
