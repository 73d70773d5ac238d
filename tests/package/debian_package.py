#!/usr/bin/env python3
"""The Debian package: built, looked into, and installed and run for real.

Steps (each a test of its own):
  build     cpack builds the .deb into OUT.
  contents  the files, links, icons and dependencies of the .deb, its
            copyright file and changelog, the desktop and AppStream
            validators on its tree (when installed), and lintian on the
            .deb: no errors (its warnings are printed; docs/DEVELOPING.md explains
            the ones left).
  install   installs the .deb into this machine with dpkg, starts
            /usr/bin/lexmoor as a throw-away ordinary user on a private X
            server, clicks start, next and exit, finds the progress in that
            user's folder and nothing changed in the installed one, then
            removes the package with dpkg -r and checks that the user's folder
            is untouched. Before that, the user makes a lesson from a folder
            of PNG, JPEG, BMP and SVG pictures with lexmoor-lesson: it goes into
            the user's folder after the shipped lessons, and lexmoor-lesson
            list and lexmoor-check show it beside them; making it again is
            refused, and remove takes it out at the end; root is refused
            when it tries the same, and dpkg --verify stays clean. The
            parents' window, driven over AT-SPI as the user, makes a lesson
            from the same pictures, lists it and removes it. It changes the machine, so it runs only as root and
            only when CI=true or LEXMOOR_TEST_INSTALL=1.

Exit status 0 on success, 1 on failure, 77 when skipped.
"""

import argparse
import glob
import os
import pwd
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "smoke"))
import lexmoor_session as session  # noqa: E402
from smoke import read_progress  # noqa: E402

SKIP = 77
PACKAGE = "lexmoor"
PROGRAM_FOLDER = "/usr/lib/lexmoor"
DESKTOP_FILE = "usr/share/applications/com.example.lexmoor.desktop"
REPORT_DESKTOP_FILE = "usr/share/applications/com.example.lexmoor.report.desktop"
PARENTS_DESKTOP_FILE = "usr/share/applications/com.example.lexmoor.parents.desktop"
TRANSLATION = "translations/lexmoor_zh_CN.qm"
METAINFO_FILE = "usr/share/metainfo/com.example.lexmoor.metainfo.xml"
ICON_SIZES = (48, 128, 256)
# What the program needs that dpkg-shlibdeps finds (the Qt, libxml2 and
# SQLite libraries; libxcb1, libxcb-randr0 and libwayland-client0 for the
# monitor read before Qt starts; libqt6gui6 also holds the jpeg plugin) and
# what it cannot see (Qt's platform plugins, which libqt6gui6 only
# recommends, so that an install without recommends would have none;
# SDL2_mixer is opened at the first sound; the fonts; the chart library of
# the report's page; the voice and encoder a new lesson's words are spoken
# with).
NEEDED_PACKAGES = ("libqt6gui6", "libqt6widgets6", "libqt6core6", "libxml2", "libsqlite3-0",
                   "libxcb1", "libxcb-randr0", "libwayland-client0", "qt6-qpa-plugins",
                   "libsdl2-mixer-2.0-0", "fonts-wqy-microhei", "fonts-comic-neue",
                   "libjs-chart.js", "flite", "lame")
# Qt's Wayland platform: without it Qt runs on a Wayland desktop through its
# X server, drawn at 1x and enlarged by the compositor at 2x.
RECOMMENDED_PACKAGES = ("qt6-wayland", "qt6-translations-l10n")


class Failure(Exception):
    pass


class Skipped(Exception):
    pass


def run(*args, check=True, env=None):
    result = subprocess.run(list(args), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True, env=env)
    if check and result.returncode != 0:
        raise Failure("%s failed (%d):\n%s" % (" ".join(args), result.returncode, result.stdout))
    return result


def expect(condition, what):
    if not condition:
        raise Failure(what)


def the_deb(out):
    if not os.path.isdir(out):
        raise Skipped("the package was not built")
    debs = glob.glob(os.path.join(out, "%s_*.deb" % PACKAGE))
    if len(debs) != 1:
        raise Failure("expected one %s_*.deb in %s, found %s" % (PACKAGE, out, debs))
    return debs[0]


# --- build ------------------------------------------------------------------

def build(args):
    shutil.rmtree(args.out, ignore_errors=True)
    missing = [tool for tool in ("cpack", "dpkg-deb", "dpkg-shlibdeps", "file")
               if shutil.which(tool) is None]
    if missing:
        raise Skipped("missing %s (scripts/install-deps installs them)" % ", ".join(missing))
    os.makedirs(args.out)
    run("cpack", "-G", "DEB", "--config", os.path.join(args.build_dir, "CPackConfig.cmake"),
        "-B", args.out)
    print("built %s (%d bytes)" % (the_deb(args.out), os.path.getsize(the_deb(args.out))))


# --- contents ---------------------------------------------------------------

def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    expect(header[:8] == b"\x89PNG\r\n\x1a\n", "%s is no PNG" % path)
    return struct.unpack(">II", header[16:24])


def package_relations(deb, field="Depends"):
    """The package names of a relation field (Depends, Recommends ...),
    alternatives included."""
    value = run("dpkg-deb", "-f", deb, field).stdout
    return {re.match(r"\s*([a-z0-9.+-]+)", part).group(1) for part in re.split(r"[,|]", value)
            if part.strip()}


def contents(args):
    deb = the_deb(args.out)
    tree = tempfile.mkdtemp(prefix="lexmoor-deb-")
    try:
        run("dpkg-deb", "-x", deb, tree)
        for name in ("lexmoor", "lexmoor-check", "lexmoor-lesson", "lexmoor-report",
                     "lexmoor-child", "lexmoor-parents"):
            program = os.path.join(tree, PROGRAM_FOLDER[1:], name)
            expect(os.path.isfile(program) and os.access(program, os.X_OK),
                   "no executable %s in the package" % program)
            link = os.path.join(tree, "usr/bin", name)
            expect(os.path.islink(link) and os.readlink(link) == "../lib/lexmoor/" + name,
                   "/usr/bin/%s is not a link to ../lib/lexmoor/%s" % (name, name))

        # The data folder as shipped in the source tree, nothing less or more
        # (no progress or nickname file that a run left in the build folder).
        shipped = set()
        for folder, _, files in os.walk(args.source_data):
            shipped |= {os.path.relpath(os.path.join(folder, f), args.source_data) for f in files}
        packaged = set()
        data = os.path.join(tree, PROGRAM_FOLDER[1:], "data")
        for folder, _, files in os.walk(data):
            packaged |= {os.path.relpath(os.path.join(folder, f), data) for f in files}
        expect(packaged == shipped, "data folder differs from the source's: missing %s, extra %s"
               % (sorted(shipped - packaged), sorted(packaged - shipped)))

        for size in ICON_SIZES:
            icon = os.path.join(tree, "usr/share/icons/hicolor/%dx%d/apps/lexmoor.png" % (size, size))
            expect(os.path.isfile(icon), "no %d pixel icon" % size)
            expect(png_size(icon) == (size, size), "the %d pixel icon is %s" % (size, png_size(icon)))
        with open(os.path.join(tree, DESKTOP_FILE), encoding="utf-8") as desktop:
            entry = desktop.read()
        # The menu entry starts the fitted view.
        for line in ("Exec=lexmoor --fit", "Icon=lexmoor", "Name=Lexmoor",
                     "Name[zh_CN]=幼儿Lexmoor"):
            expect(line in entry.splitlines(), "the desktop file lacks %s" % line)
        with open(os.path.join(tree, REPORT_DESKTOP_FILE), encoding="utf-8") as desktop:
            entry = desktop.read()
        for line in ("Exec=lexmoor-report --open", "Name=Lexmoor 学习报告"):
            expect(line in entry.splitlines(), "the report's desktop file lacks %s" % line)
        with open(os.path.join(tree, PARENTS_DESKTOP_FILE), encoding="utf-8") as desktop:
            entry = desktop.read()
        for line in ("Exec=lexmoor-parents --new-from %f", "Name=Lexmoor 家长",
                     "Name[zh_CN]=幼儿Lexmoor 家长", "Icon=lexmoor"):
            expect(line in entry.splitlines(), "the parents' desktop file lacks %s" % line)
        expect("Education" in re.search(r"^Categories=(.*)$", entry, re.M).group(1).split(";"),
               "the parents' window is not under Education")
        # The messages in Chinese, where the programs look for them.
        expect(os.path.isfile(os.path.join(tree, PROGRAM_FOLDER[1:], TRANSLATION)),
               "no %s beside the programs" % TRANSLATION)
        with open(os.path.join(tree, METAINFO_FILE), encoding="utf-8") as metainfo:
            expect(len(re.findall(r"<screenshot[ >]", metainfo.read())) == 2,
                   "the metainfo has not two screenshots")

        depends = package_relations(deb)
        missing = [p for p in NEEDED_PACKAGES if p not in depends]
        expect(not missing, "Depends lacks %s: %s" % (missing, sorted(depends)))
        recommends = package_relations(deb, "Recommends")
        missing = [p for p in RECOMMENDED_PACKAGES if p not in recommends]
        expect(not missing, "Recommends lacks %s: %s" % (missing, sorted(recommends)))

        doc = os.path.join(tree, "usr/share/doc", PACKAGE)
        with open(os.path.join(doc, "copyright"), encoding="utf-8") as copyright_file:
            copyright_text = copyright_file.read()
        expect(copyright_text.startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"),
            "the copyright file is not in the machine-readable format")
        for licence in ("License: Expat", "License: Apache-2.0"):
            expect(licence in copyright_text, "the copyright file names no %s" % licence)
        # The README comes with the pages and pictures it links to.
        with open(os.path.join(doc, "README.md"), encoding="utf-8") as readme_file:
            readme = readme_file.read()
        for target in re.findall(r"\]\(((?:docs/)[^)#]+)\)", readme):
            expect(os.path.isfile(os.path.join(doc, target)),
                   "the README links to %s, which the package lacks" % target)
        changelog = run("zcat", os.path.join(doc, "changelog.Debian.gz")).stdout
        version = run("dpkg-deb", "-f", deb, "Version").stdout.strip()
        expect(changelog.startswith("%s (%s) " % (PACKAGE, version)),
               "changelog.Debian.gz does not start with version %s:\n%s" % (version, changelog))

        validators = [("desktop-file-validate", os.path.join(tree, DESKTOP_FILE)),
                      ("desktop-file-validate", os.path.join(tree, REPORT_DESKTOP_FILE)),
                      ("desktop-file-validate", os.path.join(tree, PARENTS_DESKTOP_FILE)),
                      ("appstreamcli", "validate-tree", "--no-net", tree)]
        for command in validators:
            if shutil.which(command[0]) is None:
                print("%s is not installed: not run" % command[0])
                continue
            output = run(*command).stdout.strip()
            print("$ %s\n%s" % (" ".join(command[:-1]), output or "(no output)"))
        lint(deb)
    finally:
        shutil.rmtree(tree, ignore_errors=True)


def lint(deb):
    """lintian on the .deb: errors fail the test, warnings are shown."""
    if shutil.which("lintian") is None:
        print("lintian is not installed: not run")
        return
    result = run("lintian", "--no-tag-display-limit", deb, check=False)
    tags = [line for line in result.stdout.splitlines() if re.match(r"[EWIPX]: ", line)]
    print("$ lintian\n%s" % ("\n".join(tags) or "(no tags)"))
    errors = [line for line in tags if line.startswith("E: ")]
    expect(not errors, "lintian reports errors:\n%s" % "\n".join(errors))
    expect(result.returncode == 0, "lintian failed (%d):\n%s" % (result.returncode, result.stdout))


# --- install ----------------------------------------------------------------

def installed():
    result = run("dpkg-query", "-W", "-f=${Status}", PACKAGE, check=False)
    return result.returncode == 0 and "installed" in result.stdout.split()


def dpkg(*args):
    """dpkg, waiting while another dpkg or apt holds the lock."""
    deadline = time.monotonic() + 300
    while True:
        result = run("dpkg", *args, check=False)
        locked = "lock" in result.stdout and "dpkg" in result.stdout
        if not locked or time.monotonic() > deadline:
            return result
        time.sleep(3)


def install_package(deb):
    result = dpkg("-i", deb)
    if result.returncode != 0:
        # Dependencies that are not there yet: apt fetches them and finishes
        # the configuration dpkg left undone.
        print(result.stdout)
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        run("apt-get", "-o", "DPkg::Lock::Timeout=300", "install", "-f", "-y", "-qq",
            "--no-install-recommends", env=env)
    expect(installed(), "dpkg -i did not install %s" % PACKAGE)


files_below = session.files_below


class ThrowAwayUser:
    """An ordinary user with a home of its own, removed with it at the end."""

    def __init__(self):
        self.name = "lexmoor-test-%d" % os.getpid()

    def __enter__(self):
        run("useradd", "--create-home", "--user-group", "--shell", "/bin/sh", self.name)
        entry = pwd.getpwnam(self.name)
        self.uid, self.gid, self.home = entry.pw_uid, entry.pw_gid, entry.pw_dir
        return self

    def __exit__(self, *exc):
        run("userdel", "--remove", self.name, check=False)


class InstalledProgram(session.Program):
    """/usr/bin/lexmoor run as `user`, with the environment a login would give."""

    def __init__(self, server, user):
        super().__init__(PROGRAM_FOLDER, server)
        self.user = user

    def __enter__(self):
        self.workdir = tempfile.mkdtemp(prefix="lexmoor-installed-")
        runtime = os.path.join(self.workdir, "runtime")
        os.mkdir(runtime, 0o700)
        os.chown(runtime, self.user.uid, self.user.gid)
        os.chmod(self.workdir, 0o755)
        self.env = {"HOME": self.user.home, "USER": self.user.name, "LOGNAME": self.user.name,
                    "XDG_RUNTIME_DIR": runtime, "SDL_AUDIODRIVER": "dummy"}
        return self

    def start(self):
        self.log = open(os.path.join(self.workdir, "program.log"), "wb")
        env = {k: v for k, v in self.server.env(**self.env).items()
               if not k.startswith("XDG_") or k == "XDG_RUNTIME_DIR"}
        self.process = subprocess.Popen(["/usr/bin/lexmoor"], cwd=self.user.home, env=env,
                                        user=self.user.uid, group=self.user.gid, extra_groups=[],
                                        stdout=self.log, stderr=subprocess.STDOUT)
        return self.process


def png(path, width, height, rgb):
    """A plain RGB PNG, written without any imaging library."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    rows = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n"
                  + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def picture_folder(user):
    """A parent's folder of pictures of four formats, each with a recording."""
    folder = os.path.join(user.home, "pics")
    os.mkdir(folder)
    shipped = os.path.join(PROGRAM_FOLDER, "data/1")
    jpeg = sorted(glob.glob(os.path.join(shipped, "pic/*.jpg")))[0]
    bitmap = sorted(glob.glob(os.path.join(shipped, "pic/*.bmp")))[0]
    sound = sorted(glob.glob(os.path.join(shipped, "mp3/*.mp3")))[0]
    shutil.copy(jpeg, os.path.join(folder, "kite.jpg"))
    shutil.copy(bitmap, os.path.join(folder, "lamp.bmp"))
    png(os.path.join(folder, "cup.png"), 320, 240, (30, 90, 200))
    with open(os.path.join(folder, "sun.svg"), "w", encoding="utf-8") as svg:
        svg.write('<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200">'
                  '<rect width="300" height="200" fill="#f0c020"/>'
                  '<text x="40" y="130" font-size="80">sun</text></svg>')
    for word in ("kite", "lamp", "cup", "sun"):
        shutil.copy(sound, os.path.join(folder, word + ".mp3"))
    for name in [""] + os.listdir(folder):
        os.chown(os.path.join(folder, name), user.uid, user.gid)
    return folder


def as_user(user, *args):
    """A tool run as `user` from the installed package, as a login shell would."""
    env = {"HOME": user.home, "USER": user.name, "LOGNAME": user.name,
           "PATH": "/usr/bin:/bin", "QT_QPA_PLATFORM": "offscreen", "SDL_AUDIODRIVER": "dummy"}
    return subprocess.run(list(args), cwd=user.home, env=env, user=user.uid, group=user.gid,
                          extra_groups=[], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True)


LESSON_TITLE = "第九课 家里的东西"


def make_lesson_as_user(user):
    """The user's lesson goes beside the shipped ones; the tools see both."""
    pictures = picture_folder(user)
    shipped_list = run("/usr/bin/lexmoor-lesson", "list").stdout.splitlines()
    made = as_user(user, "/usr/bin/lexmoor-lesson", "new", "--title", LESSON_TITLE,
                   "--from", pictures)
    expect(made.returncode == 0, "lexmoor-lesson new as the user failed:\n%s%s"
           % (made.stdout, made.stderr))
    listed = as_user(user, "/usr/bin/lexmoor-lesson", "list")
    lines = listed.stdout.splitlines()
    expect(listed.returncode == 0 and lines[:-1] == shipped_list
           and lines[-1].startswith("%d. %s  " % (len(shipped_list) + 1, LESSON_TITLE))
           and lines[-1].endswith("4 words"),
           "lexmoor-lesson list as the user:\n%s\nshipped:\n%s"
           % (listed.stdout, "\n".join(shipped_list)))
    check = as_user(user, "/usr/bin/lexmoor-check")
    expect(check.returncode == 0 and LESSON_TITLE in check.stdout,
           "lexmoor-check as the user (%d):\n%s%s" % (check.returncode, check.stdout, check.stderr))
    again = as_user(user, "/usr/bin/lexmoor-lesson", "new", "--title", LESSON_TITLE,
                    "--from", pictures)
    expect(again.returncode == 1 and "already" in again.stdout + again.stderr,
           "the same lesson made twice was not refused:\n%s%s" % (again.stdout, again.stderr))
    print("the user's lesson: %s" % lines[-1])
    return pictures


def remove_lesson_as_user(user):
    """The user's lesson taken out again: the list is the shipped one once more."""
    shipped_list = run("/usr/bin/lexmoor-lesson", "list").stdout.splitlines()
    removed = as_user(user, "/usr/bin/lexmoor-lesson", "remove", LESSON_TITLE)
    listed = as_user(user, "/usr/bin/lexmoor-lesson", "list").stdout.splitlines()
    expect(removed.returncode == 0 and listed == shipped_list,
           "lexmoor-lesson remove as the user:\n%s%s\nlisted:\n%s"
           % (removed.stdout, removed.stderr, "\n".join(listed)))


PARENTS_TITLE = "第十课 窗口里做的"
DRIVER = os.path.join(HERE, "..", "parents", "drive_parents.py")


def parents_window_as_user(user, server, pictures):
    """The installed parents' window as the user, from a login's environment,
    driven over AT-SPI as a screen reader would: a lesson made from the
    user's pictures with --new-from is listed, then removed; the user's list
    is as it was before."""
    work = tempfile.mkdtemp(prefix="lexmoor-parents-")
    try:
        os.chmod(work, 0o755)
        driver = os.path.join(work, "drive_parents.py")
        shutil.copy(DRIVER, driver)
        os.chmod(driver, 0o644)
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        os.chown(runtime, user.uid, user.gid)
        listed = as_user(user, "/usr/bin/lexmoor-lesson", "list").stdout
        env = {k: v for k, v in server.env().items()
               if k in ("DISPLAY", "QT_QPA_PLATFORM", "LANG")}
        env.update({"HOME": user.home, "USER": user.name, "LOGNAME": user.name,
                    "PATH": "/usr/bin:/bin", "XDG_RUNTIME_DIR": runtime,
                    "SDL_AUDIODRIVER": "dummy"})
        drive = subprocess.run(
            ["dbus-run-session", "--", "/usr/bin/python3", driver, "--title", PARENTS_TITLE,
             "--pictures", pictures, "/usr/bin/lexmoor-parents"],
            cwd=user.home, env=env, user=user.uid, group=user.gid, extra_groups=[],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=240)
        expect(drive.returncode == 0, "the parents' window as the user:\n%s" % drive.stdout)
        expect(as_user(user, "/usr/bin/lexmoor-lesson", "list").stdout == listed,
               "the user's lessons changed after the window made and removed one")
        print("the parents' window as the user: %s"
              % "; ".join(line for line in drive.stdout.splitlines() if ":" in line))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def root_is_refused(pictures):
    """Root may write anywhere, but not into the package's folder."""
    before = files_below(PROGRAM_FOLDER)
    for extra in ([], ["--dry-run"]):
        refused = run("/usr/bin/lexmoor-lesson", "new", "--title", "root's lesson", "--from",
                      pictures, *extra, check=False)
        expect(refused.returncode == 1 and "belongs to the installed package" in refused.stdout
               and ".local/share/lexmoor" in refused.stdout,
               "lexmoor-lesson new as root was not refused:\n%s" % refused.stdout)
    expect(files_below(PROGRAM_FOLDER) == before, "root's lexmoor-lesson changed the package")
    print("as root: %s" % refused.stdout.splitlines()[0])


def install(args):
    if os.environ.get("CI") != "true" and os.environ.get("LEXMOOR_TEST_INSTALL") != "1":
        raise Skipped("installs a package into this machine: runs only with CI=true or "
                      "LEXMOOR_TEST_INSTALL=1")
    if os.geteuid() != 0:
        raise Skipped("installing a package needs root")
    missing = session.missing_tools(("useradd", "dpkg"))
    if missing:
        raise Skipped("missing %s" % ", ".join(missing))
    if installed():
        raise Failure("%s is installed already; remove it first (dpkg -r %s)" % (PACKAGE, PACKAGE))

    deb = the_deb(args.out)
    with ThrowAwayUser() as user:
        try:
            install_package(deb)
            shipped = files_below(PROGRAM_FOLDER)
            pictures = make_lesson_as_user(user)
            root_is_refused(pictures)
            with session.XServer(1366, 768) as server:
                parents_window_as_user(user, server, pictures)
            with session.XServer() as server, InstalledProgram(server, user) as program:
                program.start()
                program.wait_for_home()
                server.click(*session.HOME_START)
                program.wait_for_trainer()
                server.click(*session.TRAINER_NEXT)
                time.sleep(0.5)
                server.click(*session.TRAINER_EXIT)
                program.wait_trainer_hidden()
                server.click(*session.HOME_EXIT)
                expect(program.wait_for_exit() == 0, "the program did not end cleanly:\n%s"
                       % program.log_text())

            folder = os.path.join(user.home, ".local/share/lexmoor")
            progress = os.path.join(folder, "data/1/start.xml")
            expect(os.path.isfile(progress), "no progress file in %s" % folder)
            expect(os.stat(progress).st_uid == user.uid, "the progress file is not the user's")
            # The shipped progress starts at word 0 of the first lesson; NEXT made it 1.
            expect(read_progress(progress) == ("data\\1\\1.xml", "1", "danci"),
                   "progress: %r" % (read_progress(progress),))
            expect(files_below(PROGRAM_FOLDER) == shipped, "the installed folder changed")
            remove_lesson_as_user(user)
            verify = run("dpkg", "--verify", PACKAGE, check=False).stdout.strip()
            expect(not verify, "dpkg --verify: %s" % verify)
            kept = files_below(folder)

            removal = dpkg("-r", PACKAGE)
            expect(removal.returncode == 0, "dpkg -r failed:\n%s" % removal.stdout)
            expect(not installed(), "still installed after dpkg -r")
            for gone in (PROGRAM_FOLDER, "/usr/bin/lexmoor", "/usr/bin/lexmoor-lesson",
                         "/usr/share/doc/" + PACKAGE):
                expect(not os.path.lexists(gone), "%s is left after dpkg -r" % gone)
            expect(files_below(folder) == kept, "dpkg -r changed the user's folder")
            print("progress in %s; the package installed, ran and went cleanly" % progress)
        finally:
            if installed():
                dpkg("-r", PACKAGE)


STEPS = {"build": build, "contents": contents, "install": install}


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir", required=True, help="the configured build folder")
    parser.add_argument("--source-data", required=True, help="the source tree's data folder")
    parser.add_argument("--out", required=True, help="where the .deb is built")
    parser.add_argument("step", choices=sorted(STEPS))
    args = parser.parse_args()
    try:
        STEPS[args.step](args)
    except Skipped as reason:
        print("skipped: %s" % reason)
        return SKIP
    except (Failure, AssertionError, session.SessionError) as failure:
        print("FAILED: %s" % failure)
        return 1
    print("passed: %s" % args.step)
    return 0


if __name__ == "__main__":
    sys.exit(main())
