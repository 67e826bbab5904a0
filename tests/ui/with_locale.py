"""Runs a test program under a locale, made with localedef first when the system lacks it.

    with_locale.py LANG PROGRAM [ARG ...]

Exits with 77 (a skip for CTest) when the locale cannot be made here."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from session import make_locale  # noqa: E402


def main():
    lang, program = sys.argv[1], sys.argv[2:]
    locpath = make_locale(lang)
    if locpath is None:
        print(f"the locale {lang} cannot be made here", file=sys.stderr)
        return 77
    env = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_MESSAGES", "LANGUAGE")}
    env["LANG"] = lang
    if locpath:
        env["LOCPATH"] = locpath
    import subprocess
    return subprocess.run(program, env=env).returncode


if __name__ == "__main__":
    sys.exit(main())
