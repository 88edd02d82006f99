#pragma once
// The X connection of Qt's xcb platform, for the platform's X11 files only; null on
// any other platform (offscreen, Wayland without XWayland). Include it after the Qt
// headers: Xlib defines macros such as None and Bool that clash with them.
#include <QGuiApplication>

#include <X11/Xlib.h>

inline Display *X11Display()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}
