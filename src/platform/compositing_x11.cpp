#include "platform/compositing.h"

#include "platform/x11_display.h"

bool DesktopComposites()
{
    Display *dpy = X11Display();
    if (!dpy)
        return true;   // not X11: the platform blends translucent windows itself
    // A compositing manager owns the selection _NET_WM_CM_S<screen number>.
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(dpy));
    return XGetSelectionOwner(dpy, XInternAtom(dpy, name.constData(), False)) != 0;
}
