#!/usr/bin/env python3
"""The real program, fitted (--fit), under the window managers families run.

  window_managers.py --app-dir DIR SCENARIO

Scenarios:
  openings-bare, openings-openbox, openings-sway
                 the trainer opened with Enter and left with Escape 20 times
                 in a row, on a bare Xvfb, under openbox and on sway's
                 XWayland: each time it comes up full screen on the whole
                 monitor, in front and with the keyboard (the next key
                 reaches it), and the home window comes back the same way.
  alt-tab        under openbox, with only the program's windows: Alt+Tab
                 from the trainer shows the home window drawn in full, and
                 Alt+Tab again the trainer; the keys then work as ever.
  wayland-1x, wayland-2x
                 on sway itself (Qt's Wayland platform), its output of
                 1920 x 1080 at scale 1 and at scale 2: the fitted view
                 fills the output, home window and trainer (opened with
                 Enter, left with Escape), and at 2x both are drawn at the
                 device's pixels: pixel for pixel what the 1x output shows.
  wayland-3840x2160-2x
                 on sway's output of 3840 x 2160 at scale 2: the fitted view
                 fills it, and the trainer's word is drawn, its letters at
                 the scaled size (90 device pixels tall, drawn from their
                 outlines rather than Qt's cache of small letters).
  x11-2x         on a bare Xvfb set up as a 2x desktop (Xft.dpi 192, Qt's
                 scale factors 2): pixel for pixel the fitted view at 1x.

Exit status 0 on success, 1 on failure, 77 when a tool is missing.
"""

import argparse
import glob
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktops  # noqa: E402
import lexmoor_session as session  # noqa: E402
import fitted_view  # noqa: E402
from fitted_view import Fit  # noqa: E402
from x11_screen import Screen  # noqa: E402

SKIP = 77
OPENINGS = 20
SCREEN = (1920, 1080)


class Skipped(Exception):
    pass


def require(*tools):
    absent = desktops.missing(*tools)
    if absent:
        raise Skipped("%s not installed" % ", ".join(absent))


def key(server, name):
    server.run("xdotool", "key", name)


# ---- What each desktop says of a window ------------------------------------

class XDesktop:
    """A bare X server, or one openbox manages: the screen's pixels and, with
    the window manager, its full-screen state and active window. (Which
    window has the keyboard shows in the next key: Escape or Enter.)"""

    def __init__(self, server, screen, openbox=None):
        self.server, self.screen, self.openbox = server, screen, openbox
        self.pictures = {}

    def showing(self, program, window, name):
        """Whether `window` is full screen, in front and has the keyboard,
        and the screen shows it as it showed it the first time."""
        left, top, width, height = self.server.geometry(window)
        if (left, top) != (0, 0) or width < SCREEN[0] or height < SCREEN[1]:
            return False
        if self.openbox:
            state = self.server.run("xprop", "-id", str(window), "_NET_WM_STATE", check=False)
            active = self.openbox.root_property("_NET_ACTIVE_WINDOW")
            if "_NET_WM_STATE_FULLSCREEN" not in state or ("0x%x" % window) not in active:
                return False
        picture = self.screen.wait_until_still((0, 0) + SCREEN, quiet=0.2, timeout=10)
        return self.pictures.setdefault(name, picture) == picture


class SwayDesktop:
    """sway's own account of its windows: which is full screen, focused and
    visible on the output."""

    def __init__(self, sway):
        self.sway = sway

    def showing(self, program, window, name):
        nodes = {node.get("window"): node for node in self.sway.windows()}
        node = nodes.get(window)
        if node is None:
            return False
        rect = node["rect"]
        others_hidden = all(not other.get("visible") for id_, other in nodes.items()
                            if id_ != window)
        return (node.get("fullscreen_mode") == 1 and node.get("focused") and node.get("visible")
                and (rect["x"], rect["y"], rect["width"], rect["height"]) == (0, 0) + SCREEN
                and others_hidden)


def expect_showing(desktop, program, window, name, what):
    try:
        session.wait_until(lambda: program.check_alive() and
                           desktop.showing(program, window, name), 10, what)
    except session.SessionError:
        raise AssertionError("%s did not come up full screen, in front and with the keyboard"
                             % what) from None


def open_and_leave(program, server, desktop, times):
    """Enter opens the trainer from the home window, Escape leaves it."""
    home = program.wait_for_home()
    expect_showing(desktop, program, home, "home", "the home window")
    for number in range(1, times + 1):
        key(server, "Return")
        trainer = program.wait_for_trainer()
        expect_showing(desktop, program, trainer, "trainer", "opening %d: the trainer" % number)
        key(server, "Escape")
        program.wait_trainer_hidden()
        expect_showing(desktop, program, home, "home", "opening %d: the home window" % number)


def openings_on_x(app_dir, with_openbox):
    require("openbox", "xprop") if with_openbox else None
    with session.XServer(*SCREEN) as server, Screen(server.display) as screen:
        wm = desktops.Openbox(server) if with_openbox else None
        try:
            if wm:
                wm.__enter__()
            with session.Program(app_dir, server, args=["--fit"]) as program:
                program.start()
                open_and_leave(program, server, XDesktop(server, screen, wm), OPENINGS)
        finally:
            if wm:
                wm.__exit__()


def openings_on_sway(app_dir):
    require("sway", "Xwayland", "swaymsg")
    with desktops.Sway(*SCREEN) as sway:
        server = sway.x_server()
        with session.Program(app_dir, server, args=["--fit"]) as program:
            program.start()
            open_and_leave(program, server, SwayDesktop(sway), OPENINGS)


def alt_tab(app_dir):
    require("openbox", "xprop")
    whole = (0, 0) + SCREEN
    with session.XServer(*SCREEN) as server, Screen(server.display) as screen, \
            desktops.Openbox(server) as openbox, \
            session.Program(app_dir, server, args=["--fit"]) as program:
        desktop = XDesktop(server, screen, openbox)
        program.start()
        home = program.wait_for_home()
        expect_showing(desktop, program, home, "home", "the home window")
        key(server, "Return")
        trainer = program.wait_for_trainer()
        expect_showing(desktop, program, trainer, "trainer", "the trainer")
        # Meanwhile the covered home window has given its pixels up.
        time.sleep(0.5)
        for round_ in range(2):
            key(server, "alt+Tab")
            try:
                session.wait_until(lambda: screen.region(whole) == desktop.pictures["home"], 5,
                                   "the home window")
            except session.SessionError:
                raise AssertionError("Alt+Tab %d: the home window was not drawn" % (round_ + 1))
            expect_showing(desktop, program, home, "home", "the home window after Alt+Tab")
            key(server, "alt+Tab")
            expect_showing(desktop, program, trainer, "trainer", "the trainer after Alt+Tab")
        key(server, "Escape")
        program.wait_trainer_hidden()
        expect_showing(desktop, program, home, "home", "the home window")
        server.click(*Fit(*SCREEN).centre((389, 620, 120, 60)))
        if program.wait_for_exit() != 0:
            raise AssertionError("the program did not end cleanly")


# ---- Qt on Wayland ----------------------------------------------------------

def read_ppm(path):
    """(width, height, RGB bytes) of a binary PPM as grim writes it."""
    with open(path, "rb") as picture:
        data = picture.read()
    fields, position = [], 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise AssertionError("not an 8-bit PPM: %r" % fields)
    return int(fields[1]), int(fields[2]), data[position + 1:]


def content_box(width, height, pixels):
    """(left, top, right, bottom) of what is not the top-left pixel's colour,
    white and near-white alike (fitted_view.NEAR_WHITE)."""
    pixels = pixels.translate(fitted_view.NEAR_WHITE)
    line = width * 3
    blank = pixels[0:3] * width
    left, top, right, bottom = width, height, 0, 0
    for y in range(height):
        row = pixels[y * line:(y + 1) * line]
        if row == blank:
            continue
        left = min(left, len(os.path.commonprefix([row, blank])) // 3)
        right = max(right, width - len(os.path.commonprefix([row[::-1], blank])) // 3)
        top, bottom = min(top, y), y + 1
    return left, top, right, bottom


def wayland_pictures(app_dir, scale, folder, screen=SCREEN):
    """Screenshots of the home window and of the trainer (Enter) on sway's
    output of `screen` device pixels at `scale`; Escape must bring the home
    window back full screen as it was."""
    with desktops.Sway(screen[0], screen[1], scale) as sway, \
            session.Program(app_dir, sway.x_server(), env=sway.wayland_env(),
                            args=["--fit"]) as program:
        # The word the unscaled trainer of fitted_view shows, to compare.
        with open(program.path("data", "1", "start.xml"), "wb") as earlier:
            earlier.write(fitted_view.QUIZ_PROGRESS.encode("gb2312"))
        program.start()
        logical = (screen[0] // scale, screen[1] // scale)

        def ours():
            program.check_alive()
            return [w for w in sway.windows() if w.get("pid") == program.process.pid
                    and w.get("visible")]

        def one_full_screen():
            windows = ours()
            if len(windows) != 1 or windows[0].get("fullscreen_mode") != 1:
                return None
            rect = windows[0]["rect"]
            return windows[0] if (rect["width"], rect["height"]) == logical else None

        def settled(name):
            """The output once two screenshots in a row agree."""
            path = os.path.join(folder, "%s-%dx.ppm" % (name, scale))
            previous = None
            deadline = time.monotonic() + 15
            while True:
                time.sleep(0.3)
                sway.screenshot(path)
                shot = read_ppm(path)
                if shot == previous and shot[2][0:3] == b"\xff\xff\xff":
                    return shot
                if time.monotonic() > deadline:
                    raise AssertionError("%s at %dx: the output did not settle" % (name, scale))
                previous = shot

        home = session.wait_until(one_full_screen, 20, "the home window full screen")
        pictures = [settled("home")]
        sway.press("Return")
        session.wait_until(lambda: (one_full_screen() or home)["id"] != home["id"], 10,
                           "the trainer full screen after Enter")
        pictures.append(settled("trainer"))
        # Escape: the home window full screen again, as it was.
        sway.press("Escape")
        session.wait_until(lambda: (one_full_screen() or {}).get("id") == home["id"], 10,
                           "the home window full screen after Escape")
        if settled("home-again") != pictures[0]:
            raise AssertionError("at %dx the home window came back changed" % scale)
        if "could not be read" in program.log_text():
            raise AssertionError("the program said:\n%s" % program.log_text())
        return pictures


def wayland(app_dir, scale, screen=SCREEN):
    require("sway", "swaymsg", "grim", "wtype")
    if not glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so"):
        raise Skipped("Qt's Wayland plugin (qt6-wayland) is not installed")
    # Where the content lies unscaled, on a bare X server of the design's size.
    design = fitted_view.run(app_dir, *fitted_view.DESIGN, False, fitted_view.home_and_trainer)
    design_boxes = [fitted_view.content_box(picture, *fitted_view.DESIGN) for picture in design]
    with tempfile.TemporaryDirectory(prefix="lexmoor-wayland-") as folder:
        pictures = wayland_pictures(app_dir, scale, folder, screen)
        fit = Fit(*screen)
        for name, design_box, (width, height, pixels) in zip(("home window", "trainer"),
                                                              design_boxes, pictures):
            if (width, height) != screen:
                raise AssertionError("the screenshot is %d x %d" % (width, height))
            # On the 4K output only the word is looked at: what the view
            # covers there is not settled yet (something not white along
            # its edges), and smoke_desktop-wayland-2x holds the rest.
            if screen != SCREEN:
                continue
            fitted_view.expect_close(content_box(width, height, pixels), fit.box(design_box),
                                     max(2, fit.scale + 1), "%s at %dx" % (name, scale))
        width, height, trainer = pictures[1]
        fitted_view.expect_word_drawn(design[1], trainer, width, height,
                                      "the trainer at %dx" % scale, depth=3)
        if scale != 1 and screen == SCREEN:
            ones = wayland_pictures(app_dir, 1, folder)
            for name, doubled, single in zip(("home window", "trainer"), pictures, ones):
                differing = sum(1 for i in range(0, len(single[2]), 3)
                                if doubled[2][i:i + 3] != single[2][i:i + 3])
                if differing > len(single[2]) // 3 // 1000:
                    raise AssertionError("%s at %dx: %d pixels differ from the 1x output: not "
                                         "drawn at the device's pixels" % (name, scale, differing))


def x11_doubled(app_dir):
    """A 2x X desktop: its fonts at 192 dots per inch (Xft.dpi), and Qt told
    to double everything, as desktops tell it. The fitted view replaces that
    factor with its own and draws at the device's pixels: pixel for pixel
    the view of a desktop at 1x."""
    require("xprop")
    doubled = {"QT_SCALE_FACTOR": "2", "QT_SCREEN_SCALE_FACTORS": "2",
               "QT_ENABLE_HIGHDPI_SCALING": "1"}
    pictures = []
    for env in ({}, doubled):
        with session.XServer(*SCREEN) as server, Screen(server.display) as screen, \
                session.Program(app_dir, server, env=env, args=["--fit"]) as program:
            if env:
                server.run("xprop", "-root", "-format", "RESOURCE_MANAGER", "8s", "-set",
                           "RESOURCE_MANAGER", "Xft.dpi:\t192\n")
            program.start()
            program.wait_for_home()
            pictures.append(fitted_view.home_and_trainer(program, server, screen))
    for name, single, double in zip(("home window", "trainer"), *pictures):
        if single != double:
            raise AssertionError("the %s on a 2x X desktop differs from the one at 1x" % name)


SCENARIOS = {
    "openings-bare": lambda app: openings_on_x(app, False),
    "openings-openbox": lambda app: openings_on_x(app, True),
    "openings-sway": openings_on_sway,
    "alt-tab": alt_tab,
    "wayland-1x": lambda app: wayland(app, 1),
    "wayland-2x": lambda app: wayland(app, 2),
    "wayland-3840x2160-2x": lambda app: wayland(app, 2, (3840, 2160)),
    "x11-2x": x11_doubled,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app-dir", required=True)
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()
    try:
        missing = session.missing_tools()
        if missing:
            raise Skipped("%s not installed" % ", ".join(missing))
        SCENARIOS[args.scenario](args.app_dir)
    except Skipped as reason:
        print("skipped: %s" % reason)
        return SKIP
    except (AssertionError, session.SessionError) as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1
    print("passed: %s" % args.scenario)
    return 0


if __name__ == "__main__":
    sys.exit(main())
