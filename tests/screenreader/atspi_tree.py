"""What a screen reader finds of a program over AT-SPI: the helpers the
drivers of this folder share. Runs under Debian's /usr/bin/python3
(python3-pyatspi) inside the test's own D-Bus session."""

import subprocess
import time

import pyatspi
from gi.repository import GLib

# The roles a screen reader reads by their name: one of these on the screen
# without a name is read as nothing at all. A label counts where the focus
# can land on it; an empty one elsewhere is passed over.
NAMED_ROLES = ("push button", "toggle button", "text", "check box", "spin button", "combo box",
               "list", "table", "progress bar")


class Failure(Exception):
    pass


def wait_for(condition, timeout, what):
    """Polls `condition` until it gives something true; AT-SPI answers may
    fail while the window changes, which counts as not yet."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            found = condition()
        except (RuntimeError, LookupError, AttributeError, GLib.GError):
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise Failure("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(0.05)


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def has_state(node, state):
    return node.getState().contains(state)


def showing(node):
    return has_state(node, pyatspi.STATE_SHOWING)


def find(root, role, name):
    """The first showing node of this role and name below `root`."""
    def matches(node):
        return (node is not None and node.getRoleName() in role.split("|") and node.name == name
                and showing(node))
    return pyatspi.findDescendant(root, matches)


def find_all(root, role):
    return pyatspi.findAllDescendants(
        root, lambda node: node is not None and node.getRoleName() == role and showing(node))


def press(node):
    node.queryAction().doAction(0)


def enabled(node):
    return node if node is not None and has_state(node, pyatspi.STATE_ENABLED) else None


def press_when_ready(root, role, name, timeout):
    """Presses the button once it is there and enabled: AT-SPI may answer
    for a node the window has just replaced, which counts as not yet."""
    wait_for(lambda: enabled(find(root, role, name)) and (press(find(root, role, name)) or True),
             timeout, "%s to be pressed" % name)


def focused(root):
    """The node on the screen whose state says it has the focus. (Qt says so
    of a list's current item on a page out of sight too.)"""
    return pyatspi.findDescendant(
        root, lambda node: node is not None and has_state(node, pyatspi.STATE_FOCUSED)
        and showing(node))


class FocusEvents:
    """What a screen reader is told of the focus: the last node the program
    reported as focused, as (role, name). Events arrive while `last()` is
    asked."""

    def __init__(self):
        self.reported = None
        pyatspi.Registry.registerEventListener(self._heard, "object:state-changed:focused")

    def _heard(self, event):
        if event.detail1:
            try:
                self.reported = (event.source.getRoleName(), event.source.name)
            except Exception:  # the node may be gone already
                pass

    def last(self):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        return self.reported


def unnamed(root):
    """Every node on the screen of a role read by its name that has none,
    described by its role and its place in the tree."""
    found = []

    def walk(node, path):
        for index, child in enumerate(node):
            if child is None or not showing(child):
                continue
            where = "%s/%d" % (path, index)
            role = child.getRoleName()
            read_by_name = role in NAMED_ROLES or (
                role == "label" and has_state(child, pyatspi.STATE_FOCUSABLE))
            if read_by_name and not child.name.strip():
                found.append("%s at %s" % (role, where))
            walk(child, where)

    walk(root, "")
    return found


def key(display_env, *keys):
    """Keys typed as a person types them, through the X server."""
    subprocess.run(["xdotool", "key", "--delay", "80", *keys], env=display_env, check=True,
                   timeout=30)


def focus_window(display_env, title):
    """Gives the window the X server's keyboard focus, as a click on it
    would: there is no window manager to do so."""
    subprocess.run(["xdotool", "search", "--name", "^%s$" % title, "windowfocus"],
                   env=display_env, check=True, timeout=30)
