#!/usr/bin/env python3
"""Both programs as a screen reader finds them, on a copy of the built
program folder under a private Xvfb, each run in a D-Bus session of its own
(dbus-run-session) with the AT-SPI bus it starts:

  child    the child's program driven over AT-SPI (drive_child.py)
  parents  the parents' window read over AT-SPI (drive_parents_reading.py)
  orca     Orca itself follows both (orca_speaks.py)

usage: screen_reader.py BUILD_APP_DIR child|parents|orca
Exit status 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "smoke"))
import lexmoor_session as session  # noqa: E402

SKIP = 77
SYSTEM_PYTHON = "/usr/bin/python3"


def missing(scenario):
    tools = session.missing_tools(extra=("dbus-run-session",))
    if not os.path.exists(SYSTEM_PYTHON) or subprocess.run(
            [SYSTEM_PYTHON, "-c", "import pyatspi"], capture_output=True).returncode != 0:
        tools.append("python3-pyatspi")
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        tools.append("at-spi2-core")
    if scenario == "orca" and shutil.which("orca") is None:
        tools.append("orca")
    return tools


def ppm(path, rgb, width=240, height=180):
    with open(path, "wb") as picture:
        picture.write(b"P6\n%d %d\n255\n" % (width, height) + bytes(rgb) * (width * height))


def pictures(folder, recording):
    os.mkdir(folder)
    for word, rgb in (("cup", (30, 90, 200)), ("lamp", (240, 200, 40)), ("sock", (200, 40, 40))):
        ppm(os.path.join(folder, word + ".ppm"), rgb)
        shutil.copy(recording, os.path.join(folder, word + ".mp3"))


def drive(server, work, script, *args):
    # The session's own runtime folder: the AT-SPI bus launcher puts its
    # socket there, apart from any other session's.
    runtime = os.path.join(work, "runtime-%s" % script.split(".")[0])
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env = server.env(SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=runtime, LANG="C.UTF-8")
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    env.pop("AT_SPI_BUS_ADDRESS", None)
    run = subprocess.run(
        ["dbus-run-session", "--", SYSTEM_PYTHON, os.path.join(HERE, script), *args],
        env=env, capture_output=True, text=True, timeout=280)
    print(run.stdout)
    if run.returncode != 0:
        print(run.stderr[-6000:])
    return run.returncode == 0


def main():
    build_app = os.path.abspath(sys.argv[1])
    scenario = sys.argv[2]
    lacking = missing(scenario)
    if lacking:
        print("skipped: missing %s" % ", ".join(lacking))
        return SKIP
    with tempfile.TemporaryDirectory(prefix="lexmoor-screen-reader-") as work:
        app = os.path.join(work, "app")
        shutil.copytree(build_app, app, symlinks=True)
        with session.XServer(1366, 768) as server:
            if scenario == "child":
                ok = drive(server, work, "drive_child.py", os.path.join(app, "lexmoor"))
            elif scenario == "parents":
                folder = os.path.join(work, "pictures")
                recording = os.path.join(app, "data", "1", "mp3")
                pictures(folder, os.path.join(recording, sorted(os.listdir(recording))[0]))
                ok = drive(server, work, "drive_parents_reading.py", "--pictures", folder,
                           os.path.join(app, "lexmoor-parents"), app)
            elif scenario == "orca":
                ok = drive(server, work, "orca_speaks.py", "--work", work, app)
            else:
                print("unknown scenario %s" % scenario)
                return 2
    print("passed" if ok else "FAILED")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
