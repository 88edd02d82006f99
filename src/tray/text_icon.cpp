/*
 * Builds the temperature tray icon from a background icon and a short text. TextIcon wraps a copy
 * of the look in a QIconEngine, which paints each requested size on demand through paintTextIcon;
 * RenderTextIcon paints a single image the same way. IconFromData and ReadIconFile decode .ico
 * bytes into one icon that holds every picture of the file.
 */
#include "tray/text_icon.h"

#include "platform/system_colors.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetrics>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

namespace {

QFont iconFont(const TextIconFont &f)
{
    QFont font(f.family);
    font.setPixelSize(f.pixelSize);
    font.setBold(f.bold);
    return font;
}

// Paints the icon into the square target: the background at the target's size, then
// the text placed on the 16 x 16 grid and drawn through a scale, so glyphs are
// rasterised at the target size.
void paintTextIcon(QPainter &p, const TextIconLook &look, const QRect &target)
{
    const int side = std::min(target.width(), target.height());
    if (side <= 0)
        return;
    // A target that is not square is drawn into a centred square: 32x24 gives a side of 24 at x
    // offset 4.
    const QRect square(target.x() + (target.width() - side) / 2, target.y() + (target.height() - side) / 2, side,
                       side);
    if (!look.background.isNull())
        look.background.paint(&p, square);
    // Like the widget's texts, a font of no size draws nothing.
    if (look.text.isEmpty() || look.font.pixelSize <= 0)
        return;
    const QFont font = iconFont(look.font);
    const QFontMetrics fm(font);
    // The position is worked out in grid units from the text's advance and height in the unscaled
    // font, plus the two offsets.
    const QPoint at = TextIconOrigin(fm.horizontalAdvance(look.text), fm.height(), look.xOffset, look.yOffset);
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(square.topLeft());
    // With a 32-px side the factor is 2, so a 12-px font is drawn 24 device pixels high.
    p.scale(side / double(TextIconGrid), side / double(TextIconGrid));
    // Large offsets cannot push the text outside the icon square.
    p.setClipRect(QRect(0, 0, TextIconGrid, TextIconGrid));
    p.setFont(font);
    p.setPen(ResolveColor(look.font.color));
    // drawText takes the baseline, so the ascent turns the top-left origin into a baseline.
    p.drawText(QPointF(at.x(), at.y() + fm.ascent()), look.text);
    p.restore();
}

class TextIconEngine : public QIconEngine {
public:
    explicit TextIconEngine(TextIconLook look) : look_(std::move(look)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        paintTextIcon(*painter, look_, rect);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode, QIcon::State, qreal scale) override
    {
        // A 16x16 request at scale 2 yields a 32x32 pixmap with device pixel ratio 2, which lays
        // out as 16x16.
        const QSize device = (QSizeF(size) * scale).toSize();
        QPixmap pm(device);
        // An empty size returns the null pixmap at once, without painting.
        if (device.isEmpty())
            return pm;
        pm.fill(Qt::transparent);
        {
            // The painter is scoped so it finishes before the ratio is set and the pixmap is
            // returned.
            QPainter p(&pm);
            paintTextIcon(p, look_, QRect(QPoint(0, 0), device));
        }
        pm.setDevicePixelRatio(scale);
        return pm;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // Icons are always square: 32x24 is reported as 24x24.
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    }

    QString key() const override { return QStringLiteral("TextIconEngine"); }
    QIconEngine *clone() const override { return new TextIconEngine(look_); }

private:
    TextIconLook look_;
};

}

QIcon TextIcon(const TextIconLook &look)
{
    return QIcon(new TextIconEngine(look));
}

QImage RenderTextIcon(const TextIconLook &look, int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    paintTextIcon(p, look, img.rect());
    return img;
}

QIcon IconFromData(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QIcon icon;
    // Each size the file holds, so every tray size is drawn from its own picture.
    for (int i = 0; i < std::max(1, reader.imageCount()); ++i) {
        // Picture 0 is read where the reader already stands; each later one needs a jump, and a
        // failed jump ends the loop. The max lets one read be tried even when the count is 0.
        if (i > 0 && !reader.jumpToImage(i))
            break;
        const QImage img = reader.read();
        // Pictures that do not decode are skipped, so empty or non-ico data gives a null icon,
        // which callers check with isNull.
        if (!img.isNull())
            icon.addPixmap(QPixmap::fromImage(img));
    }
    return icon;
}

QIcon ReadIconFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives the same null icon as undecodable data.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return IconFromData(f.readAll());
}
