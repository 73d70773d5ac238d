"""The desktops the smoke tests run the program on, besides a bare Xvfb:
openbox on an Xvfb, and a headless sway, as a Wayland compositor and with
its XWayland. Only Debian's packages (openbox, sway, xwayland, grim, wtype) and the
standard library are used.

sway refuses to run as root; as root it runs as nobody, in a runtime folder
of that user's, and the program and the tools connect to it as root all the
same (its Wayland socket is named by its full path, and its XWayland is
told to let every local client in).
"""

import ctypes
import ctypes.util
import json
import os
import shutil
import subprocess
import tempfile
import time

import lexmoor_session as session

NOBODY = 65534


def missing(*tools):
    return [tool for tool in tools if shutil.which(tool) is None]


def as_nobody_if_root():
    """preexec_fn that makes a child of root the user nobody; None otherwise."""
    if os.geteuid() != 0:
        return None
    return lambda: (os.setgroups([]), os.setgid(NOBODY), os.setuid(NOBODY))


def give_to_nobody_if_root(folder):
    if os.geteuid() != 0:
        return
    for root, folders, files in os.walk(folder):
        for name in [root] + [os.path.join(root, f) for f in folders + files]:
            os.lchown(name, NOBODY, NOBODY)


class Openbox:
    """openbox managing an X server (session.XServer) until the block ends."""

    def __init__(self, server):
        self.server = server
        self.process = None

    def __enter__(self):
        self.process = subprocess.Popen(["openbox", "--sm-disable"], env=self.server.env(),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # It announces itself on the root window once it manages the screen.
        session.wait_until(lambda: self._running() and "window id" in self.server.run(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False), 20, "openbox to start")
        return self

    def _running(self):
        if self.process.poll() is not None:
            raise session.SessionError("openbox ended (status %s)" % self.process.returncode)
        return True

    def __exit__(self, *exc):
        session.end_process(self.process)

    def root_property(self, name):
        """The values of a window property of the root window, as xprop prints them."""
        return self.server.run("xprop", "-root", name, check=False)


class Sway:
    """A headless sway with one output of width x height at `scale`, and its
    XWayland; `display` is that X display, `wayland` the Wayland socket."""

    def __init__(self, width=1920, height=1080, scale=1):
        self.width, self.height, self.scale = width, height, scale
        self.folder = None
        self.process = None
        self.display = None
        self.wayland = None

    def __enter__(self):
        self.folder = tempfile.mkdtemp(prefix="lexmoor-sway-")
        os.chmod(self.folder, 0o700)
        display_file = os.path.join(self.folder, "display")
        with open(os.path.join(self.folder, "config"), "w") as config:
            config.write(
                "output HEADLESS-1 resolution %dx%d scale %s\n"
                "xwayland enable\n"
                "default_border none\n"
                "default_floating_border none\n"
                "focus_follows_mouse no\n"
                "exec sh -c 'echo \"$DISPLAY\" > %s'\n"
                % (self.width, self.height, self.scale, display_file))
        give_to_nobody_if_root(self.folder)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.folder,
               "XDG_RUNTIME_DIR": self.folder, "WLR_BACKENDS": "headless",
               "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
        self.log = open(os.path.join(self.folder, "sway.log"), "wb")
        self.process = subprocess.Popen(["sway", "-c", os.path.join(self.folder, "config")],
                                        env=env, stdout=self.log, stderr=subprocess.STDOUT,
                                        preexec_fn=as_nobody_if_root())
        try:
            session.wait_until(lambda: self._running() and self._sockets(), 20,
                               "sway to start")
            session.wait_until(lambda: os.path.exists(display_file)
                               and open(display_file).read().strip(), 20, "sway's XWayland")
        except session.SessionError:
            self.__exit__()
            raise
        with open(display_file) as name:
            self.display = name.read().strip()
        self._open_xwayland_to_everyone()
        return self

    def _running(self):
        if self.process.poll() is not None:
            raise session.SessionError("sway ended (status %s):\n%s"
                                       % (self.process.returncode, self.log_text()))
        return True

    def _sockets(self):
        names = os.listdir(self.folder)
        wayland = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
        ipc = [n for n in names if n.startswith("sway-ipc.")]
        if wayland and ipc:
            self.wayland = os.path.join(self.folder, wayland[0])
            self.ipc = os.path.join(self.folder, ipc[0])
            return True
        return False

    def _open_xwayland_to_everyone(self):
        # XWayland lets in only its own user; this test server lets in all.
        code = ("import ctypes, sys\n"
                "x = ctypes.CDLL('libX11.so.6')\n"
                "x.XOpenDisplay.restype = ctypes.c_void_p\n"
                "x.XOpenDisplay.argtypes = [ctypes.c_char_p]\n"
                "x.XDisableAccessControl.argtypes = [ctypes.c_void_p]\n"
                "x.XCloseDisplay.argtypes = [ctypes.c_void_p]\n"
                "d = x.XOpenDisplay(sys.argv[1].encode())\n"
                "sys.exit(1 if not d else (x.XDisableAccessControl(d), x.XCloseDisplay(d))[1])\n")
        subprocess.run(["python3", "-c", code, self.display], check=True, timeout=30,
                       env={"XDG_RUNTIME_DIR": self.folder, "PATH": os.environ["PATH"]},
                       preexec_fn=as_nobody_if_root())

    def log_text(self):
        with open(os.path.join(self.folder, "sway.log"), "rb") as log:
            return log.read().decode("utf-8", "replace")

    def __exit__(self, *exc):
        session.end_process(self.process, grace=10)
        self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def message(self, *args):
        """What swaymsg prints, parsed from JSON."""
        result = subprocess.run(["swaymsg", "-s", self.ipc, "-r"] + list(args),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                timeout=30)
        if result.returncode != 0:
            raise session.SessionError("swaymsg %s: %s" % (" ".join(args), result.stderr))
        return json.loads(result.stdout)

    def windows(self):
        """Every window (view) of sway's tree."""
        found = []

        def walk(node):
            if node.get("type") in ("con", "floating_con") and not node.get("nodes") \
                    and (node.get("pid") or node.get("window")):
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(self.message("-t", "get_tree"))
        return found

    def press(self, key):
        """A key pressed and let go on the keyboard of the focused window,
        through a virtual keyboard (the headless output has no input
        devices). The keyboard is there a while before and after the key:
        Qt takes up a keyboard only as the seat announces it."""
        subprocess.run(["wtype", "-s", "700", "-k", key, "-s", "200"], check=True, timeout=30,
                       env={"WAYLAND_DISPLAY": self.wayland, "XDG_RUNTIME_DIR": self.folder,
                            "PATH": os.environ["PATH"]})

    def screenshot(self, path):
        """The output as a PPM file, at its device pixels."""
        subprocess.run(["grim", "-t", "ppm", path], check=True, timeout=30,
                       env={"WAYLAND_DISPLAY": self.wayland, "XDG_RUNTIME_DIR": self.folder,
                            "PATH": os.environ["PATH"]})

    def x_server(self):
        """Its XWayland, as the smoke tests' XServer (not started or stopped here)."""
        server = session.XServer(self.width // self.scale, self.height // self.scale)
        server.display = self.display
        return server

    def wayland_env(self):
        """The environment of a Qt program on the compositor itself."""
        return {"WAYLAND_DISPLAY": self.wayland, "QT_QPA_PLATFORM": "wayland",
                "DISPLAY": None}
