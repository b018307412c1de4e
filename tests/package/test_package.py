"""The Debian package as a user gets it: its control data, its files, lintian, and the program
started from an unpacked package and from an install under another prefix."""

import configparser
import glob
import os
import re
import struct
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from started_program import StartedProgram

SOURCE_DIR = os.environ["QUILLBY_SOURCE_DIR"]
BUILD_DIR = os.environ["QUILLBY_PACKAGE_BUILD_DIR"]
APP_ID = os.environ["QUILLBY_APP_ID"]

# What the program needs at run time besides the libraries it links.
DATA_PACKAGES = ["espeak-ng-data", "hunspell-en-gb", "hunspell-en-us", "fonts-liberation2",
                 "fonts-noto-color-emoji", "fonts-dejavu-core"]
# What the speech layer loads when the first word is spoken, so it is not among the linked ones.
LOADED_WHEN_SPEAKING = ["libespeak-ng.so.1", "libpcaudio.so.0"]
# The network, which only the update check uses: it comes with the module the program loads on
# the learner's first check.
UPDATE_CHECK_MODULE = ("usr", "lib", "quillby", "quillby_update_check.so")
LOADED_WITH_THE_UPDATE_CHECK = ["libQt6Network.so.6"]
START_TIMEOUT_S = 60
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256, 512]


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


def the_package():
    packages = glob.glob(os.path.join(BUILD_DIR, "quillby_*.deb"))
    if len(packages) != 1:
        raise AssertionError(f"expected one package in {BUILD_DIR}, found {packages}")
    return packages[0]


def unpack(package, into):
    subprocess.run(["dpkg-deb", "-x", package, into], check=True)


def package_names(depends):
    """The package names of a Depends field, alternatives included, versions dropped."""
    names = set()
    for clause in depends.split(","):
        for alternative in clause.split("|"):
            names.add(re.sub(r"\(.*?\)|:any", "", alternative).strip())
    return names


def owning_packages(library_path):
    """The installed package that ships a library, with the names it provides; both sides of
    the merged /usr are tried."""
    real = os.path.realpath(library_path)
    candidates = {library_path, real}
    for path in list(candidates):
        if path.startswith("/usr/lib/"):
            candidates.add(path[len("/usr"):])
        elif path.startswith("/lib/"):
            candidates.add("/usr" + path)
    for path in sorted(candidates):
        found = run("dpkg-query", "-S", path)
        if found.returncode == 0:
            package = found.stdout.split(":")[0].strip()
            provides = run("dpkg-query", "-W", "-f=${Provides}", package).stdout
            return {package} | package_names(provides) - {""}
    raise AssertionError(f"no installed package ships {library_path}")


class ProgramInAFreshHome(StartedProgram):
    """The program started offscreen in a temporary home, removed when it stops."""

    def __init__(self, executable):
        self.scratch = tempfile.TemporaryDirectory()
        super().__init__(executable, self.scratch.name)

    def stop(self):
        super().stop()
        self.scratch.cleanup()


class ProgramStarts:
    def assert_comes_up(self, executable):
        program = ProgramInAFreshHome(executable)
        try:
            self.assertTrue(program.wait_for_line("[INFO] Starting application"),
                            program.output())
            # The window is built after the line; the program must still be running then.
            with self.assertRaises(subprocess.TimeoutExpired, msg=program.output()):
                program.process.wait(timeout=2)
            self.assertIn("[INFO] Starting application", program.log_file())
            self.assertNotIn("[ERROR]", program.output())
        finally:
            program.stop()


class DebianPackage(unittest.TestCase, ProgramStarts):
    @classmethod
    def setUpClass(cls):
        cls.package = the_package()
        cls.root_folder = tempfile.TemporaryDirectory()
        cls.root = cls.root_folder.name
        unpack(cls.package, cls.root)
        cls.control = {field: run("dpkg-deb", "-f", cls.package, field).stdout.strip()
                       for field in ("Package", "Version", "Architecture", "Maintainer",
                                     "Description", "Depends", "Recommends", "Section",
                                     "Priority")}

    @classmethod
    def tearDownClass(cls):
        cls.root_folder.cleanup()

    def installed(self, *parts):
        return os.path.join(self.root, *parts)

    def test_file_name_and_control_fields(self):
        architecture = run("dpkg", "--print-architecture").stdout.strip()
        with open(os.path.join(SOURCE_DIR, "CMakeLists.txt")) as top_level:
            version = re.search(r"project\(Quillby VERSION ([0-9.]+)", top_level.read()).group(1)
        self.assertEqual(os.path.basename(self.package), f"quillby_{version}_{architecture}.deb")
        self.assertEqual(self.control["Package"], "quillby")
        self.assertEqual(self.control["Version"], version)
        self.assertRegex(self.control["Maintainer"], r"^[^<>]+ <[^@<>]+@[^@<>]+>$")
        summary, _, extended = self.control["Description"].partition("\n")
        self.assertTrue(summary.strip())
        self.assertGreater(len(extended.split()), 20, "an extended description")
        self.assertTrue(self.control["Section"] and self.control["Priority"])
        # Native Wayland windows, as the manual page tells.
        self.assertIn("qt6-wayland", self.control["Recommends"].split(", "))

        info = run("dpkg-deb", "--info", self.package)
        self.assertEqual(info.returncode, 0, info.stderr)
        self.assertEqual(info.stderr, "")

    def test_files_lie_under_usr_where_they_belong(self):
        self.assertEqual(sorted(os.listdir(self.root)), ["usr"])
        self.assertTrue(os.access(self.installed("usr", "bin", "quillby"), os.X_OK))
        self.assertTrue(os.path.isfile(self.installed(*UPDATE_CHECK_MODULE)))
        for name in (f"applications/{APP_ID}.desktop", f"metainfo/{APP_ID}.metainfo.xml",
                     "man/man1/quillby.1.gz", "doc/quillby/copyright",
                     "doc/quillby/changelog.gz", "quillby/nouns/nouns.dat"):
            self.assertTrue(os.path.isfile(self.installed("usr", "share", name)), name)
        # Every shipped asset, byte for byte.
        assets = os.path.join(SOURCE_DIR, "assets")
        for folder, _, files in os.walk(assets):
            for name in files:
                source = os.path.join(folder, name)
                copy = self.installed("usr", "share", "quillby", "assets",
                                      os.path.relpath(source, assets))
                with open(source, "rb") as original, open(copy, "rb") as installed:
                    self.assertEqual(original.read(), installed.read(), copy)

    def test_icon_theme_gets_every_size_drawn_at_that_size(self):
        icons = self.installed("usr", "share", "icons", "hicolor")
        for size in ICON_SIZES:
            with open(os.path.join(icons, f"{size}x{size}", "apps", "quillby.png"), "rb") as icon:
                header = icon.read(24)
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(struct.unpack(">II", header[16:24]), (size, size))
        self.assertTrue(os.path.isfile(os.path.join(icons, "scalable", "apps", "quillby.svg")))

    def test_no_build_paths_inside(self):
        build_paths = {os.path.realpath(SOURCE_DIR), os.path.realpath(BUILD_DIR)}
        for folder, _, files in os.walk(self.root):
            for name in files:
                with open(os.path.join(folder, name), "rb") as file:
                    content = file.read()
                for path in build_paths:
                    self.assertNotIn(path.encode(), content, os.path.join(folder, name))

    def needed_and_found(self, elf_file, depends):
        """The libraries the file links, each checked to be found here and depended on."""
        needed = re.findall(r"NEEDED\s+(\S+)", run("objdump", "-p", elf_file).stdout)
        listed = run("ldd", elf_file).stdout
        resolved = dict(re.findall(r"^\s*(\S+) => (\S+)", listed, re.M))
        # The dynamic loader, which code using thread-local data of a library links, is listed
        # by its path alone.
        for path in re.findall(r"^\s*(/\S+) \(", listed, re.M):
            resolved.setdefault(os.path.basename(path), path)
        for library in needed:
            self.assertIn(library, resolved, "every linked library is found on this system")
            self.assertTrue(owning_packages(resolved[library]) & depends, library)
        return needed

    def test_depends_on_every_linked_library_and_the_run_time_data(self):
        depends = package_names(self.control["Depends"])
        for package in DATA_PACKAGES:
            self.assertIn(package, depends)
        needed = self.needed_and_found(self.installed("usr", "bin", "quillby"), depends)
        self.assertIn("libQt6Widgets.so.6", needed)
        module = self.needed_and_found(self.installed(*UPDATE_CHECK_MODULE), depends)
        for library in LOADED_WITH_THE_UPDATE_CHECK:
            self.assertNotIn(library, needed)
            self.assertIn(library, module)
        # The linker's cache lists the system's own architecture first.
        cache = {}
        for name, path in re.findall(r"^\s*(\S+) \(.*?\) => (\S+)", run("ldconfig", "-p").stdout,
                                     re.M):
            cache.setdefault(name, path)
        for library in LOADED_WHEN_SPEAKING:
            self.assertNotIn(library, needed)
            self.assertIn(library, cache, "every library loaded later is found on this system")
            self.assertTrue(owning_packages(cache[library]) & depends, library)

    def test_lintian_finds_no_errors(self):
        lintian = run("lintian", "--no-tag-display-limit", self.package)
        errors = [line for line in lintian.stdout.splitlines() if line.startswith("E:")]
        self.assertEqual(errors, [], lintian.stdout)

    def test_desktop_entry_metadata_and_manual_page_validate(self):
        desktop_file = self.installed("usr", "share", "applications", f"{APP_ID}.desktop")
        metainfo = self.installed("usr", "share", "metainfo", f"{APP_ID}.metainfo.xml")
        checks = [["desktop-file-validate", desktop_file],
                  ["appstreamcli", "validate", "--no-net", metainfo],
                  ["appstreamcli", "validate-tree", "--no-net", self.root]]
        for command in checks:
            result = run(*command)
            self.assertEqual(result.returncode, 0, f"{command}:\n{result.stdout}{result.stderr}")
        manual = run("man", "--warnings", "-l", "-Tutf8", "-Z",
                     self.installed("usr", "share", "man", "man1", "quillby.1.gz"),
                     env=dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80"))
        self.assertEqual((manual.returncode, manual.stderr), (0, ""))

        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(desktop_file)
        self.assertEqual(entry["Desktop Entry"]["Exec"], "quillby")
        component = ElementTree.parse(metainfo).getroot()
        self.assertEqual(component.findtext("id"), APP_ID)
        self.assertEqual(component.findtext("launchable"), os.path.basename(desktop_file))
        self.assertEqual(component.findtext("icon"), entry["Desktop Entry"]["Icon"])

    def test_unpacked_program_comes_up(self):
        self.assert_comes_up(self.installed("usr", "bin", "quillby"))


class BrokenInstall(unittest.TestCase):
    def test_a_missing_resource_file_is_named_and_ends_with_status_1(self):
        for missing in ("assets/high_priority_words", "nouns/nouns.dat"):
            with self.subTest(missing=missing), tempfile.TemporaryDirectory() as root:
                unpack(the_package(), root)
                path = os.path.join(root, "usr", "share", "quillby", missing)
                os.remove(path)
                program = ProgramInAFreshHome(os.path.join(root, "usr", "bin", "quillby"))
                try:
                    self.assertFalse(program.wait_for_line("Starting application"))
                    self.assertEqual(program.process.wait(timeout=START_TIMEOUT_S), 1,
                                     "an orderly end, not a signal")
                    errors = [line for line in program.lines if "[ERROR]" in line]
                    self.assertEqual(len(errors), 1, program.output())
                    self.assertTrue(errors[0].endswith("Missing resource file: " + path),
                                    errors[0])
                    self.assertEqual([name for name in os.listdir(program.home)
                                      if name.startswith("core")], [], "no core file")
                finally:
                    program.stop()


class InstallUnderAnotherPrefix(unittest.TestCase, ProgramStarts):
    def test_cmake_install_to_opt_finds_its_assets(self):
        with tempfile.TemporaryDirectory() as scratch:
            prefix = os.path.join(scratch, "opt", "quillby")
            install = run("cmake", "--install", BUILD_DIR, "--prefix", prefix)
            self.assertEqual(install.returncode, 0, install.stdout + install.stderr)
            for name in (f"share/applications/{APP_ID}.desktop", "share/man/man1/quillby.1.gz",
                         "share/quillby/assets/low_priority_words"):
                self.assertTrue(os.path.isfile(os.path.join(prefix, name)), name)
            self.assert_comes_up(os.path.join(prefix, "bin", "quillby"))


if __name__ == "__main__":
    unittest.main()
