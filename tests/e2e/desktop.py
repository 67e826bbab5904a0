"""Drives the built program as a user does: real pointer and key events through xdotool,
screenshots of the X server, and the window's controls read through the accessibility bus.

Nothing here sleeps for a fixed time to let the program catch up: every check polls until
the program shows what is expected or a timeout passes."""

import os
import re
import signal
import subprocess
import tempfile
import time

import pyatspi

# Where the drawing panel's client area lies in the window's client area: the panel at
# (8, 33) with a sunken edge 2 pixels wide.
PANEL_CLIENT = (10, 35)
CELL = 20

CREAM = (255, 251, 240)
WHITE = (255, 255, 255)
BUTTON_FACE = (240, 240, 240)
RED = (255, 0, 0)
BLACK = (0, 0, 0)
MAROON = (128, 0, 0)
GREEN = (0, 128, 0)

TIMEOUT = float(os.environ.get("EA_E2E_TIMEOUT", "15"))


def shade(value):
    """The colour a cell of this value shows inside its border."""
    return (value, 200, value)


def wait_until(probe, expected=True, timeout=TIMEOUT, what="the program", interval=0.03):
    """Polls probe() until it returns `expected` (or anything truthy when expected is True);
    returns the last value, or fails with the last value seen."""
    deadline = time.monotonic() + timeout
    last, error = None, None
    while True:
        try:
            last = probe()
            error = None
            if (bool(last) if expected is True else last == expected):
                return last
        except Exception as exc:  # the accessible tree may be rebuilt under us
            error = exc
        if time.monotonic() > deadline:
            detail = f"last error {error!r}" if error else f"last value {last!r}"
            raise AssertionError(f"timed out waiting for {what} (expected {expected!r}); {detail}")
        time.sleep(interval)


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, stdout=subprocess.DEVNULL)


# Pictures -----------------------------------------------------------------------------------

class Picture:
    """An RGB screenshot of a rectangle of the screen; pixel() takes screen coordinates."""

    def __init__(self, left, top, width, height, data):
        self.left, self.top, self.width, self.height = left, top, width, height
        self._data = data

    def pixel(self, x, y):
        x -= self.left
        y -= self.top
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError(f"pixel ({x + self.left}, {y + self.top}) outside the screenshot")
        i = 3 * (y * self.width + x)
        return tuple(self._data[i:i + 3])


def _parse_ppm(blob):
    # P6, whitespace-separated width, height and maximum, one whitespace byte, then RGB bytes.
    fields, pos = [], 0
    while len(fields) < 4:
        while blob[pos:pos + 1].isspace():
            pos += 1
        if blob[pos:pos + 1] == b"#":
            pos = blob.index(b"\n", pos)
            continue
        end = pos
        while not blob[end:end + 1].isspace():
            end += 1
        fields.append(blob[pos:end])
        pos = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise ValueError("not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    data = blob[pos + 1:pos + 1 + 3 * width * height]
    if len(data) != 3 * width * height:
        raise ValueError("short PPM")
    return width, height, data


def screenshot(left, top, width, height):
    blob = subprocess.run(
        ["import", "-silent", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}",
         "+repage", "-depth", "8", "ppm:-"],
        check=True, capture_output=True).stdout
    w, h, data = _parse_ppm(blob)
    return Picture(left, top, w, h, data)


# Accessibility ------------------------------------------------------------------------------

def _fresh(acc):
    # The reader caches names and children; the program changes them under us.
    try:
        acc.clear_cache()
    except Exception:
        pass
    return acc


def _children(acc):
    _fresh(acc)
    return [c for c in (acc.getChildAtIndex(i) for i in range(acc.childCount)) if c is not None]


def find_accessible(root, name, role=None):
    """The first accessible below root (breadth first) with this name and role."""
    queue = [root]
    while queue:
        acc = queue.pop(0)
        for child in _children(acc):
            if child.name == name and (role is None or child.getRole() == role):
                return child
            # A table's cells are no place to look for controls.
            if child.getRole() != pyatspi.ROLE_TABLE:
                queue.append(child)
    return None


class TableReading:
    """What a screen reader reads of a table: column headers, and the cell texts by row."""

    def __init__(self, headers, rows):
        self.headers = headers
        self.rows = rows

    def __repr__(self):
        return f"TableReading(headers={self.headers!r}, rows={self.rows!r})"

    def __eq__(self, other):
        return (self.headers, self.rows) == (other.headers, other.rows)


def read_table(table_acc):
    _fresh(table_acc)
    table = table_acc.queryTable()
    columns, rows = table.nColumns, table.nRows
    headers = []
    for c in range(columns):
        header = table.getColumnHeader(c)
        headers.append(_fresh(header).name if header is not None else None)
    if None in headers:
        # Qt finds a column's header through a cell of the column, so a table without rows
        # answers none; its header cells are still children of the table, in column order.
        headers = [child.name for child in _children(table_acc)
                   if child.getRole() == pyatspi.ROLE_TABLE_COLUMN_HEADER]
    cells = []
    for r in range(rows):
        row = []
        for c in range(columns):
            cell = table.getAccessibleAt(r, c)
            row.append(_fresh(cell).name if cell is not None else None)
        cells.append(row)
    return TableReading(headers, cells)


def accessible_text(acc):
    _fresh(acc)
    text = acc.queryText()
    return text.getText(0, text.characterCount)


def extents(acc):
    """(x, y, width, height) on the screen."""
    _fresh(acc)
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


# The program ----------------------------------------------------------------------------------

class Program:
    """One run of the program, its window at the screen's top-left corner. With a scale
    (QT_SCALE_FACTOR) every logical pixel covers scale by scale screen pixels; coordinates
    given here stay logical and name a logical pixel's top-left screen pixel."""

    TITLE = "Erreichbarkeitsanalyse"

    def __init__(self, path, lang="C.UTF-8", locpath="", scale=1, args=(), title=None):
        self.scale = scale
        # The window is found by its title: a file given on the command line is named in it.
        self.title = title or self.TITLE
        env = dict(os.environ)
        for var in ("LC_ALL", "LC_NUMERIC", "LANGUAGE", "AT_SPI_BUS_ADDRESS", "QT_SCALE_FACTOR"):
            env.pop(var, None)
        if scale != 1:
            env["QT_SCALE_FACTOR"] = str(scale)
        env.update(LANG=lang, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   # glibc reports a heap fault on the terminal unless told to use stderr.
                   LIBC_FATAL_STDERR_="1")
        if locpath:
            env["LOCPATH"] = locpath
        # What the program keeps (the files opened last) goes to a folder of this run's own.
        self._config = tempfile.TemporaryDirectory(prefix="ea-config-")
        env["XDG_CONFIG_HOME"] = self._config.name
        for attempt in range(3):
            # A file, not a pipe: nobody reads it while the program runs.
            self._stderr = tempfile.TemporaryFile()
            self.process = subprocess.Popen([path, *args], env=env, stdout=subprocess.DEVNULL,
                                            stderr=self._stderr)
            self.window = None
            try:
                self._wait_ready()
                return
            except BaseException as failure:
                self.close()
                # The X server may refuse a connection while it is flooded with short-lived
                # clients (our probes); that is no fault of the program: start it again.
                if attempt == 2 or "could not connect to display" not in str(failure):
                    raise

    def _wait_ready(self):
        self.window = wait_until(self._find_window, what="the program's window", interval=0.1)
        geometry = wait_until(self._geometry, what="the window's geometry")
        self.left, self.top, self.width, self.height = geometry
        self.app = wait_until(self._find_app, what="the program on the accessibility bus")
        self.data_view = wait_until(lambda: find_accessible(self.app, "DataView", pyatspi.ROLE_TABLE),
                                    what="the list view DataView on the accessibility bus")
        # The grid is painted once the first cell shows cream.
        wait_until(lambda: self.cell_colour(0, 0), CREAM, what="the painted grid")

    # Finding the window and the application --------------------------------------------
    def _find_window(self):
        self.assert_running()
        result = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                 str(self.process.pid), "--name", f"^{re.escape(self.title)}$"],
                                capture_output=True, text=True)
        ids = result.stdout.split()
        return ids[0] if ids else None

    def _geometry(self):
        out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.window],
                             capture_output=True, text=True, check=True).stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        width, height = int(values["WIDTH"]), int(values["HEIGHT"])
        return (int(values["X"]), int(values["Y"]), width, height) if width > 1 else None

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in _children(desktop):
            if app.get_process_id() == self.process.pid:
                return app
        return None

    def assert_running(self):
        code = self.process.poll()
        if code is not None:
            self._stderr.seek(0)
            stderr = self._stderr.read().decode(errors="replace")
            raise AssertionError(f"the program ended with code {code}:\n{stderr[-3000:]}")

    def close(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._stderr.close()
        self._config.cleanup()
        # The next program must not find this one's window.
        if self.window:
            wait_until(self._window_gone, what="the window to close", timeout=10)

    def _window_gone(self):
        return subprocess.run(["xdotool", "getwindowname", self.window],
                              capture_output=True).returncode != 0

    # Coordinates ---------------------------------------------------------------------------
    def screen_of_panel(self, x, y):
        return (self.left + self.scale * (PANEL_CLIENT[0] + x), self.top + self.scale * (PANEL_CLIENT[1] + y))

    def cell_origin(self, column, row):
        return (CELL * column, CELL * row)

    def cell_centre(self, column, row):
        return (CELL * column + CELL // 2, CELL * row + CELL // 2)

    # Pointer and keys ------------------------------------------------------------------------
    def move(self, x, y):
        """Moves the pointer to a point of the panel's client area."""
        sx, sy = self.screen_of_panel(x, y)
        # The screen ends at 0; xdotool refuses negative coordinates.
        xdotool("mousemove", max(0, sx), max(0, sy))

    def move_screen(self, sx, sy):
        xdotool("mousemove", sx, sy)

    def press(self, button=1):
        xdotool("mousedown", button)

    def release(self, button=1):
        xdotool("mouseup", button)

    def click(self, x, y, button=1):
        self.move(x, y)
        xdotool("click", button)

    def key_down(self, *keys):
        for key in keys:
            xdotool("keydown", key)

    def key_up(self, *keys):
        for key in reversed(keys):
            xdotool("keyup", key)

    def click_accessible(self, acc):
        """Clicks the middle of a control, as a user would."""
        x, y, w, h = extents(acc)
        xdotool("mousemove", x + w // 2, y + h // 2)
        xdotool("click", 1)

    # What the user sees ---------------------------------------------------------------------
    def panel_picture(self):
        sx, sy = self.screen_of_panel(0, 0)
        return screenshot(sx, sy, 496 * self.scale, 396 * self.scale)

    def panel_pixel(self, x, y, picture=None):
        picture = picture or self.panel_picture()
        return picture.pixel(*self.screen_of_panel(x, y))

    def cell_colour(self, column, row):
        x, y = self.cell_centre(column, row)
        return self.panel_pixel(x, y)

    def table(self):
        self.assert_running()
        return read_table(self.data_view)

    def control(self, name, role=None):
        acc = find_accessible(self.app, name, role)
        if acc is None:
            raise AssertionError(f"no accessible control named {name!r}")
        return acc

    def answers(self):
        """True while the program runs and answers the accessibility bus."""
        self.assert_running()
        return read_table(self.data_view) is not None
