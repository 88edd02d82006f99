/*
 * Paints the built-in tray icon in code: at each of five sizes, a sun disc and a cloud outline are
 * drawn on a 32-unit grid scaled to the pixmap.
 */
#include "tray/builtin_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QIcon BuiltinTrayIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // At 16 px the factor is 0.5, so the sun's centre (12,12) lands at (6,6).
        p.scale(size / 32.0, size / 32.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 176, 32));
        p.drawEllipse(QPointF(12, 12), 8, 8);
        QPainterPath cloud;
        cloud.addEllipse(QRectF(8, 15, 12, 11));
        cloud.addEllipse(QRectF(14, 10, 13, 13));
        cloud.addRoundedRect(QRectF(6, 20, 24, 9), 4.5, 4.5);
        p.setBrush(QColor(245, 248, 252));
        p.setPen(QPen(QColor(90, 110, 140), 1.5));
        // Merging the three shapes into one outline leaves no stroke where they overlap.
        p.drawPath(cloud.simplified());
        icon.addPixmap(pm);
    }
    return icon;
}
