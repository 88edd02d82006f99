/*
 * Derives canvas size, slot visibility, icon hit boxes, scaled bounds, font pixel sizes and held
 * coordinates from skin and config values. Sums of two ints are done in 64 bits, so they cannot
 * wrap before the result is held to its cap. ScaledBounds and PresentedSize share one rounding of
 * n * formsize / 100 with halves to even, so a scaled hit box lines up with the scaled window.
 */
#include "widget/widget_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

int clampSide(qint64 v, int maxSide)
{
    // Zero or negative extents become 1, so the canvas and window are never empty.
    return static_cast<int>(std::clamp<qint64>(v, 1, maxSide));
}

// n / 100 rounded to the nearest integer, halves to the even neighbour.
qint64 divideBy100HalfEven(qint64 n)
{
    qint64 q = n / 100;
    qint64 r = n % 100;
    // C++ division truncates, so -150 gives q -1 and r -50. This step makes it q -2 and r 50, the
    // floor split.
    if (r < 0) {  // floor division for negative n
        q -= 1;
        r += 100;
    }
    // Worked example: r 50 with even q -2 stays at -2, so -1.5 rounds to -2; 250 stays 2, and 350
    // rounds up to 4.
    if (r > 50 || (r == 50 && (q & 1)))
        ++q;
    return q;
}

}

QSize CanvasSize(const SkinDef &skin, QSize background, const std::array<QSize, 6> &icons)
{
    // 64-bit sums: a position of 2^31 - 1 plus a width must not wrap around. A size
    // below zero (an invalid QSize) counts as nothing.
    auto extent = [](int pos, int size) { return qint64(pos) + std::max(size, 0); };
    qint64 w = extent(skin.BG_LEFT, background.width());
    qint64 h = extent(skin.BG_TOP, background.height());
    for (int k = 0; k < 6; ++k) {
        w = std::max(w, extent(skin.W_LEFT[k], icons[k].width()));
        h = std::max(h, extent(skin.W_TOP[k], icons[k].height()));
    }
    return {clampSide(w, kMaxCanvasSide), clampSide(h, kMaxCanvasSide)};
}

bool SlotShown(const SkinDef &skin, int slot)
{
    // A slot outside 0..5 is never shown, and the SHOW_WEATHER array is never read for it.
    return slot == 0 || (slot >= 1 && slot <= 5 && skin.SHOW_WEATHER[slot + 1]);
}

int LabelSlot(Label::Id id)
{
    // lbcpt1..lbcpt5 are taken as consecutive Ids, so lbcpt3 gives slot 3.
    if (id >= Label::lbcpt1 && id <= Label::lbcpt5)
        return id - Label::lbcpt1 + 1;
    if (id >= Label::lbwd1 && id <= Label::lbwd5)
        return id - Label::lbwd1 + 1;
    return 0;
}

bool LabelShown(const SkinDef &skin, Label::Id id)
{
    return SlotShown(skin, LabelSlot(id));
}

QRect IconBounds(const SkinDef &skin, int slot, QSize picture)
{
    return {DrawCoordinate(skin.W_LEFT[slot]), DrawCoordinate(skin.W_TOP[slot]),
            std::clamp(picture.width(), 0, kMaxPictureSide), std::clamp(picture.height(), 0, kMaxPictureSide)};
}

QRect ScaledBounds(QRect bounds, bool bformsize, int formsize)
{
    if (!bformsize)
        return bounds;
    auto edge = [formsize](qint64 v) { return DrawCoordinate(int(std::clamp<qint64>(
                                          divideBy100HalfEven(v * formsize), INT_MIN, INT_MAX))); };
    const int left = edge(bounds.left()), top = edge(bounds.top());
    // Right and bottom are scaled as edges, not as sizes. At 150 %, left 1 and width 1 give edges
    // 2 and 3, so the width is 1.
    const int right = edge(qint64(bounds.left()) + bounds.width());
    const int bottom = edge(qint64(bounds.top()) + bounds.height());
    // With a negative formsize the edges cross. The max then gives an empty rect instead of a
    // negative size.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

int FontPixelSize(int points)
{
    if (points <= 0)
        return 0;
    // Sizes are capped at 200 points before scaling, so the largest pixel size is lround(266.67) =
    // 267.
    return static_cast<int>(std::lround(std::min(points, kMaxFontPoints) * 4.0 / 3.0));
}

int AlphaByte(int setting)
{
    // A negative setting works too: -1 gives 255.
    return setting & 0xFF;
}

int DrawCoordinate(int v)
{
    return std::clamp(v, -kMaxDrawCoordinate, kMaxDrawCoordinate);
}

QPoint WidgetPosition(int left, int top)
{
    return {std::clamp(left, -kMaxScreenCoordinate, kMaxScreenCoordinate),
            std::clamp(top, -kMaxScreenCoordinate, kMaxScreenCoordinate)};
}

QSize PresentedSize(QSize frame, bool bformsize, int formsize)
{
    if (!bformsize)
        return {clampSide(frame.width(), kMaxPresentedSide), clampSide(frame.height(), kMaxPresentedSide)};
    // A formsize of 0 or less gives a side of 0 or less, which clampSide lifts to 1.
    return {clampSide(divideBy100HalfEven(qint64(frame.width()) * formsize), kMaxPresentedSide),
            clampSide(divideBy100HalfEven(qint64(frame.height()) * formsize), kMaxPresentedSide)};
}
