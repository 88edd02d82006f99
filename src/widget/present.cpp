/*
 * Scales a frame only when the presented size differs, and paints by clearing the device to
 * transparent before blending.
 */
#include "widget/present.h"

#include "widget/widget_layout.h"

#include <QPainter>

#include <algorithm>

QImage PresentedImage(const QImage &frame, bool bformsize, int formsize)
{
    const QSize size = PresentedSize(frame.size(), bformsize, formsize);
    if (size == frame.size())
        return frame;
    return frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void PaintFrame(QPainter &p, const QImage &image, int opacity)
{
    const QRect all(QPoint(0, 0), p.device() ? QSize(p.device()->width(), p.device()->height()) : image.size());
    // Source mode with transparent wipes the old pixels including their alpha, so a lower opacity
    // never lets the previous frame show through.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(all, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setOpacity(std::clamp(opacity, 0, 255) / 255.0);
    p.drawImage(0, 0, image);
}
