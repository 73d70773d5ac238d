"""Runs a copy of the built Lexmoor program on a private X server.

Shared by the smoke tests, tools/screenshots and bench/startup-figures. Only
the standard library and the X tools of scripts/install-deps (Xvfb, xdotool,
xwininfo) are used.

The program takes its data folder from its own path and writes its progress
file there, so every session runs a fresh copy of the app folder in a
temporary directory and never touches the build tree.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

TITLE = "幼儿Lexmoor"

# Places of the controls, in screen pixels: the home and trainer windows are
# frameless and cover the screen from its top-left corner.
HOME_START = (354 + 150, 152 + 50)
HOME_CHOOSE_COURSE = (356 + 150, 353 + 50)
HOME_COMBO = (661, 382, 203, 24)
HOME_EXIT = (389 + 60, 620 + 30)
TRAINER_EXIT = (797 + 60, 26 + 30)
TRAINER_NEXT = (611 + 75, 617 + 30)
LIST_ITEM_HEIGHT = 16

NEEDED_TOOLS = ("Xvfb", "xdotool", "xwininfo")


class SessionError(Exception):
    pass


def missing_tools(extra=()):
    return [tool for tool in NEEDED_TOOLS + tuple(extra) if shutil.which(tool) is None]


def end_process(process, grace=5):
    """Asks a process to end (SIGTERM) and kills it when it has not within
    `grace` seconds; nothing when it has ended already."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def files_below(folder):
    """Every file below `folder`, by its path relative to it, with its bytes."""
    found = {}
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = f.read()
    return found


def wait_until(condition, timeout, what, interval=0.02):
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise SessionError("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(interval)


class XServer:
    """A private Xvfb; -displayfd lets the server pick a free display itself."""

    def __init__(self, width=1280, height=800):
        self.width = width
        self.height = height
        self.process = None
        self.display = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             "%dx%dx24" % (self.width, self.height), "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            self.stop()
            raise SessionError("Xvfb did not start")
        self.display = ":" + number.decode()
        return self

    def __exit__(self, *exc):
        self.stop()

    def stop(self):
        end_process(self.process)

    def env(self, **extra):
        env = dict(os.environ)
        env.pop("WAYLAND_DISPLAY", None)
        env["DISPLAY"] = self.display
        env["QT_QPA_PLATFORM"] = "xcb"
        env.update(extra)
        return env

    def run(self, *args, check=True):
        result = subprocess.run(list(args), env=self.env(), stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, timeout=30)
        if check and result.returncode != 0:
            raise SessionError("%s failed: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout

    def click(self, x, y):
        self.run("xdotool", "mousemove", str(x), str(y), "click", "1")

    def visible_windows(self, name=None):
        """Ids of the mapped windows, optionally only those titled `name`."""
        args = ["xdotool", "search", "--onlyvisible"]
        args += ["--name", "^%s$" % name] if name else ["--class", "lexmoor"]
        return [int(line) for line in self.run(*args, check=False).split()]

    def geometry(self, window):
        """(left, top, width, height) of a window, from xdotool's shell output."""
        values = {}
        for line in self.run("xdotool", "getwindowgeometry", "--shell", str(window)).split():
            key, _, value = line.partition("=")
            values[key] = int(value)
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def screenshot_xwd(self):
        """The whole screen as xwd bytes."""
        return subprocess.run(["xwd", "-root", "-silent"], env=self.env(),
                              stdout=subprocess.PIPE, check=True, timeout=30).stdout


# Where no session bus runs (CI), libdbus, asked for the session bus by Qt,
# forks to start one with dbus-launch. In a sanitizer build the forked child
# of this many-threaded program can hang in the sanitizer's allocator before
# it reaches exec, and the program waits for it for ever. A bus address that
# leads nowhere is simply refused. Pass DBUS_SESSION_BUS_ADDRESS=None in
# `env` for a start as on a machine with no bus at all.
NO_SESSION_BUS = "unix:path=/nonexistent/lexmoor-tests-have-no-session-bus"


class Program:
    """A copy of the app folder in a temporary directory and the program run from it."""

    def __init__(self, app_dir, server, env=None, keep_copy=False, args=()):
        self.source = os.path.abspath(app_dir)
        self.args = list(args)
        self.server = server
        self.extra_env = dict(env or {})
        self.extra_env.setdefault("SDL_AUDIODRIVER", "dummy")
        self.extra_env.setdefault("DBUS_SESSION_BUS_ADDRESS", NO_SESSION_BUS)
        self.keep_copy = keep_copy
        self.workdir = None
        self.folder = None
        self.process = None
        self.home = None
        self.started_at = None
        # Run in the child before the program starts (to change its user).
        self.preexec = None

    def __enter__(self):
        executable = os.path.join(self.source, "lexmoor")
        if not os.access(executable, os.X_OK):
            raise SessionError("no program at %s (build it first)" % executable)
        self.workdir = tempfile.mkdtemp(prefix="lexmoor-session-")
        self.folder = os.path.join(self.workdir, "app")
        shutil.copytree(self.source, self.folder, symlinks=True)
        runtime = os.path.join(self.workdir, "runtime")
        os.mkdir(runtime, 0o700)
        self.extra_env.setdefault("XDG_RUNTIME_DIR", runtime)
        return self

    def __exit__(self, exc_type, *exc):
        self.kill()
        if exc_type is not None and self.process is not None:
            print("--- program output ---\n%s--- end ---" % self.log_text(), file=sys.stderr)
        if not self.keep_copy and self.workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.folder, *parts)

    def start(self):
        self.log = open(os.path.join(self.workdir, "program.log"), "wb")
        self.started_at = time.monotonic()
        env = {name: value for name, value in self.server.env(**self.extra_env).items()
               if value is not None}
        self.process = subprocess.Popen([self.path("lexmoor")] + self.args, cwd=self.workdir,
                                        env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT,
                                        preexec_fn=self.preexec)
        return self.process

    def log_text(self):
        if self.workdir is None:
            return ""
        with open(os.path.join(self.workdir, "program.log"), "rb") as log:
            return log.read().decode("utf-8", "replace")

    def alive(self):
        return self.process is not None and self.process.poll() is None

    def check_alive(self):
        if not self.alive():
            raise SessionError("the program ended unexpectedly (exit %s):\n%s"
                               % (self.process.returncode, self.log_text()))
        return True

    def wait_for_home(self, timeout=20):
        def shown():
            self.check_alive()
            windows = self.server.visible_windows(TITLE)
            return windows[0] if windows else None
        self.home = wait_until(shown, timeout, "the home window")
        return self.home

    def trainer_window(self):
        """The trainer: a mapped window with the program's title that is not the home window."""
        return next((w for w in self.server.visible_windows(TITLE) if w != self.home), None)

    def wait_for_trainer(self, timeout=10):
        return wait_until(lambda: self.check_alive() and self.trainer_window(), timeout,
                          "the trainer window")

    def wait_trainer_hidden(self, timeout=10):
        wait_until(lambda: self.check_alive() and self.trainer_window() is None, timeout,
                   "the trainer window to hide")

    def lesson_list_popup(self):
        """The drop-down list of the lesson combo box, once it is mapped."""
        for window in self.server.visible_windows():
            left, top, width, height = self.server.geometry(window)
            if window != self.home and width == HOME_COMBO[2] and height < 400:
                return left, top, width, height
        return None

    def choose_lesson(self, index, timeout=10):
        """Choose-course picture, the combo box's arrow, then the item."""
        self.server.click(*HOME_CHOOSE_COURSE)
        left, top, width, height = HOME_COMBO
        self.server.click(left + width - 8, top + height // 2)
        popup = wait_until(lambda: self.check_alive() and self.lesson_list_popup(), timeout,
                           "the lesson list to drop down")
        self.server.click(popup[0] + 40, popup[1] + 1 + index * LIST_ITEM_HEIGHT
                          + LIST_ITEM_HEIGHT // 2)

    def wait_for_exit(self, timeout=15):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            raise SessionError("the program did not end within %d s" % timeout)

    def kill(self):
        if self.alive():
            self.process.kill()
            self.process.wait()
        if getattr(self, "log", None):
            self.log.close()
