// The size of the detail pop-up's picture and where the hint picture's bands go.
#include "popup/hint_layout.h"
#include "widget/widget_layout.h"

#include <gtest/gtest.h>

namespace {

// Sets only the hint area and bottom offset; every other SkinDef field keeps its default.
SkinDef hintSkin(int x, int y, int w, int h, int bottomOffset = 0)
{
    SkinDef s;
    s.HINT_X = x;
    s.HINT_Y = y;
    s.HINT_WIDTH = w;
    s.HINT_HEIGHT = h;
    s.HintBottomOffset = bottomOffset;
    return s;
}

// In these cases the width is the larger of the picture's width and HINT_X + HINT_WIDTH, e.g. 30 +
// 120 = 150 over 100. The height is the larger of picture height - HINT_HEIGHT + text height + 2 ×
// HINT_Y (plus the bottom offset) and HINT_Y + text height. When the text does not exceed
// HINT_HEIGHT, the picture's own height is kept unless the text's bottom is lower.
TEST(HintLayout, CanvasSizeAndBands)
{
    struct Band {
        QRect source, target;
    };
    struct Case {
        const char *name;
        QSize background;
        int textHeight;
        SkinDef skin;
        QSize size;
        std::vector<Band> bands;
    };
    // Stretched layouts use three bands: the top HINT_Y rows are copied as they are, the text
    // area's rows are stretched to the text height, and the rest moves down by the growth. In
    // "taller text", rows 73 to 100 land at 23 + 160 = 183. A band with no rows is left out: none
    // at HINT_Y 0, and none below when 23 + 50 reaches a 73-row picture.
    const Case cases[] = {
        {"text fits: the picture as it is", {140, 100}, 76, hintSkin(14, 12, 112, 76), {140, 100},
         {{{0, 0, 140, 100}, {0, 0, 140, 100}}}},
        {"short text in a tall area", {140, 100}, 30, hintSkin(14, 12, 112, 76), {140, 100},
         {{{0, 0, 140, 100}, {0, 0, 140, 100}}}},
        // 100 - 50 + 160 + 2 * 23
        {"taller text stretches the text band", {120, 100}, 160, hintSkin(25, 23, 87, 50), {120, 256},
         {{{0, 0, 120, 23}, {0, 0, 120, 23}},
          {{0, 23, 120, 50}, {0, 23, 120, 160}},
          {{0, 73, 120, 27}, {0, 183, 120, 27}}}},
        {"one pixel over", {120, 100}, 51, hintSkin(25, 23, 87, 50), {120, 147},
         {{{0, 0, 120, 23}, {0, 0, 120, 23}},
          {{0, 23, 120, 50}, {0, 23, 120, 51}},
          {{0, 73, 120, 27}, {0, 74, 120, 27}}}},
        {"bottom offset grows the band further", {120, 100}, 160, hintSkin(25, 23, 87, 50, 7), {120, 263},
         {{{0, 0, 120, 23}, {0, 0, 120, 23}},
          {{0, 23, 120, 50}, {0, 23, 120, 167}},
          {{0, 73, 120, 27}, {0, 190, 120, 27}}}},
        {"text area wider than the picture", {100, 80}, 40, hintSkin(30, 10, 120, 60), {150, 80},
         {{{0, 0, 100, 80}, {0, 0, 100, 80}}}},
        {"missing picture (10 x 12 stand-in): as tall as the text", {10, 12}, 40, hintSkin(25, 23, 87, 50), {112, 63},
         {{{0, 0, 10, 12}, {0, 0, 10, 12}}}},
        // 12 - 50 + 54 + 46 = 62, one short of the text's bottom at 23 + 54
        // (the bands reach past the 12 rows there are; drawing takes what exists)
        {"missing picture, more text than the area", {10, 12}, 54, hintSkin(25, 23, 87, 50), {112, 77},
         {{{0, 0, 10, 23}, {0, 0, 10, 23}}, {{0, 23, 10, 50}, {0, 23, 10, 54}}}},
        {"text band reaching the picture's bottom: no bottom band", {120, 73}, 90, hintSkin(25, 23, 87, 50), {120, 159},
         {{{0, 0, 120, 23}, {0, 0, 120, 23}}, {{0, 23, 120, 50}, {0, 23, 120, 90}}}},
        {"no top band at HINT_Y 0", {120, 100}, 60, hintSkin(0, 0, 87, 50), {120, 110},
         {{{0, 0, 120, 50}, {0, 0, 120, 60}}, {{0, 50, 120, 50}, {0, 60, 120, 50}}}},
    };
    for (const Case &c : cases) {
        const HintCanvasLayout l = LayoutHintCanvas(c.background, c.textHeight, c.skin);
        EXPECT_EQ(l.size, c.size) << c.name;
        // The layout counts as stretched exactly when the text is taller than the skin's area, and
        // the text is always drawn at the area's origin.
        EXPECT_EQ(l.stretched, c.textHeight > c.skin.HINT_HEIGHT) << c.name;
        EXPECT_EQ(l.textAt, QPoint(c.skin.HINT_X, c.skin.HINT_Y)) << c.name;
        // ASSERT rather than EXPECT, so the band loop below never indexes past the end.
        ASSERT_EQ(l.bands.size(), c.bands.size()) << c.name;
        for (size_t i = 0; i < c.bands.size(); ++i) {
            EXPECT_EQ(l.bands[i].source, c.bands[i].source) << c.name << " band " << i;
            EXPECT_EQ(l.bands[i].target, c.bands[i].target) << c.name << " band " << i;
        }
    }
}

// Extreme and negative skin fields and text heights must still give a canvas between 1 and
// kMaxCanvasSide on each side, and no empty band, so the sums inside cannot overflow into a bad
// size.
TEST(HintLayout, AbsurdSkinValuesStayWithinTheCaps)
{
    const SkinDef skins[] = {
        hintSkin(INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX),
        hintSkin(INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN),
        hintSkin(-50, -50, -10, -10, -100),
        hintSkin(100000, 5, 100000, 1, 100000),
    };
    for (const SkinDef &s : skins)
        for (int textHeight : {0, 1, 5000, -5000}) {
            const HintCanvasLayout l = LayoutHintCanvas(QSize(140, 100), textHeight, s);
            EXPECT_GE(l.size.width(), 1);
            EXPECT_GE(l.size.height(), 1);
            EXPECT_LE(l.size.width(), kMaxCanvasSide);
            EXPECT_LE(l.size.height(), kMaxCanvasSide);
            for (const HintBand &b : l.bands) {
                EXPECT_FALSE(b.source.isEmpty());
                EXPECT_FALSE(b.target.isEmpty());
            }
        }
}

// Height is 50 per line, e.g. 8 lines give 400. A negative width becomes 0, and both sides are
// capped at kMaxCanvasSide.
TEST(HintLayout, TextLayerIsFiftyPixelsALine)
{
    const struct {
        int width;
        qsizetype lines;
        QSize size;
    } cases[] = {
        {87, 8, {87, 400}},
        {112, 3, {112, 150}},
        {112, 0, {112, 0}},
        {-5, 3, {0, 150}},
        {INT_MAX, 1000000, {kMaxCanvasSide, kMaxCanvasSide}},
    };
    for (const auto &c : cases) {
        SkinDef s;
        s.HINT_WIDTH = c.width;
        EXPECT_EQ(HintTextLayerSize(s, c.lines), c.size) << c.width << " " << c.lines;
    }
}

}
