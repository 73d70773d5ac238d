#!/usr/bin/env python3
"""The real lexmoor-parents under Xvfb, driven over AT-SPI as a screen
reader would (drive_parents.py): a lesson made from a folder of pictures
(--new-from) in a copy of the program folder, seen in the list, removed.
Afterwards the copy holds the files it held before and lexmoor-lesson lists
the same lessons: nothing made is left behind. Then a lesson of words the
computer speaks, ended by SIGTERM part-way: the copy is byte for byte as it
was. Last, a family's photos as they come (a phone's IMG_ photo, whose word
is typed, a HEIC, a WebP, a sub-folder, names of two words, and a chat
app's photo left out): each photo kept becomes a word, and lexmoor-check
hears every word.

usage: parents_atspi.py BUILD_APP_DIR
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
# Debian's ImageMagick, by its own path.
IMAGEMAGICK = "/usr/bin/convert"
TITLE = "第九课 家里的东西"


def missing():
    tools = session.missing_tools(extra=("dbus-run-session", "xdotool", "heif-enc"))
    if not os.path.exists(IMAGEMAGICK):
        tools.append("imagemagick")
    if not os.path.exists(SYSTEM_PYTHON) or subprocess.run(
            [SYSTEM_PYTHON, "-c", "import pyatspi"], capture_output=True).returncode != 0:
        tools.append("python3-pyatspi")
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        tools.append("at-spi2-core")
    return tools


def ppm(path, rgb, width=240, height=180):
    with open(path, "wb") as picture:
        picture.write(b"P6\n%d %d\n255\n" % (width, height) + bytes(rgb) * (width * height))


def pictures(folder, recording):
    """Three pictures: two with a recording beside them, one the voice speaks."""
    os.mkdir(folder)
    for word, rgb in (("cup", (30, 90, 200)), ("lamp", (240, 200, 40)), ("sock", (200, 40, 40))):
        ppm(os.path.join(folder, word + ".ppm"), rgb)
        if word != "sock":
            shutil.copy(recording, os.path.join(folder, word + ".mp3"))


# Words the computer speaks, enough to take a while on any machine.
SPOKEN = ("ant", "bee", "cow", "dog", "egg", "fox", "goat", "hen", "ink", "jam", "kite", "lion",
          "moon", "nest", "owl", "pig")


def spoken_pictures(folder):
    os.mkdir(folder)
    for number, word in enumerate(SPOKEN):
        ppm(os.path.join(folder, word + ".ppm"), (number * 15, 120, 200), 800, 600)


# The photos of a family's folder, as phones and chat apps name and save
# them; the word the kept ones give, as the lesson lists them.
PHONE_PHOTO = "IMG_20240101_123456.jpg"
CHAT_PHOTO = "微信图片_20240101.jpg"
FAMILY_WORDS = ["heron", "Teddy Bear", "wren", "Red Apple", "sun"]


def family_photos(folder):
    os.makedirs(os.path.join(folder, "garden"))
    made = (("heron.heic", (90, 90, 200)), ("Teddy Bear.jpg", (160, 110, 60)),
            ("wren.webp", (120, 80, 40)), (os.path.join("garden", "Red Apple.jpg"), (200, 30, 30)),
            (PHONE_PHOTO, (250, 200, 40)), (CHAT_PHOTO, (40, 180, 90)))
    for name, rgb in made:
        source = os.path.join(folder, "source.ppm")
        ppm(source, rgb, 400, 300)
        target = os.path.join(folder, name)
        if name.endswith(".heic"):
            png = os.path.join(folder, "source.png")
            subprocess.run([IMAGEMAGICK, source, png], check=True)
            subprocess.run(["heif-enc", png, "-o", target], check=True, capture_output=True)
            os.remove(png)
        else:
            subprocess.run([IMAGEMAGICK, source, target], check=True)
        os.remove(source)


def snapshot(app):
    """The lessons' files and the tools' list of the lessons they made."""
    found = session.files_below(os.path.join(app, "data"))
    made = os.path.join(app, "made-lessons.json")
    if os.path.exists(made):
        with open(made, "rb") as f:
            found["made-lessons.json"] = f.read()
    return found


def drive(server, app, folder, *more):
    run = subprocess.run(
        ["dbus-run-session", "--", SYSTEM_PYTHON, os.path.join(HERE, "drive_parents.py"),
         "--title", TITLE, "--pictures", folder, "--timeout", "60", *more,
         os.path.join(app, "lexmoor-parents"), app],
        env=server.env(SDL_AUDIODRIVER="dummy"), capture_output=True, text=True, timeout=240)
    print(run.stdout)
    if run.returncode != 0:
        print(run.stderr)
    return run.returncode == 0


def listed(app):
    return subprocess.run([os.path.join(app, "lexmoor-lesson"), "list", app],
                          capture_output=True, text=True, check=True).stdout


def main():
    build_app = os.path.abspath(sys.argv[1])
    lacking = missing()
    if lacking:
        print("skipped: missing %s" % ", ".join(lacking))
        return SKIP
    with tempfile.TemporaryDirectory(prefix="lexmoor-parents-") as work:
        app = os.path.join(work, "app")
        shutil.copytree(build_app, app, symlinks=True)
        folder = os.path.join(work, "pictures")
        recording = os.path.join(app, "data", "1", "mp3")
        pictures(folder, os.path.join(recording, sorted(os.listdir(recording))[0]))
        spoken = os.path.join(work, "spoken")
        spoken_pictures(spoken)
        before_files = set(session.files_below(os.path.join(app, "data")))
        before_list = listed(app)
        with session.XServer(1366, 768) as server:
            if not drive(server, app, folder):
                print("FAILED: the window was not driven through")
                return 1
            after_files = set(session.files_below(os.path.join(app, "data")))
            if after_files != before_files or listed(app) != before_list:
                print("FAILED: the program folder changed: new %s, gone %s"
                      % (sorted(after_files - before_files), sorted(before_files - after_files)))
                return 1
            before = snapshot(app)
            if not drive(server, app, spoken, "--end-while-making"):
                print("FAILED: the window was not ended while it made a lesson")
                return 1
            after = snapshot(app)
            if after != before:
                changed = sorted(name for name in set(before) | set(after)
                                 if before.get(name) != after.get(name))
                print("FAILED: ended part-way, the program folder changed: %s" % changed)
                return 1
            family = os.path.join(work, "family")
            family_photos(family)
            if not drive(server, app, family, "--word", PHONE_PHOTO + "=sun", "--leave-out",
                         CHAT_PHOTO, "--keep"):
                print("FAILED: the family's photos did not become a lesson")
                return 1
            made = [line for line in listed(app).splitlines() if TITLE in line]
            if len(made) != 1 or not made[0].endswith("  %d words" % len(FAMILY_WORDS)):
                print("FAILED: no lesson of %d words: %s" % (len(FAMILY_WORDS), made))
                return 1
            check = subprocess.run([os.path.join(app, "lexmoor-check"), app],
                                   capture_output=True, text=True)
            print(check.stdout)
            if check.returncode != 0:
                print("FAILED: lexmoor-check finds the lesson of the family's photos wanting")
                return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
