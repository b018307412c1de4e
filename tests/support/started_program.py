"""The built or installed program started in a home of its own, as the Python tests run it."""

import os
import queue
import signal
import subprocess
import threading
import time

TIMEOUT_S = 60


class StartedProgram:
    """The program in `home`, its console lines collected as they come."""

    def __init__(self, executable, home, platform="offscreen", display=None):
        self.home = home
        environment = dict(os.environ, HOME=home, QT_QPA_PLATFORM=platform,
                           XDG_DATA_HOME=os.path.join(home, "data"),
                           XDG_STATE_HOME=os.path.join(home, "state"))
        environment.pop("DISPLAY", None)
        if display:
            environment["DISPLAY"] = display
            # The X keyboard library reads past a string's end in a way strict string checks
            # flag (strndup on a counted string); that is none of the program's doing.
            options = environment.get("ASAN_OPTIONS", "").split(":")
            environment["ASAN_OPTIONS"] = ":".join(
                option for option in options if not option.startswith("strict_string_checks"))
        self.lines = []
        self._queue = queue.Queue()
        self.process = subprocess.Popen([executable], cwd=home, env=environment,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        for line in self.process.stderr:
            self._queue.put(line.rstrip("\n"))
        self._queue.put(None)

    def wait_for_line(self, text):
        """True once a console line holds text; False when the program ends first."""
        deadline = time.monotonic() + TIMEOUT_S
        while time.monotonic() < deadline:
            try:
                line = self._queue.get(timeout=1)
            except queue.Empty:
                continue
            if line is None:
                return False
            self.lines.append(line)
            if text in line:
                return True
        return False

    def output(self):
        return "\n".join(self.lines)

    def log_file(self):
        with open(os.path.join(self.home, "state", "Quillby", "Quillby.log")) as log:
            return log.read()

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        self.process.wait(timeout=TIMEOUT_S)
        self._reader.join(timeout=TIMEOUT_S)
        self.process.stderr.close()
