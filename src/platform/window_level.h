#pragma once
// Window placement levels and click-through for the desktop widget.
#include <QPoint>

class QWidget;

// 0: pinned to the desktop (below every window, on every workspace); 1: a normal
// window; 2: always on top. Neither moves nor resizes the window; any other mode
// does nothing.
void ApplyWindowPosMode(int mode, QWidget *window);

// on: clicks go through the widget to what lies below; off: the widget takes them.
void ApplyMouseThrough(bool on, QWidget *window);

// The window's top-left corner on the screen as the X server has it. (Qt's own idea
// can lag behind under a reparenting window manager.)
QPoint WindowScreenPosition(const QWidget *window);
// Moves the window's top-left corner to topLeft on the screen.
void MoveWindowTo(QWidget *window, QPoint topLeft);

// Clicks on fully transparent pixels of the shown image pass to what lies below, as
// on a layered window: the window's shape follows the image's non-transparent pixels.
void ApplyImageShape(QWidget *window, const class QImage &image);

// Call just before the window is mapped (its show event): keeps it out of the taskbar
// and the pager, and on every workspace while it is pinned to the desktop.
void ApplyDesktopWidgetHints(QWidget *window);
