#!/usr/bin/env python3
"""Drives the real program on a private X server, as a user would.

Scenarios:
  choose-lesson  choose a lesson from the home window's list, leave the
                 trainer, exit, and check the progress file that was written.
  sound          with SDL's disk audio driver, open the long lesson, page on
                 with NEXT and check that pronunciations reached the device.
  no-sound-card  on a machine without a sound card and with SDL left to
                 choose its driver, standard error holds the program's one
                 line that sounds play silently, and none of the sound
                 libraries' own (ALSA lib ...). Skipped where a card exists.
  back-home      leave the trainer twice and watch the screen meanwhile: the
                 home window comes back without an empty frame in between.
  signals        with a sound played, SIGTERM, SIGINT and SIGHUP each end the
                 program with the progress file written, as the exit picture
                 would write it.
  removed-lesson lexmoor-lesson makes a lesson, the child is on it, and
                 lexmoor-lesson removes it: the next start shows no box, a
                 real word of the first lesson, and NEXT speaks.
  signal-failed-save
                 the same SIGTERM with a read-only progress file (as an
                 unprivileged user): the error goes to standard error, the
                 file stays as it was, and the program still ends.
  two-children   two children listed with lexmoor-child: the chooser comes
                 first, keys 1 and 2 choose, and each child's place, nickname
                 and record are its own; the first child's files are untouched
                 while the second plays. Closing the chooser ends the program.
  planted-record a learning record with triggers planted in it, one that
                 never ends: nothing in it runs, the record is off for the run
                 with one line on standard error, the file stays as it was,
                 and the exit picture ends the program at once, its progress
                 written.

Exit status 0 on success, 1 on failure, 77 when the X tools are missing.
"""

import argparse
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lexmoor_session as session  # noqa: E402
from x11_screen import Screen  # noqa: E402

SKIP = 77
SCREEN_SIZE = (1280, 1024)

# Written into the copy before the run, so that the file read back can only
# have come from the program's own close.
EARLIER_PROGRESS = (
    '<?xml version="1.0" encoding="gb2312"?>\r\n<tarnvel>\r\n<list>\r\n'
    "<xmling>data\\1\\3.xml</xmling>\r\n<wordnum>2</wordnum>\r\n<moshi>danci</moshi>\r\n"
    "</list>\r\n</tarnvel>\r\n")


class Skipped(Exception):
    pass


def read_progress(path):
    """(lesson file, word index, mode) from a GB2312 progress file."""
    with open(path, "rb") as progress:
        raw = progress.read()
    declaration = re.match(rb'<\?xml[^>]*encoding="([^"]+)"', raw)
    if not declaration or declaration.group(1).lower() != b"gb2312":
        raise AssertionError("progress file is not declared GB2312:\n%r" % raw[:80])
    text = raw.decode("gb2312")
    values = {}
    for name in ("xmling", "wordnum", "moshi"):
        found = re.findall(r"<%s>(.*?)</%s>" % (name, name), text, re.S)
        if len(found) != 1:
            raise AssertionError("progress file has %d <%s> elements:\n%s"
                                 % (len(found), name, text))
        values[name] = found[0]
    if not re.search(r"<tarnvel>\s*<list>", text):
        raise AssertionError("progress file lacks tarnvel/list:\n%s" % text)
    return values["xmling"], values["wordnum"], values["moshi"]


def expect(actual, wanted, what):
    if actual != wanted:
        raise AssertionError("%s: got %r, wanted %r" % (what, actual, wanted))


def choose_lesson(app_dir):
    with session.XServer() as server, session.Program(app_dir, server) as program:
        progress = program.path("data", "1", "start.xml")
        with open(progress, "wb") as earlier:
            earlier.write(EARLIER_PROGRESS.encode("gb2312"))

        program.start()
        program.wait_for_home()
        program.choose_lesson(1)  # the second lesson of the shipped catalogue
        program.wait_for_trainer()
        server.click(*session.TRAINER_EXIT)
        program.wait_trainer_hidden()
        server.click(*session.HOME_EXIT)
        status = program.wait_for_exit()
        expect(status, 0, "exit status")

        expect(read_progress(progress), ("data\\1\\2.xml", "0", "danci"), "progress file")


def nonzero_from(path, offset):
    """Whether any byte of the file from `offset` on is not silence."""
    with open(path, "rb") as audio:
        audio.seek(offset)
        return any(audio.read())


def sound(app_dir):
    with session.XServer() as server:
        audio = None
        program = session.Program(app_dir, server, env={"SDL_AUDIODRIVER": "disk"})
        with program:
            audio = os.path.join(program.workdir, "audio.raw")
            program.extra_env["SDL_DISKAUDIOFILE"] = audio
            program.start()
            program.wait_for_home()
            program.choose_lesson(0)  # the first lesson of the shipped catalogue
            program.wait_for_trainer()
            # Choosing a lesson is silent. The program opens the audio device
            # only while a sound plays, so the device may not have written
            # anything yet; whatever it wrote must be silence.
            time.sleep(1.0)
            program.check_alive()
            if os.path.exists(audio) and nonzero_from(audio, 0):
                raise AssertionError("sound was played before NEXT was clicked")

            for _ in range(3):
                server.click(*session.TRAINER_NEXT)
                time.sleep(0.8)
            time.sleep(1.0)
            program.check_alive()
            # Each opening of the disk device starts its file afresh: what is
            # left is the last stretch of playing, which must hold sound.
            if not os.path.exists(audio) or os.path.getsize(audio) == 0:
                raise AssertionError("the disk audio device wrote nothing after NEXT")
            if not nonzero_from(audio, 0):
                raise AssertionError("no pronunciation reached the audio device after NEXT")

            server.click(*session.TRAINER_EXIT)
            program.wait_trainer_hidden()
            server.click(*session.HOME_EXIT)
            expect(program.wait_for_exit(), 0, "exit status")


def start_and_play(program, server):
    """Starts the program on the earlier progress (lesson 3, word 2), shows the
    trainer and pages on twice with NEXT, each word heard; returns once the
    sound reached the disk audio device."""
    audio = os.path.join(program.workdir, "audio.raw")
    program.extra_env["SDL_AUDIODRIVER"] = "disk"
    program.extra_env["SDL_DISKAUDIOFILE"] = audio
    with open(program.path("data", "1", "start.xml"), "wb") as earlier:
        earlier.write(EARLIER_PROGRESS.encode("gb2312"))
    program.start()
    program.wait_for_home()
    server.click(*session.HOME_START)
    program.wait_for_trainer()
    for _ in range(2):
        server.click(*session.TRAINER_NEXT)
        time.sleep(0.3)
    session.wait_until(lambda: program.check_alive() and os.path.exists(audio)
                       and nonzero_from(audio, 0), 10, "the words to be heard")


def signals(app_dir):
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        name = signal.Signals(number).name
        with session.XServer() as server, session.Program(app_dir, server) as program:
            start_and_play(program, server)
            program.process.send_signal(number)
            expect(program.wait_for_exit(), 0, "exit status after %s" % name)
            expect(read_progress(program.path("data", "1", "start.xml")),
                   ("data\\1\\3.xml", "4", "danci"), "progress file after %s" % name)


NOBODY = 65534

SILENT_LINE = "sounds will play silently."


def no_sound_card(app_dir):
    if os.path.isdir("/dev/snd") and os.listdir("/dev/snd"):
        raise Skipped("this machine has a sound card")
    with session.XServer() as server:
        # Empty: SDL tries its drivers in its own order, as on a user's machine.
        program = session.Program(app_dir, server, env={"SDL_AUDIODRIVER": ""})
        with program:
            program.start()
            program.wait_for_home()
            server.click(*session.HOME_START)
            program.wait_for_trainer()
            server.click(*session.TRAINER_NEXT)
            session.wait_until(lambda: program.check_alive() and SILENT_LINE in program.log_text(),
                               10, "the program's line about the sound device")
            server.click(*session.TRAINER_EXIT)
            program.wait_trainer_hidden()
            server.click(*session.HOME_EXIT)
            expect(program.wait_for_exit(), 0, "exit status")
            lines = program.log_text().splitlines()
            about_sound = [line for line in lines if SILENT_LINE in line]
            foreign = [line for line in lines if "ALSA" in line and SILENT_LINE not in line]
            if len(about_sound) != 1 or foreign:
                raise AssertionError("standard error should say once that sounds play silently, "
                                     "and nothing of the sound libraries' own:\n"
                                     + "\n".join(lines))


def signal_failed_save(app_dir):
    with session.XServer() as server, session.Program(app_dir, server) as program:
        progress = program.path("data", "1", "start.xml")
        if os.geteuid() == 0:
            # Permissions do not bind root: the program runs as nobody, in a
            # copy that user owns.
            for folder, folders, files in os.walk(program.workdir):
                for name in [folder] + [os.path.join(folder, f) for f in folders + files]:
                    os.lchown(name, NOBODY, NOBODY)
            program.preexec = lambda: (os.setgroups([]), os.setgid(NOBODY), os.setuid(NOBODY))
        start_and_play(program, server)
        os.chmod(progress, 0o444)
        program.process.send_signal(signal.SIGTERM)
        expect(program.wait_for_exit(), 1, "exit status")
        with open(progress, "rb") as kept:
            expect(kept.read(), EARLIER_PROGRESS.encode("gb2312"), "progress file")
        log = program.log_text()
        if "start.xml" not in log or "Permission denied" not in log:
            raise AssertionError("the failed save was not reported on standard error:\n" + log)


# Planted after the program made its record: one that would keep the record's
# thread busy for ever at the first word shown, one that would empty the
# quiz's questions at the start of a run.
PLANTED_TRIGGERS = """
CREATE TRIGGER endless AFTER INSERT ON words_shown BEGIN
  SELECT count(*) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n)
                        SELECT i FROM n);
END;
CREATE TRIGGER emptying AFTER INSERT ON runs BEGIN DELETE FROM quiz_questions; END;
"""
# What an exit takes on a busy machine; a record's thread kept busy for ever
# kept the program from ending at all.
EXIT_SECONDS = 3.0


def planted_record(app_dir):
    with session.XServer() as server, session.Program(app_dir, server) as program:
        record = program.path("data", "1", "learning.sqlite")
        program.start()
        program.wait_for_home()
        server.click(*session.HOME_EXIT)
        expect(program.wait_for_exit(), 0, "exit status of the run that made the record")
        db = sqlite3.connect(record)
        db.executescript(PLANTED_TRIGGERS)
        db.close()
        with open(record, "rb") as planted:
            before = planted.read()
        beside = sorted(os.listdir(os.path.dirname(record)))

        start_and_play(program, server)
        server.click(*session.TRAINER_EXIT)
        program.wait_trainer_hidden()
        clicked = time.monotonic()
        server.click(*session.HOME_EXIT)
        expect(program.wait_for_exit(), 0, "exit status")
        ended = time.monotonic() - clicked
        print("ended %.2f s after the exit picture" % ended)
        if ended > EXIT_SECONDS:
            raise AssertionError("the program ended %.1f s after the exit picture" % ended)

        expect(read_progress(program.path("data", "1", "start.xml")),
               ("data\\1\\3.xml", "4", "danci"), "progress file")
        with open(record, "rb") as kept:
            if kept.read() != before:
                raise AssertionError("the record was changed")
        expect(sorted(os.listdir(os.path.dirname(record))), beside, "the files beside the record")
        said = [line for line in program.log_text().splitlines() if "learning record" in line]
        if len(said) != 1 or 'trigger "' not in said[0]:
            raise AssertionError("standard error should say once that the record is off "
                                 "for its trigger:\n" + program.log_text())


def back_home(app_dir):
    """Leaving the trainer shows the home window again at once: every frame
    on screen is the trainer's last or the home window's, never an empty or
    half-drawn window, though the home window gave its pixels up meanwhile."""
    whole = (0, 0, SCREEN_SIZE[0], SCREEN_SIZE[1])
    with session.XServer(*SCREEN_SIZE) as server, session.Program(app_dir, server) as program, \
            Screen(server.display) as screen:
        program.start()
        program.wait_for_home()
        home = screen.wait_until_still(whole, quiet=0.5, timeout=20)
        for _ in range(2):
            screen.click(*session.HOME_START)
            program.wait_for_trainer()
            trainer = screen.wait_until_still(whole, quiet=0.5, timeout=20)
            clicked = screen.click(*session.TRAINER_EXIT)
            frames = []
            while time.monotonic() - clicked < 1.0:
                frames.append(screen.region(whole))
            if frames[-1] != home:
                raise AssertionError("the home window did not come back as it was")
            strays = sum(1 for frame in frames if frame not in (trainer, home))
            if strays:
                raise AssertionError("%d frames showed neither the trainer nor the home window"
                                     % strays)
            program.wait_trainer_hidden()
        server.click(*session.HOME_EXIT)
        expect(program.wait_for_exit(), 0, "exit status")


def held_key(app_dir):
    """Right held down for a second and a half, while the X server repeats it
    as it does for any key held, moves one word; let go and pressed again,
    one more."""
    with session.XServer() as server, session.Program(app_dir, server) as program:
        progress = program.path("data", "1", "start.xml")
        with open(progress, "wb") as earlier:
            earlier.write(EARLIER_PROGRESS.replace("<wordnum>2<", "<wordnum>0<").encode("gb2312"))
        program.start()
        program.wait_for_home()
        server.click(*session.HOME_START)
        program.wait_for_trainer()
        time.sleep(0.5)
        server.run("xdotool", "keydown", "Right")
        time.sleep(1.5)
        server.run("xdotool", "keyup", "Right")
        time.sleep(0.3)
        server.run("xdotool", "key", "Right")
        time.sleep(0.3)
        server.click(*session.TRAINER_EXIT)
        program.wait_trainer_hidden()
        server.click(*session.HOME_EXIT)
        expect(program.wait_for_exit(), 0, "exit status")
        expect(read_progress(progress), ("data\\1\\3.xml", "2", "danci"), "progress file")


# Where the trainer draws the word's picture (design pixels, which the
# unfitted view puts on the screen as they are).
TRAINER_PICTURE = (263, 132, 600, 400)


def lesson_tool(program, *args):
    result = subprocess.run([program.path("lexmoor-lesson")] + list(args),
                            env=dict(os.environ, QT_QPA_PLATFORM="offscreen",
                                     SDL_AUDIODRIVER="dummy"),
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            timeout=60)
    if result.returncode != 0:
        raise AssertionError("lexmoor-lesson %s failed:\n%s" % (" ".join(args), result.stdout))
    return result.stdout


def removed_lesson(app_dir):
    with session.XServer() as server, session.Program(app_dir, server) as program, \
            Screen(server.display) as screen:
        source = os.path.join(program.workdir, "pictures")
        os.mkdir(source)
        for word in ("kite", "lamp"):
            shutil.copy(program.path("data", "1", "pic", "cat.jpg"),
                        os.path.join(source, word + ".jpg"))
            shutil.copy(program.path("data", "1", "mp3", "cat.mp3"),
                        os.path.join(source, word + ".mp3"))
        lesson_tool(program, "new", "--title", "Kites", "--from", source, program.folder)
        progress = program.path("data", "1", "start.xml")
        with open(progress, "wb") as on_it:
            on_it.write(EARLIER_PROGRESS.replace("data\\1\\3.xml", "data\\2\\lesson.xml")
                        .replace("<wordnum>2<", "<wordnum>1<").encode("gb2312"))
        said = lesson_tool(program, "remove", "Kites", program.folder)
        if "The child was on this lesson" not in said:
            raise AssertionError("remove did not say it moved the child's place:\n" + said)
        expect(read_progress(progress), ("data\\1\\1.xml", "0", "danci"), "progress file")

        audio = os.path.join(program.workdir, "audio.raw")
        program.extra_env["SDL_AUDIODRIVER"] = "disk"
        program.extra_env["SDL_DISKAUDIOFILE"] = audio
        program.start()
        program.wait_for_home()
        time.sleep(0.5)
        windows = program.server.visible_windows()
        if windows != [program.home]:
            raise AssertionError("a box or another window came up at the start: %r" % windows)
        server.click(*session.HOME_START)
        program.wait_for_trainer()
        picture = screen.wait_until_still(TRAINER_PICTURE, quiet=0.3, timeout=10)
        if len(set(picture[i:i + 4] for i in range(0, len(picture), 4 * 37))) < 20:
            raise AssertionError("the trainer shows no word's picture")
        server.click(*session.TRAINER_NEXT)
        session.wait_until(lambda: program.check_alive() and os.path.exists(audio)
                           and nonzero_from(audio, 0), 10, "NEXT to speak the next word")
        server.click(*session.TRAINER_EXIT)
        program.wait_trainer_hidden()
        server.click(*session.HOME_EXIT)
        expect(program.wait_for_exit(), 0, "exit status")
        expect(read_progress(progress), ("data\\1\\1.xml", "1", "danci"), "progress file")


def child_tool(program, *args):
    result = subprocess.run([program.path("lexmoor-child")] + list(args),
                            env=dict(os.environ, QT_QPA_PLATFORM="offscreen"),
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            timeout=60)
    if result.returncode != 0:
        raise AssertionError("lexmoor-child %s failed:\n%s" % (" ".join(args), result.stdout))
    return result.stdout


def words_shown(record):
    db = sqlite3.connect("file:%s?mode=ro" % record, uri=True)
    try:
        return [row[0] for row in db.execute("SELECT word FROM words_shown ORDER BY id")]
    finally:
        db.close()


def choose_child(program, server, key):
    """Starts the program, waits for the chooser and presses `key` on it;
    returns once the home window has taken its place."""
    program.start()
    chooser = program.wait_for_home()
    left, top, width, height = server.geometry(chooser)
    server.run("xdotool", "mousemove", str(left + width // 2), str(top + 20))
    server.run("xdotool", "key", key)

    def home():
        program.check_alive()
        shown = [w for w in server.visible_windows(session.TITLE) if w != chooser]
        return shown[0] if shown and chooser not in server.visible_windows(session.TITLE) \
            else None
    program.home = session.wait_until(home, 20, "the home window after the choice")


def play_two_words(program, server):
    server.click(*session.HOME_START)
    program.wait_for_trainer()
    for _ in range(2):
        server.click(*session.TRAINER_NEXT)
        time.sleep(0.3)
    server.click(*session.TRAINER_EXIT)
    program.wait_trainer_hidden()


def first_childs_files(program):
    names = [("data", "1", "start.xml"), ("data", "name.xml"),
             ("data", "1", "learning.sqlite"), ("data", "1", "learning.sqlite-wal")]
    found = {}
    for parts in names:
        if os.path.exists(program.path(*parts)):
            with open(program.path(*parts), "rb") as f:
                found["/".join(parts)] = f.read()
    return found


def expect_same_files(actual, wanted, what):
    differing = sorted(name for name in set(actual) | set(wanted)
                       if actual.get(name) != wanted.get(name))
    if differing:
        raise AssertionError("%s: these changed: %s" % (what, ", ".join(differing)))


def two_children(app_dir):
    with session.XServer() as server, session.Program(app_dir, server) as program:
        with open(program.path("data", "1", "start.xml"), "wb") as earlier:
            earlier.write(EARLIER_PROGRESS.encode("gb2312"))
        child_tool(program, "add", "Ann", program.folder)
        child_tool(program, "add", "--animal", "frog", "Ben", program.folder)

        # Ann, the first child, plays on from the place that was there.
        choose_child(program, server, "1")
        play_two_words(program, server)
        server.click(*session.HOME_EXIT)
        expect(program.wait_for_exit(), 0, "exit status of Ann's run")
        expect(read_progress(program.path("data", "1", "start.xml")),
               ("data\\1\\3.xml", "4", "danci"), "Ann's progress")
        ann_words = words_shown(program.path("data", "1", "learning.sqlite"))
        if len(ann_words) < 3:
            raise AssertionError("Ann's record holds %r" % ann_words)
        # Taken once the record was read: a reader may tidy SQLite's files.
        anns = first_childs_files(program)

        # Ben starts at the first lesson, with files of his own; Ann's stay
        # as they were while he plays and after.
        choose_child(program, server, "2")
        play_two_words(program, server)
        expect_same_files(first_childs_files(program), anns, "Ann's files while Ben plays")
        server.click(*session.HOME_EXIT)
        expect(program.wait_for_exit(), 0, "exit status of Ben's run")
        bens = program.path("data", "children", "2")
        expect(read_progress(os.path.join(bens, "start.xml")),
               ("data\\1\\1.xml", "2", "danci"), "Ben's progress")
        expect(words_shown(os.path.join(bens, "learning.sqlite"))[:3],
               ["cat", "dog", "pig"], "Ben's record")
        if not os.path.exists(os.path.join(bens, "name.xml")):
            raise AssertionError("Ben has no nickname file")
        expect_same_files(first_childs_files(program), anns, "Ann's files after Ben played")

        # Closing the chooser ends the program, and nothing is written.
        program.start()
        chooser = program.wait_for_home()
        server.run("xdotool", "key", "Escape")
        expect(program.wait_for_exit(), 0, "exit status of a run ended in the chooser")
        expect_same_files(first_childs_files(program), anns,
                          "Ann's files after the chooser closed")


SCENARIOS = {"choose-lesson": choose_lesson, "two-children": two_children, "sound": sound, "signals": signals,
             "signal-failed-save": signal_failed_save, "back-home": back_home,
             "held-key": held_key, "planted-record": planted_record,
             "removed-lesson": removed_lesson,
             "no-sound-card": no_sound_card}


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app-dir", required=True, help="folder of the built lexmoor and data")
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()

    missing = session.missing_tools()
    if missing:
        print("skipped: missing %s" % ", ".join(missing))
        return SKIP
    try:
        SCENARIOS[args.scenario](args.app_dir)
    except Skipped as reason:
        print("skipped: %s" % reason)
        return SKIP
    except (AssertionError, session.SessionError) as failure:
        print("FAILED: %s" % failure)
        return 1
    print("passed: %s" % args.scenario)
    return 0


if __name__ == "__main__":
    sys.exit(main())
