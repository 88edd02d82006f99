#pragma once
// Where the quick-show overlay lies.
#include <QList>
#include <QRect>

// One rectangle from the screen origin to the far corner of all screens together, so
// a desktop of several monitors is covered as one. A screen left of or above the
// origin widens it that way too. No screens: nothing.
QRect MaskBounds(const QList<QRect> &screens);
