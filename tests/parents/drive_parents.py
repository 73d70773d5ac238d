#!/usr/bin/python3
"""Drives the real parents' window from outside, as a screen reader would,
over AT-SPI: makes a lesson from a folder of pictures (--new-from), finds it
in the list of lessons, removes it, and sees it gone. With --end-while-making
it ends the window with SIGTERM (as a shut-down does) once the progress bar
has moved, and waits for it to end. Runs inside its own D-Bus session
(dbus-run-session), with DISPLAY set, under Debian's /usr/bin/python3
(python3-pyatspi). Prints one line per step and exits 0 when every step was
seen, 1 otherwise.

With --word FILE=WORD it types the word of the picture FILE (a click on the
cell the bus names "FILE 的单词", then F2, the word and Enter, as keys),
with --leave-out FILE it leaves that picture out (a click on its picture,
then Delete), and with --keep it leaves the lesson made in the list.

usage: drive_parents.py --title TITLE --pictures DIR [--word FILE=WORD]... [--leave-out FILE]...
                        [--keep] [--end-while-making] [--timeout S] PROGRAM [ARG...]
"""

import argparse
import os
import signal
import subprocess
import sys
import time

import pyatspi

APP_NAME = "lexmoor-parents"


class Failure(Exception):
    pass


def wait_for(condition, timeout, what):
    """Polls `condition` until it gives something true; AT-SPI answers may
    fail while the window changes, which counts as not yet."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            found = condition()
        except (RuntimeError, LookupError, AttributeError):
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise Failure("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(0.05)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APP_NAME:
            return app
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def enabled(node):
    return node.getState().contains(pyatspi.STATE_ENABLED)


def find(root, role, name):
    """The first showing node of this role and name below `root`."""
    def matches(node):
        return (node is not None and node.getRoleName() == role and node.name == name
                and showing(node))
    return pyatspi.findDescendant(root, matches)


def press(button):
    button.queryAction().doAction(0)


def list_items(list_node):
    return [child.name for child in list_node if child is not None]


def keys(window, *arguments):
    """Keys as typed at the keyboard, into the window (focused first)."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(window.pid)],
                           capture_output=True, text=True).stdout.split()
    if not found:
        raise Failure("no window of the program on the display")
    subprocess.run(["xdotool", "windowfocus", "--sync", found[-1]], check=True)
    subprocess.run(["xdotool", *arguments], check=True)


def choose_row(window, cell, timeout):
    """The row of `cell` chosen with a click in the middle of the cell, where
    the accessibility bus says it is: the table then has the keyboard."""
    if not showing(cell):
        # Selected over the bus, the row becomes the current one, scrolled to.
        cell.queryAction().doAction(0)
        wait_for(lambda: showing(cell), timeout, "%s to be scrolled to" % cell.name)
    extents = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    keys(window, "mousemove", "--sync", str(extents.x + extents.width // 2),
         str(extents.y + extents.height // 2))
    keys(window, "click", "1")
    wait_for(lambda: cell.getState().contains(pyatspi.STATE_SELECTED), timeout,
             "the row of %s to be selected" % cell.name)


def cell_named(words, name):
    """A cell of the table by its name, whether scrolled into view or not."""
    return pyatspi.findDescendant(
        words, lambda node: node is not None and node.getRoleName() == "table cell"
        and node.name == name)


def type_word(window, words, file_name, word, timeout):
    name = file_name + " 的单词"
    cell = wait_for(lambda: cell_named(words, name), timeout, "the cell " + name)
    choose_row(window, cell, timeout)
    keys(window, "key", "F2")
    keys(window, "type", "--delay", "30", word)
    keys(window, "key", "Return")
    wait_for(lambda: cell_named(words, name).description.startswith(word), timeout,
             "the word %s for %s" % (word, file_name))
    print("typed the word of %s: %s" % (file_name, word))


def leave_out(window, words, file_name, timeout):
    cell = wait_for(lambda: cell_named(words, file_name), timeout, "the picture " + file_name)
    choose_row(window, cell, timeout)
    keys(window, "key", "Delete")
    wait_for(lambda: not cell_named(words, file_name).getState().contains(pyatspi.STATE_CHECKED),
             timeout, "%s to be left out" % file_name)
    print("left out: %s" % file_name)


def end_while_making(app, window, timeout):
    """SIGTERM once the bar shows work done; the window must end by it."""
    def moved():
        bar = find(app, "progress bar", "进度")
        return bar is not None and bar.queryValue().currentValue >= 1
    wait_for(moved, timeout, "the progress bar to move")
    window.send_signal(signal.SIGTERM)
    try:
        status = window.wait(timeout)
    except subprocess.TimeoutExpired:
        raise Failure("the window did not end on SIGTERM")
    print("ended by SIGTERM while making (status %d)" % status)
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--title", required=True)
    parser.add_argument("--pictures", required=True)
    parser.add_argument("--timeout", type=float, default=30)
    parser.add_argument("--end-while-making", action="store_true")
    parser.add_argument("--word", action="append", default=[])
    parser.add_argument("--leave-out", action="append", default=[])
    parser.add_argument("--keep", action="store_true")
    parser.add_argument("program", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    command = [args.program[0], "--new-from", args.pictures] + args.program[1:]
    window = subprocess.Popen(command, env=env)
    try:
        app = wait_for(application, args.timeout, "the window on the accessibility bus")
        title = wait_for(lambda: find(app, "text", "课程名称"), args.timeout,
                         "the title field 课程名称")
        words = wait_for(lambda: find(app, "table", "单词"), args.timeout, "the table 单词")
        # The folder's words are in: a row per picture.
        wait_for(lambda: find(words, "table cell", "电脑朗读") or find(words, "table cell", "录音"),
                 args.timeout, "the rows of the pictures")
        print("new lesson page: the folder's words are shown")
        for given in args.word:
            file_name, word = given.split("=", 1)
            type_word(window, words, file_name, word, args.timeout)
        for file_name in args.leave_out:
            leave_out(window, words, file_name, args.timeout)

        title.queryEditableText().setTextContents(args.title)
        save = wait_for(lambda: (lambda b: b if b and enabled(b) else None)(
            find(app, "push button", "保存")), args.timeout, "保存 to be enabled")
        press(save)
        if args.end_while_making:
            return end_while_making(app, window, args.timeout)
        lessons = wait_for(lambda: find(app, "list", "课程"), args.timeout * 4,
                           "the list of lessons again (the lesson made)")
        item = wait_for(lambda: find(lessons, "list item", args.title), args.timeout,
                        "the lesson %s in the list" % args.title)
        print("made and listed: %s" % item.name)
        if args.keep:
            return 0

        # Selected, as a screen reader selects: its one action toggles that.
        if not item.getState().contains(pyatspi.STATE_SELECTED):
            item.queryAction().doAction(0)
        wait_for(lambda: item.getState().contains(pyatspi.STATE_SELECTED), args.timeout,
                 "the lesson to be selected")
        remove = wait_for(lambda: (lambda b: b if b and enabled(b) else None)(
            find(app, "push button", "删除课程")), args.timeout, "删除课程 to be enabled")
        press(remove)
        confirm = wait_for(lambda: find(app, "push button", "删除"), args.timeout,
                           "the confirmation box's 删除")
        press(confirm)
        wait_for(lambda: args.title not in list_items(find(app, "list", "课程")), args.timeout,
                 "the lesson to leave the list")
        print("removed: %s is no longer listed" % args.title)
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
