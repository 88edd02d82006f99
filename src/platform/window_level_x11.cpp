#include "platform/window_level.h"

#include <QWidget>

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
