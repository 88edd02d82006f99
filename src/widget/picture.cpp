#include "widget/picture.h"

#include "app/globals.h"
#include "app/show_msg.h"
#include "widget/widget_layout.h"

#include <QFileInfo>
#include <QImageReader>

QImage PlaceholderPicture()
{
    QImage img(10, 12, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

QImage EmptyFrame()
{
    QImage img(1, 2, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

namespace {

// The size comes from the header: a 30000 x 30000 PNG of a few kilobytes would
// otherwise decode into gigabytes.
bool acceptableSize(QSize size)
{
    return size.isValid() && size.width() <= kMaxPictureSide && size.height() <= kMaxPictureSide
        && qint64(size.width()) * size.height() <= kMaxPicturePixels;
}

}

QSize PictureSize(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    return acceptableSize(size) ? size : QSize();
}

QImage DecodePicture(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    if (!acceptableSize(reader.size()))
        return {};
    QImage decoded;
    if (!reader.read(&decoded))
        return {};
    return decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void LoadPicture(QImage &slot, const QString &path)
{
    slot = QImage();
    if (!QFileInfo(path).isFile()) {
        ShowMessageBox(QString::fromUtf16(AppTitle), QStringLiteral("未找到文件") + u'"' + path + u'"');
        slot = PlaceholderPicture();
        return;
    }
    slot = DecodePicture(path);
    // A damaged or oversized picture is a fault of the skin, not a missing file: the
    // widget goes on with the transparent stand-in and stays quiet about it.
    if (slot.isNull())
        slot = PlaceholderPicture();
}
