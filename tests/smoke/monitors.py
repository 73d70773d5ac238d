#!/usr/bin/env python3
"""The fitted view (--fit) of the real program on an X screen of several
RandR monitors, under openbox.

  monitors.py --app-dir DIR LAYOUT

Layouts (the program's monitor last in each name):
  side-by-side   two 1920 x 1080 monitors, the right one primary
  stacked        two 1920 x 1080 monitors one above the other, the lower
                 one primary
  panel-and-tv   a 1366 x 768 laptop panel beside a 1920 x 1080 TV, the TV
                 primary
  pointer        two 1920 x 1080 side by side, none primary, the pointer on
                 the left one

The home window and the trainer must each cover the program's monitor and
nothing more, show the whole design scaled to that monitor and centred on
it, leave the other monitor alone, and take clicks at their scaled places:
start, then Escape, then the home window's exit.

Exit status 0 on success, 1 on failure, 77 when a tool is missing.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktops  # noqa: E402
import fitted_view  # noqa: E402
import lexmoor_session as session  # noqa: E402
from fitted_view import Fit  # noqa: E402
from x11_screen import Monitors, Screen  # noqa: E402

SKIP = 77
HD = (1920, 1080)

# name: (screen size, monitors (name, left, top, width, height, primary),
# where the pointer is, the program's monitor)
LAYOUTS = {
    "side-by-side": ((3840, 1080), [("LEFT", 0, 0) + HD + (False,),
                                    ("RIGHT", 1920, 0) + HD + (True,)], None, 1),
    "stacked": ((1920, 2160), [("TOP", 0, 0) + HD + (False,),
                               ("BOTTOM", 0, 1080) + HD + (True,)], None, 1),
    "panel-and-tv": ((3286, 1080), [("PANEL", 0, 0, 1366, 768, False),
                                    ("TV", 1366, 0) + HD + (True,)], None, 1),
    "pointer": ((3840, 1080), [("LEFT", 0, 0) + HD + (False,),
                               ("RIGHT", 1920, 0) + HD + (False,)], (500, 500), 0),
}


def expect_on(server, window, monitor, what):
    """The window covers the monitor: its place is the monitor's, its size
    the monitor's (a pixel more where the scale leaves a fraction of one)."""
    left, top, width, height = server.geometry(window)
    m_left, m_top, m_width, m_height = monitor
    if (left, top) != (m_left, m_top) or not (0 <= width - m_width <= 1) \
            or not (0 <= height - m_height <= 1):
        raise AssertionError("%s is at %r, not on the monitor %r"
                             % (what, (left, top, width, height), monitor))


def expect_alone(screen, monitor, what):
    """Nothing of the program's shows on this monitor: one colour all over."""
    left, top, width, height = monitor
    pixels = screen.region(monitor)
    if pixels != pixels[:4] * (width * height):
        raise AssertionError("%s shows on the monitor %r as well" % (what, monitor))


def expect_design_on(screen, monitor, design_box, what):
    """The monitor shows the design's content scaled to it and centred."""
    left, top, width, height = monitor
    pixels = screen.wait_until_still(monitor, 0.4, 15)
    fit = Fit(width, height)
    fitted_view.expect_close(fitted_view.content_box(pixels, width, height), fit.box(design_box),
                             max(2, fit.scale + 1), what)


def run(app_dir, layout):
    size, monitors, pointer, chosen = LAYOUTS[layout]
    # Where the content lies unscaled, on a bare X server of the design's size.
    design = fitted_view.run(app_dir, *fitted_view.DESIGN, False, fitted_view.home_and_trainer)
    home_box, trainer_box = [fitted_view.content_box(picture, *fitted_view.DESIGN)
                             for picture in design]
    ours = monitors[chosen][1:5]
    others = [m[1:5] for index, m in enumerate(monitors) if index != chosen]
    fit = Fit(*ours[2:])

    def at(design_rect):
        x, y = fit.centre(design_rect)
        return ours[0] + x, ours[1] + y

    with session.XServer(*size) as server, Monitors(server.display, monitors), \
            Screen(server.display) as screen, desktops.Openbox(server), \
            session.Program(app_dir, server, args=["--fit"]) as program:
        if pointer:
            screen.move(*pointer)
        program.start()
        home = program.wait_for_home()
        expect_on(server, home, ours, "the home window")
        expect_design_on(screen, ours, home_box, "the home window's content")
        for other in others:
            expect_alone(screen, other, "the home window")

        screen.click(*at(fitted_view.HOME_START))
        trainer = program.wait_for_trainer()
        expect_on(server, trainer, ours, "the trainer")
        expect_design_on(screen, ours, trainer_box, "the trainer's content")
        for other in others:
            expect_alone(screen, other, "the trainer")

        server.run("xdotool", "key", "Escape")
        program.wait_trainer_hidden()
        screen.wait_until_still(ours, 0.4, 15)
        screen.click(*at(fitted_view.HOME_EXIT))
        if program.wait_for_exit() != 0:
            raise AssertionError("the program did not end cleanly")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app-dir", required=True)
    parser.add_argument("layout", choices=sorted(LAYOUTS))
    args = parser.parse_args()
    missing = session.missing_tools(("openbox", "xprop"))
    if missing:
        print("skipped: %s not installed" % ", ".join(missing))
        return SKIP
    try:
        run(args.app_dir, args.layout)
    except (AssertionError, session.SessionError) as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1
    print("passed: monitors %s" % args.layout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
