"""The installed files and the Debian package, checked with the tools the desktop and
Debian check them with.

    packaging_test.py --build DIR --version VERSION --cmake CMAKE --cpack CPACK [TEST ...]

InstallTest installs the build into a temporary DESTDIR; PackageTest builds the package
with CPack into a temporary folder, runs lintian on it and starts its program."""

import argparse
import configparser
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

ARGS = None
PROGRAM = "erreichbarkeitsanalyse"


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, timeout=120, **kwargs)


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", header[16:24])


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dest = tempfile.mkdtemp(prefix="ea-install-")
        env = dict(os.environ, DESTDIR=cls.dest)
        result = run([ARGS.cmake, "--install", ARGS.build, "--prefix", "/usr"], env=env)
        if result.returncode != 0:
            raise AssertionError("cmake --install failed:\n" + result.stdout + result.stderr)
        cls.usr = os.path.join(cls.dest, "usr")
        apps = os.path.join(cls.usr, "share", "applications")
        desktops = [f for f in os.listdir(apps) if f.endswith(".desktop")] if os.path.isdir(apps) else []
        cls.desktop = os.path.join(apps, desktops[0]) if len(desktops) == 1 else None
        metainfo = os.path.join(cls.usr, "share", "metainfo")
        found = [f for f in os.listdir(metainfo) if f.endswith(".metainfo.xml")] if os.path.isdir(metainfo) else []
        cls.metainfo = os.path.join(metainfo, found[0]) if len(found) == 1 else None

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dest, ignore_errors=True)

    def installed(self, relative):
        return os.path.join(self.usr, relative)

    def test_files_in_place(self):
        expected = {
            "the program": ("bin/" + PROGRAM, 0o755),
            "the scalable icon": (f"share/icons/hicolor/scalable/apps/{PROGRAM}.svg", 0o644),
            "the file type": (f"share/mime/packages/{PROGRAM}.xml", 0o644),
            "the manual page, compressed": (f"share/man/man1/{PROGRAM}.1.gz", 0o644),
            "the copyright file": (f"share/doc/{PROGRAM}/copyright", 0o644),
            "the change log": (f"share/doc/{PROGRAM}/changelog.gz", 0o644),
        }
        for what, (relative, mode) in expected.items():
            with self.subTest(what):
                path = self.installed(relative)
                self.assertTrue(os.path.isfile(path), relative)
                self.assertEqual(os.stat(path).st_mode & 0o777, mode, relative)
        self.assertIsNotNone(self.desktop, "exactly one .desktop file")
        self.assertIsNotNone(self.metainfo, "exactly one metainfo file")

    def test_icon_bitmaps_at_their_sizes(self):
        base = self.installed("share/icons/hicolor")
        for size in (16, 22, 24, 32, 48, 64, 128, 256):
            with self.subTest(size=size):
                path = os.path.join(base, f"{size}x{size}", "apps", PROGRAM + ".png")
                self.assertEqual(png_size(path), (size, size))

    def test_desktop_entry_valid(self):
        result = run(["desktop-file-validate", self.desktop])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotIn("error", result.stdout + result.stderr)

    def test_desktop_entry_starts_the_program_with_a_network_file(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(self.desktop, encoding="utf-8")
        group = entry["Desktop Entry"]
        self.assertEqual(group["Exec"], PROGRAM + " %f")
        self.assertIn("application/graphml+xml", group["MimeType"].split(";"))
        self.assertEqual(group["Icon"], PROGRAM)
        for category in ("Education", "Science"):
            self.assertIn(category, group["Categories"].split(";"))

    def test_metainfo_valid(self):
        result = run(["appstreamcli", "validate", "--no-net", self.metainfo])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_metainfo_names_this_release_and_entry(self):
        root = ET.parse(self.metainfo).getroot()
        component_id = root.findtext("id")
        self.assertEqual(os.path.basename(self.metainfo), component_id + ".metainfo.xml")
        self.assertEqual(root.findtext("launchable"), os.path.basename(self.desktop))
        self.assertEqual(os.path.basename(self.desktop), component_id + ".desktop")
        self.assertEqual([r.get("version") for r in root.iter("release")], [ARGS.version])
        self.assertEqual(root.findtext("provides/binary"), PROGRAM)
        self.assertEqual(root.findtext("project_license"), "GPL-3.0-or-later")

    def test_graphml_files_get_the_file_type(self):
        mime = self.installed("share/mime")
        result = run(["update-mime-database", mime])
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(mime, "globs2"), encoding="utf-8") as f:
            globs = [line.strip().split(":")[1:] for line in f if not line.startswith("#")]
        self.assertIn(["application/graphml+xml", "*.graphml"], globs)

    def test_manual_page_renders_without_warnings(self):
        env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
        result = run(["man", "--warnings", "-E", "UTF-8", "-l", self.installed(f"share/man/man1/{PROGRAM}.1.gz")],
                     env=env)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")
        for option in ("--analyse", "--output", "--help", "--version", ARGS.version):
            self.assertIn(option, result.stdout)


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.mkdtemp(prefix="ea-package-")
        result = run([ARGS.cpack, "-G", "DEB", "--config", os.path.join(ARGS.build, "CPackConfig.cmake"),
                      "-B", cls.out], cwd=ARGS.build)
        if result.returncode != 0:
            raise AssertionError("cpack failed:\n" + result.stdout + result.stderr)
        arch = run(["dpkg", "--print-architecture"]).stdout.strip()
        cls.deb = os.path.join(cls.out, f"{PROGRAM}_{ARGS.version}_{arch}.deb")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.out, ignore_errors=True)

    def test_package_named_after_version_and_architecture(self):
        self.assertTrue(os.path.isfile(self.deb), os.listdir(self.out))

    def test_dependencies_from_the_libraries_linked(self):
        depends = run(["dpkg-deb", "-f", self.deb, "Depends"]).stdout
        # Graphviz reads DOT and lays out networks without positions; Qt Charts draws the
        # statistics window's chart.
        for library in ("libqt6widgets6", "libqt6core6", "libqt6charts6", "libc6", "libcgraph6", "libgvc6"):
            self.assertIn(library, depends)

    def test_recommends_the_face_and_the_translations(self):
        recommends = run(["dpkg-deb", "-f", self.deb, "Recommends"]).stdout
        names = [part.strip().split()[0] for part in recommends.split(",") if part.strip()]
        for package in ("fonts-wine", "qt6-translations-l10n"):
            self.assertIn(package, names)

    def test_lintian_reports_no_errors(self):
        result = run(["lintian", "--no-cfg", "--display-info", self.deb])
        tags = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:", "I:")]
        # Warnings and notes are allowed; they are shown for whoever reads the test log.
        for line in tags:
            print(line, file=sys.stderr)
        self.assertEqual([line for line in tags if line.startswith("E:")], [])
        # 0: checked, no errors; 1 would be a package lintian could not read at all.
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_packed_program_tells_its_version_without_a_display(self):
        root = tempfile.mkdtemp(prefix="ea-unpacked-", dir=self.out)
        result = run(["dpkg-deb", "-x", self.deb, root])
        self.assertEqual(result.returncode, 0, result.stderr)
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        result = run([os.path.join(root, "usr", "bin", PROGRAM), "--version"], env=env)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn(ARGS.version, result.stdout)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    for option in ("--build", "--version", "--cmake", "--cpack"):
        parser.add_argument(option, required=True)
    ARGS, rest = parser.parse_known_args()
    ARGS.build = os.path.abspath(ARGS.build)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
