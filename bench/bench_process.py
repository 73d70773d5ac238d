"""What the black-box benchmarks share: reading a process's memory and CPU
time from /proc, and a session bus of its own for a program to find."""

import os
import subprocess

import lexmoor_session as session


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS for process %d" % pid)


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        # The command name may hold spaces; the fields after it are fixed.
        fields = stat.read().rpartition(")")[2].split()
    utime, stime = int(fields[11]), int(fields[12])
    return (utime + stime) / os.sysconf("SC_CLK_TCK")


class SessionBus:
    """A D-Bus session bus of its own, as a desktop session has one running."""

    def __init__(self):
        self.process = None
        self.address = None

    def __enter__(self):
        self.process = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nosyslog", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.address = self.process.stdout.readline().strip()
        if not self.address:
            raise session.SessionError("dbus-daemon printed no address")
        return self

    def __exit__(self, *exc):
        self.process.kill()
        self.process.wait()
