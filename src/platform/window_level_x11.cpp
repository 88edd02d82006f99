#include "platform/window_level.h"

#include <QBitmap>
#include <QImage>
#include <QRegion>
#include <QGuiApplication>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Changing window flags re-creates the native window, which hides it; put it back
// where it was, visible as before.
void setFlags(QWidget *w, Qt::WindowFlags flags)
{
    if (w->windowFlags() == flags)
        return;
    const bool visible = w->isVisible();
    const QPoint pos = w->pos();
    w->setWindowFlags(flags);
    w->move(pos);
    if (visible)
        w->show();
}

}

void ApplyWindowPosMode(int mode, QWidget *window)
{
    if (mode < 0 || mode > 2 || !window)
        return;
    Qt::WindowFlags f = window->windowFlags() & ~(Qt::WindowStaysOnTopHint | Qt::WindowStaysOnBottomHint);
    if (mode == 0)
        f |= Qt::WindowStaysOnBottomHint;   // _NET_WM_STATE_BELOW
    else if (mode == 2)
        f |= Qt::WindowStaysOnTopHint;
    setFlags(window, f);
}

void ApplyMouseThrough(bool on, QWidget *window)
{
    if (!window)
        return;
    Qt::WindowFlags f = window->windowFlags();
    f.setFlag(Qt::WindowTransparentForInput, on);
    setFlags(window, f);
}

namespace {

// True when a compositing manager blends windows with what lies below them.
bool desktopComposites()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return true;   // not X11: the platform blends translucent windows itself
    Display *dpy = x11->display();
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(dpy));
    return XGetSelectionOwner(dpy, XInternAtom(dpy, name.constData(), False)) != 0;
}

}

void ApplyDesktopWidgetHints(QWidget *window)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!window || !x11 || !x11->display())
        return;
    Display *dpy = x11->display();
    const auto win = static_cast<Window>(window->winId());
    // Added to what the toolkit puts into _NET_WM_STATE when it maps the window.
    Atom states[3];
    int n = 0;
    states[n++] = XInternAtom(dpy, "_NET_WM_STATE_SKIP_TASKBAR", False);
    states[n++] = XInternAtom(dpy, "_NET_WM_STATE_SKIP_PAGER", False);
    if (window->windowFlags() & Qt::WindowStaysOnBottomHint)
        states[n++] = XInternAtom(dpy, "_NET_WM_STATE_STICKY", False);
    XChangeProperty(dpy, win, XInternAtom(dpy, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(states), n);
    if (window->windowFlags() & Qt::WindowStaysOnBottomHint) {
        const long all = 0xFFFFFFFF;   // every workspace
        XChangeProperty(dpy, win, XInternAtom(dpy, "_NET_WM_DESKTOP", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char *>(&all), 1);
    }
    XFlush(dpy);
}

void ApplyImageShape(QWidget *window, const QImage &image)
{
    if (!window || image.isNull())
        return;
    // Without a compositor the X server shows translucent pixels over black; the
    // faint ones (soft shadows, anti-aliased rims) are better left out of the shape
    // then, so the desktop shows there instead of a dark halo.
    const int minAlpha = desktopComposites() ? 1 : 96;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage mask(argb.size(), QImage::Format_MonoLSB);
    mask.setColor(0, qRgb(255, 255, 255));
    mask.setColor(1, qRgb(0, 0, 0));
    mask.fill(0);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uchar *bits = mask.scanLine(y);
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) >= minAlpha)
                bits[x >> 3] |= uchar(1u << (x & 7));
    }
    window->setMask(QBitmap::fromImage(mask));
}
