// The tray's bookkeeping without any window: what the end of a balloon does, where
// the temperature text stands on the 16 x 16 grid, and the temperature font.
#include "tray/balloon_kind.h"
#include "tray/text_icon_layout.h"

#include <gtest/gtest.h>

namespace {

// OnBalloonEnd maps the kind shown and how it ended to an action and the kind to keep next.
// MissingPluginBalloon restores the widget and tip however it ends, then clears. UpdateDoneBalloon
// shows the forecast and clears only when clicked; it is kept after Closed or TimedOut. NoBalloon
// and an unknown kind such as 7 do nothing and are kept.
TEST(BalloonKind, EndOfABalloonByKindAndHow)
{
    using A = BalloonAction;
    using E = BalloonEnd;
    struct { int kind; E how; A action; int next; } cases[] = {
        {NoBalloon, E::Clicked, A::None, NoBalloon},
        {NoBalloon, E::Closed, A::None, NoBalloon},
        {NoBalloon, E::TimedOut, A::None, NoBalloon},
        {MissingPluginBalloon, E::Clicked, A::RestoreWidgetAndTip, NoBalloon},
        {MissingPluginBalloon, E::Closed, A::RestoreWidgetAndTip, NoBalloon},
        {MissingPluginBalloon, E::TimedOut, A::RestoreWidgetAndTip, NoBalloon},
        {UpdateDoneBalloon, E::Clicked, A::ShowForecast, NoBalloon},
        {UpdateDoneBalloon, E::Closed, A::None, UpdateDoneBalloon},
        {UpdateDoneBalloon, E::TimedOut, A::None, UpdateDoneBalloon},
        {7, E::Clicked, A::None, 7},
        {7, E::TimedOut, A::None, 7},
    };
    for (const auto &c : cases) {
        const BalloonOutcome o = OnBalloonEnd(c.kind, c.how);
        EXPECT_EQ(o.action, c.action) << c.kind << " end " << int(c.how);
        EXPECT_EQ(o.nextKind, c.next) << c.kind << " end " << int(c.how);
    }
}

// A closed or timed-out success balloon stays UpdateDoneBalloon, so any chain of such ends still
// leaves a later click able to open the forecast. That click resets the kind, so a second click
// does nothing.
TEST(BalloonKind, SuccessBalloonLeftToTimeOutStillOpensTheForecastOnALaterClick)
{
    int kind = UpdateDoneBalloon;
    for (BalloonEnd how : {BalloonEnd::TimedOut, BalloonEnd::Closed, BalloonEnd::TimedOut})
        kind = OnBalloonEnd(kind, how).nextKind;
    const BalloonOutcome later = OnBalloonEnd(kind, BalloonEnd::Clicked);
    EXPECT_EQ(later.action, BalloonAction::ShowForecast);
    EXPECT_EQ(OnBalloonEnd(later.nextKind, BalloonEnd::Clicked).action, BalloonAction::None);
}

// The origin is ((15 - w) / 2 + dx, (15 - h) / 2 + dy) with C++ division truncating toward zero.
// For example, 12 x 13 with offsets -1,3 gives (1 - 1, 1 + 3) = (0, 4). Text wider than 15 gives a
// negative origin.
TEST(TextIconLayout, TextCentredOnTheGridThenMovedByTheOffsets)
{
    struct { int w, h, dx, dy, x, y; } cases[] = {
        {12, 13, 0, 0, 1, 1},
        {12, 13, -1, 3, 0, 4},     // the settings' default offsets
        {13, 13, 0, 0, 1, 1},
        {1, 1, 0, 0, 7, 7},
        {15, 15, 0, 0, 0, 0},
        {16, 13, 0, 0, 0, 1},      // -1 / 2 is 0, toward zero
        {17, 13, 0, 0, -1, 1},
        {20, 18, 0, 0, -2, -1},    // -5 / 2 and -3 / 2
        {0, 0, 0, 0, 7, 7},
        {12, 13, 50, -50, 51, -49},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextIconOrigin(c.w, c.h, c.dx, c.dy), QPoint(c.x, c.y)) << c.w << "x" << c.h << " " << c.dx << "," << c.dy;
}

// Only style 1 makes the font bold; 0, 2, 3, -1 and 9 do not. Colours accept names in any case,
// "$" hex and decimal, and anything else falls back to clBlack. The pixel size is points × 4/3
// rounded: 8 gives 10.67, so 11. Zero or negative points give 0. The family passes through
// unchanged.
TEST(TextIconLayout, FontFromTheSettings)
{
    struct { int style; bool bold; } styles[] = {{0, false}, {1, true}, {2, false}, {3, false}, {-1, false}, {9, false}};
    for (const auto &s : styles)
        EXPECT_EQ(TemperatureIconFont("MS Sans Serif", "clBlack", 8, s.style).bold, s.bold) << "style " << s.style;

    struct { const char *text; TColor colour; } colours[] = {
        {"clBlack", 0x000000}, {"clRed", 0x0000FF}, {"CLNAVY", 0x800000}, {"$00123456", 0x123456},
        {"255", 0x0000FF}, {"clWindowText", clWindowText}, {"rot", clBlack}, {"", clBlack},
    };
    for (const auto &c : colours)
        EXPECT_EQ(TemperatureIconFont("x", c.text, 8, 0).color, c.colour) << c.text;

    struct { int points, pixels; } sizes[] = {{8, 11}, {9, 12}, {12, 16}, {0, 0}, {-5, 0}};
    for (const auto &s : sizes)
        EXPECT_EQ(TemperatureIconFont("x", "clBlack", s.points, 0).pixelSize, s.pixels) << s.points << " pt";
    EXPECT_EQ(TemperatureIconFont(QStringLiteral("宋体"), "clBlack", 8, 0).family, QStringLiteral("宋体"));
}

}
