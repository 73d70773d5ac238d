"""Notices the moment a top-level window is mapped, straight from the X server.

Polling with xdotool or xwininfo costs tens of milliseconds a round and would
blur a start-up time of a few hundred; a client that listens for MapNotify on
the root window sees the map as soon as the server sends it. libX11 is
reached through ctypes so that nothing has to be compiled.
"""

import ctypes
import ctypes.util
import select
import time

from x11_screen import DisplayConnection  # tests/smoke, shared with the smoke tests

_MAP_NOTIFY = 19
_SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
_ANY_PROPERTY_TYPE = 0

_Window = ctypes.c_ulong
_Atom = ctypes.c_ulong


class _XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("event", _Window), ("window", _Window), ("override_redirect", ctypes.c_int)]


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", _XMapEvent), ("pad", ctypes.c_long * 24)]


_ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


def _load_xlib():
    name = ctypes.util.find_library("X11") or "libX11.so.6"
    xlib = ctypes.CDLL(name)
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XDefaultRootWindow.restype = _Window
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XSelectInput.argtypes = [ctypes.c_void_p, _Window, ctypes.c_long]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XPending.argtypes = [ctypes.c_void_p]
    xlib.XConnectionNumber.argtypes = [ctypes.c_void_p]
    xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_XEvent)]
    xlib.XInternAtom.restype = _Atom
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XGetWindowProperty.argtypes = [
        ctypes.c_void_p, _Window, _Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int, _Atom,
        ctypes.POINTER(_Atom), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XSetErrorHandler.restype = ctypes.c_void_p
    xlib.XSetErrorHandler.argtypes = [_ErrorHandler]
    return xlib


# A window may be gone by the time its name is asked for; Xlib's default
# handler would end the whole process over that.
_ignore_errors = _ErrorHandler(lambda display, error: 0)


class MapWatch(DisplayConnection):
    """Open before the program starts; then wait_for(title) gives the map time."""

    def __init__(self, display):
        xlib = _load_xlib()
        xlib.XSetErrorHandler(_ignore_errors)
        super().__init__(xlib, display)
        root = self._xlib.XDefaultRootWindow(self._display)
        self._xlib.XSelectInput(self._display, root, _SUBSTRUCTURE_NOTIFY_MASK)
        self._xlib.XSync(self._display, 0)
        self._net_wm_name = self._xlib.XInternAtom(self._display, b"_NET_WM_NAME", 0)

    def _title(self, window):
        actual_type, actual_format = _Atom(), ctypes.c_int()
        items, remaining, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        status = self._xlib.XGetWindowProperty(
            self._display, window, self._net_wm_name, 0, 256, 0, _ANY_PROPERTY_TYPE,
            ctypes.byref(actual_type), ctypes.byref(actual_format), ctypes.byref(items),
            ctypes.byref(remaining), ctypes.byref(data))
        if status != 0 or not data.value:
            return ""
        try:
            return ctypes.string_at(data.value, items.value).decode("utf-8", "replace")
        finally:
            self._xlib.XFree(data)

    def wait_for(self, title, timeout):
        """time.monotonic() of the first map of a window called `title` since opening."""
        deadline = time.monotonic() + timeout
        event = _XEvent()
        connection = self._xlib.XConnectionNumber(self._display)
        while True:
            while self._xlib.XPending(self._display):
                self._xlib.XNextEvent(self._display, ctypes.byref(event))
                if event.type != _MAP_NOTIFY:
                    continue
                mapped_at = time.monotonic()
                if self._title(event.xmap.window) == title:
                    return mapped_at
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("no window %r mapped within %.0f s" % (title, timeout))
            select.select([connection], [], [], left)
