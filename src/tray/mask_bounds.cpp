/*
 * Unites all screens, stretches the union back to the origin, and returns an empty rectangle when
 * there is nothing.
 */
#include "tray/mask_bounds.h"

#include <algorithm>

QRect MaskBounds(const QList<QRect> &screens)
{
    QRect all;
    for (const QRect &s : screens)
        all |= s;
    if (all.isEmpty())
        return {};
    return QRect(QPoint(std::min(0, all.left()), std::min(0, all.top())), all.bottomRight());
}
