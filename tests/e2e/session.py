"""The desktop session the end-to-end tests run in: an X server (the one in DISPLAY, or a
private Xvfb), a private D-Bus session bus and the accessibility bus beside it.

Everything started here is stopped again by close(), in reverse order."""

import atexit
import os
import shutil
import subprocess
import tempfile
import time

BUS_LAUNCHERS = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")


def _wait(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise RuntimeError(f"timed out waiting for {what}")
        time.sleep(0.05)


class Session:
    def __init__(self):
        self._processes = []
        self._files = []

    # X server ---------------------------------------------------------------------------
    def ensure_display(self):
        if os.environ.get("DISPLAY"):
            return
        fd_read, fd_write = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(fd_write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(fd_write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(fd_write)
        self._processes.append(xvfb)
        with os.fdopen(fd_read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not report a display number")
        os.environ["DISPLAY"] = ":" + number

    # D-Bus and the accessibility bus --------------------------------------------------------
    def start_buses(self):
        # A bus of our own: a test must not talk to (or be disturbed by) a desktop's bus.
        daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self._processes.append(daemon)
        address = daemon.stdout.readline().strip()
        if not address:
            raise RuntimeError("dbus-daemon did not report its address")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        # An address of an accessibility bus from elsewhere would win over ours.
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

        launcher = next((p for p in BUS_LAUNCHERS if os.path.exists(p)), None)
        if launcher is None:
            raise RuntimeError("at-spi-bus-launcher not found (Debian package at-spi2-core)")
        # Without DISPLAY the launcher leaves the X root window alone: a program run as root
        # takes the bus from the property AT_SPI_BUS there first, and Qt 6.4 then never
        # registers with the registry. Through the session bus it does.
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        # Its socket goes under XDG_RUNTIME_DIR: a directory of our own, so that sessions
        # side by side do not share one.
        runtime = tempfile.mkdtemp(prefix="ea-runtime-")
        os.chmod(runtime, 0o700)
        self._files.append(runtime)
        env["XDG_RUNTIME_DIR"] = runtime
        self._processes.append(subprocess.Popen(
            [launcher, "--launch-immediately", "--a11y=1"], env=env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        subprocess.run(["xprop", "-root", "-remove", "AT_SPI_BUS"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
        a11y = _wait(self._a11y_address, 20, "the accessibility bus")
        # Our reader takes the bus from here. The program must not see this variable: Qt 6.4
        # then connects at once but never registers; asked through the session bus it does.
        os.environ["AT_SPI_BUS_ADDRESS"] = a11y

    @staticmethod
    def _a11y_address():
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
             "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
            capture_output=True, text=True)
        return result.stdout.strip() if result.returncode == 0 else ""

    def close(self):
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self._processes.clear()
        for directory in self._files:
            shutil.rmtree(directory, ignore_errors=True)


def make_locale(name):
    """Compiles a locale such as de_DE.UTF-8 into a private directory when the system
    lacks it. Returns the LOCPATH to use ("" when the system has it), or None."""
    available = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    wanted = name.lower().replace("utf-8", "utf8")
    if wanted in (a.lower() for a in available):
        return ""
    if not shutil.which("localedef"):
        return None
    source, _, charset = name.partition(".")
    directory = tempfile.mkdtemp(prefix="ea-locale-")
    atexit.register(shutil.rmtree, directory, True)
    # localedef may warn and end with code 1 yet write a usable locale: look at the result.
    subprocess.run(["localedef", "-i", source, "-f", charset or "UTF-8", os.path.join(directory, name)],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return directory if os.path.exists(os.path.join(directory, name, "LC_NUMERIC")) else None
