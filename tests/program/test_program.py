"""The built program started as a learner starts it, in a temporary home: the first page it
shows, and a save file it cannot read, which it names, leaves as it was and ends on."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

from started_program import TIMEOUT_S, StartedProgram

PROGRAM = os.environ["QUILLBY_PROGRAM"]
FIXTURES = os.environ["QUILLBY_FIXTURES_DIR"]


def folder_contents(folder):
    contents = {}
    for name in os.listdir(folder):
        with open(os.path.join(folder, name), "rb") as file:
            contents[name] = file.read()
    return contents


class VirtualScreen:
    """An X server of its own, for a message box that must be answered by key."""

    def __init__(self):
        for number in range(140, 400):
            if not os.path.exists(f"/tmp/.X11-unix/X{number}"):
                break
        self.display = f":{number}"
        self.server = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1024x768x24",
                                        "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + TIMEOUT_S
        while not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            if time.monotonic() > deadline or self.server.poll() is not None:
                raise AssertionError("the virtual screen did not come up")
            time.sleep(0.05)

    def press(self, key):
        subprocess.run(["xdotool", "key", key], env=dict(os.environ, DISPLAY=self.display),
                       check=True)

    def close(self):
        self.server.terminate()
        self.server.wait(timeout=TIMEOUT_S)


class FirstPage(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="quillby-program-")
        self.save_folder = os.path.join(self.home, "data", "Quillby")
        self.lock_file = os.path.join(self.home, "state", "Quillby", "quillby.lock")

    def tearDown(self):
        shutil.rmtree(self.home, ignore_errors=True)

    def shows(self, page):
        program = StartedProgram(PROGRAM, self.home)
        try:
            self.assertTrue(program.wait_for_line(f"[DEBUG] Page on top: {page}"),
                            program.output())
        finally:
            program.stop()
        return program

    def test_without_a_save_file_the_welcome_page_comes_up(self):
        program = self.shows("welcome_page")
        self.assertNotIn("main_page", program.output())

    def test_a_returning_start_comes_up_on_the_main_page(self):
        os.makedirs(self.save_folder)
        shutil.copy(os.path.join(FIXTURES, "save_files", "schema_1_two_learners.savefile"),
                    os.path.join(self.save_folder, "savefile"))
        program = self.shows("main_page")
        self.assertTrue(any("Creating session for user:" in line
                            for line in program.lines), program.output())

    @unittest.skipUnless(shutil.which("Xvfb") and shutil.which("xdotool"),
                         "needs Xvfb and xdotool to answer the message box")
    def test_an_unreadable_save_file_is_named_left_as_it_was_and_ends_the_start(self):
        os.makedirs(self.save_folder)
        save_file = os.path.join(self.save_folder, "savefile")
        for damaged in (b"not a save file at all", b"SQLite format 3\0" + b"\x7f" * 300):
            with self.subTest(damaged=damaged[:16]):
                with open(save_file, "wb") as file:
                    file.write(damaged)
                before = folder_contents(self.save_folder)
                screen = VirtualScreen()
                try:
                    program = StartedProgram(PROGRAM, self.home, platform="xcb",
                                             display=screen.display)
                    try:
                        self.assertTrue(program.wait_for_line("[ERROR] Quillby cannot start"),
                                        program.output())
                        self.assertIn(save_file, program.lines[-1])
                        self.assertIn("left untouched", program.lines[-1])
                        time.sleep(1)  # the box maps and takes the keyboard
                        screen.press("Return")
                        status = program.process.wait(timeout=TIMEOUT_S)
                    finally:
                        program.stop()
                finally:
                    screen.close()
                self.assertEqual(status, 1, program.output())
                self.assertFalse(os.path.exists(self.lock_file), "the lock was released")
                self.assertEqual(folder_contents(self.save_folder), before,
                                 "the file byte for byte, and no file added or removed")


if __name__ == "__main__":
    unittest.main()
