#pragma once
// The widget's pictures: decoded once into ARGB32 premultiplied images so no file
// stays open and every later draw is a plain blend.
#include <QImage>
#include <QString>

// The stand-in for a picture that cannot be shown: 10 x 12, fully transparent.
QImage PlaceholderPicture();
// CurrentFrame right after a skin load, before the first composition: 1 x 2, empty.
QImage EmptyFrame();

// The picture file decoded into a fresh ARGB32 premultiplied image, or a null image
// when it cannot be read, is not a picture, or is too large (checked from the file's
// header before anything is decoded; see the caps in widget_layout.h).
QImage DecodePicture(const QString &path);
// The size DecodePicture would give, read from the file's header only; invalid when
// DecodePicture would give a null image for that reason.
QSize PictureSize(const QString &path);

// Replaces slot with the picture at path. A missing file shows "未找到文件" + the
// quoted path and leaves the placeholder; so does, silently, a file that cannot be
// decoded or is too large.
void LoadPicture(QImage &slot, const QString &path);
