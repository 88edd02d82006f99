/*
 * Lays out the pop-up canvas: its size, where the text layer goes, and which bands of the
 * background are copied onto it. When the text is taller than the skin's band, the middle band is
 * stretched to fit. All arithmetic is done in 64 bits on skin figures and then clamped into int
 * ranges by side and coord.
 */
#include "popup/hint_layout.h"

#include "widget/widget_layout.h"

#include <algorithm>

namespace {

int side(qint64 v)
{
    // A side is at least 1, so the canvas is never an empty image.
    return static_cast<int>(std::clamp<qint64>(v, 1, kMaxCanvasSide));
}

int coord(qint64 v)
{
    return static_cast<int>(std::clamp<qint64>(v, -kMaxDrawCoordinate, kMaxDrawCoordinate));
}

// A rectangle from 64-bit figures, held within the drawing range; null when empty.
QRect rect(qint64 x, qint64 y, qint64 w, qint64 h)
{
    // An empty rectangle becomes a null QRect, which addBand then skips.
    if (w <= 0 || h <= 0)
        return {};
    return {coord(x), coord(y), static_cast<int>(std::min<qint64>(w, kMaxDrawCoordinate)),
            static_cast<int>(std::min<qint64>(h, kMaxDrawCoordinate))};
}

void addBand(HintCanvasLayout &l, QRect source, QRect target)
{
    if (!source.isNull() && !target.isNull())
        l.bands.push_back({source, target});
}

}

HintCanvasLayout LayoutHintCanvas(QSize background, int textHeight, const SkinDef &skin)
{
    HintCanvasLayout l;
    const qint64 bgW = background.width(), bgH = background.height();
    const qint64 x = skin.HINT_X, y = skin.HINT_Y, band = skin.HINT_HEIGHT;
    const qint64 grown = qint64(textHeight) + skin.HintBottomOffset;
    const qint64 width = std::max(bgW, x + std::max(0, skin.HINT_WIDTH));
    l.textAt = QPoint(coord(x), coord(y));
    // Never shorter than the text block: without a picture (the 10 x 12 stand-in of a
    // missing file) the lines alone are the pop-up.
    const qint64 textBottom = y + textHeight;
    // The text fits the band, so the background is copied one to one.
    if (textHeight <= skin.HINT_HEIGHT) {
        l.size = QSize(side(width), side(std::max(bgH, textBottom)));
        addBand(l, rect(0, 0, bgW, bgH), rect(0, 0, bgW, bgH));
        return l;
    }
    l.stretched = true;
    // For example, with a 100 x 80 background, y 10, band 30, text height 50 and offset 4: grown
    // is 54, and the height is max(80 - 30 + 54 + 20, 60) = 124.
    l.size = QSize(side(width), side(std::max(bgH - band + grown + 2 * y, textBottom)));
    addBand(l, rect(0, 0, bgW, y), rect(0, 0, bgW, y));
    // The band from y to y + band is stretched to grown pixels; the part below it moves down by
    // the same amount.
    addBand(l, rect(0, y, bgW, band), rect(0, y, bgW, grown));
    addBand(l, rect(0, y + band, bgW, bgH - y - band), rect(0, y + grown, bgW, bgH - y - band));
    return l;
}

QSize HintTextLayerSize(const SkinDef &skin, qsizetype lineCount)
{
    // The layer allows 50 pixels per line, and a negative width becomes 0.
    return {static_cast<int>(std::clamp<qint64>(skin.HINT_WIDTH, 0, kMaxCanvasSide)),
            static_cast<int>(std::clamp<qint64>(qint64(lineCount) * 50, 0, kMaxCanvasSide))};
}
