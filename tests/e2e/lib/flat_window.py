#!/usr/bin/env python3
"""A 120 x 90 window of one colour (its background) on $DISPLAY, kept open until the
process is ended; with --draw-after MS it fills a rectangle of another colour MS
milliseconds after mapping. Xlib through ctypes, so it needs nothing but libX11."""
import ctypes
import sys
import time

x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XCreateSimpleWindow.restype = ctypes.c_ulong
x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCreateGC.restype = ctypes.c_void_p
x.XCreateGC.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_void_p]
x.XSetForeground.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_ulong]
x.XFillRectangle.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p,
                             ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint]

dpy = x.XOpenDisplay(None)
if not dpy:
    sys.exit("flat_window: cannot open the display")
win = x.XCreateSimpleWindow(dpy, x.XDefaultRootWindow(dpy), 10, 10, 120, 90, 0, 0, 0x3060a0)
x.XMapWindow(dpy, win)
x.XFlush(dpy)
if len(sys.argv) == 3 and sys.argv[1] == "--draw-after":
    time.sleep(int(sys.argv[2]) / 1000)
    gc = x.XCreateGC(dpy, win, 0, None)
    x.XSetForeground(dpy, gc, 0xf0c020)
    x.XFillRectangle(dpy, win, gc, 20, 20, 50, 30)
    x.XFlush(dpy)
while True:
    time.sleep(60)
