"""Notices the moment new pixels reach a region of the screen, straight from
the X server.

Reading the region back with XGetImage until it changes costs a read per
round, and a read grows with the region: about 7 ms for the trainer's word
region at 1024 x 768 and 14 ms for the same region fitted at 1920 x 1080, so
the time a read takes, not the repaint, would set the figure, and larger
windows would look slower than they are. The X DAMAGE extension instead sends
an event for every rectangle drawn on the screen as the server draws it, at
the same cost whatever the size. libX11 and libXdamage are reached through
ctypes, as the other watchers here are.
"""

import ctypes
import ctypes.util
import select
import time

from x11_screen import DisplayConnection  # tests/smoke, shared with the smoke tests

_REPORT_RAW_RECTANGLES = 0
_DAMAGE_NOTIFY = 0

_Window = ctypes.c_ulong


class _XRectangle(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort)]


class _XDamageNotifyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("drawable", _Window), ("damage", ctypes.c_ulong), ("level", ctypes.c_int),
                ("more", ctypes.c_int), ("timestamp", ctypes.c_ulong),
                ("area", _XRectangle), ("geometry", _XRectangle)]


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xdamage", _XDamageNotifyEvent),
                ("pad", ctypes.c_long * 24)]


def _load(name, fallback):
    return ctypes.CDLL(ctypes.util.find_library(name) or fallback)


def _overlaps(area, rect):
    left, top, width, height = rect
    return (area.x < left + width and left < area.x + area.width
            and area.y < top + height and top < area.y + area.height)


class RepaintWatch(DisplayConnection):
    """Every drawing on the screen, as the server does it. Call forget() just
    before the action being timed, then next_drawn(rect) for the time the
    first drawing in rect after it arrived."""

    def __init__(self, display):
        xlib = _load("X11", "libX11.so.6")
        damage = self._damage = _load("Xdamage", "libXdamage.so.1")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        xlib.XDefaultRootWindow.restype = _Window
        xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        xlib.XPending.argtypes = [ctypes.c_void_p]
        xlib.XConnectionNumber.argtypes = [ctypes.c_void_p]
        xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_XEvent)]
        damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                 ctypes.POINTER(ctypes.c_int)]
        damage.XDamageCreate.restype = ctypes.c_ulong
        damage.XDamageCreate.argtypes = [ctypes.c_void_p, _Window, ctypes.c_int]
        super().__init__(xlib, display)
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not damage.XDamageQueryExtension(self._display, ctypes.byref(event_base),
                                            ctypes.byref(error_base)):
            raise RuntimeError("the X server %s has no DAMAGE extension" % display)
        self._notify = event_base.value + _DAMAGE_NOTIFY
        # Damage on the root window takes in what is drawn in every window on it.
        damage.XDamageCreate(self._display, xlib.XDefaultRootWindow(self._display),
                             _REPORT_RAW_RECTANGLES)
        xlib.XSync(self._display, 0)
        self._event = _XEvent()

    def forget(self):
        """Drops every drawing reported so far."""
        self._xlib.XSync(self._display, 0)
        while self._xlib.XPending(self._display):
            self._xlib.XNextEvent(self._display, ctypes.byref(self._event))

    def next_drawn(self, rect, timeout):
        """time.monotonic() at which the first drawing overlapping rect =
        (left, top, width, height) since forget() arrived."""
        deadline = time.monotonic() + timeout
        connection = self._xlib.XConnectionNumber(self._display)
        event = self._event
        while True:
            while self._xlib.XPending(self._display):
                self._xlib.XNextEvent(self._display, ctypes.byref(event))
                if event.type == self._notify and _overlaps(event.xdamage.area, rect):
                    return time.monotonic()
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("nothing was drawn in %s within %.0f s" % (rect, timeout))
            select.select([connection], [], [], left)
