#pragma once
// Presenting a composed frame: the frame scaled for FORMSIZE, painted at an opacity.
// Scaling happens at every present; the frame itself always stays unscaled.
#include <QImage>

class QPainter;

// The image the window shows for frame: the frame itself, or with BFORMSIZE set the
// frame smoothly scaled to PresentedSize (widget_layout.h).
QImage PresentedImage(const QImage &frame, bool bformsize, int formsize);

// Paints image over the whole device at opacity 0..255: the device's old content is
// replaced, each pixel keeps its own alpha times opacity / 255.
void PaintFrame(QPainter &p, const QImage &image, int opacity);
