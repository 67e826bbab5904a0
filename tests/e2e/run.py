"""Runs end-to-end test modules against the built program.

    run.py --program PATH MODULE [MODULE ...]

Uses the X server in DISPLAY (or starts an Xvfb of its own), and always a private D-Bus
session bus with an accessibility bus, so that the list view can be read as a screen
reader reads it."""

import argparse
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from session import Session  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", default=os.environ.get("EA_PROGRAM"))
    parser.add_argument("modules", nargs="+")
    args = parser.parse_args()
    if not args.program or not os.access(args.program, os.X_OK):
        parser.error("give the built program with --program or EA_PROGRAM")
    os.environ["EA_PROGRAM"] = os.path.abspath(args.program)

    session = Session()
    try:
        session.ensure_display()
        session.start_buses()
        # The reader connects to the accessibility bus on import: only now that it is set.
        suite = unittest.defaultTestLoader.loadTestsFromNames(args.modules)
        result = unittest.TextTestRunner(verbosity=2).run(suite)
        return 0 if result.wasSuccessful() else 1
    finally:
        session.close()


if __name__ == "__main__":
    sys.exit(main())
