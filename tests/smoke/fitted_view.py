#!/usr/bin/env python3
"""The fitted view (--fit) of the real program on a private X server.

  fitted_view.py --app-dir DIR [--openbox] WIDTH HEIGHT

At 1024 x 768 the fitted view must be pixel for pixel the unscaled one. On a
larger screen the content must be the unscaled content scaled by the fit
factor and centred (its bounding box, home window and trainer), and clicks
with XTest at the scaled centres of the home window's pictures, the lesson
list, NEXT, PREVIOUS, the speaker and each quiz picture must reach their
handlers, seen by what each draws. With --openbox the fitted runs are
managed by openbox, which sizes a full-screen window to the screen exactly:
the windows must still be painted to its last column and row.

Exit status 0 on success, 1 on failure, 77 when the X tools are missing.
"""

import argparse
import contextlib
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktops  # noqa: E402
import lexmoor_session as session  # noqa: E402
from smoke import EARLIER_PROGRESS, expect, read_progress  # noqa: E402
from x11_screen import Screen  # noqa: E402

SKIP = 77
DESIGN = (1024, 768)

# Design rectangles (left, top, width, height) on the 1024 x 768 screen.
HOME_START = (354, 152, 300, 101)
HOME_CHOOSE = (356, 353, 300, 101)
HOME_COMBO = (661, 382, 203, 24)
HOME_EXIT = (389, 620, 120, 60)
TRAINER_NEXT = (611, 617, 150, 60)
TRAINER_PREVIOUS = (335, 617, 150, 60)
TRAINER_SPEAKER = (273, 63, 64, 64)
TRAINER_EXIT = (797, 26, 120, 60)
WORD_AREA = (263, 92, 600, 440)
# The word's letters, above its picture and right of the speaker.
WORD_LETTERS = (340, 88, 524, 86)
QUIZ_PICTURES = [(100, 132, 300, 200), (430, 132, 300, 200), (100, 400, 300, 200),
                 (430, 400, 300, 200)]
# The progress the runs start from: lesson 1, word 7, the last before a quiz.
QUIZ_PROGRESS = EARLIER_PROGRESS.replace("<wordnum>2</wordnum>", "<wordnum>7</wordnum>").replace(
    "data\\1\\3.xml", "data\\1\\1.xml")


class Fit:
    """The design screen scaled uniformly into the screen and centred."""

    def __init__(self, width, height):
        self.scale = min(width / DESIGN[0], height / DESIGN[1])
        self.left = (width - DESIGN[0] * self.scale) / 2
        self.top = (height - DESIGN[1] * self.scale) / 2

    def rect(self, design):
        left, top, width, height = design
        return (round(left * self.scale + self.left), round(top * self.scale + self.top),
                round(width * self.scale), round(height * self.scale))

    def centre(self, design):
        left, top, width, height = self.rect(design)
        return left + width // 2, top + height // 2

    def box(self, design_box):
        """A bounding box (left, top, right, bottom) scaled as the frame is."""
        left, top, right, bottom = design_box
        return (left * self.scale + self.left, top * self.scale + self.top,
                right * self.scale + self.left, bottom * self.scale + self.top)


# Levels this close to white count as white: a JPEG's faint ringing around
# its ink lies a few pixels further out in a picture drawn from a sharper
# variant than in the same picture enlarged.
NEAR_WHITE = bytes(range(240)) + b"\xff" * 16


def content_box(pixels, width, height):
    """(left, top, right, bottom) of what differs from the top-left pixel,
    white and near-white alike, right and bottom exclusive; pixels as
    XGetImage gives them (4 bytes each)."""
    pixels = pixels.translate(NEAR_WHITE)
    line = width * 4
    background = pixels[0:4] * width
    left, right, top, bottom = width, 0, None, 0
    for y in range(height):
        row = pixels[y * line:(y + 1) * line]
        if row == background:
            continue
        top = y if top is None else top
        bottom = y + 1
        # The first and last differing pixel, by halving on prefixes and suffixes.
        low, high = 0, width
        while low < high:
            middle = (low + high) // 2
            if row[:(middle + 1) * 4] == background[:(middle + 1) * 4]:
                low = middle + 1
            else:
                high = middle
        left = min(left, low)
        low, high = 0, width
        while low < high:
            middle = (low + high) // 2
            if row[middle * 4:] == background[middle * 4:]:
                high = middle
            else:
                low = middle + 1
        right = max(right, low)
    if top is None:
        raise AssertionError("the screen shows nothing but its background")
    return left, top, right, bottom


def ink_box(pixels, width, rect, depth=4):
    """(left, top, right, bottom) of the dark pixels within rect (left, top,
    width, height) of a screen picture of `depth` bytes a pixel (4 as
    XGetImage gives it, 3 in a PPM), or None when there are none."""
    left, top, rect_width, rect_height = rect
    line = width * depth
    box = None
    for y in range(top, top + rect_height):
        row = pixels[y * line + left * depth:y * line + (left + rect_width) * depth]
        dark = [x for x in range(rect_width)
                if sum(row[x * depth:x * depth + 3]) < 3 * 128]
        if dark:
            box = ((min(box[0], left + dark[0]) if box else left + dark[0]),
                   (box[1] if box else y),
                   max(box[2] if box else 0, left + dark[-1] + 1), y + 1)
    return box


def expect_word_drawn(unscaled, scaled, width, height, what, depth=4):
    """The trainer's word in the fitted view (a screen picture of `depth`
    bytes a pixel) is the unscaled one's letters scaled: ink of the scaled
    size where the word stands."""
    fit = Fit(width, height)
    design = ink_box(unscaled, DESIGN[0], WORD_LETTERS)
    if design is None:
        raise AssertionError("%s: no word in the unscaled trainer" % what)
    drawn = ink_box(scaled, width, fit.rect(WORD_LETTERS), depth)
    if drawn is None:
        raise AssertionError("%s: the word is missing" % what)
    wanted = fit.box(design)
    # Letters drawn for the screen's pixels are hinted apart from the
    # unscaled ones: a pixel or two of the design either way.
    expect_close(drawn, wanted, 2 * fit.scale + 1, "%s: the word's letters" % what)


def still_screen(screen, width, height):
    """The whole screen once the windows' white covers it and it stays still."""
    whole = (0, 0, width, height)
    session.wait_until(lambda: screen.region((0, 0, 1, 1))[:3] == b"\xff\xff\xff", 15,
                       "the window's background on the screen")
    return screen.wait_until_still(whole, 0.6, 15)


def run(app_dir, width, height, fit, visit, openbox=False):
    """Runs the program on a fresh server of this size (managed by openbox,
    or bare) and calls visit(program, server, screen) with it; returns what
    visit returns."""
    args = ["--fit"] if fit else []
    with session.XServer(width, height) as server, \
            session.Program(app_dir, server, args=args) as program, \
            Screen(server.display) as screen, \
            (desktops.Openbox(server) if openbox else contextlib.nullcontext()):
        with open(program.path("data", "1", "start.xml"), "wb") as earlier:
            earlier.write(QUIZ_PROGRESS.encode("gb2312"))
        program.start()
        program.wait_for_home()
        return visit(program, server, screen)


def home_and_trainer(program, server, screen):
    """Screen pictures of the home window and of the trainer."""
    width, height = server.width, server.height
    fit = Fit(width, height)
    home = still_screen(screen, width, height)
    screen.click(*fit.centre(HOME_START))
    program.wait_for_trainer()
    trainer = still_screen(screen, width, height)
    program.kill()
    return home, trainer


def expect_close(actual, wanted, tolerance, what):
    if any(abs(a - w) > tolerance for a, w in zip(actual, wanted)):
        raise AssertionError("%s: got %r, wanted %r (within %s pixels)"
                             % (what, actual, tuple(round(w, 1) for w in wanted), tolerance))


def wait_for_change(screen, rect, before, what, timeout=5):
    try:
        screen.wait_for_change(rect, before, timeout)
    except TimeoutError:
        raise AssertionError("%s: nothing changed on the screen" % what) from None


def click_and_see(screen, fit, target, watched, what):
    """Clicks the scaled centre of design rect `target` and waits until the
    scaled design rect `watched` changes."""
    region = fit.rect(watched)
    before = screen.region(region)
    screen.click(*fit.centre(target))
    wait_for_change(screen, region, before, what)


def play_by_clicks(program, server, screen):
    """Every kind of click of a lesson, at the scaled centres."""
    fit = Fit(server.width, server.height)
    # Home: the start picture opens the trainer on the saved word 7.
    screen.click(*fit.centre(HOME_START))
    program.wait_for_trainer()
    still_screen(screen, server.width, server.height)
    click_and_see(screen, fit, TRAINER_SPEAKER, TRAINER_SPEAKER, "the speaker")
    still_screen(screen, server.width, server.height)
    click_and_see(screen, fit, TRAINER_PREVIOUS, WORD_AREA, "PREVIOUS")
    still_screen(screen, server.width, server.height)
    click_and_see(screen, fit, TRAINER_NEXT, WORD_AREA, "NEXT")
    still_screen(screen, server.width, server.height)
    # Word 7 to 8: the quiz. Each picture clicked gets a mark laid over it.
    click_and_see(screen, fit, TRAINER_NEXT, QUIZ_PICTURES[3], "NEXT into the quiz")
    still_screen(screen, server.width, server.height)
    for slot, picture in enumerate(QUIZ_PICTURES, 1):
        click_and_see(screen, fit, picture, picture, "quiz picture %d" % slot)
    server.click(*fit.centre(TRAINER_EXIT))
    program.wait_trainer_hidden()
    # Home: the lesson list, its first lesson, and the trainer on it.
    still_screen(screen, server.width, server.height)
    click_and_see(screen, fit, HOME_CHOOSE, HOME_COMBO, "the choose-lesson picture")
    combo_left, combo_top, combo_width, combo_height = fit.rect(HOME_COMBO)
    screen.click(combo_left + combo_width - 8, combo_top + combo_height // 2)
    popup = session.wait_until(lambda: program.check_alive() and list_popup(program, combo_width),
                               10, "the lesson list to drop down")
    item_height = round(session.LIST_ITEM_HEIGHT * fit.scale)
    screen.click(popup[0] + popup[2] // 2, popup[1] + item_height // 2 + 1)
    program.wait_for_trainer()
    server.click(*fit.centre(TRAINER_EXIT))
    program.wait_trainer_hidden()
    server.click(*fit.centre(HOME_EXIT))
    expect(program.wait_for_exit(), 0, "exit status")
    lesson, word, mode = read_progress(program.path("data", "1", "start.xml"))
    expect((lesson, word, mode), ("data\\1\\1.xml", "0", "danci"), "progress after the lesson list")


def list_popup(program, width):
    for window in program.server.visible_windows():
        left, top, popup_width, height = program.server.geometry(window)
        if window != program.home and abs(popup_width - width) <= 2:
            return left, top, popup_width, height
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app-dir", required=True)
    parser.add_argument("--openbox", action="store_true",
                        help="run the fitted program under openbox")
    parser.add_argument("width", type=int)
    parser.add_argument("height", type=int)
    options = parser.parse_args()
    missing = session.missing_tools(("openbox", "xprop") if options.openbox else ())
    if missing:
        print("skipped: %s not installed" % ", ".join(missing))
        return SKIP
    width, height = options.width, options.height
    try:
        design = run(options.app_dir, *DESIGN, False, home_and_trainer)
        if (width, height) == DESIGN:
            fitted = run(options.app_dir, width, height, True, home_and_trainer)
            if fitted[0] != design[0] or fitted[1] != design[1]:
                raise AssertionError("at 1024 x 768 the fitted view differs from the unscaled one")
        else:
            fitted = run(options.app_dir, width, height, True, home_and_trainer, options.openbox)
            fit = Fit(width, height)
            for name, unscaled, scaled in zip(("home window", "trainer"), design, fitted):
                expect_close(content_box(scaled, width, height),
                             fit.box(content_box(unscaled, *DESIGN)),
                             max(2, fit.scale + 1), "content of the %s" % name)
            expect_word_drawn(design[1], fitted[1], width, height, "the trainer")
        run(options.app_dir, width, height, True, play_by_clicks, options.openbox)
    except (AssertionError, session.SessionError) as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1
    print("ok: fitted view at %d x %d" % (width, height))
    return 0


if __name__ == "__main__":
    sys.exit(main())
