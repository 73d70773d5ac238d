#!/usr/bin/python3
"""A real screen reader, Orca, follows both programs: started in this D-Bus
session with its debug output in a file, it must say the result of the
parents' window's 检查课程 and, in the child's program, the word NEXT brings.
Runs inside its own D-Bus session with DISPLAY set, under /usr/bin/python3.
Exits 0 when both were spoken, 1 otherwise; prints what Orca said.

usage: orca_speaks.py --work DIR [--timeout S] APP_DIR
"""

import argparse
import os
import re
import subprocess
import sys
import time

from atspi_tree import Failure, find, press_when_ready, wait_for
import atspi_tree


def spoken(log_path):
    """Everything Orca has said so far, one utterance a line."""
    try:
        with open(log_path, encoding="utf-8", errors="replace") as log:
            return re.findall(r"SPEECH OUTPUT: '(.*?)'", log.read(), re.S)
    except FileNotFoundError:
        return []


def said(log_path, text):
    return any(text in utterance for utterance in spoken(log_path))


def log_has(log_path, text):
    try:
        with open(log_path, encoding="utf-8", errors="replace") as log:
            return text in log.read()
    except FileNotFoundError:
        return False


def end(process):
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def parents_check(app_dir, env, log, timeout):
    window = subprocess.Popen([os.path.join(app_dir, "lexmoor-parents"), app_dir], env=env)
    try:
        app = wait_for(lambda: atspi_tree.application("lexmoor-parents"), timeout,
                       "the parents' window on the accessibility bus")
        # A screen reader follows the active window only; without a window
        # manager the window is given the focus as a click would give it.
        wait_for(lambda: find(app, "push button", "检查课程"), timeout, "检查课程")
        atspi_tree.focus_window(env, "Lexmoor 家长")
        press_when_ready(app, "push button", "检查课程", timeout * 2)
        wait_for(lambda: said(log, "检查了"), timeout * 4, "Orca to say the check's result")
        print("Orca said the check's result: %s"
              % next(u for u in spoken(log) if "检查了" in u).replace("\n", " "))
    finally:
        end(window)


def child_next(app_dir, env, log, timeout):
    program = subprocess.Popen([os.path.join(app_dir, "lexmoor")], env=env)
    try:
        app = wait_for(lambda: atspi_tree.application("Lexmoor"), timeout,
                       "the child's program on the accessibility bus")
        press_when_ready(app, "push button", "開始學習", timeout)
        wait_for(lambda: find(app, "label", "cat"), timeout, "the word cat")
        press_when_ready(app, "push button", "NEXT", timeout)
        # Orca ends what it presents with a full stop: "dog."
        wait_for(lambda: any(u.strip().rstrip(".") == "dog" for u in spoken(log)), timeout,
                 "Orca to say the word dog")
        print("Orca said the word NEXT brought: dog")
    finally:
        end(program)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--work", required=True)
    parser.add_argument("--timeout", type=float, default=30)
    parser.add_argument("app_dir")
    args = parser.parse_args()
    log = os.path.join(args.work, "orca-debug.out")
    home = os.path.join(args.work, "home")
    os.makedirs(home, exist_ok=True)
    orca_env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                    XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                    XDG_CACHE_HOME=os.path.join(home, ".cache"), GSETTINGS_BACKEND="memory",
                    NO_AT_BRIDGE="1")
    orca = subprocess.Popen(["orca", "--replace", "--debug-file", log], env=orca_env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               SDL_AUDIODRIVER="dummy")
    try:
        # Its last step before it listens is to look for a speech server, of
        # which there is none here: it logs what it would say all the same.
        wait_for(lambda: orca.poll() is None and log_has(log, "SPEECH: Checking speech setting"),
                 args.timeout * 2, "Orca to start")
        time.sleep(3)
        parents_check(args.app_dir, env, log, args.timeout)
        child_next(args.app_dir, env, log, args.timeout)
    except Failure as failure:
        print("FAILED: %s" % failure)
        print("Orca said: %s" % spoken(log)[-30:])
        if orca.poll() is not None:
            print("Orca ended with status %d" % orca.returncode)
        return 1
    finally:
        end(orca)
    return 0


if __name__ == "__main__":
    sys.exit(main())
