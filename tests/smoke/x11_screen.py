"""Clicks and pixels straight from the X server, for timing a click to its
repaint, and RandR monitors laid over an X screen.

xdotool and xwd start a process per call (tens of milliseconds); a click sent
with the XTest extension and a region read back with XGetImage on one open
connection cost about a millisecond, so a repaint can be timed to within a
few. libX11, libXtst and libXrandr are reached through ctypes: nothing to
compile.
"""

import ctypes
import ctypes.util
import time

_Z_PIXMAP = 2
_ALL_PLANES = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to what is read here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p)]


def _load(name, fallback):
    return ctypes.CDLL(ctypes.util.find_library(name) or fallback)


class DisplayConnection:
    """A connection to an X display through libX11 (xlib, its argument types
    set), closed when a with block ends."""

    def __init__(self, xlib, display):
        self._xlib = xlib
        self._display = xlib.XOpenDisplay(display.encode())
        if not self._display:
            raise RuntimeError("cannot open display %s" % display)

    def close(self):
        if self._display:
            self._xlib.XCloseDisplay(self._display)
            self._display = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Screen(DisplayConnection):
    """One connection to a display: XTest clicks and reads of screen regions."""

    def __init__(self, display):
        x = _load("X11", "libX11.so.6")
        self._xtst = _load("Xtst", "libXtst.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(_XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        t = self._xtst
        t.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                           ctypes.c_int, ctypes.c_ulong]
        t.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                           ctypes.c_ulong]
        t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                        ctypes.c_ulong]
        x.XKeysymToKeycode.restype = ctypes.c_ubyte
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        super().__init__(x, display)
        self._root = x.XDefaultRootWindow(self._display)

    def move(self, x, y):
        self._xtst.XTestFakeMotionEvent(self._display, -1, x, y, 0)
        self._xlib.XSync(self._display, 0)

    def click(self, x, y):
        """Presses and releases the left button at (x, y); the time.monotonic()
        at which both reached the server."""
        self._xtst.XTestFakeMotionEvent(self._display, -1, x, y, 0)
        self._xtst.XTestFakeButtonEvent(self._display, 1, 1, 0)
        self._xtst.XTestFakeButtonEvent(self._display, 1, 0, 0)
        self._xlib.XSync(self._display, 0)
        return time.monotonic()

    def press_key(self, keysym):
        """Presses the key of an X keysym (0xff53 is Right) and returns the
        time.monotonic() at which the press reached the server; let go once
        `release_key` is called."""
        code = self._xlib.XKeysymToKeycode(self._display, keysym)
        self._xtst.XTestFakeKeyEvent(self._display, code, 1, 0)
        self._xlib.XSync(self._display, 0)
        return time.monotonic()

    def release_key(self, keysym):
        code = self._xlib.XKeysymToKeycode(self._display, keysym)
        self._xtst.XTestFakeKeyEvent(self._display, code, 0, 0)
        self._xlib.XSync(self._display, 0)

    def region(self, rect):
        """The pixels of rect = (left, top, width, height), as bytes."""
        left, top, width, height = rect
        image = self._xlib.XGetImage(self._display, self._root, left, top, width, height,
                                     _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise RuntimeError("XGetImage failed")
        try:
            contents = image.contents
            return ctypes.string_at(contents.data, contents.bytes_per_line * contents.height)
        finally:
            self._xlib.XFree(image.contents.data)
            self._xlib.XFree(image)

    def wait_for_change(self, rect, before, timeout):
        """time.monotonic() once rect no longer shows `before`."""
        deadline = time.monotonic() + timeout
        while True:
            now_pixels = self.region(rect)
            seen = time.monotonic()
            if now_pixels != before:
                return seen
            if seen > deadline:
                raise TimeoutError("the region did not change within %.0f s" % timeout)

    def wait_until_still(self, rect, quiet, timeout):
        """Returns once rect has not changed for `quiet` seconds."""
        deadline = time.monotonic() + timeout
        last = self.region(rect)
        since = time.monotonic()
        while time.monotonic() - since < quiet:
            if time.monotonic() > deadline:
                raise TimeoutError("the region kept changing for %.0f s" % timeout)
            time.sleep(0.02)
            pixels = self.region(rect)
            if pixels != last:
                last, since = pixels, time.monotonic()
        return last


class _MonitorInfo(ctypes.Structure):
    # Xrandr's XRRMonitorInfo.
    _fields_ = [("name", ctypes.c_ulong), ("primary", ctypes.c_int), ("automatic", ctypes.c_int),
                ("noutput", ctypes.c_int), ("x", ctypes.c_int), ("y", ctypes.c_int),
                ("width", ctypes.c_int), ("height", ctypes.c_int), ("mwidth", ctypes.c_int),
                ("mheight", ctypes.c_int), ("outputs", ctypes.POINTER(ctypes.c_ulong))]


class _ScreenResources(ctypes.Structure):
    # The leading fields of Xrandr's XRRScreenResources.
    _fields_ = [("timestamp", ctypes.c_ulong), ("configTimestamp", ctypes.c_ulong),
                ("ncrtc", ctypes.c_int), ("crtcs", ctypes.POINTER(ctypes.c_ulong)),
                ("noutput", ctypes.c_int), ("outputs", ctypes.POINTER(ctypes.c_ulong))]


class Monitors(DisplayConnection):
    """RandR monitors laid over one X screen, as a desktop with several
    monitors has them: (name, left, top, width, height, primary) each. The
    server keeps monitors set this way only while the connection that set
    them is open, so they last until the with block ends. The first one takes
    the server's output, which would otherwise stay a monitor of its own."""

    def __init__(self, display, monitors):
        x = _load("X11", "libX11.so.6")
        randr = _load("Xrandr", "libXrandr.so.2")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        randr.XRRGetScreenResourcesCurrent.restype = ctypes.POINTER(_ScreenResources)
        randr.XRRGetScreenResourcesCurrent.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        randr.XRRFreeScreenResources.argtypes = [ctypes.POINTER(_ScreenResources)]
        randr.XRRSetMonitor.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                        ctypes.POINTER(_MonitorInfo)]
        super().__init__(x, display)
        root = x.XDefaultRootWindow(self._display)
        resources = randr.XRRGetScreenResourcesCurrent(self._display, root)
        if not resources or resources.contents.noutput < 1:
            raise RuntimeError("the X server has no RandR output")
        output = (ctypes.c_ulong * 1)(resources.contents.outputs[0])
        randr.XRRFreeScreenResources(resources)
        for index, (name, left, top, width, height, primary) in enumerate(monitors):
            info = _MonitorInfo(x.XInternAtom(self._display, name.encode(), 0), int(primary), 0,
                                0, left, top, width, height, width // 4, height // 4, None)
            if index == 0:
                info.noutput = 1
                info.outputs = ctypes.cast(output, ctypes.POINTER(ctypes.c_ulong))
            randr.XRRSetMonitor(self._display, root, ctypes.byref(info))
        x.XSync(self._display, 0)
