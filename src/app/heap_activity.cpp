/*
 * Raises a flag on each application event other than the timer events of the quiet objects.
 * takeActivity reads and clears that flag once per tick.
 */
#include "app/heap_activity.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

HeapActivityWatch::HeapActivityWatch(const QObject *tick, QObject *parent)
    : QObject(parent), quiet_{tick}
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

HeapActivityWatch::~HeapActivityWatch()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool HeapActivityWatch::takeActivity()
{
    const bool was = active_;
    active_ = false;
    return was;
}

bool HeapActivityWatch::eventFilter(QObject *watched, QEvent *event)
{
    // Only timer events that come from quiet objects are ignored. Returning false lets every event
    // still reach its target unchanged.
    if (event->type() != QEvent::Timer
        || std::find(quiet_.begin(), quiet_.end(), watched) == quiet_.end())
        active_ = true;
    return false;
}
