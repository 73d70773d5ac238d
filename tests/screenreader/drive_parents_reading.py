#!/usr/bin/python3
"""Drives the parents' window over AT-SPI and reads it as a screen reader
does: the new lesson's table row by row (each word cell named for its
picture, its word read as its description, Down moving to the next row),
the result of 检查课程 and the line 恢复随附课程 leaves, each given the
focus so that it is read out, and on each page nothing read by its name
without one. Runs inside its own D-Bus session
with DISPLAY set, under /usr/bin/python3 (python3-pyatspi).

usage: drive_parents_reading.py --pictures DIR [--timeout S] PROGRAM APP_DIR
"""

import argparse
import os
import subprocess
import sys
import time

import pyatspi

from atspi_tree import Failure, find, key, press, unnamed, wait_for
import atspi_tree

APP_NAME = "lexmoor-parents"


def check_named(app, where):
    missing = unnamed(app)
    if missing:
        raise Failure("%s: on the screen without a name: %s" % (where, ", ".join(missing)))
    print("%s: every button and text on the screen is named" % where)


def focus_on(root, role, starts):
    """The node of this role whose name starts so, when it has the focus."""
    return pyatspi.findDescendant(
        root, lambda node: node is not None and node.getRoleName() == role
        and node.name.startswith(starts) and atspi_tree.showing(node)
        and atspi_tree.has_state(node, pyatspi.STATE_FOCUSED))


def described(node, starts):
    return node if node is not None and node.description.startswith(starts) else None


def enabled(node):
    return node if node is not None and node.getState().contains(pyatspi.STATE_ENABLED) else None


def read_table(app, env, timeout):
    words = wait_for(lambda: find(app, "table", "单词"), timeout, "the table 单词")
    # The cell is named for its picture; the word typed is read with it, as
    # its description.
    wait_for(lambda: described(find(words, "table cell", "cup.ppm 的单词"), "cup"), timeout,
             "the word cell named for cup.ppm, holding cup")
    check_named(app, "new lesson page")
    # Tab from the title field, as a parent moves on to the words.
    atspi_tree.focus_window(env, "Lexmoor 家长")
    title = find(app, "text", "课程名称")
    title.queryComponent().grabFocus()
    key(env, "Tab")
    wait_for(lambda: focus_on(words, "table cell", "cup.ppm 的单词"), timeout,
             "the focus on the first row's word")
    key(env, "Down")
    wait_for(lambda: focus_on(words, "table cell", "lamp.ppm 的单词"), timeout,
             "Down to move to the second row's word")
    print("new lesson page: the rows are read by their pictures' names, Down moves a row")
    press(find(app, "push button", "取消"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pictures", required=True)
    parser.add_argument("--timeout", type=float, default=30)
    parser.add_argument("program")
    parser.add_argument("app_dir")
    args = parser.parse_args()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    window = subprocess.Popen([args.program, "--new-from", args.pictures, args.app_dir], env=env)
    try:
        app = wait_for(lambda: atspi_tree.application(APP_NAME), args.timeout,
                       "the window on the accessibility bus")
        read_table(app, env, args.timeout)

        check = wait_for(lambda: enabled(find(app, "push button", "检查课程")), args.timeout * 2,
                         "the lessons page's 检查课程")
        check_named(app, "lessons page")
        press(check)
        verdict = wait_for(lambda: focus_on(app, "label", "每一课都能打开"), args.timeout * 4,
                           "the focus on the check's verdict")
        print("检查课程: the focus is on its verdict: %s" % verdict.name.replace("\n", " "))
        check_named(app, "check page")
        press(find(app, "push button", "返回"))

        put_back = wait_for(lambda: enabled(find(app, "push button", "恢复随附课程")),
                            args.timeout, "恢复随附课程")
        events = atspi_tree.FocusEvents()
        press(put_back)
        said = wait_for(lambda: focus_on(app, "label", "没有"), args.timeout,
                        "the focus on what 恢复随附课程 did")
        # The list is filled again after the change: the screen reader must
        # not be told the focus went there.
        time.sleep(1)
        reported = events.last()
        if reported != ("label", said.name):
            raise Failure("the screen reader was told the focus is on %s" % (reported,))
        print("恢复随附课程: the focus is on what it did, and so the screen reader is told: %s"
              % said.name)
    except Failure as failure:
        print("FAILED: %s" % failure)
        return 1
    finally:
        window.terminate()
        try:
            window.wait(10)
        except subprocess.TimeoutExpired:
            window.kill()
            window.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
