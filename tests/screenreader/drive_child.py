#!/usr/bin/python3
"""Drives the child's program from outside over AT-SPI, as a screen reader
would: 開始學習 pressed by name, the word "cat" on the screen, NEXT to "dog",
PREVIOUS back to "cat"; then the keyboard alone: Tab to NEXT and Space press
it. On each window, nothing a screen reader reads by its name is without one,
and nothing hidden is exposed. Runs inside its own D-Bus session with DISPLAY
set, under /usr/bin/python3 (python3-pyatspi). Prints one line per step;
exits 0 when every step was seen, 1 otherwise.

usage: drive_child.py [--timeout S] PROGRAM
"""

import argparse
import os
import subprocess
import sys

import pyatspi

from atspi_tree import Failure, find, find_all, focused, key, press, unnamed, wait_for
import atspi_tree

APP_NAME = "Lexmoor"


def word_shown(app, word):
    return find(app, "label", word)


def check_named(app, where):
    missing = unnamed(app)
    if missing:
        raise Failure("%s: on the screen without a name: %s" % (where, ", ".join(missing)))
    words = [label.name for label in find_all(app, "label")]
    if "Word" in words:
        raise Failure("%s: a hidden label is exposed: %s" % (where, words))
    print("%s: every button and text on the screen is named" % where)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--timeout", type=float, default=30)
    parser.add_argument("program")
    args = parser.parse_args()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([args.program], env=env)
    try:
        app = wait_for(lambda: atspi_tree.application(APP_NAME), args.timeout,
                       "the program on the accessibility bus")
        start = wait_for(lambda: find(app, "push button", "開始學習"), args.timeout,
                         "the push button 開始學習")
        for name in ("繼續上一次學習", "選擇課程", "官方網站", "退出"):
            wait_for(lambda: find(app, "push button", name), args.timeout, name)
        check_named(app, "home window")
        press(start)
        wait_for(lambda: word_shown(app, "cat"), args.timeout, "the word cat")
        print("開始學習 pressed by name: cat is shown")
        check_named(app, "trainer")
        for name in ("PREVIOUS", "朗读", "父母提示", "退出"):
            wait_for(lambda: find(app, "push button", name), args.timeout, name)
        # The auto-play switch says whether auto-play runs.
        switch = wait_for(lambda: find(app, "push button|toggle button", "自动播放"),
                          args.timeout, "the auto-play switch")
        for on in (True, False):
            press(switch)
            wait_for(lambda: atspi_tree.has_state(switch, pyatspi.STATE_CHECKED) == on,
                     args.timeout, "the auto-play switch to be %s" % ("on" if on else "off"))
        print("the auto-play switch says it is on, then off")

        press(find(app, "push button", "NEXT"))
        wait_for(lambda: word_shown(app, "dog"), args.timeout, "the word dog after NEXT")
        print("NEXT pressed by name: dog is shown")
        press(find(app, "push button", "PREVIOUS"))
        wait_for(lambda: word_shown(app, "cat"), args.timeout, "the word cat after PREVIOUS")
        print("PREVIOUS pressed by name: cat is shown again")

        # The keyboard alone: Tab until NEXT has the focus, then Space.
        for _ in range(12):
            now = focused(app)
            if now is not None and now.name == "NEXT":
                break
            key(env, "Tab")
        else:
            raise Failure("Tab never reached NEXT")
        key(env, "space")
        wait_for(lambda: word_shown(app, "dog"), args.timeout, "the word dog after Space on NEXT")
        print("Tab to NEXT and Space: dog is shown")
    except Failure as failure:
        print("FAILED: %s" % failure)
        return 1
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
