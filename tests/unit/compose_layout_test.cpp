// The widget picture's arithmetic: canvas, shown slots and labels, fonts, alphas, scaling.
#include "widget/widget_layout.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The default pictures: a 64-pixel large icon for slot 0 and 32-pixel icons for the other five
// slots.
const std::array<QSize, 6> kDefaultIcons{QSize(64, 64), QSize(32, 32), QSize(32, 32),
                                         QSize(32, 32), QSize(32, 32), QSize(32, 32)};

TEST(WidgetCanvas, SizeFromBackgroundAndIcons)
{
    struct Case {
        const char *what;
        // Each case changes a default skin, the background size or the icon sizes before the
        // canvas is measured.
        void (*edit)(SkinDef &, QSize &bg, std::array<QSize, 6> &icons);
        QSize expected;
    } cases[] = {
        {"defaults: max(10+200, 0+64, 191+32) x max(10+150, 0+64, 136+32)",
         [](SkinDef &, QSize &, std::array<QSize, 6> &) {}, {223, 168}},
        {"NOBg still counts the background",
         [](SkinDef &s, QSize &bg, std::array<QSize, 6> &) { s.NOBg = true; bg = {300, 200}; }, {310, 210}},
        {"a hidden slot still counts",
         [](SkinDef &s, QSize &, std::array<QSize, 6> &i) { s.SHOW_WEATHER[3] = false; s.W_LEFT[2] = 250; s.W_TOP[2] = 200; i[2] = {40, 40}; },
         {290, 240}},
        {"the large icon alone decides",
         [](SkinDef &, QSize &bg, std::array<QSize, 6> &i) { bg = {10, 12}; i.fill({10, 12}); i[0] = {300, 280}; },
         {300, 280}},
        {"sizes of 100000 stop at the cap",
         [](SkinDef &s, QSize &, std::array<QSize, 6> &) { s.BG_LEFT = 100000; s.W_TOP[4] = 100000; },
         {kMaxCanvasSide, kMaxCanvasSide}},
        {"positions at INT_MAX do not wrap around",
         [](SkinDef &s, QSize &, std::array<QSize, 6> &) { s.BG_LEFT = INT_MAX; s.BG_TOP = INT_MAX; },
         {kMaxCanvasSide, kMaxCanvasSide}},
        {"negative picture sizes count as nothing",
         [](SkinDef &s, QSize &bg, std::array<QSize, 6> &i) { bg = {-300, -200}; i.fill({-1, -1}); s.W_LEFT.fill(0); s.W_TOP.fill(0); },
         {10, 10}},
        {"a position at INT_MIN with a picture of INT_MAX",
         [](SkinDef &s, QSize &bg, std::array<QSize, 6> &) { s.BG_LEFT = INT_MIN; bg = {INT_MAX, 5}; },
         {223, 168}},
        {"everything far left and up: still one pixel",
         [](SkinDef &s, QSize &, std::array<QSize, 6> &) {
             // With every edge left of or above zero, the result is the one-pixel minimum.
             s.BG_LEFT = s.BG_TOP = -5000;
             s.W_LEFT.fill(-5000);
             s.W_TOP.fill(INT_MIN);
         },
         {1, 1}},
    };
    // The canvas reaches the furthest right and bottom edge of the background and of every icon,
    // whether hidden or not, capped at kMaxCanvasSide. For the NOBg case that is 10+300 by 10+200,
    // which gives 310x210.
    for (const Case &c : cases) {
        SkinDef skin;
        QSize bg(200, 150);
        auto icons = kDefaultIcons;
        c.edit(skin, bg, icons);
        EXPECT_EQ(CanvasSize(skin, bg, icons), c.expected) << c.what;
    }
}

TEST(WidgetCanvas, ShowWeather3HidesSlot2AndItsTwoLabelsOnly)
{
    SkinDef skin;
    // The switch with index 3 hides slot 2 and its labels, so the switch numbers run one ahead of
    // the slot numbers.
    skin.SHOW_WEATHER[3] = false;
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(SlotShown(skin, k), k != 2) << k;
    for (int i = 0; i < Label::Count; ++i) {
        const auto id = Label::Id(i);
        EXPECT_EQ(LabelShown(skin, id), id != Label::lbcpt2 && id != Label::lbwd2) << LabelKeyPrefix(id).toStdString();
    }
    // SHOW_WEATHER1 gates nothing: slot 0 and lbwd0 stay.
    skin.SHOW_WEATHER[1] = false;
    EXPECT_TRUE(SlotShown(skin, 0));
    EXPECT_TRUE(LabelShown(skin, Label::lbwd0));
    // A hidden slot still has bounds: its default position (74, 136) with the picture's own size.
    EXPECT_EQ(IconBounds(skin, 2, {32, 30}), QRect(74, 136, 32, 30));
}

// Positions from skin.ini and config.ini may be anything a 32-bit number holds; the
// rectangles and points made from them must still be whole and in order.
TEST(WidgetCanvas, ExtremePositionsAndSizesGiveSaneBoundsAndOrigins)
{
    // IconBounds clamps each coordinate to ±kMaxDrawCoordinate and each picture side to the range
    // 0 to kMaxPictureSide. The check against right()+1 holds even for an empty rectangle, because
    // QRect's right edge is left+width-1.
    struct Case {
        int left, top;
        QSize picture;
        QRect bounds;
    } cases[] = {
        {INT_MAX, INT_MAX, {32, 32}, {kMaxDrawCoordinate, kMaxDrawCoordinate, 32, 32}},
        {INT_MIN, INT_MIN, {64, 64}, {-kMaxDrawCoordinate, -kMaxDrawCoordinate, 64, 64}},
        {INT_MAX, 5, {INT_MAX, INT_MAX}, {kMaxDrawCoordinate, 5, kMaxPictureSide, kMaxPictureSide}},
        {-7, INT_MIN, {-5, -1}, {-7, -kMaxDrawCoordinate, 0, 0}},
        {191, 136, {32, 30}, {191, 136, 32, 30}},
    };
    for (const Case &c : cases) {
        SkinDef skin;
        skin.W_LEFT[3] = c.left;
        skin.W_TOP[3] = c.top;
        const QRect r = IconBounds(skin, 3, c.picture);
        EXPECT_EQ(r, c.bounds) << c.left << "," << c.top;
        EXPECT_EQ(r.width(), c.bounds.width()) << c.left;
        EXPECT_LE(r.left(), r.right() + 1) << c.left;
        EXPECT_LE(r.top(), r.bottom() + 1) << c.top;
    }

    // WidgetPosition leaves in-range values alone and clamps each axis to ±kMaxScreenCoordinate.
    const std::pair<QPoint, QPoint> positions[] = {
        {{500, 500}, {500, 500}},
        {{-20, 3000}, {-20, 3000}},
        {{INT_MAX, INT_MIN}, {kMaxScreenCoordinate, -kMaxScreenCoordinate}},
        {{100000, -100000}, {kMaxScreenCoordinate, -kMaxScreenCoordinate}},
    };
    for (const auto &[config, screen] : positions)
        EXPECT_EQ(WidgetPosition(config.x(), config.y()), screen) << config.x() << "," << config.y();
}

TEST(WidgetCanvas, FontPixelSizeIsPointsAt96DpiCappedAboveAndNothingAtZero)
{
    // 0 px: a size of 0 or less draws nothing; only sizes above the cap are cut down.
    const std::pair<int, int> cases[] = {{9, 12}, {15, 20}, {12, 16}, {10, 13}, {1, 1}, {2, 3},
                                         {0, 0}, {-1, 0}, {-4, 0}, {INT_MIN, 0},
                                         {199, 265}, {200, 267}, {201, 267}, {5000, 267}, {INT_MAX, 267}};
    // The pixel size is points×96/72, rounded: 10 pt gives 13.33, which rounds to 13; 2 pt gives
    // 2.67, which rounds to 3; 200 pt gives 266.67, which rounds to the cap of 267.
    for (auto [pt, px] : cases)
        EXPECT_EQ(FontPixelSize(pt), px) << pt;
}

TEST(WidgetCanvas, OnlyTheLowByteOfAnAlphaCounts)
{
    // The result equals the setting & 0xFF: 300 gives 44, -1 gives 255 in two's complement, and
    // INT_MIN gives 0.
    const std::pair<int, int> cases[] = {{0, 0}, {50, 50}, {128, 128}, {255, 255},
                                         {256, 0}, {300, 44}, {-1, 255}, {511, 255},
                                         {INT_MAX, 255}, {INT_MIN, 0}};
    for (auto [setting, byte] : cases)
        EXPECT_EQ(AlphaByte(setting), byte) << setting;
}

TEST(WidgetPresent, WindowSizeForFormSize)
{
    // The frame is scaled by formsize percent only when bformsize is set. Halves round to even,
    // each side is at least 1 and at most kMaxPresentedSide, and a negative frame gives 1x1 even
    // without scaling.
    struct Case {
        QSize frame;
        bool bformsize;
        int formsize;
        QSize expected;
    } cases[] = {
        {{223, 168}, true, 150, {334, 252}},  // 334.5 rounds to the even 334
        {{223, 168}, false, 150, {223, 168}},
        {{223, 168}, false, -20, {223, 168}},
        {{223, 168}, true, 100, {223, 168}},
        {{223, 168}, true, 25, {56, 42}},     // 55.75, 42
        {{5, 3}, true, 50, {2, 2}},           // 2.5 -> 2, 1.5 -> 2
        {{7, 1}, true, 50, {4, 1}},           // 3.5 -> 4, 0.5 -> 0 -> at least one pixel
        {{223, 168}, true, 300, {669, 504}},
        {{223, 168}, true, 0, {1, 1}},
        {{223, 168}, true, -150, {1, 1}},
        {{223, 168}, true, 100000, {kMaxPresentedSide, kMaxPresentedSide}},
        {{223, 168}, true, INT_MAX, {kMaxPresentedSide, kMaxPresentedSide}},
        {{223, 168}, true, INT_MIN, {1, 1}},
        {{INT_MAX, INT_MAX}, true, INT_MAX, {kMaxPresentedSide, kMaxPresentedSide}},
        {{-5, -1}, true, 150, {1, 1}},
        {{-5, -1}, false, 150, {1, 1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PresentedSize(c.frame, c.bformsize, c.formsize), c.expected)
            << c.frame.width() << "x" << c.frame.height() << " " << c.bformsize << " " << c.formsize;
}

TEST(WidgetPresent, IconTargetsFollowTheScaledIcons)
{
    // Position and size are scaled by the same rounding as the window, so 191 at 150% is 286.5,
    // which becomes 286. A zoom of 0 collapses the target to an empty rectangle at the origin.
    struct Case {
        QRect bounds;
        bool bformsize;
        int formsize;
        QRect expected;
    } cases[] = {
        {{0, 0, 64, 64}, false, 150, {0, 0, 64, 64}},
        {{0, 0, 64, 64}, true, 100, {0, 0, 64, 64}},
        {{0, 0, 64, 64}, true, 150, {0, 0, 96, 96}},
        {{191, 136, 32, 32}, true, 150, {286, 204, 48, 48}},   // 286.5 -> 286, 334.5 -> 334
        {{35, 136, 32, 32}, true, 50, {18, 68, 16, 16}},       // 17.5 -> 18, 33.5 -> 34
        {{35, 136, 32, 32}, true, 0, {0, 0, 0, 0}},
        {{-10, -10, 20, 20}, true, 200, {-20, -20, 40, 40}},
        {{0, 0, 64, 64}, true, INT_MAX, {0, 0, kMaxDrawCoordinate, kMaxDrawCoordinate}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ScaledBounds(c.bounds, c.bformsize, c.formsize), c.expected)
            << c.bounds.x() << "," << c.bounds.y() << " " << c.bformsize << " " << c.formsize;
}

}
