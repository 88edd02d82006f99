#include "platform/window_level.h"

#include "platform/compositing.h"

#include <QAbstractNativeEventFilter>
#include <QBitmap>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "platform/x11_display.h"
#include <X11/Xatom.h>
#include <X11/extensions/shape.h>
#include <xcb/xcb.h>

namespace {

// Asks the window manager to add or remove one state of a mapped window (EWMH: a
// client message to the root window; the property itself belongs to the manager).
void changeNetWmState(Display *dpy, Window win, bool add, const char *state)
{
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = win;
    ev.xclient.message_type = XInternAtom(dpy, "_NET_WM_STATE", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = add ? 1 : 0;   // _NET_WM_STATE_ADD / _REMOVE
    ev.xclient.data.l[1] = static_cast<long>(XInternAtom(dpy, state, False));
    ev.xclient.data.l[3] = 1;             // from a normal application
    XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
}

void moveToDesktop(Display *dpy, Window win, unsigned long desktop)
{
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = win;
    ev.xclient.message_type = XInternAtom(dpy, "_NET_WM_DESKTOP", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(desktop);
    ev.xclient.data.l[1] = 1;
    XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
}

unsigned long currentDesktop(Display *dpy)
{
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char *data = nullptr;
    unsigned long desktop = 0;
    if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_CURRENT_DESKTOP", False), 0, 1,
                           False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success
        && data && n == 1 && format == 32)
        desktop = *reinterpret_cast<unsigned long *>(data);
    if (data)
        XFree(data);
    return desktop;
}

// New flags on an existing window without re-creating it: re-creating would hide
// it, give it a new X window and lose what the window manager knows about it. Qt
// passes level and input changes of a created window on to the X server itself.
void setFlags(QWidget *w, Qt::WindowFlags flags)
{
    if (w->windowFlags() == flags)
        return;
    if (QWindow *handle = w->windowHandle()) {
        w->overrideWindowFlags(flags);
        handle->setFlags(flags);
    } else {
        w->setWindowFlags(flags);
    }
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
        f |= Qt::WindowStaysOnTopHint;      // _NET_WM_STATE_ABOVE
    setFlags(window, f);
    // Pinned to the desktop means on every workspace too; a window that is not yet
    // mapped gets that from ApplyDesktopWidgetHints when it is shown.
    Display *dpy = X11Display();
    if (!dpy || !window->windowHandle() || !window->isVisible())
        return;
    const auto win = static_cast<Window>(window->winId());
    changeNetWmState(dpy, win, mode == 0, "_NET_WM_STATE_STICKY");
    moveToDesktop(dpy, win, mode == 0 ? 0xFFFFFFFFul : currentDesktop(dpy));
    XFlush(dpy);
}

namespace {

// A reparenting window manager (openbox) gives its frame the input shape of the
// window inside only when it hears of a change; an empty input shape that is already
// there when the window is first framed counts as "no shape", and the frame takes
// every click. Each time a click-through window lands in a frame (at every showing),
// its input shape is set once more, so the manager hears of it.
class InputShapeRenewal : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *ev = static_cast<const xcb_generic_event_t *>(message);
        if ((ev->response_type & 0x7f) != XCB_REPARENT_NOTIFY)
            return false;
        const auto *reparent = static_cast<const xcb_reparent_notify_event_t *>(message);
        Display *dpy = X11Display();
        if (!dpy)
            return false;
        for (QWindow *w : QGuiApplication::allWindows())
            if (w->handle() && w->winId() == reparent->window && (w->flags() & Qt::WindowTransparentForInput)) {
                XShapeCombineRectangles(dpy, reparent->window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
                XFlush(dpy);
            }
        return false;
    }
};

}

void ApplyMouseThrough(bool on, QWidget *window)
{
    if (!window)
        return;
    if (on && X11Display()) {
        static InputShapeRenewal renewal;
        static QPointer<QCoreApplication> installedOn;
        if (installedOn != qApp) {
            qApp->installNativeEventFilter(&renewal);
            installedOn = qApp;
        }
    }
    Qt::WindowFlags f = window->windowFlags();
    f.setFlag(Qt::WindowTransparentForInput, on);
    setFlags(window, f);
}

QPoint WindowScreenPosition(const QWidget *window)
{
    Display *dpy = X11Display();
    if (!dpy || !window->windowHandle())
        return window->pos();
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(dpy, static_cast<Window>(window->winId()), DefaultRootWindow(dpy), 0, 0, &x, &y,
                               &child))
        return window->pos();
    return {x, y};
}

void MoveWindowTo(QWidget *window, QPoint topLeft)
{
    // When Qt's idea of the position is stale and already equals topLeft, its move
    // sends nothing; ask the X server directly then.
    const bool qtThinksItIsThere = window->pos() == topLeft;
    window->move(topLeft);
    Display *dpy = X11Display();
    if (qtThinksItIsThere && dpy && window->windowHandle() && WindowScreenPosition(window) != topLeft) {
        XMoveWindow(dpy, static_cast<Window>(window->winId()), topLeft.x(), topLeft.y());
        XFlush(dpy);
    }
}

void ApplyDesktopWidgetHints(QWidget *window)
{
    Display *dpy = X11Display();
    if (!window || !dpy)
        return;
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
    const int minAlpha = DesktopComposites() ? 1 : 96;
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
